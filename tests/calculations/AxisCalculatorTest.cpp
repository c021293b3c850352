// The axis calculator through the library's interface: shafts, the forms with flags, the single
// values at a stationing, the stationing conversions, empty definitions and bad input, and the
// throwing wrappers of Utilities.

#include "AxisCalculator.h"
#include "AxisDefinition.h"
#include "Utilities.h"

#include "AxisTestSupport.h"
#include "CalculationsTestSupport.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace ORX::Calculations;
using calculations_test::kInf;
using calculations_test::kNaN;
using calculations_test::kPi;
using calculations_test::Near3;

namespace {

// Drives AxisCalculator over small axes whose results can mostly be worked out by hand, and checks
// both the returned bool and the values written through reference arguments. Shaft and RoundedAxis
// build definitions, a calculator is constructed over a shared pointer to one, and the queries
// then run against it. Failing calls are checked as closely as successful ones, because some still
// write a value and others leave their arguments alone. Where two routes must agree, the
// comparison uses a tolerance of 0 or the bit pattern. The last test reaches the same calculations
// through functions that throw instead of returning false.
constexpr double kClose = 1e-9;

// A vertical axis at east 1000, north 2000. Stationing starts at 0 at startHeight and grows
// towards endHeight, whichever is higher, so the range is the height difference: 100 to 60 and 60
// to 100 both give stationings 0 to 40.
boost::shared_ptr<AxisDefinition> Shaft(double startHeight, double endHeight) {
    return boost::shared_ptr<AxisDefinition>(
        AxisDefinitionFactory::createShaftAxis(1000.0, 2000.0, startHeight, endHeight, 0.0));
}

// The grade line of kinks at (0, 100) and (400, 98) with a circular rounding of 2000 m at
// (200, 104), on a straight heading east, with a transverse slope of 2 % to 4 %.
boost::shared_ptr<AxisDefinition> RoundedAxis() {
    boost::shared_ptr<AxisDefinition> d(AxisDefinitionFactory::createHoralVeralAxis());
    // The straight starts at stationing 0 in (100, 200) with azimuth pi/2, so stationing is east
    // minus 100 and the offset to the right is 200 minus north. The tests below derive their
    // expected values from these two relations.
    d->addHoralSegmentStraight(0.0, 100.0, 200.0, kPi / 2.0, 400.0);
    d->addVeralPointKink(0.0, 100.0);
    // The grades are (104 - 100) / 200 = 2 % before and (98 - 104) / 200 = -3 % after. A change of
    // 5 % on a radius of 2000 m has tangents of about 2000 * 0.05 / 2 = 50 m, so the rounding runs
    // from about 150 to 250 and the axis passes below (200, 104) itself.
    d->addVeralPointArc(200.0, 104.0, 2000.0);
    d->addVeralPointKink(400.0, 98.0);
    d->addTransSlopeSegmentLinear(0.0, 400.0, 2.0, 4.0);
    return d;
}

// Turns a throw into a string that a test can compare. Only std::runtime_error and its subclasses
// are caught; another exception type leaves the function and fails the test in the framework.
template <class F> std::string ThrownMessage(F f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // A call that returns normally yields this text, so a comparison with the expected message
    // fails and shows why.
    return "nothing thrown";
}

} // namespace

// Checked while compiling, so making the class copyable stops this test from building. Only
// copying is ruled out; nothing is asserted about moving.
static_assert(!std::is_copy_constructible<AxisCalculator>::value &&
                  !std::is_copy_assignable<AxisCalculator>::value,
              "a calculator handle owns its implementation alone");

