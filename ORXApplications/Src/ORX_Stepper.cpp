#include "ORX_Stepper.h"

#include "HalAssert.h"
#include "UtlTrace.h"

#include "MathTriangle.h"

#include <algorithm>
#include <cmath>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_Stepper";
constexpr double c_dTwoPi = 2.0 * M_PI;
// The end of the range counts as reached this close before it (either way), so that a range whose steps
// add up to the end angle but for rounding ends on it once.
constexpr double c_dEndSlack = 1e-9;
// Below these a length counts as none (metres) and a direction as vertical.
constexpr double c_dShortLength = 1e-5;
constexpr double c_dVertical = 1e-12;
// Beyond this many turns an angle is reduced in one go, so that normalising always ends.
constexpr double c_dManyTurns = 8.0 * c_dTwoPi;

double clampCosine(double value) {
    return std::max(-1.0, std::min(1.0, value));
}

double signOf(double value) {
    return value < 0.0 ? -1.0 : 1.0;
}

// The hypotenuse over two legs.
double hypotenuse(double leg1, double leg2) {
    return zeplib::CMathPTriangle::HfromCC(zeplib::CZLength(leg1), zeplib::CZLength(leg2)).Double();
}

// The third side of a triangle by the law of cosines; a radicand that rounding takes below 0 is 0.
double thirdSide(double a, double b, double angle) {
    return std::sqrt(std::max(0.0, a * a + b * b - 2.0 * a * b * std::cos(angle)));
}

} // namespace

CStepper::CStepper(double step, double endAngle, double startAngle, bool limitRange, bool increasing,
                   bool tilted, double planeTilt, bool constantSpacing, bool skipDeadZone)
    : m_deadZoneLow(162.0 * 2.0 * M_PI / 400.0), m_deadZoneHigh(238.0 * 2.0 * M_PI / 400.0) {
    init(step, endAngle, startAngle, limitRange, increasing, tilted, planeTilt, constantSpacing,
         skipDeadZone);
}

CStepper::~CStepper() = default;

void CStepper::init(double step, double endAngle, double startAngle, bool limitRange, bool increasing,
                    bool tilted, double planeTilt, bool constantSpacing, bool skipDeadZone) {
    m_bTilted = tilted;
    m_planeTilt = planeTilt;
    m_baseStep = m_stepWidth = m_step = step;
    m_endAngle = endAngle;
    m_startAngle = startAngle;
    m_currentAngle = startAngle;
    m_tiltedV = startAngle;
    m_tiltedHz = 0.0;
    m_baseHz = 0.0;
    m_bLimitRange = limitRange;
    m_bDecreasing = !increasing;
    m_bConstantSpacing = constantSpacing;
    m_bSkipDeadZone = skipDeadZone;
    m_bFinished = false;
    m_prevAngle = m_prevDistance = 0.0;
    m_bHavePrevPoint = false;
    m_bStepped = false;
}

void CStepper::reinit(double step, double endAngle, double startAngle, bool limitRange, bool increasing,
                      bool tilted, double planeTilt, bool constantSpacing) {
    m_baseStep = m_stepWidth = step;
    m_endAngle = endAngle;
    m_startAngle = startAngle;
    m_bLimitRange = limitRange;
    m_bDecreasing = !increasing;
    m_bTilted = tilted;
    m_planeTilt = planeTilt;
    m_bConstantSpacing = constantSpacing;
}

void CStepper::setStepWidthIndex(unsigned int index) {
    if (index == 0) {
        m_stepWidth = m_baseStep;
    } else if (index < 10) {
        m_stepWidth = m_baseStep * index / 10.0;
    }
}

void CStepper::setCurrentAngle(double angle) {
    m_bFinished = false;
    m_currentAngle = angle;
    normalizeAngle(m_currentAngle);
    skipDeadZone(m_currentAngle);
}

void CStepper::setEnd(double endAngle, bool limitRange) {
    m_endAngle = endAngle;
    m_bLimitRange = limitRange;
}

double CStepper::getTiltedV() const {
    if (!m_bTilted) {
        HAL_Assert("m_bTilted", 0, 0, c_szSource, __LINE__);
    }
    UTL_Trace(c_szSource, __LINE__, 6, "Current Angle: %.4f\n", m_tiltedV * 400.0 / c_dTwoPi);
    return m_tiltedV;
}

double CStepper::getTiltedHz() const {
    if (!m_bTilted) {
        HAL_Assert("m_bTilted", 0, 0, c_szSource, __LINE__);
    }
    return m_tiltedHz;
}

