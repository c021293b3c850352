// The tunnel-metre helper: identity in heading mode, the 3-D tunnel metre of a constant grade, and
// its refusals.

#include "TunnelmeterHelper.h"
#include "BusinessTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

using namespace business_test;

namespace {

TEST(TunnelmeterHelperTest, HeadingModePassesEveryValue) {
    const StraightAxis axis;
    TunnelmeterHelper helper(TubeAxisOf(axis)->axisDefinition(), StationingCalculationModeHeading);
    EXPECT_FALSE(helper.is3dTunnelMeterUsed());
    // Infinity equals itself and so fits into this loop, whereas NaN compares unequal even to
    // itself and needs the isnan check below.
    for (const double s : {1050.0, -7.0, 1e9, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(helper.displayStngValue(s), s);
        EXPECT_EQ(helper.internalStngValue(s), s);
        EXPECT_EQ(helper.displaySignSensitiveValue(-s), -s);
        EXPECT_EQ(helper.internalSignSensitiveValue(s), s);
    }
    EXPECT_TRUE(std::isnan(helper.displayStngValue(std::numeric_limits<double>::quiet_NaN())));
}

TEST(TunnelmeterHelperTest, TunnelMetreRunsAlongTheGrade) {
    StraightAxis axis;
    axis.grade = 0.12;
    // Built in heading mode and then switched, so the test also shows that the setter changes how
    // later conversions work.
    TunnelmeterHelper helper(TubeAxisOf(axis)->axisDefinition(), StationingCalculationModeHeading);
    helper.setStationingCalculationMode(StationingCalculationModeTunnelmeter3d);
    EXPECT_EQ(helper.calculationMode(), StationingCalculationModeTunnelmeter3d);
    EXPECT_TRUE(helper.is3dTunnelMeterUsed());
    // Length along the slope per metre of plan length: with a grade of 0.12 it is sqrt(1.0144),
    // about 1.00717, so the 200 m from 1000 to 1200 become about 201.435 m.
    const double factor = std::sqrt(1 + axis.grade * axis.grade);
    const double pairs[][2] = {{1000, 1200}, {1010.5, 1011.5}, {1100, 1175.25}};
    for (const auto& p : pairs) {
        // Differences are compared rather than single values, which keeps the check independent of
        // where the tunnel metre has its zero.
        EXPECT_NEAR(helper.displayStngValue(p[1]) - helper.displayStngValue(p[0]), (p[1] - p[0]) * factor,
                    kTight)
            << p[0] << " to " << p[1];
    }
    for (const double s : {1000.0, 1033.3, 1200.0}) {
        EXPECT_NEAR(helper.internalStngValue(helper.displayStngValue(s)), s, kTight) << s;
        // The sign-sensitive conversions hand their value back unscaled in this mode too; with the
        // factor applied, -2.5 would become about -2.518.
        EXPECT_EQ(helper.displaySignSensitiveValue(-2.5), -2.5);
        EXPECT_EQ(helper.internalSignSensitiveValue(2.5), 2.5);
    }
}

TEST(TunnelmeterHelperTest, ValuesTheAxisCannotMapAndUnknownModesAreRefused) {
    StraightAxis axis;
    axis.grade = 0.12;
    TunnelmeterHelper helper(TubeAxisOf(axis)->axisDefinition(), StationingCalculationModeTunnelmeter3d);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each direction has its own message, so a failure tells which conversion was attempted.
    EXPECT_EQ(ErrorOf([&] { helper.displayStngValue(nan); }), "stationing2dTo3d failed");
    EXPECT_EQ(ErrorOf([&] { helper.internalStngValue(nan); }), "stationing3dTo2d failed");
    // An axis without elements maps nothing.
    const TunnelmeterHelper empty(TubeAxis().axisDefinition(), StationingCalculationModeTunnelmeter3d);
    EXPECT_EQ(ErrorOf([&] { empty.displayStngValue(1050.0); }), "stationing2dTo3d failed");
    EXPECT_EQ(ErrorOf([&] { empty.internalStngValue(1050.0); }), "stationing3dTo2d failed");
    // The value 2 matches neither of the two modes used here. The setter accepts it without an
    // error, and the refusal comes only with the next conversion.
    helper.setStationingCalculationMode(static_cast<StationingCalculationMode>(2));
    EXPECT_EQ(ErrorOf([&] { helper.displayStngValue(1050.0); }), "invalid stationing mode");
    EXPECT_EQ(ErrorOf([&] { helper.internalStngValue(1050.0); }), "invalid stationing mode");
    // Even an unknown mode does not disturb the sign-sensitive conversion, which returns its
    // input.
    EXPECT_EQ(helper.displaySignSensitiveValue(3.0), 3.0);
}

} // namespace
