// On a straight level tube axis every helper relates absolute and axis coordinates in the same
// way, in both profile orientations: the stationing is the start stationing plus the projection on
// the axis, x the signed perpendicular offset (right positive), y the height above the axis.

#include "AxisCalculatorHelper.h"
#include "BusinessTestSupport.h"
#include "QuilletCalculatorHelper.h"
#include "SetoutCalculatorHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace business_test;

namespace {

// One helper's two conversions behind a common face.
struct Converter {
    // Goes into the failure messages, since one loop checks all converters.
    std::string name;
    // The function objects hide the concrete helper type, so the three helper classes need no
    // common base.
    std::function<AxisCoordinates(const AbsoluteCoordinates&)> toAxis;
    std::function<AbsoluteCoordinates(const AxisCoordinates&)> toAbsolute;
};

class LevelAxisConversionsTest : public ::testing::Test {
protected:
    // Builds six converters, three helpers in two modes. The modes can share one set of expected
    // values only because the axis is level: the plane square to it is then vertical anyway. On a
    // sloping axis they would differ.
    LevelAxisConversionsTest() : fixture(TubeStage(axis)) {
        for (const AxisCalculationMode mode : {AxisCalculationModeVertical, AxisCalculationModeTilted}) {
            const std::string suffix = mode == AxisCalculationModeVertical ? " vertical" : " tilted";
            // This helper is given the axis definition, the other two the whole stage. The mode is
            // passed to each of them explicitly.
            auto plain =
                std::make_shared<AxisCalculatorHelper>(fixture.heading->axis()->axisDefinition(), mode);
            auto quillet = std::make_shared<QuilletCalculatorHelper>(fixture.stage, mode);
            auto setout = std::make_shared<SetoutCalculatorHelper>(fixture.stage, mode);
            // The lambdas capture the shared pointer by value, so the helper outlives this pass of
            // the loop. A capture by reference would dangle once the pass ends.
            converters.push_back(
                {"axis" + suffix, [plain](const AbsoluteCoordinates& p) { return plain->calculateToAxis(p); },
                 [plain](const AxisCoordinates& p) { return plain->calculateToAbsolute(p); }});
            converters.push_back(
                {"quillet" + suffix,
                 [quillet](const AbsoluteCoordinates& p) { return quillet->calculateToAxis(p); },
                 [quillet](const AxisCoordinates& p) { return quillet->calculateToAbsolute(p); }});
            converters.push_back(
                {"setout" + suffix,
                 [setout](const AbsoluteCoordinates& p) { return setout->calculateToAxis(p); },
                 [setout](const AxisCoordinates& p) { return setout->calculateToAbsolute(p); }});
        }
    }

    // Has to be declared before the fixture, because members are initialised in the order of
    // declaration and the fixture is built from it.
    const StraightAxis axis;
    StageFixture fixture;
    std::vector<Converter> converters;
};

TEST_F(LevelAxisConversionsTest, AxisCoordinatesAreProjectionOffsetAndHeight) {
    // The stationings 1000 and 1200 are the two ends of the axis, so the conversions have to work
    // on the bounds themselves.
    const struct {
        double stationing, x, y;
    } cases[] = {
        {1000.0, 0.0, 0.0},  {1000.0, 3.5, -1.25}, {1080.25, -4.0, 2.0},
        {1150.0, 12.0, 6.5}, {1200.0, -0.5, 0.0},  {1123.456, 0.0, -3.0},
    };
    for (const Converter& c : converters) {
        for (const auto& k : cases) {
            AbsoluteCoordinates p;
            // Fills the last three arguments with the point's absolute coordinates, computed
            // without the helpers under test.
            axis.absoluteOf(k.stationing, k.x, k.y, p.east, p.north, p.height);
            const AxisCoordinates got = c.toAxis(p);
            EXPECT_NEAR(got.stationing, k.stationing, kTight) << c.name << " at " << k.stationing;
            EXPECT_NEAR(got.x, k.x, kTight) << c.name << " at " << k.stationing;
            EXPECT_NEAR(got.y, k.y, kTight) << c.name << " at " << k.stationing;

            // Starts from the converted result and not from the case's numbers, so it checks the
            // round trip.
            const AbsoluteCoordinates back = c.toAbsolute(got);
            EXPECT_NEAR(back.east, p.east, kTight) << c.name << " at " << k.stationing;
            EXPECT_NEAR(back.north, p.north, kTight) << c.name << " at " << k.stationing;
            EXPECT_NEAR(back.height, p.height, kTight) << c.name << " at " << k.stationing;
        }
    }
}

} // namespace
