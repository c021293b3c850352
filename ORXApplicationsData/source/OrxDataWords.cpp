// The project-file words of the enumerations: one table of value and word per type, looked up in
// both directions.

#include "OrxDataHelper.h"
#include "OrxProjectConstants.h"

#include <stdexcept>

namespace ORXApplicationsData {

namespace {

// The value is a plain int so that one struct serves every enumeration. The word is held by
// address, which is a constant expression: the tables are ready before any code runs, and the text
// is read only at lookup. Copies of the strings would depend on the order in which the source
// files are initialized.
struct Word {
    int value;
    const std::wstring* word; // a constant of OrxProjectConstants
};

using C = OrxProjectConstants;

// Lookup takes the first match, so within a table no value and no word may occur twice. The order
// of the rows has no other effect.
const Word kSituationWords[] = {
    {TSituationType::BeginPoint, &C::SITUATION_ELEMENT_TYPE_BEGIN},
    {TSituationType::Line, &C::SITUATION_ELEMENT_TYPE_LINE},
    {TSituationType::Circle, &C::SITUATION_ELEMENT_TYPE_CIRCLE},
    {TSituationType::Clothoid, &C::SITUATION_ELEMENT_TYPE_CLOTHOID},
    {TSituationType::CubicParabola, &C::SITUATION_ELEMENT_TYPE_CUBICPARABOLA},
    {TSituationType::Open, &C::SITUATION_ELEMENT_TYPE_OPEN},
};
// There is no row for a begin point, so the word BeginPoint, valid in the tables before and after
// this one, is rejected for a longitudinal profile.
const Word kLongProfWords[] = {
    {TLongProfType::Line, &C::LONGPROF_ELEMENT_TYPE_LINE},
    {TLongProfType::Circle, &C::LONGPROF_ELEMENT_TYPE_CIRCLE},
    {TLongProfType::SwissParabola, &C::LONGPROF_ELEMENT_TYPE_PARABOLA},
};
const Word kThProfWords[] = {
    {TThProfType::BeginPoint, &C::THROFPOINT_TYPE_BEGIN},
    {TThProfType::Line, &C::THROFPOINT_TYPE_LINE},
    {TThProfType::Circle, &C::THROFPOINT_TYPE_CIRCLE},
};
// Rows pair value and word by name, so the numeric order of TTask does not matter here. A new task
// type needs a row, or both directions throw for it.
const Word kTaskWords[] = {
    {TTask::Contour, &C::SETOUT_TASK_TYPE_CONTOUR}, {TTask::Jetting, &C::SETOUT_TASK_TYPE_JETTING},
    {TTask::Blast, &C::SETOUT_TASK_TYPE_BLAST},     {TTask::Rockbolt, &C::SETOUT_TASK_TYPE_ROCKBOLT},
    {TTask::Arch, &C::SETOUT_TASK_TYPE_ARCH},
};
const Word kControlModeWords[] = {
    {TControlMode::Passive, &C::SETOUT_VAL_PASSIVE},
    {TControlMode::Active, &C::SETOUT_VAL_ACTIVE},
};
const Word kEdmKindWords[] = {
    {TEdmKind::Infrared, &C::SETOUT_VAL_INFRARED},
    {TEdmKind::Reflectorless, &C::SETOUT_VAL_REFLECTORLESS},
};
const Word kOperationModeWords[] = {
    {TOperationMode::Manual, &C::SETOUT_VAL_MANUAL},
    {TOperationMode::Automatic, &C::SETOUT_VAL_AUTOMATIC},
};
const Word kRepeatModeWords[] = {
    {TRepeatMode::None, &C::SETOUT_VAL_NONE},
    {TRepeatMode::Standard, &C::SETOUT_VAL_STANDARD},
    {TRepeatMode::Reverse, &C::SETOUT_VAL_REVERSE},
};
const Word kVerticalModeWords[] = {
    {TVerticalMode::Vertical, &C::SETOUT_VAL_VERTICAL},
    {TVerticalMode::Perpendicular, &C::SETOUT_VAL_PERPENDICULAR},
};
// Two of these words also stand in other tables with another meaning, which is why a word can be
// looked up only together with its table.
const Word kSlopeMethodWords[] = {
    {TSlopeMethod::FromProject, &C::SETOUT_VAL_FROMPROJECT},
    {TSlopeMethod::None, &C::SETOUT_VAL_NONE},
    {TSlopeMethod::Manual, &C::SETOUT_VAL_MANUAL},
};
const Word kAbstichMethodWords[] = {
    {TAbstichMethod::Horizontal, &C::SETOUT_VAL_HORIZONTAL},
    {TAbstichMethod::Vertical, &C::SETOUT_VAL_VERTICAL},
    {TAbstichMethod::Radial, &C::SETOUT_VAL_RADIAL},
    {TAbstichMethod::HorAndVer, &C::SETOUT_VAL_HORANDVER},
    {TAbstichMethod::None, &C::SETOUT_VAL_NONE},
};
// Takes the SETOUT_VAL constants, not the tunnel heading ones with the same text.
const Word kSightDirWords[] = {
    {TSightDir::With, &C::SETOUT_VAL_WITH},
    {TSightDir::Against, &C::SETOUT_VAL_AGAINST},
};

// T appears only in the return type and must be named by the caller, while N is deduced, so adding
// a row needs no count. The comparison is exact: in kLongProfWords "Circle" matches the second
// row, whereas "circle", " Circle" and an empty text match none and throw.
template <class T, std::size_t N>
T fromWord(const Word (&table)[N], const std::wstring& text, const char* message) {
    for (const Word& entry : table) {
        if (*entry.word == text) {
            return static_cast<T>(entry.value);
        }
    }
    throw std::runtime_error(message);
}

// Takes an int, so callers rely on the enumerations being unscoped and converting implicitly. A
// value without a row throws, so no empty or made-up word can reach the output.
template <std::size_t N> std::wstring toWord(const Word (&table)[N], int value, const char* message) {
    for (const Word& entry : table) {
        if (entry.value == value) {
            return *entry.word;
        }
    }
    throw std::runtime_error(message);
}

} // namespace

TSituationType::Type OrxDataHelper::situationTypeFromString(const std::wstring& text) {
    return fromWord<TSituationType::Type>(kSituationWords, text, "invalid situation type string");
}

std::wstring OrxDataHelper::situationTypeToSTring(TSituationType::Type type) {
    return toWord(kSituationWords, type, "invalid situation type");
}

TLongProfType::Type OrxDataHelper::longProfTypeFromString(const std::wstring& text) {
    return fromWord<TLongProfType::Type>(kLongProfWords, text, "invalid longitudinal profile type string");
}

TThProfType::Type OrxDataHelper::thProfPointTypeFromString(const std::wstring& text) {
    return fromWord<TThProfType::Type>(kThProfWords, text, "invalid theoretical profile element type string");
}

// One message serves both directions of a setting-out pair.
#define ORX_SETOUT_WORDS(name, type, table, message)                                                         \
    type::Type OrxDataHelper::name##FromString(const std::wstring& text) {                                   \
        return fromWord<type::Type>(table, text, message);                                                   \
    }                                                                                                        \
    std::wstring OrxDataHelper::name##ToString(type::Type value) {                                           \
        return toWord(table, value, message);                                                                \
    }

