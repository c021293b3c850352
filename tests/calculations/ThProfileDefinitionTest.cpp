// The theoretical profile definition: its chain of segments, the accessors, the circumference,
// the orientation, and arcs that could not be computed as given.

#include "ThProfileDefinition.h"
#include "ThProfileCalculator.h"

#include "CalculationsTestSupport.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace ORX::Calculations;
using calculations_test::kNaN;
using calculations_test::kPi;
using calculations_test::NearProfilePoint;
using calculations_test::Outline;
using calculations_test::ProfilePtr;
using calculations_test::UnitSquare;

namespace {

// Builds chains of straights and arcs one segment at a time and reads back what was stored. Each
// added segment can change the circumference and the orientation, so several tests query between
// additions, and the order of the calls is part of what they check. Where a stored value matters
// for later geometry, the finished chain is also given to a calculator, which shows the effect on
// lengths and distances.
constexpr double kClose = 1e-12;

TEST(ThProfileDefinition, NewDefinitionIsEmptyAndClockwise) {
    const ThProfileDefinition profile;
    EXPECT_EQ(profile.getNumSegments(), 0u);
    EXPECT_EQ(profile.getCircumference(), 0.0);
    EXPECT_TRUE(profile.isDefinedClockwise());
    // Beyond the segments: (0, 0) and 0.
    EXPECT_TRUE(NearProfilePoint(profile.getSegmentStartAt(0), 0.0, 0.0, 0.0));
    EXPECT_TRUE(NearProfilePoint(profile.getSegmentEndAt(0), 0.0, 0.0, 0.0));
    EXPECT_EQ(profile.getSegmentRadiusAt(0), 0.0);
}

// The return value tells that the segment was accepted. Circumference and orientation still hold
// their initial values after it, although the straight has length 1.
TEST(ThProfileDefinition, OneStraightHasNoCircumferenceYet) {
    ThProfileDefinition profile;
    EXPECT_TRUE(profile.addSegmentStraight(0, 0, 1, 0));
    EXPECT_EQ(profile.getNumSegments(), 1u);
    EXPECT_TRUE(NearProfilePoint(profile.getSegmentStartAt(0), 0.0, 0.0, 0.0));
    EXPECT_TRUE(NearProfilePoint(profile.getSegmentEndAt(0), 1.0, 0.0, 0.0));
    EXPECT_EQ(profile.getSegmentRadiusAt(0), 0.0);
    EXPECT_EQ(profile.getCircumference(), 0.0);
    EXPECT_TRUE(profile.isDefinedClockwise());
    EXPECT_TRUE(NearProfilePoint(profile.getSegmentStartAt(1), 0.0, 0.0, 0.0));
    EXPECT_TRUE(NearProfilePoint(profile.getSegmentEndAt(1), 0.0, 0.0, 0.0));
    // The largest unsigned index wraps to 0 when one is added, so a range check made on index + 1
    // would let it through.
    EXPECT_TRUE(NearProfilePoint(profile.getSegmentEndAt(~0u), 0.0, 0.0, 0.0));
}

TEST(ThProfileDefinition, OrientationFollowsTheOutline) {
    struct Case {
        const char* name;
        ProfilePtr profile;
        bool clockwise;
        double circumference;
    };
    // In an outline entry the radius belongs to the segment that leaves the point, and the last
    // segment returns to the first point. The sign of the radius changes neither result here: four
    // quarter arcs of radius 1 or -1 measure 4 * pi / 2, and the order of the points decides the
    // orientation.
    const Case cases[] = {
        {"square up the left side first", UnitSquare(true), true, 4.0},
        {"square along the bottom first", UnitSquare(false), false, 4.0},
        {"triangle", Outline({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}), true, 2.0 + std::sqrt(2.0)},
        {"quarter arcs of radius +1", Outline({{0, 1, 1}, {1, 0, 1}, {0, -1, 1}, {-1, 0, 1}}), true,
         2.0 * kPi},
        {"quarter arcs of radius -1", Outline({{0, 1, -1}, {1, 0, -1}, {0, -1, -1}, {-1, 0, -1}}), true,
         2.0 * kPi},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.profile->isDefinedClockwise(), c.clockwise) << c.name;
        EXPECT_NEAR(c.profile->getCircumference(), c.circumference, 1e-12) << c.name;
    }
    const ProfilePtr arcs = Outline({{0, 1, -1}, {1, 0, -1}, {0, -1, -1}, {-1, 0, -1}});
    ASSERT_EQ(arcs->getNumSegments(), 4u);
    EXPECT_EQ(arcs->getSegmentRadiusAt(2), -1.0);
    EXPECT_TRUE(NearProfilePoint(arcs->getSegmentStartAt(3), -1.0, 0.0, 0.0));
    EXPECT_TRUE(NearProfilePoint(arcs->getSegmentEndAt(3), 0.0, 1.0, 0.0));
}

TEST(ThProfileDefinition, GivenStartPointMeasuresTheSegmentOnly) {
    // The third side is given from (7, 7): its length, sqrt(85), advances the unrolled length,
    // while it runs from the end of the second side, (1, 1), to (1, 0).
    const boost::shared_ptr<ThProfileDefinition> profile(new ThProfileDefinition());
    profile->addSegmentStraight(0, 0, 0, 1);
    profile->addSegmentStraight(0, 1, 1, 1);
    profile->addSegmentStraight(7, 7, 1, 0);
    profile->addSegmentStraight(1, 0, 0, 0);
    EXPECT_TRUE(NearProfilePoint(profile->getSegmentStartAt(2), 1.0, 1.0, 0.0));
    EXPECT_TRUE(NearProfilePoint(profile->getSegmentEndAt(2), 1.0, 0.0, 0.0));
    // The circumference uses the joined-up ends, so the third side counts as 1 here and not as
    // sqrt(85).
    EXPECT_NEAR(profile->getCircumference(), 4.0, kClose);
    const ThProfileCalculator calculator(profile);
    const double total = 3.0 + std::sqrt(85.0);
    // The first three segments advance the length to 2 + 9.22 = 11.22, so total - 0.5 = 11.72
    // falls halfway along the fourth, from (1, 0) to (0, 0). Lengths well above the circumference
    // of 4 are thus valid for this chain.
    EXPECT_TRUE(
        NearProfilePoint(calculator.calcPointOnProfileAtDeroledDistance(total - 0.5), 0.5, 0.0, 1e-9));
    EXPECT_TRUE(NearProfilePoint(calculator.calcPointOnProfileAtDeroledDistance(total), 0.0, 0.0, 1e-9));
}

