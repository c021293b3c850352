// The morph's polylines and point sources: loading a profile (duplicate points, closing, radii),
// the derived geometry (segments, area and centroid with arcs, bounding box), the failures of a
// rebuild, translation and the cursor.

#include "morph/MorphPolyline.h"
#include "MorphTestSupport.h"
#include "morph/ThProfilePointSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

// A point carries the radius of the segment that ends in it. No segment ends in the first point,
// so its radius is 0, while the closing point has the same position but the radius of the last
// arc: points 0 and 4 are both (0, 2), with radii 0 and 2.
TEST(ThProfilePointSourceTest, ClosedProfileOfNSegmentsGivesNPlusOnePoints) {
    ThProfilePointSource source(Circle(2.0, true));
    ASSERT_EQ(source.count(), 5);
    // Starting from 7 shows that the radius 0 of the first point is written by getPoint and not
    // left over.
    double x = 7.0, y = 7.0, r = 7.0;
    ASSERT_TRUE(source.getPoint(0, x, y, r));
    EXPECT_NEAR(x, 0.0, kClose);
    EXPECT_NEAR(y, 2.0, kClose);
    EXPECT_EQ(r, 0.0);
    ASSERT_TRUE(source.getPoint(4, x, y, r));
    EXPECT_NEAR(x, 0.0, kClose);
    EXPECT_NEAR(y, 2.0, kClose);
    EXPECT_EQ(r, 2.0);
    EXPECT_TRUE(source.getRadius(2, r));
    EXPECT_EQ(r, 2.0);
    EXPECT_TRUE(source.getY(2, y));
    EXPECT_NEAR(y, -2.0, kClose);

    // Outside the points nothing is written.
    x = y = r = 7.0;
    EXPECT_FALSE(source.getPoint(5, x, y, r));
    EXPECT_FALSE(source.getXY(-1, x, y));
    EXPECT_FALSE(source.getX(5, x));
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 7.0);
    EXPECT_EQ(r, 7.0);

    // A profile without points and a null profile both give a source of 0 points, so building one
    // needs no check beforehand.
    EXPECT_EQ(ThProfilePointSource(ProfilePtr(new ThProfileDefinition())).count(), 0);
    EXPECT_EQ(ThProfilePointSource(ProfilePtr()).count(), 0);
}

// Five source points become four vertices: the closing point merges into vertex 0 and leaves it
// the radius 2 of the last arc in place of its own 0. Without that step the chain would have three
// arcs and one straight.
TEST(MorphPolylineLoadTest, ClosedProfileLoadsAsClosedVerticesWithTheClosingRadiusAtVertexZero) {
    MorphPolyline polyline;
    ASSERT_EQ(polyline.load(ThProfilePointSource(Circle(2.0, true))), 1);
    EXPECT_EQ(polyline.count(), 4);
    EXPECT_TRUE(polyline.isClosed());
    EXPECT_EQ(polyline.arcCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(polyline.vertex(i).radius, 2.0) << i;
        // The links form a ring: vertex 3 is followed by vertex 0, and vertex 0 is preceded by (0
        // + 3) % 4 = 3.
        EXPECT_EQ(polyline.vertex(i).next, (i + 1) % 4);
        EXPECT_EQ(polyline.vertex(i).previous, (i + 3) % 4);
        double cx = 1.0, cy = 1.0;
        ASSERT_TRUE(polyline.getCentre(i, cx, cy));
        EXPECT_NEAR(cx, 0.0, kTight);
        EXPECT_NEAR(cy, 0.0, kTight);
    }
}

