#include "ZCoordinate.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

// --- CZCoordinate ----------------------------------------------------------------------------

CZCoordinate::CZCoordinate() = default;
CZCoordinate::CZCoordinate(const CZCoordinate& other) = default;
CZCoordinate::CZCoordinate(const CZLength& x, const CZLength& y) : m_X(x), m_Y(y) {}
CZCoordinate::CZCoordinate(double x, double y) : m_X(x), m_Y(y) {}

void CZCoordinate::X(CZLength x) {
    m_X = x;
}
void CZCoordinate::East(CZLength x) {
    m_X = x;
}
void CZCoordinate::Y(CZLength y) {
    m_Y = y;
}
void CZCoordinate::North(CZLength y) {
    m_Y = y;
}
CZLength CZCoordinate::X() const {
    return m_X;
}
CZLength CZCoordinate::East() const {
    return m_X;
}
CZLength CZCoordinate::Y() const {
    return m_Y;
}
CZLength CZCoordinate::North() const {
    return m_Y;
}

CZCoordinate& CZCoordinate::operator=(const CZCoordinate& other) {
    m_X = other.m_X;
    m_Y = other.m_Y;
    return *this;
}

CZCoordinate CZCoordinate::operator+(const CZCoordinate& other) const {
    return CZCoordinate(m_X + other.m_X, m_Y + other.m_Y);
}

CZCoordinate CZCoordinate::operator-(const CZCoordinate& other) const {
    return CZCoordinate(m_X - other.m_X, m_Y - other.m_Y);
}

void CZCoordinate::operator+=(const CZCoordinate& other) {
    *this = *this + other;
}

CZCoordinate CZCoordinate::operator*(const double& factor) const {
    return CZCoordinate(m_X * factor, m_Y * factor);
}

CZCoordinate CZCoordinate::operator/(const double& divisor) {
    return CZCoordinate(m_X / divisor, m_Y / divisor);
}

bool CZCoordinate::operator==(const CZCoordinate& other) const {
    return m_X == other.m_X && m_Y == other.m_Y;
}
bool CZCoordinate::operator!=(const CZCoordinate& other) const {
    return m_X != other.m_X || m_Y != other.m_Y;
}

bool CZCoordinate::IsNear(const CZCoordinate& other) const {
    return m_X.IsNear(other.m_X) && m_Y.IsNear(other.m_Y);
}

CZLength CZCoordinate::Length() const {
    return CZLength(hypot_local(m_X.Double(), m_Y.Double()));
}
CZCoordinate CZCoordinate::Normal() const {
    return CZCoordinate(-m_Y.Double(), m_X.Double());
}

void CZCoordinate::Unit(double length) {
    const double current = Length().Double();
    if (length == 0.0 || current == 0.0) {
        *this = CZCoordinate();
        return;
    }
    *this = (*this / current) * length;
}

CZAzimuth CZCoordinate::Azimuth() const {
    const double x = m_X.Double();
    const double y = m_Y.Double();
    if (x == 0.0 && y == 0.0) {
        return CZAzimuth(0.0);
    }
    return CZAzimuth(CZPidiv2 - std::atan2(y, x));
}

CZAngle CZCoordinate::ArcTan() const {
    const double x = m_X.Double();
    const double y = m_Y.Double();
    if (x == 0.0 && y == 0.0) {
        return CZAngle(0.0);
    }
    return CZAngle(std::atan2(y, x));
}

CZCoordinate CZCoordinate::Rotate(CZAngle angle) {
    const double s = angle.Sin();
    const double c = angle.Cos();
    const double xOld = m_X.Double();
    const double y = m_Y.Double();
    m_X = xOld * c - y * s;
    m_Y = xOld * s + y * c;
    return *this;
}

CZCoordinate CZCoordinate::Rotate(const CZRotation& rotation) {
    rotation.Rotate(this);
    return *this;
}

CZCoordinate CZCoordinate::TransAndRotate(const CZCoordinate& other, const CZAngle& angle) const {
    CZCoordinate turned(other);
    turned.Rotate(angle);
    return *this + turned;
}

// Turning other by the azimuth of this brings the direction of this onto north, so the north
// component of the turned copy is the component of other along this.
CZCoordinate CZCoordinate::Projection(const CZCoordinate& other) const {
    const CZAzimuth azimuth = Azimuth();
    CZCoordinate turned(other);
    turned.Rotate(CZAngle(azimuth.Double()));
    return *this * turned.m_Y.Double();
}

CZCoordinate CZCoordinate::mirror(bool negateX, bool negateY) const {
    return CZCoordinate(negateX ? -m_X.Double() : m_X.Double(), negateY ? -m_Y.Double() : m_Y.Double());
}

void CZCoordinate::ReduceX() {
    if (std::fabs(m_X.Double()) < CZValue::Epsilon()) {
        m_X = 0.0;
    }
}

void CZCoordinate::ReduceY() {
    if (std::fabs(m_Y.Double()) < CZValue::Epsilon()) {
        m_Y = 0.0;
    }
}

