// The station setup as the positioner of another application: an owner below the main controller (id 0
// as profile scanning, 1 as setting-out) starts it in mode 1 or 2 and observes it. A position set tells
// the owner with 5014 before the framework's controller switch ends the setup; leaving tells nothing. The
// owner starts its measuring from a timer on the 5014 only, and that measuring controller finds the
// instrument as it was before the setup.

#include "SetupTestSupport.h"

#include "ORX_MeasControllerBase.h"

#include "GuiKeys.h"
#include "GuiTimer.h"
#include "HalAssert.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace app_test {
namespace {

using ORXApplications::CSetupController;

// The measuring controller an owner starts once the instrument is positioned: it notes the
// measurement configuration it finds.
class OwnerMeasController : public ORXApplications::CMeasControllerBase {
public:
    using CMeasControllerBase::CMeasControllerBase;
    void start() override { found.Get(); }
    bool usePositioningOption() override { return true; }
    bool useDistanceOption() override { return false; }
    TPI::MeasConfigC found;
};

// An owner as profile scanning and setting-out use the setup: its menu page 0, the setup as a
// sub-controller it observes, and measuring started from a timer after 5014.
class SetupOwner : public gui_test::Ctrl {
public:
    SetupOwner()
        : m_setupObserver(this, &SetupOwner::onSetupEvent), m_timerObserver(this, &SetupOwner::onTick) {
        m_timer.GetSubject()->Attach(&m_timerObserver);
        onSubControllerClosed = [this](int id, int result) {
            gui_test::record("SetupOwner::closed", std::to_string(id) + ", " + std::to_string(result));
            if (id == m_setupId) {
                RemoveSubController(id);
                setup = nullptr;
                ShowPage(0);
            }
        };
    }

    void startSetup(ORXApplications::CMainModel* model, int mode, int id) {
        m_model = model;
        m_setupId = id;
        setup = new CSetupController(model, mode);
        AddSubController(id, setup);
        setup->GetSubject()->Attach(&m_setupObserver);
        ActivateSubController(id);
    }
    void onSetupEvent(int command, int value) {
        gui_test::record("SetupOwner::onSetupEvent", std::to_string(command) + ", " + std::to_string(value));
        if (command == 5014 && value == 1) {
            m_timer.Start(10, 0);
        }
    }
    void onTick(int, int) {
        ++measuringStarts;
        measuring = new OwnerMeasController(m_model);
        AddSubController(0, measuring);
        ActivateSubController(0);
    }

    CSetupController* setup = nullptr;
    OwnerMeasController* measuring = nullptr;
    int measuringStarts = 0;

private:
    OBS::ObserverC<SetupOwner> m_setupObserver;
    OBS::ObserverC<SetupOwner> m_timerObserver;
    GUI::TimerC m_timer;
    ORXApplications::CMainModel* m_model = nullptr;
    int m_setupId = -1;
};

struct Positioner {
    const char* what;
    int mode;
    int ownerId;
    int setupId;
};
const Positioner kPositioners[] = {{"profile scanning", 1, 0, 2}, {"setting-out", 2, 1, 3}};

class SetupOwnerTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        fillControlJob();
        useScene();
    }
    // The application with an owner active below the main controller; the instrument configured as the
    // owner left it: reflectorless with the mini prism.
    SetupOwner* startOwner(const Positioner& p) {
        if (!start()) {
            ADD_FAILURE() << "the application does not run";
            return nullptr;
        }
        configure(TPI::EDM_TYPE_REFLECTORLESS, L"Rerez Mini Prism");
        GUI::ControllerC* main = driver().activeController();
        auto* owner = new SetupOwner();
        inHandler([&] {
            main->AddSubController(p.ownerId, owner);
            owner->AddPage(0, new gui_test::Page());
            main->ActivateSubController(p.ownerId);
        });
        return owner;
    }
    static void expectConfiguration(const TPI::MeasConfigC& config, int edmType,
                                    const std::string& reflector) {
        EXPECT_EQ(config.GetEdmType(), edmType);
        EXPECT_EQ(utf8(config.GetReflector()), reflector);
    }
    static TPI::MeasConfigC instrumentConfiguration() {
        TPI::MeasConfigC config;
        EXPECT_TRUE(config.Get());
        return config;
    }
    static std::vector<std::string> ownerSteps(std::uint64_t mark) {
        return steps(mark, "SetupOwner::onSetupEvent|SetupOwner::closed|SwitchController|Callback::OnClose");
    }
};

