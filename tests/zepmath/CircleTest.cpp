// The circular arc and plane circles.

#include "ZepmathTestSupport.h"

using namespace zeplib;
using namespace zepmath_test;

namespace {

// The arc from (0, 0) to (10, 0) with |R| = 13 has its centre 12 m off the chord and the length
// 13 * 2 atan(5/12).
const double kArc13 = 13.0 * 2.0 * std::atan(5.0 / 12.0);
// Most tables below use this chord. It is 10 m long, so radius 5 makes a half circle and radius 13
// gives the 5-12-13 triangle, whose centres have whole coordinates.
const CZCoordinate kA(0, 0), kB(10, 0);
// Preset for outputs: finding it again after a call proves that nothing was written.
const CZCoordinate kUntouched(-555.0, -666.0);

// Tangent directions (unit vectors) at the ends of the arcs kA-kB: R = +13 bulges north and runs
// clockwise about (5, -12), R = -13 bulges south and runs anticlockwise about (5, 12).
const CZCoordinate kRightEndTangent(12.0 / 13.0, -5.0 / 13.0);
// Each tangent is the centre-to-end vector turned by a right angle. From (5, 12) to (10, 0) that
// vector is (5, -12), and turned anticlockwise it becomes (12, 5), divided by 13 for unit length.
const CZCoordinate kLeftEndTangent(12.0 / 13.0, 5.0 / 13.0);
const CZCoordinate kLeftStartTangent(12.0 / 13.0, -5.0 / 13.0);

} // namespace

TEST(Circle, CenterTable) {
    struct Case {
        const char* what;
        double ax, ay, bx, by, R, x, y;
    };
    // The centre lies sqrt(13^2 - 5^2) = 12 m from the middle of the chord, on the right for a
    // positive radius and on the left for a negative one. Going north the middle is (0, 5) and
    // right is east, hence (12, 5). Without a chord the point itself is returned, even for radius
    // 0, which gives NaN as soon as there is a chord.
    for (const Case& c : {
             Case{"half circle", 0, 0, 10, 0, 5, 5, 0},
             Case{"right-hand: centre right of the chord", 0, 0, 10, 0, 13, 5, -12},
             Case{"left-hand: centre left of the chord", 0, 0, 10, 0, -13, 5, 12},
             Case{"right-hand northwards", 0, 0, 0, 10, 13, 12, 5},
             Case{"no chord", 3, 4, 3, 4, 13, 3, 4},
             Case{"no chord, no radius", 3, 4, 3, 4, 0, 3, 4},
         }) {
        EXPECT_TRUE(
            NearPoint(CMathCircle::Center(CZCoordinate(c.ax, c.ay), CZCoordinate(c.bx, c.by), c.R), c.x, c.y))
            << c.what;
    }
}

TEST(Circle, LengthTable) {
    struct Case {
        double R, length;
    };
    // The sign of the radius selects the side and must not reach the length, which is positive for
    // both directions.
    for (const Case& c : {Case{5, 5 * kPi}, Case{-5, 5 * kPi}, Case{13, kArc13}, Case{-13, kArc13}}) {
        EXPECT_NEAR(CMathCircle::Length(kA, kB, c.R).Double(), c.length, kClose) << "R " << c.R;
    }
    // Pins the constant to a number worked out separately, because the table and many later tests
    // build their expectations on it.
    EXPECT_NEAR(kArc13, 10.2646, 5e-5);
}

