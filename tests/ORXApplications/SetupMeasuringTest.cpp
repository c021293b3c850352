// Measuring the targets of the station setup by hand: one F1 a target, in one or both faces; the count
// that brings the calculation page; targets refused as measured already; failed distances; a measuring
// page left while its distance runs; instrument callbacks arriving on pages that do not measure.

#include "SetupTestSupport.h"

#include "GuiKeys.h"
#include "HalAssert.h"

#include <gmock/gmock.h>

#include <regex>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace app_test {
namespace {

using ORXApplications::CSetupController;

// One request the controller started: its actions and the angles it was given.
struct Request {
    std::string actions;
    double hz;
    double v;
};

std::vector<Request> requestsSince(std::uint64_t mark) {
    static const std::regex pattern(R"(request\[([0-9, ]+)\], ([-0-9.e]+), ([-0-9.e]+), 1\))");
    std::vector<Request> requests;
    for (const std::string& step : PLT::Journal::sequence("MeasurementC::StartMeasurement", mark)) {
        std::smatch match;
        if (std::regex_search(step, match, pattern)) {
            requests.push_back({match[1], std::stod(match[2]), std::stod(match[3])});
        } else {
            ADD_FAILURE() << "unexpected request " << step;
        }
    }
    return requests;
}

class SetupMeasuringTest : public SetupTest {
protected:
    // The setup from the main menu, its wizard started: page 2.
    CSetupController* startByHand(bool twoFaces = false) {
        CSetupController* setup = openSetup();
        setupModel().setTwoFacesMode(twoFaces);
        choose(1);
        EXPECT_EQ(shownPage(), 2);
        return setup;
    }
    std::vector<std::string> messagesSince(std::uint64_t mark) { return steps(mark, "BaseDialogC::ShowMsg"); }
};

TEST_F(SetupMeasuringTest, EachTargetBringsPageTwoBackUntilTheRequiredNumberBringsTheCalculation) {
    ASSERT_NE(startByHand(), nullptr);
    const char* prisms[] = {"P1", "P2", "P3", "P4"};
    for (int i = 0; i < 4; ++i) {
        const auto mark = PLT::Journal::mark();
        measureByHand(prisms[i]);
        EXPECT_EQ(setupModel().getNumberOfMeasurements(), i + 1);
        EXPECT_THAT(messagesSince(mark), Contains("BaseDialogC::ShowMsg(CSetupDlgMeasuring, \"" +
                                                  appText(260) + " (" + std::to_string(i + 1) + ")\")"));
        if (i < 3) {
            ASSERT_EQ(shownPage(), 2) << prisms[i];
            EXPECT_EQ(driver().lines()[0], std::to_string(i + 1) + " / 4 " + appText(235));
        }
    }
    EXPECT_EQ(shownPage(), 4);
    // The prism configuration with the setup's reflector, the laser off while measuring, on afterwards.
    TPI::MeasConfigC config;
    ASSERT_TRUE(config.Get());
    EXPECT_EQ(config.GetEdmType(), TPI::EDM_TYPE_PRISM);
    EXPECT_EQ(utf8(config.GetReflector()), "Rerez Circ Prism");
    EXPECT_TRUE(TPI::LaserPointer::IsOn());
}

TEST_F(SetupMeasuringTest, ATargetCloserThanFiveCentimetresToAStoredOneIsRefused) {
    ASSERT_NE(startByHand(), nullptr);
    measureByHand("P1");
    // A second prism 3 cm beside P1 is the same target; one 8 cm beside it is another.
    const SIM::Prism p1 = scene().prisms[0];
    SIM::Scene s = scene();
    s.prisms = {
        p1, {"NEAR", p1.east + 0.03, p1.north, p1.height}, {"BESIDE", p1.east, p1.north + 0.08, p1.height}};
    s.beamTolerance = gon(0.01);
    useScene(s);
    driver().answer(GUI::MSGRES_OK);
    measureByHand("NEAR");
    ASSERT_EQ(driver().modals().size(), 1u);
    EXPECT_EQ(driver().modals()[0].type, 3);
    EXPECT_EQ(driver().modals()[0].number, 6863);
    EXPECT_EQ(driver().modals()[0].buttons, 2);
    EXPECT_EQ(driver().modals()[0].text, appText(259));
    EXPECT_EQ(setupModel().getNumberOfMeasurements(), 1);
    EXPECT_EQ(shownPage(), 2);
    measureByHand("BESIDE");
    EXPECT_EQ(setupModel().getNumberOfMeasurements(), 2);
    EXPECT_EQ(driver().modals().size(), 1u);
}

TEST_F(SetupMeasuringTest, TwoFacesAreOneF1OneTurnOverAndOneAveragedTarget) {
    ASSERT_NE(startByHand(true), nullptr);
    const auto mark = PLT::Journal::mark();
    measureByHand("P2");

    const std::vector<SIM::Shot> shot = shots();
    ASSERT_EQ(shot.size(), 2u);
    // Face one where the telescope points, then in one request over to (Hz + π, 2π − V) and measured.
    const std::vector<Request> requests = requestsSince(mark);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].actions, "3");
    EXPECT_EQ(requests[1].actions, "2, 3");
    EXPECT_NEAR(angleDifference(requests[1].hz, shot[0].hz + kPi), 0.0, 1e-12);
    EXPECT_LT(requests[1].hz, 2 * kPi);
    EXPECT_NEAR(requests[1].v, 2 * kPi - shot[0].v, 1e-12);
    EXPECT_EQ(shot[1].prism, "P2");

    ASSERT_EQ(setupModel().getNumberOfMeasurements(), 1);
    const TPI::MeasDataC& target = setupModel().getMeasurement(StringC(L"MEAS_0"));
    double hz = 0.0;
    double v = 0.0;
    const SIM::Prism& p2 = scene().prisms[1];
    SIM::Instrument::anglesTo(p2.east, p2.north, p2.height, hz, v);
    EXPECT_NEAR(angleDifference(target.GetHz(), hz), 0.0, 1e-9);
    EXPECT_NEAR(target.GetV(), v, 1e-9);
    EXPECT_NEAR(target.GetSlopeDistance(), shot[0].trueDistance, 1e-9);
    EXPECT_EQ(shownPage(), 2);
}