// The closing point is the last accepted one, also when a duplicate before it was dropped.
TEST(MorphPolylineLoadTest, VertexZeroTakesTheClosingRadiusAfterDroppedDuplicates) {
    // The third point differs from the second by 3e-5 + 2e-5 = 5e-5 and is dropped, so five of the
    // six points are accepted and the last of them closes the chain. Only the closing point has
    // the radius 2.5, which tells its radius apart from that of a neighbour picked by a shifted
    // index.
    const std::vector<Vertex> points = {{0, 2, 0},  {2, 0, 2},  {2.00003, 0.00002, 2},
                                        {0, -2, 2}, {-2, 0, 2}, {0, 2, 2.5}};
    MorphPolyline polyline;
    ASSERT_EQ(polyline.load(PointListSource(points)), 1);
    EXPECT_EQ(polyline.count(), 4);
    EXPECT_TRUE(polyline.isClosed());
    EXPECT_EQ(polyline.vertex(0).radius, 2.5);
}

TEST(MorphPolylineLoadTest, PointsCloserThanTheToleranceInSummedDifferencesMakeOneVertex) {
    struct Case {
        const char* name;
        double dx, dy; // of the second point from the first
        int vertices;
    };
    const Case cases[] = {
        {"same point", 0.0, 0.0, 4},
        {"sum just below 1e-4", 5e-5, 4e-5, 4},
        // 8.5e-5 apart, but 1.2e-4 in the sum of the differences.
        {"sum above 1e-4", 6e-5, 6e-5, 5},
        {"far", 0.5, 0.0, 5},
    };
    for (const Case& c : cases) {
        MorphPolyline polyline;
        // ClosedSource appends the first point once more, so the source has six points. The
        // closing one never counts as a vertex, which leaves five, or four when the second point
        // falls together with the first.
        ASSERT_EQ(polyline.load(ClosedSource({{0, 0, 0}, {c.dx, c.dy, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}})),
                  1)
            << c.name;
        EXPECT_EQ(polyline.count(), c.vertices) << c.name;
    }
}

TEST(MorphPolylineLoadTest, SourcesWithoutTwoDistinctFinitePointsAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Vertex> points;
        int result;
    };
    // One bad coordinate or radius refuses the whole source; the bad point is not skipped. The
    // last case has finite, distinct points, but an arc of radius 1 spans at most 2 and its chord
    // is 4 long, hence the different result.
    const Case cases[] = {
        {"empty", {}, MorphPolyline::kEmpty},
        {"one point", {{1, 1, 0}}, MorphPolyline::kEmpty},
        {"all within 1e-4", {{1, 1, 0}, {1.00002, 1, 0}, {1, 1.00003, 0}, {1, 1, 0}}, MorphPolyline::kEmpty},
        {"not a number", {{0, 0, 0}, {nan, 1, 0}, {1, 1, 0}, {0, 0, 0}}, MorphPolyline::kEmpty},
        {"infinite radius", {{0, 0, 0}, {1, 0, 0}, {1, 1, HUGE_VAL}, {0, 0, 0}}, MorphPolyline::kEmpty},
        {"chord beyond the diameter",
         {{0, 0, 0}, {4, 0, 1.0}, {4, 4, 0}, {0, 0, 0}},
         MorphPolyline::kChordBeyondDiameter},
    };
    for (const Case& c : cases) {
        MorphPolyline polyline;
        EXPECT_EQ(polyline.load(PointListSource(c.points)), c.result) << c.name;
        // A refused load leaves no vertices behind, also in the chord case, where the points
        // themselves are acceptable.
        EXPECT_EQ(polyline.count(), 0) << c.name;
    }
}

TEST(MorphPolylineLoadTest, RadiiUpToTheToleranceAreStraightAndTurnsFollowTheSign) {
    MorphPolyline polyline;
    // Segment i runs from vertex i to the next one and takes its radius from that next vertex, so
    // the radius 3 at vertex 2 makes segment 1 the arc. Had 1e-12 counted as a radius, the chord
    // of 4 would be beyond the diameter and the load would fail.
    ASSERT_EQ(polyline.load(ClosedSource({{0, 0, 0}, {4, 0, 1e-12}, {4, 4, 3.0}, {0, 4, -3.0}})), 1);
    EXPECT_EQ(polyline.vertex(1).radius, 0.0);
    EXPECT_FALSE(polyline.isArc(0));
    EXPECT_EQ(polyline.vertex(0).turn, 0);
    EXPECT_TRUE(polyline.isArc(1));
    EXPECT_EQ(polyline.vertex(1).turn, 1);
    EXPECT_TRUE(polyline.isArc(2));
    EXPECT_EQ(polyline.vertex(2).turn, -1);
    EXPECT_FALSE(polyline.isArc(3));
    // There are four segments, so index 4 is out of range and answers false.
    EXPECT_FALSE(polyline.isArc(4));
    EXPECT_EQ(polyline.arcCount(), 2);
}

