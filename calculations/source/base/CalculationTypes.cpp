/*
 * Implements the small value types that carry points, offsets, polar measurements and profile
 * points through the calculations. The plain types expose their numbers as fields and do
 * arithmetic by returning new objects, so operands stay unchanged. The two named types copy their
 * numbers and name out of the constructor arguments and hand them back through getters, ordered by
 * name. Angles derived from a vector pass through the normalisers in Utilities, which fix the
 * range of the result.
 */
#include "CalculationTypes.h"

#include "Utilities.h"

#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// Below this, in metres, a horizontal or vertical component gives no direction.
constexpr double kNoDirection = 0.001;

constexpr double kHalfPi = 1.5707963267948966;

} // namespace

// --- Point3D ---------------------------------------------------------------------------------

Point3D::Point3D() : x(0.0), y(0.0), z(0.0) {}
Point3D::Point3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
Point3D& Point3D::operator=(const Point3D& other) = default;

Point3D Point3D::operator-(const Point3D& other) const {
    return Point3D(x - other.x, y - other.y, z - other.z);
}

Point3D Point3D::operator+(const Point3D& other) const {
    return Point3D(x + other.x, y + other.y, z + other.z);
}

double Point3D::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

double Point3D::length2D() const {
    return std::sqrt(x * x + y * y);
}

// The angle is atan2(x, y), not the usual atan2(y, x), so 0 points along +y and the angle grows
// clockwise towards +x. For (1, 0) this gives pi/2; for (-1, 0) atan2 gives -pi/2, which the
// normaliser turns into 3 pi/2. The result lies in [0, 2 pi).
double Point3D::azimuth() const {
    // Both components are tested separately, so (0.0009, 0.0009) still counts as having no
    // direction although its length is about 0.0013. The returned 0 cannot be told apart from a
    // true direction along +y.
    if (std::fabs(x) < kNoDirection && std::fabs(y) < kNoDirection) {
        return 0.0;
    }
    return Utilities::getAngleAsZeroToTwoPi(std::atan2(x, y));
}

// Gives the angle above the horizontal, positive upwards. Here the horizontal part is tested by
// its combined length, unlike in azimuth(), and a vertical vector still has a valid elevation
// because z alone is large enough.
double Point3D::elevationAngle() const {
    const double l = std::sqrt(x * x + y * y);
    if (l < kNoDirection && std::fabs(z) < kNoDirection) {
        return 0.0;
    }
    // atan2(l, z) is the angle from the vertical and lies in [0, pi] because l is not negative;
    // subtracting it from pi/2 gives [-pi/2, pi/2]. With l = 1 and z = -1 it is 3 pi/4, so the
    // result is -pi/4.
    return Utilities::getangleAsMinusPiToPi(kHalfPi - std::atan2(l, z));
}

// --- AxisPoint -------------------------------------------------------------------------------

AxisPoint::AxisPoint() : stationing(0.0), x(0.0), y(0.0) {}
AxisPoint::AxisPoint(double stationing_, double x_, double y_) : stationing(stationing_), x(x_), y(y_) {}
AxisPoint& AxisPoint::operator=(const AxisPoint& other) = default;

// --- GuidanceOffsets -------------------------------------------------------------------------

GuidanceOffsets::GuidanceOffsets() : forward(0.0), right(0.0), up(0.0) {}
GuidanceOffsets::GuidanceOffsets(double forward_, double right_, double up_)
    : forward(forward_), right(right_), up(up_) {}
GuidanceOffsets& GuidanceOffsets::operator=(const GuidanceOffsets& other) = default;

double GuidanceOffsets::length() const {
    return std::sqrt(forward * forward + right * right + up * up);
}

// Scales to length 1 with one division: (3, 0, 4) has length 5 and reciprocal 0.2, giving (0.6, 0,
// 0.8). A caller recognises a vector without direction by the all-zero result. A NaN component
// passes the infinity test and stays NaN.
GuidanceOffsets GuidanceOffsets::normalized() const {
    const double reciprocal = 1.0 / length();
    // A zero (or subnormal) length has no direction; scaling by an infinite reciprocal would
    // give NaN or infinite components.
    if (std::isinf(reciprocal)) {
        return GuidanceOffsets();
    }
    return GuidanceOffsets(forward * reciprocal, right * reciprocal, up * reciprocal);
}

// --- MeasurementPolar ------------------------------------------------------------------------

MeasurementPolar::MeasurementPolar() : horAngle(0.0), verAngle(0.0), slopeDist(0.0) {}
MeasurementPolar::MeasurementPolar(double horAngle_, double verAngle_, double slopeDist_)
    : horAngle(horAngle_), verAngle(verAngle_), slopeDist(slopeDist_) {}
