// The theoretical profile calculator: distances, feet and unrolled lengths on both orientations,
// the point at an unrolled length, radial offsets, the width, the point lists, the transverse
// slope, profiles without segments, and a circle as the oracle of all of them.

#include "ThProfileCalculator.h"
#include "ThProfileDefinition.h"

#include "CalculationsTestSupport.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

using namespace ORX::Calculations;
using calculations_test::Circle;
using calculations_test::kInf;
using calculations_test::kNaN;
using calculations_test::kPi;
using calculations_test::NearProfilePoint;
using calculations_test::ProfilePtr;
using calculations_test::UnitSquare;

namespace {

// Checks the calculator against hand-worked figures on a unit square with corners (0, 0) and (1,
// 1), then against closed formulas on random circles. Most square cases run on chains defined in
// both directions with one expected value, because the sign of a distance and the clockwise length
// must not depend on how the chain was entered. A query is answered through the nearest point of
// the outline, its foot: distance, unrolled length, offset direction and width all start from
// there. The tests share no state; each builds its own calculators.
constexpr double kClose = 1e-12;
// Lengths summed along a few segments.
constexpr double kSummed = 1e-9;

// The distance is signed, negative inside the outline. The foot is the nearest outline point,
// which may be a corner.
struct DistanceCase {
    double x, y;
    double distance;
    double footX, footY;
};

TEST(ThProfileCalculator, DistanceIsPositiveOutsideOnBothOrientations) {
    // For (0.5, 0.75) the top side is 0.25 away and the other sides at least 0.5, so the foot is
    // (0.5, 1) and the distance -0.25. (1.5, 1.5) projects onto no side, so its foot is the corner
    // (1, 1), at sqrt(0.25 + 0.25).
    const DistanceCase cases[] = {
        {0.5, 1.5, 0.5, 0.5, 1.0},
        {0.5, 0.75, -0.25, 0.5, 1.0},
        {1.5, 1.5, std::sqrt(0.5), 1.0, 1.0},
        {-0.25, 0.5, 0.25, 0.0, 0.5},
        // On the tangent through a corner: outside on both orientations.
        {1.5, 1.0, 0.5, 1.0, 1.0},
        {0.0, -0.5, 0.5, 0.0, 0.0},
        {0.5, 0.0, 0.0, 0.5, 0.0},
    };
    for (const bool clockwise : {true, false}) {
        const ThProfileCalculator calculator(UnitSquare(clockwise));
        for (const DistanceCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << (clockwise ? "clockwise " : "anticlockwise ") << c.x << ", " << c.y);
            EXPECT_NEAR(calculator.calcDistanceToProfile(ProfilePoint(c.x, c.y)), c.distance, kClose);
            EXPECT_TRUE(NearProfilePoint(calculator.calcClosestPointOnProfile(ProfilePoint(c.x, c.y)),
                                         c.footX, c.footY, kClose));
        }
    }
}

// The length belongs to the foot, not to the point. (0.5, 1.5) has its foot at (0.5, 1): the left
// side gives 1 and half the top 0.5, together 1.5. On the anticlockwise square the length along
// the chain is taken from the circumference: (0.5, -0.5) lies 0.5 along the bottom, so 4 - 0.5 =
// 3.5.
TEST(ThProfileCalculator, UnrolledLengthCountsClockwiseFromTheStartPoint) {
    struct Case {
        double x, y;
        double unrolled;
    };
    const Case cases[] = {
        {0.5, 1.5, 1.5},
        {1.5, 0.5, 2.5},
        {0.5, -0.5, 3.5},
        {0.00005, 0.00005, 0.0}, // within 0.1 mm of the start point
    };
    for (const bool clockwise : {true, false}) {
        const ThProfileCalculator calculator(UnitSquare(clockwise));
        for (const Case& c : cases) {
            EXPECT_NEAR(calculator.calcDeroledDistanceFromStartPointClockwise(ProfilePoint(c.x, c.y)),
                        c.unrolled, kClose)
                << (clockwise ? "clockwise " : "anticlockwise ") << c.x << ", " << c.y;
        }
    }
    // Farther away with the start point as foot: 0 on the clockwise square, the circumference on
    // the anticlockwise one.
    EXPECT_EQ(ThProfileCalculator(UnitSquare(true))
                  .calcDeroledDistanceFromStartPointClockwise(ProfilePoint(-1, -1)),
              0.0);
    // The point is sqrt(2) from the start point, too far to be snapped to 0. Its foot lies at 0
    // along the chain, which an anticlockwise chain turns into 4 - 0 = 4.
    EXPECT_NEAR(ThProfileCalculator(UnitSquare(false))
                    .calcDeroledDistanceFromStartPointClockwise(ProfilePoint(-1, -1)),
                4.0, kClose);
}

