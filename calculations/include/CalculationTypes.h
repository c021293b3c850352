#pragma once

// The value types that the calculation library takes and returns: points, polar measurements,
// cross-section points and guidance directions. Plain values, copied freely.
//
// Units and senses for the whole library: metres and radians; x east, y north, z height;
// horizontal angles and azimuths clockwise from north, azimuth = atan2(east, north); vertical
// angles are zenith angles (0 straight up, pi/2 level, pi straight down).

#include "CalculationsApi.h"

#include <string>
#include <vector>

namespace ORX {
namespace Calculations {

// An absolute position (east, north, height) or a difference of two.
class CALCULATIONS_API Point3D {
public:
    Point3D();
    Point3D(double x, double y, double z);
    Point3D(const Point3D& other) = default;
    Point3D& operator=(const Point3D& other);

    Point3D operator-(const Point3D& other) const;
    Point3D operator+(const Point3D& other) const;

    double length() const;
    // The horizontal length, sqrt(x^2 + y^2).
    double length2D() const;
    // In [0, 2pi), clockwise from north; 0 when both horizontal components lie below 1 mm.
    double azimuth() const;
    // The angle above the horizontal plane, positive upwards, in [-pi/2, pi/2]; 0 when the
    // horizontal length and the height both lie below 1 mm.
    double elevationAngle() const;

    double x;
    double y;
    double z;
};

// A position in axis coordinates: the stationing along the axis, the horizontal offset (positive to
// the right of increasing stationing) and the vertical offset (positive upwards). As a direction:
// its components along the axis, to the right and upwards.
class CALCULATIONS_API AxisPoint {
public:
    AxisPoint();
    AxisPoint(double stationing, double x, double y);
    AxisPoint(const AxisPoint& other) = default;
    AxisPoint& operator=(const AxisPoint& other);

    double stationing;
    double x;
    double y;
};

// The offsets of a point from a guidance vector, or a guidance direction in axis components.
class CALCULATIONS_API GuidanceOffsets {
public:
    GuidanceOffsets();
    GuidanceOffsets(double forward, double right, double up);
    GuidanceOffsets(const GuidanceOffsets& other) = default;
    GuidanceOffsets& operator=(const GuidanceOffsets& other);

    double length() const;
    // The unit vector of the same direction; the zero vector (or one too short to scale) gives
    // (0, 0, 0).
    GuidanceOffsets normalized() const;

    double forward;
    double right;
    double up;
};

// A polar measurement of the instrument: horizontal angle, zenith angle, slope distance.
class CALCULATIONS_API MeasurementPolar {
public:
    MeasurementPolar();
    MeasurementPolar(double horAngle, double verAngle, double slopeDist);
    MeasurementPolar(const MeasurementPolar& other) = default;
    MeasurementPolar& operator=(const MeasurementPolar& other);

    double horAngle;
    double verAngle;
    double slopeDist;
};

// A point of the cross-section (profile) plane: horizontal offset, vertical offset.
class CALCULATIONS_API ProfilePoint {
public:
    ProfilePoint();
    ProfilePoint(double x, double y);
    ProfilePoint(const ProfilePoint& other) = default;
    ProfilePoint& operator=(const ProfilePoint& other);

    ProfilePoint operator-(const ProfilePoint& other) const;
    ProfilePoint operator+(const ProfilePoint& other) const;
    ProfilePoint operator*(double f) const;
    // Both components times 1/d.
    ProfilePoint operator/(double d) const;
    double length() const;

    double x;
    double y;
};

// A fix point with its id. Points order by their ids alone, code unit by code unit.
class CALCULATIONS_API NamedPoint3D {
public:
    NamedPoint3D();
    NamedPoint3D(const std::wstring& name, Point3D point);
    NamedPoint3D(const NamedPoint3D& other);
    NamedPoint3D& operator=(const NamedPoint3D& other);
    ~NamedPoint3D();

    double X() const;
    double Y() const;
    double Z() const;
    std::wstring Name() const;

    bool operator<(const NamedPoint3D& other) const;

private:
    double m_dX;
    double m_dY;
    double m_dZ;
    std::wstring m_Name;
};

// A polar measurement with its id. Measurements order by their ids alone, code unit by code unit.
class CALCULATIONS_API NamedMeasurementPolar {
public:
    NamedMeasurementPolar();
    NamedMeasurementPolar(const std::wstring& name, MeasurementPolar measurement);
    NamedMeasurementPolar(const NamedMeasurementPolar& other);
    NamedMeasurementPolar& operator=(const NamedMeasurementPolar& other);
    ~NamedMeasurementPolar();

    double HorAngle() const;
    double VerAngle() const;
    double SlopeDist() const;
    std::wstring Name() const;

    bool operator<(const NamedMeasurementPolar& other) const;

private:
    double m_dHorAngle;
    double m_dVerAngle;
    double m_dSlopeDist;
    std::wstring m_Name;
};

// A closed area polygon of the profile plane, its points in order.
class CALCULATIONS_API ProfileArea {
public:
    ProfileArea();
    ProfileArea(const std::vector<ProfilePoint>& points);
    ProfileArea(const ProfileArea& other);
    ProfileArea& operator=(const ProfileArea& other);
    ~ProfileArea();

    std::vector<ProfilePoint> points() const;

private:
    std::vector<ProfilePoint> m_Points;
};

} // namespace Calculations
} // namespace ORX
