// The controller tree's rules as one table: each row acts on a fixed tree and lists the lifecycle calls
// the platform makes, in order.

#include "AblApplication.h"
#include "GuiFixture.h"
#include "GuiTimer.h"
#include "HalAssert.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

using namespace gui_test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The pages and controllers get a type each because the expected journal entries name them by
// type, as in "Callback::OnShow(MainMenu)". Renaming one means changing the rows as well.
struct MainMenu : Page {};
struct ChildPage0 : Page {};
struct ChildPage1 : Page {};
struct GrandPage : Page {};
struct SetupPage : Page {};

struct GrandCtrl : Ctrl {};
struct ChildCtrl : Ctrl {};
struct SetupCtrl : Ctrl {};

// Main: page 10, child 1 (pages 0 and 1, grandchild 5), setup 2 (page 0). Main starts a timer when the
// setup reports 5014 and records when the timer fires.
struct MainCtrl : Ctrl {
    GUI::TimerC startTimer;
    OBS::ObserverC<MainCtrl> setupObserver{this, &MainCtrl::onSetupEvent};
    OBS::ObserverC<MainCtrl> timerObserver{this, &MainCtrl::onStartTimer};

    MainCtrl() {
        // Must match the number under which Tree registers the menu, because it is not the 0 that
        // the other controllers use for their first page.
        firstPage = 10;
        // The timer belongs to this controller, so it is attached here; the setup controller is
        // not known yet, and Tree attaches setupObserver once both exist.
        startTimer.GetSubject()->Attach(&timerObserver);
    }
    void onSetupEvent(int command, int value) {
        // Recorded for every event, before the command is looked at, so a row also sees events
        // that do not start the timer.
        record("MainCtrl::onSetupEvent", PLT::journalArgs(command, value));
        if (command == 5014) {
            startTimer.Start(10, 10);
        }
    }
    void onStartTimer(int, int) {
        // Without the stop the timer could fire again, and the row of the controller switch, which
        // advances the clock by 100 and then by 1000, expects a single startMeasuring entry.
        startTimer.Stop();
        record("MainCtrl::startMeasuring");
    }
};

// Holds plain pointers and deletes nothing: the application is handed to StartApplication, and the
// tests use the pointers only to reach into the running tree.
struct Tree {
    TestApp* app = new TestApp();
    MainCtrl* main = new MainCtrl();
    ChildCtrl* child = new ChildCtrl();
    GrandCtrl* grand = new GrandCtrl();
    SetupCtrl* setup = new SetupCtrl();
    MainMenu* menu = new MainMenu();
    ChildPage0* childPage0 = new ChildPage0();
    ChildPage1* childPage1 = new ChildPage1();
    GrandPage* grandPage = new GrandPage();
    SetupPage* setupPage = new SetupPage();

    // Joins the tree from the leaves up: pages first, then the grandchild into the child, child
    // and setup into main, and main into the application last, so the application receives a
    // finished tree.
    Tree() {
        main->AddPage(10, menu);
        child->AddPage(0, childPage0);
        child->AddPage(1, childPage1);
        grand->AddPage(0, grandPage);
        setup->AddPage(0, setupPage);
        child->AddSubController(5, grand);
        main->AddSubController(1, child);
        main->AddSubController(2, setup);
        setup->GetSubject()->Attach(&main->setupObserver);
        app->AddSubController(0, main);
    }
};

// The lifecycle calls a row checks, and the fixture's own records.
bool lifecycleStep(const PLT::JournalEntry& e) {
    // A callback missing from this list is dropped before the comparison, so a row that is to
    // check another one needs it added here first. Entries of the area TEST pass whatever their
    // name, which lets MainCtrl's own records appear among the platform's calls.
    static const std::vector<std::string> calls = {
        "Callback::OnActivate",     "Callback::OnClose",
        "Callback::OnDialogResult", "Callback::OnSubControllerClosed",
        "Callback::OnShow",         "Callback::RefreshValues",
        "Callback::OnExit"};
    return e.area == "TEST" || std::find(calls.begin(), calls.end(), e.call) != calls.end();
}

struct Row {
    const char* name;
    // Brings the tree into the row's starting state (after the application started).
    std::function<void(Tree&, PLT::Driver&)> prepare;
    // The row's act, journalled from here on.
    std::function<void(Tree&, PLT::Driver&)> act;
    // The complete list in order: a missing, additional or swapped call fails the row.
    std::vector<std::string> expected;
};

// Has the signature of Row::prepare, so a row can name it directly or call it as the first step of
// a longer preparation.
void activateChild(Tree& t, PLT::Driver&) {
    inHandler([&t] { t.main->ActivateSubController(1); });
}

// These tests use the driver of GuiTest, while the table has a plainer fixture because it resets
// the runtime and makes its own driver for every row.
class ControllerLifecycleTest : public GuiTest {};
using ControllerLifecycleTableTest = PLT::test::PlatformTest;