TEST_F(SetupOwnerTest, StartedByAnOwnerTheSetupShowsItsMeasuringPageAtOnce) {
    struct Case {
        bool automatic;
        int page;
        bool laser;
    };
    for (const Positioner& p : kPositioners) {
        for (const Case c : {Case{false, 2, true}, Case{true, 3, false}}) {
            SCOPED_TRACE(std::string(p.what) + (c.automatic ? ", automatic" : ", by hand"));
            SetupOwner* owner = startOwner(p);
            ASSERT_NE(owner, nullptr);
            TPI::LaserPointer::SwitchOff();
            setupModel().setAutomaticMode(c.automatic);
            mainModel()->saveSettings(); // the setup loads the settings when it starts
            inHandler([&] { owner->startSetup(mainModel(), p.mode, p.setupId); });
            EXPECT_EQ(shownPage(), c.page);
            EXPECT_EQ(TPI::LaserPointer::IsOn(), c.laser);
            end();
        }
    }
}

TEST_F(SetupOwnerTest, APositionSetTellsTheOwnerOnceBeforeTheSwitchEndsTheSetup) {
    for (const Positioner& p : kPositioners) {
        SCOPED_TRACE(p.what);
        PLT::Assertions::clear();
        SetupOwner* owner = startOwner(p);
        ASSERT_NE(owner, nullptr);
        inHandler([&] { owner->startSetup(mainModel(), p.mode, p.setupId); });
        measureUpToPageNine();
        const auto mark = PLT::Journal::mark();
        const std::size_t traces = PLT::Trace::texts().size();
        driver().press(GUI::KEY_F1);

        // The 5014 reaches the owner first; then the switch ends the setup with 0 and the owner hears it.
        const std::string id = std::to_string(p.setupId);
        EXPECT_THAT(ownerSteps(mark),
                    ElementsAre("SwitchController(" + std::to_string(p.ownerId) + ", false)",
                                "SetupOwner::onSetupEvent(5014, 1)", "Callback::OnClose(CSetupController, 0)",
                                "SetupOwner::closed(" + id + ", 0)"));
        const std::vector<std::string> notified = steps(mark, "SubjectC::Notify");
        EXPECT_EQ(std::count(notified.begin(), notified.end(), "SubjectC::Notify(5014, 1)"), 1);
        for (std::size_t i = traces; i < PLT::Trace::texts().size(); ++i) {
            EXPECT_THAT(PLT::Trace::texts()[i], Not(HasSubstr("the calling controller's owner has the id")));
        }
        EXPECT_EQ(owner->setup, nullptr);
        EXPECT_EQ(driver().shownDialog(), owner->GetPage(0)) << "the owner's menu";
        ASSERT_TRUE(appliedStation());
        EXPECT_EQ(utf8(appliedStation()->backsightPointId), "P4");
        // The closing step gave the instrument back as the owner left it.
        expectConfiguration(instrumentConfiguration(), TPI::EDM_TYPE_REFLECTORLESS, "Rerez Mini Prism");

        // The timer starts the owner's measuring, once; it runs as the one measuring controller.
        driver().advance(2000);
        EXPECT_EQ(owner->measuringStarts, 1);
        ASSERT_NE(owner->measuring, nullptr);
        expectConfiguration(owner->measuring->found, TPI::EDM_TYPE_REFLECTORLESS, "Rerez Mini Prism");
        EXPECT_EQ(assertionsOf("!m_bOnce"), 0u);

        // Measuring done, the owner makes a new setup the next time: it backs up the instrument afresh.
        inHandler([owner] { owner->measuring->Close(1); });
        configure(TPI::EDM_TYPE_PRISM, L"Rerez 360 Prism");
        inHandler([&] { owner->startSetup(mainModel(), p.mode, p.setupId); });
        EXPECT_EQ(shownPage(), 2);
        driver().back();
        EXPECT_EQ(owner->setup, nullptr);
        expectConfiguration(instrumentConfiguration(), TPI::EDM_TYPE_PRISM, "Rerez 360 Prism");
        driver().advance(2000);
        EXPECT_EQ(owner->measuringStarts, 1);
        EXPECT_EQ(PLT::Assertions::count(), 0u);
        end();
    }
}