MeasurementPolar& MeasurementPolar::operator=(const MeasurementPolar& other) = default;

// --- ProfilePoint ----------------------------------------------------------------------------

ProfilePoint::ProfilePoint() : x(0.0), y(0.0) {}
ProfilePoint::ProfilePoint(double x_, double y_) : x(x_), y(y_) {}
ProfilePoint& ProfilePoint::operator=(const ProfilePoint& other) = default;

ProfilePoint ProfilePoint::operator-(const ProfilePoint& other) const {
    return ProfilePoint(x - other.x, y - other.y);
}

ProfilePoint ProfilePoint::operator+(const ProfilePoint& other) const {
    return ProfilePoint(x + other.x, y + other.y);
}

ProfilePoint ProfilePoint::operator*(double f) const {
    return ProfilePoint(x * f, y * f);
}

// Multiplies by the reciprocal, so the last bit may differ from a direct division of the
// components. A zero d makes the reciprocal infinite: non-zero components become infinite and zero
// components become NaN.
ProfilePoint ProfilePoint::operator/(double d) const {
    const double reciprocal = 1.0 / d;
    return ProfilePoint(x * reciprocal, y * reciprocal);
}

double ProfilePoint::length() const {
    return std::sqrt(x * x + y * y);
}

// --- NamedPoint3D ----------------------------------------------------------------------------

NamedPoint3D::NamedPoint3D() : m_dX(0.0), m_dY(0.0), m_dZ(0.0) {}
NamedPoint3D::NamedPoint3D(const std::wstring& name, Point3D point)
    : m_dX(point.x), m_dY(point.y), m_dZ(point.z), m_Name(name) {}
NamedPoint3D::NamedPoint3D(const NamedPoint3D& other) = default;
NamedPoint3D& NamedPoint3D::operator=(const NamedPoint3D& other) = default;
NamedPoint3D::~NamedPoint3D() = default;

double NamedPoint3D::X() const {
    return m_dX;
}
double NamedPoint3D::Y() const {
    return m_dY;
}
double NamedPoint3D::Z() const {
    return m_dZ;
}
std::wstring NamedPoint3D::Name() const {
    return m_Name;
}

// Compares the name alone, by character value and therefore case-sensitively. Two points with the
// same name but different coordinates are equivalent, so a std::set or std::map keyed by this
// order keeps one of them.
bool NamedPoint3D::operator<(const NamedPoint3D& other) const {
    return m_Name < other.m_Name;
}

// --- NamedMeasurementPolar -------------------------------------------------------------------

NamedMeasurementPolar::NamedMeasurementPolar() : m_dHorAngle(0.0), m_dVerAngle(0.0), m_dSlopeDist(0.0) {}
NamedMeasurementPolar::NamedMeasurementPolar(const std::wstring& name, MeasurementPolar measurement)
    : m_dHorAngle(measurement.horAngle), m_dVerAngle(measurement.verAngle),
      m_dSlopeDist(measurement.slopeDist), m_Name(name) {}
NamedMeasurementPolar::NamedMeasurementPolar(const NamedMeasurementPolar& other) = default;
NamedMeasurementPolar& NamedMeasurementPolar::operator=(const NamedMeasurementPolar& other) = default;
NamedMeasurementPolar::~NamedMeasurementPolar() = default;

double NamedMeasurementPolar::HorAngle() const {
    return m_dHorAngle;
}
double NamedMeasurementPolar::VerAngle() const {
    return m_dVerAngle;
}
double NamedMeasurementPolar::SlopeDist() const {
    return m_dSlopeDist;
}
std::wstring NamedMeasurementPolar::Name() const {
    return m_Name;
}

// The same rule as for NamedPoint3D: the measured values play no part in the order.
bool NamedMeasurementPolar::operator<(const NamedMeasurementPolar& other) const {
    return m_Name < other.m_Name;
}

// --- ProfileArea -----------------------------------------------------------------------------

ProfileArea::ProfileArea() = default;
ProfileArea::ProfileArea(const std::vector<ProfilePoint>& points) : m_Points(points) {}
ProfileArea::ProfileArea(const ProfileArea& other) = default;
ProfileArea& ProfileArea::operator=(const ProfileArea& other) = default;
ProfileArea::~ProfileArea() = default;

// Returns a copy, so changes to the result do not reach the area. Take begin and end from one
// stored result, because two calls give iterators into different vectors.
std::vector<ProfilePoint> ProfileArea::points() const {
    return m_Points;
}

} // namespace Calculations
} // namespace ORX