// Both distances at once are the two single calls to the bit: inside, outside, on the outline, at and
// near the start point, with the start point as foot, on a turned profile and on none.
TEST(ThProfileCalculator, BothDistancesAtOnceAreTheTwoSingleCalls) {
    // (0.00005, 0.00005) falls within the snap to the start point and (0.0002, 0.0) just beyond
    // it, so both ways of computing must draw that limit alike. The last two points put a NaN and
    // an infinity through both.
    const ProfilePoint points[] = {{0.5, 1.5},         {0.5, 0.75}, {1.5, 1.5},   {0.5, 0.0},
                                   {0.00005, 0.00005}, {0.0, 0.0},  {-1.0, -1.0}, {0.0002, 0.0},
                                   {3.0, -2.0},        {kNaN, 0.5}, {kInf, 0.0}};
    ThProfileCalculator clockwise(UnitSquare(true));
    ThProfileCalculator anticlockwise(UnitSquare(false));
    ThProfileCalculator turned(UnitSquare(true));
    turned.setTransverseSlopePercent(-40.0);
    ThProfileCalculator circle(Circle(2.0, false));
    ThProfileCalculator empty(ProfilePtr(new ThProfileDefinition()));
    for (const ThProfileCalculator* calculator : {&clockwise, &anticlockwise, &turned, &circle, &empty}) {
        for (const ProfilePoint& p : points) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
            // Both outputs begin at 1, so one left unwritten shows up on the profile without
            // segments, where the single calls give 0.
            double distance = 1.0, unrolled = 1.0;
            calculator->calcDistanceAndDeroledDistance(p, distance, unrolled);
            const double single = calculator->calcDistanceToProfile(p);
            const double singleUnrolled = calculator->calcDeroledDistanceFromStartPointClockwise(p);
            // Bytes are compared because == would call two equal NaN results different and would
            // let 0.0 pass for -0.0.
            EXPECT_EQ(std::memcmp(&distance, &single, sizeof single), 0) << distance << " " << single;
            EXPECT_EQ(std::memcmp(&unrolled, &singleUnrolled, sizeof unrolled), 0)
                << unrolled << " " << singleUnrolled;
        }
    }
}

// This is the inverse of the unrolled length: 1.5 gives (0.5, 1) on both squares, although the
// anticlockwise chain reaches that point after 2.5.
TEST(ThProfileCalculator, PointAtUnrolledLengthLiesOnTheOutline) {
    for (const bool clockwise : {true, false}) {
        const ThProfileCalculator calculator(UnitSquare(clockwise));
        EXPECT_TRUE(NearProfilePoint(calculator.calcPointOnProfileAtDeroledDistance(1.5), 0.5, 1.0, kClose));
        EXPECT_TRUE(NearProfilePoint(calculator.calcPointOnProfileAtDeroledDistance(0.0), 0.0, 0.0, kClose));
        // The full circumference still counts as on the outline and closes at the start point.
        EXPECT_TRUE(NearProfilePoint(calculator.calcPointOnProfileAtDeroledDistance(4.0), 0.0, 0.0, kClose));
        // Lengths outside 0 to 4 are not wrapped, so 5.0 does not become 1.0. These and NaN give
        // DBL_MAX in both coordinates, which callers must test for before using the point.
        for (const double d : {-1.0, 4.0001, 5.0, kNaN}) {
            const ProfilePoint none = calculator.calcPointOnProfileAtDeroledDistance(d);
            EXPECT_EQ(none.x, DBL_MAX) << d;
            EXPECT_EQ(none.y, DBL_MAX) << d;
        }
    }
}