TEST_F(SetupOwnerTest, LeavingTellsTheOwnerNothingAndTheSwitchEndsTheSetupAlike) {
    struct Way {
        const char* what;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"the back key on page 2", [this] { driver().back(); }},
        {"F6 on page 9 answered yes",
         [this] {
             measureUpToPageNine();
             driver().answer(GUI::MSGRES_YES);
             driver().press(GUI::KEY_F6);
         }},
        {"page 9 without a station",
         [this] {
             setupModel().setCoordTolerance(-1.0); // no station passes
             measureUpToPageNine();
             driver().press(GUI::KEY_F1);
         }},
    };
    for (const Positioner& p : kPositioners) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(p.what) + ", " + way.what);
            SetupOwner* owner = startOwner(p);
            ASSERT_NE(owner, nullptr);
            setupModel().setCoordTolerance(0.01);
            mainModel()->saveSettings(); // the setup loads the settings when it starts
            inHandler([&] { owner->startSetup(mainModel(), p.mode, p.setupId); });
            const auto mark = PLT::Journal::mark();
            way.leave();
            EXPECT_THAT(ownerSteps(mark),
                        ElementsAre("SwitchController(" + std::to_string(p.ownerId) + ", false)",
                                    "Callback::OnClose(CSetupController, 0)",
                                    "SetupOwner::closed(" + std::to_string(p.setupId) + ", 0)"));
            EXPECT_EQ(owner->setup, nullptr);
            EXPECT_EQ(driver().shownDialog(), owner->GetPage(0));
            expectConfiguration(instrumentConfiguration(), TPI::EDM_TYPE_REFLECTORLESS, "Rerez Mini Prism");
            driver().advance(2000);
            EXPECT_EQ(owner->measuringStarts, 0);
            EXPECT_FALSE(appliedStation());
            end();
        }
    }
}

// The measurement-start guard closing ends the setup with its result, after saving the settings and
// switching the laser pointer off.
TEST_F(SetupOwnerTest, TheGuardClosingEndsTheSetup) {
    SetupOwner* owner = startOwner(kPositioners[0]);
    ASSERT_NE(owner, nullptr);
    inHandler([&] { owner->startSetup(mainModel(), 1, 2); });
    ASSERT_TRUE(TPI::LaserPointer::IsOn());
    const auto mark = PLT::Journal::mark();
    ASSERT_TRUE(driver().closeGuard(ORXApplications::TSetupControllerId::SetupController, 3));
    EXPECT_THAT(steps(mark, "ConfigSetArchiveC::Commit|SetupOwner::closed"),
                ElementsAre(HasSubstr("Commit"), "SetupOwner::closed(2, 3)"));
    EXPECT_FALSE(TPI::LaserPointer::IsOn());
    EXPECT_EQ(owner->setup, nullptr);
    expectConfiguration(instrumentConfiguration(), TPI::EDM_TYPE_REFLECTORLESS, "Rerez Mini Prism");
}

} // namespace
} // namespace app_test
