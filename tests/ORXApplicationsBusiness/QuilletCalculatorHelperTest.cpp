// The profile-scan calculator helper: conversions in the stage's profile orientation, axis values
// with the stage's slopes, and the comparison of a point with the theoretical profile.

#include "QuilletCalculatorHelper.h"
#include "BusinessTestSupport.h"

#include <AxisCalculator.h>
#include <ThProfileCalculator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using namespace business_test;
using ORX::Calculations::AxisCalculator;

namespace {

// Sets up a straight axis climbing at 0.08 and a stage whose profile is circle A (radius 2.5) from
// 1000 to 1100, then changes from A to C (radius 3.5) up to 1150. The axis runs on to 1200 without
// a profile, which the tests for a missing profile rely on. Most tests build a helper on this
// stage and compare it with an AxisCalculator or with plain geometry.
class QuilletCalculatorHelperTest : public ::testing::Test {
protected:
    QuilletCalculatorHelperTest() {
        // Set before TubeStage takes the axis, so that the stage is built on the sloping one.
        axis.grade = 0.08;
        fixture = TubeStage(axis);
        ConstructionStage& stage = *fixture.stage;
        a = CircleProfile(stage, L"A", L"A", kRadius, kCentre);
        // One unit wider than A, so halfway between them the radius is 3.0.
        c = CircleProfile(stage, L"C", L"C", kRadius + 1.0, kCentre);
        stage.theoreticalProfiles({a, c});
        stage.theoreticalSectionsDefinition({Section(TheoreticalSectionConstant, 1000, 1100, a, a),
                                             Section(TheoreticalSectionInterpolated, 1100, 1150, a, c)});
        // The slope grows from 2 to 6 over 200 units of stationing, so at 1050 it is 2 + 4 * 50 /
        // 200 = 3.
        stage.transverseSlopeDefinition({Slope(TransverseSlopeLinear, 1000, 1200, 2, 6)});
    }

