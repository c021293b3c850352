#pragma once

// The records in which the calculator helpers hand coordinates and results to the applications.
// Lengths in metres, angles in radians, transverse slopes in percent (clockwise positive). Every
// number starts at 0, so a record that a failed calculation left alone holds no stray values.

#include "ORXBusinessApi.h"

#include <ZCoordinate.h>

#include <string>

namespace ORXApplicationsBusiness {

struct ORXBUSINESS_API AbsoluteCoordinates {
    AbsoluteCoordinates();
    AbsoluteCoordinates(double east, double north, double height);
    // East, north and elevation of the coordinate in metres.
    explicit AbsoluteCoordinates(const zeplib::CZ3DCoordinate& coordinate);

    double east;
    double north;
    double height;
};

// A point in the axis frame: the heading stationing of its foot on the axis, and its horizontal
// (x, positive to the right) and vertical (y, positive up) offsets in the cross-section.
struct ORXBUSINESS_API AxisCoordinates {
    AxisCoordinates();
    AxisCoordinates(double stationing, double x, double y);

    double stationing;
    double x;
    double y;
};

// A point's axis coordinates with the axis values at its stationing.
struct ORXBUSINESS_API AxisPointCalculationResults {
    AxisPointCalculationResults();

    AxisCoordinates axisCoordinates;
    double azimuth;           // of the axis tangent, clockwise from north
    double longSlope;         // rising with the stationing
    double transSlopePercent; // clockwise positive
    double radius;            // horizontal, signed; 0 on a straight
};

// A point compared with the theoretical profile: its signed distance (positive outside), the
// length along the profile from its start point, clockwise, to the point's foot, and the profile's
// name.
struct ORXBUSINESS_API ProfileCalculationResults {
    ProfileCalculationResults();

    double distance;
    double deroledDistance;
    std::wstring profileName;
};

// The offsets of a point from a setting-out search vector, in the order the guidance calculator
// reports them (forward, right, up).
struct ORXBUSINESS_API SearchVectorOffsets {
    SearchVectorOffsets();
    SearchVectorOffsets(double x, double y, double z);

    double x;
    double y;
    double z;
};

} // namespace ORXApplicationsBusiness