// Unlike load, appendVertex keeps coinciding points and checks nothing, so it is rebuild that has
// to report a chain it can't use. In the second chain the chord is 4 and the diameter 2 * 1.999 =
// 3.998.
TEST(MorphPolylineRebuildTest, ReportsZeroChordsAndChordsBeyondTheDiameter) {
    MorphPolyline zero;
    zero.appendVertex(1, 1, 0);
    zero.appendVertex(1, 1, 0);
    zero.appendVertex(2, 1, 0);
    EXPECT_EQ(zero.rebuild(), MorphPolyline::kZeroChord);

    MorphPolyline beyond;
    beyond.appendVertex(0, 0, 0);
    beyond.appendVertex(4, 0, 1.999);
    EXPECT_EQ(beyond.rebuild(), MorphPolyline::kChordBeyondDiameter);
}

// A half circle whose chord comes out longer than the diameter by rounding alone is the half
// circle; beyond rounding the chord is refused.
TEST(MorphPolylineRebuildTest, HalfCircleWithRoundedChordLoads) {
    const std::vector<Vertex> disc = HalfDisc(2.0, 2.5 * kPi / 180.0);
    const double dx = disc[1].x - disc[0].x, dy = disc[1].y - disc[0].y;
    // This is the squared distance of the arc's centre from its chord, r * r less the square of
    // half the chord. It is 0 for an exact half circle; slightly negative, it has no real square
    // root, so the rebuild must take it as 0. The assertion makes sure the angle of 2.5 degrees
    // really produces that case.
    ASSERT_LT(4.0 - 0.25 * (dx * dx + dy * dy), 0.0)
        << "the fixture's chord must exceed the diameter by rounding";
    MorphPolyline polyline;
    ASSERT_EQ(polyline.load(ThProfilePointSource(Outline(disc))), 1);
    double cx = 1.0, cy = 1.0;
    ASSERT_TRUE(polyline.getCentre(0, cx, cy));
    EXPECT_NEAR(cx, 0.0, kTight);
    EXPECT_NEAR(cy, 0.0, kTight);
    EXPECT_NEAR(std::fabs(polyline.signedArea()), 2.0 * kPi, kTight);

    MorphPolyline beyond;
    beyond.appendVertex(0, 0, 0);
    // Here the squared distance is about -8e-9, millions of times the rounding of doubles near 4,
    // so it must not pass as a half circle.
    beyond.appendVertex(4, 0, 2.0 * (1.0 - 1e-9));
    EXPECT_EQ(beyond.rebuild(), MorphPolyline::kChordBeyondDiameter);
}

TEST(MorphPolylineGeometryTest, SquareHasItsCentroidAtItsCentre) {
    // The signed area changes sign with the direction of the chain, the centroid must not: the
    // sign has to cancel when the moments are divided by the area.
    for (const bool clockwise : {true, false}) {
        MorphPolyline polyline;
        ASSERT_EQ(polyline.load(ThProfilePointSource(UnitSquare(clockwise))), 1);
        ASSERT_TRUE(polyline.computeReference());
        double x = 0.0, y = 0.0;
        polyline.getReference(x, y);
        EXPECT_NEAR(x, 0.5, kClose);
        EXPECT_NEAR(y, 0.5, kClose);
        EXPECT_NEAR(polyline.signedArea(), clockwise ? -1.0 : 1.0, kClose);
        EXPECT_EQ(polyline.orientation(), clockwise ? -1 : 1);
        EXPECT_NEAR(polyline.circumference(), 4.0, kClose);
    }
}

