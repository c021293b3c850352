// The measuring-controller base on the simulated instrument: a minimal controller on it runs as a
// sub-controller of a test owner in the started application. Evidence: the platform journal (requests,
// configuration, messages), the simulator's shot log and configuration, and the program state.

#include "KitTestSupport.h"

#include "ORX_MeasControllerBase.h"

#include "GmpAngles.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "TpiFacade.h"

#include "TpsMeasConfigBackup.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CMainModel;
using ORXApplications::CMeasControllerBase;

// A controller on the base that records what reaches it (journal area TEST).
class TestMeasController : public CMeasControllerBase {
public:
    // Both are public so that a test can change them between two requests. The base asks for them
    // through the two overrides below whenever it builds a request, so a change takes effect from
    // the next request on.
    bool positioningOption = true;
    bool distanceOption = false;

    explicit TestMeasController(CMainModel* model) : CMeasControllerBase(model) {}

    // The entries go into the same journal as the platform calls, which lets a test check their
    // order against each other. The two done handlers also record their code.
    void start() override { gui_test::record("start"); }
    void onDistanceDone(int code) override { gui_test::record("onDistanceDone", std::to_string(code)); }
    void onPositioningDone(int code) override { gui_test::record("onPositioningDone", std::to_string(code)); }
    void onTimer(int, int) override { gui_test::record("onTimer"); }
    bool usePositioningOption() override { return positioningOption; }
    bool useDistanceOption() override { return distanceOption; }
    // Records nothing, so the lists of TEST entries hold only starts, ends and timer calls.
    void OnMeasurementUpdate() override {}
};

// A test hands over the scene, starts the application and adds a controller, in that order. It
// then takes a journal mark, acts inside `inHandler`, lets the instrument finish with `settle`,
// and compares the journal entries made since the mark.
class MeasControllerBaseTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        knownStation(true);
    }

    // A new test controller with a current page, added to the owner under `id` (not activated).
    TestMeasController* add(int id) {
        // Making a controller while an earlier one is neither closed nor switched away is reported
        // by the base under `!m_bOnce`. Tests that add several therefore close each one before the
        // next.
        auto* controller = new TestMeasController(mainModel());
        inHandler([&] {
            owner()->AddSubController(id, controller);
            // Gives the controller a page for its messages; the journal then names it as the
            // `Page` in `message`.
            controller->AddPage(0, new gui_test::Page());
            controller->ShowPage(0);
        });
        return controller;
    }
    void activate(int id) {
        inHandler([&] { owner()->ActivateSubController(id); });
    }
    // The owner keeps the controller, so tests do not delete it. The pointer can still be used
    // after `Close(0)`: the timer test activates the same controller a second time.
    TestMeasController* addAndActivate(int id = 1) {
        TestMeasController* controller = add(id);
        activate(id);
        return controller;
    }
    // Until the instrument has ended what it was asked.
    void settle() { driver().advance(20000); }
    // Builds the journal entry of a message from its text number, so the tests do not repeat the
    // wording.
    static std::string message(int text) { return "BaseDialogC::ShowMsg(Page, \"" + appText(text) + "\")"; }
};

