// Polygon paths: the unit conversions, the densified segments, closing, areas, the point-in-path
// test, borders within other paths, clipping with rings cut into pieces, and the area filter.

#include "Path.h"
#include "PathHelper.h"

#include "CalculationsTestSupport.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace ORX::Calculations;
using calculations_test::kInf;
using calculations_test::kNaN;
using calculations_test::kPi;
using calculations_test::NearProfilePoint;

namespace {

// For the signed areas of the unit square, whose corners fall on whole units, so only the rounding
// of doubles remains. Points that may have been rounded to a unit are compared with kUnit instead.
constexpr double kClose = 1e-12;
// A tenth of a millimetre, the unit of the paths.
constexpr double kUnit = 1e-4;

// The closed path through the points.
Path Polygon(const std::vector<std::vector<double>>& points) {
    Path path;
    for (const std::vector<double>& p : points) {
        path.addSegment(PathSegment(p[0], p[1]));
    }
    // Closing also turns the path anticlockwise, so callers may list the corners in either
    // direction. Square lists them clockwise and still gets a positive area.
    path.close();
    return path;
}

// The square of the side about the centre, closed.
Path Square(double cx, double cy, double side) {
    const double h = side / 2.0;
    return Polygon({{cx - h, cy - h}, {cx - h, cy + h}, {cx + h, cy + h}, {cx + h, cy - h}});
}

TEST(Path, ConversionsRoundToTenthsOfAMillimetre) {
    struct Case {
        double x, y;
        long long X, Y;
    };
    // A value is scaled by 10000 and rounded to the nearest integer: 12345.6 gives 12346 and -0.4
    // gives 0. The halves tell the rule apart from rounding away from zero: 0.5 becomes 1, but
    // -0.5 becomes 0.
    const Case cases[] = {
        {1.23456, -0.00004, 12346, 0},
        {-1.23456, 0.00007, -12346, 1},
        {0.00005, -0.00005, 1, 0}, // halves upwards
        {1000.0, -1000.0, 10000000, -10000000},
    };
    for (const Case& c : cases) {
        const ClipperLib::IntPoint p = PathHelper::asClipperLibPoint(ProfilePoint(c.x, c.y));
        EXPECT_EQ(p.X, c.X) << c.x;
        EXPECT_EQ(p.Y, c.Y) << c.y;
    }
    const ProfilePoint back = PathHelper::fromClipperLibPoint(ClipperLib::IntPoint(12346, -7));
    EXPECT_EQ(back.x, 12346 * 0.0001);
    EXPECT_EQ(back.y, -7 * 0.0001);
    // One metre is 1e4 units, so a square metre is 1e8 square units.
    EXPECT_EQ(PathHelper::fromClipperLibArea(1e8), 1.0);
    // Values no unit holds: held at the end of the range, or 0 for no number.
    const ClipperLib::IntPoint far = PathHelper::asClipperLibPoint(ProfilePoint(DBL_MAX, -kInf));
    EXPECT_EQ(far.X, ClipperLib::hiRange);
    EXPECT_EQ(far.Y, -ClipperLib::hiRange);
    EXPECT_EQ(PathHelper::asClipperLibPoint(ProfilePoint(kNaN, 1.0)).X, 0);
}

TEST(Path, SegmentsGetAPointPerCentimetre) {
    struct Case {
        double length;
        bool arc;
    };
    // The number of steps is the length in whole centimetres, cut off and held at 100. So 0.005 m
    // gets no step, 0.5 m gets 50 and 5 m gets 100 of 5 cm each. 0.29 is a borderline value: times
    // 100 it comes out just below 29 in doubles and gives 28 steps.
    const Case cases[] = {{0.005, false}, {0.03, false}, {0.29, false}, {0.5, false}, {1.0, false},
                          {5.0, false},   {10.0, false}, {0.205, true}, {3.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.arc ? " arc" : " straight"));
        Path path;
        path.addSegment(PathSegment(0.0, 0.0));
        const double length = c.length;
        if (c.arc) {
            // The arc of radius 1 from (0, 0) turning clockwise about (1, 0): its length is its angle.
            path.addSegment(PathSegment(1.0 - std::cos(length), std::sin(length), 1.0));
        } else {
            path.addSegment(PathSegment(c.length, 0.0));
        }
        // The same multiplication and truncation as for the path are needed here, or borderline
        // lengths would be off by one. The arcs' lengths, 20.5 and 300 in centimetres, keep clear
        // of such borders, since an arc's length recovered from its chord and radius may differ in
        // the last digits.
        const int steps = static_cast<int>(std::min(std::trunc(length * 100.0), 100.0));
        // The start, then the points of the steps (the first of them the start again), then the end.
        ASSERT_EQ(path.numDiscretePathPoints(), static_cast<unsigned int>(steps > 0 ? steps + 2 : 2));
        if (steps > 0) {
            EXPECT_TRUE(NearProfilePoint(path.discretePathPointAt(1), 0.0, 0.0, 0.0));
        }
        const ProfilePoint end = path.discretePathPointAt(path.numDiscretePathPoints() - 1);
        if (!c.arc && steps > 0) {
            // Index 2 is the end of the first step, because index 1 repeats the start. For 0.5 m
            // that is 0.5 / 50 = 0.01.
            EXPECT_TRUE(NearProfilePoint(path.discretePathPointAt(2), length / steps, 0.0, kUnit));
            EXPECT_TRUE(NearProfilePoint(end, c.length, 0.0, kUnit));
        }
        if (c.arc) {
            for (unsigned int i = 0; i < path.numDiscretePathPoints(); ++i) {
                const ProfilePoint p = path.discretePathPointAt(i);
                // Each coordinate is rounded to a unit, so a point of the arc may leave the circle
                // by a fraction of a unit but not by more.
                EXPECT_NEAR(std::hypot(p.x - 1.0, p.y), 1.0, kUnit) << i;
            }
        }
    }
    // The spacing the counts give: 1 cm on a 0.5 m straight, 10 cm on a 10 m one.
    Path tenMetres;
    tenMetres.addSegment(PathSegment(0.0, 0.0));
    tenMetres.addSegment(PathSegment(0.0, 10.0));
    // From index 1 on, point k lies (k - 1) steps along the straight: index 51 is 50 steps of 10
    // cm, or 5 m.
    EXPECT_TRUE(NearProfilePoint(tenMetres.discretePathPointAt(51), 0.0, 5.0, kUnit));
    // An index past the end gives a point of zeros, not an error.
    EXPECT_TRUE(NearProfilePoint(tenMetres.discretePathPointAt(7777), 0.0, 0.0, 0.0));
}

