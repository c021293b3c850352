/*
 * Does plane and spatial vector arithmetic on lengths in metres, and turns vectors into directions
 * and back. Plane points carry the trigonometry: the projection goes through the azimuth and an
 * in-place turn, and the spatial class borrows the plane class for its azimuth and slope distance.
 * Operators that return a point build a new one, while the setters, compound assignments, turns,
 * Unit and the Reduce members change the object itself. Components are unwrapped to plain doubles
 * wherever signs, squares or trigonometric functions are needed. Each object holds just its own
 * components, so no call order is needed beyond setting them first.
 */
#pragma once

// The members of the plane and spatial coordinates: inline in the calculation library's build,
// where ZCoordinate.h includes this header, and compiled into the quantity library by
// ZCoordinate.cpp otherwise (ZEPLIB_INLINE in ZeplibApi.h).

#include "ZCoordinate.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

// --- CZCoordinate ----------------------------------------------------------------------------

ZEPLIB_INLINE CZCoordinate::CZCoordinate() = default;
ZEPLIB_INLINE CZCoordinate::CZCoordinate(const CZCoordinate& other) = default;
ZEPLIB_INLINE CZCoordinate::CZCoordinate(const CZLength& x, const CZLength& y) : m_X(x), m_Y(y) {}
ZEPLIB_INLINE CZCoordinate::CZCoordinate(double x, double y) : m_X(x), m_Y(y) {}

ZEPLIB_INLINE void CZCoordinate::X(CZLength x) {
    m_X = x;
}
ZEPLIB_INLINE void CZCoordinate::East(CZLength x) {
    m_X = x;
}
ZEPLIB_INLINE void CZCoordinate::Y(CZLength y) {
    m_Y = y;
}
ZEPLIB_INLINE void CZCoordinate::North(CZLength y) {
    m_Y = y;
}
ZEPLIB_INLINE CZLength CZCoordinate::X() const {
    return m_X;
}
ZEPLIB_INLINE CZLength CZCoordinate::East() const {
    return m_X;
}
ZEPLIB_INLINE CZLength CZCoordinate::Y() const {
    return m_Y;
}
ZEPLIB_INLINE CZLength CZCoordinate::North() const {
    return m_Y;
}

ZEPLIB_INLINE CZCoordinate& CZCoordinate::operator=(const CZCoordinate& other) {
    m_X = other.m_X;
    m_Y = other.m_Y;
    return *this;
}

ZEPLIB_INLINE CZCoordinate CZCoordinate::operator+(const CZCoordinate& other) const {
    return CZCoordinate(m_X + other.m_X, m_Y + other.m_Y);
}

ZEPLIB_INLINE CZCoordinate CZCoordinate::operator-(const CZCoordinate& other) const {
    return CZCoordinate(m_X - other.m_X, m_Y - other.m_Y);
}

// Returns nothing, unlike the compound assignment of the spatial class, so it cannot be chained.
// The sum is complete before it is stored, so adding a point to itself doubles it.
ZEPLIB_INLINE void CZCoordinate::operator+=(const CZCoordinate& other) {
    *this = *this + other;
}

ZEPLIB_INLINE CZCoordinate CZCoordinate::operator*(const double& factor) const {
    return CZCoordinate(m_X * factor, m_Y * factor);
}

// The divisor is not checked: 0 gives infinities or NaN by the IEEE rules, which is why Unit tests
// the length before it divides.
ZEPLIB_INLINE CZCoordinate CZCoordinate::operator/(const double& divisor) {
    return CZCoordinate(m_X / divisor, m_Y / divisor);
}

// Exact on both axes: 0.0 equals -0.0, and a point with a NaN component is unequal even to itself.
// Use IsNear for computed points.
ZEPLIB_INLINE bool CZCoordinate::operator==(const CZCoordinate& other) const {
    return m_X == other.m_X && m_Y == other.m_Y;
}
ZEPLIB_INLINE bool CZCoordinate::operator!=(const CZCoordinate& other) const {
    return m_X != other.m_X || m_Y != other.m_Y;
}

// Each axis is tested on its own, so the tolerance region is a square around the point, not a
// circle.
ZEPLIB_INLINE bool CZCoordinate::IsNear(const CZCoordinate& other) const {
    return m_X.IsNear(other.m_X) && m_Y.IsNear(other.m_Y);
}

ZEPLIB_INLINE CZLength CZCoordinate::Length() const {
    return CZLength(hypot_local(m_X.Double(), m_Y.Double()));
}
ZEPLIB_INLINE CZCoordinate CZCoordinate::Normal() const {
    // For (3, 4) this gives (-4, 3), which has the same length.
    return CZCoordinate(-m_Y.Double(), m_X.Double());
}