// The configuration and the laser state are read for the backup before the measurement is
// prepared, and the station is read before `start`, so that `start` can already rely on both. The
// message about the station comes last.
TEST_F(MeasControllerBaseTest, BecomingActiveRunsItsStepsInOrder) {
    // The station stands on the tunnel axis (north from (2000, 5000)), 50 m along it, 0.5 m to the right.
    scene().station = {2000.5, 5050.0, 399.2, 1.3f, gon(30.0)};
    // Called after the scene is changed, here and wherever else a test moves the station.
    useScene();
    startWithOwner();
    loadTunnel();
    // Stores a backup beforehand so that its replacement can be seen. `previous` serves only for
    // comparing addresses later, because the model no longer keeps that object once a new one is
    // stored.
    mainModel()->setMeasConfigBackup(ORXApplicationsBusiness::TpsMeasConfigBackup::backup());
    const ORXApplicationsBusiness::TpsMeasConfigBackup* previous = mainModel()->getMeasConfigBackup();

    TestMeasController* controller = add(1);
    // Taken after the controller has been added, so its creation and its page leave no entries in
    // the list below.
    const auto mark = PLT::Journal::mark();
    activate(1);
    // The first argument after the mark is a filter. Calls not named in it do not appear, so the
    // exact list says nothing about them.
    EXPECT_THAT(
        steps(mark,
              "Callback::OnActivate|ControllerC::OnActivate|BaseDialogC::OnShow|SubjectC::Attach|"
              "ConfigSetArchiveC::Open|MeasConfigC::Get|LaserPointer::IsOn|MeasurementC::PrepareMeasurement|"
              "MeasurementC::SetTriggerKeyEnabled|SurveyModelC::GetStationRecord|TEST|BaseDialogC::ShowMsg"),
        ElementsAre("Callback::OnActivate(TestMeasController)", "ControllerC::OnActivate(TestMeasController)",
                    "BaseDialogC::OnShow(Page)",
                    "SubjectC::Attach(ObserverC<ORXApplications::CMeasControllerBase>)",
                    "ConfigSetArchiveC::Open(15700, 0)", "MeasConfigC::Get()", "LaserPointer::IsOn()",
                    "MeasurementC::PrepareMeasurement(TestMeasController)",
                    "MeasurementC::SetTriggerKeyEnabled(TestMeasController, false)",
                    "SurveyModelC::GetStationRecord()", "start()", message(77)));
    // The backup went to the program state in place of the previous one.
    EXPECT_NE(mainModel()->getMeasConfigBackup(), nullptr);
    EXPECT_NE(mainModel()->getMeasConfigBackup(), previous);
    // Height plus the instrument height, a single-precision value widened.
    const zeplib::CZ3DCoordinate& station = mainModel()->getStationPosition();
    EXPECT_EQ(station.East().Double(), 2000.5);
    EXPECT_EQ(station.North().Double(), 5050.0);
    EXPECT_EQ(station.Elevation().Double(), 399.2 + static_cast<double>(1.3f));
    const ORXApplications::CTunnelPoint& tunnel = mainModel()->getStationTunnelPoint();
    ASSERT_TRUE(tunnel.isAxisValid());
    EXPECT_NEAR(tunnel.getStationing(), 50.0, 1e-6);
    EXPECT_NEAR(tunnel.getAxisX(), 0.5, 1e-6);
    (void)controller;
}

TEST_F(MeasControllerBaseTest, TheStationTunnelPointIsRefreshedOnlyWithAProject) {
    scene().station = {2000.5, 5050.0, 399.2, 1.5, gon(30.0)};
    useScene();
    startWithOwner();
    // Runs one activation and returns the messages it showed. They are collected before the close,
    // and the close lets the next controller be added without a report.
    const auto activateOnce = [this](int id) {
        const auto mark = PLT::Journal::mark();
        TestMeasController* controller = addAndActivate(id);
        const auto shown = steps(mark, "BaseDialogC::ShowMsg");
        inHandler([controller] { controller->Close(0); });
        return shown;
    };
    // Without a project the point stays invalid.
    EXPECT_THAT(activateOnce(1), ElementsAre(message(76)));
    EXPECT_FALSE(mainModel()->getStationTunnelPoint().isAxisValid());
    loadTunnel();
    EXPECT_THAT(activateOnce(2), ElementsAre(message(77)));
    // A station off the axis range, the project gone: the point keeps what it had.
    scene().station = {9000.0, 9000.0, 0.0, 1.5, gon(30.0)};
    useScene();
    mainModel()->resetProject();
    // Text 77 appears although no project is set. The message goes with the validity of the
    // station point, which is still that of the second activation; without a project the base does
    // not update the point, as an update would have made it invalid.
    EXPECT_THAT(activateOnce(3), ElementsAre(message(77)));
    EXPECT_NEAR(mainModel()->getStationTunnelPoint().getStationing(), 50.0, 1e-6);
    EXPECT_EQ(mainModel()->getStationPosition().East().Double(), 9000.0);
}

