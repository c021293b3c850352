// Degenerate and non-finite input: the documented results, and never a crash, a hang or undefined
// behaviour (the sanitizers watch the latter).

#include "ZepmathTestSupport.h"

#include <vector>

using namespace zeplib;
using namespace zepmath_test;

// R = 0 is no arc: its centre and everything built on it is NaN, and the end point is refused.
TEST(BadInput, ArcWithoutRadius) {
    const CZCoordinate a(0, 0), b(10, 0);
    EXPECT_TRUE(IsNaNPoint(CMathCircle::Center(a, b, 0.0)));
    EXPECT_TRUE(std::isnan(CMathCircle::Length(a, b, 0.0).Double()));
    CAxisPointSpec point;
    // The record is still written, with a NaN coordinate, so a caller must look at the point
    // itself to notice that there was no arc.
    CMathCircle::Kleinpunkt(a, b, 0.0, 5.0, &point);
    EXPECT_TRUE(IsNaNPoint(point.m_Coordinate));
    CAxisPointSpec foot;
    CMathCircle::Lot(a, b, 0.0, CZCoordinate(5, 1), &foot);
    EXPECT_TRUE(IsNaNPoint(foot.m_Coordinate));

    // The preset values 7, 7 and 2.0 differ from the expected ones, which shows that a refused
    // call still writes: it hands back the start point and start azimuth. They look like a valid
    // end, so callers have to check the returned bool.
    CZCoordinate end(7, 7);
    CZAzimuth endAzimuth(2.0);
    EXPECT_FALSE(CMathCircle::EndPointAndEndAzi(a, CZAzimuth(1.0), 5.0, 0.0, end, endAzimuth));
    EXPECT_TRUE(SamePoint(end, 0, 0));
    EXPECT_EQ(endAzimuth.Double(), 1.0);
}

// A chord clearly beyond the diameter gives NaN, passed on; only rounding is forgiven.
TEST(BadInput, ChordBeyondTheDiameter) {
    const CZCoordinate a(0, 0), b(10, 0);
    // The chord is 10 m, so an arc needs a radius of at least 5 on either side. 4.9 misses that
    // plainly, and 5 * (1 - 1e-6) by 5 micrometres, which is already too much to count as
    // rounding.
    for (const double R : {4.9, -4.9, 5.0 * (1.0 - 1e-6), -5.0 * (1.0 - 1e-6)}) {
        EXPECT_TRUE(IsNaNPoint(CMathCircle::Center(a, b, R))) << R;
        EXPECT_TRUE(std::isnan(CMathCircle::Length(a, b, R).Double())) << R;
        CAxisPointSpec point;
        CMathCircle::Kleinpunkt(a, b, R, 1.0, &point);
        EXPECT_TRUE(IsNaNPoint(point.m_Coordinate)) << R;
    }
    // Here the radius is 5e-12 m short, which is taken as a half circle, so the centre is the
    // middle of the chord. The limit for rounding lies somewhere between this and the 1e-6 above.
    EXPECT_TRUE(NearPoint(CMathCircle::Center(a, b, 5.0 * (1.0 - 1e-12)), 5, 0, 1e-9)) << "rounding only";
}