// The telescope is left in face two by a two-face target; the next one is aimed at in that face. Its two
// faces are still averaged into a face-one record, so the targets stay alike and the last one's backsight
// azimuth is the grid azimuth, not half a turn off.
TEST_F(SetupMeasuringTest, ATargetWhoseFirstFaceIsFaceTwoIsStoredInFaceOne) {
    ASSERT_NE(startByHand(true), nullptr);
    for (const char* prism : {"P1", "P2", "P3", "P4"}) {
        measureByHand(prism);
    }
    const std::vector<SIM::Shot> shot = shots();
    ASSERT_EQ(shot.size(), 8u);
    EXPECT_GT(shot[2].v, kPi) << "P2's first face is face two";
    for (const StringC& id : setupModel().getMeasurementIds()) {
        EXPECT_EQ(setupModel().getMeasurement(id).GetFace(), 1) << utf8(id);
        EXPECT_LT(setupModel().getMeasurement(id).GetV(), kPi) << utf8(id);
    }
    confirmStation();
    const SIM::Prism& p4 = scene().prisms[3];
    ASSERT_TRUE(appliedStation());
    EXPECT_NEAR(angleDifference(appliedStation()->backsightAzimuth, azimuthTo(scene(), p4.east, p4.north)),
                0.0, gon(1e-3));
}