// Each request must end with exactly one callback and one call of `onDistanceDone`. Results 0, 1
// and 2 lead to RC_OK, RC_FAILED and RC_STOPPED with texts 75, 74 and 73, and only the first
// writes a measured point.
TEST_F(MeasControllerBaseTest, DistancesEndOnceWithTheirTextCodeAndMeasuredPoint) {
    const SIM::Prism prism = addPrism(scene(), "P1", gon(50.0), gon(98.0), 30.0);
    useScene();
    startWithOwner();
    TestMeasController* controller = addAndActivate();
    double hz = 0.0;
    double v = 0.0;
    // Takes the directions from the simulator itself, so the positioning in the first case ends on
    // the prism.
    SIM::Instrument::anglesTo(prism.east, prism.north, prism.height, hz, v);

    struct Case {
        const char* what;
        std::function<void()> act;
        int result;
        int text;
        int code;
        bool measures;
    };
    const Case cases[] = {
        {"to the prism", [&] { controller->positionAndMeasDistance(hz, v); }, 0, 75, TBL::RC_OK, true},
        {"failed",
         [&] {
             // The fault is set before the request is made. No new angles are given, so the
             // instrument still points to the prism of the first case and the failure is due to
             // the fault alone.
             driver().fault("noReturn");
             controller->measDistance();
         },
         1, 74, TBL::RC_FAILED, false},
        {"stopped",
         [&] {
             // Start and stop happen within one handler, before simulated time moves on, so no
             // distance is taken.
             controller->positionAndMeasDistance(hz + 0.5, v);
             controller->stopAll();
         },
         2, 73, TBL::RC_STOPPED, false},
    };
    const zeplib::CZ3DCoordinate before(1.0, 2.0, 3.0);
    for (const Case& c : cases) {
        // Put back for each case, so that a point left alone can be told from one that was
        // written: without a measurement (1, 2, 3) must still be there.
        mainModel()->setMeasuredPoint(before);
        const auto mark = PLT::Journal::mark();
        inHandler(c.act);
        settle();
        EXPECT_THAT(steps(mark, "Callback::OnMeasurementFinished"),
                    ElementsAre("Callback::OnMeasurementFinished(TestMeasController, " +
                                std::to_string(c.result) + ")"))
            << c.what;
        EXPECT_THAT(steps(mark, "TEST"), ElementsAre("onDistanceDone(" + std::to_string(c.code) + ")"))
            << c.what;
        // Looks at the last message only; others shown while the request was running do not
        // matter.
        EXPECT_EQ(steps(mark, "BaseDialogC::ShowMsg").back(), message(c.text)) << c.what;
        const zeplib::CZ3DCoordinate& measured = mainModel()->getMeasuredPoint();
        const SIM::Vec3 expected =
            c.measures ? SIM::Vec3{prism.east, prism.north, prism.height} : SIM::Vec3{1.0, 2.0, 3.0};
        EXPECT_NEAR(measured.East().Double(), expected.x, 1e-6) << c.what;
        EXPECT_NEAR(measured.North().Double(), expected.y, 1e-6) << c.what;
        EXPECT_NEAR(measured.Elevation().Double(), expected.z, 1e-6) << c.what;
    }
    // Three requests, two shots. The second one is the failed distance, logged with code 15.
    ASSERT_EQ(shots().size(), 2u) << "the stopped request measured nothing";
    EXPECT_EQ(shots()[0].prism, "P1");
    EXPECT_EQ(shots()[1].code, 15);
}