// An arc or a straight from a point to itself.
TEST(BadInput, FiguresWithoutLength) {
    const CZCoordinate a(3, 4);
    EXPECT_EQ(CMathLine::Length(a, a).Double(), 0.0);
    EXPECT_EQ(CMathCircle::Length(a, a, 13.0).Double(), 0.0);
    // Without a chord there is no side on which to place a centre, so the result is the point
    // itself, although the radius is 13.
    EXPECT_TRUE(SamePoint(CMathCircle::Center(a, a, 13.0), 3, 4));

    // The record starts with marker values. A radius still at -999 afterwards shows that the
    // straight's Kleinpunkt sets the coordinate and leaves the radius to the caller.
    CAxisPointSpec out = Sentinel();
    CMathLine::Kleinpunkt(a, a, 5.0, &out);
    EXPECT_TRUE(SamePoint(out.m_Coordinate, 3, 4));
    EXPECT_EQ(out.m_Radius.Double(), -999.0) << "coordinate only";

    // A straight of no length is a north-south line through a for the slope form; it has no
    // determinant, so the calculation library's build finds no crossing.
    CZCoordinate crossing(-1, -1);
    const TIntersectionResult::Type result =
        CMathLine::IntLineLine(a, a, CZCoordinate(0, 0), CZCoordinate(10, 10), &crossing);
    // With the slope form the first line is x = 3, which meets the diagonal y = x at (3, 3). With
    // the determinant the zero direction gives 0, and the marker (-1, -1) must survive.
    if (kCalcBuild) {
        EXPECT_EQ(result, TIntersectionResult::NoIntersection);
        EXPECT_TRUE(SamePoint(crossing, -1, -1));
    } else {
        EXPECT_EQ(result, TIntersectionResult::OneIntersection);
        EXPECT_TRUE(NearPoint(crossing, 3, 3));
    }
    // The marker is set again because the call before may have written (3, 3). Two straights
    // without length act as x = 3 and x = 9 in the slope form, which are parallel, so both builds
    // agree here.
    crossing = CZCoordinate(-1, -1);
    EXPECT_EQ(CMathLine::IntLineLine(a, a, CZCoordinate(9, 0), CZCoordinate(9, 0), &crossing),
              TIntersectionResult::NoIntersection);
    EXPECT_TRUE(SamePoint(crossing, -1, -1));
}

// A null output drops the point but not the classification, so callers may ask only whether and
// how figures meet. The return values are therefore checked as strictly as with outputs.
TEST(BadInput, NullOutputsAreIgnored) {
    const CZCoordinate a(0, 0), b(10, 0), p(5, 3);
    CMathLine::Kleinpunkt(a, b, 1.0, nullptr);
    CMathCircle::Kleinpunkt(a, b, 13.0, 1.0, nullptr);
    EXPECT_EQ(CMathLine::Lot(a, b, CZCoordinate(20, 0), nullptr), TPointMathResult::BeyondEnd);
    EXPECT_EQ(CMathCircle::Lot(a, b, 13.0, p, nullptr), TPointMathResult::OnElement);
    EXPECT_EQ(CMathLine::IntLineLine(a, b, CZCoordinate(5, -5), CZCoordinate(5, 5), nullptr),
              TIntersectionResult::OneIntersection);
    EXPECT_EQ(CMathLine::IntLineLineSegment(a, b, CZCoordinate(5, -5), CZCoordinate(5, 5), nullptr),
              TIntersectionResult::OneIntersection);
    EXPECT_EQ(CMathLine::IntLineSegmentLineSegment(a, b, CZCoordinate(5, -5), CZCoordinate(5, 5), nullptr),
              TIntersectionResult::OneIntersection);
    // The line y = 3 cuts the circle of radius 5 at x = 4 and x = -4, so both results are
    // available with neither being stored.
    EXPECT_EQ(CMathCircle::IntLineCircle(CZCoordinate(-10, 3), CZCoordinate(10, 3), a, 5.0, nullptr, nullptr),
              TIntersectionResult::TwoIntersections);
    EXPECT_EQ(CMathCircle::IntLineCircleSegment(CZCoordinate(-10, 3), CZCoordinate(10, 3),
                                                CZCoordinate(-5, 0), CZCoordinate(5, 0), 5.0, nullptr,
                                                nullptr),
              TIntersectionResult::TwoIntersections);
    // The segment runs from x = 0 to x = 10, so of the crossings at 4 and -4 it contains just one.
    EXPECT_EQ(CMathCircle::IntLineSegmentCircleSegment(CZCoordinate(0, 3), CZCoordinate(10, 3),
                                                       CZCoordinate(-5, 0), CZCoordinate(5, 0), 5.0, nullptr,
                                                       nullptr),
              TIntersectionResult::OneIntersection);
    // The three points are not in one line, so a normal exists and the call succeeds even though
    // nobody receives it.
    EXPECT_TRUE(CMathPlane::CalculateNormal(CZ3DCoordinate(0, 0, 0), CZ3DCoordinate(1, 0, 0),
                                            CZ3DCoordinate(0, 1, 0), nullptr));
    // Both points of the line lie on the same side of this level plane. The crossing still counts
    // because the line is taken as endless, not as the piece between the points.
    EXPECT_EQ(CMathPlane::IntPlaneLine(0.0, 0.0, 1.0, -5.0, CZ3DCoordinate(0, 0, 0), CZ3DCoordinate(0, 0, 1),
                                       nullptr),
              TIntersectionResult::OneIntersection);
}

