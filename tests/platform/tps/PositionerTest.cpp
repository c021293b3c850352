// The telescope-positioning controller as a sub-controller without a page.

#include "AblApplication.h"
#include "AblCommand.h"
#include "AblLookup.h"
#include "GuiKeys.h"
#include "InstrumentFixture.h"
#include "TblPositTelescope.h"

using namespace tps_test;

namespace {

// Runs the positioning controller as sub-controller 2 of an application whose own page stays
// displayed, and checks how it ends: with 1 once the telescope has reached the target, with 0 when
// positioning fails or another request supersedes it. A target is set first and the controller
// then activated, both within one handler. The listener on its subject hears the end, and the
// owner's closed callback writes it to the journal. The same object stays registered and can be
// activated again with a new target.
class PositionerTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        setScene(baseScene());
        // An application whose controller shows a page and owns the positioner as sub-controller 2.
        m_owner = new gui_test::Ctrl();
        m_page = new gui_test::Page();
        m_owner->AddPage(0, m_page);
        m_positioner = new TBL::PositTelescopeControllerC();
        m_positioner->SetMode(0, 1);
        m_owner->AddSubController(2, m_positioner);
        m_positioner->GetSubject()->Attach(&m_listener.observer);
        m_owner->onSubControllerClosed = [](int id, int result) {
            gui_test::record("OwnerClosed", std::to_string(id) + ", " + std::to_string(result));
        };
        auto* app = new gui_test::TestApp();
        app->AddSubController(0, m_owner);
        ABL::StartApplication(app, new ABL::DefaultExecuteTesterC(), 15790, 0, 0);
        // Lets the start finish first, because the tests compare the displayed dialog with m_page
        // from here on.
        driver().runUntilIdle();
        ASSERT_EQ(driver().shownDialog(), m_page);
    }
    void activate(double hz, double v) {
        gui_test::inHandler([&] {
            // The target has to be in place before the activation, which begins the turn towards
            // it.
            m_positioner->SetTarget(hz, v);
            m_owner->ActivateSubController(2);
        });
    }
    gui_test::Ctrl* m_owner = nullptr;
    gui_test::Page* m_page = nullptr;
    TBL::PositTelescopeControllerC* m_positioner = nullptr;
    Listener m_listener;
};

TEST_F(PositionerTest, TurnsTheTelescopeThenNotifiesAndEndsWithOne) {
    activate(gon(150.0), gon(90.0));
    EXPECT_TRUE(m_positioner->IsActive());
    EXPECT_EQ(driver().shownDialog(), m_page) << "the owner's page stays displayed";
    // 150 gon at 50 gon/s plus 0.2 s.
    driver().advance(3199);
    // 150 / 50 = 3 s and 0.2 s more make 3200 ms, so at 3199 ms nothing may have been heard; the
    // single millisecond advanced next brings the end.
    EXPECT_TRUE(m_listener.heard.empty());
    const std::uint64_t mark = PLT::Journal::mark();
    driver().advance(1);
    EXPECT_EQ(m_listener.heard, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(PLT::Journal::sequence("TEST", mark), std::vector<std::string>{"OwnerClosed(2, 1)"});
    EXPECT_FALSE(m_positioner->IsActive());
    EXPECT_EQ(m_owner->GetSubController(2), m_positioner) << "it stays registered";
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), gon(150.0), kAngle);
    EXPECT_EQ(driver().shownDialog(), m_page);

    // Activated again it positions afresh; a failed positioning ends it with 0.
    driver().fault("positioningFailed", 1);
    activate(gon(10.0), gon(310.0));
    settle();
    // The fault makes this one attempt fail, and the telescope keeps the 150 gon of the first run.
    // The same activation repeated below succeeds, since the fault was scripted for one request.
    EXPECT_EQ(m_listener.heard.back(), std::make_pair(0, 0));
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), gon(150.0), kAngle);
    activate(gon(10.0), gon(310.0));
    settle();
    EXPECT_EQ(m_listener.heard.back(), std::make_pair(0, 1));
    EXPECT_NEAR(SIM::Instrument::telescopeV(), gon(310.0), kAngle);
}

TEST_F(PositionerTest, SupersededOrEndedByItsOwnerItStopsPositioning) {
    activate(gon(100.0), gon(100.0));
    Probe probe;
    probe.position(gon(5.0), gon(100.0));
    driver().runUntilIdle();
    // The loop runs without waiting for either turn, so the positioner learns at once that it was
    // superseded, while the Probe's request goes on to its own result 0.
    EXPECT_EQ(m_listener.heard, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_FALSE(m_positioner->IsActive());
    settle();
    EXPECT_EQ(probe.finished, std::vector<int>{0});

    activate(gon(300.0), gon(100.0));
    // Closed by its owner, the positioner must also withdraw its request. Otherwise settle would
    // give the telescope time to reach 300 gon instead of staying at the 5 gon where the Probe
    // left it.
    gui_test::inHandler([&] { m_owner->Close(2); });
    settle();
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), gon(5.0), kAngle) << "its request went with it";
}

// The reflector selection and the positioning application run beside the application: its page stays
// displayed and its keys keep working.
TEST_F(PositionerTest, PlatformFunctionsLeaveTheApplicationInFront) {
    // Counts the key presses that reach the page: one while the two functions run, which gives 1,
    // and one after they have ended, which gives 2.
    int f1 = 0;
    m_page->onF1 = [&f1] { ++f1; };
    gui_test::inHandler([] {
        ABL::RunFunction(604);
        ABL::GetCommandRegistry().Execute(10070);
    });
    EXPECT_EQ(driver().shownDialog(), m_page);
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(f1, 1);
    driver().cancelReflector();
    // Virtual time has to pass before both functions are expected to be gone from the running
    // applications.
    driver().advance(1000);
    EXPECT_EQ(driver().shownDialog(), m_page);
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(f1, 2);
    EXPECT_EQ(ABL::FindRunningApplication(604), nullptr);
    EXPECT_EQ(ABL::FindRunningApplication(10070), nullptr);
}

} // namespace
