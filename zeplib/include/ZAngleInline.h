/*
 * Stores an angle as one double in radians and keeps it in range at the moment of writing, so
 * reads and the trigonometric calls use the stored number directly. Numeric construction,
 * assignment and arithmetic all end in MapRange, which calls the shared fold helper for values
 * outside the range. Copy construction bypasses that step, so a value folded to another lower
 * bound survives a copy but not an assignment. The derived classes add no folding of their own.
 */
#pragma once

// The small members of the angles: inline in the calculation library's build, where ZAngle.h
// includes this header, and compiled into the quantity library by ZAngle.cpp otherwise
// (ZEPLIB_INLINE in ZeplibApi.h).

#include "ZAngle.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

namespace detail {
// Folds v into [lower, lower + 2pi] by whole turns; defined with the library's numeric helpers.
void FoldAngle(double& v, double lower);
} // namespace detail

// --- CZAngle ---------------------------------------------------------------------------------

ZEPLIB_INLINE CZAngle::CZAngle() = default;
// Keeps a value from another range: -0.5 copies as -0.5, while assigning it gives about 5.783.
ZEPLIB_INLINE CZAngle::CZAngle(const CZAngle& other) = default;
ZEPLIB_INLINE CZAngle::CZAngle(double rad) : CZValue(rad) {
    MapRange(0.0);
}
// With lower = -pi, 4.0 is stored as about -2.283. A later assignment or += folds the object back
// to start at 0.
ZEPLIB_INLINE CZAngle::CZAngle(double rad, double lower) : CZValue(rad) {
    MapRange(lower);
}
ZEPLIB_INLINE CZAngle::~CZAngle() = default;

ZEPLIB_INLINE double CZAngle::Double() const {
    return m_dValue;
}

ZEPLIB_INLINE CZAngle& CZAngle::Double(double rad) {
    m_dValue = rad;
    MapRange(0.0);
    return *this;
}

// Goes through Double(rad), so the target ends up in 0 to 2pi whatever range the source was in.
ZEPLIB_INLINE CZAngle& CZAngle::operator=(const CZAngle& other) {
    return Double(other.m_dValue);
}
ZEPLIB_INLINE CZAngle& CZAngle::operator+=(double rad) {
    return Double(m_dValue + rad);
}
ZEPLIB_INLINE CZAngle& CZAngle::operator-=(double rad) {
    return Double(m_dValue - rad);
}
ZEPLIB_INLINE CZAngle CZAngle::operator+(const CZAngle& other) const {
    return CZAngle(m_dValue + other.m_dValue);
}
// A negative difference wraps: 1.0 - 2.0 gives about 5.283, so the result can't be tested for its
// sign.
ZEPLIB_INLINE CZAngle CZAngle::operator-(const CZAngle& other) const {
    return CZAngle(m_dValue - other.m_dValue);
}
ZEPLIB_INLINE CZAngle CZAngle::TurnPIdiv2() const {
    return CZAngle(m_dValue + CZPidiv2);
}
ZEPLIB_INLINE CZAngle CZAngle::TurnLeftPIdiv2() const {
    return CZAngle(m_dValue - CZPidiv2);
}

ZEPLIB_INLINE double CZAngle::Sin() const {
    return std::sin(m_dValue);
}
ZEPLIB_INLINE double CZAngle::Cos() const {
    return std::cos(m_dValue);
}
ZEPLIB_INLINE double CZAngle::Tan() const {
    return std::tan(m_dValue);
}

// Both ends count as inside, so 0 and 2pi stay distinct values for the same direction. The negated
// test also sends NaN to FoldAngle, since NaN fails both comparisons.
ZEPLIB_INLINE void CZAngle::MapRange(double lower) {
    // Most values lie in the range already; only the others are stepped into it.
    if (!(m_dValue >= lower && m_dValue <= lower + CZPimul2)) {
        detail::FoldAngle(m_dValue, lower);
    }
}

// --- CZHAngle, CZAzimuth ---------------------------------------------------------------------

ZEPLIB_INLINE CZHAngle::CZHAngle() = default;
ZEPLIB_INLINE CZHAngle::CZHAngle(double rad) : CZAngle(rad) {}
ZEPLIB_INLINE CZHAngle::CZHAngle(const CZValue& value) : CZAngle(value.Double()) {}
ZEPLIB_INLINE CZHAngle::CZHAngle(const CZHAngle& other) = default;
ZEPLIB_INLINE CZHAngle::~CZHAngle() = default;

ZEPLIB_INLINE CZHAngle& CZHAngle::operator=(const CZHAngle& other) {
    CZAngle::operator=(other);
    return *this;
}

ZEPLIB_INLINE CZAzimuth::CZAzimuth() = default;
ZEPLIB_INLINE CZAzimuth::CZAzimuth(double rad) : CZHAngle(rad) {}
// Passes the number on, so the value is folded here, unlike in the copy constructor below.
ZEPLIB_INLINE CZAzimuth::CZAzimuth(const CZAngle& angle) : CZHAngle(angle.Double()) {}
ZEPLIB_INLINE CZAzimuth::CZAzimuth(const CZAzimuth& other) = default;
ZEPLIB_INLINE CZAzimuth::~CZAzimuth() = default;

ZEPLIB_INLINE CZAzimuth& CZAzimuth::operator=(const CZAzimuth& other) {
    CZAngle::operator=(other);
    return *this;
}

ZEPLIB_INLINE CZAzimuth& CZAzimuth::operator=(const CZAngle& angle) {
    CZAngle::operator=(angle);
    return *this;
}

// --- CZDirectedAngle -------------------------------------------------------------------------

ZEPLIB_INLINE CZDirectedAngle::CZDirectedAngle() : m_Direction(Clockwise) {}
ZEPLIB_INLINE CZDirectedAngle::CZDirectedAngle(double rad, AngleDirection direction)
    : CZAngle(rad), m_Direction(direction) {}
// Uses the copy constructor of CZAngle, so a value of -0.5 stays negative here; the constructor
// from a number would fold it.
ZEPLIB_INLINE CZDirectedAngle::CZDirectedAngle(const CZAngle& angle, AngleDirection direction)
    : CZAngle(angle), m_Direction(direction) {}
ZEPLIB_INLINE CZDirectedAngle::CZDirectedAngle(const CZDirectedAngle& other) = default;
ZEPLIB_INLINE CZDirectedAngle::~CZDirectedAngle() = default;

ZEPLIB_INLINE CZDirectedAngle& CZDirectedAngle::operator=(const CZDirectedAngle& other) {
    CZAngle::operator=(other);
    m_Direction = other.m_Direction;
    return *this;
}

ZEPLIB_INLINE CZDirectedAngle::AngleDirection CZDirectedAngle::Direction() const {
    return m_Direction;
}

// Flips only the sense and does not negate the value: 1.0 clockwise becomes 1.0 anticlockwise.
ZEPLIB_INLINE CZDirectedAngle CZDirectedAngle::getCounterAngle() const {
    return CZDirectedAngle(m_dValue, m_Direction == AntiClockwise ? Clockwise : AntiClockwise);
}

ZEPLIB_NAMESPACE_END