    static constexpr double kRadius = 2.5;
    static constexpr double kCentre = 1.5;
    StraightAxis axis;
    StageFixture fixture;
    // Shared with the stage: when a test replaces the elements of a, the helper's comparisons
    // change with them.
    boost::shared_ptr<TheoreticalProfile> a, c;
};

TEST_F(QuilletCalculatorHelperTest, ModeChoosesPlumbOrTiltedConversionsAtTheNextCall) {
    // A calculator of the test's own on the same axis definition. The helper has to pass on its
    // results unchanged, so they are compared without a tolerance.
    AxisCalculator reference(fixture.stage->axisDefinition());
    AbsoluteCoordinates p;
    axis.absoluteOf(1080.0, 1.5, 4.0, p.east, p.north, p.height);
    QuilletCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    // Vertical comes round again at the end, to show that the tilted mode leaves nothing behind.
    for (const AxisCalculationMode mode :
         {AxisCalculationModeVertical, AxisCalculationModeTilted, AxisCalculationModeVertical}) {
        helper.calcuationMode(mode);
        EXPECT_EQ(helper.calcuationMode(), mode);
        // The mode decides this one argument of the conversion; the others are the same in both
        // modes.
        const bool use3d = mode == AxisCalculationModeTilted;
        double s = 0, x = 0, y = 0;
        ASSERT_TRUE(reference.absCoordsToAxisCoords(p.east, p.north, p.height, s, x, y, use3d, true));
        const AxisCoordinates got = helper.calculateToAxis(p);
        EXPECT_EQ(got.stationing, s) << mode;
        EXPECT_EQ(got.x, x) << mode;
        EXPECT_EQ(got.y, y) << mode;
        double e = 0, n = 0, h = 0;
        ASSERT_TRUE(reference.axisCoordsToAbsCoords(1080.0, 1.5, 4.0, e, n, h, use3d, true));
        const AbsoluteCoordinates back = helper.calculateToAbsolute(AxisCoordinates(1080.0, 1.5, 4.0));
        EXPECT_EQ(back.east, e) << mode;
        EXPECT_EQ(back.north, n) << mode;
        EXPECT_EQ(back.height, h) << mode;
    }
    // The two orientations differ on this sloping axis.
    helper.calcuationMode(AxisCalculationModeTilted);
    const double tiltedY = helper.calculateToAxis(p).y;
    helper.calcuationMode(AxisCalculationModeVertical);
    // Without this check the loop above would also pass if the mode made no difference. At 4 above
    // an axis of grade 0.08 the two heights differ by about 4 * (1 - cos(atan(0.08))) = 0.013,
    // well over the limit.
    EXPECT_GT(std::fabs(tiltedY - helper.calculateToAxis(p).y), 1e-3);
}

TEST_F(QuilletCalculatorHelperTest, FullResultsTakeTheStageSlopesInTwoDimensions) {
    QuilletCalculatorHelper helper(fixture.stage, AxisCalculationModeTilted);
    AbsoluteCoordinates p;
    axis.absoluteOf(1050.0, 0.0, 0.0, p.east, p.north, p.height); // on the axis: both modes agree
    AxisPointCalculationResults r;
    ASSERT_TRUE(helper.tryCalculateAxisPointFullResults(p, r));
    EXPECT_NEAR(r.axisCoordinates.stationing, 1050.0, kTight);
    EXPECT_NEAR(r.azimuth, axis.azimuth, kTight);
    // The long slope is an angle in radians, atan(0.08) or about 0.0798, while the transverse
    // slope below is a percentage.
    EXPECT_NEAR(r.longSlope, std::atan(axis.grade), kTight);
    EXPECT_NEAR(r.transSlopePercent, 3.0, kTight);
    // A straight has no curvature and is reported with radius 0.
    EXPECT_EQ(r.radius, 0.0);
}

// Each measured point is asked for twice in a row; the answer follows the mode and the point.
TEST_F(QuilletCalculatorHelperTest, FullResultsAskedAgainFollowTheModeAndThePoint) {
    AxisCalculator reference(fixture.stage->axisDefinition());
    AbsoluteCoordinates p, q;
    axis.absoluteOf(1080.0, 1.5, 4.0, p.east, p.north, p.height);
    axis.absoluteOf(1090.0, -1.0, 2.0, q.east, q.north, q.height);
    QuilletCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    const AxisCalculationMode vertical = AxisCalculationModeVertical, tilted = AxisCalculationModeTilted;
    // The third and the last call change only the mode, the fifth and the sixth only the point. An
    // earlier answer may therefore be reused only when mode and point both match; going by one of
    // them alone would fail here.
    const struct {
        AxisCalculationMode mode;
        const AbsoluteCoordinates* point;
    } calls[] = {{vertical, &p}, {vertical, &p}, {tilted, &p},  {tilted, &p},
                 {tilted, &q},   {tilted, &p},   {vertical, &p}};
    for (const auto& call : calls) {
        helper.calcuationMode(call.mode);
        const AbsoluteCoordinates& at = *call.point;
        // Names the mode and the point in any failure message of this round.
        SCOPED_TRACE(::testing::Message() << "mode " << call.mode << " point " << at.east);
        double s = 0, x = 0, y = 0, azimuth = 0;
        ASSERT_TRUE(reference.absCoordsToAxisCoords(at.east, at.north, at.height, s, x, y,
                                                    call.mode == AxisCalculationModeTilted, true));
        // The azimuth is taken at the stationing just calculated, not at the nominal 1080 or 1090.
        ASSERT_TRUE(reference.azimuthAtStng2dRad(s, azimuth));
        const AxisPointCalculationResults r = helper.calculateAxisPointFullResults(at);
        EXPECT_EQ(r.axisCoordinates.stationing, s);
        EXPECT_EQ(r.axisCoordinates.x, x);
        EXPECT_EQ(r.axisCoordinates.y, y);
        EXPECT_EQ(r.azimuth, azimuth);
    }
    // A point that cannot be converted fails every time, also after the same point succeeded.
    AbsoluteCoordinates bad = p;
    // The last call above succeeded for p in the same mode, and bad differs from p only in its
    // height. A helper that compared east and north alone would hand back p's result instead of
    // failing.
    bad.height = std::nan("");
    AxisPointCalculationResults kept;
    // Asked twice, so that a failed point is not taken for an answered one the second time.
    for (int call = 0; call < 2; ++call) {
        EXPECT_FALSE(helper.tryCalculateAxisPointFullResults(bad, kept)) << call;
    }
}

TEST_F(QuilletCalculatorHelperTest, DistanceToACircleIsRadialAndSignedOutside) {
    QuilletCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    // The cases run from the centre, where the distance is -2.5, over the top of the circle at (0,
    // 4), where it is 0, to points outside, where it is positive: (3, -1) gives hypot(3, -2.5) -
    // 2.5, about 1.405.
    const struct {
        double x, y;
    } cases[] = {{0, kCentre}, {1, 2}, {0, kCentre + kRadius}, {3, -1}, {-4, 5}, {0.5, -2}};
    for (const auto& k : cases) {
        const ProfileCalculationResults r = helper.calculateToProfile(AxisCoordinates(1050, k.x, k.y));
        EXPECT_NEAR(r.distance, std::hypot(k.x, k.y - kCentre) - kRadius, 1e-9) << k.x << ", " << k.y;
        EXPECT_EQ(r.profileName, L"A");
    }
    // Unrolled clockwise from the top: the right-hand point lies a quarter round.
    const ProfileCalculationResults right =
        helper.calculateToProfile(AxisCoordinates(1050, kRadius + 1, kCentre));
    // The length is measured on the profile, not at the point's own distance of 3.5 from the
    // centre: a quarter of the circle of radius 2.5 is about 3.927.
    EXPECT_NEAR(right.deroledDistance, kPi * kRadius / 2, 1e-9);
}

TEST_F(QuilletCalculatorHelperTest, ComparisonFollowsAProfileWhoseElementsAreReplaced) {
    QuilletCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    const AxisCoordinates point(1050, 4.0, kCentre);
    // This first comparison, 4.0 - 2.5 = 1.5, makes the helper use the old elements before they
    // are replaced, so anything it keeps from them would show below.
    EXPECT_NEAR(helper.calculateToProfile(point).distance, 4.0 - kRadius, 1e-9);
    // The same helper, profile and point after the profile took a wider circle's elements.
    a->elements(CircleProfile(*fixture.stage, L"W", L"W", kRadius + 0.5, kCentre)->elements());
    const ProfileCalculationResults wider = helper.calculateToProfile(point);
    EXPECT_NEAR(wider.distance, 4.0 - (kRadius + 0.5), 1e-9);
    EXPECT_NEAR(wider.deroledDistance, kPi * (kRadius + 0.5) / 2, 1e-9);
    EXPECT_EQ(wider.profileName, L"A");
    // Bit for bit what a definition built for this one comparison gives.
    const ORX::Calculations::ThProfileCalculator fresh(a->profileDefinition());
    const ORX::Calculations::ProfilePoint p(point.x, point.y);
    EXPECT_EQ(wider.distance, fresh.calcDistanceToProfile(p));
    EXPECT_EQ(wider.deroledDistance, fresh.calcDeroledDistanceFromStartPointClockwise(p));
}

TEST_F(QuilletCalculatorHelperTest, InterpolatedSectionComparesWithTheMorphedProfile) {
    QuilletCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    AxisPointCalculationResults point;
    // Stationing 1125 is halfway through the section from 1100 to 1150, so the morphed circle has
    // the radius (2.5 + 3.5) / 2 = 3.0 and the distance is 4.0 - 3.0 = 1.0.
    point.axisCoordinates = AxisCoordinates(1125, 4.0, kCentre);
    ProfileCalculationResults viaRecord, viaCoordinates;
    ASSERT_TRUE(helper.tryCalculateToProfile(point, viaRecord));
    // The overload taking bare coordinates has to agree exactly with the one taking the full
    // record.
    ASSERT_TRUE(helper.tryCalculateToProfile(point.axisCoordinates, viaCoordinates));
    EXPECT_EQ(viaRecord.profileName, L"A - C");
    // The tolerance is wider than the 1e-9 used where the profile is constant.
    EXPECT_NEAR(viaRecord.distance, 4.0 - (kRadius + 0.5), 1e-6);
    EXPECT_EQ(viaRecord.distance, viaCoordinates.distance);
    EXPECT_EQ(viaRecord.deroledDistance, viaCoordinates.deroledDistance);
}

TEST_F(QuilletCalculatorHelperTest, NoProfileAtTheStationingLeavesTheRecordAlone) {
    QuilletCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    ProfileCalculationResults record;
    // The values differ from the starting ones, so a record that was merely reset would be
    // noticed.
    record.distance = 1.25;
    record.deroledDistance = 2.5;
    record.profileName = L"kept";
    // 1160 is still on the axis but past the last section, which ends at 1150.
    EXPECT_FALSE(helper.tryCalculateToProfile(AxisCoordinates(1160, 0, 0), record));
    AxisPointCalculationResults point;
    // 999 lies just before the first section, which starts at 1000.
    point.axisCoordinates = AxisCoordinates(999, 0, 0);
    EXPECT_FALSE(helper.tryCalculateToProfile(point, record));
    EXPECT_EQ(record.distance, 1.25);
    EXPECT_EQ(record.deroledDistance, 2.5);
    EXPECT_EQ(record.profileName, L"kept");
    EXPECT_EQ(ErrorOf([&] { helper.calculateToProfile(AxisCoordinates(1160, 0, 0)); }),
              "thprof not defined at stng");
}

TEST_F(QuilletCalculatorHelperTest, FailingConversionsThrowAndTryFormsKeepTheirOutParameter) {
    QuilletCalculatorHelper helper(fixture.stage, AxisCalculationModeTilted);
    AbsoluteCoordinates behind;
    // The axis begins at 1000, so a point at 900 has no stationing on it. The stationing 1300 used
    // below lies beyond its end at 1200.
    axis.absoluteOf(900.0, 0.0, 0.0, behind.east, behind.north, behind.height);
    // Each output is given recognisable values first, so that a failing call which wrote to it
    // would be noticed.
    AxisCoordinates axisResult(7, 8, 9);
    EXPECT_FALSE(helper.tryCalculateToAxis(behind, axisResult));
    EXPECT_EQ(axisResult.stationing, 7.0);
    AbsoluteCoordinates absoluteResult(1, 2, 3);
    EXPECT_FALSE(helper.tryCalculateToAbsolute(AxisCoordinates(1300, 0, 0), absoluteResult));
    EXPECT_EQ(absoluteResult.east, 1.0);
    AxisPointCalculationResults full;
    full.radius = 9.0;
    EXPECT_FALSE(helper.tryCalculateAxisPointFullResults(behind, full));
    EXPECT_EQ(full.radius, 9.0);
    // The throwing forms fail on the same input as the try forms, and the message names the
    // conversion that failed.
    EXPECT_EQ(ErrorOf([&] { helper.calculateToAbsolute(AxisCoordinates(1300, 0, 0)); }),
              "axisCoordsToAbsCoords failed");
    EXPECT_EQ(ErrorOf([&] { helper.calculateToAxis(behind); }), "absCoordsToAxisCoords failed");
}

} // namespace