// Outputs that are also inputs: every function reads its inputs before it writes.
TEST(BadInput, OutputsMayBeInputs) {
    // The record supplies the point to be projected and also receives the foot: (12, -1) lies
    // beyond the arc's end, so it is replaced by the end point (10, 0).
    CAxisPointSpec spec;
    spec.m_Coordinate = CZCoordinate(12, -1);
    EXPECT_EQ(CMathCircle::Lot(CZCoordinate(0, 0), CZCoordinate(10, 0), 13.0, spec.m_Coordinate, &spec),
              TPointMathResult::BeyondEnd);
    EXPECT_TRUE(SamePoint(spec.m_Coordinate, 10, 0));

    CZCoordinate point(0, 0);
    CZAzimuth azimuth(0.0);
    // A length of 5 * pi / 2 on radius 5 is a quarter turn. Starting north from (0, 0) it ends at
    // (5, 5) heading east, so both arguments are overwritten with values that differ from their
    // inputs.
    EXPECT_TRUE(CMathCircle::EndPointAndEndAzi(point, azimuth, 5 * kPi / 2, 5.0, point, azimuth));
    EXPECT_TRUE(NearPoint(point, 5, 5));
    EXPECT_NEAR(azimuth.Double(), kPi / 2, kClose);

    CZCoordinate l1(-10, 3), out2;
    // l1 is the first point of the line and the first output. For an eastward line the crossing
    // further along, (4, 3), comes first.
    EXPECT_EQ(CMathCircle::IntLineCircle(l1, CZCoordinate(10, 3), CZCoordinate(0, 0), 5.0, &l1, &out2),
              TIntersectionResult::TwoIntersections);
    EXPECT_TRUE(NearPoint(l1, 4, 3, 1e-14));
    EXPECT_TRUE(NearPoint(out2, -4, 3, 1e-14));

    CZCoordinate c(2, 8);
    // c is the start of the segment from (2, 8) to (8, 2) as well as the output; it crosses the
    // diagonal at (5, 5).
    EXPECT_EQ(
        CMathLine::IntLineLineSegment(CZCoordinate(0, 0), CZCoordinate(1, 1), c, CZCoordinate(8, 2), &c),
        TIntersectionResult::OneIntersection);
    EXPECT_TRUE(NearPoint(c, 5, 5));
}

