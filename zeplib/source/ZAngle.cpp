#include "ZAngle.h"
#include "ZAngleInline.h"

#include "ZNumeric.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

ANGUNITS CZAngle::m_AngleUnits = ANG_GON;

namespace {

// The unit factors, each formed first and then applied to the value.
double GonPerRadian() {
    return 200.0 / CZPi;
}
double DegreesPerRadian() {
    return 180.0 / CZPi;
}
double MilPerRadian() {
    return 3200.0 / CZPi;
}

// How far below a whole number f * 100 may fall by rounding alone: the packed value carries
// about 1e-14 * |x| of it. Valid seconds (below 60) keep the remainder under 0.6, far from it.
double MinutesSlack(double x) {
    return std::fmin(1e-9 + 1e-12 * std::fabs(x), 0.25);
}

// Packed degrees-minutes-seconds (12.34567 is 12 deg 34' 56.7") to radians. The seconds are
// taken with their fraction as they stand, and the minutes are guarded against f * 100 falling
// just below a whole number (0.29 gives 28.999... there), so every whole d deg m' s" comes back
// as written. Negative values give negative parts throughout.
double PackedDmsToRadians(double x) {
    const double degrees = detail::TruncateInt32(x);
    const double f = x - degrees;
    double minutes = detail::TruncateInt32(f * 100.0);
    if (std::fabs(f * 100.0 - minutes) > 1.0 - MinutesSlack(x)) {
        minutes += f < 0.0 ? -1.0 : 1.0;
    }
    const double seconds = (f - minutes / 100.0) * 10000.0;
    const double g = (degrees + minutes / 60.0) + seconds / 3600.0;
    return g / DegreesPerRadian();
}

} // namespace

// --- CZAngle ---------------------------------------------------------------------------------

CZAngle::CZAngle(double value, ANGUNITS unit) : CZValue(BaseValue(value, unit)) {
    MapRange(0.0);
}
void CZAngle::SetUnits(ANGUNITS unit) {
    m_AngleUnits = unit;
}
ANGUNITS CZAngle::GetUnits() {
    return m_AngleUnits;
}

// The conversion is its own inverse.
double CZAngle::ZenithToOrvan(double zenith) {
    return CZAngle(CZPidiv2 - zenith).Double();
}
double CZAngle::OrvanToZenith(double orvan) {
    return CZAngle(CZPidiv2 - orvan).Double();
}

CZAngle CZAngle::MapRange(ANGLERANGE range) {
    CZAngle copy(*this);
    if (range == RANGE_MINUS_PI_TO_PI) {
        copy.MapRange(-CZPi);
    }
    return copy;
}

double CZAngle::UserValue() const {
    return UserValue(m_dValue);
}
double CZAngle::UserValue(double rad) {
    return UserValue(rad, m_AngleUnits);
}
double CZAngle::UserValue(ANGUNITS unit) const {
    return UserValue(m_dValue, unit);
}
double CZAngle::UserValue(const CZAngle& angle, ANGUNITS unit) {
    return UserValue(angle.m_dValue, unit);
}

double CZAngle::UserValue(double rad, ANGUNITS unit) {
    switch (unit) {
        case ANG_GON:
            return rad * GonPerRadian();
        case ANG_DEGREE:
            return rad * DegreesPerRadian();
        case ANG_DMS:
            return MMS360(rad);
        case ANG_MIL:
            return rad * MilPerRadian();
        case ANG_PERCENT:
            return std::tan(rad) * 100.0;
    }
    return rad;
}

double CZAngle::BaseValue(double value) {
    return BaseValue(value, m_AngleUnits);
}

double CZAngle::BaseValue(double value, ANGUNITS unit) {
    switch (unit) {
        case ANG_GON:
            return value / GonPerRadian();
        case ANG_DEGREE:
            return value / DegreesPerRadian();
        case ANG_DMS:
            return PackedDmsToRadians(value);
        case ANG_MIL:
            return (value * 0.0625) / GonPerRadian();
        case ANG_PERCENT:
            return std::atan(value / 100.0);
    }
    return value;
}

// Radians to packed degrees-minutes-seconds; 30 deg 30' 30" gives 30.303.
double CZAngle::MMS360(double rad) {
    const double d = rad * DegreesPerRadian();
    const double degrees = detail::TruncateInt32(d);
    const double f = d - degrees;
    const double minutes = detail::TruncateInt32(f * 60.0);
    const double seconds = (f * 60.0 - minutes) * 60.0;
    return (degrees + minutes / 100.0) + seconds / 10000.0;
}

bool CZAngle::InQuadrant(QUADRANT quadrant) const {
    struct Interval {
        double lower;
        double upper;
    };
    static const Interval quarters[4] = {
        {0.0, CZPidiv2}, {CZPidiv2, CZPi}, {CZPi, CZPi + CZPidiv2}, {CZPi + CZPidiv2, CZPimul2}};
    if (quadrant < FIRST_QUADRANT || quadrant > FOURTH_QUADRANT) {
        return false;
    }
    const Interval& q = quarters[quadrant];
    return q.lower <= m_dValue && m_dValue <= q.upper;
}

ZEPLIB_NAMESPACE_END
