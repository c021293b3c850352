#pragma once

// Clothoid transitions: the curvature changes linearly with the length, so at the length l from
// the clothoid's origin (its point of curvature zero) the radius is A^2 / l, A the parameter.
//
// Local clothoid frame: origin at the point of curvature zero, x along the tangent there towards
// growing clothoid length, y to its left; the unmirrored clothoid turns left. Radius sign: 0 is a
// straight, positive a right-hand curve (azimuth growing along the element), negative a left-hand
// curve. Azimuths count from north, clockwise.
//
// An element comes either by its start point, start azimuth, two radii and length (the start-point
// form, which also handles an S-curve through a point of zero curvature) or as an element record
// (the parameter A >= 0; end: Le, Re, Pe; start: Ls, Rs, Ps; Ls < Le; the azimuths are not read).

#include "AxisRecords.h"

ZEPLIB_NAMESPACE_BEGIN

struct CMathTransitionProbe;

// The case of a transition between the radii rs and re: 4 for radii of opposite signs (an
// S-curve), else 0 out of a straight (rs = 0), 1 into a straight (re = 0), 2 radius shrinking,
// 3 radius growing.
ZEPMATH_API int GetRadiiType(const CZLength& rs, const CZLength& re);

class ZEPMATH_API CMathClothoid {
public:
    // sqrt(|R| |L|).
    static double Parameter(const CZLength& R, const CZLength& L);

    // Start-point form: the point, tangent azimuth and radius at the length l along the element
    // of length L that leaves P0 with the azimuth az0 and runs from the radius rs to re. The
    // outputs start as P0, az0 and rs. False for equal radii, l outside [0, L], L <= 0 (or any
    // NaN among them) and an inconsistent inner step; the outputs then hold what was written so
    // far. Radii of opposite signs give the S-curve. Makes at most two inner evaluations.
    static bool Kleinpunkt(const CZCoordinate& P0, const CZAzimuth& az0, const CZLength& rs,
                           const CZLength& re, const CZLength& L, const CZLength& l, CZCoordinate& P,
                           CZAzimuth& az, CZLength& R);

    // The local point at the clothoid length l (negative l: mirrored through the origin).
    static CZCoordinate GetLocalCoordinate(const CZLength& A, const CZLength& l);

    // The element's length from the record: A^2 / |R| of the curved end, or the difference of
    // those for two radii; 0 for an unknown shape type.
    static CZLength Length(const CAxisComplexSpec& spec);

    // Record form: the point spec at the length l (all four members). Lengths outside the element
    // continue the clothoid. An unknown shape type writes nothing.
    static void Kleinpunkt(const CAxisComplexSpec& spec, const CZLength& l, CAxisPointSpec* out);

    // Foot of the perpendicular from P. More than 0.0005 m beyond the end tangent: the end point
    // and BeyondEnd; before the start tangent likewise BeforeStart; otherwise the damped search.
    // An unknown shape type gives NoResult and writes nothing.
    static TPointMathResult::Type Lot(const CAxisComplexSpec& spec, const CZCoordinate& P,
                                      CAxisPointSpec* out);

    CMathClothoid& operator=(const CMathClothoid& other);

private:
    friend struct CMathTransitionProbe;

    // The series of the unit clothoid at t = l / A, four terms each.
    static CZLength DX(const CZLength& t);
    static CZLength DY(const CZLength& t);
    // The tangent angle l^2 / (2 A^2); 0 for A = 0.
    static CZAngle Tau(const CZLength& A, const CZLength& l);
    // The local point at the clothoid length l, with its tangent angle, chord length and chord
    // angle (null outputs are ignored). A = 0 gives zeros throughout.
    static CZCoordinate GetLocalCoordAt(const CZLength& A, const CZLength& l, CZAngle* tau, CZLength* chord,
                                        CZAngle* chordAngle);

    // The start-point form; an inner evaluation handles only the cases 0 and 1.
    static bool StartPointForm(const CZCoordinate& P0, const CZAzimuth& az0, const CZLength& rs,
                               const CZLength& re, const CZLength& L, const CZLength& l, CZCoordinate& P,
                               CZAzimuth& az, CZLength& R, bool inner);

    // The world position of the clothoid's origin for shape types 2 and 3, where it lies off the
    // element; (0, 0) when the two construction lines do not cross.
    static CZCoordinate GetUrsprung(const CAxisComplexSpec& spec);

    // Damped search for the foot from the length l0, at most 3000 steps; out holds the point of
    // the last evaluated length. The second form also reports the steps taken, the third besides
    // them the evaluations made (fewer than the steps where a repeating search skipped its cycles).
    static TPointMathResult::Type Iterate(const CAxisComplexSpec& spec, const CZLength& l0,
                                          const CZCoordinate& P, CAxisPointSpec* out);
    static TPointMathResult::Type Iterate(const CAxisComplexSpec& spec, const CZLength& l0,
                                          const CZCoordinate& P, CAxisPointSpec* out, int* steps);
    static TPointMathResult::Type Iterate(const CAxisComplexSpec& spec, const CZLength& l0,
                                          const CZCoordinate& P, CAxisPointSpec* out, int* steps,
                                          int* evaluations);
};

ZEPLIB_NAMESPACE_END