TEST_F(ControllerLifecycleTableTest, TableOfLifecycleRules) {
    const std::vector<Row> rows = {
        {"a page ending without a new page ends its controller; the owner's page is shown again",
         activateChild,
         [](Tree&, PLT::Driver& d) { d.press(GUI::KEY_F1); },
         {"Callback::OnDialogResult(ChildCtrl, 0, 1)", "Callback::OnClose(ChildCtrl, 1)",
          "Callback::OnSubControllerClosed(MainCtrl, 1, 1)", "Callback::OnShow(MainMenu)",
          "Callback::RefreshValues(MainMenu)"}},

        {"a removed page leaves the page that remains on screen",
         [](Tree& t, PLT::Driver& d) {
             activateChild(t, d);
             inHandler([&t] { t.child->ShowPage(1); });
             // The handler removes page 1, the one that has just ended, and page 0 is left to be
             // shown. That keeps the child running, whereas in the first row the same key ends it.
             t.child->onDialogResult = [&t](int page, int) { t.child->RemovePage(page); };
         },
         [](Tree&, PLT::Driver& d) { d.press(GUI::KEY_F1); },
         {"Callback::OnDialogResult(ChildCtrl, 1, 1)", "Callback::OnShow(ChildPage0)",
          "Callback::RefreshValues(ChildPage0)"}},

        {"ending a controller ends its active descendants first, with 3",
         [](Tree& t, PLT::Driver& d) {
             activateChild(t, d);
             inHandler([&t] { t.child->ActivateSubController(5); });
             // Setting onF1 replaces the page's usual ending, so no OnDialogResult is expected.
             // The child closes with 2, but the grandchild below it has to go first and gets 3,
             // the result for a controller ended from outside.
             t.grandPage->onF1 = [&t] { t.child->Close(2); };
         },
         [](Tree&, PLT::Driver& d) { d.press(GUI::KEY_F1); },
         {"Callback::OnClose(GrandCtrl, 3)", "Callback::OnSubControllerClosed(ChildCtrl, 5, 3)",
          "Callback::OnClose(ChildCtrl, 2)", "Callback::OnSubControllerClosed(MainCtrl, 1, 2)",
          "Callback::OnShow(MainMenu)", "Callback::RefreshValues(MainMenu)"}},

        {"a child activating a sibling ends first, and the sibling runs OnActivate",
         [](Tree& t, PLT::Driver& d) {
             activateChild(t, d);
             // The call comes from a page of the child that is about to end. The child gets 3
             // because it did not end by itself, and the menu is not shown between the two
             // controllers.
             t.childPage0->onF1 = [&t] { t.main->ActivateSubController(2); };
         },
         [](Tree&, PLT::Driver& d) { d.press(GUI::KEY_F1); },
         {"Callback::OnClose(ChildCtrl, 3)", "Callback::OnSubControllerClosed(MainCtrl, 1, 3)",
          "Callback::OnActivate(SetupCtrl)", "Callback::OnShow(SetupPage)"}},

        {"an owner that activates a child on return shows no page of its own",
         [](Tree& t, PLT::Driver& d) {
             activateChild(t, d);
             // Runs while main is being told that its child ended, before a page is chosen. Since
             // a new child is active by then, the expected calls hold no OnShow(MainMenu).
             t.main->onSubControllerClosed = [&t](int, int) { t.main->ActivateSubController(2); };
         },
         [](Tree&, PLT::Driver& d) { d.press(GUI::KEY_F1); },
         {"Callback::OnDialogResult(ChildCtrl, 0, 1)", "Callback::OnClose(ChildCtrl, 1)",
          "Callback::OnSubControllerClosed(MainCtrl, 1, 1)", "Callback::OnActivate(SetupCtrl)",
          "Callback::OnShow(SetupPage)"}},

        {"an ended child stays registered; activating it again runs OnActivate afresh",
         [](Tree& t, PLT::Driver& d) {
             activateChild(t, d);
             // Ends the child once, so that the act is its second activation. ChildPage0 has been
             // on screen before and gets RefreshValues after OnShow; a page shown for the first
             // time, like SetupPage in the rows above, gets OnShow alone.
             d.press(GUI::KEY_F1);
         },
         [](Tree& t, PLT::Driver&) { inHandler([&t] { t.main->ActivateSubController(1); }); },
         {"Callback::OnActivate(ChildCtrl)", "Callback::OnShow(ChildPage0)",
          "Callback::RefreshValues(ChildPage0)"}},

        {"an owner left without a page ends with the child's result, and so the application",
         [](Tree& t, PLT::Driver& d) {
             activateChild(t, d);
             // With its pages gone main has nothing to show, so it closes with the 1 its child
             // returned, and the application exits after it.
             t.main->onSubControllerClosed = [&t](int, int) { t.main->RemoveAllPages(); };
         },
         [](Tree&, PLT::Driver& d) { d.press(GUI::KEY_F1); },
         {"Callback::OnDialogResult(ChildCtrl, 0, 1)", "Callback::OnClose(ChildCtrl, 1)",
          "Callback::OnSubControllerClosed(MainCtrl, 1, 1)", "Callback::OnClose(MainCtrl, 1)",
          "Callback::OnExit(TestApp)"}},

        {"the controller switch: 5014 first, then the caller ends with 0, the owner's timer fires once",
         [](Tree& t, PLT::Driver&) {
             inHandler([&t] { t.main->ActivateSubController(2); });
             t.setup->onDialogResult = [&t](int, int) {
                 // The switch does not end the caller on the spot: the notification on the next
                 // line still reaches main, and OnClose(SetupCtrl, 0) follows only after it. The
                 // first argument is the id under which main, the caller's owner, is registered.
                 ABL::SwitchController(0, false);
                 t.setup->GetSubject()->Notify(5014, 1);
             };
             // The page's result arrives as the second argument of onDialogResult, hence
             // OnDialogResult(SetupCtrl, 0, 5014) for page 0.
             t.setupPage->onF1 = [&t] { t.setupPage->Close(5014); };
             t.main->onSubControllerClosed = [&t](int id, int) {
                 t.main->RemoveSubController(id);
                 t.main->ShowPage(10);
             };
         },
         [](Tree&, PLT::Driver& d) {
             d.press(GUI::KEY_F1);
             d.advance(100);
             // The timer has fired by now; the longer wait gives it the chance to fire a second
             // time, which would add an entry and fail the row.
             d.advance(1000);
         },
         {"Callback::OnDialogResult(SetupCtrl, 0, 5014)", "MainCtrl::onSetupEvent(5014, 1)",
          "Callback::OnClose(SetupCtrl, 0)", "Callback::OnSubControllerClosed(MainCtrl, 2, 0)",
          "Callback::OnShow(MainMenu)", "Callback::RefreshValues(MainMenu)", "MainCtrl::startMeasuring()"}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from a reset runtime with a driver and a tree of its own, so the rows
        // do not depend on their order.
        PLT::Runtime::reset();
        PLT::Driver rowDriver;
        rowDriver.setStrict(true);
        rowDriver.setFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
        Tree tree;
        // A failed start leaves the whole table, not just this row, since the loop runs inside a
        // single test.
        ASSERT_EQ(ABL::StartApplication(tree.app, new ABL::DefaultExecuteTesterC(), 15790, 0, 0), 0);
        row.prepare(tree, rowDriver);
        // Set after the preparation, so its activations and key presses do not count as part of
        // the act.
        const auto mark = PLT::Journal::mark();
        row.act(tree, rowDriver);
        std::vector<std::string> steps = PLT::Journal::sequenceIf(lifecycleStep, mark);
        EXPECT_THAT(steps, ElementsAreArray(row.expected));
        // The mark limits only the journal; this count also takes in reports made during start and
        // preparation.
        EXPECT_EQ(PLT::Assertions::count(), 0u);
    }
}

TEST_F(ControllerLifecycleTest, TheSwitchWithoutAPositionEndsTheCallerTooAndTracesAWrongOwnerId) {
    Tree tree;
    ABL::StartApplication(tree.app, new ABL::DefaultExecuteTesterC(), 15790, 0, 0);
    inHandler([&tree] { tree.main->ActivateSubController(2); });
    // Leaving: the switch alone, with the id of the other application's owner.
    tree.setup->onDialogResult = [](int, int) { ABL::SwitchController(1, false); };
    const auto mark = PLT::Journal::mark();
    driver().back();
    // Gives the timer time to fire had it been started. No 5014 was sent, so no TEST entry may
    // appear among the steps.
    driver().advance(1000);
    EXPECT_THAT(
        steps(mark, "Callback::OnClose|Callback::OnSubControllerClosed|TEST"),
        ElementsAre("Callback::OnClose(SetupCtrl, 0)", "Callback::OnSubControllerClosed(MainCtrl, 2, 0)"));
    EXPECT_EQ(PLT::Trace::count("the calling controller's owner has the id 0"), 1u);
    EXPECT_EQ(driver().shownDialog(), tree.menu);
    EXPECT_FALSE(tree.main->startTimer.IsRunning());
}

TEST_F(ControllerLifecycleTest, OnActivateRunsOnlyOnActivationNeverOnReturn) {
    Tree tree;
    ABL::StartApplication(tree.app, new ABL::DefaultExecuteTesterC(), 15790, 0, 0);
    inHandler([&tree] { tree.main->ActivateSubController(1); });
    // Set after the activation, whose own OnActivate would otherwise be found.
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1); // the child's page ends it
    EXPECT_TRUE(PLT::Journal::sequence("Callback::OnActivate", mark).empty());
    EXPECT_EQ(driver().shownDialog(), tree.menu);
    // Main is active again without another OnActivate, so work that is needed on every return
    // cannot be left to that callback.
    EXPECT_TRUE(tree.main->IsActive());
    EXPECT_FALSE(tree.child->IsActive());
}

} // namespace