// On the top-down shaft x points east and y north. The rising shaft has azimuth pi, which mirrors
// x to the west (999 instead of 1001) while y still points north. Stationing 10 lies at height 100
// - 10 = 90 or 60 + 10 = 70.
TEST(AxisCalculator, ShaftConversions) {
    struct Case {
        double startHeight, endHeight;
        double east, north, height; // of the axis point (10, 1, 2)
        double azimuth, slope, dHeight;
    } cases[] = {
        {100.0, 60.0, 1001.0, 2002.0, 90.0, 0.0, -kPi / 2.0, -1.0}, // top-down
        {60.0, 100.0, 999.0, 2002.0, 70.0, kPi, kPi / 2.0, 1.0},    // rising
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "heights " << c.startHeight << " to " << c.endHeight);
        AxisCalculator calculator(Shaft(c.startHeight, c.endHeight));
        double e = 0.0, n = 0.0, h = 0.0;
        // The two calls pass different flag pairs on purpose: over both passes one direction sees
        // (false, true) and (true, false), the other (false, false) and (true, true). The expected
        // numbers stay the same, since neither flag may change anything on a shaft.
        for (const bool use3d : {false, true}) {
            ASSERT_TRUE(calculator.axisCoordsToAbsCoords(10.0, 1.0, 2.0, e, n, h, use3d, !use3d));
            EXPECT_TRUE(Near3(e, n, h, c.east, c.north, c.height, kClose));
            double s = 0.0, x = 0.0, y = 0.0;
            ASSERT_TRUE(calculator.absCoordsToAxisCoords(c.east, c.north, c.height, s, x, y, use3d, use3d));
            EXPECT_TRUE(Near3(s, x, y, 10.0, 1.0, 2.0, kClose));
        }
        // The start value of -1 equals none of the results expected below, so an output that is
        // not written shows up.
        double value = -1.0;
        ASSERT_TRUE(calculator.azimuthAtStng2dRad(10.0, value));
        EXPECT_EQ(value, c.azimuth);
        ASSERT_TRUE(calculator.longSlopeAtStng2dRad(10.0, value));
        EXPECT_EQ(value, c.slope);
        ASSERT_TRUE(calculator.longSlopeAtStng2dPercent(10.0, value));
        // The percentage is 100 * tan(slope). The double nearest to pi/2 is slightly smaller than
        // pi/2, so its tangent is finite, about 1.633e16, and the percentage about 1.633e18.
        // Dividing by that leaves the sign to compare, within a relative error of 1e-12.
        EXPECT_NEAR(value / 1.633123935319537e18, c.slope > 0.0 ? 1.0 : -1.0, 1e-12);
        // These lookups share one signature, so a list of member pointers can run through them. A
        // shaft has no plan curve and no transverse slope, hence 0 for all three.
        for (const auto query :
             {&AxisCalculator::radiusAtStng2d, &AxisCalculator::transSlopeAtStng2dPercentClockwise,
              &AxisCalculator::transSlopeAtStng2dRadAntiClockwise}) {
            value = -1.0;
            ASSERT_TRUE((calculator.*query)(10.0, value));
            EXPECT_EQ(value, 0.0);
        }
        for (const auto tangent : {&AxisCalculator::tangent3dAtStng2d, &AxisCalculator::tangent2dAtStng2d}) {
            // The start values differ from the result in all three components, so the tangent must
            // be written completely. Even the tangent2d form has to give the vertical direction
            // here, as a shaft has no direction in plan.
            double dE = 1.0, dN = 1.0, dH = 0.0;
            ASSERT_TRUE((calculator.*tangent)(10.0, dE, dN, dH));
            EXPECT_TRUE(Near3(dE, dN, dH, 0.0, 0.0, c.dHeight, 0.0));
        }
    }
}