TEST(Path, PointsThatNoUnitHoldsAreDropped) {
    Path path;
    path.addSegment(PathSegment(kNaN, 0.0));
    path.addSegment(PathSegment(0.0, 0.0));
    path.addSegment(PathSegment(DBL_MAX, DBL_MAX));
    path.addSegment(PathSegment(FLT_MAX, FLT_MAX));
    path.addSegment(PathSegment(0.0, 0.001));
    path.addSegment(PathSegment(0.001, kInf));
    // Only (0, 0) and (0, 0.001) remain. The second is a millimetre from the last point kept, too
    // short for a step, so it adds one point. Measured from a dropped point it would have been far
    // away and brought a hundred steps with it.
    ASSERT_EQ(path.numDiscretePathPoints(), 2u);
    EXPECT_TRUE(NearProfilePoint(path.discretePathPointAt(1), 0.0, 0.001, kUnit));
    // Clipping paths that met such points works on what they hold.
    const Path square = Square(0.0, 0.0, 2.0);
    Path dirty;
    for (const std::vector<double>& p :
         std::vector<std::vector<double>>{{0, 0}, {kNaN, 1}, {0, 2}, {2, 2}, {2, 0}}) {
        dirty.addSegment(PathSegment(p[0], p[1]));
    }
    dirty.close();
    // Without its second point the path is still the square from (0, 0) to (2, 2), as that point
    // was to lie between two corners of the same side. It shares the square metre from (0, 0) to
    // (1, 1) with the other.
    EXPECT_NEAR(Path::within(square, dirty).area(), 1.0, 1e-6);
}

