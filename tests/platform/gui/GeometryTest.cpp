// Geometry objects of the map: shared ownership through Ptr, and circular arcs (centre, direction, sweep,
// a radius too small for the chord).

#include "GmpGeometry.h"
#include "PlatformTest.h"
#include "PltTrace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTol = 1e-12;
constexpr double kPi = 3.141592653589793;

class GeometryTest : public PLT::test::PlatformTest {};

// Counts its destructions.
struct Counted : GMP::Point3DC {
    static int destroyed;
    Counted() : GMP::Point3DC(0, 0) {}
    ~Counted() override { ++destroyed; }
};
int Counted::destroyed = 0;

TEST_F(GeometryTest, TheLastPtrDeletesTheObjectAndCopiesShareIt) {
    Counted::destroyed = 0;
    {
        GMP::Ptr<Counted> a = new Counted();
        GMP::Ptr<GMP::GeometryC> b = a; // to the base
        EXPECT_EQ(a->GetReferenceCount(), 2);
        {
            GMP::Ptr<GMP::GeometryC> c = b;
            GMP::Ptr<GMP::GeometryC> moved = std::move(c);
            EXPECT_EQ(a->GetReferenceCount(), 3);
            EXPECT_TRUE(c.IsNull());
        }
        a.reset();
        EXPECT_EQ(Counted::destroyed, 0);
        EXPECT_EQ(b->GetKind(), GMP::GeometryKind::Point);
    }
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST_F(GeometryTest, APointWithoutHeightSaysSo) {
    const GMP::Point3DC plan(1.5, -2.0, GMP::UNDEFINED_HEIGHT);
    const GMP::Point3DC full(1.5, -2.0, 300.25);
    EXPECT_FALSE(plan.HasHeight());
    EXPECT_TRUE(full.HasHeight());
    EXPECT_EQ(plan.Describe(), "point(1.5, -2)");
    EXPECT_EQ(full.Describe(), "point(1.5, -2; h 300.25)");
}

TEST_F(GeometryTest, ArcsTakeTheMinorArcInTheirDirection) {
    // y up: from (1, 0) to (0, 1) with radius 1 anticlockwise the centre is the origin; clockwise it is
    // (1, 1).
    struct Case {
        double x1, y1, x2, y2, radius;
        bool clockwise;
        double cx, cy, sweep;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 1, false, 0, 0, kPi / 2},
        {1, 0, 0, 1, 1, true, 1, 1, -kPi / 2},
        {-1, 0, 1, 0, 1, true, 0, 0, -kPi}, // a semicircle over the top
        {-1, 0, 1, 0, 1, false, 0, 0, kPi}, // under the bottom
        {0, 0, 2, 0, 5, false, 1, std::sqrt(24.0), 2 * std::asin(0.2)},
    };
    for (const Case& c : cases) {
        const GMP::CircularArcC arc(GMP::Point3DC(c.x1, c.y1), GMP::Point3DC(c.x2, c.y2), c.radius,
                                    c.clockwise);
        EXPECT_NEAR(arc.GetCentre().x, c.cx, kTol) << arc.Describe();
        EXPECT_NEAR(arc.GetCentre().y, c.cy, kTol) << arc.Describe();
        EXPECT_NEAR(arc.GetSweep(), c.sweep, kTol) << arc.Describe();
        // The arc runs from its start to its end at the radius from the centre.
        for (double t : {0.0, 0.25, 0.5, 1.0}) {
            const GMP::PlanPointC p = arc.PointAt(t);
            EXPECT_NEAR(std::hypot(p.x - c.cx, p.y - c.cy), c.radius, 1e-9) << arc.Describe() << " t " << t;
        }
        EXPECT_NEAR(arc.PointAt(1.0).x, c.x2, kTol);
        EXPECT_NEAR(arc.PointAt(1.0).y, c.y2, kTol);
    }
    // The semicircle over the top passes (0, 1).
    const GMP::CircularArcC top(GMP::Point3DC(-1, 0), GMP::Point3DC(1, 0), 1, true);
    EXPECT_NEAR(top.PointAt(0.5).y, 1.0, kTol);
}

TEST_F(GeometryTest, ARadiusBelowHalfTheChordIsRaisedToItWithATrace) {
    for (double radius : {0.5, -3.0, std::nan("")}) {
        PLT::Trace::clear();
        const GMP::CircularArcC arc(GMP::Point3DC(0, 0), GMP::Point3DC(4, 0), radius, false);
        EXPECT_EQ(arc.GetRadius(), 2.0);
        EXPECT_NEAR(arc.GetSweep(), kPi, kTol);
        EXPECT_EQ(PLT::Trace::count("raised to it"), 1u);
    }
}

TEST_F(GeometryTest, DegenerateArcsStayFiniteAndOutlinesAreBounded) {
    const GMP::CircularArcC point(GMP::Point3DC(3, 3), GMP::Point3DC(3, 3), 2, true);
    EXPECT_EQ(point.GetSweep(), 0.0);
    EXPECT_EQ(point.PointAt(0.5).x, 3.0);
    const GMP::CircularArcC flat(GMP::Point3DC(0, 0), GMP::Point3DC(2, 0), INFINITY, true);
    EXPECT_EQ(flat.PointAt(0.5).x, 1.0); // an infinite radius is the straight line
    EXPECT_EQ(flat.PointAt(0.5).y, 0.0);
    const GMP::CircularArcC half(GMP::Point3DC(-1, 0), GMP::Point3DC(1, 0), 1, true);
    EXPECT_EQ(half.Outline(0.0).size(), 721u); // at most 720 pieces, whatever the step
    EXPECT_EQ(half.Outline(kPi / 4).size(), 5u);
}

} // namespace