TEST(AxisCalculator, ShaftOutsideItsRangeFailsButStillComputes) {
    AxisCalculator calculator(Shaft(100.0, 60.0)); // stationing 0 to 40
    double e = 0.0, n = 0.0, h = 0.0;
    // The false result reports the range only; the coordinates are extrapolated along the shaft.
    // Stationing 50 is 10 m past the end, at height 100 - 50 = 50.
    EXPECT_FALSE(calculator.axisCoordsToAbsCoords2d(50.0, 1.0, 2.0, e, n, h));
    EXPECT_TRUE(Near3(e, n, h, 1001.0, 2002.0, 50.0, kClose));
    double s = 0.0, x = 0.0, y = 0.0;
    // The other direction extrapolates too: height 110 lies 10 m above the start, which gives 100
    // - 110 = -10.
    EXPECT_FALSE(calculator.absCoordsToAxisCoords3d(1001.0, 2002.0, 110.0, s, x, y));
    EXPECT_TRUE(Near3(s, x, y, -10.0, 1.0, 2.0, kClose));
    double value = -1.0;
    // A single value is overwritten on failure, here with 0, so callers cannot rely on their
    // previous value surviving.
    EXPECT_FALSE(calculator.azimuthAtStng2dRad(50.0, value));
    EXPECT_EQ(value, 0.0);
    // Tangents behave differently from single values: after a failed call the three arguments keep
    // what they held. One set of values serves both calls, one past the end and one before the
    // start.
    double dE = 7.0, dN = 8.0, dH = 9.0;
    EXPECT_FALSE(calculator.tangent3dAtStng2d(50.0, dE, dN, dH));
    EXPECT_FALSE(calculator.tangent2dAtStng2d(-0.5, dE, dN, dH));
    EXPECT_TRUE(Near3(dE, dN, dH, 7.0, 8.0, 9.0, 0.0));
    // Both ends belong to the range.
    EXPECT_TRUE(calculator.axisCoordsToAbsCoords2d(0.0, 0.0, 0.0, e, n, h));
    EXPECT_TRUE(calculator.axisCoordsToAbsCoords2d(40.0, 0.0, 0.0, e, n, h));
    // Bad input.
    EXPECT_FALSE(calculator.axisCoordsToAbsCoords2d(10.0, kNaN, 0.0, e, n, h));
    EXPECT_FALSE(calculator.absCoordsToAxisCoords2d(1000.0, kInf, 90.0, s, x, y));
    EXPECT_FALSE(calculator.azimuthAtStng2dRad(kNaN, value));
}

// A shaft is straight and its stationing runs along the height, so there is no difference between
// a plan length and a length in space. The comparison is exact because the value is to be passed
// through, not recomputed.
TEST(AxisCalculator, ShaftStationingConversionsAreTheIdentity) {
    AxisCalculator calculator(Shaft(60.0, 100.0));
    for (const double s : {0.0, 12.5, 40.0}) {
        double out = -1.0;
        ASSERT_TRUE(calculator.stationing2dTo3d(s, out));
        EXPECT_EQ(out, s);
        ASSERT_TRUE(calculator.stationing3dTo2d(s, out));
        EXPECT_EQ(out, s);
    }
    double out = -1.0;
    // 40.5 is past the end at 40. The call returns false, yet the identity is still written to the
    // output.
    EXPECT_FALSE(calculator.stationing2dTo3d(40.5, out));
    EXPECT_EQ(out, 40.5);
    EXPECT_FALSE(calculator.stationing3dTo2d(-1.0, out));
}