double CZCoordinate::hypot_local(double a, double b) {
    return std::sqrt(a * a + b * b);
}

// --- CZ3DCoordinate --------------------------------------------------------------------------

CZ3DCoordinate::CZ3DCoordinate() = default;
CZ3DCoordinate::CZ3DCoordinate(double east, double north, double elevation)
    : m_East(east), m_North(north), m_Elevation(elevation) {}
CZ3DCoordinate::CZ3DCoordinate(const CZLength& east, const CZLength& north, const CZLength& elevation)
    : m_East(east), m_North(north), m_Elevation(elevation) {}

CZ3DCoordinate::CZ3DCoordinate(const CZLength& distance, const CZAngle& hz, const CZAngle& zenith) {
    const double d = distance.Double();
    m_Elevation = d * zenith.Cos();
    m_North = (d * zenith.Sin()) * hz.Cos();
    m_East = (d * zenith.Sin()) * hz.Sin();
}

CZ3DCoordinate::CZ3DCoordinate(const CZ3DCoordinate& other) = default;

void CZ3DCoordinate::East(const CZLength& east) {
    m_East = east;
}
void CZ3DCoordinate::North(const CZLength& north) {
    m_North = north;
}
void CZ3DCoordinate::Elevation(const CZLength& elevation) {
    m_Elevation = elevation;
}
CZLength CZ3DCoordinate::East() const {
    return m_East;
}
CZLength CZ3DCoordinate::North() const {
    return m_North;
}
CZLength CZ3DCoordinate::Elevation() const {
    return m_Elevation;
}

void CZ3DCoordinate::SetPoint(const CZLength& east, const CZLength& north, const CZLength& elevation) {
    m_East = east;
    m_North = north;
    m_Elevation = elevation;
}

CZ3DCoordinate& CZ3DCoordinate::operator=(const CZ3DCoordinate& other) {
    SetPoint(other.m_East, other.m_North, other.m_Elevation);
    return *this;
}

CZ3DCoordinate& CZ3DCoordinate::operator+=(const CZ3DCoordinate& other) {
    m_East += other.m_East;
    m_North += other.m_North;
    m_Elevation += other.m_Elevation;
    return *this;
}

CZ3DCoordinate& CZ3DCoordinate::operator-=(const CZ3DCoordinate& other) {
    m_East -= other.m_East;
    m_North -= other.m_North;
    m_Elevation -= other.m_Elevation;
    return *this;
}

void CZ3DCoordinate::Add(const CZ3DCoordinate& other) {
    *this += other;
}
void CZ3DCoordinate::Offset(const CZ3DCoordinate& other) {
    *this -= other;
}

CZLength CZ3DCoordinate::DistanceTo(const CZ3DCoordinate& other) const {
    CZ3DCoordinate difference(*this);
    difference -= other;
    return difference.Length();
}

CZAzimuth CZ3DCoordinate::Azimuth() const {
    return CZCoordinate(m_East, m_North).Azimuth();
}

CZLength CZ3DCoordinate::Length() const {
    return CZLength(hypot_local(hypot_local(m_East.Double(), m_North.Double()), m_Elevation.Double()));
}

CZLength CZ3DCoordinate::SlopeDistance() const {
    return CZCoordinate(CZCoordinate(m_East, m_North).Length(), m_Elevation).Length();
}

double CZ3DCoordinate::hypot_local(double a, double b) {
    return std::sqrt(a * a + b * b);
}

// --- CZRotation ------------------------------------------------------------------------------

namespace {

// Turns the point about the centre: anticlockwise by the angle, or clockwise (by 2pi - angle).
void TurnAbout(CZCoordinate* point, const CZCoordinate& centre, const CZAngle& angle, bool anticlockwise) {
    if (point == nullptr) {
        return;
    }
    CZCoordinate p = *point - centre;
    if (anticlockwise) {
        p.Rotate(angle);
    } else {
        p.Rotate(CZAngle(CZPimul2 - angle.Double()));
    }
    *point = centre + p;
}

} // namespace

CZRotation::CZRotation() = default;
CZRotation::CZRotation(const CZDirectedAngle& angle) : m_Angle(angle) {}
CZRotation::CZRotation(const CZDirectedAngle& angle, const CZCoordinate& centre)
    : m_Angle(angle), m_Center(centre) {}
CZRotation::CZRotation(const CZRotation& other) = default;
CZRotation::~CZRotation() = default;

CZRotation& CZRotation::operator=(const CZRotation& other) {
    m_Angle = other.m_Angle;
    m_Center = other.m_Center;
    return *this;
}

void CZRotation::SetAngle(const CZDirectedAngle& angle) {
    m_Angle = angle;
}

void CZRotation::Rotate(CZCoordinate* point) const {
    TurnAbout(point, m_Center, m_Angle, m_Angle.Direction() == CZDirectedAngle::AntiClockwise);
}

void CZRotation::InverseRotate(CZCoordinate* point) const {
    TurnAbout(point, m_Center, m_Angle, m_Angle.Direction() == CZDirectedAngle::Clockwise);
}

ZEPLIB_NAMESPACE_END
