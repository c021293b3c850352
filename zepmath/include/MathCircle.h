#pragma once

// Circular-arc alignment elements and plane circles. An arc is given by its start a, its end b
// and a signed radius R: R > 0 puts the centre to the right of the direction from a to b (the arc
// runs clockwise, the azimuth grows along it), R < 0 to the left. The arc is the shorter of the
// two between a and b. R = 0 is no arc, and neither is a chord longer than 2|R|: their centre is
// NaN, and so is everything built on it.

#include "AxisRecords.h"

ZEPLIB_NAMESPACE_BEGIN

class ZEPMATH_API CMathCircle {
public:
    // The centre; a when a = b. A chord that exceeds 2|R| by rounding alone gives the centre of
    // the half circle.
    static CZCoordinate Center(const CZCoordinate& a, const CZCoordinate& b, const CZLength& R);

    // The point at the length from a along the arc (continuing on the circle beyond it). Writes
    // coordinate, tangent azimuth and radius R, never the length.
    static void Kleinpunkt(const CZCoordinate& a, const CZCoordinate& b, const CZLength& R,
                           const CZLength& length, CAxisPointSpec* out);

    // Foot of the perpendicular from p. Writes coordinate, length from a, tangent azimuth and
    // radius R; before the start (beyond the end) the foot is a (b).
    static TPointMathResult::Type Lot(const CZCoordinate& a, const CZCoordinate& b, const CZLength& R,
                                      const CZCoordinate& p, CAxisPointSpec* out);

    // The arc length, |R| times the angle at the centre.
    static CZLength Length(const CZCoordinate& a, const CZCoordinate& b, const CZLength& R);

    // The end reached from a with the start azimuth along the length on the circle of radius R
    // (a negative length runs backwards). False, with the start point and azimuth, for R = 0 or a
    // length beyond one full circle.
    static bool EndPointAndEndAzi(const CZCoordinate& a, const CZAzimuth& startAzimuth,
                                  const CZLength& length, const CZLength& R, CZCoordinate& endPoint,
                                  CZAzimuth& endAzimuth);

    // The line l1-l2 against the full circle about C. out1 is the crossing further along the
    // line's direction. A miss leaves both outputs as they are.
    static TIntersectionResult::Type IntLineCircle(const CZCoordinate& l1, const CZCoordinate& l2,
                                                   const CZCoordinate& C, const CZLength& R,
                                                   CZCoordinate* out1, CZCoordinate* out2);
    // The line against the full circle of the arc a-b.
    static TIntersectionResult::Type IntLineCircle(const CZCoordinate& l1, const CZCoordinate& l2,
                                                   const CZCoordinate& a, const CZCoordinate& b,
                                                   const CZLength& R, CZCoordinate* out1, CZCoordinate* out2);
    // The line against the arc; a single crossing is written to both outputs.
    static TIntersectionResult::Type IntLineCircleSegment(const CZCoordinate& l1, const CZCoordinate& l2,
                                                          const CZCoordinate& a, const CZCoordinate& b,
                                                          const CZLength& R, CZCoordinate* out1,
                                                          CZCoordinate* out2);
    // The segment l1-l2 against the arc.
    static TIntersectionResult::Type IntLineSegmentCircleSegment(const CZCoordinate& l1,
                                                                 const CZCoordinate& l2,
                                                                 const CZCoordinate& a, const CZCoordinate& b,
                                                                 const CZLength& R, CZCoordinate* out1,
                                                                 CZCoordinate* out2);

    // |C - p| - R.
    static double PointDistance(const CZCoordinate& C, const CZLength& R, const CZCoordinate& p);
    // Signed distance from p1 to the nearer crossing of the line p1-p2 with the circle (negative
    // when p1 lies inside a circle of positive radius); 0 without a crossing. The unrolled
    // position of that crossing is written as in PointDeroleLR.
    static double DirectedDeroleDistance(const CZCoordinate& C, const CZLength& R, const CZCoordinate& p1,
                                         const CZCoordinate& p2, double& unrolledPosition);
    // The signed arc length from the circle's north point to the radial projection of p, positive
    // clockwise for R > 0.
    static double PointDeroleLR(const CZCoordinate& C, const CZLength& R, const CZCoordinate& p);

    CMathCircle& operator=(const CMathCircle& other);
};

ZEPLIB_NAMESPACE_END
