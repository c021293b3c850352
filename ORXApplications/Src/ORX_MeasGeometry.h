#pragma once

// Geometry between the instrument and the tunnel that several applications share: the polar
// measurement from the station to a point and back, the point at a distance along a 3-D line, and
// the guidance-laser beam with its own stationing.
//
// Coordinates are (east, north, height) in metres; Hz is clockwise from north and V a zenith angle,
// both in radians. A value counts as zero when its magnitude is below c_dGeometryEpsilon.
//
// A guidance-laser reference point is a CAxisPoint whose length is its stationing along the beam,
// whose coordinate holds its east (X) and north (Y) and whose height is its height. Offsets from the
// beam: x horizontal and positive to the right of the beam's direction, y along the cross-section
// normal n (up for a level beam, leaning back against the rise of a sloped one).

#include "ORX_AxisPoint.h"

#include "ZCoordinate.h"

namespace ORXApplications {

// 2^-23.
constexpr double c_dGeometryEpsilon = 1.1920928955078125e-07;

// Hz, V and slope distance from the station to the target. Always true.
bool calcPolarToPoint(const zeplib::CZ3DCoordinate& station, const zeplib::CZ3DCoordinate& target, double& hz,
                      double& v, double& slopeDistance);
// The point measured from the station with Hz, V and slope distance. Always true.
bool calcPointFromPolar(zeplib::CZ3DCoordinate& point, const zeplib::CZ3DCoordinate& station, double hz,
                        double v, double slopeDistance);

// The point at distance d from A towards B, and the azimuth of the line (of its horizontal part). A
// vertical line gives A moved by d up or down (the way B lies) and azimuth 0; A = B gives A and 0.
double pointAlongLine(const zeplib::CZ3DCoordinate& a, const zeplib::CZ3DCoordinate& b, double d,
                      zeplib::CZ3DCoordinate& point);

// The cross-section directions of a line of azimuth az and direction d (length l): u the horizontal
// unit vector to the right, (cos az, −sin az, 0), and n = u × d/l. A zero length takes d/l as north.
void calcLineFrame(double azimuth, const zeplib::CZ3DCoordinate& direction, double length,
                   zeplib::CZ3DCoordinate& right, zeplib::CZ3DCoordinate& normal);

// The absolute position of the point at beam stationing s with offsets x and y. The result carries
// the beam's azimuth, the radius and both slopes of the first reference point and the length s; its
// flags are false. On a vertical beam x and y are plain east and north offsets.
CAxisPoint calcLaserTarget(const CAxisPoint& reference1, const CAxisPoint& reference2, double stationing,
                           double x, double y);
// The beam coordinates of a measured point: the returned point is the beam point at its stationing
// (as calcLaserTarget with no offsets), x and y its offsets. The inverse of calcLaserTarget.
CAxisPoint calcLaserDeviation(const CAxisPoint& reference1, const CAxisPoint& reference2,
                              const zeplib::CZ3DCoordinate& measured, double& x, double& y);

} // namespace ORXApplications