// Activation takes the backup and `Close` puts it back. In between the test changes the
// configuration, the reflector and its height, and switches the laser on.
TEST_F(MeasControllerBaseTest, ClosingRestoresTheConfigurationAndLaserOfBeforeActivation) {
    useScene();
    startWithOwner();
    TPI::MeasConfigC config;
    ASSERT_TRUE(config.Get());
    // A copy, because `config` is read again below. `after`, further down, is only a reference and
    // relies on the last `Get`.
    const TPI::MeasConfigC::Values before = config.values();
    const bool laserBefore = TPI::LaserPointer::IsOn();

    TestMeasController* controller = addAndActivate();
    inHandler([controller] {
        controller->setMeasConfig(3, 3, 0, false, 7);
        controller->setReflector(StringC(L"Mini prism"));
        controller->setReflectorHeight(1.6);
        TPI::LaserPointer::SwitchOn();
    });
    // Makes sure the changes arrived. If they had not, the comparison after closing would hold
    // without anything being restored.
    ASSERT_TRUE(config.Get());
    ASSERT_EQ(config.GetEdmType(), 3);
    ASSERT_FLOAT_EQ(config.GetReflectorHeight(), 1.6f);

    inHandler([controller] { controller->Close(0); });
    ASSERT_TRUE(config.Get());
    const TPI::MeasConfigC::Values& after = config.values();
    EXPECT_EQ(after.on, before.on);
    EXPECT_EQ(after.edmType, before.edmType);
    EXPECT_EQ(after.edmMode, before.edmMode);
    EXPECT_EQ(after.thirdValue, before.thirdValue);
    EXPECT_EQ(after.fifthValue, before.fifthValue);
    EXPECT_EQ(after.reflectorHeight, before.reflectorHeight);
    EXPECT_EQ(after.reflectorHeightMode, before.reflectorHeightMode);
    EXPECT_EQ(after.reflector, before.reflector);
    EXPECT_EQ(TPI::LaserPointer::IsOn(), laserBefore);
}

TEST_F(MeasControllerBaseTest, RequestsCarryTheirActionsOptionsAndWrappedAngles) {
    useScene();
    startWithOwner();
    TestMeasController* controller = addAndActivate();
    // Formatted by the journal's own function, so the comparison of texts does not depend on the
    // number of digits.
    const std::string twoPiLessTenth = PLT::journalText(2 * 3.141592653589793 - 0.1);
    struct Case {
        const char* what;
        bool positioningOption, distanceOption;
        std::function<void()> request;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"V exactly π: face I",
         true,
         false,
         [&] { controller->setBothangles(1.0, 3.141592653589793); },
         {"MeasRequestC::AddAction(1)", "MeasRequestC::SetPositioningSwitch(true)",
          "MeasRequestC::SetPositioningOption(true)",
          "MeasurementC::StartMeasurement(TestMeasController, request[1], 1, 3.141592653589793, 1)"}},
        {"negative Hz wrapped, V beyond π: face II",
         false,
         false,
         [&] { controller->setBothangles(-0.1, 4.0); },
         {"MeasRequestC::AddAction(2)", "MeasRequestC::SetPositioningSwitch(true)",
          "MeasRequestC::SetPositioningOption(false)",
          "MeasurementC::StartMeasurement(TestMeasController, request[2], " + twoPiLessTenth + ", 4, 1)"}},
        {"distance only, the option negated",
         true,
         true,
         [&] { controller->measDistance(); },
         {"MeasRequestC::AddAction(3)", "MeasRequestC::SetDistanceOption(false)",
          "MeasurementC::StartMeasurement(TestMeasController, request[3], 0, 0, 1)"}},
        {"positioning and distance",
         false,
         false,
         [&] { controller->positionAndMeasDistance(-0.1, 1.5); },
         {"MeasRequestC::AddAction(1)", "MeasRequestC::SetPositioningSwitch(true)",
          "MeasRequestC::SetDistanceOption(true)", "MeasRequestC::SetPositioningOption(false)",
          "MeasRequestC::AddAction(3)",
          "MeasurementC::StartMeasurement(TestMeasController, request[1, 3], " + twoPiLessTenth +
              ", 1.5, 1)"}},
    };
    for (const Case& c : cases) {
        // The positioning option goes into the request as it is, the distance option inverted:
        // `distanceOption` true leads to SetDistanceOption(false). In the combined request both
        // options are set before action 3 is added.
        controller->positioningOption = c.positioningOption;
        controller->distanceOption = c.distanceOption;
        const auto mark = PLT::Journal::mark();
        inHandler(c.request);
        EXPECT_THAT(steps(mark, "MeasRequestC|MeasurementC::StartMeasurement"), ElementsAreArray(c.journal))
            << c.what;
        // Lets the request end before the next case starts its own.
        settle();
    }
}