// Every function on NaN and infinite coordinates, radii and lengths: a result, no trap.
TEST(BadInput, NonFiniteInputEndsWithAResult) {
    // 1e308 is finite but overflows to infinity once squared, so it reaches code that a check of
    // the inputs for infinity would not cover. 0.0 and 5.0 add a degenerate and an ordinary case.
    const std::vector<double> values = {kNaN, kInf, -kInf, 0.0, 1e308, -1e308, 5.0};
    int calls = 0;
    for (const double v : values) {
        // The value sits in the east of one point and in the north of the other, so both axes meet
        // it.
        const CZCoordinate odd(v, 1.0), other(2.0, v);
        const CZCoordinate a(0, 0), b(10, 0);
        CAxisPointSpec spec;
        CZCoordinate out1, out2;
        CZAzimuth azimuth;
        double unrolled = 0.0;

        // The results are dropped on purpose: what counts is that each call returns.
        CMathLine::Length(odd, b);
        CMathLine::Kleinpunkt(odd, other, v, &spec);
        CMathLine::Kleinpunkt(a, b, v, &spec);
        CMathLine::Lot(odd, other, b, &spec);
        CMathLine::Lot(a, b, odd, &spec);
        CMathLine::PointOnLine(odd, CZAzimuth(v), v);
        CMathLine::IntLineLine(a, odd, b, other, &out1);
        CMathLine::IntLineLine(odd, CZAzimuth(v), b, CZAzimuth(1.0), &out1);
        CMathLine::IntLineLineSegment(a, b, odd, other, &out1);
        CMathLine::IntLineSegmentLineSegment(odd, b, a, other, &out1);
        CMathLine::IsPointOnLineSegment(a, odd, other);

        // The plain radii of 13 and -13 matter as much as v, because with a NaN radius the
        // calculation may end before the odd coordinates are used.
        for (const double R : {v, 13.0, -13.0}) {
            CMathCircle::Center(odd, other, R);
            CMathCircle::Center(a, b, R);
            CMathCircle::Kleinpunkt(a, b, R, v, &spec);
            CMathCircle::Kleinpunkt(odd, b, R, 1.0, &spec);
            CMathCircle::Lot(a, b, R, odd, &spec);
            CMathCircle::Lot(odd, other, R, a, &spec);
            CMathCircle::Length(a, odd, R);
            CMathCircle::EndPointAndEndAzi(a, CZAzimuth(v), v, R, out1, azimuth);
            CMathCircle::EndPointAndEndAzi(odd, CZAzimuth(1.0), 3.0, R, out1, azimuth);
            CMathCircle::IntLineCircle(odd, b, a, R, &out1, &out2);
            CMathCircle::IntLineCircle(a, b, odd, other, R, &out1, &out2);
            CMathCircle::IntLineCircleSegment(odd, other, a, b, R, &out1, &out2);
            CMathCircle::IntLineSegmentCircleSegment(a, b, odd, other, R, &out1, &out2);
            CMathCircle::PointDistance(odd, R, b);
            CMathCircle::DirectedDeroleDistance(odd, R, a, b, unrolled);
            CMathCircle::PointDeroleLR(a, R, odd);
        }

        const CZ3DCoordinate p(v, 1.0, 2.0), q(0, 0, 0), r(1, 0, v);
        CZ3DCoordinate out3;
        CMathPlane::CalculateNormal(p, q, r, &out3);
        CMathPlane::IntPlaneLine(p, q, r, q, p, &out3);
        CMathPlane::IntPlaneLine(v, 0.0, 1.0, v, q, r, &out3);
        CMathPTriangle::HfromCC(v, 1.0);
        CMathPTriangle::CfromCH(1.0, v);
        CMathTriangle::AngleFromDistance(CZLength(v), CZLength(1.0), CZAngle(v));
        CMathTriangle::AngleFromDistance(CZLength(1.0), CZLength(v), CZLength(1.0));
        CMathTriangle::DistanceFromAngle(CZAngle(v), CZAngle(1.0), CZLength(v));
        CMathTriangle::DistanceFromAngle(CZLength(v), CZLength(1.0), CZAngle(v));

        CAxisComplexSpec complex;
        // Opposite signs at the two ends also cover the case of two different curves. Whatever the
        // comparisons with NaN give, the shape type has to stay within 0 to 3.
        complex.m_StartPoint.m_Radius = v;
        complex.m_EndPoint.m_Radius = -v;
        CMathComplexShape::GetComplextype(&complex);
        EXPECT_GE(complex.m_ShapeType, 0);
        EXPECT_LE(complex.m_ShapeType, 3);
        ++calls;
    }
    // Shows that the loop body ran to its end for each of the seven values.
    EXPECT_EQ(calls, static_cast<int>(values.size()));
}

// Non-finite lengths and radii in the end-point computation: refused or NaN, never a wrong point.
TEST(BadInput, EndPointWithNonFiniteLength) {
    const CZCoordinate a(1, 2);
    CZCoordinate end;
    CZAzimuth azimuth;
    // An infinite length is more than one full circle, so it is refused and the start point and
    // azimuth come back unchanged.
    EXPECT_FALSE(CMathCircle::EndPointAndEndAzi(a, CZAzimuth(0.5), kInf, 5.0, end, azimuth));
    EXPECT_TRUE(SamePoint(end, 1, 2));
    EXPECT_EQ(azimuth.Double(), 0.5);
    // For NaN and minus infinity the return value is left open and just the point is fixed: NaN
    // cannot be mistaken for a real end point.
    CMathCircle::EndPointAndEndAzi(a, CZAzimuth(0.5), kNaN, 5.0, end, azimuth);
    EXPECT_TRUE(IsNaNPoint(end));
    CMathCircle::EndPointAndEndAzi(a, CZAzimuth(0.5), -kInf, 5.0, end, azimuth);
    EXPECT_TRUE(IsNaNPoint(end));
}
