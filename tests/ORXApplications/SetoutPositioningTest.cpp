// Positioning before a setting-out job, from the setting-out menu's entry 2: the platform's positioning
// application (mode 0), this program's station setup as sub-controller 3 (mode 2), none (any other mode).
// The job initialisation opens from the start timer's tick after the positioner has handed control back,
// exactly once, and only after a position was set. Evidence: the journal, the applied station, the
// instrument's configuration, the message boxes.

#include "SetoutRunSupport.h"
#include "SetupTestSupport.h"

#include "ORX_MainMenu.h"
#include "ORX_SetupController.h"

#include "GuiKeys.h"
#include "GuiMenuDialog.h"
#include "HalAssert.h"
#include "SimInstrument.h"
#include "TpiMeasConfig.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace app_test {
namespace {

using ORXApplications::CSetoutModel;

// Menu entries are indexed from zero, so 1 is the second entry; the index 2 used further down is
// the third, the job without positioning.
constexpr int kPositioning = 1; // the setting-out menu's entry "measure with positioning"

class SetoutPositioningTest : public SetoutFixture<SetupTest> {
protected:
    void SetUp() override {
        SetoutFixture<SetupTest>::SetUp();
        fillControlJob();
    }
    // Starts the application with the given positioning mode and enters setting-out, ending on its
    // menu (page 0). The mode has to be set inside the callback: startOnStage2 runs it before
    // saving the settings, and setting-out loads those when it starts, so a value set later would
    // not be among them.
    void startWithMode(int mode) {
        startOnStage2([mode](CSetoutModel& m) {
            m.setPositioningMode(mode);
            m.setTargetStationing(40.0);
        });
        choose(1);
        ASSERT_EQ(setoutPage(), 0);
    }
    // The switch, the 5014, the start timer and the ends of controllers since the mark.
    static std::vector<std::string> ownerSteps(std::uint64_t mark) {
        std::vector<std::string> kept;
        // The pattern lists alternatives separated by bars; the two adjacent literals join to
        // "Callback::OnClose" across the line break.
        for (const std::string& step : steps(mark, "SwitchController|SubjectC::Notify|TimerC::Start|Callback:"
                                                   ":OnClose|Callback::OnSubControllerClosed")) {
            // Notifications pass only when they are exactly 5014 with argument 1, and every other
            // kind of step passes unchanged. So "SubjectC::Notify(5014, 0)" is dropped while
            // "TimerC::Start(10, 10)" stays.
            if (step.rfind("SubjectC::Notify", 0) != 0 || step == "SubjectC::Notify(5014, 1)") {
                kept.push_back(step);
            }
        }
        return kept;
    }
    // Compares whole journal lines, arguments included; a step that differs in one argument is not
    // counted.
    static std::size_t count(const std::vector<std::string>& steps, const std::string& step) {
        return static_cast<std::size_t>(std::count(steps.begin(), steps.end(), step));
    }
    // How often a page of the job initialisation was made since the mark.
    static std::size_t jobPagesSince(std::uint64_t mark) {
        return count(steps(mark, "ControllerC::AddPage"),
                     "ControllerC::AddPage(CSetoutController, 3, CSetoutDlgJobInit, 0)");
    }
};

// Runs the same choice twice, with positioning that succeeds and positioning that fails; only the
// argument of the callback, 1 or 0, decides whether the start timer is started at all.
TEST_F(SetoutPositioningTest, ThePlatformsPositioningOpensTheJobPageFromTheTimerWhenItSetTheStation) {
    struct Case {
        const char* what;
        SIM::Hooks::Positioning behaviour;
        bool jobPage;
    };
    const Case cases[] = {{"positioned", SIM::Hooks::Positioning::Normal, true},
                          {"failed", SIM::Hooks::Positioning::Fail, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SIM::Hooks::setPositioning(c.behaviour);
        startWithMode(0);
        // Taken after the start, so that pages and timers from entering setting-out do not appear
        // in the flow.
        const auto mark = PLT::Journal::mark();
        choose(kPositioning);
        // Time must pass in both cases: on success the page comes only from the timer's tick, and
        // on failure the wait shows that nothing arrives late.
        driver().advance(2000);
        const std::vector<std::string> flow = steps(
            mark,
            "CommandRegistryC::Execute|Callback::Notify|TimerC::Start|TimerC::Stop|ControllerC::AddPage");
        if (c.jobPage) {
            // ElementsAre demands the complete list in this order. The timer is stopped before the
            // page is added, and a second start or a second page would fail the test.
            EXPECT_THAT(flow,
                        ElementsAre("CommandRegistryC::Execute(10070)", "Callback::Notify(10070, 1)",
                                    "TimerC::Start(10, 10)", "TimerC::Stop()",
                                    "ControllerC::AddPage(CSetoutController, 3, CSetoutDlgJobInit, 0)"));
            EXPECT_EQ(setoutPage(), 3);
        } else {
            EXPECT_THAT(flow, ElementsAre("CommandRegistryC::Execute(10070)", "Callback::Notify(10070, 0)"));
            EXPECT_EQ(setoutPage(), 0) << "the menu stays";
        }
        // Closes the application so that the next case can start it again with its own behaviour.
        end();
    }
}

TEST_F(SetoutPositioningTest, TheStationSetupEndsBySwitchAndTheTimerThenOpensTheJobPageOnce) {
    startWithMode(2);
    // Gives the instrument a recognisable configuration before the setup begins; the same EDM type
    // and reflector are expected back after the setup has closed.
    configure(TPI::EDM_TYPE_REFLECTORLESS, L"Rerez Mini Prism");
    // Assertions recorded earlier are discarded, so the counts below cover only the two setups and
    // the job between them.
    PLT::Assertions::clear();
    const auto mark = PLT::Journal::mark();
    choose(kPositioning);
    EXPECT_THAT(steps(mark, "GUI::ControllerOwnerC::AddSubController"),
                ElementsAre("ControllerOwnerC::AddSubController(CSetoutController, 3, CSetupController)"));
    auto* setup = dynamic_cast<ORXApplications::CSetupController*>(driver().activeController());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->getStartMode(), 2);
    EXPECT_EQ(shownPage(), 2) << "the setup measures by hand";
    measureUpToPageNine();

    // A second mark, after the measurements, limits the recorded steps to those of confirming the
    // station.
    const auto set = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    // The timer is started while the setup is still open, and its close follows. The job page
    // therefore waits for a tick that comes once the setup controller is gone.
    EXPECT_THAT(ownerSteps(set),
                ElementsAre("SwitchController(1, false)", "SubjectC::Notify(5014, 1)",
                            "TimerC::Start(10, 10)", "Callback::OnClose(CSetupController, 0)",
                            "Callback::OnSubControllerClosed(CSetoutController, 3, 0)"));
    EXPECT_EQ(setoutPage(), 0) << "the menu, until the timer ticks";
    // The setup's closing step gave the instrument back as it was and ended the one-instance period.
    TPI::MeasConfigC config;
    ASSERT_TRUE(config.Get());
    EXPECT_EQ(config.GetEdmType(), TPI::EDM_TYPE_REFLECTORLESS);
    EXPECT_EQ(utf8(config.GetReflector()), "Rerez Mini Prism");
    ASSERT_TRUE(appliedStation());
    // The coordinates are compared within 2 mm, the height against the z of the scene's axis
    // point.
    EXPECT_NEAR(appliedStation()->east, scene().station.east, 2e-3);
    EXPECT_NEAR(appliedStation()->north, scene().station.north, 2e-3);
    EXPECT_NEAR(appliedStation()->height, axisOf(scene()).z, 2e-3);

    driver().advance(2000);
    EXPECT_EQ(setoutPage(), 3);
    EXPECT_EQ(jobPagesSince(set), 1u);
    // The job's measuring controller is the one measuring controller now.
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(driver().activeController()->GetControllerId(), 0);
    EXPECT_EQ(assertionsOf("!m_bOnce"), 0u);
    driver().back();
    ASSERT_EQ(setoutPage(), 3);

    // Back to the menu; the next positioning makes a new station setup, and leaving it sets nothing and
    // opens no job page.
    driver().back();
    ASSERT_EQ(setoutPage(), 0);
    const auto again = PLT::Journal::mark();
    choose(kPositioning);
    EXPECT_THAT(steps(again, "GUI::ControllerOwnerC::AddSubController"),
                ElementsAre("ControllerOwnerC::AddSubController(CSetoutController, 3, CSetupController)"));
    EXPECT_NE(driver().activeController(), nullptr);
    EXPECT_EQ(shownPage(), 2);
    driver().back();
    // Compared with the confirmed setup, the 5014 notification and the timer start are missing;
    // without a timer start no job page can follow.
    EXPECT_THAT(ownerSteps(again),
                ElementsAre("SwitchController(1, false)", "Callback::OnClose(CSetupController, 0)",
                            "Callback::OnSubControllerClosed(CSetoutController, 3, 0)"));
    driver().advance(2000);
    EXPECT_EQ(setoutPage(), 0);
    EXPECT_EQ(jobPagesSince(again), 0u);
    EXPECT_EQ(PLT::Assertions::count(), 0u);
}

// With mode 1 the choice leads straight to the job page, with no time advanced in between.
TEST_F(SetoutPositioningTest, AnyOtherModeGoesToTheJobPageAsEntryThreeAndTheMenuPreselectsThat) {
    startWithMode(1);
    choose(kPositioning);
    EXPECT_EQ(setoutPage(), 3);
    driver().back();
    ASSERT_EQ(setoutPage(), 0);
    auto* menu = dynamic_cast<GUI::MenuDialogC*>(driver().shownDialog());
    ASSERT_NE(menu, nullptr);
    // Index 2 is the third entry, although index 1 was chosen: the menu remembers where the choice
    // led.
    EXPECT_EQ(menu->GetActiveEntry(), 2);
    // F1 ("CONT") chooses the highlighted entry.
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(setoutPage(), 3);
}

TEST_F(SetoutPositioningTest, WithoutThePositioningApplicationAMessageAndTheMenuStays) {
    SIM::Hooks::setPositioning(SIM::Hooks::Positioning::Absent);
    startWithMode(0);
    // The answer is prepared before the choice because the message box opens while the choice is
    // being handled.
    driver().answer(GUI::MSGRES_OK);
    choose(kPositioning);
    ASSERT_EQ(driver().modals().size(), 1u);
    EXPECT_EQ(driver().modals()[0].type, 3);
    EXPECT_EQ(driver().modals()[0].number, 6835);
    EXPECT_EQ(driver().modals()[0].buttons, 2);
    EXPECT_EQ(driver().modals()[0].text, appText(90));
    // Waiting after the message shows that no timer was left to open the job page later.
    driver().advance(2000);
    EXPECT_EQ(setoutPage(), 0);
}

TEST_F(SetoutPositioningTest, WithoutAProjectNoJobPageButAMessageThenTheMenu) {
    struct Case {
        const char* what;
        int entry;
    };
    for (const Case c :
         {Case{"the job directly", 2}, Case{"after the platform's positioning", kPositioning}}) {
        SCOPED_TRACE(c.what);
        // Starts without startOnStage2, so no project is loaded and no stage is set.
        useScene();
        ASSERT_TRUE(start());
        choose(1);
        // The count is taken per case, and the box expected is one more than before; the earlier
        // start or case may have left entries in the list.
        const std::size_t before = driver().modals().size();
        driver().answer(GUI::MSGRES_OK);
        choose(c.entry);
        driver().advance(2000);
        ASSERT_EQ(driver().modals().size(), before + 1);
        EXPECT_EQ(driver().modals().back().type, 3);
        EXPECT_EQ(driver().modals().back().number, 6864);
        EXPECT_EQ(driver().modals().back().buttons, 2);
        EXPECT_EQ(driver().modals().back().text, appText(148));
        EXPECT_EQ(setoutPage(), 0);
        end();
    }
}

// Leaving setting-out while the start timer runs stops it and gives up its observer: no tick follows.
TEST_F(SetoutPositioningTest, ClosingSettingOutBeforeTheStartTimerTicksLeavesNoTickBehind) {
    startWithMode(0);
    const auto mark = PLT::Journal::mark();
    choose(kPositioning);
    // Stops as soon as the journal holds the timer's start. A plain advance of 2000, as in the
    // other tests, would run past the tick and open the job page.
    ASSERT_TRUE(advanceUntil([&] { return !steps(mark, "TimerC::Start").empty(); }, 2000, 10));
    ASSERT_EQ(setoutPage(), 0);
    const auto closing = PLT::Journal::mark();
    driver().back();
    driver().advance(2000);
    // The pattern takes in every timer call, so a tick after closing would show up here.
    const std::vector<std::string> closed = steps(closing, "TimerC|Callback::OnClose");
    // Guards the two indexed reads below. Only the first two steps are fixed, since further closes
    // may follow.
    ASSERT_GE(closed.size(), 2u);
    EXPECT_EQ(closed[0], "Callback::OnClose(CSetoutController, 2)");
    EXPECT_EQ(closed[1], "TimerC::Stop()") << "the start timer stops as setting-out closes";
    EXPECT_THAT(closed, Not(Contains("TimerC::Tick()")));
    EXPECT_EQ(jobPagesSince(closing), 0u);
    EXPECT_NE(dynamic_cast<ORXApplications::CMainMenu*>(driver().shownDialog()), nullptr);
}

} // namespace
} // namespace app_test
