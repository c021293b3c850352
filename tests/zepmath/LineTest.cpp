// The straight element and plane lines and segments.

#include "CrossingLines.h"
#include "ZepmathTestSupport.h"

using namespace zeplib;
using namespace zepmath_test;

namespace {

// Out-parameters start from this value, so an exact comparison with it afterwards shows whether a
// call wrote its result or left the caller's value alone.
const CZCoordinate kUntouched(-555.0, -666.0);

// Two lines or segments, a-b and c-d, and the result of intersecting them.
struct LinePair {
    // Streamed into the failure message to tell which row of a table broke.
    const char* what;
    // The first four numbers are the points a and b, the last four c and d, with x as East and y
    // as North.
    double ax, ay, bx, by, cx, cy, dx, dy;
    TIntersectionResult::Type result;
};

// Taking the function as a pointer lets one row type serve both the line and the segment
// intersection. The parameter type also picks the overload of IntLineLine that takes four points;
// the one by azimuths does not match it.
TIntersectionResult::Type
Intersect(TIntersectionResult::Type (*function)(const CZCoordinate&, const CZCoordinate&, const CZCoordinate&,
                                                const CZCoordinate&, CZCoordinate*),
          const LinePair& c, CZCoordinate* out) {
    return function(CZCoordinate(c.ax, c.ay), CZCoordinate(c.bx, c.by), CZCoordinate(c.cx, c.cy),
                    CZCoordinate(c.dx, c.dy), out);
}

} // namespace

TEST(Line, KleinpunktTable) {
    struct Case {
        const char* what;
        double length, x, y;
    };
    // The straight runs due north for 100 m. Azimuths count clockwise from north, so its azimuth
    // is 0 and a length of 25 is the point (0, 25).
    const CZCoordinate a(0, 0), b(0, 100);
    // Lengths outside 0 to 100 are extrapolated along the line instead of being clamped to an end:
    // -10 gives (0, -10) and 120 gives (0, 120).
    for (const Case& c : {Case{"inside", 25, 0, 25}, Case{"before the start", -10, 0, -10},
                          Case{"beyond the end", 120, 0, 120}, Case{"at the start", 0, 0, 0},
                          Case{"at the end", 100, 0, 100}}) {
        CAxisPointSpec out = Sentinel();
        CMathLine::Kleinpunkt(a, b, c.length, &out);
        EXPECT_TRUE(SamePoint(out.m_Coordinate, c.x, c.y)) << c.what;
        EXPECT_EQ(out.m_Azimuth.Double(), 0.0) << c.what;
        // A straight is written with the radius 0, which replaces the sentinel's -999.
        EXPECT_EQ(out.m_Radius.Double(), 0.0) << c.what;
        EXPECT_EQ(out.m_Length.Double(), -777.0) << c.what << ": the length is the caller's";
    }

    // The ends themselves come back exactly, also where a + d * (length / L) would round.
    const CZCoordinate p(2600000.123, 1200000.456), q(2600100.789, 1199900.012);
    CAxisPointSpec out;
    // The length handed in is the one CMathLine::Length computes for the same two points, so it
    // equals the element's own length bit for bit and the end can be compared with ==.
    CMathLine::Kleinpunkt(p, q, CMathLine::Length(p, q), &out);
    EXPECT_TRUE(out.m_Coordinate == q);
    CMathLine::Kleinpunkt(p, q, 0.0, &out);
    EXPECT_TRUE(out.m_Coordinate == p);
    EXPECT_EQ(out.m_Azimuth.Double(), (q - p).Azimuth().Double());
}

TEST(Line, KleinpunktOnAPointWritesTheCoordinateOnly) {
    CAxisPointSpec out = Sentinel();
    // Start and end coincide, so there is no direction to go 10 m in. The point itself comes back,
    // while azimuth, radius and length keep the sentinel's values.
    CMathLine::Kleinpunkt(CZCoordinate(3, 4), CZCoordinate(3, 4), 10.0, &out);
    EXPECT_TRUE(SamePoint(out.m_Coordinate, 3, 4));
    EXPECT_EQ(out.m_Azimuth.Double(), 1.25);
    EXPECT_EQ(out.m_Radius.Double(), -999.0);
    EXPECT_EQ(out.m_Length.Double(), -777.0);
}

