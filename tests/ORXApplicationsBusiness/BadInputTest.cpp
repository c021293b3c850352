// Coordinates and stationings that are not numbers or infinite: every helper answers (a refusal
// from the try forms) and none hangs or crashes.

#include "AxisCalculatorHelper.h"
#include "BusinessTestSupport.h"
#include "QuilletCalculatorHelper.h"
#include "SetoutCalculatorHelper.h"
#include "TunnelmeterHelper.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace business_test;

namespace {

// Feeds NaN and both infinities to the calculator helpers, the stage lookups and the tunnel metre
// conversions, on a tube from 1000 to 1200 m with one constant and one interpolated section. The
// first test puts one bad number at a time into otherwise valid coordinates and expects a refusal.
// The second mixes calls that have a defined answer, such as no profile, a zero slope or an
// exception, with calls that merely have to return. The helpers work on the one stage and axis
// that the fixture builds.
const double kBad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()};

class BadInputTest : public ::testing::Test {
protected:
    BadInputTest() {
        axis.grade = 0.05;
        // The stage has to exist before the profiles, which are constructed with a reference to
        // it, and the profiles before the sections that join them.
        fixture = TubeStage(axis);
        const auto circle = CircleProfile(*fixture.stage, L"A", L"A", 2.0, 2.0);
        // Same centre height but radius 3 instead of 2, so the section from 1100 to 1200 really
        // has two shapes to interpolate between.
        const auto wide = CircleProfile(*fixture.stage, L"B", L"B", 3.0, 2.0);
        fixture.stage->theoreticalProfiles({circle, wide});
        fixture.stage->theoreticalSectionsDefinition(
            {Section(TheoreticalSectionConstant, 1000, 1100, circle, circle),
             Section(TheoreticalSectionInterpolated, 1100, 1200, circle, wide)});
    }

    StraightAxis axis;
    StageFixture fixture;
};

TEST_F(BadInputTest, ConversionsRefuseCoordinatesThatAreNotFinite) {
    AxisCalculatorHelper plain(fixture.heading->axis()->axisDefinition(), AxisCalculationModeVertical);
    QuilletCalculatorHelper quillet(fixture.stage, AxisCalculationModeTilted);
    SetoutCalculatorHelper setout(fixture.stage, AxisCalculationModeVertical);
    for (const double bad : kBad) {
        for (int slot = 0; slot < 3; ++slot) {
            // The start point of the axis, rebuilt for each slot so that exactly one component is
            // bad. A bad height alone must be refused too, although the plan position is fine.
            AbsoluteCoordinates point(2000.0, 5000.0, 400.0);
            (slot == 0 ? point.east : slot == 1 ? point.north : point.height) = bad;
            AxisCoordinates onAxis(1050.0, 0.0, 0.0);
            (slot == 0 ? onAxis.stationing : slot == 1 ? onAxis.x : onAxis.y) = bad;
            AxisCoordinates axisResult;
            AbsoluteCoordinates absoluteResult;
            AxisPointCalculationResults full;
            EXPECT_FALSE(plain.tryCalculateToAxis(point, axisResult)) << bad << " " << slot;
            EXPECT_FALSE(plain.tryCalculateToAbsolute(onAxis, absoluteResult)) << bad << " " << slot;
            EXPECT_FALSE(plain.tryCalculateAxisPointFullResults(point, full)) << bad << " " << slot;
            EXPECT_FALSE(quillet.tryCalculateToAxis(point, axisResult)) << bad << " " << slot;
            EXPECT_FALSE(quillet.tryCalculateToAbsolute(onAxis, absoluteResult)) << bad << " " << slot;
            EXPECT_FALSE(setout.tryCalculateAxisPointFullResults(point, full)) << bad << " " << slot;
            EXPECT_FALSE(setout.tryCalculateToAbsolute(onAxis, absoluteResult)) << bad << " " << slot;
        }
        double slope = 0.0;
        EXPECT_FALSE(plain.tryLongSlopeAtStationing(bad, slope));
        EXPECT_THROW(plain.HeadingStationingToTunnelmeter3d(bad), std::runtime_error);
    }
}

TEST_F(BadInputTest, ProfilesAndSearchVectorsAnswerWithoutFailing) {
    QuilletCalculatorHelper quillet(fixture.stage, AxisCalculationModeVertical);
    SetoutCalculatorHelper setout(fixture.stage, AxisCalculationModeTilted);
    TunnelmeterHelper tunnelmeter(fixture.heading->axis()->axisDefinition(),
                                  StationingCalculationModeTunnelmeter3d);
    for (const double bad : kBad) {
        ProfileCalculationResults record;
        // Without a usable stationing no section can be chosen, hence the firm refusal here.
        EXPECT_FALSE(quillet.tryCalculateToProfile(AxisCoordinates(bad, 0.0, 0.0), record));
        // Offsets that are not numbers in a section: an answer, whatever it is.
        quillet.tryCalculateToProfile(AxisCoordinates(1050.0, bad, 1.0), record);
        // 1150 lies halfway through the interpolated section, while 1050 above lies in the
        // constant one, so both kinds of section meet a bad offset.
        quillet.tryCalculateToProfile(AxisCoordinates(1150.0, 1.0, bad), record);
        EXPECT_FALSE(fixture.stage->theoreticalProfileAtHeadingStationing(bad));
        // A stationing outside the slope elements gives the same zero, so a caller cannot
        // recognise bad input from this result.
        EXPECT_EQ(fixture.stage->transverseSlopeAtHeadingStationing(bad), 0.0);

        // The search vector calls carry no expectations: returning is enough, but an escaping
        // exception fails the test. The conversions work on what the initialise calls before them
        // have set, so the order matters.
        setout.initializeSearchVectorRadialToThProf(AxisCoordinates(1050.0, bad, 0.0));
        setout.initializeSearchVectorStraight(AxisCoordinates(1050.0, 0.0, 0.0),
                                              AxisCoordinates(bad, 1.0, 1.0));
        setout.searchVectorToAbsolute(bad);
        setout.searchVectorToOffsets(AbsoluteCoordinates(bad, 5000.0, 400.0));
        setout.initializeSearchVectorAxisParallel(AxisCoordinates(bad, 0.0, 0.0));
        // The distance is finite here, so the bad number can only come from the stationing given
        // to the initialise call just before.
        setout.searchVectorToAbsolute(1.0);
        setout.searchVectorToOffsets(AbsoluteCoordinates(2000.0, 5000.0, bad));

        // In tunnel metre mode both directions have to convert through the axis, and a failed
        // conversion reaches the caller as an exception.
        EXPECT_THROW(tunnelmeter.displayStngValue(bad), std::runtime_error);
        EXPECT_THROW(tunnelmeter.internalStngValue(bad), std::runtime_error);
    }
}

} // namespace