TEST(Path, CloseRepeatsTheFirstPointAndRunsAnticlockwise) {
    Path path;
    for (const std::vector<double>& p : std::vector<std::vector<double>>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
        path.addSegment(PathSegment(p[0], p[1]));
    }
    // The corners are given clockwise, hence the minus sign. The area counts the edge from the
    // last point back to the first although the path is still open.
    EXPECT_NEAR(path.area(), -1.0, kClose);
    const unsigned int open = path.numDiscretePathPoints();
    path.close();
    // Closing adds just the first point again; the closing edge is not divided into steps like the
    // others.
    EXPECT_EQ(path.numDiscretePathPoints(), open + 1);
    EXPECT_NEAR(path.area(), 1.0, kClose);
    EXPECT_TRUE(NearProfilePoint(path.discretePathPointAt(0), 0.0, 0.0, 0.0));
    EXPECT_TRUE(NearProfilePoint(path.discretePathPointAt(path.numDiscretePathPoints() - 1), 0.0, 0.0, 0.0));
    // Reversed: the second point now lies along the bottom.
    EXPECT_GT(path.discretePathPointAt(1).x, 0.0);
    // Closing again changes nothing; a single point is left as it is.
    path.close();
    // The path already ends where it starts and runs anticlockwise, so there is neither a point to
    // add nor an order to turn.
    EXPECT_EQ(path.numDiscretePathPoints(), open + 1);
    Path single;
    single.addSegment(PathSegment(1.0, 1.0));
    single.close();
    EXPECT_EQ(single.numDiscretePathPoints(), 1u);
    EXPECT_EQ(single.area(), 0.0);
    EXPECT_EQ(Path().area(), 0.0);
}

TEST(Path, PointInPathIsAnEvenOddTest) {
    const ClipperLib::Path square{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}};
    EXPECT_FALSE(PathHelper::pointInPath(ClipperLib::Path(), ClipperLib::IntPoint(0, 0)));
    EXPECT_TRUE(PathHelper::pointInPath(square, ClipperLib::IntPoint(5000, 5000)));
    EXPECT_FALSE(PathHelper::pointInPath(square, ClipperLib::IntPoint(15000, 5000)));
    EXPECT_FALSE(PathHelper::pointInPath(square, ClipperLib::IntPoint(5000, -1)));
    // Coordinates whose products leave 64 bits.
    const ClipperLib::cInt big = 3000000000000000000LL;
    // Coordinate differences reach 6e18, which 64 bits hold, but their products reach 3.6e37. At
    // this size neighbouring doubles are 512 apart, so the offsets of 5, 7 and 11 units can only
    // be told apart in exact integer arithmetic. The path doesn't repeat its first point: the last
    // edge is implied.
    const ClipperLib::Path huge{{-big, -big}, {big, -big + 7}, {big, big}, {-big + 11, big}};
    EXPECT_TRUE(PathHelper::pointInPath(huge, ClipperLib::IntPoint(0, 0)));
    EXPECT_TRUE(PathHelper::pointInPath(huge, ClipperLib::IntPoint(big - 5, big - 5)));
    EXPECT_FALSE(PathHelper::pointInPath(huge, ClipperLib::IntPoint(big + 5, 0)));
    // Near the top the left edge runs close to x = -big + 11, so this point is outside by about 11
    // units.
    EXPECT_FALSE(PathHelper::pointInPath(huge, ClipperLib::IntPoint(-big, big - 1)));

    Path metres = Square(0.0, 0.0, 2.0);
    EXPECT_TRUE(metres.pointWithin(ProfilePoint(0.5, -0.5)));
    EXPECT_FALSE(metres.pointWithin(ProfilePoint(1.5, 0.0)));
    // Converted to units, the NaN would become 0 and the point (0, 0) lies inside this square. It
    // therefore has to be refused before the conversion.
    EXPECT_FALSE(metres.pointWithin(ProfilePoint(kNaN, 0.0)));
    EXPECT_FALSE(metres.pointWithin(ProfilePoint(DBL_MAX, 0.0)));
}