TEST(ThProfileCalculator, RadialOffsetMovesThePointOutwards) {
    struct Case {
        double x, y, offset;
        double toX, toY;
    };
    const double h = std::sqrt(0.5);
    // A positive offset moves outwards even from inside: (0.5, 0.75) goes up through the top side
    // to y = 1.75. (0.25, 0.5) is nearest to the left side, whose outward direction is -x, so -0.5
    // moves it to x = 0.75. Beyond the corner the direction is the diagonal, h in each coordinate
    // per unit.
    const Case cases[] = {
        {0.5, 1.5, 1.0, 0.5, 2.5},         {0.5, 0.75, 1.0, 0.5, 1.75}, {0.25, 0.5, -0.5, 0.75, 0.5},
        {1.5, 1.5, 1.0, 1.5 + h, 1.5 + h}, {0.3, 0.2, 0.0, 0.3, 0.2},
    };
    for (const bool clockwise : {true, false}) {
        const ThProfileCalculator calculator(UnitSquare(clockwise));
        for (const Case& c : cases) {
            EXPECT_TRUE(NearProfilePoint(calculator.applyRadialOffset(ProfilePoint(c.x, c.y), c.offset),
                                         c.toX, c.toY, kClose))
                << (clockwise ? "clockwise " : "anticlockwise ") << c.x << ", " << c.y;
        }
    }
}

// The width is measured from the foot, so the point's own distance to the outline does not enter.
// (0.5, 1.2) crosses from the top side to the bottom, (0.1, 0.4) from the left side to the right,
// both 1.
TEST(ThProfileCalculator, DiameterRunsAlongTheNormalToTheOtherSide) {
    const ThProfileCalculator calculator(UnitSquare(true));
    EXPECT_NEAR(calculator.diameterAtProfilePoint(ProfilePoint(0.5, 1.2)), 1.0, kClose);
    EXPECT_NEAR(calculator.diameterAtProfilePoint(ProfilePoint(0.1, 0.4)), 1.0, kClose);
    const ThProfileCalculator circle(Circle(2.0, false));
    EXPECT_NEAR(circle.diameterAtProfilePoint(ProfilePoint(0.3, 0.4)), 4.0, kSummed);
}

TEST(ThProfileCalculator, PointListsRunClockwiseFromTheStartPoint) {
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "anticlockwise");
        const ThProfileCalculator calculator(UnitSquare(clockwise));
        // 4 / 0.3 = 13.3 makes 13 points, 4 / 0.4 = 10 makes 10, the last at 3.6 from the start
        // in the direction of definition; the anticlockwise list is that one reversed behind its
        // start point.
        for (const double interval : {0.3, 0.4}) {
            // The interval is kept as given and not stretched to fit, so with 0.3 the gap that
            // closes the outline is 4 - 3.6 = 0.4.
            const std::vector<ProfilePoint> points = calculator.pointsOnProfileByInterval(interval);
            ASSERT_EQ(points.size(), interval == 0.3 ? 13u : 10u);
            EXPECT_TRUE(NearProfilePoint(points.front(), 0.0, 0.0, kClose));
            // On the anticlockwise square the point at 3.6 along the chain comes second after the
            // reversal. It lies 0.6 down the left side, at (0, 0.4), for either interval.
            EXPECT_TRUE(NearProfilePoint(points[1], 0.0, clockwise ? interval : 0.4, kSummed));
            EXPECT_TRUE(NearProfilePoint(points.back(), clockwise ? 0.4 : interval, 0.0, kSummed));
        }
        const std::vector<ProfilePoint> vertices = calculator.vertexPoints();
        ASSERT_EQ(vertices.size(), 4u);
        const double expected[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            // A tolerance of zero, because vertices are handed back as they were given, with no
            // arithmetic on an unturned profile.
            EXPECT_TRUE(NearProfilePoint(vertices[i], expected[i][0], expected[i][1], 0.0)) << i;
        }
        const std::vector<ProfilePoint> even = calculator.pointsOnProfileByFixedNumber(8);
        ASSERT_EQ(even.size(), 8u);
        // Here the spacing is derived from the count: 4 / 8 = 0.5, so point 7 stands at 3.5, the
        // middle of the bottom side.
        EXPECT_TRUE(NearProfilePoint(even[1], 0.0, 0.5, kClose));
        EXPECT_TRUE(NearProfilePoint(even[7], 0.5, 0.0, kClose));
        EXPECT_TRUE(calculator.pointsOnProfileByFixedNumber(0).empty());
    }
}