// The flags tell what is still under way, while the kind tells what was asked for. They can differ
// for a time, so code that waits for an end should look at the flags.
TEST_F(MeasControllerBaseTest, PendingFlagsAndWhatEachResultCalls) {
    useScene();
    startWithOwner();
    TestMeasController* controller = addAndActivate();

    // A stop during a combined request leaves the positioning pending until the request's end.
    inHandler([controller] {
        controller->positionAndMeasDistance(1.0, 1.5);
        controller->stopAll();
    });
    EXPECT_EQ(controller->getPendingKind(), CMeasControllerBase::c_nKindPositioningAndDistance);
    EXPECT_TRUE(controller->isPositioningPending());
    // After the stop the distance no longer counts as pending, although the kind still names both
    // parts and the positioning flag is still set.
    EXPECT_FALSE(controller->isDistancePending());
    settle();
    EXPECT_FALSE(controller->isPositioningPending());
    EXPECT_FALSE(controller->isDistancePending());

    // A positioning that ends well calls only onPositioningDone and leaves the measured point.
    const zeplib::CZ3DCoordinate sentinel(7.0, 8.0, 9.0);
    mainModel()->setMeasuredPoint(sentinel);
    auto mark = PLT::Journal::mark();
    inHandler([controller] { controller->setBothangles(0.5, 1.6); });
    settle();
    // The filter lets messages through and none is listed, so a positioning that ends well shows
    // no text.
    EXPECT_THAT(
        steps(mark, "TEST|Callback::OnMeasurementFinished|BaseDialogC::ShowMsg"),
        ElementsAre("Callback::OnMeasurementFinished(TestMeasController, 0)", "onPositioningDone(0)"));
    EXPECT_EQ(mainModel()->getMeasuredPoint().East().Double(), 7.0);

    // A result the platform never gives (3): nothing after a distance request, onPositioningDone after
    // a positioning; the flags are cleared either way.
    struct Case {
        const char* what;
        std::function<void()> request;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"distance", [controller] { controller->measDistance(); }, {}},
        {"positioning and distance", [controller] { controller->positionAndMeasDistance(0.2, 1.5); }, {}},
        {"positioning", [controller] { controller->setBothangles(0.2, 1.5); }, {"onPositioningDone(3)"}},
    };
    for (const Case& c : cases) {
        mark = PLT::Journal::mark();
        inHandler([&] {
            c.request();
            // The callback is called directly while the request is still running, as this is the
            // only way to get a result of 3. The combined request behaves like a distance here and
            // calls no handler.
            controller->OnMeasurementFinished(3);
        });
        EXPECT_THAT(steps(mark, "TEST|BaseDialogC::ShowMsg"), ElementsAreArray(c.calls)) << c.what;
        EXPECT_FALSE(controller->isPositioningPending()) << c.what;
        EXPECT_FALSE(controller->isDistancePending()) << c.what;
        // The direct call did not end the real request. It is stopped and left to finish here, so
        // that its own callback does not fall into the entries of the next case.
        inHandler([controller] { controller->stopAll(); });
        settle();
    }
}