// The even-odd rule in doubles; points near a crossing, where the integer truncation and the
// rounding of doubles may differ, are not compared.
bool ReferenceWithin(const ClipperLib::Path& path, const ClipperLib::IntPoint& p, double margin,
                     bool& clear) {
    bool inside = false;
    clear = true;
    // Starting j at the last point makes the first edge the one that closes the path.
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
        const double xi = static_cast<double>(path[i].X), yi = static_cast<double>(path[i].Y);
        const double xj = static_cast<double>(path[j].X), yj = static_cast<double>(path[j].Y);
        const double px = static_cast<double>(p.X), py = static_cast<double>(p.Y);
        // An edge counts when exactly one of its ends is above the point. A corner level with the
        // point is so counted consistently for both its edges, and a horizontal edge is never
        // counted, which also keeps the division below from a zero height.
        if ((path[i].Y > p.Y) != (path[j].Y > p.Y)) {
            const double crossing = xi + (xj - xi) * (py - yi) / (yj - yi);
            // Crossings to the left matter too: a point close to one on either side is left out of
            // the comparison, as the two calculations might place it differently.
            clear = clear && std::fabs(px - crossing) > margin;
            if (px < crossing) {
                inside = !inside;
            }
        }
    }
    return inside;
}

TEST(Path, PointInPathAgreesWithTheEvenOddRuleInDoubles) {
    calculations_test::Random random;
    // With the larger extent, differences reach 8e18 and still fit into 64 bits, while their
    // products don't. The smaller one covers ordinary sizes.
    for (const double extent : {1e6, 4e18}) {
        int compared = 0;
        for (int trial = 0; trial < 200; ++trial) {
            ClipperLib::Path path;
            const int n = 3 + trial % 9;
            for (int k = 0; k < n; ++k) {
                path.emplace_back(static_cast<ClipperLib::cInt>(random.Uniform(-extent, extent)),
                                  static_cast<ClipperLib::cInt>(random.Uniform(-extent, extent)));
            }
            for (int q = 0; q < 20; ++q) {
                const ClipperLib::IntPoint p(static_cast<ClipperLib::cInt>(random.Uniform(-extent, extent)),
                                             static_cast<ClipperLib::cInt>(random.Uniform(-extent, extent)));
                bool clear = false;
                // The margin grows with the coordinates as their rounding does: about 2 units for
                // 1e6 and about 4e6 units for 4e18.
                const bool expected = ReferenceWithin(path, p, extent * 1e-12 + 2.0, clear);
                if (clear) {
                    ++compared;
                    EXPECT_EQ(PathHelper::pointInPath(path, p), expected) << "extent " << extent;
                }
            }
        }
        // Each extent tries 200 * 20 = 4000 points. The bound keeps the margin from excluding so
        // many that the agreement would mean little.
        EXPECT_GT(compared, 3500);
    }
}

// Crossings are counted over all the paths together: the centre lies in both squares and so counts
// as outside, while (1.5, 0) lies in the larger one only. Both squares run anticlockwise, so a
// hole needs no opposite direction.
TEST(Path, PointInAHoleIsNotWithin) {
    Pathes ring(Square(0.0, 0.0, 4.0));
    ring.addPath(Square(0.0, 0.0, 2.0));
    EXPECT_FALSE(ring.pointWithin(ProfilePoint(0.0, 0.0)));
    EXPECT_TRUE(ring.pointWithin(ProfilePoint(1.5, 0.0)));
    EXPECT_FALSE(ring.pointWithin(ProfilePoint(2.5, 0.0)));
    EXPECT_FALSE(Pathes().pointWithin(ProfilePoint(0.0, 0.0)));
}

