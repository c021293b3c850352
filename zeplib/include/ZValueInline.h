/*
 * Implements quantities as a single double in the base unit, with arithmetic that keeps track of
 * the dimension: length times length gives an area, and area times length gives a volume. The
 * concrete classes redeclare many of the base operations to return their own type, and these hide
 * the base versions rather than override them, so the static type of the operand decides which one
 * runs. Nothing here converts to the display unit or checks for NaN, infinity or a negative size.
 * Members returning a reference change the object and can be chained, while those returning a
 * value leave it alone.
 */
#pragma once

// The small members of the scalar quantities: inline in the calculation library's build, where
// ZValue.h includes this header, and compiled into the quantity library by ZValue.cpp otherwise
// (ZEPLIB_INLINE in ZeplibApi.h).

#include "ZValue.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

// --- CZValue ---------------------------------------------------------------------------------

ZEPLIB_INLINE CZValue::CZValue() : m_dValue(0.0) {}
// Explicit in the header, so a bare number does not silently become a quantity without a kind.
// CZLength and CZArea do accept a plain double.
ZEPLIB_INLINE CZValue::CZValue(double value) : m_dValue(value) {}
ZEPLIB_INLINE CZValue::CZValue(const CZValue& other) : m_dValue(other.m_dValue) {}
ZEPLIB_INLINE CZValue::~CZValue() = default;

ZEPLIB_INLINE CZValue& CZValue::operator=(const CZValue& other) {
    m_dValue = other.m_dValue;
    return *this;
}

// Not virtual: through a CZValue reference this gives the stored number even where the derived
// class declares its own Double, as CZSlope does for its signed angle.
ZEPLIB_INLINE double CZValue::Double() const {
    return m_dValue;
}

ZEPLIB_INLINE CZValue& CZValue::Double(double value) {
    m_dValue = value;
    return *this;
}

ZEPLIB_INLINE double CZValue::Epsilon() {
    return m_dEpsilon;
}

ZEPLIB_INLINE int CZValue::Sign() const {
    // True for -0.0 as well. NaN fails this test and the one below, so it ends up as 1.
    if (m_dValue == 0.0) {
        return 0;
    }
    return m_dValue < 0.0 ? -1 : 1;
}

ZEPLIB_INLINE CZValue CZValue::Absolute() const {
    return CZValue(std::fabs(m_dValue));
}

ZEPLIB_INLINE CZValue& CZValue::Stretch(double factor) {
    m_dValue *= factor;
    return *this;
}

ZEPLIB_INLINE CZValue& CZValue::FlipSign() {
    // Changes this object, unlike Absolute. Zero becomes -0.0, which still compares equal to 0.0.
    return Stretch(-1.0);
}

ZEPLIB_INLINE CZValue CZValue::operator+(const CZValue& other) const {
    return CZValue(m_dValue + other.m_dValue);
}
ZEPLIB_INLINE CZValue CZValue::operator-(const CZValue& other) const {
    return CZValue(m_dValue - other.m_dValue);
}

ZEPLIB_INLINE CZValue& CZValue::operator+=(const CZValue& other) {
    m_dValue += other.m_dValue;
    return *this;
}

// The comparisons give 1 or 0 under the IEEE rules: with a NaN on either side each of them is
// false except !=, which is true.
ZEPLIB_INLINE int CZValue::operator>(const CZValue& other) const {
    return m_dValue > other.m_dValue ? 1 : 0;
}
ZEPLIB_INLINE int CZValue::operator>=(const CZValue& other) const {
    return m_dValue >= other.m_dValue ? 1 : 0;
}
ZEPLIB_INLINE int CZValue::operator<=(const CZValue& other) const {
    return m_dValue <= other.m_dValue ? 1 : 0;
}
ZEPLIB_INLINE int CZValue::operator==(const CZValue& other) const {
    return m_dValue == other.m_dValue ? 1 : 0;
}
ZEPLIB_INLINE int CZValue::operator!=(const CZValue& other) const {
    return m_dValue != other.m_dValue ? 1 : 0;
}
ZEPLIB_INLINE bool CZValue::operator<(const CZValue& other) const {
    return m_dValue < other.m_dValue;
}
// The overloads for a plain double are needed because the constructor from double is explicit, so
// a number would not convert to a CZValue operand.
ZEPLIB_INLINE int CZValue::operator>(double value) const {
    return m_dValue > value ? 1 : 0;
}
ZEPLIB_INLINE int CZValue::operator<(double value) const {
    return m_dValue < value ? 1 : 0;
}
ZEPLIB_INLINE int CZValue::operator>=(double value) const {
    return m_dValue >= value ? 1 : 0;
}
ZEPLIB_INLINE int CZValue::operator<=(double value) const {
    return m_dValue <= value ? 1 : 0;
}
ZEPLIB_INLINE int CZValue::operator==(double value) const {
    return m_dValue == value ? 1 : 0;
}
ZEPLIB_INLINE int CZValue::operator!=(double value) const {
    return m_dValue != value ? 1 : 0;
}

