/*
 * Holds two kinds of record: an observation with fixed members, and a station observation built as
 * a numbered list of typed fields. The Append methods decide a field's number by their call order,
 * starting at 1, and the Get methods read it back by that number. Reading does not fail: an absent
 * field or an unsuitable kind gives a neutral value. IsComplete checks that the list has the
 * expected length and kinds.
 */
#include "TpiObservation.h"

#include <cmath>
#include <limits>

namespace TPI {

void ObservationC::SetKind(int a, int b, int c) {
    m_kind = {a, b, c};
}

void ObservationC::SetFormat(int a, int b) {
    m_format = {a, b};
}

void ObservationC::SetHeader(int a, int b, int c, int d) {
    m_header = {a, b, c, d};
}

// Setting any one of north, east or height marks the coordinate as present; the flag does not tell
// which of them were given.
void ObservationC::SetNorth(double north) {
    m_north = north;
    m_hasCoordinate = true;
}

void ObservationC::SetEast(double east) {
    m_east = east;
    m_hasCoordinate = true;
}

void ObservationC::SetHeight(double height) {
    m_height = height;
    m_hasCoordinate = true;
}

void ObservationC::SetClass(int pointClass) {
    m_class = pointClass;
}

void ObservationC::SetSubClass(int subClass) {
    m_subClass = subClass;
}

void ObservationC::SetSource(int source) {
    m_source = source;
}

void ObservationC::SetRecordFlag(int flag) {
    m_recordFlag = flag;
}

void ObservationC::SetQualityPair(double first, double second) {
    m_qualityPair = {first, second};
}

void ObservationC::SetQualityValues(const std::array<double, 6>& values) {
    m_qualityValues = values;
}

void ObservationC::SetQualityCode(int code) {
    m_qualityCode = code;
}

// Doubles are compared exactly, without a tolerance, so a NaN in north, east or height makes an
// observation unequal even to itself. The coordinate flag counts too: a height set to its present
// value can still make two records differ.
bool ObservationC::operator==(const ObservationC& o) const {
    return m_kind == o.m_kind && m_format == o.m_format && m_header == o.m_header && m_north == o.m_north &&
           m_east == o.m_east && m_height == o.m_height && m_hasCoordinate == o.m_hasCoordinate &&
           m_class == o.m_class && m_subClass == o.m_subClass && m_source == o.m_source &&
           m_recordFlag == o.m_recordFlag && m_qualityPair == o.m_qualityPair &&
           m_qualityValues == o.m_qualityValues && m_qualityCode == o.m_qualityCode;
}

void StationObservationC::AppendInt(int value) {
    m_fields.emplace_back(value);
}

void StationObservationC::AppendDouble(double value) {
    m_fields.emplace_back(value);
}

void StationObservationC::AppendBool(bool value) {
    m_fields.emplace_back(value);
}

void StationObservationC::AppendText(const StringC& text) {
    m_fields.emplace_back(text.StdString());
}

void StationObservationC::AppendDateTime(std::int64_t dateTime) {
    // The DateTime wrapper gives the value an alternative of its own, so it cannot be mistaken for
    // a number.
    m_fields.emplace_back(DateTime{dateTime});
}

// Maps field numbers to indexes: 1 is the first element, and 0 or a number past the count gives
// null, which each reader checks.
const StationObservationC::Field* StationObservationC::field(int number) const {
    if (number < 1 || number > GetFieldCount()) {
        return nullptr;
    }
    return &m_fields[static_cast<std::size_t>(number - 1)];
}

StationObservationC::FieldKind StationObservationC::GetFieldKind(int number) const {
    // Indexed by the variant's index(), so this order must follow the order of the alternatives in
    // Field.
    static constexpr FieldKind kinds[] = {FieldKind::Int, FieldKind::Double, FieldKind::Bool, FieldKind::Text,
                                          FieldKind::DateTime};
    const Field* f = field(number);
    // An absent field also answers Int, so this kind alone does not prove that the field exists.
    return f ? kinds[f->index()] : FieldKind::Int;
}

int StationObservationC::GetInt(int number) const {
    const Field* f = field(number);
    if (f && std::holds_alternative<int>(*f)) {
        return std::get<int>(*f);
    }
    if (f && std::holds_alternative<double>(*f)) {
        const double value = std::get<double>(*f);
        // Only values an int can hold convert; anything else reads as 0 like an absent field.
        if (std::isfinite(value) && value > std::numeric_limits<int>::min() - 1.0 &&
            value < std::numeric_limits<int>::max() + 1.0) {
            // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2. 2147483647.5 still passes
            // the limits and gives 2147483647, while 2147483648.0 does not and reads as 0.
            return static_cast<int>(value);
        }
    }
    return 0;
}

double StationObservationC::GetDouble(int number) const {
    const Field* f = field(number);
    if (f && std::holds_alternative<double>(*f)) {
        return std::get<double>(*f);
    }
    if (f && std::holds_alternative<int>(*f)) {
        return std::get<int>(*f);
    }
    // NaN keeps a missing number apart from a stored 0, which GetInt cannot do.
    return std::numeric_limits<double>::quiet_NaN();
}

bool StationObservationC::GetBool(int number) const {
    const Field* f = field(number);
    // No conversion from numbers: an Int field holding 1 reads as false.
    return f && std::holds_alternative<bool>(*f) && std::get<bool>(*f);
}

StringC StationObservationC::GetText(int number) const {
    const Field* f = field(number);
    return f && std::holds_alternative<std::wstring>(*f) ? StringC(std::get<std::wstring>(*f)) : StringC();
}

std::int64_t StationObservationC::GetDateTime(int number) const {
    const Field* f = field(number);
    return f && std::holds_alternative<DateTime>(*f) ? std::get<DateTime>(*f).value : 0;
}

bool StationObservationC::IsComplete() const {
    // Checked first so that each number in the loop names a real field; otherwise the Int answer
    // for an absent field would pass as a number.
    if (GetFieldCount() != FIELD_COUNT) {
        return false;
    }
    for (int number = 1; number <= FIELD_COUNT; ++number) {
        const FieldKind kind = GetFieldKind(number);
        bool fits = false;
        // Field 5 must be text, 10 a date and time, 12 and 14 bools; the remaining ones take an
        // Int or a Double, as GetInt and GetDouble read both.
        switch (number) {
            case 5:
                fits = kind == FieldKind::Text;
                break;
            case 10:
                fits = kind == FieldKind::DateTime;
                break;
            case 12:
            case 14:
                fits = kind == FieldKind::Bool;
                break;
            default:
                fits = kind == FieldKind::Int || kind == FieldKind::Double;
        }
        if (!fits) {
            return false;
        }
    }
    return true;
}

} // namespace TPI