TEST(Path, BorderWithinCountsTheInsidePartsOfEdges) {
    const Pathes unit(Square(0.5, 0.5, 1.0));
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        double length;
    };
    // The paths are open, with two points each. In the case from outside in, the line from x = 1.5
    // to x = 0.25 is within the square from x = 1 on, which leaves 0.75.
    const Case cases[] = {
        {"inside", 0.2, 0.2, 0.2, 0.8, 0.6},
        {"from inside out", 0.5, 0.5, 0.5, 1.5, 0.5},
        {"from outside in", 1.5, 0.25, 0.25, 0.25, 0.75},
        {"across", -2.0, 0.5, 2.0, 0.5, 1.0},
        {"outside", 2.0, 2.0, 3.0, 3.0, 0.0},
    };
    for (const Case& c : cases) {
        Path path;
        path.addSegment(PathSegment(c.x0, c.y0));
        path.addSegment(PathSegment(c.x1, c.y1));
        EXPECT_NEAR(path.borderWithinOtherPathes(unit), c.length, 1e-3) << c.name;
    }
    // The 4 m straight gets edges of 4 cm: the one from x = 0 to x = 0.04 crosses a strip 3 cm
    // wide with both its ends outside, and adds nothing.
    Path crossing;
    crossing.addSegment(PathSegment(-2.0, 0.5));
    crossing.addSegment(PathSegment(2.0, 0.5));
    const Pathes strip(Polygon({{0.005, 0.0}, {0.005, 1.0}, {0.035, 1.0}, {0.035, 0.0}}));
    // An edge is judged by its ends and cut only where one is inside and the other outside. A
    // strip narrower than an edge can therefore be missed, and this exact 0 records that limit.
    EXPECT_EQ(crossing.borderWithinOtherPathes(strip), 0.0);
    // The closed square's whole border lies within a larger one.
    EXPECT_NEAR(Square(0.5, 0.5, 1.0).borderWithinOtherPathes(Pathes(Square(0.5, 0.5, 2.0))), 4.0, 1e-9);
    EXPECT_EQ(Path().borderWithinOtherPathes(unit), 0.0);
}

TEST(Path, FirstIntersectionWithLineTakesTheFirstEdgeCrossed) {
    const Path square = Square(0.5, 0.5, 1.0);
    ProfilePoint crossing(9.0, 9.0);
    ASSERT_TRUE(square.firstIntersectionWithLine(ProfilePoint(0.5, 0.5), ProfilePoint(0.5, 3.0), crossing));
    EXPECT_TRUE(NearProfilePoint(crossing, 0.5, 1.0, kUnit));
    ProfilePoint untouched(9.0, 9.0);
    // The line is taken between its two points only. Prolonged, it would run through the corners
    // (0, 0) and (1, 1), but it ends inside the square, so there is no crossing and the output
    // keeps its value.
    EXPECT_FALSE(square.firstIntersectionWithLine(ProfilePoint(0.2, 0.2), ProfilePoint(0.8, 0.8), untouched));
    EXPECT_TRUE(NearProfilePoint(untouched, 9.0, 9.0, 0.0));
    Pathes two(Square(5.0, 5.0, 1.0));
    two.addPath(square);
    // The line ends at x = 3, before the first path begins at x = 4.5, so the search has to go on
    // to the second path.
    ASSERT_TRUE(two.firstIntersectionWithLine(ProfilePoint(0.5, 0.5), ProfilePoint(3.0, 0.5), crossing));
    EXPECT_TRUE(NearProfilePoint(crossing, 1.0, 0.5, kUnit));
}

TEST(Path, RingIsCutIntoTwoPiecesWithoutHoles) {
    const Pathes ring = Path::without(Square(0.0, 0.0, 2.0), Square(0.0, 0.0, 1.0));
    ASSERT_EQ(ring.numPathes(), 2u);
    // 3 m2 less the cut, 1 m of the ring's height by a unit.
    EXPECT_NEAR(ring.area(), 2.9999, 1e-9);
    for (unsigned int i = 0; i < 2; ++i) {
        const Path piece = ring.pathAt(i);
        EXPECT_GT(piece.area(), 0.0);
        bool left = false, right = false;
        for (unsigned int k = 0; k < piece.numDiscretePathPoints(); ++k) {
            const double x = piece.discretePathPointAt(k).x;
            // Points on the cut itself, at x = 0 or one unit to the right, count for neither side.
            // A piece with points on both sides would still span the hole.
            left = left || x < -kUnit / 2.0;
            right = right || x > kUnit * 1.5;
        }
        EXPECT_NE(left, right) << "each piece on one side of the cut";
    }
    EXPECT_FALSE(ring.pointWithin(ProfilePoint(0.0, 0.0)));
    EXPECT_TRUE(ring.pointWithin(ProfilePoint(0.75, 0.0)));
    EXPECT_TRUE(ring.pointWithin(ProfilePoint(-0.75, 0.0)));
    // There are only two pieces, and an index past the last gives an empty path.
    EXPECT_EQ(ring.pathAt(2).numDiscretePathPoints(), 0u);
    // Given fewer than two paths, the cut has nothing to cut.
    const ClipperLib::Paths one{PathHelper::clipperLibPathFromPath(Square(0, 0, 1))};
    EXPECT_EQ(PathHelper::convertRingToSimplePaths(one).size(), 1u);
}