// Swaps the numbers alone; each object keeps its kind. The kinds are not compared, so the caller
// must pass quantities of the same unit. Exchanging a value with itself changes nothing.
ZEPLIB_INLINE void CZValue::ExchangeWith(CZValue& other) {
    const double mine = m_dValue;
    m_dValue = other.m_dValue;
    other.m_dValue = mine;
}

ZEPLIB_INLINE bool CZValue::IsNear(const CZValue& other) const {
    // The tolerance does not grow with the values. From 2.0 upwards neighbouring doubles are at
    // least 2^-51 apart, so there the strict test passes just for equal numbers. NaN is near
    // nothing, and two equal infinities are not near, as their difference is NaN.
    return std::fabs(m_dValue - other.m_dValue) < m_dEpsilon;
}

// --- CZLength --------------------------------------------------------------------------------

ZEPLIB_INLINE CZLength::CZLength() = default;
// Converts implicitly, so a computed double in metres can be passed wherever a length is expected.
ZEPLIB_INLINE CZLength::CZLength(double metres) : CZValue(metres) {}
ZEPLIB_INLINE CZLength::CZLength(const CZLength& other) = default;
ZEPLIB_INLINE CZLength::~CZLength() = default;

ZEPLIB_INLINE CZLength& CZLength::operator=(const CZLength& other) {
    m_dValue = other.m_dValue;
    return *this;
}

// Lets a computed double be stored directly, as the turn of a plane point does with its new
// components.
ZEPLIB_INLINE CZLength& CZLength::operator=(double metres) {
    m_dValue = metres;
    return *this;
}

ZEPLIB_INLINE double CZLength::Double() const {
    return m_dValue;
}

// Hides the base setter so that a chained call still sees a CZLength.
ZEPLIB_INLINE CZLength& CZLength::Double(double metres) {
    m_dValue = metres;
    return *this;
}

// Hides the base operator, whose result would be a plain CZValue without the length operations.
ZEPLIB_INLINE CZLength CZLength::operator+(const CZLength& other) const {
    return CZLength(m_dValue + other.m_dValue);
}
ZEPLIB_INLINE CZLength CZLength::operator-(const CZLength& other) const {
    return CZLength(m_dValue - other.m_dValue);
}

ZEPLIB_INLINE CZLength& CZLength::operator+=(const CZLength& other) {
    m_dValue += other.m_dValue;
    return *this;
}

ZEPLIB_INLINE CZLength& CZLength::operator-=(const CZLength& other) {
    m_dValue -= other.m_dValue;
    return *this;
}

// The argument is a copy, so adding a length to itself doubles it.
ZEPLIB_INLINE void CZLength::Add(CZLength other) {
    *this += other;
}

ZEPLIB_INLINE CZLength CZLength::operator*(double factor) const {
    // The type of the operand decides the dimension: 2 m times the number 3.0 is a length of 6 m,
    // while 2 m times a CZLength of 3 m is an area of 6 square metres.
    return CZLength(m_dValue * factor);
}
ZEPLIB_INLINE CZLength CZLength::operator/(double divisor) const {
    return CZLength(m_dValue / divisor);
}
ZEPLIB_INLINE CZArea CZLength::operator*(const CZLength& other) const {
    return CZArea(m_dValue * other.m_dValue);
}
// Dividing by a length cancels the unit and gives a plain number, 6 m / 4 m = 1.5, while dividing
// by a number gives a length. Factor is the same ratio under a name.
ZEPLIB_INLINE double CZLength::operator/(const CZLength& other) const {
    return m_dValue / other.m_dValue;
}
ZEPLIB_INLINE double CZLength::Factor(const CZLength& other) const {
    return m_dValue / other.m_dValue;
}

