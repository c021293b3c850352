// The setting-out calculator helper's search vectors: their initialisations, their evaluations,
// and what a mode change or a missing profile leaves alone.

#include "SetoutCalculatorHelper.h"
#include "BusinessTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace business_test;

namespace {

// Sets up a straight axis with grade 0.1 and a circular profile between stations 1000 and 1100,
// then drives the calculator helper over it. A test builds a helper on the fixture's stage,
// initialises a search vector and checks the distances and offsets evaluated from it against
// points computed directly from the axis. The current vector is state inside the helper:
// evaluation needs an earlier successful initialisation, and later ones replace it. Station 1150
// lies beyond the profile section, so it serves as the place where a radial initialisation finds
// nothing.
constexpr double kMm = 1e-3;

void ExpectNear(const AbsoluteCoordinates& got, const AbsoluteCoordinates& expected,
                const std::string& what) {
    EXPECT_NEAR(got.east, expected.east, kTight) << what;
    EXPECT_NEAR(got.north, expected.north, kTight) << what;
    EXPECT_NEAR(got.height, expected.height, kTight) << what;
}

// Compares exactly, without a tolerance, because a vector that a mode change leaves alone must
// give bit-identical offsets, not merely close ones.
bool Same(const SearchVectorOffsets& a, const SearchVectorOffsets& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

class SetoutCalculatorHelperTest : public ::testing::Test {
protected:
    SetoutCalculatorHelperTest() {
        axis.grade = 0.1;
        fixture = TubeStage(axis);
        // The circle has radius 2 and its centre 2 above the axis, which puts the crown at (0, 4)
        // and the right side at (2, 2).
        const auto circle = CircleProfile(*fixture.stage, L"A", L"A", 2.0, 2.0);
        fixture.stage->theoreticalProfiles({circle});
        fixture.stage->theoreticalSectionsDefinition(
            {Section(TheoreticalSectionConstant, 1000, 1100, circle, circle)});
    }

    // Gives the expected position straight from the axis, independently of the helper under test.
    AbsoluteCoordinates absoluteOf(double s, double x, double y) const {
        AbsoluteCoordinates p;
        axis.absoluteOf(s, x, y, p.east, p.north, p.height);
        return p;
    }

    StraightAxis axis;
    StageFixture fixture;
};

TEST_F(SetoutCalculatorHelperTest, EvaluationsWithoutASearchVectorAreRefused) {
    SetoutCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    // The lambdas hold the helper by reference, so both calls run against the same object, which
    // has had no initialisation yet.
    const std::function<void()> calls[] = {
        [&] { helper.searchVectorToAbsolute(1.0); },
        [&] { helper.searchVectorToOffsets(absoluteOf(1050, 0, 0)); },
    };
    for (const auto& call : calls) {
        EXPECT_EQ(ErrorOf(call), "search vector not set");
    }
    // A radial initialisation where no profile is defined sets none.
    helper.initializeSearchVectorRadialToThProf(AxisCoordinates(1150, 0, 0));
    EXPECT_THROW(helper.searchVectorToAbsolute(1.0), std::runtime_error);
}

TEST_F(SetoutCalculatorHelperTest, AxisParallelVectorServesUntilTheNextInitialisation) {
    SetoutCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    helper.initializeSearchVectorAxisParallel(AxisCoordinates(1050, 1.0, 2.0));
    for (int round = 0; round < 2; ++round) {
        ExpectNear(helper.searchVectorToAbsolute(10.0), absoluteOf(1060, 1.0, 2.0), "forward 10");
        // The probe lies at 1070, 1.5, 1.0 and the vector starts at 1050, 1.0, 2.0, so the offsets
        // are 20 along, 0.5 sideways and -1 in height.
        const SearchVectorOffsets o = helper.searchVectorToOffsets(absoluteOf(1070, 1.5, 1.0));
        EXPECT_NEAR(o.x, 20.0, kTight);
        EXPECT_NEAR(o.y, 0.5, kTight);
        EXPECT_NEAR(o.z, -1.0, kTight);
    }
    // A radial initialisation without a profile keeps it.
    helper.initializeSearchVectorRadialToThProf(AxisCoordinates(1150, 0, 0));
    ExpectNear(helper.searchVectorToAbsolute(10.0), absoluteOf(1060, 1.0, 2.0), "kept");
    // A new initialisation replaces it.
    helper.initializeSearchVectorAxisParallel(AxisCoordinates(1020, 0.0, 0.0));
    ExpectNear(helper.searchVectorToAbsolute(10.0), absoluteOf(1030, 0.0, 0.0), "replaced");
}

TEST_F(SetoutCalculatorHelperTest, RadialVectorLeavesTheProfileAlongItsNormal) {
    SetoutCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    // From the crown of the circle (0, 4) straight up, from its right side (2, 2) to the right.
    helper.initializeSearchVectorRadialToThProf(AxisCoordinates(1050, 0.0, 4.0));
    ExpectNear(helper.searchVectorToAbsolute(1.5), absoluteOf(1050, 0.0, 5.5), "crown");
    helper.initializeSearchVectorRadialToThProf(AxisCoordinates(1050, 2.0, 2.0));
    ExpectNear(helper.searchVectorToAbsolute(1.0), absoluteOf(1050, 3.0, 2.0), "side");
}

// Both points share station 1040 and differ by 3 sideways and 4 in height, so they are 5 apart and
// a distance of 5 along the vector must land on the second point. This has to hold in either
// calculation mode.
TEST_F(SetoutCalculatorHelperTest, StraightVectorRunsThroughBothPoints) {
    for (const AxisCalculationMode mode : {AxisCalculationModeVertical, AxisCalculationModeTilted}) {
        SetoutCalculatorHelper helper(fixture.stage, mode);
        helper.initializeSearchVectorStraight(AxisCoordinates(1040, 1.0, 1.0),
                                              AxisCoordinates(1040, 4.0, 5.0));
        // The target comes from the helper itself, because the same axis coordinates can mean
        // different absolute points in the two modes.
        const AbsoluteCoordinates to = helper.calculateToAbsolute(AxisCoordinates(1040, 4.0, 5.0));
        const AbsoluteCoordinates got = helper.searchVectorToAbsolute(5.0);
        EXPECT_NEAR(got.east, to.east, kMm) << mode;
        EXPECT_NEAR(got.north, to.north, kMm) << mode;
        EXPECT_NEAR(got.height, to.height, kMm) << mode;
    }
}

TEST_F(SetoutCalculatorHelperTest, ModeChangeKeepsTheResultsOfTheCurrentVector) {
    SetoutCalculatorHelper helper(fixture.stage, AxisCalculationModeTilted);
    helper.initializeSearchVectorAxisParallel(AxisCoordinates(1050, 1.0, 2.0));
    const AbsoluteCoordinates probe = absoluteOf(1060, 2.0, 3.0);
    // Both results are taken before the mode changes, as the reference for what the old vector
    // must still give afterwards.
    const SearchVectorOffsets tilted = helper.searchVectorToOffsets(probe);
    const AbsoluteCoordinates tiltedAhead = helper.searchVectorToAbsolute(10.0);

    helper.calcuationMode(AxisCalculationModeVertical);
    EXPECT_EQ(helper.calcuationMode(), AxisCalculationModeVertical);
    EXPECT_TRUE(Same(helper.searchVectorToOffsets(probe), tilted));
    ExpectNear(helper.searchVectorToAbsolute(10.0), tiltedAhead, "kept");

    // A new vector takes the new mode: on this sloping axis its offsets differ.
    helper.initializeSearchVectorAxisParallel(AxisCoordinates(1050, 1.0, 2.0));
    const SearchVectorOffsets vertical = helper.searchVectorToOffsets(probe);
    // The probe is at height 3 and the vector at height 2, so the vertical mode gives exactly 1.
    EXPECT_NEAR(vertical.z, 1.0, kTight);
    // Guards the test itself: if both modes gave the same offset, the checks for kept results
    // above would prove nothing.
    EXPECT_GT(std::fabs(vertical.z - tilted.z), 1e-3);
}

} // namespace