TEST(Path, ClippingThatFailsGivesTheEmptySet) {
    // Coordinates beyond the range the clipping takes: it refuses them, and the cut gives nothing.
    const ClipperLib::cInt far = ClipperLib::hiRange + 1;
    // The outer path runs anticlockwise and the inner one clockwise, so the ring is well formed
    // and only its size makes the clipping fail. Two paths are needed to get that far, since a
    // single one is handed back without being cut.
    const ClipperLib::Paths ring{{{-far, -far}, {far, -far}, {far, far}, {-far, far}},
                                 {{-10, -10}, {-10, 10}, {10, 10}, {10, -10}}};
    EXPECT_TRUE(PathHelper::convertRingToSimplePaths(ring).empty());
}

TEST(Path, IntersectionAndDifferenceSplitTheArea) {
    const Path a = Square(0.0, 0.0, 2.0);
    const Path b = Square(1.0, 1.0, 2.0);
    // The squares span -1 to 1 and 0 to 2 on both axes and share one square metre, which leaves 3
    // of the first one's 4.
    EXPECT_NEAR(Path::within(a, b).area(), 1.0, 1e-9);
    EXPECT_NEAR(Path::without(a, b).area(), 3.0, 1e-9);
    EXPECT_EQ(Path::within(a, Square(5.0, 5.0, 1.0)).numPathes(), 0u);
    EXPECT_NEAR(Pathes::within(Pathes(a), Pathes()).area(), 0.0, 0.0);
    // Taking away nothing leaves the whole square, and intersecting with nothing leaves no area.
    EXPECT_NEAR(Pathes::without(Pathes(a), Pathes()).area(), 4.0, 1e-9);
}

// A star-shaped polygon about the centre, its vertices at random radii, each side cut into pieces
// of at most half a metre (finer than the steps the densification would add again).
Path RandomStar(calculations_test::Random& random, double cx, double cy, double rMin, double rMax) {
    const int n = 5 + static_cast<int>(random.Uniform(0.0, 10.0));
    std::vector<ProfilePoint> vertices;
    for (int k = 0; k < n; ++k) {
        // The random part stays below 0.8 of a sector, so the vertices keep their order round the
        // centre. Two neighbours are less than 1.8 sectors apart, with five vertices under 130
        // degrees, so the centre stays inside and the outline can't cross itself.
        const double a = 2.0 * kPi * (k + random.Uniform(0.0, 0.8)) / n;
        const double r = random.Uniform(rMin, rMax);
        vertices.push_back(ProfilePoint(cx + r * std::sin(a), cy + r * std::cos(a)));
    }
    Path path;
    for (int k = 0; k < n; ++k) {
        const ProfilePoint& p = vertices[k];
        const ProfilePoint& q = vertices[(k + 1) % n];
        // A side of 1.2 m gives 1 + 2 = 3 pieces of 0.4 m. The loop leaves out the end of the
        // side, as the next side begins with it.
        const int pieces = 1 + static_cast<int>((q - p).length() / 0.5);
        for (int i = 0; i < pieces; ++i) {
            const double t = static_cast<double>(i) / pieces;
            path.addSegment(PathSegment(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t));
        }
    }
    // The last side lacks its end, because no further side begins there. Adding it here divides
    // the last piece into steps like the others.
    path.addSegment(PathSegment(vertices[0].x, vertices[0].y));
    path.close();
    return path;
}

