// The stored words of the enumerations: the job-database words and the project-file words.

#include "DataTestSupport.h"

#include "DbHelper.h"
#include "OrxDataHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ORXApplicationsData;
using data_test::thrownMessage;

namespace {

// StringC is turned into std::wstring so that EXPECT_EQ compares characters with the wide literals
// of the DbHelper table.
std::wstring text(const StringC& s) {
    return s.StdString();
}

// The words of one enumeration in both directions, with the message of a failure.
struct WordPair {
    // Goes into the failure output only; without it a mismatch in the shared loop would not show
    // which row it came from.
    const char* type;
    // Plain int on this side lets functions of different enumeration types stand in one vector.
    std::function<int(const std::wstring&)> fromString;
    std::function<std::wstring(int)> toString; // empty where the type has no to-string function
    // Value and word, checked as word to value and, where toString is set, as value to word.
    std::vector<std::pair<int, std::wstring>> words;
    // Numbers that toString has to refuse. It must stay empty in a row without toString, because
    // calling an empty std::function throws std::bad_function_call instead of the expected
    // message.
    std::vector<int> valuesWithoutWord;
    const char* message;         // both directions, or from-string alone
    const char* toStringMessage; // where it differs
};

// T is deduced from the function that is passed in, so a row names only the function. The lambda
// keeps a copy of the function pointer, and the cast to int drops the enumeration type, as in
// L"Circle" to TSituationType::Circle to 2.
template <class T> std::function<int(const std::wstring&)> from(T (*f)(const std::wstring&)) {
    return [f](const std::wstring& w) { return static_cast<int>(f(w)); };
}

// The reverse of from(). The cast takes numbers that have no enumerator too, which is how the
// values of valuesWithoutWord, such as 5 for TSituationType, reach the to-string function.
template <class T> std::function<std::wstring(int)> to(std::wstring (*f)(T)) {
    return [f](int v) { return f(static_cast<T>(v)); };
}

using H = OrxDataHelper;

// One row per enumeration, in the field order of WordPair. The numbers are written out rather than
// taken from the enumerators, so a renumbered enumeration fails here. Note the irregular ones:
// TTask starts at 1, so 0 is among its refused values, and TSituationType has no word for 5
// between CubicParabola (4) and Open (6). Only TSituationType has a separate message for the
// to-string direction.
std::vector<WordPair> wordPairs() {
    return {
        {"TSituationType",
         from(&H::situationTypeFromString),
         to(&H::situationTypeToSTring),
         {{0, L"BeginPoint"},
          {1, L"Line"},
          {2, L"Circle"},
          {3, L"Clothoid"},
          {4, L"CubicParabola"},
          {6, L"Open"}},
         {5, 7, -1},
         "invalid situation type string",
         "invalid situation type"},
        {"TLongProfType",
         from(&H::longProfTypeFromString),
         {},
         {{0, L"Line"}, {1, L"Circle"}, {2, L"SwissParabola"}},
         {},
         "invalid longitudinal profile type string",
         nullptr},
        {"TThProfType",
         from(&H::thProfPointTypeFromString),
         {},
         {{0, L"BeginPoint"}, {1, L"Line"}, {2, L"Circle"}},
         {},
         "invalid theoretical profile element type string",
         nullptr},
        {"TTask",
         from(&H::setoutTaskTypeFromString),
         to(&H::setoutTaskTypeToString),
         {{1, L"Contour"}, {2, L"Jetting"}, {3, L"Blast"}, {4, L"Rockbolt"}, {5, L"Arch"}},
         {0, 6},
         "invalid setout task type",
         nullptr},
        {"TControlMode",
         from(&H::setoutControlModeFromString),
         to(&H::setoutControlModeToString),
         {{0, L"Passive"}, {1, L"Active"}},
         {2, -1},
         "invalid control mode type",
         nullptr},
        {"TEdmKind",
         from(&H::setoutMeasKindFromString),
         to(&H::setoutMeasKindToString),
         {{0, L"Infrared"}, {1, L"Reflectorless"}},
         {2},
         "invalid edmkind mode type",
         nullptr},
        {"TOperationMode",
         from(&H::setoutOperationsModeFromString),
         to(&H::setoutOperationsModeToString),
         {{0, L"Manual"}, {1, L"Automatic"}},
         {2},
         "invalid operations mode type",
         nullptr},
        {"TRepeatMode",
         from(&H::setoutRepeatModeFromString),
         to(&H::setoutRepeatModeToString),
         {{0, L"None"}, {1, L"Standard"}, {2, L"Reverse"}},
         {3},
         "invalid repeat mode type",
         nullptr},
        {"TVerticalMode",
         from(&H::setoutVerticalModeFromString),
         to(&H::setoutVerticalModeToString),
         {{0, L"Vertical"}, {1, L"Perpendicula"}},
         {2},
         "invalid vertical mode type",
         nullptr},
        {"TSlopeMethod",
         from(&H::setoutXSlopeModeFromString),
         to(&H::setoutXSlopeModeToString),
         {{0, L"FromProject"}, {1, L"None"}, {2, L"Manual"}},
         {3},
         "invalid xslope mode type",
         nullptr},
        {"TAbstichMethod",
         from(&H::setoutAbstichMethodFromString),
         to(&H::setoutAbstichMethodToString),
         {{0, L"Horizontal"}, {1, L"Vertical"}, {2, L"Radial"}, {3, L"HorAndVer"}, {4, L"None"}},
         {5},
         "invalid abstich method type",
         nullptr},
        {"TSightDir",
         from(&H::setoutSightDirectionFromString),
         to(&H::setoutSightDirectionToString),
         {{0, L"With"}, {1, L"Against"}},
         {2},
         "invalid sightdir mode type",
         nullptr},
    };
}

} // namespace