TEST(Circle, KleinpunktTable) {
    struct Case {
        const char* what;
        double R, length, x, y, azimuth;
    };
    // The direction at the start is the chord's azimuth pi / 2 less half the central angle,
    // atan(5/12), and at the end it is the same amount more. A length of 7.5 pi on radius 5 is a
    // turn of 1.5 pi, so the point goes past the end at (10, 0) and on to (5, -5), now heading
    // west.
    for (const Case& c : {
             Case{"top of the northern half circle", 5, 5 * kPi / 2, 5, 5, kPi / 2},
             Case{"bottom of the southern half circle", -5, 5 * kPi / 2, 5, -5, kPi / 2},
             Case{"start of the arc", 13, 0, 0, 0, kPi / 2 - std::atan(5.0 / 12.0)},
             Case{"end of the arc", 13, kArc13, 10, 0, kPi / 2 + std::atan(5.0 / 12.0)},
             Case{"beyond the end, on round the circle", 5, 7.5 * kPi, 5, -5, 3 * kPi / 2},
         }) {
        CAxisPointSpec out = Sentinel();
        CMathCircle::Kleinpunkt(kA, kB, c.R, c.length, &out);
        EXPECT_TRUE(NearPoint(out.m_Coordinate, c.x, c.y)) << c.what;
        EXPECT_NEAR(out.m_Azimuth.Double(), c.azimuth, kClose) << c.what;
        EXPECT_EQ(out.m_Radius.Double(), c.R) << c.what;
        // Kleinpunkt leaves m_Length alone, whereas Lot fills it in; code that passes the record
        // on has to set the station itself.
        EXPECT_EQ(out.m_Length.Double(), -777.0) << c.what << ": the length is the caller's";
    }

    CAxisPointSpec out = Sentinel();
    CMathCircle::Kleinpunkt(CZCoordinate(3, 4), CZCoordinate(3, 4), 13.0, 5.0, &out);
    EXPECT_TRUE(SamePoint(out.m_Coordinate, 3, 4)) << "on an arc without chord the point stays at a";
}

TEST(Circle, LotTable) {
    struct Case {
        const char* what;
        double R, px, py;
        TPointMathResult::Type result;
        double length, x, y, azimuth;
    };
    const double halfAngle = std::atan(5.0 / 12.0);
    // A point off either end gets that end's coordinate, the length 0 or the whole arc, and the
    // tangent there. For (9, 4) on the half circle the direction from the centre (5, 0) is
    // north-east; from the start in the west that is a turn of 3 pi / 4, so the length is 5 * 3 pi
    // / 4. The point (5, 11) lies just short of the centre (5, 12), yet its foot is still on the
    // arc, at (5, -1).
    for (const Case& c : {
             Case{"R 13, on the arc", 13, 5, 3, TPointMathResult::OnElement, kArc13 / 2, 5, 1, kPi / 2},
             Case{"R 13, before the start", 13, -2, 1, TPointMathResult::BeforeStart, 0, 0, 0,
                  kPi / 2 - halfAngle},
             Case{"R 13, beyond the end", 13, 12, -1, TPointMathResult::BeyondEnd, kArc13, 10, 0,
                  kPi / 2 + halfAngle},
             Case{"R -13, on the arc", -13, 5, 3, TPointMathResult::OnElement, kArc13 / 2, 5, -1, kPi / 2},
             Case{"R -13, beyond the end", -13, 12, 1, TPointMathResult::BeyondEnd, kArc13, 10, 0,
                  kPi / 2 - halfAngle},
             Case{"R -13, before the start", -13, -2, -1, TPointMathResult::BeforeStart, 0, 0, 0,
                  kPi / 2 + halfAngle},
             Case{"R -13, the centre's side", -13, 5, 11, TPointMathResult::OnElement, kArc13 / 2, 5, -1,
                  kPi / 2},
             // On a half circle both end tests use the diameter: everything south of it lies
             // before the start.
             Case{"half circle, south-east", 5, 12, -1, TPointMathResult::BeforeStart, 0, 0, 0,
                  3 * kPi / 2 + kPi / 2},
             Case{"half circle, due south", 5, 5, -3, TPointMathResult::BeforeStart, 0, 0, 0, 2 * kPi},
             Case{"half circle, north", 5, 9, 4, TPointMathResult::OnElement, 5 * 3 * kPi / 4,
                  5 + 5 * std::sqrt(0.5), 5 * std::sqrt(0.5), 3 * kPi / 4},
         }) {
        CAxisPointSpec out = Sentinel();
        EXPECT_EQ(CMathCircle::Lot(kA, kB, c.R, CZCoordinate(c.px, c.py), &out), c.result) << c.what;
        EXPECT_NEAR(out.m_Length.Double(), c.length, kClose) << c.what;
        EXPECT_TRUE(NearPoint(out.m_Coordinate, c.x, c.y)) << c.what;
        // The difference is folded into a range around 0, so that azimuths such as 0 and 2 pi
        // count as equal; the half-circle rows give theirs as 2 pi.
        EXPECT_NEAR(CZAngle(out.m_Azimuth.Double() - c.azimuth, -kPi).Double(), 0.0, kClose) << c.what;
        EXPECT_EQ(out.m_Radius.Double(), c.R) << c.what;
    }
}