TEST(AxisCalculator, FormsWithFlagsAreThe2dAnd3dForms) {
    AxisCalculator calculator(RoundedAxis());
    // By the relations of RoundedAxis these lie at stationings 50, 230 and 320: on the rising
    // grade, within the rounding and on the falling grade. Their plan offsets are -3, 8.5 and 0,
    // so both sides and the axis itself are covered.
    const double points[][3] = {{150.0, 203.0, 108.0}, {330.0, 191.5, 99.0}, {420.0, 200.0, 104.0}};
    for (const auto& p : points) {
        SCOPED_TRACE(::testing::Message() << "point " << p[0] << ", " << p[1] << ", " << p[2]);
        double s2 = 0.0, x2 = 0.0, y2 = 0.0, s3 = 0.0, x3 = 0.0, y3 = 0.0, s = 0.0, x = 0.0, y = 0.0;
        ASSERT_TRUE(calculator.absCoordsToAxisCoords2d(p[0], p[1], p[2], s2, x2, y2));
        ASSERT_TRUE(calculator.absCoordsToAxisCoords(p[0], p[1], p[2], s, x, y, false, true));
        EXPECT_TRUE(Near3(s, x, y, s2, x2, y2, 0.0));
        ASSERT_TRUE(calculator.absCoordsToAxisCoords3d(p[0], p[1], p[2], s3, x3, y3));
        ASSERT_TRUE(calculator.absCoordsToAxisCoords(p[0], p[1], p[2], s, x, y, true, true));
        EXPECT_TRUE(Near3(s, x, y, s3, x3, y3, 0.0));
        EXPECT_FALSE(Near3(s3, x3, y3, s2, x2, y2, 1e-6)); // on a grade the 3-D section differs

        // Without the transverse slope the offsets are those of a zero slope: in 2-D the plumb
        // difference and the plan offset.
        ASSERT_TRUE(calculator.absCoordsToAxisCoords(p[0], p[1], p[2], s, x, y, false, false));
        // Converting offsets of zero at s gives the point on the axis, whose height h is the
        // reference for the plumb offset. For the first point h is 100 + 0.02 * 50 = 101 and y is
        // 108 - 101 = 7.
        double e = 0.0, n = 0.0, h = 0.0;
        ASSERT_TRUE(calculator.axisCoordsToAbsCoords2d(s, 0.0, 0.0, e, n, h));
        EXPECT_NEAR(s, p[0] - 100.0, kClose);
        EXPECT_NEAR(x, 200.0 - p[1], kClose);
        EXPECT_NEAR(y, p[2] - h, 1e-6);

        double ea = 0.0, na = 0.0, ha = 0.0;
        // Each result goes back through the form that matches it, since offsets from the 2-D
        // section mean something else in the 3-D one. The plain and the flagged form must agree
        // exactly, and both must return to the starting point.
        ASSERT_TRUE(calculator.axisCoordsToAbsCoords2d(s2, x2, y2, e, n, h));
        ASSERT_TRUE(calculator.axisCoordsToAbsCoords(s2, x2, y2, ea, na, ha, false, true));
        EXPECT_TRUE(Near3(ea, na, ha, e, n, h, 0.0));
        EXPECT_TRUE(Near3(e, n, h, p[0], p[1], p[2], 1e-9));
        ASSERT_TRUE(calculator.axisCoordsToAbsCoords3d(s3, x3, y3, e, n, h));
        ASSERT_TRUE(calculator.axisCoordsToAbsCoords(s3, x3, y3, ea, na, ha, true, true));
        EXPECT_TRUE(Near3(ea, na, ha, e, n, h, 0.0));
        // The 3-D search stops once its correction is small enough, so the way back misses the
        // point by fractions of a millimetre. The 2-D form has no such remainder on a straight and
        // is held to 1e-9.
        EXPECT_TRUE(Near3(e, n, h, p[0], p[1], p[2], 3e-4));
    }
}