ZEPLIB_INLINE void CZCoordinate::Unit(double length) {
    // Measured before anything changes, as both the zero test and the scaling need the old length.
    // (3, 4) with length 10 has a current length of 5, becomes (0.6, 0.8) and then (6, 8). A
    // negative length also reverses the direction.
    const double current = Length().Double();
    if (length == 0.0 || current == 0.0) {
        *this = CZCoordinate();
        return;
    }
    *this = (*this / current) * length;
}

ZEPLIB_INLINE CZAzimuth CZCoordinate::Azimuth() const {
    const double x = m_X.Double();
    const double y = m_Y.Double();
    // Without this test atan2(0, 0) would give 0 and the zero vector would point east, at pi/2,
    // instead of north.
    if (x == 0.0 && y == 0.0) {
        return CZAzimuth(0.0);
    }
    // Subtracting from pi/2 moves the zero direction from east to north and reverses the sense of
    // turning. The difference lies between -pi/2 and 3pi/2, and CZAzimuth brings it into range:
    // due west (-1, 0) gives pi/2 - pi = -pi/2, which is 3pi/2.
    return CZAzimuth(CZPidiv2 - std::atan2(y, x));
}

ZEPLIB_INLINE CZAngle CZCoordinate::ArcTan() const {
    const double x = m_X.Double();
    const double y = m_Y.Double();
    if (x == 0.0 && y == 0.0) {
        return CZAngle(0.0);
    }
    // atan2 gives -pi to pi, and CZAngle brings negative results into range: due south (0, -1)
    // gives -pi/2, which is 3pi/2.
    return CZAngle(std::atan2(y, x));
}

ZEPLIB_INLINE CZCoordinate CZCoordinate::Rotate(CZAngle angle) {
    const double s = angle.Sin();
    const double c = angle.Cos();
    // Both old components are copied first, because m_X is overwritten before m_Y is computed from
    // them. A quarter turn takes (1, 0) to (0, 1), apart from rounding.
    const double xOld = m_X.Double();
    const double y = m_Y.Double();
    m_X = xOld * c - y * s;
    m_Y = xOld * s + y * c;
    return *this;
}

ZEPLIB_INLINE CZCoordinate CZCoordinate::Rotate(const CZRotation& rotation) {
    // The rotation changes this point through the pointer, about its own centre, whereas the
    // overload with an angle turns about (0, 0).
    rotation.Rotate(this);
    return *this;
}

ZEPLIB_INLINE CZCoordinate CZCoordinate::TransAndRotate(const CZCoordinate& other,
                                                        const CZAngle& angle) const {
    // The turn works in place, so it is done on a copy and other keeps its value. With this at
    // (10, 20), other at (1, 0) and a quarter turn, the copy becomes (0, 1) and the result is (10,
    // 21).
    CZCoordinate turned(other);
    turned.Rotate(angle);
    return *this + turned;
}

// Turning other by the azimuth of this brings the direction of this onto north, so the north
// component of the turned copy is the component of other along this.
ZEPLIB_INLINE CZCoordinate CZCoordinate::Projection(const CZCoordinate& other) const {
    // With this = (2, 0) and other = (3, 4) the azimuth is pi/2, the turned copy is (-4, 3), and
    // the result is (2, 0) * 3 = (6, 0). The true projection (3, 0) is scaled by the length 2. A
    // zero vector has azimuth 0 and gives (0, 0) for a finite other.
    const CZAzimuth azimuth = Azimuth();
    CZCoordinate turned(other);
    turned.Rotate(CZAngle(azimuth.Double()));
    return *this * turned.m_Y.Double();
}

ZEPLIB_INLINE CZCoordinate CZCoordinate::mirror(bool negateX, bool negateY) const {
    return CZCoordinate(negateX ? -m_X.Double() : m_X.Double(), negateY ? -m_Y.Double() : m_Y.Double());
}

ZEPLIB_INLINE void CZCoordinate::ReduceX() {
    // Clears the rounding residue of a turn: (1, 0) after a quarter turn keeps an x of about
    // 6e-17, which is below the limit. The limit is absolute, so the residue of a point 1000 m
    // out, about 6e-14, stays.
    if (std::fabs(m_X.Double()) < CZValue::Epsilon()) {
        m_X = 0.0;
    }
}

ZEPLIB_INLINE void CZCoordinate::ReduceY() {
    if (std::fabs(m_Y.Double()) < CZValue::Epsilon()) {
        m_Y = 0.0;
    }
}

// The squares are formed directly, so components beyond about 1e154 overflow and give infinity.
ZEPLIB_INLINE double CZCoordinate::hypot_local(double a, double b) {
    return std::sqrt(a * a + b * b);
}

// --- CZ3DCoordinate --------------------------------------------------------------------------

