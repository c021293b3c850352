#pragma once

// Half-sine transitions between a straight and a circular arc of radius R: over the length L the
// curvature at the distance s from the straight end is (1 - cos(pi s / L)) / (2R), 0 at the
// straight and 1/R at the arc. With a = pi / L and b = 1 / (2R) the tangent angle is
// theta(s) = b (s - sin(a s) / a); the local point (x along the straight's direction, y to the
// left of it) comes from the series of the integrals of cos(theta) and sin(theta) to the second
// term.
//
// The element record gives Lhi, C_hi, R_hi (its end: the larger length) and Llo, C_lo, R_lo (its
// start); the parameter and the azimuths are not read. Shape type 0 has the straight at the start
// (R = R_hi), shape type 1 at the end (R = R_lo); the other types are not handled. R > 0 bends to
// the right. A zero length or radius gives the largest double for a or b: meaningless numbers,
// not an error.

#include "AxisRecords.h"

ZEPLIB_NAMESPACE_BEGIN

struct CMathTransitionProbe;

class ZEPMATH_API CMathHalfSin {
public:
    // The point at the length: writes length, azimuth and coordinate, never the radius. Shape
    // types 2 and 3 write nothing.
    static void Kleinpunkt(const CAxisComplexSpec& spec, const CZLength& length, CAxisPointSpec* out);

    // Foot of the perpendicular from the point: beyond the end tangent the point at Lhi and
    // BeyondEnd, behind the start tangent the point at Llo and BeforeStart, otherwise the search.
    // Shape types 2 and 3: NoResult, nothing written.
    static TPointMathResult::Type Lot(const CAxisComplexSpec& spec, const CZCoordinate& point,
                                      CAxisPointSpec* out);

    CMathHalfSin& operator=(const CMathHalfSin& other);

private:
    friend struct CMathTransitionProbe;
    struct Element;

    static Element Elements(const CAxisComplexSpec& spec);

    // a = pi / (Lhi - Llo), b = 1 / (2R); each the largest double when its divisor is 0.
    static void GetConstants(const CAxisComplexSpec& spec, double* a, double* b);
    // The local abscissa and ordinate at the distance s from the straight end.
    static CZLength DX(const double& a, const double& b, const CZLength& s);
    static CZLength DY(const double& a, const double& b, const CZLength& s);
    static CZCoordinate GetLocalPoint(const double& a, const double& b, const CZLength& s);
    // The chord angle at s from the first term of DY; 0 at s = 0.
    static CZAngle Sigma(const double& a, const double& b, const CZLength& s);
    // The local tangent angle at s by a forward difference over 0.001 m.
    static CZAngle Tau(const double& a, const double& b, const CZLength& s);

    // Foot search by relaxation from the first guess, at most 32766 steps; out holds the point of
    // the last evaluated length. The second form also reports the steps taken.
    static TPointMathResult::Type Iterate(const CAxisComplexSpec& spec, const CZLength& first,
                                          const CZCoordinate& point, CAxisPointSpec* out);
    static TPointMathResult::Type Iterate(const CAxisComplexSpec& spec, const CZLength& first,
                                          const CZCoordinate& point, CAxisPointSpec* out, int* steps);

    // The tangent angle at s of the arc-end radius in closed form; pi/2 for a zero radius or
    // length. Nothing calls it.
    static double TauNeu(const CAxisComplexSpec& spec, const CZLength& s);
};

ZEPLIB_NAMESPACE_END