// The calculation library's build lets a foot lie up to 0.5 mm past the ends of a left-hand arc;
// right-hand arcs are exact in both builds.
TEST(Circle, LotEndSlackFollowsTheBuild) {
    struct Case {
        const char* what;
        double R;
        CZCoordinate p;
        TPointMathResult::Type geometry, calc;
    };
    // 0.4 mm and 0.6 mm lie on either side of the 0.5 mm limit. The points are set off along the
    // tangent at the end, so the distance given is the distance past that end. The right-hand row
    // has the same 0.4 mm and is refused in both builds.
    const Case cases[] = {
        {"R -13, 0.4 mm beyond the end", -13, kB + kLeftEndTangent * 0.0004, TPointMathResult::BeyondEnd,
         TPointMathResult::OnElement},
        {"R -13, 0.6 mm beyond the end", -13, kB + kLeftEndTangent * 0.0006, TPointMathResult::BeyondEnd,
         TPointMathResult::BeyondEnd},
        {"R -13, 0.4 mm before the start", -13, kA - kLeftStartTangent * 0.0004,
         TPointMathResult::BeforeStart, TPointMathResult::OnElement},
        {"R -13, 0.6 mm before the start", -13, kA - kLeftStartTangent * 0.0006,
         TPointMathResult::BeforeStart, TPointMathResult::BeforeStart},
        {"R 13, 0.4 mm beyond the end", 13, kB + kRightEndTangent * 0.0004, TPointMathResult::BeyondEnd,
         TPointMathResult::BeyondEnd},
    };
    for (const Case& c : cases) {
        CAxisPointSpec out;
        const TPointMathResult::Type result = CMathCircle::Lot(kA, kB, c.R, c.p, &out);
        EXPECT_EQ(result, kCalcBuild ? c.calc : c.geometry) << c.what;
        // A refused foot is put on the end point itself, compared without tolerance, and gets the
        // length of the whole arc. A foot accepted within the slack is not moved there.
        if (result == TPointMathResult::BeyondEnd) {
            EXPECT_NEAR(out.m_Length.Double(), kArc13, kClose) << c.what;
            EXPECT_TRUE(out.m_Coordinate == kB) << c.what;
        }
    }
}

// Inside the slack the foot lies on the circle just past the end, and its length says so: a
// little more than the arc beyond the end, a little below 0 before the start (not a whole circle
// further on).
TEST(Circle, LotLengthPastAnEndStaysNextToThatEnd) {
    CAxisPointSpec out;
    // The point lies 0.4 mm back along the tangent. Over such a short way the arc and the tangent
    // differ by far less than the tolerance of 1e-8, so -0.0004 can be expected directly. Counting
    // on round the circle would give 26 pi - 0.0004, about 81.68.
    const TPointMathResult::Type before =
        CMathCircle::Lot(kA, kB, -13.0, kA - kLeftStartTangent * 0.0004, &out);
    if (kCalcBuild) {
        EXPECT_EQ(before, TPointMathResult::OnElement);
        EXPECT_NEAR(out.m_Length.Double(), -0.0004, 1e-8);
    } else {
        EXPECT_EQ(before, TPointMathResult::BeforeStart);
        EXPECT_EQ(out.m_Length.Double(), 0.0);
    }
    const TPointMathResult::Type beyond =
        CMathCircle::Lot(kA, kB, -13.0, kB + kLeftEndTangent * 0.0004, &out);
    // With slack the foot keeps its true position, so the length may exceed that of the arc;
    // without it the length stops at the end. Code that uses the result must not assume a range
    // from 0 to the arc length in the calculation build.
    EXPECT_NEAR(out.m_Length.Double(), kCalcBuild ? kArc13 + 0.0004 : kArc13, 1e-8);
    EXPECT_EQ(beyond, kCalcBuild ? TPointMathResult::OnElement : TPointMathResult::BeyondEnd);
}