// A reset drops the segments but not the orientation, so a reused definition can report
// anticlockwise where a new one reports clockwise. The value may be relied on again once a second
// segment gives the chain three points to turn through.
TEST(ThProfileDefinition, ResetKeepsTheOrientationUntilTheSecondSegment) {
    ThProfileDefinition profile;
    profile.addSegmentStraight(0, 0, 1, 0);
    profile.addSegmentStraight(1, 0, 1, 1);
    profile.addSegmentStraight(1, 1, 0, 1);
    profile.addSegmentStraight(0, 1, 0, 0);
    ASSERT_FALSE(profile.isDefinedClockwise());
    profile.resetThProfile();
    EXPECT_EQ(profile.getNumSegments(), 0u);
    EXPECT_FALSE(profile.isDefinedClockwise());
    // Up, then right: a clockwise start.
    profile.addSegmentStraight(0, 0, 0, 1);
    EXPECT_FALSE(profile.isDefinedClockwise());
    profile.addSegmentStraight(0, 1, 1, 1);
    EXPECT_TRUE(profile.isDefinedClockwise());
}

// Negative zero must take the same path as zero. Both sides then measure their chord of 1, which
// makes the circumference exactly 4 and the length to (0.5, 1) the usual 1.5.
TEST(ThProfileDefinition, ArcOfRadiusZeroIsStoredAsAStraight) {
    const ProfilePtr profile(new ThProfileDefinition());
    EXPECT_TRUE(profile->addSegmentArc(0, 0, 0, 1, 0.0));
    EXPECT_TRUE(profile->addSegmentArc(0, 1, 1, 1, -0.0));
    profile->addSegmentStraight(1, 1, 1, 0);
    profile->addSegmentStraight(1, 0, 0, 0);
    EXPECT_EQ(profile->getSegmentRadiusAt(0), 0.0);
    EXPECT_EQ(profile->getCircumference(), 4.0);
    const ThProfileCalculator calculator(profile);
    EXPECT_NEAR(calculator.calcDeroledDistanceFromStartPointClockwise(ProfilePoint(0.5, 1.5)), 1.5, kClose);
}

// A chord of 4 needs a radius of at least 2; with 1 the half angle would be the arcsine of 2,
// which is NaN and would spread to every later length.
TEST(ThProfileDefinition, ArcTooShortForItsChordIsTheHalfCircle) {
    // A crown from (-2, 0) to (2, 0) given with radius 1 (or -1) over a straight invert: stored as
    // the half circle of radius 2 (-2), so every length and distance stays finite.
    for (const double radius : {1.0, -1.0}) {
        const ProfilePtr profile(new ThProfileDefinition());
        EXPECT_TRUE(profile->addSegmentArc(-2, 0, 2, 0, radius));
        profile->addSegmentStraight(2, 0, -2, 0);
        EXPECT_EQ(profile->getSegmentRadiusAt(0), 2.0 * radius);
        EXPECT_NEAR(profile->getCircumference(), 2.0 * kPi + 4.0, 1e-9);
        const ThProfileCalculator calculator(profile);
        // Run from left to right, a positive radius bulges upwards and a negative one downwards.
        // The point is placed 1 beyond the top or bottom of the half circle, at y = 2 or -2.
        const double y = radius > 0.0 ? 3.0 : -3.0;
        EXPECT_NEAR(calculator.calcDistanceToProfile(ProfilePoint(0.0, y)), 1.0, 1e-9) << radius;
        for (const ProfilePoint& p : calculator.pointsOnProfileByInterval(0.5)) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
    // A chord longer than the diameter by rounding alone keeps its radius.
    ThProfileDefinition rounded;
    // The chord exceeds this diameter by about 4e-12. The exact comparison shows that the radius
    // is left as given and not replaced by 2.
    const double r = 2.0 * (1.0 - 1e-12);
    rounded.addSegmentArc(-2, 0, 2, 0, r);
    EXPECT_EQ(rounded.getSegmentRadiusAt(0), r);
}

// A refused segment leaves the chain as it was, so the next valid one still joins at (0, 1).
TEST(ThProfileDefinition, ValuesThatAreNotFiniteAreRefused) {
    ThProfileDefinition profile;
    profile.addSegmentStraight(0, 0, 0, 1);
    EXPECT_FALSE(profile.addSegmentStraight(0, 1, kNaN, 1));
    EXPECT_FALSE(profile.addSegmentArc(0, 1, 1, 1, calculations_test::kInf));
    // Both coordinates are finite, but the length of the segment overflows, so checking the
    // arguments one by one would not be enough.
    EXPECT_FALSE(profile.addSegmentStraight(0, 1, DBL_MAX, -DBL_MAX));
    EXPECT_EQ(profile.getNumSegments(), 1u);
    EXPECT_TRUE(profile.addSegmentStraight(0, 1, 1, 1));
    EXPECT_EQ(profile.getNumSegments(), 2u);
}

} // namespace