// The base has to clear its flags before it calls the handler. Cleared afterwards, they would wipe
// out the flag of the distance that the handler has just started.
TEST_F(MeasControllerBaseTest, ARequestStartedByTheHandlerKeepsItsPendingFlags) {
    useScene();
    startWithOwner();
    struct Chaining : TestMeasController {
        using TestMeasController::TestMeasController;
        // Allows one follow-up. The first end finds 1 and measures again, the second finds 0 and
        // stops; without the counter the chain would never end.
        int left = 1;
        void onDistanceDone(int code) override {
            TestMeasController::onDistanceDone(code);
            if (left-- > 0) {
                measDistance();
            }
        }
    };
    auto* controller = new Chaining(mainModel());
    inHandler([&] {
        owner()->AddSubController(1, controller);
        owner()->ActivateSubController(1);
        controller->measDistance();
    });
    // Moves on in small steps and stops as soon as the first callback is there. One long advance
    // would also finish the second distance, and there would be no pending flag left to see.
    ASSERT_TRUE(advanceUntil(
        [] { return PLT::Journal::calls("Callback::OnMeasurementFinished").size() == 1u; }, 5000, 10));
    EXPECT_TRUE(controller->isDistancePending()) << "the second distance is under way";
    settle();
    EXPECT_FALSE(controller->isDistancePending());
}

// A refused mode 1 is replaced by 2, 2 by 1 and 3 by 4. Mode 4 has no replacement, so after its
// refusal the mode stays at the 2 of the reset, while the type still changes to 3. The instrument
// interface gets mode 2 only when type 3 is accepted with mode 3; falling back to 4 leaves it at
// 0.
TEST_F(MeasControllerBaseTest, RefusedEdmModesAreTriedOnceWithTheirReplacement) {
    struct Case {
        int type, mode;
        std::vector<std::pair<int, int>> refused;
        std::vector<std::string> tries;
        int finalMode;
        int interfaceMode;
    };
    const Case cases[] = {
        {2, 1, {{2, 1}}, {"MeasConfigC::SetEdmMode(1) -> false", "MeasConfigC::SetEdmMode(2) -> true"}, 2, 0},
        {2, 2, {{2, 2}}, {"MeasConfigC::SetEdmMode(2) -> false", "MeasConfigC::SetEdmMode(1) -> true"}, 1, 0},
        {3, 3, {{3, 3}}, {"MeasConfigC::SetEdmMode(3) -> false", "MeasConfigC::SetEdmMode(4) -> true"}, 4, 0},
        {3, 4, {{3, 4}}, {"MeasConfigC::SetEdmMode(4) -> false"}, 2, 0},
        {3, 3, {}, {"MeasConfigC::SetEdmMode(3) -> true"}, 3, 2},
        {2, 3, {}, {"MeasConfigC::SetEdmMode(3) -> true"}, 3, 0},
    };
    useScene();
    startWithOwner();
    TestMeasController* controller = addAndActivate();
    for (const Case& c : cases) {
        // Works on a copy, so the refusals of one case do not reach the next.
        SIM::Scene s = scene();
        s.refusedEdmModes = c.refused;
        useScene(s);
        // Each case starts from mode 2 (prism, standard).
        TPI::MeasConfigC reset;
        ASSERT_TRUE(reset.Get());
        reset.setValues(TPI::MeasConfigC::Values());
        ASSERT_TRUE(reset.Activate());

        std::vector<std::string> tries;
        const auto mark = PLT::Journal::mark();
        inHandler([&] { controller->setMeasConfig(c.type, c.mode, 0, true, 1); });
        // Goes through the entries directly because the result of each call is needed as well, not
        // just its name and arguments.
        for (const auto& entry : PLT::Journal::since(mark)) {
            if (entry.call == "MeasConfigC::SetEdmMode") {
                tries.push_back(entry.call + "(" + entry.arguments + ") -> " + entry.result);
            }
        }
        const std::string what = std::to_string(c.type) + "/" + std::to_string(c.mode);
        EXPECT_THAT(tries, ElementsAreArray(c.tries)) << what;
        TPI::MeasConfigC config;
        ASSERT_TRUE(config.Get());
        EXPECT_EQ(config.GetEdmType(), c.type) << what;
        EXPECT_EQ(config.GetEdmMode(), c.finalMode) << what;
        EXPECT_EQ(controller->GetInstrumentInterface()->GetMode(), c.interfaceMode) << what;
        EXPECT_EQ(config.GetReflectorHeight(), 0.0f) << what;
    }
}

