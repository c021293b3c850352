// The axis calculator helper (2-D whatever its mode), its try forms, the axis values of a full
// result and the order in which they are looked up.

#include "AxisCalculatorHelper.h"
#include "BusinessTestSupport.h"
#include "CalculatorCommon.h"

#include <AxisCalculator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

using namespace business_test;

namespace {

// Checks conversions between absolute points and axis coordinates on a straight axis from 1000 to
// 1200 m, and what a caller sees when a conversion fails. The fixture turns a StraightAxis into an
// axis definition, and its absoluteOf supplies the input points by plain trigonometry,
// independently of the helper. Stationings 900 and 1300 lie 100 m outside either end and serve as
// failing input. The later tests need no axis: a scripted calculator drives the detail functions
// to fix their lookup order, and the vertical offset functions are static.
class AxisCalculatorHelperTest : public ::testing::Test {
protected:
    AxisCalculatorHelperTest() {
        // Has to come before TubeAxisOf, which works the grade into the end height: 400 + 0.04 *
        // 200 = 408.
        axis.grade = 0.04;
        definition = TubeAxisOf(axis)->axisDefinition();
    }

    StraightAxis axis;
    boost::shared_ptr<const ORX::Calculations::AxisDefinition> definition;
};

TEST_F(AxisCalculatorHelperTest, WorksInTwoDimensionsWhateverItsMode) {
    AxisCalculatorHelper vertical(definition, AxisCalculationModeVertical);
    AxisCalculatorHelper tilted(definition, AxisCalculationModeTilted);
    EXPECT_EQ(tilted.calculationMode(), AxisCalculationModeTilted);
    AbsoluteCoordinates p;
    // The point 100 m along the axis, at height 400 + 100 * 0.04 + 3 = 407.
    axis.absoluteOf(1100.0, 2.0, 3.0, p.east, p.north, p.height);
    for (const AxisCalculatorHelper* helper : {&vertical, &tilted}) {
        // Plumb offsets on a sloping axis: the height above the axis is y.
        const AxisCoordinates a = helper->calculateToAxis(p);
        EXPECT_NEAR(a.stationing, 1100.0, kTight);
        EXPECT_NEAR(a.x, 2.0, kTight);
        EXPECT_NEAR(a.y, 3.0, kTight);
        const AxisPointCalculationResults r = helper->calculateAxisPointFullResults(p);
        EXPECT_NEAR(r.axisCoordinates.stationing, 1100.0, kTight);
        EXPECT_NEAR(r.azimuth, axis.azimuth, kTight);
        // The slope is an angle in radians, not the grade: atan(0.04) is about 0.03998, and kTight
        // is fine enough to tell the two apart.
        EXPECT_NEAR(r.longSlope, std::atan(axis.grade), kTight);
        EXPECT_EQ(r.transSlopePercent, 0.0);
        EXPECT_EQ(r.radius, 0.0);
        double slope = 0.0;
        EXPECT_TRUE(helper->tryLongSlopeAtStationing(1100.0, slope));
        EXPECT_NEAR(slope, std::atan(axis.grade), kTight);
    }
}

// The throwing forms raise std::runtime_error with a text that names the failed conversion. Full
// results need the point on the axis first, so a point behind the start gives the same text as the
// plain conversion.
TEST_F(AxisCalculatorHelperTest, FailingConversionsThrowTheirTexts) {
    AxisCalculatorHelper helper(definition, AxisCalculationModeVertical);
    AbsoluteCoordinates behind;
    axis.absoluteOf(900.0, 0.0, 0.0, behind.east, behind.north, behind.height);
    // The lambdas capture by reference and run further down, so helper and behind must live until
    // the loop ends.
    const struct {
        const char* name;
        std::function<void()> call;
        const char* error;
    } cases[] = {
        {"to axis", [&] { helper.calculateToAxis(behind); }, "absCoordsToAxisCoords2d failed"},
        {"to absolute", [&] { helper.calculateToAbsolute(AxisCoordinates(1300, 0, 0)); },
         "axisCoordsToAbsCoords2d failed"},
        {"full results", [&] { helper.calculateAxisPointFullResults(behind); },
         "absCoordsToAxisCoords2d failed"},
        {"tunnel metre", [&] { helper.HeadingStationingToTunnelmeter3d(std::nan("")); },
         "stationing2dTo3d failed"},
        {"heading stationing", [&] { helper.Tunnelmeter3dToHeadingStationing(std::nan("")); },
         "stationing3dTo2d failed"},
    };
    // ErrorOf gives an empty string when nothing is thrown, so a call that unexpectedly succeeds
    // fails the comparison as well.
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.call), c.error) << c.name;
    }
}

