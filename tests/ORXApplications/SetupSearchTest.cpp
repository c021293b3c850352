// The automatic target search of the station setup: it levels the telescope, lets the instrument find
// the next prism in increasing Hz and measures it, until a target is one measured already or the search
// has come round the circle; too few targets end the setup; a failed distance restarts the search.

#include "SetupTestSupport.h"

#include "GuiKeys.h"
#include "HalAssert.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CSetupController;

class SetupSearchTest : public SetupTest {
protected:
    // A scene of level prisms 20 m away whose circle readings (the instrument's Hz at start) are `hz`.
    void prismsAtReadings(const std::vector<double>& hz) {
        scene().prisms.clear();
        for (std::size_t i = 0; i < hz.size(); ++i) {
            addPrism(scene(), "R" + std::to_string(i + 1), omega() + hz[i], gon(100.0), 20.0);
        }
    }
    // The setup from the main menu in automatic mode, the search started: page 6.
    CSetupController* startSearch(bool twoFaces = false) {
        CSetupController* setup = openSetup();
        setupModel().setAutomaticMode(true);
        setupModel().setTwoFacesMode(twoFaces);
        choose(1);
        EXPECT_EQ(shownPage(), 3);
        driver().press(GUI::KEY_F1);
        EXPECT_EQ(shownPage(), 6);
        return setup;
    }
    // The prisms of the distances that were measured, in order.
    static std::vector<std::string> prismsShot() {
        std::vector<std::string> prisms;
        for (const SIM::Shot& shot : shots()) {
            if (shot.code == 0) {
                prisms.push_back(shot.prism);
            }
        }
        return prisms;
    }
};

TEST_F(SetupSearchTest, TheSearchGoesRoundInIncreasingHzAndEndsAtTheFirstTargetAgain) {
    ASSERT_NE(startSearch(), nullptr);
    ASSERT_TRUE(leavePage(6));
    EXPECT_EQ(shownPage(), 4);
    // Readings at start: P3 72.75, P4 192.75, P1 282.75, P2 382.75 gon; P3 a second time ended it.
    EXPECT_THAT(prismsShot(), ElementsAre("P3", "P4", "P1", "P2", "P3"));
    EXPECT_EQ(setupModel().getNumberOfMeasurements(), 4);
    // Each step levels the telescope, has the instrument search and measures what it found.
    EXPECT_EQ(PLT::Journal::calls("RunFunction").size(), 5u);
    EXPECT_EQ(PLT::Journal::calls("BaseDialogC::Close").back().arguments,
              "CSetupDlgMeasuringAutomatic, 5018");
}

