#pragma once

// Planes in space (east, north, elevation). The plane tolerance is 2^-23.

#include "AxisRecords.h"

ZEPLIB_NAMESPACE_BEGIN

class ZEPMATH_API CMathPlane {
public:
    // The unit normal of the plane through the three points, on the side from which they appear
    // anticlockwise. False, the output untouched, for points that span no plane (|n| <= 2^-23).
    static bool CalculateNormal(const CZ3DCoordinate& p1, const CZ3DCoordinate& p2, const CZ3DCoordinate& p3,
                                CZ3DCoordinate* normal);

    // The crossing of the infinite line l1-l2 with the plane through p1, p2, p3: OneIntersection
    // with the point written, or NoIntersection with nothing written (line parallel to the plane,
    // or no plane).
    static TIntersectionResult::Type IntPlaneLine(const CZ3DCoordinate& p1, const CZ3DCoordinate& p2,
                                                  const CZ3DCoordinate& p3, const CZ3DCoordinate& l1,
                                                  const CZ3DCoordinate& l2, CZ3DCoordinate* intersection);
    // The same for the plane a*East + b*North + c*Elevation + d = 0 (not normalised, so the
    // tolerance applies to the scaled denominator).
    static TIntersectionResult::Type IntPlaneLine(const double& a, const double& b, const double& c,
                                                  const double& d, const CZ3DCoordinate& l1,
                                                  const CZ3DCoordinate& l2, CZ3DCoordinate* intersection);

    CMathPlane& operator=(const CMathPlane& other);
};

ZEPLIB_NAMESPACE_END