TEST_F(AxisCalculatorHelperTest, FailingTryFormsKeepTheirOutParameter) {
    AxisCalculatorHelper helper(definition, AxisCalculationModeVertical);
    AbsoluteCoordinates behind;
    axis.absoluteOf(900.0, 0.0, 0.0, behind.east, behind.north, behind.height);

    // Start values other than zero let a write by the refused call show up in the sum, which must
    // stay 7 + 8 + 9 = 24.
    AxisCoordinates axisResult(7, 8, 9);
    EXPECT_FALSE(helper.tryCalculateToAxis(behind, axisResult));
    EXPECT_EQ(axisResult.stationing + axisResult.x + axisResult.y, 24.0);

    AbsoluteCoordinates absoluteResult(1, 2, 3);
    EXPECT_FALSE(helper.tryCalculateToAbsolute(AxisCoordinates(1300, 0, 0), absoluteResult));
    EXPECT_EQ(absoluteResult.east + absoluteResult.north + absoluteResult.height, 6.0);

    AxisPointCalculationResults full;
    // Azimuth is preset and the stationing keeps its initial zero, so a partly filled record would
    // show in one of the two checks.
    full.azimuth = 5.0;
    EXPECT_FALSE(helper.tryCalculateAxisPointFullResults(behind, full));
    EXPECT_EQ(full.azimuth, 5.0);
    EXPECT_EQ(full.axisCoordinates.stationing, 0.0);

    double slope = 42.0;
    EXPECT_FALSE(helper.tryLongSlopeAtStationing(1300, slope));
    EXPECT_EQ(slope, 42.0);

    // On success the out-parameter takes the result.
    AbsoluteCoordinates p;
    axis.absoluteOf(1050.0, 0.0, 0.0, p.east, p.north, p.height);
    // axisResult still holds 7, 8, 9 from the refused call, so 1050 can only come from this one.
    EXPECT_TRUE(helper.tryCalculateToAxis(p, axisResult));
    EXPECT_NEAR(axisResult.stationing, 1050.0, kTight);
}

TEST_F(AxisCalculatorHelperTest, TunnelMetreFollowsTheGrade) {
    AxisCalculatorHelper helper(definition, AxisCalculationModeVertical);
    // The tunnel metre runs along the slope: 150 m in plan become 150 * sqrt(1 + 0.04 * 0.04),
    // about 150.12 m. Comparing a difference keeps the check independent of where the tunnel metre
    // starts counting.
    const double factor = std::sqrt(1 + axis.grade * axis.grade);
    const double t1 = helper.HeadingStationingToTunnelmeter3d(1020.0);
    const double t2 = helper.HeadingStationingToTunnelmeter3d(1170.0);
    EXPECT_NEAR(t2 - t1, 150.0 * factor, kTight);
    EXPECT_NEAR(helper.Tunnelmeter3dToHeadingStationing(t2), 1170.0, kTight);
}

