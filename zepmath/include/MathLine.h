#pragma once

// Straight alignment elements and plane lines and segments. A straight runs from a to b; in its
// frame east is the distance along it from a and north the offset, positive to the left.

#include "AxisRecords.h"

ZEPLIB_NAMESPACE_BEGIN

class ZEPMATH_API CMathLine {
public:
    // |b - a|.
    static CZLength Length(const CZCoordinate& a, const CZCoordinate& b);

    // The point at the length from a towards b (not clamped: below 0 or beyond b it lies on the
    // extension). Writes the coordinate, the azimuth of b - a and the radius 0, never the length;
    // for a = b only the coordinate a.
    static void Kleinpunkt(const CZCoordinate& a, const CZCoordinate& b, const CZLength& length,
                           CAxisPointSpec* out);

    // Foot of the perpendicular from p. Writes coordinate, length from a, azimuth and radius 0.
    // Before a (beyond b) the foot is a (b) and the result BeforeStart (BeyondEnd), unless p is
    // that end point itself.
    static TPointMathResult::Type Lot(const CZCoordinate& a, const CZCoordinate& b, const CZCoordinate& p,
                                      CAxisPointSpec* out);

    // p + length * (sin az, cos az).
    static CZCoordinate PointOnLine(const CZCoordinate& p, const CZAzimuth& az, const CZLength& length);

    // Crossing of the infinite lines a-b and c-d. out is written only with OneIntersection.
    static TIntersectionResult::Type IntLineLine(const CZCoordinate& a, const CZCoordinate& b,
                                                 const CZCoordinate& c, const CZCoordinate& d,
                                                 CZCoordinate* out);
    // The same for two lines given by a point and an azimuth each.
    static TIntersectionResult::Type IntLineLine(const CZCoordinate& p1, const CZAzimuth& az1,
                                                 const CZCoordinate& p2, const CZAzimuth& az2,
                                                 CZCoordinate* out);

    // The line a-b against the segment c-d. A crossing off the segment gives NoIntersection but
    // still writes the crossing of the two lines.
    static TIntersectionResult::Type IntLineLineSegment(const CZCoordinate& a, const CZCoordinate& b,
                                                        const CZCoordinate& c, const CZCoordinate& d,
                                                        CZCoordinate* out);
    // The segment a-b against the segment c-d; collinear segments that share a point give Collinear.
    static TIntersectionResult::Type IntLineSegmentLineSegment(const CZCoordinate& a, const CZCoordinate& b,
                                                               const CZCoordinate& c, const CZCoordinate& d,
                                                               CZCoordinate* out);

    // Whether p lies on the segment a-b, at most 2^-23 m off it.
    static bool IsPointOnLineSegment(const CZCoordinate& a, const CZCoordinate& b, const CZCoordinate& p);

    CMathLine& operator=(const CMathLine& other);
};

ZEPLIB_NAMESPACE_END
