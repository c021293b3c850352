#pragma once

// Observation records of the sensor data: plain values that the application fills and hands to the job
// database (a point's coordinate observation) or to the framework (the station's observation). Neither
// journals anything: they are records, not calls.

#include "HalString.h"
#include "PlatformApi.h"

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace TPI {

// A coordinate observation: a few leading settings whose meaning is the instrument's, the coordinate
// (north, east, height in metres, read back exactly as set), the classification the control-job read tests
// (GetClass: 1 fix point, 2 measured, 3 computed) and a quality block.
class PLATFORM_API ObservationC {
public:
    ObservationC() = default;

    // The kind triple of a coordinate record (3, 1, 2 for a plain coordinate).
    void SetKind(int a, int b, int c);
    std::array<int, 3> GetKind() const { return m_kind; }
    // The format pair (15, 10 for a coordinate record).
    void SetFormat(int a, int b);
    std::array<int, 2> GetFormat() const { return m_format; }
    // The four leading settings of a stored observation (15, 140, 140, 10).
    void SetHeader(int a, int b, int c, int d);
    std::array<int, 4> GetHeader() const { return m_header; }

    void SetNorth(double north);
    void SetEast(double east);
    void SetHeight(double height);
    double GetNorth() const { return m_north; }
    double GetEast() const { return m_east; }
    double GetHeight() const { return m_height; }
    // Whether any of the three coordinate values was set.
    bool HasCoordinate() const { return m_hasCoordinate; }

    void SetClass(int pointClass);
    int GetClass() const { return m_class; }
    void SetSubClass(int subClass);
    int GetSubClass() const { return m_subClass; }
    void SetSource(int source);
    int GetSource() const { return m_source; }

    void SetRecordFlag(int flag);
    int GetRecordFlag() const { return m_recordFlag; }

    void SetQualityPair(double first, double second);
    std::array<double, 2> GetQualityPair() const { return m_qualityPair; }
    void SetQualityValues(const std::array<double, 6>& values);
    std::array<double, 6> GetQualityValues() const { return m_qualityValues; }
    void SetQualityCode(int code);
    int GetQualityCode() const { return m_qualityCode; }

    bool operator==(const ObservationC& other) const;
    bool operator!=(const ObservationC& other) const { return !(*this == other); }

private:
    std::array<int, 3> m_kind{};
    std::array<int, 2> m_format{};
    std::array<int, 4> m_header{};
    double m_north = 0.0;
    double m_east = 0.0;
    double m_height = 0.0;
    bool m_hasCoordinate = false;
    int m_class = 0;
    int m_subClass = 0;
    int m_source = 0;
    int m_recordFlag = 0;
    std::array<double, 2> m_qualityPair{};
    std::array<double, 6> m_qualityValues{};
    int m_qualityCode = 0;
};

// The observation that goes into the framework's station record: 17 fields appended in order, each with
// its own type. Field 5 is the reflector name, field 10 the date-time, field 11 the horizontal angle
// (radians), 12 and 14 flags, 13 the vertical angle; the others are numbers whose meaning is the
// instrument's.
class PLATFORM_API StationObservationC {
public:
    static constexpr int FIELD_COUNT = 17;

    enum class FieldKind { Int, Double, Bool, Text, DateTime };

    StationObservationC() = default;

    // Each appends the next field; fields beyond the 17th are kept but make the record incomplete.
    void AppendInt(int value);
    void AppendDouble(double value);
    void AppendBool(bool value);
    void AppendText(const StringC& text);
    void AppendDateTime(std::int64_t dateTime);

    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    // Kind of field `number` (1 to the count); Int for a number outside.
    FieldKind GetFieldKind(int number) const;
    // Field values by number (1 to 17). A number read from an Int or Double field converts; a field that
    // is absent or of another kind gives 0, false, an empty text or NaN for GetDouble.
    int GetInt(int number) const;
    double GetDouble(int number) const;
    bool GetBool(int number) const;
    StringC GetText(int number) const;
    std::int64_t GetDateTime(int number) const;

    // Field 11, the horizontal angle; NaN while it is absent or not a number.
    double GetHz() const { return GetDouble(11); }
    // Exactly 17 fields, each of its kind: text in 5, date-time in 10, flags in 12 and 14, numbers in the
    // others.
    bool IsComplete() const;

private:
    struct DateTime {
        std::int64_t value = 0;
    };
    using Field = std::variant<int, double, bool, std::wstring, DateTime>;
    const Field* field(int number) const;

    std::vector<Field> m_fields;
};

} // namespace TPI