TEST(Path, IntersectionAndDifferenceOfRandomPolygonsMakeTheWhole) {
    calculations_test::Random random;
    for (int trial = 0; trial < 100; ++trial) {
        const Path a = RandomStar(random, 0.0, 0.0, 1.0, 3.0);
        // The second polygon reaches beyond the first, so that no difference is a ring.
        const double direction = random.Uniform(0.0, 2.0 * kPi);
        const double distance = random.Uniform(2.0, 4.0);
        const Path b =
            RandomStar(random, distance * std::sin(direction), distance * std::cos(direction), 2.0, 3.0);
        const double inside = Path::within(a, b).area();
        const double outside = Path::without(a, b).area();
        // What lies inside b and what lies outside it together make up a, whatever the shapes. The
        // tolerance, 100 square units, allows for crossings being rounded to whole units.
        EXPECT_NEAR(inside + outside, a.area(), 1e-6) << "trial " << trial;
        EXPECT_GE(inside, 0.0);
        EXPECT_GE(outside, 0.0);
    }
}

TEST(Path, AreaFilterKeepsPiecesOfTheMinimumSize) {
    // Two clockwise rectangles (negative areas) as a clipping gives them, and a tiny one.
    Pathes pathes;
    for (const double width : {0.3, 0.6, 0.001}) {
        // The points are converted without closing the path, so the clockwise order and with it
        // the negative area are kept.
        pathes.addPath(
            PathHelper::pathFromClipperLibPath({PathHelper::asClipperLibPoint(ProfilePoint(0, 0)),
                                                PathHelper::asClipperLibPoint(ProfilePoint(0, 1)),
                                                PathHelper::asClipperLibPoint(ProfilePoint(width, 1)),
                                                PathHelper::asClipperLibPoint(ProfilePoint(width, 0))}));
    }
    ASSERT_NEAR(pathes.pathAt(0).area(), -0.3, 1e-9);
    // The size is compared without its sign: of 0.3, 0.6 and 0.001 square metres only 0.6 reaches
    // the minimum of 0.5. Compared with the sign, all three would be lost.
    const std::vector<ProfileArea> kept = PathHelper::profileAreasFromPathes(pathes, 0.5);
    ASSERT_EQ(kept.size(), 1u);
    // Building the path from units divides its sides into steps again, so index 2 is 1 cm up the
    // left side. That it lies there and not on the bottom shows that the order wasn't reversed.
    EXPECT_TRUE(NearProfilePoint(kept[0].points()[2], 0.0, 0.01, kUnit));
    EXPECT_EQ(PathHelper::profileAreasFromPathes(pathes, 0.0).size(), 3u);
    EXPECT_EQ(PathHelper::profileAreaFromPath(pathes.pathAt(1)).points().size(),
              pathes.pathAt(1).numDiscretePathPoints());
}

TEST(Path, ConversionsOfWholePathsKeepTheirOrder) {
    const Path square = Square(0.5, 0.5, 1.0);
    const ClipperLib::Path units = PathHelper::clipperLibPathFromPath(square);
    // Going to units converts point for point, the added steps and the closing point included.
    ASSERT_EQ(units.size(), square.numDiscretePathPoints());
    EXPECT_TRUE(units[0] == PathHelper::asClipperLibPoint(square.discretePathPointAt(0)));
    Pathes both(square);
    both.addPath(Square(3.0, 3.0, 1.0));
    const ClipperLib::Paths all = PathHelper::clipperLibPathsFromPathes(both);
    ASSERT_EQ(all.size(), 2u);
    const Pathes back = PathHelper::pathesFromClipperLibPaths(all);
    ASSERT_EQ(back.numPathes(), 2u);
    // The two unit squares don't overlap, so their areas add up to 2. The position of each path is
    // kept as well: index 1 is still a whole square.
    EXPECT_NEAR(back.area(), 2.0, 1e-9);
    EXPECT_NEAR(back.pathAt(1).area(), 1.0, 1e-9);
}

} // namespace