TEST(AxisCalculator, SingleValuesAtAStationing) {
    AxisCalculator calculator(RoundedAxis());
    double value = 0.0;
    ASSERT_TRUE(calculator.azimuthAtStng2dRad(50.0, value));
    EXPECT_NEAR(value, kPi / 2.0, kClose);
    ASSERT_TRUE(calculator.radiusAtStng2d(50.0, value));
    // A straight reports radius 0, not an infinite one.
    EXPECT_EQ(value, 0.0);
    ASSERT_TRUE(calculator.longSlopeAtStng2dPercent(50.0, value));
    // Stationing 50 lies before the rounding, where the grade is the full 2 % between the first
    // two points.
    EXPECT_NEAR(value, 2.0, kClose);
    ASSERT_TRUE(calculator.longSlopeAtStng2dRad(50.0, value));
    EXPECT_NEAR(value, std::atan(0.02), kClose);
    ASSERT_TRUE(calculator.transSlopeAtStng2dPercentClockwise(100.0, value));
    // Linear between 2 % at 0 and 4 % at 400: 2 + 2 * 100 / 400 = 2.5. The anticlockwise form
    // below returns the same slope as an angle with the opposite sign.
    EXPECT_NEAR(value, 2.5, kClose);
    ASSERT_TRUE(calculator.transSlopeAtStng2dRadAntiClockwise(100.0, value));
    EXPECT_NEAR(value, -std::atan(0.025), kClose);

    double dE = 0.0, dN = 0.0, dH = 0.0;
    ASSERT_TRUE(calculator.tangent3dAtStng2d(50.0, dE, dN, dH));
    // Heading east, the unit tangent has no north part; the grade splits it into cos along east
    // and sin upwards. The 2-D tangent ignores the grade and is (1, 0, 0).
    EXPECT_TRUE(Near3(dE, dN, dH, std::cos(std::atan(0.02)), 0.0, std::sin(std::atan(0.02)), kClose));
    ASSERT_TRUE(calculator.tangent2dAtStng2d(50.0, dE, dN, dH));
    EXPECT_TRUE(Near3(dE, dN, dH, 1.0, 0.0, 0.0, kClose));

    // Outside the axis: false, the value still written, the tangents untouched.
    value = 5.0;
    EXPECT_FALSE(calculator.longSlopeAtStng2dRad(400.5, value));
    EXPECT_EQ(value, 0.0);
    dE = dN = dH = 3.0;
    EXPECT_FALSE(calculator.tangent3dAtStng2d(-1.0, dE, dN, dH));
    EXPECT_FALSE(calculator.tangent2dAtStng2d(kNaN, dE, dN, dH));
    EXPECT_TRUE(Near3(dE, dN, dH, 3.0, 3.0, 3.0, 0.0));
}

// The four values at once are the four single lookups to the bit, success or failure, on every kind of
// axis: a rounded grade line, a mixed axis of arcs and clothoids, both kinds of shaft, and none at all.
TEST(AxisCalculator, ValuesAtOnceAreTheFourSingleLookups) {
    const calculations_test::MixedAxis mixed = calculations_test::BuildMixedAxis();
    const struct {
        const char* name;
        boost::shared_ptr<const AxisDefinition> definition;
        std::vector<double> stationings;
    } axes[] = {
        {"rounded", RoundedAxis(), {0.0, 50.0, 150.0, 200.0, 263.5, 400.0, -1.0, 400.5, kNaN, kInf}},
        {"mixed", mixed.definition, {-10.0, 120.0, 250.0, 480.0, 750.0, 1000.0, 1100.5, -kInf}},
        {"top-down shaft", Shaft(100.0, 60.0), {0.0, 15.0, 40.0, 40.5, -0.5, kNaN}},
        {"rising shaft", Shaft(60.0, 100.0), {0.0, 15.0, 40.0, 41.0}},
        {"none", boost::shared_ptr<const AxisDefinition>(), {0.0}},
    };
    // Comparing the bits is stricter than comparing doubles: 0.0 and -0.0 count as different, and
    // two NaNs with the same bits count as equal, which == would deny.
    const auto bits = [](double value) {
        std::uint64_t b = 0;
        std::memcpy(&b, &value, sizeof b);
        return b;
    };
    for (const auto& axis : axes) {
        AxisCalculator calculator(axis.definition);
        for (const double s : axis.stationings) {
            SCOPED_TRACE(::testing::Message() << axis.name << " at " << s);
            double azimuth = 1.0, longSlope = 1.0, transSlope = 1.0, radius = 1.0;
            // The first lookup sets the result that the other lookups and the combined call have
            // to repeat for this stationing.
            const bool single = calculator.azimuthAtStng2dRad(s, azimuth);
            EXPECT_EQ(calculator.longSlopeAtStng2dRad(s, longSlope), single);
            EXPECT_EQ(calculator.transSlopeAtStng2dPercentClockwise(s, transSlope), single);
            EXPECT_EQ(calculator.radiusAtStng2d(s, radius), single);
            // These start at 2 while the single values start at 1. If a failing call left one of
            // them untouched, the bits would differ, so the writing of outputs on failure is
            // compared as well.
            double a = 2.0, l = 2.0, t = 2.0, r = 2.0;
            EXPECT_EQ(calculator.valuesAtStng2d(s, a, l, t, r), single);
            EXPECT_EQ(bits(a), bits(azimuth));
            EXPECT_EQ(bits(l), bits(longSlope));
            EXPECT_EQ(bits(t), bits(transSlope));
            EXPECT_EQ(bits(r), bits(radius));
        }
    }
}