ZEPLIB_INLINE CZ3DCoordinate::CZ3DCoordinate() = default;
ZEPLIB_INLINE CZ3DCoordinate::CZ3DCoordinate(double east, double north, double elevation)
    : m_East(east), m_North(north), m_Elevation(elevation) {}
ZEPLIB_INLINE CZ3DCoordinate::CZ3DCoordinate(const CZLength& east, const CZLength& north,
                                             const CZLength& elevation)
    : m_East(east), m_North(north), m_Elevation(elevation) {}

ZEPLIB_INLINE CZ3DCoordinate::CZ3DCoordinate(const CZLength& distance, const CZAngle& hz,
                                             const CZAngle& zenith) {
    // The zenith angle splits the distance into a height and a horizontal part, and hz then splits
    // that part. Sine goes with east because hz counts from north. A distance of 10 with zenith
    // pi/2 and hz 0 gives (0, 10, 0), apart from rounding.
    const double d = distance.Double();
    m_Elevation = d * zenith.Cos();
    m_North = (d * zenith.Sin()) * hz.Cos();
    m_East = (d * zenith.Sin()) * hz.Sin();
}

ZEPLIB_INLINE CZ3DCoordinate::CZ3DCoordinate(const CZ3DCoordinate& other) = default;

ZEPLIB_INLINE void CZ3DCoordinate::East(const CZLength& east) {
    m_East = east;
}
ZEPLIB_INLINE void CZ3DCoordinate::North(const CZLength& north) {
    m_North = north;
}
ZEPLIB_INLINE void CZ3DCoordinate::Elevation(const CZLength& elevation) {
    m_Elevation = elevation;
}
ZEPLIB_INLINE CZLength CZ3DCoordinate::East() const {
    return m_East;
}
ZEPLIB_INLINE CZLength CZ3DCoordinate::North() const {
    return m_North;
}
ZEPLIB_INLINE CZLength CZ3DCoordinate::Elevation() const {
    return m_Elevation;
}

ZEPLIB_INLINE void CZ3DCoordinate::SetPoint(const CZLength& east, const CZLength& north,
                                            const CZLength& elevation) {
    m_East = east;
    m_North = north;
    m_Elevation = elevation;
}

ZEPLIB_INLINE CZ3DCoordinate& CZ3DCoordinate::operator=(const CZ3DCoordinate& other) {
    SetPoint(other.m_East, other.m_North, other.m_Elevation);
    return *this;
}

ZEPLIB_INLINE CZ3DCoordinate& CZ3DCoordinate::operator+=(const CZ3DCoordinate& other) {
    m_East += other.m_East;
    m_North += other.m_North;
    m_Elevation += other.m_Elevation;
    return *this;
}

ZEPLIB_INLINE CZ3DCoordinate& CZ3DCoordinate::operator-=(const CZ3DCoordinate& other) {
    m_East -= other.m_East;
    m_North -= other.m_North;
    m_Elevation -= other.m_Elevation;
    return *this;
}

ZEPLIB_INLINE void CZ3DCoordinate::Add(const CZ3DCoordinate& other) {
    *this += other;
}
// Subtracts, so the point becomes relative to other as origin: (5, 5, 5) offset by (1, 2, 3) gives
// (4, 3, 2).
ZEPLIB_INLINE void CZ3DCoordinate::Offset(const CZ3DCoordinate& other) {
    *this -= other;
}

ZEPLIB_INLINE CZLength CZ3DCoordinate::DistanceTo(const CZ3DCoordinate& other) const {
    // Works on a copy, so neither point changes. The sign of the difference vanishes in the
    // squares, so the distance is the same in both directions.
    CZ3DCoordinate difference(*this);
    difference -= other;
    return difference.Length();
}

ZEPLIB_INLINE CZAzimuth CZ3DCoordinate::Azimuth() const {
    // The elevation plays no part, so a vertical vector gives 0 like the zero vector.
    return CZCoordinate(m_East, m_North).Azimuth();
}

ZEPLIB_INLINE CZLength CZ3DCoordinate::Length() const {
    // The horizontal length comes first and is then combined with the elevation: (3, 4, 12) gives
    // 5 and then 13.
    return CZLength(hypot_local(hypot_local(m_East.Double(), m_North.Double()), m_Elevation.Double()));
}

ZEPLIB_INLINE CZLength CZ3DCoordinate::SlopeDistance() const {
    // Treats the horizontal length as x and the elevation as y of a plane vector, which is the
    // same calculation as Length.
    return CZCoordinate(CZCoordinate(m_East, m_North).Length(), m_Elevation).Length();
}

ZEPLIB_INLINE double CZ3DCoordinate::hypot_local(double a, double b) {
    return std::sqrt(a * a + b * b);
}

ZEPLIB_NAMESPACE_END