ZEPLIB_INLINE CZLength& CZLength::Stretch(double factor) {
    m_dValue *= factor;
    return *this;
}

ZEPLIB_INLINE CZArea CZLength::Square() const {
    // The right operand is a CZLength, so this picks the overload that returns an area. A length
    // of -3 gives 9.
    return *this * *this;
}
ZEPLIB_INLINE CZLength CZLength::Absolute() const {
    return CZLength(std::fabs(m_dValue));
}
// --- CZArea ----------------------------------------------------------------------------------

ZEPLIB_INLINE CZArea::CZArea() = default;
ZEPLIB_INLINE CZArea::CZArea(double squareMetres) : CZValue(squareMetres) {}
ZEPLIB_INLINE CZArea::CZArea(const CZArea& other) = default;
// The product keeps its sign, so one negative side gives a negative area.
ZEPLIB_INLINE CZArea::CZArea(const CZLength& a, const CZLength& b) : CZValue(a.Double() * b.Double()) {}
ZEPLIB_INLINE CZArea::~CZArea() = default;

ZEPLIB_INLINE CZArea& CZArea::operator=(const CZArea& other) {
    m_dValue = other.m_dValue;
    return *this;
}

ZEPLIB_INLINE double CZArea::Double() const {
    return m_dValue;
}

ZEPLIB_INLINE CZArea& CZArea::Double(double squareMetres) {
    m_dValue = squareMetres;
    return *this;
}

ZEPLIB_INLINE CZArea CZArea::operator+(const CZArea& other) const {
    return CZArea(m_dValue + other.m_dValue);
}
ZEPLIB_INLINE CZArea CZArea::operator-(const CZArea& other) const {
    return CZArea(m_dValue - other.m_dValue);
}

ZEPLIB_INLINE CZArea& CZArea::operator+=(const CZArea& other) {
    m_dValue += other.m_dValue;
    return *this;
}

ZEPLIB_INLINE CZVolume CZArea::operator*(const CZLength& length) const {
    // CZVolume has no constructor from a double, so the product is set on an empty volume. An area
    // of 6 times a length of 2 gives 12 cubic metres.
    CZVolume volume;
    volume.Double(m_dValue * length.Double());
    return volume;
}

ZEPLIB_INLINE CZArea& CZArea::Stretch(double factor) {
    m_dValue *= factor;
    return *this;
}

ZEPLIB_INLINE CZArea CZArea::Absolute() {
    // Returns a new area and leaves this one with its sign.
    return CZArea(std::fabs(m_dValue));
}

// --- CZVolume --------------------------------------------------------------------------------

ZEPLIB_INLINE CZVolume::CZVolume() = default;
ZEPLIB_INLINE CZVolume::CZVolume(const CZVolume& other) = default;
ZEPLIB_INLINE CZVolume::~CZVolume() = default;

ZEPLIB_INLINE CZVolume& CZVolume::operator=(const CZVolume& other) {
    m_dValue = other.m_dValue;
    return *this;
}

// Together with the setter Double this is how a plain number gets into a volume.
ZEPLIB_INLINE CZVolume& CZVolume::operator=(double cubicMetres) {
    m_dValue = cubicMetres;
    return *this;
}

ZEPLIB_INLINE double CZVolume::Double() const {
    return m_dValue;
}

ZEPLIB_INLINE CZVolume& CZVolume::Double(double cubicMetres) {
    m_dValue = cubicMetres;
    return *this;
}

ZEPLIB_INLINE CZVolume CZVolume::operator+(const CZVolume& other) const {
    // Starts from a zero volume and writes the sum into it, as there is no constructor that takes
    // the number.
    CZVolume sum;
    sum.m_dValue = m_dValue + other.m_dValue;
    return sum;
}

// The argument is a copy and the sum is built before it is stored, so adding a volume to itself
// doubles it.
ZEPLIB_INLINE void CZVolume::Add(CZVolume other) {
    *this = *this + other;
}

ZEPLIB_INLINE CZVolume CZVolume::Absolute() const {
    CZVolume result;
    result.m_dValue = std::fabs(m_dValue);
    return result;
}

ZEPLIB_NAMESPACE_END