TEST(AxisCalculator, StationingConversionsThroughTheGradeLine) {
    const boost::shared_ptr<AxisDefinition> d = RoundedAxis();
    AxisCalculator calculator(d);
    double s3 = 0.0, s2 = 0.0;
    ASSERT_TRUE(calculator.stationing2dTo3d(200.0, s3));
    // The length in space exceeds the plan length by about half the squared grade per metre: 150 *
    // 0.0002 = 0.03 on the 2 % grade, plus about 0.0027 in the first half of the rounding.
    EXPECT_NEAR(s3, 200.032706, 5e-7);
    ASSERT_TRUE(calculator.stationing3dTo2d(s3, s2));
    EXPECT_NEAR(s2, 200.0, 1e-6);
    // From the definition's anchor.
    d->setStationingMappingValues(200.0, 1000.0);
    ASSERT_TRUE(calculator.stationing2dTo3d(400.0, s3));
    EXPECT_NEAR(s3, 1200.076445, 5e-7);
    // The map follows the grade line as it is at the call.
    d->resetVeral();
    EXPECT_FALSE(calculator.stationing2dTo3d(100.0, s3));
}

TEST(AxisCalculator, EmptyDefinitionAnswersFalse) {
    const boost::shared_ptr<const AxisDefinition> none;
    const boost::shared_ptr<const AxisDefinition> empty(AxisDefinitionFactory::createHoralVeralAxis());
    // A null pointer and a definition without any segments must look the same to callers: a
    // calculator can be constructed over either, and its queries return false.
    for (const auto& d : {none, empty}) {
        AxisCalculator calculator(d);
        double a = 1.0, b = 1.0, c = 1.0;
        EXPECT_FALSE(calculator.axisCoordsToAbsCoords3d(0.0, 0.0, 0.0, a, b, c));
        EXPECT_FALSE(calculator.absCoordsToAxisCoords2d(0.0, 0.0, 0.0, a, b, c));
        EXPECT_FALSE(calculator.absCoordsToAxisCoords(0.0, 0.0, 0.0, a, b, c, true, false));
        EXPECT_FALSE(calculator.azimuthAtStng2dRad(0.0, a));
        EXPECT_FALSE(calculator.radiusAtStng2d(0.0, a));
        EXPECT_FALSE(calculator.longSlopeAtStng2dPercent(0.0, a));
        EXPECT_FALSE(calculator.transSlopeAtStng2dRadAntiClockwise(0.0, a));
        EXPECT_FALSE(calculator.tangent3dAtStng2d(0.0, a, b, c));
        EXPECT_FALSE(calculator.stationing2dTo3d(0.0, a));
        EXPECT_FALSE(calculator.stationing3dTo2d(0.0, a));
    }
}

TEST(AxisCalculator, BadInputFailsOnAMixedAxis) {
    const calculations_test::MixedAxis mixed = calculations_test::BuildMixedAxis();
    AxisCalculator calculator(mixed.definition);
    // NaN and both infinities have to be refused in a stationing, an offset, a coordinate and a
    // height alike. The other arguments are finite, so the bad value is the only one of its kind
    // in each call.
    for (const double v : {kNaN, kInf, -kInf}) {
        for (const bool use3d : {false, true}) {
            double a = 0.0, b = 0.0, c = 0.0;
            EXPECT_FALSE(calculator.absCoordsToAxisCoords(v, 5100.0, 400.0, a, b, c, use3d, true));
            EXPECT_FALSE(calculator.absCoordsToAxisCoords(1030.0, 5100.0, v, a, b, c, use3d, true));
            EXPECT_FALSE(calculator.axisCoordsToAbsCoords(v, 0.0, 0.0, a, b, c, use3d, true));
            EXPECT_FALSE(calculator.axisCoordsToAbsCoords(100.0, v, 0.0, a, b, c, use3d, true));
        }
        double a = 0.0;
        EXPECT_FALSE(calculator.azimuthAtStng2dRad(v, a));
        EXPECT_FALSE(calculator.stationing2dTo3d(v, a));
        EXPECT_FALSE(calculator.stationing3dTo2d(v, a));
    }
}

