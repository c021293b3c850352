#pragma once

// Vertical curves of a longitudinal profile. A point of the profile plane is a CZCoordinate whose
// East holds the 2-D stationing and whose North the height. A curve joins the incoming grade
// through P0 and P1 to the outgoing grade through P1 and P2 (P0.s < P1.s < P2.s); R is the radius
// of a circular curve or the parameter of a parabola (its radius of curvature at the vertex), and
// a negative R counts as |R|. The curve runs from its start tangent point T1 to its end tangent
// point T2.
//
// Queries take a stationing within [T1.s, T2.s] and within [P0.s, P2.s], ends included. The
// calculation library's build accepts up to 0.1 mm beyond each tangent point, still within
// [P0.s, P2.s]. Every function returns false instead of throwing; its outputs are then unchanged,
// except where said.

#include "ZepmathApi.h"

#include "ZCoordinate.h"
#include "ZSlope.h"

ZEPLIB_NAMESPACE_BEGIN

class ZEPMATH_API CMathLongProfCurve {
public:
    // The tangent points, the arc length from T1 to T2 and the centre of a circular curve. False
    // for unordered or coincident points and for parallel grades.
    static bool calcPIPointsAndLengthOfCircle(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2, CZLength R,
                                              CZCoordinate& startTangentPoint, CZCoordinate& endTangentPoint,
                                              CZLength& length, CZCoordinate& centre);
    // The tangent points and the arc length of a parabola; its 2-D extent is R times the change of
    // grade. Equal grades give a curve of length 0 with both tangent points at P1. False for
    // unordered or coincident points and for a parameter of (nearly) 0.
    static bool calcPIPointsAndLengthOfParabol(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2, CZLength R,
                                               CZCoordinate& startTangentPoint, CZCoordinate& endTangentPoint,
                                               CZLength& length);

    // Height and slope (rising with the stationing) of the curve at the stationing. The height is
    // written before the slope is computed, so a slope that fails leaves it written.
    static bool calcSlopeAndLengthOfCircleAt(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2, CZLength R,
                                             CZLength stationing, CZLength& height, CZSlope& slope);
    static bool calcLengthAndSlopeOfParabolAt(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2, CZLength R,
                                              CZLength stationing, CZLength& height, CZSlope& slope);

    // The arc length of the curve from stationing a to stationing b; a must not exceed b.
    static bool calcCircleLengthBetween(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2, CZLength R,
                                        CZLength a, CZLength b, CZLength& length);
    static bool calcParabolLengthBetween(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2, CZLength R,
                                         CZLength a, CZLength b, CZLength& length);

    // The parameter of the parabola whose 2-D extent (T2.s - T1.s) is the given length; 0 for
    // equal grades. False when P0 and P1, or P1 and P2, share their stationing.
    static bool calcRadiusFromLengthOfParabol(const CZCoordinate& P0, const CZCoordinate& P1,
                                              const CZCoordinate& P2, const CZLength& length, CZLength& R);

    CMathLongProfCurve& operator=(const CMathLongProfCurve& other);

private:
    // kind 1 is a circular curve, 2 a parabola.
    static bool calcLengthAndSlopeAt(int kind, CZCoordinate P0, CZCoordinate P1, CZCoordinate P2, CZLength R,
                                     CZLength stationing, CZLength& height, CZSlope& slope);
    static bool calcLengthBetween(int kind, CZCoordinate P0, CZCoordinate P1, CZCoordinate P2, CZLength R,
                                  CZLength a, CZLength b, CZLength& length);
};

ZEPLIB_NAMESPACE_END
