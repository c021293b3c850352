// Invariants of straights, arcs and their intersections on random figures. Every test prints its
// seed; ZEPMATH_TEST_SEED replays it.

#include "ZepmathTestSupport.h"

using namespace zeplib;
using namespace zepmath_test;

namespace {

constexpr int kFigures = 2000;
constexpr double kExtent = 5000.0; // coordinates within +-5 km of the origin

// The distance of p from the infinite line through a and b.
double DistanceFromLine(const CZCoordinate& a, const CZCoordinate& b, const CZCoordinate& p) {
    const CZCoordinate d = b - a;
    const CZCoordinate v = p - a;
    return std::fabs(d.East().Double() * v.North().Double() - d.North().Double() * v.East().Double()) /
           d.Length().Double();
}

// An arc of random sign, |R| from 5 to 5000 m and a sweep up to 3 rad, built from its start, its
// start azimuth and its length.
struct Arc {
    CZCoordinate a, b;
    double R;
    double sweep;
    CZCoordinate centre;
    double length;
};

Arc RandomArc(Random& random) {
    Arc arc;
    arc.a = random.Point(kExtent);
    arc.R = random.Sign() * random.LogUniform(5.0, 5000.0);
    arc.sweep = random.Uniform(0.001, 3.0);
    CZAzimuth endAzimuth;
    const bool reached =
        CMathCircle::EndPointAndEndAzi(arc.a, CZAzimuth(random.Uniform(0.0, 2 * kPi)),
                                       std::fabs(arc.R) * arc.sweep, arc.R, arc.b, endAzimuth);
    EXPECT_TRUE(reached);
    arc.centre = CMathCircle::Center(arc.a, arc.b, arc.R);
    arc.length = CMathCircle::Length(arc.a, arc.b, arc.R).Double();
    return arc;
}

::testing::AssertionResult OnArc(const Arc& arc, const CZCoordinate& p) {
    const double off = std::fabs((p - arc.centre).Length().Double() - std::fabs(arc.R));
    CAxisPointSpec foot;
    CMathCircle::Lot(arc.a, arc.b, arc.R, p, &foot);
    const double fromFoot = (p - foot.m_Coordinate).Length().Double();
    if (off <= kInvariant && fromFoot <= kInvariant) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "off the circle by " << off << ", " << fromFoot << " from its foot";
}

} // namespace

TEST(RandomStraights, KleinpunktAndLotAgree) {
    Random random;
    SCOPED_TRACE(::testing::Message() << "seed " << random.Seed());
    for (int i = 0; i < kFigures; ++i) {
        const CZCoordinate a = random.Point(kExtent);
        const CZCoordinate b = random.Point(kExtent);
        const double length = CMathLine::Length(a, b).Double();
        const double s = random.Uniform(0.0, length);
        const double d = random.Uniform(-500.0, 500.0);

        CAxisPointSpec point;
        CMathLine::Kleinpunkt(a, b, s, &point);
        ASSERT_LE(DistanceFromLine(a, b, point.m_Coordinate), kInvariant) << "figure " << i;
        ASSERT_NEAR((point.m_Coordinate - a).Length().Double(), s, kInvariant) << "figure " << i;

        CZCoordinate normal = (b - a).Normal();
        normal.Unit(1.0);
        CAxisPointSpec foot;
        ASSERT_EQ(CMathLine::Lot(a, b, point.m_Coordinate + normal * d, &foot), TPointMathResult::OnElement)
            << "figure " << i;
        ASSERT_NEAR(foot.m_Length.Double(), s, kInvariant) << "figure " << i;
        ASSERT_TRUE(NearPoint(foot.m_Coordinate, point.m_Coordinate, kInvariant)) << "figure " << i;
        ASSERT_EQ(foot.m_Azimuth.Double(), point.m_Azimuth.Double()) << "figure " << i;
    }
}

TEST(RandomArcs, CentreLengthAndEndsAgree) {
    Random random;
    SCOPED_TRACE(::testing::Message() << "seed " << random.Seed());
    for (int i = 0; i < kFigures; ++i) {
        const Arc arc = RandomArc(random);
        const double absR = std::fabs(arc.R);
        ASSERT_NEAR(arc.length, absR * arc.sweep, kInvariant) << "figure " << i << ", R " << arc.R;

        CAxisPointSpec start, end;
        CMathCircle::Kleinpunkt(arc.a, arc.b, arc.R, 0.0, &start);
        CMathCircle::Kleinpunkt(arc.a, arc.b, arc.R, arc.length, &end);
        ASSERT_TRUE(NearPoint(end.m_Coordinate, arc.b, kInvariant)) << "figure " << i;
        // The tangent azimuth turns by the sweep: clockwise on a right-hand arc.
        const CZAngle turn = arc.R > 0 ? end.m_Azimuth - start.m_Azimuth : start.m_Azimuth - end.m_Azimuth;
        ASSERT_NEAR(arc.length, absR * turn.Double(), kInvariant) << "figure " << i;

        CZCoordinate reached;
        CZAzimuth reachedAzimuth;
        ASSERT_TRUE(CMathCircle::EndPointAndEndAzi(arc.a, start.m_Azimuth, arc.length, arc.R, reached,
                                                   reachedAzimuth));
        ASSERT_TRUE(NearPoint(reached, arc.b, kInvariant)) << "figure " << i;
    }
}