// The centroid of a half disc lies 4r / (3 pi) above its diameter, for r = 1 at 3 + 0.4244 =
// 3.4244. Both vertices lie at y = 3, so the whole area and the top of the box come from the arc
// alone. The shift by 7 shows that the result moves with the outline.
TEST(MorphPolylineGeometryTest, HalfDiscAreaCentroidAndBoxIncludeTheArc) {
    for (const double r : {1.0, 2.5}) {
        for (const double dx : {0.0, 7.0}) {
            MorphPolyline polyline;
            ASSERT_EQ(polyline.load(ThProfilePointSource(Outline(Moved(HalfDisc(r, 0.0), dx, 3.0)))), 1);
            ASSERT_TRUE(polyline.computeReference());
            double x = 0.0, y = 0.0;
            polyline.getReference(x, y);
            EXPECT_NEAR(std::fabs(polyline.signedArea()), kPi * r * r / 2.0, kTight) << r;
            EXPECT_NEAR(x, dx, kTight) << r;
            EXPECT_NEAR(y, 3.0 + 4.0 * r / (3.0 * kPi), kTight) << r;
            EXPECT_NEAR(polyline.maxY(), 3.0 + r, kTight);
            EXPECT_NEAR(polyline.minY(), 3.0, kTight);
            EXPECT_NEAR(polyline.minX(), dx - r, kTight);
            EXPECT_NEAR(polyline.maxX(), dx + r, kTight);
            EXPECT_NEAR(polyline.circumference(), 2.0 * r + kPi * r, kTight);
        }
    }
}

// Arc extremes count only inside their arc: a shallow arc over the top adds its crown, not the
// far side of its circle.
TEST(MorphPolylineGeometryTest, BoxTakesOnlyTheExtremesInsideTheArcs) {
    MorphPolyline polyline;
    ASSERT_EQ(polyline.load(ClosedSource(Horseshoe())), 1);
    // The arc's chord is 4 long, so its centre lies sqrt(2.5 * 2.5 - 2 * 2) = 1.5 below the chord,
    // at y = 0.5, and the crown is at 3. The full circle would reach x = -2.5, x = 2.5 and y = -2,
    // none of which may enter the box.
    EXPECT_NEAR(polyline.maxY(), 2.0 + 2.5 - 1.5, kTight);
    EXPECT_NEAR(polyline.minY(), 0.0, kTight);
    EXPECT_NEAR(polyline.minX(), -2.0, kTight);
    EXPECT_NEAR(polyline.maxX(), 2.0, kTight);
    ASSERT_EQ(polyline.load(ThProfilePointSource(Circle(3.0, false))), 1);
    EXPECT_NEAR(polyline.minX(), -3.0, kTight);
    EXPECT_NEAR(polyline.maxY(), 3.0, kTight);
}

TEST(MorphPolylineTranslateTest, MovesEveryVertexAndReportsAFailingRebuild) {
    MorphPolyline polyline;
    ASSERT_EQ(polyline.load(ClosedSource(Horseshoe())), 1);
    ASSERT_TRUE(polyline.translate(1.0, -2.0));
    EXPECT_NEAR(polyline.vertex(3).x, -1.0, kClose);
    EXPECT_NEAR(polyline.vertex(3).y, 0.0, kClose);
    // The crown moves from 3 to 1, so the box has to follow the vertices.
    EXPECT_NEAR(polyline.maxY(), 1.0, kTight);

    MorphPolyline broken;
    broken.appendVertex(0, 0, 0);
    broken.appendVertex(4, 0, 1.0);
    EXPECT_FALSE(broken.translate(1.0, 1.0));
}

TEST(MorphPolylineTranslateTest, CollapsingTranslationIsAFailure) {
    MorphPolyline polyline;
    ASSERT_EQ(polyline.load(ClosedSource(Rectangle(0, 0, 1, 1))), 1);
    // Next to 1e300 a difference of 1 is lost in a double, so the corners at x = 0 and x = 1 land
    // on the same value and the bottom edge gets a zero chord.
    EXPECT_FALSE(polyline.translate(1e300, 0.0));
}