TEST_F(SetupMeasuringTest, AFailedDistanceSaysSoStoresNothingAndGoesBackToPageTwo) {
    ASSERT_NE(startByHand(true), nullptr);
    // In two faces the second face fails: the first one is dropped with it.
    struct Case {
        const char* what;
        int failAt; // the fault acts on the n-th distance from now
    };
    for (const Case c : {Case{"face one", 1}, Case{"face two", 2}}) {
        SCOPED_TRACE(c.what);
        SIM::Fault fault;
        fault.kind = SIM::FaultKind::NoReturn;
        fault.at = SIM::Instrument::distanceCount() + c.failAt;
        ASSERT_TRUE(SIM::Instrument::addFault(fault));
        driver().answer(GUI::MSGRES_OK);
        const auto mark = PLT::Journal::mark();
        measureByHand("P1");
        ASSERT_FALSE(driver().modals().empty());
        EXPECT_EQ(driver().modals().back().number, 6863);
        EXPECT_EQ(driver().modals().back().text, appText(262));
        EXPECT_THAT(messagesSince(mark),
                    Contains("BaseDialogC::ShowMsg(CSetupDlgMeasuring, \"" + appText(261) + "\")"));
        EXPECT_EQ(setupModel().getNumberOfMeasurements(), 0);
        EXPECT_EQ(shownPage(), 2);
    }
    // The next F1 starts afresh with face one.
    measureByHand("P1");
    EXPECT_EQ(setupModel().getNumberOfMeasurements(), 1);
}

// A measuring page left with the back key while its distance runs stops the instrument; the distance's
// end then changes nothing on the page the user went to.
TEST_F(SetupMeasuringTest, LeavingAMeasuringPageStopsItsDistanceAndNothingIsStored) {
    struct Case {
        const char* what;
        bool automatic;
        int measuringPage;
        int pageAfter;
    };
    const Case cases[] = {{"by hand", false, 5, 2}, {"searching", true, 6, 0}};
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (shownPage() != 0) {
            driver().back(); // left to the menu
        }
        setupModel().setAutomaticMode(c.automatic);
        choose(1);
        ASSERT_TRUE(driver().aimAtPrism("P1"));
        PLT::Assertions::clear();
        driver().press(GUI::KEY_F1);
        ASSERT_EQ(shownPage(), c.measuringPage);
        // Searching: the level turn, the search, then its distance.
        ASSERT_TRUE(advanceUntil([setup] { return setup->isDistancePending(); }, 10000));
        const auto mark = PLT::Journal::mark();
        driver().back();
        EXPECT_EQ(shownPage(), c.pageAfter);
        EXPECT_THAT(steps(mark, "MeasurementC::StopMeasurement"), Not(IsEmpty()));
        driver().advance(15000);
        ASSERT_EQ(shownPage(), c.pageAfter) << "the setup goes on";
        EXPECT_EQ(setupModel().getNumberOfMeasurements(), 0);
        EXPECT_THAT(steps(mark, "BaseDialogC::Close"), IsEmpty());
        EXPECT_THAT(steps(mark, "MeasurementC::StartMeasurement"), IsEmpty());
        EXPECT_TRUE(driver().modals().empty());
        EXPECT_EQ(PLT::Assertions::count(), 0u);
    }
}

// The end of a turn of the telescope starts the search only on the searching page: on the pages of
// aiming by hand, and before the search was started, it changes nothing.
TEST_F(SetupMeasuringTest, ATurnEndingOnAPageThatDoesNotSearchChangesNothing) {
    struct Case {
        bool automatic;
        int page;
    };
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    for (const Case c : {Case{false, 0}, Case{false, 2}, Case{true, 3}}) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        if (shownPage() != 0) {
            driver().back(); // left to the menu
        }
        setupModel().setAutomaticMode(c.automatic);
        if (c.page != 0) {
            choose(1);
        }
        ASSERT_EQ(shownPage(), c.page);
        const auto mark = PLT::Journal::mark();
        inHandler([setup] { setup->setBothangles(1.0, gon(100.0)); });
        ASSERT_TRUE(settle());
        EXPECT_EQ(shownPage(), c.page);
        EXPECT_THAT(steps(mark, "MeasurementC::StartMeasurement"), ::testing::SizeIs(1));
        EXPECT_THAT(steps(mark, "RunFunction"), IsEmpty());
        EXPECT_EQ(setupModel().getNumberOfMeasurements(), 0);
    }
}

} // namespace
} // namespace app_test