TEST(RandomArcs, KleinpunktAndLotAgree) {
    Random random;
    SCOPED_TRACE(::testing::Message() << "seed " << random.Seed());
    for (int i = 0; i < kFigures; ++i) {
        const Arc arc = RandomArc(random);
        const double absR = std::fabs(arc.R);
        const double s = random.Uniform(0.0, arc.length);
        const double d = random.Uniform(-absR / 2, absR / 2);

        CAxisPointSpec point;
        CMathCircle::Kleinpunkt(arc.a, arc.b, arc.R, s, &point);
        ASSERT_NEAR((point.m_Coordinate - arc.centre).Length().Double(), absR, kInvariant) << "figure " << i;
        ASSERT_EQ(point.m_Radius.Double(), arc.R);

        CZCoordinate radial = point.m_Coordinate - arc.centre;
        radial.Unit(1.0);
        CAxisPointSpec foot;
        ASSERT_EQ(CMathCircle::Lot(arc.a, arc.b, arc.R, point.m_Coordinate + radial * d, &foot),
                  TPointMathResult::OnElement)
            << "figure " << i << ", R " << arc.R << ", s " << s << " of " << arc.length;
        ASSERT_NEAR(foot.m_Length.Double(), s, kInvariant) << "figure " << i;
        ASSERT_TRUE(NearPoint(foot.m_Coordinate, point.m_Coordinate, kInvariant)) << "figure " << i;
        ASSERT_NEAR(CZAngle(foot.m_Azimuth.Double() - point.m_Azimuth.Double(), -kPi).Double(), 0.0,
                    kInvariant)
            << "figure " << i;
    }
}

// The lines from the centre through the ends bound the arc; a point on them counts as on the arc
// or just past it, as rounding has it, and gets the end's length either way, never one a whole
// circle away.
TEST(RandomArcs, PointsOnTheRadialLinesThroughTheEndsGetTheEndsLengths) {
    Random random;
    SCOPED_TRACE(::testing::Message() << "seed " << random.Seed());
    for (int i = 0; i < kFigures; ++i) {
        const Arc arc = RandomArc(random);
        const double f = random.Uniform(0.5, 1.5);
        CAxisPointSpec foot;
        CMathCircle::Lot(arc.a, arc.b, arc.R, arc.centre + (arc.a - arc.centre) * f, &foot);
        ASSERT_NEAR(foot.m_Length.Double(), 0.0, kInvariant) << "figure " << i;
        CMathCircle::Lot(arc.a, arc.b, arc.R, arc.centre + (arc.b - arc.centre) * f, &foot);
        ASSERT_NEAR(foot.m_Length.Double(), arc.length, kInvariant) << "figure " << i;
    }
}

// The slope form loses digits on nearly north-south lines and the determinant form far from the
// origin (products of coordinates); on lines within 1 km of the origin and at least 0.1 rad off
// north-south both keep to 1e-9. North-south lines have their own table.
TEST(RandomIntersections, LineCrossingsLieOnBothLines) {
    Random random;
    SCOPED_TRACE(::testing::Message() << "seed " << random.Seed());
    const auto awayFromNorthSouth = [&random]() {
        const double az = random.Uniform(0.1, kPi - 0.1);
        return random.Sign() < 0 ? az + kPi : az;
    };
    for (int i = 0; i < kFigures; ++i) {
        // Two lines through a common point at an angle of at least 0.05 rad.
        const CZCoordinate p = random.Point(1000.0);
        double az1 = 0.0, az2 = 0.0;
        do {
            az1 = awayFromNorthSouth();
            az2 = awayFromNorthSouth();
        } while (std::fabs(std::sin(az1 - az2)) < std::sin(0.05));
        const CZCoordinate a = CMathLine::PointOnLine(p, CZAzimuth(az1), random.Uniform(-300.0, 300.0));
        const CZCoordinate b = CMathLine::PointOnLine(a, CZAzimuth(az1), random.Uniform(1.0, 300.0));
        const CZCoordinate c = CMathLine::PointOnLine(p, CZAzimuth(az2), random.Uniform(-300.0, 300.0));
        const CZCoordinate d = CMathLine::PointOnLine(c, CZAzimuth(az2), random.Uniform(1.0, 300.0));

        CZCoordinate crossing;
        ASSERT_EQ(CMathLine::IntLineLine(a, b, c, d, &crossing), TIntersectionResult::OneIntersection);
        ASSERT_LE(DistanceFromLine(a, b, crossing), kInvariant) << "figure " << i;
        ASSERT_LE(DistanceFromLine(c, d, crossing), kInvariant) << "figure " << i;

        CZCoordinate byAzimuths;
        ASSERT_EQ(CMathLine::IntLineLine(a, (b - a).Azimuth(), c, (d - c).Azimuth(), &byAzimuths),
                  TIntersectionResult::OneIntersection);
        ASSERT_LE(DistanceFromLine(a, b, byAzimuths), kInvariant) << "figure " << i;
        ASSERT_LE(DistanceFromLine(c, d, byAzimuths), kInvariant) << "figure " << i;

        CZCoordinate onSegments;
        if (CMathLine::IntLineSegmentLineSegment(a, b, c, d, &onSegments) ==
            TIntersectionResult::OneIntersection) {
            ASSERT_TRUE(CMathLine::IsPointOnLineSegment(a, b, onSegments)) << "figure " << i;
            ASSERT_TRUE(CMathLine::IsPointOnLineSegment(c, d, onSegments)) << "figure " << i;
        }
    }
}