TEST(Circle, EndPointAndEndAziTable) {
    struct Case {
        const char* what;
        double azimuth, length, R;
        bool ok;
        double x, y, endAzimuth;
    };
    // The turn is length / R, so 5 pi / 2 on radius 5 is a quarter circle. A negative length runs
    // backwards from the start along the same circle. Exactly one full circle, 10 pi, is still
    // accepted and ends where it began; 1 mm more is refused.
    for (const Case& c : {
             Case{"quarter circle to the right", 0, 5 * kPi / 2, 5, true, 5, 5, kPi / 2},
             Case{"quarter circle to the left", 0, 5 * kPi / 2, -5, true, -5, 5, 3 * kPi / 2},
             Case{"backwards", 0, -5 * kPi / 2, 5, true, 5, -5, 3 * kPi / 2},
             Case{"one full circle", 1, 10 * kPi, 5, true, 0, 0, 1},
             Case{"beyond one full circle", 1, 10 * kPi + 0.001, 5, false, 0, 0, 1},
             Case{"no radius", 1, 10, 0, false, 0, 0, 1},
         }) {
        // No row expects these values, so an output that was not written would be noticed. The
        // refused rows expect the start point and start azimuth, not these.
        CZCoordinate end(7, 7);
        CZAzimuth endAzimuth(2.0);
        EXPECT_EQ(CMathCircle::EndPointAndEndAzi(kA, CZAzimuth(c.azimuth), c.length, c.R, end, endAzimuth),
                  c.ok)
            << c.what;
        EXPECT_TRUE(NearPoint(end, c.x, c.y)) << c.what;
        EXPECT_NEAR(CZAngle(endAzimuth.Double() - c.endAzimuth, -kPi).Double(), 0.0, kClose) << c.what;
    }
}

TEST(Circle, IntLineCircleTable) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        TIntersectionResult::Type result;
        double ex1, ey1, ex2, ey2, tolerance;
    };
    const CZCoordinate centre(0, 0);
    // The crossings are sqrt(25 - 9) = 4 m either side of the centre. The first output is the one
    // further along the line's direction, so reversing the line swaps the two. A touching line
    // writes the same point to both outputs, and a miss writes neither.
    for (const Case& c : {
             Case{"eastwards through", -10, 3, 10, 3, TIntersectionResult::TwoIntersections, 4, 3, -4, 3,
                  1e-14},
             Case{"westwards through", 10, 3, -10, 3, TIntersectionResult::TwoIntersections, -4, 3, 4, 3,
                  1e-14},
             Case{"touching, northwards", 5, -10, 5, 10, TIntersectionResult::Tangent, 5, 0, 5, 0, 1e-14},
             Case{"missing", -10, 6, 10, 6, TIntersectionResult::NoIntersection, -555, -666, -555, -666, 0},
             // The frame turn by pi/2 is inexact, so the touching line comes out just outside.
             Case{"touching, eastwards", -10, 5, 10, 5, TIntersectionResult::NoIntersection, -555, -666, -555,
                  -666, 0},
         }) {
        CZCoordinate out1 = kUntouched, out2 = kUntouched;
        EXPECT_EQ(CMathCircle::IntLineCircle(CZCoordinate(c.x1, c.y1), CZCoordinate(c.x2, c.y2), centre, 5.0,
                                             &out1, &out2),
                  c.result)
            << c.what;
        EXPECT_TRUE(NearPoint(out1, c.ex1, c.ey1, c.tolerance)) << c.what;
        EXPECT_TRUE(NearPoint(out2, c.ex2, c.ey2, c.tolerance)) << c.what;
    }

    // The arc form uses the arc's circle.
    CZCoordinate out1, out2;
    // The arc's end points and radius serve here to find the centre (0, 0). Whether a crossing
    // lies on the arc itself is not asked; IntLineCircleSegment does that.
    EXPECT_EQ(CMathCircle::IntLineCircle(CZCoordinate(-10, 3), CZCoordinate(10, 3), CZCoordinate(-5, 0),
                                         CZCoordinate(5, 0), 5.0, &out1, &out2),
              TIntersectionResult::TwoIntersections);
    EXPECT_TRUE(NearPoint(out1, 4, 3, 1e-14));
    EXPECT_TRUE(NearPoint(out2, -4, 3, 1e-14));
}