// The search ends before measuring again once the targets stored have come round the first target's
// direction: the newest one is back at the first, or the two newest lie on either side of it. The
// newest are those with the highest numbers, also beyond MEAS_9.
TEST_F(SetupSearchTest, TheSearchEndsWhenItsNewestTargetsHaveComeRoundTheCircle) {
    struct Case {
        const char* what;
        std::vector<double> moreHz; // the targets stored after the first (Hz 1.0), MEAS_1 on
        bool nextStored;
    };
    const Case cases[] = {
        {"0.8 then 1.3: round", {2.5, 4.0, 5.5, 0.8, 1.3}, false},
        {"0.8 only: not yet", {2.5, 4.0, 5.5, 0.8}, true},
        {"round at MEAS_10 and MEAS_11", {1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 0.9, 1.2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prismsAtReadings({1.0, 3.0});
        CSetupController* setup = startSearch();
        ASSERT_NE(setup, nullptr);
        // R1 at Hz 1.0 is the first target; while the search turns on, the others are stored beside it.
        ASSERT_TRUE(advanceUntil([] { return setupModel().getNumberOfMeasurements() == 1; }, 20000, 10));
        for (std::size_t i = 0; i < c.moreHz.size(); ++i) {
            TPI::MeasDataC target;
            target.SetHz(c.moreHz[i]);
            target.SetV(kPi / 2);
            target.SetSlopeDistance(5.0);
            setupModel().setMeasurement(StringC(L"MEAS_" + std::to_wstring(i + 1)), target);
        }
        const int stored = setupModel().getNumberOfMeasurements();
        ASSERT_TRUE(advanceUntil([] { return shots().size() == 2u; }, 20000, 10));
        EXPECT_EQ(shots()[1].prism, "R2");
        EXPECT_EQ(setupModel().getNumberOfMeasurements(), stored + (c.nextStored ? 1 : 0));
        ASSERT_TRUE(leavePage(6));
        EXPECT_EQ(shownPage(), 4);
        end();
    }
}

TEST_F(SetupSearchTest, TooFewTargetsFoundEndTheSetupWithoutAStation) {
    scene().prisms.pop_back(); // three prisms, four targets required
    ASSERT_NE(startSearch(), nullptr);
    driver().answer(GUI::MSGRES_OK);
    ASSERT_TRUE(leavePage(6));
    ASSERT_EQ(driver().modals().size(), 1u);
    EXPECT_EQ(driver().modals()[0].type, 3);
    EXPECT_EQ(driver().modals()[0].number, 6863);
    EXPECT_EQ(driver().modals()[0].buttons, 2);
    EXPECT_EQ(driver().modals()[0].text, "Not enough targets found!");
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(setupModel().getNumberOfMeasurements(), 0);
    EXPECT_FALSE(appliedStation());
}

TEST_F(SetupSearchTest, AFailedDistanceIsToldAndTheSearchStartsAgainFromThere) {
    // A fifth prism, read first at 32.75 gon; the second distance (on P3) fails.
    addPrism(scene(), "P5", gon(170.0), gon(99.0), 35.0);
    SIM::Fault fault;
    fault.kind = SIM::FaultKind::NoReturn;
    fault.at = 2;
    scene().faults.push_back(fault);
    driver().answer(GUI::MSGRES_OK);
    const auto mark = PLT::Journal::mark();
    ASSERT_NE(startSearch(), nullptr);
    ASSERT_TRUE(leavePage(6));

    ASSERT_EQ(driver().modals().size(), 1u);
    EXPECT_EQ(driver().modals()[0].number, 6863);
    EXPECT_EQ(driver().modals()[0].text, appText(262));
    EXPECT_THAT(steps(mark, "BaseDialogC::ShowMsg"),
                Contains("BaseDialogC::ShowMsg(CSetupDlgMeasuringAutomatic, \"" + appText(261) + "\")"));
    EXPECT_THAT(steps(mark, "BaseDialogC::Close"),
                ElementsAre("BaseDialogC::Close(CSetupMenu, 5010)",
                            "BaseDialogC::Close(CSetupDlgWizardPageMeasureAutomatic, 5017)",
                            "BaseDialogC::Close(CSetupDlgMeasuringAutomatic, 5019)",
                            "BaseDialogC::Close(CSetupDlgMeasuringAutomatic, 5018)"));
    // The search went on past P3 from where it failed.
    EXPECT_THAT(prismsShot(), ElementsAre("P5", "P4", "P1", "P2", "P5"));
    EXPECT_EQ(shownPage(), 4);
}

// In two faces the search goes on in the face the last target left the telescope in, and every target is
// averaged into face one, so the circle is judged on readings of one face. Readings 0.5, 1.5, 2.5 and
// 3.5: with the second target kept in face two the third and fourth would seem to lie round the first.
TEST_F(SetupSearchTest, InTwoFacesTheSearchGoesOnFromFaceTwoAndFindsEveryTarget) {
    prismsAtReadings({0.5, 1.5, 2.5, 3.5});
    const auto mark = PLT::Journal::mark();
    ASSERT_NE(startSearch(true), nullptr);
    ASSERT_TRUE(leavePage(6));
    // The level turn, face one, face two, then the level turn after the first target stays in face two.
    const std::vector<std::string> requests = steps(mark, "MeasurementC::StartMeasurement");
    ASSERT_GE(requests.size(), 4u);
    EXPECT_THAT(requests[1], ::testing::HasSubstr("request[3], "));
    EXPECT_THAT(requests[2], ::testing::HasSubstr("request[2, 3], "));
    EXPECT_THAT(requests[3], ::testing::HasSubstr("request[2], "));
    EXPECT_THAT(requests[3], ::testing::EndsWith(", " + PLT::journalText(3.0 * kPi / 2.0) + ", 1)"));

    EXPECT_TRUE(driver().modals().empty());
    EXPECT_EQ(shownPage(), 4);
    ASSERT_EQ(setupModel().getNumberOfMeasurements(), 4);
    const double readings[] = {0.5, 1.5, 2.5, 3.5};
    for (int i = 0; i < 4; ++i) {
        const TPI::MeasDataC& target = setupModel().getMeasurement(StringC(L"MEAS_" + std::to_wstring(i)));
        EXPECT_NEAR(target.GetHz(), readings[i], 1e-9) << i;
        EXPECT_NEAR(target.GetV(), kPi / 2, 1e-9) << i;
    }
}

} // namespace
} // namespace app_test