TEST(Line, LotTable) {
    struct Case {
        const char* what;
        double px, py;
        TPointMathResult::Type result;
        double length, x, y;
    };
    // The straight runs due east, hence the azimuth pi / 2 in every row. Its right-hand side is
    // south, so a negative y lies to the right.
    const CZCoordinate a(0, 0), b(100, 0);
    // A foot outside the element is moved to the nearer end and the result tells which one: (130,
    // 3) would project to 130 but gives BeyondEnd with length 100 and foot (100, 0). Both ends
    // count as on the element, and so does a point square to the start such as (0, 5).
    for (const Case& c : {
             Case{"right of the straight", 40, -7, TPointMathResult::OnElement, 40, 40, 0},
             Case{"left of the straight", 60, 12, TPointMathResult::OnElement, 60, 60, 0},
             Case{"before the start", -5, 3, TPointMathResult::BeforeStart, 0, 0, 0},
             Case{"beyond the end", 130, 3, TPointMathResult::BeyondEnd, 100, 100, 0},
             Case{"the start itself", 0, 0, TPointMathResult::OnElement, 0, 0, 0},
             Case{"the end itself", 100, 0, TPointMathResult::OnElement, 100, 100, 0},
             Case{"abreast of the start", 0, 5, TPointMathResult::OnElement, 0, 0, 0},
         }) {
        // A fresh sentinel for each row keeps a value left by the row before from passing for a
        // written one.
        CAxisPointSpec out = Sentinel();
        EXPECT_EQ(CMathLine::Lot(a, b, CZCoordinate(c.px, c.py), &out), c.result) << c.what;
        EXPECT_NEAR(out.m_Length.Double(), c.length, kClose) << c.what;
        EXPECT_TRUE(NearPoint(out.m_Coordinate, c.x, c.y)) << c.what;
        EXPECT_NEAR(out.m_Azimuth.Double(), kPi / 2, kClose) << c.what;
        EXPECT_EQ(out.m_Radius.Double(), 0.0) << c.what;
    }
}

// A straight of no length has the azimuth 0: north of it lies beyond, south before, always with
// the foot at the point and the length 0. Due east or west the turn into the frame (by 3pi/2, whose
// cosine is not exactly 0) decides; the foot is the same.
TEST(Line, LotOnAPoint) {
    struct Case {
        double px, py;
        // False where rounding decides the result; the row's result is then not compared.
        bool decided;
        TPointMathResult::Type result;
    };
    const CZCoordinate a(5, 5);
    for (const Case& c :
         {Case{5, 9, true, TPointMathResult::BeyondEnd}, Case{5, 1, true, TPointMathResult::BeforeStart},
          Case{9, 5, false, TPointMathResult::OnElement}, Case{1, 5, false, TPointMathResult::OnElement},
          Case{5, 5, true, TPointMathResult::OnElement}}) {
        CAxisPointSpec out = Sentinel();
        // The same point is passed as start and end, which makes the straight's length 0.
        const TPointMathResult::Type result = CMathLine::Lot(a, a, CZCoordinate(c.px, c.py), &out);
        if (c.decided) {
            EXPECT_EQ(result, c.result) << c.px << ", " << c.py;
        }
        // Foot, length and azimuth are checked for the undecided rows too, since they do not
        // depend on which side rounding puts the point.
        EXPECT_TRUE(SamePoint(out.m_Coordinate, 5, 5)) << c.px << ", " << c.py;
        EXPECT_EQ(out.m_Length.Double(), 0.0);
        EXPECT_EQ(out.m_Azimuth.Double(), 0.0);
    }
}

TEST(Line, LotReadsThePointBeforeWritingTheFoot) {
    CAxisPointSpec spec;
    // The queried point is the coordinate of the very object that receives the foot. Were the foot
    // (100, 0) stored before the position along the line is worked out, the point would appear to
    // be the end itself and the result would be OnElement instead of BeyondEnd.
    spec.m_Coordinate = CZCoordinate(130, 3);
    EXPECT_EQ(CMathLine::Lot(CZCoordinate(0, 0), CZCoordinate(100, 0), spec.m_Coordinate, &spec),
              TPointMathResult::BeyondEnd);
    EXPECT_TRUE(SamePoint(spec.m_Coordinate, 100, 0));
}

TEST(Line, PointOnLine) {
    // The distance times the sine of the azimuth goes to East and times the cosine to North:
    // azimuth 0 raises North by 10, and pi / 2 raises East by 10.
    EXPECT_TRUE(NearPoint(CMathLine::PointOnLine(CZCoordinate(1, 2), CZAzimuth(0.0), 10.0), 1, 12));
    EXPECT_TRUE(NearPoint(CMathLine::PointOnLine(CZCoordinate(1, 2), CZAzimuth(kPi / 2), 10.0), 11, 2));
    // A negative distance runs against the azimuth, so -10 towards the south ends 10 m north of
    // the point.
    EXPECT_TRUE(NearPoint(CMathLine::PointOnLine(CZCoordinate(1, 2), CZAzimuth(kPi), -10.0), 1, 12));
    EXPECT_TRUE(NearPoint(CMathLine::PointOnLine(CZCoordinate(0, 0), CZAzimuth(kPi / 4), 2.0), std::sqrt(2.0),
                          std::sqrt(2.0)));
}

