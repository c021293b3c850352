// Slopes: storage (folded or raw), the signed read-back, the three slope units, interpolation.

#include "ZeplibTestSupport.h"

#include <cmath>

using namespace zeplib;
using namespace zeplib_test;

namespace {

// The stored radians, as the angle base reads them.
double Stored(const CZSlope& slope) {
    // The cast selects the base's Double. Called on the slope directly, Double gives the signed
    // reading, about -0.1 where the stored value is 6.183.
    return static_cast<const CZAngle&>(slope).Double();
}

} // namespace

TEST(Slopes, StorageAndUnitTable) {
    // The fold stores -0.1 + 2pi, and reading it back subtracts the turn again. That costs the
    // last digits, so -0.09999999999999964 is expected instead of -0.1.
    const CZSlope falling(-0.1);
    const CZSlopePercent minusFive(-5.0);
    // Ratio is tan(angle) times the base distance, 1 m here, and percent is 100 times the tangent.
    // Numbers 7 and -1 land on the ratio branch. BaseValue does not fold: -100 gon stays -pi/2.
    // The last two rows show the same contrast between types: CZSlopeUser keeps -pi/4 raw, while
    // CZSlope stores it with a full turn added. The rows for the current unit rely on percent
    // being set.
    ExpectRows({
        {"-0.1 rad stored folded", Stored(falling), 6.183185307179587},
        {"-0.1 rad read signed", falling.Double(), -0.09999999999999964},
        {"-5 % stored raw", Stored(minusFive), -0.049958395721942765, true},
        {"-5 % read through the turn", minusFive.Double(), -0.049958395721942495},
        {"-5 % in percent", minusFive.UserValue(SLOPE_PERCENT), -4.999999999999973, true},
        {"5 % in percent", CZSlopePercent(5.0).UserValue(SLOPE_PERCENT), 5.0, true},
        {"5 % current unit", CZSlopePercent(5.0).UserValue(), 5.0, true},
        {"0.1 rad in percent", CZSlope::UserValue(0.1, SLOPE_PERCENT), 10.033467208545055, true},
        {"0.1 rad as ratio over 1 m", CZSlope::UserValue(0.1, SLOPE_RATIO), 0.10033467208545055, true},
        {"ratio 0.5 over 1 m", CZSlope::BaseValue(0.5, SLOPE_RATIO), 0.4636476090008061, true},
        {"unit 7 is a ratio", CZSlope::UserValue(0.1, SLOPEUNITS(7)), 0.10033467208545055, true},
        {"unit -1 is a ratio", CZSlope::BaseValue(0.5, SLOPEUNITS(-1)), 0.4636476090008061, true},
        {"percent to radians", CZSlope::BaseValue(10.0, SLOPE_PERCENT), 0.09966865249116204, true},
        {"current unit percent", CZSlope::BaseValue(10.0), 0.09966865249116204, true},
        {"100 gon as an angle, unfolded", CZSlope::BaseValue(-100.0, SLOPE_ANGLE), -CZPidiv2},
        {"falling slope in gon", CZSlope::UserValue(-0.1, SLOPE_ANGLE), -0.09999999999999964 * (200.0 / CZPi),
         false},
        {"user slope, current unit", Stored(CZSlopeUser(-5.0)), Stored(minusFive)},
        {"user slope in degrees", Stored(CZSlopeUser(-45.0, ANG_DEGREE)), -CZPi / 4.0},
        {"slope from degrees, folded", Stored(CZSlope(-45.0, ANG_DEGREE)), -CZPi / 4.0 + CZPimul2},
    });
}

TEST(Slopes, RawSettersKeepTheRadiansAndAssignmentFolds) {
    CZSlope slope;
    slope.Double(-0.2);
    EXPECT_EQ(Stored(slope), -0.2);
    slope = CZAngle(-0.3, -CZPi); // any quantity's raw value
    EXPECT_EQ(Stored(slope), -0.3);
    // Copy construction keeps the raw radians, but the assignment below folds them. Copying and
    // assigning one slope can therefore store values a full turn apart.
    const CZSlope copy(slope);
    EXPECT_EQ(Stored(copy), -0.3);
    CZSlope assigned;
    assigned = slope;
    EXPECT_EQ(Stored(assigned), -0.3 + CZPimul2);
    assigned = CZSlopePercent(-5.0);
    // Assigning a percent slope folds its raw value too, so the signed reading shows the rounding
    // of the trip through the turn.
    EXPECT_EQ(assigned.Double(), -0.049958395721942495);
    CZSlopePercent percent(1.0);
    percent = CZSlopePercent(-5.0);
    EXPECT_EQ(Stored(percent), Stored(CZSlopePercent(-5.0)) + CZPimul2);
}