// The wrappers return the value directly and turn a false result into a std::runtime_error. Its
// text is the name of the calculator's method followed by "failed", so these strings also tell
// which method a wrapper calls.
TEST(AxisCalculatorWrappers, ThrowTheirMessageOnFailureAndReturnTheValuesOtherwise) {
    AxisCalculator shaft(Shaft(100.0, 60.0));
    EXPECT_EQ(Utilities::azimuthAtStationing2d(shaft, 10.0), 0.0);
    EXPECT_EQ(Utilities::longSlopeAtStationing2d(shaft, 10.0), -kPi / 2.0);
    EXPECT_EQ(Utilities::transSlopeAtStationing2d(shaft, 10.0), 0.0);
    EXPECT_EQ(ThrownMessage([&] { Utilities::azimuthAtStationing2d(shaft, 50.0); }),
              "azimuthAtStng2dRad failed");
    EXPECT_EQ(ThrownMessage([&] { Utilities::longSlopeAtStationing2d(shaft, 50.0); }),
              "longSlopeAtStng2dRad failed");
    EXPECT_EQ(ThrownMessage([&] { Utilities::transSlopeAtStationing2d(shaft, -1.0); }),
              "transSlopeAtStng2dRadAntiClockwise failed");
    // Height 200 is 100 m above the start of the shaft, so the stationing would be -100. The
    // calculator's false result becomes an exception, and the extrapolated point is not returned.
    EXPECT_EQ(ThrownMessage([&] {
                  Utilities::absPointToAxisPoint(shaft, Point3D(1000.0, 2000.0, 200.0), false, true);
              }),
              "absCoordsToAxisCoords failed");
    EXPECT_EQ(
        ThrownMessage([&] { Utilities::axisPointToAbsPoint(shaft, AxisPoint(41.0, 0.0, 0.0), true, true); }),
        "axisCoordsToAbsCoords failed");
    EXPECT_TRUE(calculations_test::NearPoint(
        Utilities::axisPointToAbsPoint(shaft, AxisPoint(10.0, 1.0, 2.0), false, false), 1001.0, 2002.0,
        90.0));

    // On an axis without transverse slope both options false give the 2-D conversion.
    AxisCalculator straight(calculations_test::StraightAxis(500.0, 800.0, 0.6, 300.0, 50.0, 1.5));
    const Point3D p(600.0, 900.0, 55.0);
    double s = 0.0, x = 0.0, y = 0.0;
    // The direct 2-D result is the reference for the wrapper, compared with tolerance 0, and the
    // input for the way back at the end of the test.
    ASSERT_TRUE(straight.absCoordsToAxisCoords2d(p.x, p.y, p.z, s, x, y));
    EXPECT_TRUE(calculations_test::NearPoint(Utilities::absPointToAxisPoint(straight, p, false, false), s, x,
                                             y, 0.0));
    EXPECT_EQ(Utilities::transSlopeAtStationing2d(straight, 100.0), 0.0);
    // The axis rises by 1.5 %, and the wrapper returns an angle, hence atan(0.015).
    EXPECT_NEAR(Utilities::longSlopeAtStationing2d(straight, 100.0), std::atan(0.015), kClose);
    EXPECT_NEAR(Utilities::azimuthAtStationing2d(straight, 100.0), 0.6, kClose);
    EXPECT_TRUE(calculations_test::NearPoint(
        Utilities::axisPointToAbsPoint(straight, AxisPoint(s, x, y), false, true), p.x, p.y, p.z, kClose));
}