// Forwards runs anticlockwise round the enclosed area, whichever way the chain was given.
TEST(MorphPolylineCursorTest, ForwardWalksRunAnticlockwise) {
    for (const bool clockwise : {true, false}) {
        MorphPolyline polyline;
        ASSERT_EQ(polyline.load(ThProfilePointSource(UnitSquare(clockwise))), 1);
        // A walk starts at the given vertex and stepWalk returns a negative index once it is
        // round. For the clockwise square, forwards means falling indices: 0, 3, 2, 1.
        polyline.startWalk(1, 0);
        std::vector<int> visited = {polyline.currentIndex(false)};
        for (int i = polyline.stepWalk(); i >= 0; i = polyline.stepWalk()) {
            visited.push_back(i);
            // Stops the test if a walk never reports its end.
            ASSERT_LE(visited.size(), 4u);
        }
        ASSERT_EQ(visited.size(), 4u);
        // From (0, 0) anticlockwise the next corner is (1, 0).
        EXPECT_NEAR(polyline.vertex(visited[1]).x, 1.0, kClose) << clockwise;
        EXPECT_NEAR(polyline.vertex(visited[1]).y, 0.0, kClose) << clockwise;
        polyline.startWalk(-1, 0);
        // With true the cursor gives the corner ahead: backwards from (0, 0) that is (0, 1).
        EXPECT_NEAR(polyline.currentX(true), 0.0, kClose);
        EXPECT_NEAR(polyline.currentY(true), 1.0, kClose);
        EXPECT_FALSE(polyline.currentIsArc());
    }
}

// Walking against the index order reverses the sense of an arc.
TEST(MorphPolylineCursorTest, RadiiAlongTheWalkFollowItsSense) {
    MorphPolyline polyline;
    ASSERT_EQ(polyline.load(ThProfilePointSource(Circle(2.0, true))), 1);
    // The signs below depend on this: the chain is clockwise, so direction 1, which is
    // anticlockwise, runs against the index order and turns the radius 2 into -2, while direction
    // -1 keeps it.
    ASSERT_EQ(polyline.orientation(), -1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(polyline.radiusAlong(i, 1), -2.0);
        EXPECT_EQ(polyline.turnAlong(i, 1), -1);
        EXPECT_EQ(polyline.radiusInto(i, 1), -2.0);
        EXPECT_EQ(polyline.radiusAlong(i, -1), 2.0);
    }
}

TEST(MorphPolylineRayTest, DownwardRayMeetsTheSegmentBelow) {
    MorphPolyline polyline;
    ASSERT_EQ(polyline.load(ClosedSource(Horseshoe())), 1);
    double x = 0.0, y = 0.0;
    // The result is the index of the segment met, here the flat bottom, and x and y receive the
    // point. With nothing below, as from x = 5 further down, it is -1.
    EXPECT_EQ(polyline.findDownwardHit(0.5, 1.0, x, y), 0);
    EXPECT_NEAR(x, 0.5, kClose);
    EXPECT_NEAR(y, 0.0, kClose);
    // Of several segments on the ray, the first in the chain's order counts.
    EXPECT_EQ(polyline.findDownwardHit(1.0, 9.0, x, y), 0);
    EXPECT_EQ(polyline.findDownwardHit(5.0, 1.0, x, y), -1);
    // The angle is in radians, anticlockwise from the x axis, so this ray goes straight up. It
    // meets the arc about (0, 0.5) at y = 0.5 + sqrt(5.25), about 2.79; the ray at angle 0 meets
    // the right wall, segment 1.
    EXPECT_EQ(polyline.findRayHit(1.0, 1.0, kPi / 2.0, x, y), 2);
    EXPECT_NEAR(x, 1.0, kTight);
    EXPECT_NEAR(y, 2.0 - 1.5 + std::sqrt(2.5 * 2.5 - 1.0), kTight);
    EXPECT_EQ(polyline.findRayHit(0.0, 1.0, 0.0, x, y), 1);
    EXPECT_NEAR(x, 2.0, kTight);
}

} // namespace