TEST(ThProfileCalculator, IntervalThatIsNotPositiveAndFiniteGivesNoPoints) {
    const ThProfileCalculator calculator(UnitSquare(true));
    // The last two intervals are positive, but their counts cannot be used: 4 / 1e-300 is beyond
    // any integer type and 4 / DBL_MIN overflows to infinity.
    for (const double interval : {0.0, -0.3, -0.0, kNaN, kInf, -kInf, 1e-300, DBL_MIN}) {
        EXPECT_TRUE(calculator.pointsOnProfileByInterval(interval).empty()) << interval;
    }
    // Longer than the outline: the count rounds to 1 up to twice its length.
    EXPECT_EQ(calculator.pointsOnProfileByInterval(7.9).size(), 1u);
    // 4 / 7.9 = 0.506 rounds to 1, while 4 / 8.1 = 0.494 rounds to 0 and leaves the list empty.
    EXPECT_TRUE(calculator.pointsOnProfileByInterval(8.1).empty());
}

// An up offset cuts the outline with a horizontal line, a right offset with a vertical one. The
// order is that of the segments and not of the coordinates: at x = 0.25 the top crossing precedes
// the bottom one because the chain reaches the top side first.
TEST(ThProfileCalculator, CrossingsAtAnOffsetComeInChainOrder) {
    const ThProfileCalculator calculator(UnitSquare(true));
    std::vector<ProfilePoint> points = calculator.profilePointsAtGivenUpOffset(0.5);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(NearProfilePoint(points[0], 0.0, 0.5, kClose));
    EXPECT_TRUE(NearProfilePoint(points[1], 1.0, 0.5, kClose));
    EXPECT_TRUE(calculator.profilePointsAtGivenUpOffset(2.0).empty());
    points = calculator.profilePointsAtGivenRightOffset(0.25);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(NearProfilePoint(points[0], 0.25, 1.0, kClose));
    EXPECT_TRUE(NearProfilePoint(points[1], 0.25, 0.0, kClose));
}

// A slope of 100 percent is 45 degrees, which takes (x, y) to (h(x + y), h(y - x)). Points go in
// and come out in the turned section, while lengths and distances keep their values from the
// unturned square.
TEST(ThProfileCalculator, TransverseSlopeTurnsTheProfileClockwise) {
    const ProfilePtr square = UnitSquare(true);
    ThProfileCalculator calculator(square);
    calculator.setTransverseSlopePercent(100.0);
    const double h = std::sqrt(0.5);
    // The profile point (0, 1) stands at (h, h) in the section.
    EXPECT_NEAR(calculator.calcDistanceToProfile(ProfilePoint(h, h)), 0.0, kClose);
    // (0.5, 1.5) of the profile frame, 0.5 above the top side.
    const ProfilePoint p(0.5 * h + 1.5 * h, -0.5 * h + 1.5 * h);
    EXPECT_NEAR(calculator.calcDistanceToProfile(p), 0.5, kClose);
    // The foot (0.5, 1) of the profile frame turns to (1.5h, 0.5h).
    EXPECT_TRUE(NearProfilePoint(calculator.calcClosestPointOnProfile(p), 1.5 * h, 0.5 * h, kClose));
    EXPECT_NEAR(calculator.calcDeroledDistanceFromStartPointClockwise(p), 1.5, kClose);
    EXPECT_TRUE(NearProfilePoint(calculator.calcPointOnProfileAtDeroledDistance(1.0), h, h, kClose));
    // The top side's outward direction (0, 1) turns to (h, h), so an offset of 1 adds h to both
    // coordinates.
    EXPECT_TRUE(NearProfilePoint(calculator.applyRadialOffset(p, 1.0), p.x + h, p.y + h, kClose));
    const std::vector<ProfilePoint> vertices = calculator.vertexPoints();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_TRUE(NearProfilePoint(vertices[2], 2.0 * h, 0.0, kClose));
    // The line is level in the section, not in the profile frame. It cuts the turned left and top
    // sides at their midpoints, where the unturned square would be cut on its left and right
    // sides.
    const std::vector<ProfilePoint> crossings = calculator.profilePointsAtGivenUpOffset(0.5 * h);
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(NearProfilePoint(crossings[0], 0.5 * h, 0.5 * h, kClose));
    EXPECT_TRUE(NearProfilePoint(crossings[1], 1.5 * h, 0.5 * h, kClose));
}