// The base reports a controller made while another has not ended. The count goes up once, for the
// second controller, and must stay at 1 after a close and after a switch.
TEST_F(MeasControllerBaseTest, OneControllerAtATimeUntilItIsClosedOrSwitchedAway) {
    useScene();
    startWithOwner();
    TestMeasController* first = addAndActivate(1);
    ASSERT_EQ(assertionsOf("!m_bOnce"), 0u);
    add(2); // while the first is not closed
    EXPECT_EQ(assertionsOf("!m_bOnce"), 1u);
    EXPECT_EQ(PLT::Assertions::all().back().source, "ORX_MeasControllerBase");
    // The line is that of the check in the base's source, so moving the check there means changing
    // this number.
    EXPECT_EQ(PLT::Assertions::all().back().line, 44);

    // Closing the first is enough. The second was never activated or closed, yet adding a third is
    // not reported.
    inHandler([first] { first->Close(0); });
    add(3);
    EXPECT_EQ(assertionsOf("!m_bOnce"), 1u) << "not after the first was closed";

    // The framework's controller switch ends the controller that calls it, with 0.
    activate(3);
    const auto mark = PLT::Journal::mark();
    // Has to run while the third controller is active, as that is the one it ends. The owner gets
    // its id and the result 0, just as with `Close(0)`.
    inHandler([] { ABL::SwitchController(kOwnerId, false); });
    EXPECT_THAT(steps(mark, "Callback::OnClose|Callback::OnSubControllerClosed"),
                ElementsAre("Callback::OnClose(TestMeasController, 0)",
                            "Callback::OnSubControllerClosed(Ctrl, 3, 0)"));
    add(4);
    EXPECT_EQ(assertionsOf("!m_bOnce"), 1u) << "not after a switch ended it";
}

TEST_F(MeasControllerBaseTest, AControllerDroppedWithoutClosingEndsItsOneInstancePeriod) {
    useScene();
    startWithOwner();
    {
        // Never activated, never closed: its timer observer and its period go with it.
        TestMeasController dropped(mainModel());
    }
    // The check runs when the next controller is made, so a period left over from the dropped one
    // would be reported here.
    addAndActivate();
    EXPECT_EQ(assertionsOf("!m_bOnce"), 0u);
}

TEST_F(MeasControllerBaseTest, TheTimerObserverIsMadeAgainWhenAClosedControllerBecomesActive) {
    useScene();
    startWithOwner();
    TestMeasController* controller = addAndActivate();
    // With both values at 10, an advance of 250 gives two calls.
    inHandler([controller] { controller->getTimer().Start(10, 10); });
    driver().advance(250);
    EXPECT_EQ(steps(0, "onTimer").size(), 2u);

    inHandler([controller] { controller->Close(0); });
    // The timer is not stopped by hand here. Closing takes away the observer, and that alone keeps
    // the ticks from the controller.
    auto mark = PLT::Journal::mark();
    driver().advance(500);
    EXPECT_THAT(steps(mark, "onTimer"), IsEmpty()) << "closed: the ticks reach nobody";

    // The timer is not started again. It has run on while the controller was closed, and only the
    // observer had to be made anew.
    activate(1);
    mark = PLT::Journal::mark();
    driver().advance(200);
    EXPECT_EQ(steps(mark, "onTimer").size(), 2u);
    // Exactly one observer: a second one, left from the first activation, would call `onTimer`
    // twice for each tick.
    EXPECT_EQ(controller->getTimer().GetSubject()->GetObserverCount(), 1);
    inHandler([controller] { controller->getTimer().Stop(); });
}

} // namespace
} // namespace app_test
