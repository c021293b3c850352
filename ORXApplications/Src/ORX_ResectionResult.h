#pragma once

// The station of the last successful resection: where the instrument axis stands (east, north, height)
// with the standard deviation of each coordinate, and the orientation of the horizontal circle, the
// angle that added to a horizontal-angle reading gives its azimuth (radians, clockwise from north).
// The scale of the fit is not estimated here: every resection stores 1.0 with the deviation 0.0.

#include "ZCoordinate.h"

namespace ORXApplications {

class CResectionResult {
public:
    zeplib::CZ3DCoordinate m_position;
    // Each component is the standard deviation of that coordinate.
    zeplib::CZ3DCoordinate m_positionStdDev;
    double m_orientation = 0.0;
    double m_orientationStdDev = 0.0;
    double m_scale = 1.0;
    double m_scaleStdDev = 0.0;
};

} // namespace ORXApplications