TEST(Slopes, UnitsAndTheBaseDistanceAreProcessWide) {
    // The setters below change process-wide state that other tests here read, such as the percent
    // unit in StorageAndUnitTable. The guard therefore comes before the first setter.
    UnitsGuard guard;
    CZAngle::SetUnits(ANG_DEGREE);
    CZSlope::SetSlopeUnits(SLOPE_ANGLE, 1.0);
    // -100 percent has tangent -1, which is -45 degrees.
    EXPECT_NEAR(CZSlopePercent(-100.0).UserValue(), -45.0, 1e-12);
    EXPECT_TRUE(WithinUlps(CZSlope::BaseValue(-45.0), -CZPi / 4.0));
    EXPECT_TRUE(WithinUlps(Stored(CZSlopeUser(30.0)), CZPi / 6.0));

    CZSlope::SetSlopeUnits(SLOPE_RATIO, 20.0);
    // 5 percent over a base distance of 20 is a rise of 0.05 * 20 = 1. The next line goes the
    // other way, from a rise of 1 back to atan(1/20).
    EXPECT_TRUE(WithinUlps(CZSlopePercent(5.0).UserValue(), 1.0));
    EXPECT_TRUE(WithinUlps(CZSlope::BaseValue(1.0), std::atan(1.0 / 20.0)));
}

// A base distance of 0 gives the IEEE results of the division.
TEST(Slopes, ZeroBaseDistanceGivesTheIeeeResult) {
    UnitsGuard guard;
    CZSlope::SetSlopeUnits(SLOPE_RATIO, 0.0);
    EXPECT_EQ(CZSlope::UserValue(0.1, SLOPE_RATIO), 0.0);
    // 0.5 / 0 is infinity, whose arctangent is pi/2, and the sign carries over for -0.5. With a
    // rise of 0 the quotient is 0 / 0, hence the NaN below.
    EXPECT_EQ(CZSlope::BaseValue(0.5, SLOPE_RATIO), CZPidiv2);
    EXPECT_EQ(CZSlope::BaseValue(-0.5, SLOPE_RATIO), -CZPidiv2);
    EXPECT_TRUE(std::isnan(CZSlope::BaseValue(0.0, SLOPE_RATIO)));
}

TEST(Slopes, MemberUserValueTakesAnExplicitUnitWhileABareZeroMeansRadians) {
    const CZSlopePercent slope(5.0);
    EXPECT_TRUE(WithinUlps(slope.UserValue(SLOPEUNITS(0)), 5.0)); // this slope in percent
    EXPECT_TRUE(WithinUlps(slope.UserValue(SLOPE_RATIO), 0.05));  // this slope over 1 m
    // An int does not convert implicitly to an enum, so a bare 0 selects the overload taking
    // radians, and the slope's own 5 percent plays no part.
    EXPECT_EQ(slope.UserValue(0), 0.0);                           // 0 rad in the current unit
    EXPECT_TRUE(WithinUlps(slope.UserValue(0.1), 10.033467208545055));
}

TEST(Slopes, InterpolationIsLinearInPercentWithTheMagnitudeOfT) {
    const CZSlopePercent two(2.0);
    const CZSlopePercent four(4.0);
    struct Case {
        double t, percent;
    };
    // The rule is 2 + |t| * (4 - 2) percent. A t of -0.5 gives 3 just like 0.5, and a t of 2
    // extrapolates to 6 without being clamped. Averaging the angles instead would give about
    // 2.9997 at the midpoint.
    for (const Case& c : {Case{0.5, 3.0}, Case{-0.5, 3.0}, Case{2.0, 6.0}, Case{0.0, 2.0}, Case{1.0, 4.0}}) {
        EXPECT_TRUE(WithinUlps(two.InterpolateLinear(four, c.t).UserValue(SLOPE_PERCENT), c.percent)) << c.t;
    }
    // Falling slopes interpolate through their signed values.
    EXPECT_NEAR(CZSlopePercent(-2.0).InterpolateLinear(CZSlopePercent(-4.0), 0.5).UserValue(), -3.0, 1e-12);
}

// Reading a folded slope signed is the symmetric range of its angle.
TEST(Slopes, SignedReadBackEqualsTheSymmetricRange) {
    // The range reaches 4.0 rad either way, past pi, so wrapping is covered as well: 4.0 reads
    // back as 4 - 2pi, about -2.28.
    for (int i = -40; i <= 40; ++i) {
        CZSlope slope(i * 0.1);
        EXPECT_EQ(slope.MapRange(RANGE_MINUS_PI_TO_PI).Double(), slope.Double()) << i * 0.1;
    }
}

TEST(Slopes, NonFiniteSlopesStayNonFinite) {
    EXPECT_TRUE(std::isnan(CZSlope(kNaN).Double()));
    EXPECT_TRUE(std::isnan(CZSlopePercent(kNaN).UserValue()));
    EXPECT_EQ(CZSlope(kInf).Double(), kInf);
    // An infinite percentage is a vertical slope. Its arctangent is pi/2, so this reading is
    // finite while an infinite angle stays infinite.
    EXPECT_TRUE(WithinUlps(CZSlopePercent(kInf).Double(), CZPidiv2, 4));
    EXPECT_EQ(CZSlope::UserValue(kInf, SLOPE_ANGLE), kInf);
    // A NaN end slope must reach the result even when the start is a huge finite angle.
    EXPECT_TRUE(std::isnan(CZSlope(1e300).InterpolateLinear(CZSlope(kNaN), 0.5).Double()));
}
