/*
 * Converts slopes between radians and an angle, a percentage or a ratio over a base distance.
 * Calls without a unit use the static slope unit, and ratios use the static base distance;
 * SetSlopeUnits replaces both for all slopes at once. The angle form also depends on the unit held
 * by CZAngle.
 */
#include "ZSlope.h"
#include "ZSlopeInline.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

SLOPEUNITS CZSlope::m_SlopeUnits = SLOPE_PERCENT;
CZLength CZSlope::m_dBaseDist(1.0);

namespace {

// A slope angle as the signed angle: folded into [0, 2pi] first, then into [-pi, pi].
double SignedAngle(double rad) {
    // For example -0.1 becomes 6.183 in the first fold and -0.1 again in the second.
    return CZAngle(rad).MapRange(RANGE_MINUS_PI_TO_PI).Double();
}

} // namespace

// --- CZSlope ---------------------------------------------------------------------------------

double CZSlope::Double() const {
    return SignedAngle(m_dValue);
}

double CZSlope::UserValue() const {
    return UserValue(Double(), m_SlopeUnits);
}
double CZSlope::UserValue(SLOPEUNITS unit) const {
    return UserValue(Double(), unit);
}
double CZSlope::UserValue(double rad) {
    return UserValue(rad, m_SlopeUnits);
}

// A falling slope shows as a negative angle in the angle unit.
double CZSlope::UserValue(double rad, SLOPEUNITS unit) {
    switch (unit) {
        case SLOPE_ANGLE:
            return CZAngle::UserValue(SignedAngle(rad));
        case SLOPE_PERCENT:
            // The tangent repeats every pi, so percent and ratio need no folding first.
            return std::tan(rad) * 100.0;
        case SLOPE_RATIO:
            break;
    }
    return std::tan(rad) * m_dBaseDist.Double();
}

double CZSlope::BaseValue(double value) {
    return BaseValue(value, m_SlopeUnits);
}

double CZSlope::BaseValue(double value, SLOPEUNITS unit) {
    switch (unit) {
        case SLOPE_ANGLE:
            return CZAngle::BaseValue(value);
        case SLOPE_PERCENT:
            return std::atan(value / 100.0);
        case SLOPE_RATIO:
            break;
    }
    // Ratios and unlisted units end here: 25 over a base distance of 1000 gives atan(0.025).
    return std::atan(value / m_dBaseDist.Double());
}

void CZSlope::SetSlopeUnits(SLOPEUNITS unit, double baseDistance) {
    m_SlopeUnits = unit;
    m_dBaseDist = baseDistance;
}

CZSlope CZSlope::InterpolateLinear(const CZSlope& other, double t) const {
    const double a = UserValue(SLOPE_PERCENT);
    const double b = other.UserValue(SLOPE_PERCENT);
    // Linear in percent, not in angle: halfway between 0 and 100 percent is 50 percent (26.57
    // degrees), not 22.5 degrees. The sign of t is dropped, and a magnitude above 1 extrapolates
    // past the other slope.
    const double p = a + (b - a) * std::fabs(t);
    return CZSlope(std::atan(p / 100.0));
}

// --- CZSlopePercent, CZSlopeUser -------------------------------------------------------------

CZSlopePercent::CZSlopePercent(double percent) {
    m_dValue = CZAngle::BaseValue(percent, ANG_PERCENT);
}
CZSlopeUser::CZSlopeUser(double value) {
    m_dValue = CZSlope::BaseValue(value);
}
CZSlopeUser::CZSlopeUser(double value, ANGUNITS unit) {
    // Stored unfolded: 350 gon is kept as 5.498 rad, and Double() reads it as -0.785, which is -50
    // gon.
    m_dValue = CZAngle::BaseValue(value, unit);
}
ZEPLIB_NAMESPACE_END
