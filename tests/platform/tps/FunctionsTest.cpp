// The framework functions around the instrument: the automatic target search (26), the reflector
// selection (604) and the positioning application (10070).

#include "AblApplication.h"
#include "AblCommand.h"
#include "AblFunctions.h"
#include "AblLookup.h"
#include "GuiManager.h"
#include "InstrumentFixture.h"
#include "TblAngles.h"

using namespace tps_test;

namespace {

// Runs the framework functions that act on the instrument over a scene of four prisms, each 50 m
// from the instrument's axis. Functions are started by number through ABL, and their outcome is
// read from a Probe, from a Listener attached to the running object's subject, or from the
// instrument itself. Results arrive only when the driver moves the clock or drains the posted
// work, so a listener attached right after the start still hears them.
class FunctionsTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        m_scene = baseScene();
        // The noise makes aiming inexact, which is why Hz after a search is compared within 0.002
        // gon instead of kAngle.
        m_scene.noise.angle = gon(0.3e-3);
        const auto add = [&](const char* id, double azimuth, double zenith) {
            const SIM::Vec3 p = polarPoint(m_scene, azimuth, zenith, 50.0);
            m_scene.prisms.push_back({id, p.x, p.y, p.z});
        };
        // True azimuths; the circle reads them less ω = 30 gon. P4 lies above the search window.
        add("P1", gon(130.0), gon(98.0));
        add("P2", gon(330.0), gon(103.0));
        add("P3", gon(35.0), gon(100.0));
        add("P4", gon(200.0), gon(60.0));
        setScene(m_scene);
        useEdmType(TPI::EDM_TYPE_PRISM);
    }
    SIM::Scene m_scene;
};

// Each search goes on from where the last one left the telescope, so the order of the runs
// matters. After P2 at 300 gon nothing lies ahead, and the fourth run comes round to P3 at 5 gon;
// P4 is never met.
TEST_F(FunctionsTest, TargetSearchFindsPrismsInIncreasingHzAndWrapsOnce) {
    Probe probe;
    probe.position(gon(0.0), gon(100.0)); // the client that asked last hears the updates
    settle();
    // Displayed Hz of P3, P1, P2: 5, 100, 300 gon; from 0 the search meets P3 first.
    const double expected[] = {gon(5.0), gon(100.0), gon(300.0), gon(5.0)};
    for (double hz : expected) {
        const int updates = probe.updates;
        ASSERT_TRUE(ABL::RunFunction(26));
        EXPECT_EQ(probe.updates, updates) << "the update is posted";
        driver().runUntilIdle();
        EXPECT_EQ(probe.updates, updates + 1);
        EXPECT_NEAR(probe.data().GetHz(), hz, gon(0.002)) << "aimed with angle noise";
        EXPECT_EQ(probe.data().GetValidity(), TPI::VALID_ANGLES);
        // The search gives angles only. A distance of 50 m afterwards proves that the telescope
        // really points at a prism.
        probe.measure();
        settle();
        EXPECT_EQ(probe.finished.back(), 0);
        EXPECT_NEAR(probe.data().GetSlopeDistance(), 50.0, kMm);
    }
}

TEST_F(FunctionsTest, TargetSearchWithoutPrismsLeavesTheAimAndTheDistanceFails) {
    SIM::Scene empty = m_scene;
    empty.prisms.clear();
    setScene(empty);
    ErrorRecorder handler;
    Probe probe;
    driver().aim(gon(100.0), gon(100.0));
    // The function reports success even though it finds nothing; the failure shows only in the
    // distance taken afterwards.
    EXPECT_TRUE(ABL::RunFunction(26));
    driver().runUntilIdle();
    EXPECT_EQ(probe.updates, 0);
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), gon(100.0), kAngle);
    probe.measure();
    settle();
    EXPECT_EQ(probe.finished, std::vector<int>{1});
    // The same code that the targetNotFound fault gives.
    EXPECT_EQ(handler.last(), 20);
}