TEST(Circle, IntLineCircleSegmentTable) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2, R;
        TIntersectionResult::Type result;
        double ex1, ey1, ex2, ey2;
    };
    // The half circles from (-5, 0) to (5, 0) about (0, 0): R 5 over the north, R -5 over the south.
    const CZCoordinate a(-5, 0), b(5, 0);
    // The crossings with the full circle are written first and then tested against the arc. In the
    // row with neither on the southern arc the outputs therefore hold (4, 3) and (-4, 3) although
    // the result is NoIntersection, so the result has to be checked before they are used. When one
    // crossing remains, it is written to both outputs.
    for (const Case& c : {
             Case{"both on the northern arc", -10, 3, 10, 3, 5, TIntersectionResult::TwoIntersections, 4, 3,
                  -4, 3},
             Case{"neither on the southern arc", -10, 3, 10, 3, -5, TIntersectionResult::NoIntersection, 4, 3,
                  -4, 3},
             Case{"one on the northern arc", 3, -10, 3, 10, 5, TIntersectionResult::OneIntersection, 3, 4, 3,
                  4},
             Case{"one on the southern arc", 3, -10, 3, 10, -5, TIntersectionResult::OneIntersection, 3, -4,
                  3, -4},
             Case{"missing the circle", -10, 6, 10, 6, 5, TIntersectionResult::NoIntersection, -555, -666,
                  -555, -666},
         }) {
        CZCoordinate out1 = kUntouched, out2 = kUntouched;
        EXPECT_EQ(CMathCircle::IntLineCircleSegment(CZCoordinate(c.x1, c.y1), CZCoordinate(c.x2, c.y2), a, b,
                                                    c.R, &out1, &out2),
                  c.result)
            << c.what;
        EXPECT_TRUE(NearPoint(out1, c.ex1, c.ey1, 1e-14)) << c.what;
        EXPECT_TRUE(NearPoint(out2, c.ex2, c.ey2, 1e-14)) << c.what;
    }

    // An arc across north: from azimuth 7pi/4 clockwise to pi/4 about (0, 0).
    const double s = 5 * std::sqrt(0.5);
    CZCoordinate out1, out2;
    // At y = 4.9 the crossings are at x = 0.995 and x = -0.995, close to north and on the arc. At
    // y = 1 they are at about 4.9 either side, nearly east and west and thus outside it.
    EXPECT_EQ(CMathCircle::IntLineCircleSegment(CZCoordinate(-10, 4.9), CZCoordinate(10, 4.9),
                                                CZCoordinate(-s, s), CZCoordinate(s, s), 5.0, &out1, &out2),
              TIntersectionResult::TwoIntersections);
    EXPECT_EQ(CMathCircle::IntLineCircleSegment(CZCoordinate(-10, 1), CZCoordinate(10, 1),
                                                CZCoordinate(-s, s), CZCoordinate(s, s), 5.0, &out1, &out2),
              TIntersectionResult::NoIntersection);
}

TEST(Circle, IntLineSegmentCircleSegmentTable) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        TIntersectionResult::Type result;
        double ex1, ey1, ex2, ey2;
    };
    const CZCoordinate a(-5, 0), b(5, 0); // the northern half circle, R 5
    // A crossing has to lie on the arc and on the segment. The piece from x = 0 to 10 holds 4 but
    // not -4, and the piece from -1 to 1 holds neither, though its endless line crosses twice and
    // both points are still written. A single remaining crossing fills both outputs. The line
    // along the top misses, as the eastward touching line does in IntLineCircleTable.
    for (const Case& c : {
             Case{"segment through both", -10, 3, 10, 3, TIntersectionResult::TwoIntersections, 4, 3, -4, 3},
             Case{"segment reaching the first only", 0, 3, 10, 3, TIntersectionResult::OneIntersection, 4, 3,
                  4, 3},
             Case{"segment reaching the second only", -10, 3, 0, 3, TIntersectionResult::OneIntersection, -4,
                  3, -4, 3},
             Case{"segment inside the circle", -1, 3, 1, 3, TIntersectionResult::NoIntersection, 4, 3, -4, 3},
             Case{"segment along the top", -10, 5, 10, 5, TIntersectionResult::NoIntersection, -555, -666,
                  -555, -666},
         }) {
        CZCoordinate out1 = kUntouched, out2 = kUntouched;
        EXPECT_EQ(CMathCircle::IntLineSegmentCircleSegment(CZCoordinate(c.x1, c.y1), CZCoordinate(c.x2, c.y2),
                                                           a, b, 5.0, &out1, &out2),
                  c.result)
            << c.what;
        EXPECT_TRUE(NearPoint(out1, c.ex1, c.ey1, 1e-14)) << c.what;
        EXPECT_TRUE(NearPoint(out2, c.ex2, c.ey2, 1e-14)) << c.what;
    }
    // A touching line counts once, when the touching point lies on the segment.
    CZCoordinate out1, out2;
    // With radius -5 the arc from (0, -5) to (0, 5) runs anticlockwise through the east, so it
    // contains the touching point (5, 0). The result is OneIntersection here, where the endless
    // line reports Tangent.
    EXPECT_EQ(CMathCircle::IntLineSegmentCircleSegment(CZCoordinate(5, -10), CZCoordinate(5, 10),
                                                       CZCoordinate(0, -5), CZCoordinate(0, 5), -5.0, &out1,
                                                       &out2),
              TIntersectionResult::OneIntersection);
    EXPECT_TRUE(NearPoint(out1, 5, 0, 1e-14));
    EXPECT_TRUE(NearPoint(out2, 5, 0, 1e-14));
    // The segment now starts at y = 1, above the touching point at y = 0, so nothing is left.
    EXPECT_EQ(CMathCircle::IntLineSegmentCircleSegment(CZCoordinate(5, 1), CZCoordinate(5, 10),
                                                       CZCoordinate(0, -5), CZCoordinate(0, 5), -5.0, &out1,
                                                       &out2),
              TIntersectionResult::NoIntersection);
}