TEST(RandomIntersections, ArcCrossingsLieOnTheLineAndTheArc) {
    Random random;
    SCOPED_TRACE(::testing::Message() << "seed " << random.Seed());
    int reported = 0;
    for (int i = 0; i < kFigures; ++i) {
        const Arc arc = RandomArc(random);
        // A line through a point near the arc in a random direction.
        CAxisPointSpec near;
        CMathCircle::Kleinpunkt(arc.a, arc.b, arc.R, random.Uniform(-0.2, 1.2) * arc.length, &near);
        const CZCoordinate l1 =
            CMathLine::PointOnLine(near.m_Coordinate, CZAzimuth(random.Uniform(0.0, 2 * kPi)),
                                   random.Uniform(-2.0, 2.0) * std::fabs(arc.R));
        const CZCoordinate l2 = CMathLine::PointOnLine(l1, CZAzimuth(random.Uniform(0.0, 2 * kPi)),
                                                       random.Uniform(1.0, 3.0) * std::fabs(arc.R));

        CZCoordinate out1, out2;
        const TIntersectionResult::Type onArc =
            CMathCircle::IntLineCircleSegment(l1, l2, arc.a, arc.b, arc.R, &out1, &out2);
        if (onArc != TIntersectionResult::NoIntersection) {
            ++reported;
            for (const CZCoordinate& p : {out1, out2}) {
                ASSERT_LE(DistanceFromLine(l1, l2, p), kInvariant) << "figure " << i;
                ASSERT_TRUE(OnArc(arc, p)) << "figure " << i;
            }
        }
        const TIntersectionResult::Type onSegment =
            CMathCircle::IntLineSegmentCircleSegment(l1, l2, arc.a, arc.b, arc.R, &out1, &out2);
        if (onSegment != TIntersectionResult::NoIntersection) {
            for (const CZCoordinate& p : {out1, out2}) {
                ASSERT_TRUE(CMathLine::IsPointOnLineSegment(l1, l2, p)) << "figure " << i;
                ASSERT_TRUE(OnArc(arc, p)) << "figure " << i;
            }
        }
    }
    EXPECT_GT(reported, kFigures / 4) << "the lines should meet many of the arcs";
}

// A half circle whose radius is half its chord, both measured, has a chord longer than 2|R| by
// rounding about as often as a shorter one. The longer ones are the half circle all the same; the
// shorter ones put the centre sqrt(R^2 - |h|^2) off the chord, as their radius says.
TEST(RandomArcs, HalfCirclesWithRoundedRadiiHaveACentre) {
    Random random;
    SCOPED_TRACE(::testing::Message() << "seed " << random.Seed());
    int beyondByRounding = 0;
    for (int i = 0; i < kFigures; ++i) {
        const CZCoordinate a = random.Point(kExtent);
        const CZCoordinate b = random.Point(kExtent);
        const CZCoordinate chord = b - a;
        const double R = random.Sign() * std::hypot(chord.East().Double(), chord.North().Double()) / 2;
        const CZCoordinate half = CZCoordinate(chord) / 2.0;
        const double h = half.Length().Double();
        const double radicand = R * R - h * h;
        if (radicand < 0.0) {
            ++beyondByRounding;
        }
        const double offChord = std::sqrt(std::fmax(radicand, 0.0));

        const CZCoordinate centre = CMathCircle::Center(a, b, R);
        ASSERT_FALSE(IsNaNPoint(centre)) << "figure " << i;
        ASSERT_TRUE(NearPoint(centre, a + half, kInvariant + offChord)) << "figure " << i;
        ASSERT_NEAR(CMathCircle::Length(a, b, R).Double(), kPi * std::fabs(R), kInvariant + 2 * offChord)
            << "figure " << i;
    }
    std::cout << beyondByRounding << " of " << kFigures << " chords exceed 2|R| by rounding\n";
    EXPECT_GT(beyondByRounding, 0);
}