TEST_F(FunctionsTest, ReflectorSelectionIsOneObjectByAllThreeRoutes) {
    EXPECT_FALSE(driver().chooseReflector("Rerez Mini Prism")) << "nothing open yet";
    ASSERT_TRUE(ABL::RunFunction(604));
    GUI::ControllerC* controller = ABL::FindController(604);
    GUI::ApplicationC* application = ABL::FindRunningApplication(604);
    GUI::BaseDialogC* dialog = GUI::GetGuiManager().GetDialog(604);
    ASSERT_TRUE(controller && application && dialog);
    // Controller, application and dialog share one subject, so an observer attached through one of
    // them hears an answer given through another.
    EXPECT_EQ(controller->GetSubject(), application->GetSubject());
    EXPECT_EQ(dialog->GetSubject(), application->GetSubject());
    ASSERT_TRUE(ABL::RunFunction(604));
    EXPECT_EQ(ABL::FindRunningApplication(604), application) << "a second start keeps the open one";

    Listener listener;
    dialog->GetSubject()->Attach(&listener.observer);
    EXPECT_FALSE(driver().chooseReflector("Garden Gnome")) << "only offered reflectors";
    EXPECT_TRUE(driver().chooseReflector("Rerez Mini Prism"));
    // Exactly one notification: the refused name was not announced and left the selection open for
    // the next choice.
    EXPECT_EQ(listener.heard, (std::vector<std::pair<int, int>>{{604, 1}}));
    TPI::MeasConfigC config;
    config.Get();
    EXPECT_EQ(config.GetReflector().StdString(), L"Rerez Mini Prism");
    EXPECT_EQ(ABL::FindController(604), nullptr) << "answered, it goes away";
    EXPECT_EQ(GUI::GetGuiManager().GetDialog(604), nullptr);

    ASSERT_TRUE(ABL::RunFunction(604));
    // The controller is looked up again because the answered selection is gone; pointers taken
    // before the choice belong to that one.
    ABL::FindController(604)->GetSubject()->Attach(&listener.observer);
    EXPECT_TRUE(driver().cancelReflector());
    // Value 0 marks a cancelled selection and 1 an answered one; the configuration keeps the
    // earlier reflector.
    EXPECT_EQ(listener.heard.back(), std::make_pair(604, 0));
    config.Get();
    EXPECT_EQ(config.GetReflector().StdString(), L"Rerez Mini Prism");
}

TEST_F(FunctionsTest, PositioningApplicationSetsTheTruePoseAfterTheObserverAttaches) {
    ABL::ApplicationCommandBaseC* command = ABL::GetCommandRegistry().Find(10070);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Execute(), 0);
    GUI::ControllerC* running = ABL::FindController(10070);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->GetSubject(), ABL::FindRunningApplication(10070)->GetSubject());
    Listener listener;
    running->GetSubject()->Attach(&listener.observer);
    // The application ends 500 ms after its start. Stopping at 499 shows that the observer has the
    // whole interval to attach.
    driver().advance(499);
    EXPECT_TRUE(listener.heard.empty());
    driver().advance(1);
    EXPECT_EQ(listener.heard, (std::vector<std::pair<int, int>>{{10070, 1}}));
    EXPECT_EQ(ABL::FindController(10070), nullptr);

    Probe probe;
    const TBL::StationC station = probe.GetSurveyModel()->GetStationRecord();
    EXPECT_DOUBLE_EQ(station.GetEast(), m_scene.station.east);
    EXPECT_FLOAT_EQ(station.GetInstrumentHeight(), 1.5f);
    // The orientation goes into the circle, not into the record. Were it in both, directions would
    // be turned by 30 gon twice.
    EXPECT_DOUBLE_EQ(station.GetOrientation(), 0.0);
    // The circle now reads azimuths: P1 at 130 gon.
    ASSERT_TRUE(driver().aimAtPrism("P1"));
    // Before the positioning the same prism read 130 - 30 = 100 gon.
    EXPECT_NEAR(probe.data().GetHz(), gon(130.0), gon(0.002));
    EXPECT_NEAR(TBL::ComputedToInstrumentHz(gon(130.0)), gon(130.0), kAngle);
}

TEST_F(FunctionsTest, PositioningHooks) {
    const double circle = SIM::Instrument::circleCorrection();
    Listener listener;
    SIM::Hooks::setPositioning(SIM::Hooks::Positioning::Fail);
    ABL::GetCommandRegistry().Execute(10070);
    ABL::FindController(10070)->GetSubject()->Attach(&listener.observer);
    // Twice the normal running time, so the failure has surely been announced.
    driver().advance(1000);
    EXPECT_EQ(listener.heard, (std::vector<std::pair<int, int>>{{10070, 0}}));
    EXPECT_DOUBLE_EQ(SIM::Instrument::circleCorrection(), circle);

    SIM::Hooks::setPositioning(SIM::Hooks::Positioning::NeverFinish);
    ABL::GetCommandRegistry().Execute(10070);
    ABL::FindController(10070)->GetSubject()->Attach(&listener.observer);
    driver().advance(60000);
    // The one entry is the failure heard before; a full minute adds nothing.
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_NE(ABL::FindController(10070), nullptr) << "still running";

    // This hook removes the command from the registry, so callers must expect Find to return null.
    SIM::Hooks::setPositioning(SIM::Hooks::Positioning::Absent);
    EXPECT_EQ(ABL::GetCommandRegistry().Find(10070), nullptr);
    SIM::Hooks::setPositioning(SIM::Hooks::Positioning::Normal);
    EXPECT_NE(ABL::GetCommandRegistry().Find(10070), nullptr);

    // platform.json can leave it out too; the host reads that when it starts the instrument.
    writeConfig(R"({"instrument": {"positioningApplication": false}})");
    SIM::Instrument::start();
    EXPECT_EQ(ABL::GetCommandRegistry().Find(10070), nullptr);
    PLT::Runtime::reset();
    EXPECT_NE(ABL::GetCommandRegistry().Find(10070), nullptr) << "the reset brings it back";
}

} // namespace