bool CStepper::nextAngle(double measuredDistance) {
    if (m_bFinished) {
        return false;
    }
    if (!m_bConstantSpacing) {
        m_step = m_stepWidth;
    } else if (measuredDistance != 0.0) {
        m_step = spacingStep(measuredDistance);
    } else if (m_bHavePrevPoint) {
        m_step = spacingStep(m_prevDistance);
    } else {
        // No distance yet: step as from an assumed one, and let the first measured distance seed the
        // previous point.
        m_step = spacingStep(c_dNoDistanceYet);
        m_bHavePrevPoint = false;
    }

    if (!m_bDecreasing) {
        const double end = m_endAngle <= m_startAngle ? m_endAngle + c_dTwoPi : m_endAngle;
        double unwrapped =
            m_currentAngle < m_startAngle && m_bStepped ? m_currentAngle + c_dTwoPi : m_currentAngle;
        m_currentAngle += m_step;
        unwrapped += m_step;
        normalizeAngle(m_currentAngle);
        unwrapped += skipDeadZone(m_currentAngle);
        if (m_bLimitRange && unwrapped >= end - c_dEndSlack) {
            m_bFinished = true;
            m_currentAngle = m_endAngle;
        }
    } else {
        const double end = m_endAngle >= m_startAngle ? m_endAngle - c_dTwoPi : m_endAngle;
        double unwrapped =
            m_currentAngle > m_startAngle && m_bStepped ? m_currentAngle - c_dTwoPi : m_currentAngle;
        m_currentAngle -= m_step;
        unwrapped -= m_step;
        normalizeAngle(m_currentAngle);
        unwrapped -= skipDeadZone(m_currentAngle);
        if (m_bLimitRange && unwrapped <= end + c_dEndSlack) {
            m_bFinished = true;
            m_currentAngle = m_endAngle;
        }
    }
    m_bStepped = true;
    return true;
}

double CStepper::spacingStep(double distance) {
    const double spacing = m_stepWidth;
    if (!m_bHavePrevPoint) {
        // A fictitious previous point one spacing back at the same distance.
        m_prevDistance = distance;
        double x = distance < c_dShortLength ? 1.0 : std::fabs(spacing / 2.0 / distance);
        x = std::min(x, 1.0);
        m_prevAngle = m_currentAngle - 2.0 * std::asin(x);
        m_bHavePrevPoint = true;
    }
    double a = std::fabs(m_currentAngle - m_prevAngle);
    if (a > M_PI) {
        a = c_dTwoPi - a;
    }
    // The chord from the previous to the current point, and the angle at the current point between
    // the line of sight and the chord's extension.
    const double previous = m_prevDistance;
    const double chord = thirdSide(previous, distance, a);
    const double x = chord < c_dShortLength ? 1.0 : std::min(1.0, std::fabs(previous / chord * std::sin(a)));
    const double beta = M_PI - std::asin(x);
    // The point one spacing further along that extension.
    const double length = std::fabs(spacing);
    const double next = thirdSide(length, distance, beta);
    const double y = next < c_dShortLength ? 1.0 : std::min(1.0, std::fabs(length / next * std::sin(beta)));
    const double delta = std::asin(y);

    m_prevAngle = m_currentAngle;
    m_prevDistance = distance;
    return spacing < 0.0 ? -delta : delta;
}

void CStepper::calcTiltedAngles(double) {
    const double a = m_currentAngle;
    const double t = m_planeTilt;
    const double elevation = M_PI / 2.0 - a;
    const double across = std::sin(elevation) * std::sin(t);
    const double up = std::sin(elevation) * std::cos(t);

    // The horizontal length of the unit direction; at the zenith of an untilted plane there is none and
    // the direction keeps the base Hz.
    const double horizontal = hypotenuse(std::cos(elevation), across);
    m_tiltedHz = m_baseHz;
    if (horizontal >= c_dVertical) {
        m_tiltedHz += signOf(across) * std::acos(clampCosine(std::cos(elevation) / horizontal));
    }
    const double length = hypotenuse(horizontal, up);
    const double ratio = length < c_dVertical ? 0.0 : horizontal / length;
    m_tiltedV = M_PI / 2.0 - signOf(up) * std::acos(clampCosine(ratio));

    if (a > M_PI) {
        m_tiltedV = c_dTwoPi - m_tiltedV;
        normalizeAngle(m_tiltedV);
        m_tiltedHz += M_PI;
        normalizeAngle(m_tiltedHz);
    }
    skipDeadZone(m_tiltedV);
}

void CStepper::normalizeAngle(double& angle) const {
    if (std::fabs(angle) > c_dManyTurns) {
        angle = std::fmod(angle, c_dTwoPi);
    }
    while (angle >= c_dTwoPi) {
        angle -= c_dTwoPi;
    }
    while (angle < 0.0) {
        angle += c_dTwoPi;
    }
}

double CStepper::skipDeadZone(double& angle) const {
    if (!m_bSkipDeadZone || !(angle > m_deadZoneLow && angle < m_deadZoneHigh)) {
        return 0.0;
    }
    const double before = angle;
    angle = m_bDecreasing ? m_deadZoneLow : m_deadZoneHigh;
    return std::fabs(angle - before);
}

} // namespace ORXApplications