// Each line defines two members; this one gives setoutTaskTypeFromString and
// setoutTaskTypeToString, names that a text search will not find here. The header must declare
// both. No semicolon follows because the expansion ends with the closing brace of a function. A
// further enumeration needs a table above and one line here.
ORX_SETOUT_WORDS(setoutTaskType, TTask, kTaskWords, "invalid setout task type")
ORX_SETOUT_WORDS(setoutControlMode, TControlMode, kControlModeWords, "invalid control mode type")
ORX_SETOUT_WORDS(setoutMeasKind, TEdmKind, kEdmKindWords, "invalid edmkind mode type")
ORX_SETOUT_WORDS(setoutOperationsMode, TOperationMode, kOperationModeWords, "invalid operations mode type")
ORX_SETOUT_WORDS(setoutRepeatMode, TRepeatMode, kRepeatModeWords, "invalid repeat mode type")
ORX_SETOUT_WORDS(setoutVerticalMode, TVerticalMode, kVerticalModeWords, "invalid vertical mode type")
ORX_SETOUT_WORDS(setoutXSlopeMode, TSlopeMethod, kSlopeMethodWords, "invalid xslope mode type")
ORX_SETOUT_WORDS(setoutAbstichMethod, TAbstichMethod, kAbstichMethodWords, "invalid abstich method type")
ORX_SETOUT_WORDS(setoutSightDirection, TSightDir, kSightDirWords, "invalid sightdir mode type")

#undef ORX_SETOUT_WORDS

} // namespace ORXApplicationsData