TEST(Line, IntLineLineFindsTheCrossing) {
    for (const CrossingLines& c : CrossingLineTable()) {
        CZCoordinate out = kUntouched;
        EXPECT_EQ(CMathLine::IntLineLine(CZCoordinate(c.ax, c.ay), CZCoordinate(c.bx, c.by),
                                         CZCoordinate(c.cx, c.cy), CZCoordinate(c.dx, c.dy), &out),
                  TIntersectionResult::OneIntersection)
            << c.what;
        EXPECT_TRUE(NearPoint(out, c.x, c.y, kInvariant)) << c.what;
    }
}

// Parallel lines and one line twice: the result, and out keeps the caller's value.
TEST(Line, IntLineLineWithoutOneCrossingLeavesOut) {
    // Lines without a single crossing are told apart: NoIntersection if they are separate,
    // Collinear if they are one line. North-south lines have no finite slope, so they get rows of
    // their own beside the sloped ones, y = 2x against y = 2x + 1 and against itself.
    for (const LinePair& c : {
             LinePair{"parallel north-south", 0, 0, 0, 10, 5, 0, 5, 10, TIntersectionResult::NoIntersection},
             LinePair{"one north-south line twice", 2, 0, 2, 10, 2, -5, 2, 50,
                      TIntersectionResult::Collinear},
             LinePair{"parallel sloped", 0, 0, 1, 2, 0, 1, 1, 3, TIntersectionResult::NoIntersection},
             LinePair{"one sloped line twice", 0, 0, 1, 2, 2, 4, 3, 6, TIntersectionResult::Collinear},
             LinePair{"parallel east-west", 0, 1, 10, 1, 0, 2, 10, 2, TIntersectionResult::NoIntersection},
         }) {
        CZCoordinate out = kUntouched;
        EXPECT_EQ(Intersect(CMathLine::IntLineLine, c, &out), c.result) << c.what;
        EXPECT_TRUE(out == kUntouched) << c.what;
    }
}

// The two builds part on lines whose slopes round to the same double: the slope form sees
// parallel lines, the determinant (4.44e-16 here) a crossing far away.
TEST(Line, IntLineLineOnNearlyParallelLinesFollowsTheBuild) {
    CZCoordinate out = kUntouched;
    // The directions are (1.1, 0.3) and (11, 3), the same in decimals but not quite in doubles.
    const TIntersectionResult::Type result = CMathLine::IntLineLine(
        CZCoordinate(0, 0), CZCoordinate(1.1, 0.3), CZCoordinate(1, 0), CZCoordinate(12, 3), &out);
    if (kCalcBuild) {
        EXPECT_EQ(result, TIntersectionResult::OneIntersection);
        EXPECT_FALSE(out == kUntouched);
        // Along the first line the crossing lies at about 3 / 4.44e-16 = 6.8e15 times its
        // direction, so 1e12 is a generous lower bound. The exact place is mere rounding and is
        // not checked.
        EXPECT_GT(out.Length().Double(), 1e12);
    } else {
        EXPECT_EQ(result, TIntersectionResult::NoIntersection);
        EXPECT_TRUE(out == kUntouched);
    }
}

TEST(Line, IntLineLineByAzimuths) {
    // The first line runs north along East 0, the second east along North 10, so they cross at (0,
    // 10).
    CZCoordinate out = kUntouched;
    EXPECT_EQ(CMathLine::IntLineLine(CZCoordinate(0, 0), CZAzimuth(0.0), CZCoordinate(10, 10),
                                     CZAzimuth(kPi / 2), &out),
              TIntersectionResult::OneIntersection);
    EXPECT_TRUE(NearPoint(out, 0, 10, 1e-14));

    // Reset, because the call before has written its crossing here and the check for an untouched
    // value needs the marker back.
    out = kUntouched;
    EXPECT_EQ(
        CMathLine::IntLineLine(CZCoordinate(0, 0), CZAzimuth(0.0), CZCoordinate(5, 0), CZAzimuth(0.0), &out),
        TIntersectionResult::NoIntersection);
    EXPECT_TRUE(out == kUntouched);

    out = kUntouched;
    // From (1, 1) to the north-east the line is y = x; from (4, 0) to the north-west it is x + y =
    // 4. They meet at (2, 2).
    EXPECT_EQ(CMathLine::IntLineLine(CZCoordinate(1, 1), CZAzimuth(kPi / 4), CZCoordinate(4, 0),
                                     CZAzimuth(7 * kPi / 4), &out),
              TIntersectionResult::OneIntersection);
    EXPECT_TRUE(NearPoint(out, 2, 2, kInvariant));
}