TEST(Circle, DistancesAndUnrolledPositions) {
    const CZCoordinate centre(0, 0);
    // The signed radius is subtracted from the distance to the centre: 3 - 5 = -2 inside, 8 - 5 =
    // 3 outside. With radius -5 it is 3 + 5 = 8, so inside and outside can be told apart by the
    // sign for positive radii alone.
    EXPECT_EQ(CMathCircle::PointDistance(centre, 5.0, CZCoordinate(0, 3)), -2.0);
    EXPECT_EQ(CMathCircle::PointDistance(centre, 5.0, CZCoordinate(0, 8)), 3.0);
    EXPECT_EQ(CMathCircle::PointDistance(centre, -5.0, CZCoordinate(0, 3)), 8.0);

    // The position is measured along the circle from north, positive clockwise. Just the direction
    // from the centre counts, not the distance: 1 m to the east is a quarter turn on radius 5, 5
    // pi / 2. A negative radius flips the sign, and the centre, which has no direction, gives 0.
    EXPECT_NEAR(CMathCircle::PointDeroleLR(centre, 5.0, CZCoordinate(-1, 0)), -5 * kPi / 2, kClose);
    EXPECT_NEAR(CMathCircle::PointDeroleLR(centre, 5.0, CZCoordinate(1, 0)), 5 * kPi / 2, kClose);
    EXPECT_NEAR(CMathCircle::PointDeroleLR(centre, -5.0, CZCoordinate(1, 0)), -5 * kPi / 2, kClose);
    EXPECT_EQ(CMathCircle::PointDeroleLR(centre, 5.0, centre), 0.0);

    // From the centre both crossings are 5 m away; the second is taken.
    double unrolled = 99.0;
    // The negative sign marks a start inside the circle, as in PointDistance. The unrolled
    // position of -5 pi / 2 shows which crossing was taken: the western one at (-5, 0), opposite
    // to the direction towards (1, 0).
    EXPECT_NEAR(CMathCircle::DirectedDeroleDistance(centre, 5.0, centre, CZCoordinate(1, 0), unrolled), -5.0,
                kClose);
    EXPECT_NEAR(unrolled, -5 * kPi / 2, kClose);
    // From outside the nearer crossing, also when it lies behind p1 as seen from p2.
    EXPECT_NEAR(
        CMathCircle::DirectedDeroleDistance(centre, 5.0, CZCoordinate(8, 0), CZCoordinate(20, 0), unrolled),
        3.0, kClose);
    // The crossing taken is (5, 0), due east of the centre, which is a quarter of the circle
    // clockwise from north.
    EXPECT_NEAR(unrolled, 5 * kPi / 2, kClose);
    // No crossing: 0 and the unrolled position 0.
    unrolled = 99.0;
    // The line y = 6 passes 1 m outside the circle. The preset 99 shows that the unrolled position
    // is reset to 0 and not left over from the call before.
    EXPECT_EQ(
        CMathCircle::DirectedDeroleDistance(centre, 5.0, CZCoordinate(-10, 6), CZCoordinate(10, 6), unrolled),
        0.0);
    EXPECT_EQ(unrolled, 0.0);
}