// Runs the same three checks on each row: the listed words convert both ways, the numbers without
// a word are refused, and foreign texts are refused with the message of that type. A new
// enumeration needs only a new row.
TEST(Words, EveryProjectFileWordBothWays) {
    for (const WordPair& pair : wordPairs()) {
        for (const auto& [value, word] : pair.words) {
            EXPECT_EQ(pair.fromString(word), value) << pair.type;
            // An empty std::function tests as false, which skips this direction for TLongProfType
            // and TThProfType.
            if (pair.toString) {
                EXPECT_EQ(pair.toString(value), word) << pair.type;
            }
        }
        // Most rows leave toStringMessage null because one message serves both directions.
        // TSituationType differs: its from-string message ends in "string" and its to-string
        // message does not.
        const char* toMessage = pair.toStringMessage != nullptr ? pair.toStringMessage : pair.message;
        // For the rows without a to-string function this list is empty, so the call inside the
        // lambda is not reached.
        for (const int value : pair.valuesWithoutWord) {
            EXPECT_EQ(thrownMessage([&] { pair.toString(value); }), toMessage) << pair.type << " " << value;
        }
        // Not a word of the type: the empty text, another case, a blank too many, a word of
        // another type.
        for (const std::wstring& wrong : {std::wstring(), std::wstring(L"line"), std::wstring(L"LINE"),
                                          std::wstring(L"Against "), std::wstring(L"Tilted_Profile")}) {
            // For TSightDir the text "Against " differs from a real word by its last blank alone,
            // so this also shows that the input is not trimmed before the comparison.
            EXPECT_EQ(thrownMessage([&] { pair.fromString(wrong); }), pair.message) << pair.type;
        }
    }
}

// Spells out the cases that are easy to break when the word tables are edited: a word shared
// between types, a shortened word, and the gap in the numbering of the situation types.
TEST(Words, SharedAndTrickyWords) {
    // "Line" is a word of three types, with different values.
    EXPECT_EQ(H::situationTypeFromString(L"Line"), TSituationType::Line);
    // The table above gives 0 for this one, while the same word is 1 for the situation type and
    // for the theoretical profile type.
    EXPECT_EQ(H::longProfTypeFromString(L"Line"), TLongProfType::Line);
    EXPECT_EQ(H::thProfPointTypeFromString(L"Line"), TThProfType::Line);
    EXPECT_EQ(thrownMessage([] { H::situationTypeFromString(L"line"); }), "invalid situation type string");

    // The perpendicular mode is "Perpendicula", twelve letters; the full word is not taken.
    EXPECT_EQ(H::setoutVerticalModeFromString(L"Perpendicula"), TVerticalMode::Perpendicular);
    // Stored files carry the short form, so accepting or writing the full word would change the
    // format; this line and the one before hold both sides of that.
    EXPECT_EQ(thrownMessage([] { H::setoutVerticalModeFromString(L"Perpendicular"); }),
              "invalid vertical mode type");

    // 5 lies inside the range of used numbers, so a mere check against the lowest and highest
    // value would let it through.
    EXPECT_EQ(thrownMessage([] { H::situationTypeToSTring(static_cast<TSituationType::Type>(5)); }),
              "invalid situation type");
    EXPECT_EQ(H::situationTypeToSTring(static_cast<TSituationType::Type>(6)), L"Open");
}

// Unlike the project-file words, a value without a word gives an empty text here and no exception.
// The three functions are driven by the same numbers although their enumerations differ in length,
// so the shorter ones are also tried beyond their end.
TEST(DbHelper, WordsOfEveryValue) {
    struct Case {
        // Cast to each of the three enumeration types in turn.
        int value;
        // The expected word of each function for that number; an empty literal means that the
        // number has no word there.
        const wchar_t *pos, *meas, *sight;
    };
    // The range runs from 0 past the last measuring word (6) to 7, and adds -1 for the negative
    // side.
    for (const Case& c : {
             Case{0, L"Rerez_Positioning", L"Vertical_Profile", L"With"},
             Case{1, L"No_Positioning", L"Horizontal_Profile", L"Against"},
             Case{2, L"Rerez_Positioning", L"Tilted_Profile", L""}, // 2 has the word of 0
             Case{3, L"", L"String_Profile", L""},
             Case{4, L"", L"Polar_Vertical", L""},
             Case{5, L"", L"Polar_Horizontal", L""},
             Case{6, L"", L"Surface", L""},
             Case{7, L"", L"", L""},
             Case{-1, L"", L"", L""},
         }) {
        // The positioning words are not reversible: 0 and 2 both give "Rerez_Positioning", so the
        // number cannot be recovered from the word.
        EXPECT_EQ(text(CDbHelper::getPosMethodString(static_cast<TPosMethod::Type>(c.value))), c.pos)
            << c.value;
        EXPECT_EQ(text(CDbHelper::getMeasMethodString(static_cast<TMeasMethod::Type>(c.value))), c.meas)
            << c.value;
        EXPECT_EQ(text(CDbHelper::getSightDirString(static_cast<TSightDir::Type>(c.value))), c.sight)
            << c.value;
    }
}
