#pragma once

// Plane and spatial coordinates and the plane rotation. X is east and Y north; an azimuth counts
// from north clockwise, while ArcTan and the rotations count anticlockwise from east.

#include "ZAngle.h"

ZEPLIB_NAMESPACE_BEGIN

class CZRotation;

// A plane point or vector (east, north).
class ZEPLIB_API CZCoordinate {
public:
    CZCoordinate();
    CZCoordinate(const CZCoordinate& other);
    CZCoordinate(const CZLength& x, const CZLength& y);
    CZCoordinate(double x, double y);

    void X(CZLength x);
    void East(CZLength x);
    void Y(CZLength y);
    void North(CZLength y);
    CZLength X() const;
    CZLength East() const;
    CZLength Y() const;
    CZLength North() const;

    CZCoordinate& operator=(const CZCoordinate& other);
    CZCoordinate operator+(const CZCoordinate& other) const;
    CZCoordinate operator-(const CZCoordinate& other) const;
    void operator+=(const CZCoordinate& other);
    CZCoordinate operator*(const double& factor) const;
    CZCoordinate operator/(const double& divisor);
    bool operator==(const CZCoordinate& other) const;
    bool operator!=(const CZCoordinate& other) const;
    // Both components near by CZValue::IsNear.
    bool IsNear(const CZCoordinate& other) const;

    CZLength Length() const;
    // (-y, x): a quarter turn anticlockwise.
    CZCoordinate Normal() const;
    // Scales this vector to the given length; a length of 0, or the zero vector, gives (0, 0).
    void Unit(double length);

    // Direction from north, clockwise, in [0, 2pi]; 0 for the zero vector.
    CZAzimuth Azimuth() const;
    // Direction from east, anticlockwise, in [0, 2pi]; 0 for the zero vector.
    CZAngle ArcTan() const;

    // Turn this point anticlockwise in place and return a copy of the result.
    CZCoordinate Rotate(CZAngle angle);
    CZCoordinate Rotate(const CZRotation& rotation);

    // this + (other turned by the angle): a point given in a frame turned by the angle and
    // placed at this origin.
    CZCoordinate TransAndRotate(const CZCoordinate& other, const CZAngle& angle) const;

    // this * (the component of other along this); the vector projection for a unit vector,
    // otherwise scaled by the length of this.
    CZCoordinate Projection(const CZCoordinate& other) const;

    CZCoordinate mirror(bool negateX, bool negateY) const;

    // Set the component to 0 when its magnitude is below 2^-51.
    void ReduceX();
    void ReduceY();

private:
    static double hypot_local(double a, double b);

    CZLength m_X;
    CZLength m_Y;
};

// A spatial point (east, north, elevation).
class ZEPLIB_API CZ3DCoordinate {
public:
    CZ3DCoordinate();
    CZ3DCoordinate(double east, double north, double elevation);
    CZ3DCoordinate(const CZLength& east, const CZLength& north, const CZLength& elevation);
    // A polar measurement: horizontal direction from north clockwise, zenith angle from straight
    // up.
    CZ3DCoordinate(const CZLength& distance, const CZAngle& hz, const CZAngle& zenith);
    CZ3DCoordinate(const CZ3DCoordinate& other);

    void East(const CZLength& east);
    void North(const CZLength& north);
    void Elevation(const CZLength& elevation);
    CZLength East() const;
    CZLength North() const;
    CZLength Elevation() const;
    void SetPoint(const CZLength& east, const CZLength& north, const CZLength& elevation);

    CZ3DCoordinate& operator=(const CZ3DCoordinate& other);
    CZ3DCoordinate& operator+=(const CZ3DCoordinate& other);
    CZ3DCoordinate& operator-=(const CZ3DCoordinate& other);
    void Add(const CZ3DCoordinate& other);
    void Offset(const CZ3DCoordinate& other);

    CZLength DistanceTo(const CZ3DCoordinate& other) const;
    // The azimuth of the plane part (east, north).
    CZAzimuth Azimuth() const;
    CZLength Length() const;
    CZLength SlopeDistance() const;

private:
    static double hypot_local(double a, double b);

    CZLength m_East;
    CZLength m_North;
    CZLength m_Elevation;
};

// A plane rotation by a directed angle about a centre ((0, 0) unless given).
class ZEPLIB_API CZRotation {
public:
    CZRotation();
    CZRotation(const CZDirectedAngle& angle);
    CZRotation(const CZDirectedAngle& angle, const CZCoordinate& centre);
    CZRotation(const CZRotation& other);
    virtual ~CZRotation();
    CZRotation& operator=(const CZRotation& other);

    void SetAngle(const CZDirectedAngle& angle);

    // Turn the point in place about the centre: anticlockwise by the angle for the direction
    // AntiClockwise, clockwise otherwise. A null pointer is ignored.
    void Rotate(CZCoordinate* point) const;
    // The inverse turn of Rotate for both directions.
    void InverseRotate(CZCoordinate* point) const;

private:
    CZDirectedAngle m_Angle;
    CZCoordinate m_Center;
};

ZEPLIB_NAMESPACE_END

#if ZEPLIB_INLINE_MEMBERS
#include "ZCoordinateInline.h"
#endif