// A calculator whose lookups fail from a given one on, recording the order in which it is asked.
struct FailingCalculator {
    // Lookups with an index below this succeed: 0 fails the first one, 4 lets all four through.
    int failFrom;
    std::string asked;
    // Writes the value even when it then reports failure, so that a leaked value can be noticed.
    // With failFrom 2, index 1 gives 2.0 and true, index 2 gives 3.0 and false.
    bool answer(char which, int index, double& value) {
        asked += which;
        value = index + 1.0;
        return index < failFrom;
    }
    bool azimuthAtStng2dRad(double, double& v) { return answer('a', 0, v); }
    bool longSlopeAtStng2dRad(double, double& v) { return answer('l', 1, v); }
    bool transSlopeAtStng2dPercentClockwise(double, double& v) { return answer('t', 2, v); }
    bool radiusAtStng2d(double, double& v) { return answer('r', 3, v); }
};

TEST(AxisValuesTest, FullResultsStopAtTheFirstValueThatFails) {
    const struct {
        int failFrom;
        const char* asked;
        const char* error;
    } cases[] = {
        {0, "a", "azimuthAtStng2dRad failed"},
        {1, "al", "longSlopeAtStng2dRad failed"},
        {2, "alt", "transSlopeAtStng2dPercentClockwise failed"},
        {3, "altr", "radiusAtStng2d failed"},
        {4, "altr", ""},
    };
    for (const auto& k : cases) {
        FailingCalculator calculator{k.failFrom, ""};
        AxisPointCalculationResults result;
        // axisPointResults throws at the failing lookup; tryCalculation turns that into false and
        // leaves result as it was.
        const bool ok = ORXApplicationsBusiness::detail::tryCalculation(result, [&] {
            return ORXApplicationsBusiness::detail::axisPointResults(calculator, AxisCoordinates(5, 6, 7));
        });
        EXPECT_EQ(ok, std::string(k.error).empty()) << k.failFrom;
        EXPECT_EQ(calculator.asked, k.asked) << k.failFrom;
        FailingCalculator again{k.failFrom, ""};
        EXPECT_EQ(
            ErrorOf([&] { ORXApplicationsBusiness::detail::axisPointResults(again, AxisCoordinates()); }),
            k.error);
        if (ok) {
            EXPECT_EQ(result.axisCoordinates.stationing, 5.0);
            // The values 1 to 4 are index + 1, so two lookups stored in each other's field would
            // be noticed.
            EXPECT_EQ(result.azimuth, 1.0);
            EXPECT_EQ(result.longSlope, 2.0);
            EXPECT_EQ(result.transSlopePercent, 3.0);
            EXPECT_EQ(result.radius, 4.0);
        } else {
            // The azimuth lookup wrote 1.0 in every failing case, yet nothing of it may reach
            // result.
            EXPECT_EQ(result.azimuth, 0.0) << k.failFrom;
        }
    }
}

TEST(VerticalOffsetTest, NormalisingAndBack) {
    const struct {
        double offset, angle, normalised;
    } cases[] = {{2.0, 0.0, 2.0}, {2.0, kPi / 3, 1.0}, {-1.5, -kPi / 4, -1.5 * std::cos(kPi / 4)}};
    // Normalising multiplies by the cosine of the angle: 2.0 at 60 degrees gives 1.0, and -1.5 at
    // -45 degrees gives about -1.061, keeping its sign. Going back divides by the same cosine.
    for (const auto& k : cases) {
        const double n = AxisCalculatorHelper::normalizeVerticalOffset(k.offset, k.angle);
        EXPECT_NEAR(n, k.normalised, kTight) << k.angle;
        EXPECT_NEAR(AxisCalculatorHelper::denormalizeVerticalOffset(n, k.angle), k.offset, kTight) << k.angle;
    }
    // kPi is rounded, so the cosine of kPi / 2 is about 6e-17 and not zero. The offset shrinks to
    // about 1e-16, and the way back turns 2.0 into about 3e16.
    EXPECT_NEAR(AxisCalculatorHelper::normalizeVerticalOffset(2.0, kPi / 2), 0.0, 1e-15);
    EXPECT_GT(std::fabs(AxisCalculatorHelper::denormalizeVerticalOffset(2.0, kPi / 2)), 1e15);
}

} // namespace