TEST(Line, IntLineLineSegmentTable) {
    struct Case {
        const char* what;
        double cx, cy, dx, dy;
        TIntersectionResult::Type result;
        // Whether out receives a crossing, which is a separate matter from the result.
        bool written;
        double x, y;
    };
    // The line y = x against segments of the line x + y = 10, which it crosses at (5, 5).
    const CZCoordinate a(0, 0), b(1, 1);
    // The segment c-d is limited, ends included. In the third row it stops 0.000707 short of (5,
    // 5) in both axes, which is 1 mm along the line, and that is enough for NoIntersection.
    for (const Case& c : {
             Case{"crossing on the segment", 2, 8, 8, 2, TIntersectionResult::OneIntersection, true, 5, 5},
             Case{"crossing at the segment's end", 2, 8, 5, 5, TIntersectionResult::OneIntersection, true, 5,
                  5},
             Case{"crossing 1 mm beyond the end", 2, 8, 4.9992928932188135, 5.0007071067811865,
                  TIntersectionResult::NoIntersection, true, 5, 5},
             Case{"parallel segment", 0, 1, 3, 4, TIntersectionResult::NoIntersection, false, 0, 0},
             Case{"segment on the line", 7, 7, 9, 9, TIntersectionResult::Collinear, false, 0, 0},
         }) {
        CZCoordinate out = kUntouched;
        EXPECT_EQ(
            CMathLine::IntLineLineSegment(a, b, CZCoordinate(c.cx, c.cy), CZCoordinate(c.dx, c.dy), &out),
            c.result)
            << c.what;
        // The crossing of the two full lines is written even when it misses the segment, so a
        // caller has to go by the result and not by a changed out.
        if (c.written) {
            EXPECT_TRUE(NearPoint(out, c.x, c.y, kInvariant)) << c.what << ": out holds the lines' crossing";
        } else {
            EXPECT_TRUE(out == kUntouched) << c.what;
        }
    }
}

TEST(Line, IntLineSegmentLineSegmentTable) {
    using R = TIntersectionResult;
    // Here both pairs are limited: y = x ending at (4, 4) does not reach the crossing (5, 5).
    // Segments on one line are Collinear as soon as they share a point, even a single end, and
    // NoIntersection when there is a gap between them.
    for (const LinePair& c : {
             LinePair{"crossing segments", 0, 0, 10, 10, 0, 10, 10, 0, R::OneIntersection},
             LinePair{"crossing on the second only", 0, 0, 4, 4, 0, 10, 10, 0, R::NoIntersection},
             LinePair{"crossing on the first only", 0, 10, 10, 0, 0, 0, 4, 4, R::NoIntersection},
             LinePair{"collinear, touching at one end", 0, 0, 5, 0, 5, 0, 9, 0, R::Collinear},
             LinePair{"collinear, overlapping", 0, 0, 5, 0, 3, 0, 9, 0, R::Collinear},
             LinePair{"collinear, one inside the other", 0, 0, 10, 0, 3, 0, 4, 0, R::Collinear},
             LinePair{"collinear, disjoint", 0, 0, 5, 0, 6, 0, 9, 0, R::NoIntersection},
             LinePair{"collinear north-south, disjoint", 1, 0, 1, 5, 1, 6, 1, 9, R::NoIntersection},
             LinePair{"parallel", 0, 0, 5, 0, 0, 1, 5, 1, R::NoIntersection},
         }) {
        CZCoordinate out;
        EXPECT_EQ(Intersect(CMathLine::IntLineSegmentLineSegment, c, &out), c.result) << c.what;
        // The content of out is checked for a single crossing alone; the other results make no
        // statement about it here.
        if (c.result == R::OneIntersection) {
            EXPECT_TRUE(NearPoint(out, 5, 5)) << c.what;
        }
    }
}

TEST(Line, IsPointOnLineSegmentTable) {
    struct Case {
        const char* what;
        double px, py;
        bool on;
    };
    const CZCoordinate a(0, 0), b(10, 0);
    // The distance across the segment has a small tolerance, between 1e-7 and 1e-6 m. Both ends
    // belong to the segment, but a point 1 mm before the start is already off it.
    for (const Case& c : {
             Case{"inside", 5, 0, true},
             Case{"the end point", 10, 0, true},
             Case{"the start point", 0, 0, true},
             Case{"1e-7 m off", 5, 1e-7, true},
             Case{"1e-6 m off", 5, 1e-6, false},
             Case{"on the extension", 10.5, 0, false},
             Case{"before the start", -0.001, 0, false},
         }) {
        EXPECT_EQ(CMathLine::IsPointOnLineSegment(a, b, CZCoordinate(c.px, c.py)), c.on) << c.what;
    }
}