// The results differ by method: distance and length are 0, the closest point is the point asked
// for, an offset gives (0, 0), and a missing point or width is DBL_MAX. A distance of 0 therefore
// does not prove that a point lies on an outline.
TEST(ThProfileCalculator, ProfileWithoutSegmentsGivesTheFixedValues) {
    const ThProfileCalculator calculator(ProfilePtr(new ThProfileDefinition()));
    const ProfilePoint p(0.5, 1.5);
    EXPECT_EQ(calculator.calcDistanceToProfile(p), 0.0);
    EXPECT_TRUE(NearProfilePoint(calculator.calcClosestPointOnProfile(p), 0.5, 1.5, 0.0));
    EXPECT_EQ(calculator.calcDeroledDistanceFromStartPointClockwise(p), 0.0);
    EXPECT_TRUE(NearProfilePoint(calculator.applyRadialOffset(p, 1.0), 0.0, 0.0, 0.0));
    EXPECT_EQ(calculator.calcPointOnProfileAtDeroledDistance(0.0).x, DBL_MAX);
    EXPECT_EQ(calculator.diameterAtProfilePoint(p), DBL_MAX);
    EXPECT_TRUE(calculator.pointsOnProfileByInterval(0.1).empty());
    EXPECT_TRUE(calculator.pointsOnProfileByFixedNumber(5).empty());
    EXPECT_TRUE(calculator.vertexPoints().empty());
    EXPECT_TRUE(calculator.profilePointsAtGivenUpOffset(0.0).empty());
    EXPECT_TRUE(calculator.profilePointsAtGivenRightOffset(0.0).empty());
    // Without a definition at all, the same.
    const ThProfileCalculator none((boost::shared_ptr<const ThProfileDefinition>()));
    EXPECT_EQ(none.calcDistanceToProfile(p), 0.0);
    EXPECT_EQ(none.diameterAtProfilePoint(p), DBL_MAX);
}

// A circle of radius R about the origin, as four quarter arcs from (0, R): the distance of p is
// |p| - R, its foot R p / |p|, its unrolled length R times its direction from up, clockwise.
TEST(ThProfileCalculator, CircleAnswersAsItsGeometry) {
    calculations_test::Random random;
    for (int trial = 0; trial < 200; ++trial) {
        const double R = random.Uniform(0.5, 8.0);
        const bool clockwise = trial % 2 == 0;
        const ProfilePtr circle = Circle(R, clockwise);
        // The fixture is checked first, so that a wrong circle stops the test before its answers
        // are compared with the formulas.
        ASSERT_EQ(circle->isDefinedClockwise(), clockwise);
        ASSERT_NEAR(circle->getCircumference(), 2.0 * kPi * R, 1e-9 * R);
        const ThProfileCalculator calculator(circle);
        // Directions away from the start point, where the unrolled length jumps.
        const double direction = random.Uniform(0.01, 2.0 * kPi - 0.01);
        // From 0.2 R to 3 R covers both sides of the outline and keeps away from the centre, where
        // no single foot exists.
        const double r = random.Uniform(0.2, 3.0) * R;
        // Sine goes with x and cosine with y because the direction counts clockwise from up: a
        // quarter turn gives (r, 0).
        const ProfilePoint p(r * std::sin(direction), r * std::cos(direction));
        SCOPED_TRACE(testing::Message() << "R " << R << " p (" << p.x << ", " << p.y << ")"
                                        << (clockwise ? " clockwise" : " anticlockwise"));
        const double tolerance = 1e-9 * R;
        EXPECT_NEAR(calculator.calcDistanceToProfile(p), r - R, tolerance);
        const ProfilePoint foot = calculator.calcClosestPointOnProfile(p);
        EXPECT_TRUE(NearProfilePoint(foot, R * p.x / r, R * p.y / r, tolerance));
        const double unrolled = calculator.calcDeroledDistanceFromStartPointClockwise(p);
        EXPECT_NEAR(unrolled, R * direction, tolerance);
        const ProfilePoint back = calculator.calcPointOnProfileAtDeroledDistance(unrolled);
        EXPECT_TRUE(NearProfilePoint(back, foot.x, foot.y, tolerance));
        // An inward move takes at most half of r, so the point cannot pass the centre and its
        // distance from there stays r + d.
        const double d = random.Uniform(-0.5 * r, R);
        const ProfilePoint moved = calculator.applyRadialOffset(p, d);
        EXPECT_NEAR(moved.length(), r + d, tolerance);
        // A cross product of zero means that the point moved along its own line through the
        // centre. The product is an area, hence the further factor R in the tolerance.
        EXPECT_NEAR(moved.x * p.y - moved.y * p.x, 0.0, tolerance * R);
        EXPECT_NEAR(calculator.diameterAtProfilePoint(p), 2.0 * R, tolerance);
    }
}

} // namespace
