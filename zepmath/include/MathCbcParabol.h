#pragma once

// Cubic-parabola transitions between a straight and a circular arc of radius R. In the tangent
// frame at the straight end (x along the tangent, y to its left) the curve is
// |y| = x^3 / (6 |R| X), X being the x of the arc end, so the radius at x is R X / x. The length
// along the element maps linearly onto x: the element is described in tangent coordinates, not
// by arc length.
//
// The element record gives S1, R1, P1 (its end: the larger length) and S2, R2, P2 (its start);
// the parameter and the two azimuths are not read. Shape type 0 starts at the straight (origin
// P2, R = R1), shape type 1 ends at it (origin P1, R = R2); the other types are not handled.
// R > 0 is a right-hand curve. Where a divisor is exactly 0 the largest double stands in for
// infinity, so degenerate elements give huge or non-finite numbers, never an error.

#include "AxisRecords.h"

ZEPLIB_NAMESPACE_BEGIN

struct CMathTransitionProbe;

class ZEPMATH_API CMathCbcParabol {
public:
    // The length from the end coordinates by the inverse of the parabola, |x^3 / (6 R y)| for the
    // far end's tangent coordinates (about the tangent extent X). NaN for shape types 2 and 3.
    static CZLength Length(const CAxisComplexSpec& spec);

    // The point at the length: writes length, azimuth, radius (R X / x, 0 at the origin) and
    // coordinate. Lengths outside the element continue the parabola. Shape types 2 and 3 write
    // nothing.
    static void Kleinpunkt(const CAxisComplexSpec& spec, const CZLength& length, CAxisPointSpec* out);

    // Foot of the perpendicular from the point. Beyond the end tangent: the end point and
    // BeyondEnd; behind the start tangent: the start point and BeforeStart; otherwise the damped
    // search. Shape types 2 and 3: NoResult, nothing written.
    static TPointMathResult::Type Lot(const CAxisComplexSpec& spec, const CZCoordinate& point,
                                      CAxisPointSpec* out);

    CMathCbcParabol& operator=(const CMathCbcParabol& other);

private:
    friend struct CMathTransitionProbe;
    struct Element;

    static Element Elements(const CAxisComplexSpec& spec, bool absoluteTotal);

    // The chord angle atan2(y, x) of a local point; 0 at the origin.
    static CZAngle Sigma(const CZCoordinate& local);
    // The tangent angle atan2(y, x / 3) at a local point of the parabola; 0 at the origin.
    static CZAngle Tau(const CZCoordinate& local);
    // Foot of the perpendicular from p onto the line through the origin with the azimuth.
    static CZCoordinate BasePoint(const CZCoordinate& origin, const CZAzimuth& azimuth,
                                  const CZCoordinate& p);

    // Damped search for the foot from the first length, at most 3000 steps; out holds the point of
    // the last evaluated length. The second form also reports the steps taken.
    static TPointMathResult::Type Iterate(const CAxisComplexSpec& spec, const CZLength& first,
                                          const CZCoordinate& point, CAxisPointSpec* out);
    static TPointMathResult::Type Iterate(const CAxisComplexSpec& spec, const CZLength& first,
                                          const CZCoordinate& point, CAxisPointSpec* out, int* steps);
};

ZEPLIB_NAMESPACE_END
