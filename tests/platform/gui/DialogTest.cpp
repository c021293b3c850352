/*
 * Drives pages, controllers, menus and tabbed dialogs through a scripted driver and checks the
 * order of their callbacks, their lifetimes and the misuse they report. A test registers its pages
 * with the owner controller, calls start(), and then acts either by pressing keys or by running
 * code as the body of one dispatch through inHandler. Test hooks and platform callbacks write to
 * one journal, so their relative order can be compared from a mark taken after the start. Close
 * results and page deletions arrive only once the handler has returned, and many tests depend on
 * that delay.
 */
#include "AblApplication.h"
#include "GuiFixture.h"
#include "GuiManager.h"
#include "GuiMenuDialog.h"
#include "GuiTabbedDialog.h"
#include "HalAssert.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

using namespace gui_test;
using ::testing::ElementsAre;

namespace {

// Two distinct types, because the journal names a callback by its class: OnHide(PageA) and
// OnHide(PageB) could not be told apart otherwise.
struct PageA : Page {};
struct PageB : Page {};
struct Panel : GUI::TabbedDialogC {
    std::vector<int> changes;
    // Collects raised positions only, so a SelectPage call that succeeds without a notification
    // leaves no trace here.
    void OnPageChanged(int position) override { changes.push_back(position); }
};
struct Menu : GUI::MenuDialogC {
    void CreateControls() override {
        AddEntry(0, StringC(L"Profile scanning"));
        AddEntry(1, StringC(L"Setting-out"));
        AddEntry(2, StringC(L"Station setup"));
    }
};
struct OwnerCtrl : Ctrl {};

// A page that records its own deletion, to see when the platform deletes it.
struct Doomed : Page {
    // The destructor writes a journal entry, so a test can check both when the deletion happens
    // and that it happens once, without touching the freed object.
    ~Doomed() override { record("Doomed::~Doomed"); }
};

// A focusable line with a control id; it records the raw keys it is offered.
struct FocusLine : GUI::BaseCtrlC {
    std::vector<int> keys;
    explicit FocusLine(int id) { SetCtrlId(id); }
    bool IsFocusable() const override { return true; }
    // Every key is recorded, but UP and DOWN return false, which leaves them to the page for
    // moving the focus. Returning true for them would keep the focus on this line.
    bool OnKeyEvent(int code) override {
        keys.push_back(code);
        return code != GUI::KEY_UP && code != GUI::KEY_DOWN;
    }
};
struct ParameterPage : Page {
    std::vector<int> parameters;
    void SetParameter(int id) override { parameters.push_back(id); }
};

// An application with one controller; pages are added by each test before the start.
class DialogTest : public GuiTest {
protected:
    // Both objects are created with the fixture, so TestApp registers its application number
    // before SetUp runs. Nothing in this fixture deletes them.
    TestApp* app = new TestApp();
    OwnerCtrl* owner = new OwnerCtrl();

    void SetUp() override {
        GuiTest::SetUp();
        app->AddSubController(0, owner);
    }
    // The number 15790 equals the default that TestApp registers itself under. ASSERT_EQ needs a
    // function returning void, hence no result is passed back to the test.
    void start() { ASSERT_EQ(ABL::StartApplication(app, new ABL::DefaultExecuteTesterC(), 15790, 0, 0), 0); }
};

TEST_F(DialogTest, CreateControlsRunsOncePerDialogAndOnShowAtEveryShow) {
    auto* a = new PageA();
    auto* b = new PageB();
    owner->AddPage(0, a);
    owner->AddPage(1, b);
    start();
    // Taken after the start, so the first creation and showing of PageA stay out of the compared
    // sequence.
    const auto mark = PLT::Journal::mark();
    inHandler([this] {
        owner->ShowPage(1);
        owner->ShowPage(0);
        owner->ShowPage(1);
    });
    // The first ShowPage(1) creates the controls of PageB and then shows it. Each return to a page
    // that already has its controls gives OnShow followed by RefreshValues, with no second
    // CreateControls.
    EXPECT_THAT(steps(mark, "Callback"),
                ElementsAre("Callback::OnHide(PageA)", "Callback::CreateControls(PageB)",
                            "Callback::OnShow(PageB)", "Callback::OnHide(PageB)", "Callback::OnShow(PageA)",
                            "Callback::RefreshValues(PageA)", "Callback::OnHide(PageA)",
                            "Callback::OnShow(PageB)", "Callback::RefreshValues(PageB)"));
    // Counted over the whole journal, not from the mark: one creation for PageA at the start and
    // one for PageB.
    EXPECT_EQ(PLT::Journal::calls("Callback::CreateControls").size(), 2u);
}

TEST_F(DialogTest, CloseInsideAHandlerArrivesAfterItReturnsAndOnlyOnce) {
    auto* a = new PageA();
    owner->AddPage(0, a);
    // Two closes in one handler yield a single result, and the first one wins: 5 is delivered and
    // 6 is dropped.
    a->onF1 = [a] {
        a->Close(5);
        a->Close(6);
        record("handler returns");
    };
    owner->onDialogResult = [this](int page, int result) {
        record("OnDialogResult", PLT::journalArgs(page, result));
        owner->ShowPage(0); // stays on the page: the controller does not end
    };
    start();
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    EXPECT_THAT(steps(mark, "TEST"), ElementsAre("handler returns()", "OnDialogResult(0, 5)"));
    EXPECT_FALSE(a->IsClosed()); // shown again
    driver().press(GUI::KEY_F1);
    // Showing the page again makes it closable again, so the second press delivers one more
    // result: two presses, four Close calls, two deliveries.
    EXPECT_EQ(PLT::Journal::calls("TEST::OnDialogResult").size(), 2u);
}

TEST_F(DialogTest, RemovedPagesAreDeletedAfterTheDispatchSoHandlersMayRemoveTheirOwnPage) {
    auto* doomed = new Doomed();
    auto* b = new PageB();
    owner->AddPage(0, doomed);
    owner->AddPage(1, b);
    owner->firstPage = 0;
    // The page's own handler closes it and has its controller remove it, then goes on using itself.
    doomed->onF1 = [this, doomed] {
        doomed->Close(1);
        owner->RemovePage(0);
        // Uses the page after RemovePage has already taken it out of the controller. This works
        // only because the deletion waits for the end of the dispatch.
        doomed->ShowMsg(StringC(L"still here"));
        record("handler returns");
    };
    // The result still arrives with index 0 although that page is no longer registered. Showing
    // page 1 here gives the controller a dialog to go on with.
    owner->onDialogResult = [this](int page, int) {
        record("OnDialogResult", PLT::journalText(page));
        owner->ShowPage(1);
    };
    start();
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    // The order is the point of the test: handler first, then the result, and the destructor last.
    EXPECT_THAT(steps(mark, "TEST"),
                ElementsAre("handler returns()", "OnDialogResult(0)", "Doomed::~Doomed()"));
    EXPECT_EQ(driver().shownDialog(), b);
    EXPECT_EQ(owner->GetPage(0), nullptr);
}

TEST_F(DialogTest, ClosingAndRemovingInsideResultHandlersIsSafe) {
    auto* a = new PageA();
    auto* b = new PageB();
    owner->AddPage(0, a);
    owner->AddPage(1, b);
    // The child gets its own page 0, which Ctrl::OnActivate shows when the child is activated. The
    // F1 press below therefore goes to childPage and not to a page of the owner.
    auto* child = new OwnerCtrl();
    auto* childPage = new Doomed();
    child->AddPage(0, childPage);
    owner->AddSubController(3, child);
    // The child closes itself and its page; the owner removes the child and all its own pages, then
    // builds a new page and shows it, all inside the handlers of one key.
    childPage->onF1 = [child, childPage] {
        childPage->Close(1);
        child->Close(7);
        child->RemoveAllPages();
    };
    // Runs for the Close(7) of the child and removes that very child while its closing is being
    // delivered. The owner then drops pages 0 and 1 and continues on a new page 4.
    owner->onSubControllerClosed = [this](int id, int) {
        owner->RemoveSubController(id);
        owner->RemoveAllPages();
        owner->AddPage(4, new PageA());
        owner->ShowPage(4);
    };
    start();
    inHandler([this] { owner->ActivateSubController(3); });
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(owner->GetSubController(3), nullptr);
    EXPECT_EQ(owner->GetPageIndices(), std::vector<int>{4});
    EXPECT_EQ(driver().shownDialog(), owner->GetPage(4));
    // The page was removed by its child controller, and the child was then removed by the owner,
    // yet the destructor runs exactly once.
    EXPECT_EQ(PLT::Journal::calls("TEST::Doomed::~Doomed").size(), 1u);
}

TEST_F(DialogTest, UnregisteredPagesAndSubControllersAreReportedAndChangeNothing) {
    auto* a = new PageA();
    owner->AddPage(0, a);
    start();
    // The count is compared as a difference, so only reports made by the calls below matter.
    const auto before = PLT::Assertions::count();
    inHandler([this, a] {
        EXPECT_FALSE(owner->ShowPage(9));
        EXPECT_FALSE(owner->RemovePage(9));
        EXPECT_FALSE(owner->ActivateSubController(9));
        EXPECT_FALSE(owner->RemoveSubController(9));
        // A refused AddPage leaves ownership with the caller, which is why the test deletes this
        // page itself.
        auto* extra = new PageB();
        EXPECT_FALSE(owner->AddPage(0, extra)); // index in use: nothing taken over
        delete extra;
        EXPECT_FALSE(owner->AddPage(1, a)); // registered already
    });
    // One report for each of the six refused calls, while the current page and the active
    // controller stay as they were.
    EXPECT_EQ(PLT::Assertions::count() - before, 6u);
    EXPECT_EQ(owner->GetCurrentPageIndex(), 0);
    EXPECT_EQ(driver().shownDialog(), a);
    EXPECT_TRUE(owner->IsActive());
}

TEST_F(DialogTest, ACurrentPageIndexOfMinusOneAndNoActiveDialogWithoutPages) {
    // Ctrl::OnActivate shows firstPage only if GetPage finds it. With no page registered nothing
    // is shown and the index keeps its value of -1.
    start(); // the controller has no page
    EXPECT_EQ(owner->GetCurrentPageIndex(), -1);
    EXPECT_EQ(driver().shownDialog(), nullptr);
    EXPECT_EQ(owner->GetActiveDialog(), nullptr);
}

TEST_F(DialogTest, TheFocusedLinesIdReachesSetParameterAtFirstShowAndFocusMoves) {
    auto* page = new ParameterPage();
    page->onCreate = [page] {
        page->AddLine(new GUI::BaseCtrlC()); // not focusable
        page->AddLine(new FocusLine(4));
        page->AddLine(new FocusLine(6));
    };
    owner->AddPage(0, page);
    start();
    // The first show skips the line that cannot take the focus and reports the id of the first one
    // that can, which is 4 and not a line position.
    EXPECT_THAT(page->parameters, ElementsAre(4));
    driver().press(GUI::KEY_DOWN);
    driver().press(GUI::KEY_DOWN); // the last line keeps the focus
    driver().focus(4);
    driver().focus(99); // no such line
    // Traced: 4 from the first show, 6 from the first DOWN, nothing from the second DOWN, 4 from
    // focus(4), nothing from focus(99). SetParameter follows actual focus changes, not key
    // presses.
    EXPECT_THAT(page->parameters, ElementsAre(4, 6, 4));
    EXPECT_EQ(page->GetFocusLine(), 4);
}

TEST_F(DialogTest, TypedTextReachesTheFocusedLineAsKeyCodesThenEnter) {
    auto* page = new Page();
    auto* line = new FocusLine(1);
    page->onCreate = [page, line] { page->AddLine(line); };
    owner->AddPage(0, page);
    start();
    driver().type(L"12.5");
    // Digits arrive as 630 plus their value, so 1 becomes 631 and 5 becomes 635, while the point
    // keeps its character code. The closing ENTER is added by type() and is not part of the text.
    EXPECT_THAT(line->keys, ElementsAre(631, 632, '.', 635, GUI::KEY_ENTER));
}

TEST_F(DialogTest, AThrowingHandlerIsReportedOnceAndTheNextKeyStillWorks) {
    auto* a = new PageA();
    owner->AddPage(0, a);
    int presses = 0;
    a->onF1 = [&presses] {
        // Only the first press throws. The second returns normally, so the count of 2 shows that
        // the dispatcher still delivers keys after the exception.
        if (++presses == 1) {
            throw std::runtime_error("invalid theoretical profile element");
        }
    };
    start();
    driver().press(GUI::KEY_F1);
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(PLT::Trace::count("Unhandled exception: invalid theoretical profile element"), 1u);
    // ASSERT rather than EXPECT, because the next lines index the first report.
    ASSERT_EQ(PLT::Assertions::count(), 1u);
    EXPECT_EQ(PLT::Assertions::all()[0].expression, "false");
    EXPECT_EQ(PLT::Assertions::all()[0].source, "PLT_Dispatcher");
    EXPECT_TRUE(owner->IsActive());
}

TEST_F(DialogTest, TheStatusLineLastsUntilTheNextMessageOrPageChange) {
    auto* a = new PageA();
    auto* b = new PageB();
    owner->AddPage(0, a);
    owner->AddPage(1, b);
    start();
    inHandler([a] { a->ShowMsg(StringC(L"75")); });
    EXPECT_EQ(driver().message(), "75");
    // Goes away and back within one handler. The message stays cleared even though the page that
    // set it is showing again.
    inHandler([this] {
        owner->ShowPage(1);
        owner->ShowPage(0);
    });
    EXPECT_EQ(driver().message(), "");
}

TEST_F(DialogTest, TheMenuNotifiesItsChoiceAndNeverClosesItself) {
    auto* menu = new Menu();
    owner->AddPage(0, menu);
    struct Chooser : OBS::CommandC {
        std::vector<std::string> chosen;
        // Stores command and entry as one text, such as "7:1", so that a single comparison covers
        // the values and their order.
        void onMenu(int command, int entry) {
            chosen.push_back(std::to_string(command) + ":" + std::to_string(entry));
        }
    } chooser;
    OBS::ObserverC<Chooser> observer(&chooser, &Chooser::onMenu);
    menu->GetSubject()->Attach(&observer);
    start();
    EXPECT_EQ(menu->GetActiveEntry(), 0);
    driver().press(GUI::KEY_ENTER);
    driver().press(GUI::KEY_DOWN);
    driver().press(GUI::KEY_ENTER);
    // Digit keys count entries from one, so 3 chooses entry 2 directly, without ENTER.
    driver().press(GUI::KEY_DIGIT_0 + 3);
    driver().press(GUI::KEY_DIGIT_0 + 9); // no ninth entry
    inHandler([menu] { menu->StoreValues(); });
    // Traced: ENTER gives entry 0, DOWN then ENTER gives 1, digit 3 gives 2, digit 9 gives
    // nothing, and StoreValues notifies the active entry 2 once more.
    EXPECT_THAT(chooser.chosen, ElementsAre("7:0", "7:1", "7:2", "7:2"));
    EXPECT_FALSE(menu->IsClosed());
    EXPECT_TRUE(PLT::Journal::calls("Callback::OnDialogResult").empty());
    EXPECT_EQ(driver().keyLabels()[0], "CONT");
}

TEST_F(DialogTest, TabbedPagesSelectRaiseAndUpdateAsTheirRulesSay) {
    auto* panel = new Panel();
    auto* a = new PageA();
    auto* b = new PageB();
    panel->AddPage(a, StringC(L"174"));
    panel->AddPage(b, StringC(L"167"));
    owner->AddPage(0, panel);
    start();
    EXPECT_EQ(driver().shownPage(), a);
    EXPECT_TRUE(a->IsDisplayed());

    inHandler([panel] {
        EXPECT_TRUE(panel->SelectPage(1));
        EXPECT_TRUE(panel->SelectPage(1)); // raised again for the current page
        EXPECT_FALSE(panel->SelectPage(2));
        EXPECT_FALSE(panel->SelectPage(-1));
    });
    // Showing the panel raised nothing for its initial page. The two entries come from the two
    // SelectPage(1) calls, and the refused positions 2 and -1 added none.
    EXPECT_THAT(panel->changes, ElementsAre(1, 1));
    EXPECT_EQ(driver().shownPage(), b);
    EXPECT_FALSE(a->IsDisplayed());

    // Inside an update nothing is raised and the index is clamped; RemovePage deletes nothing.
    inHandler([panel, a, b] {
        // Page b moves to position 0 once a is removed, so the second RemovePage(0) takes b and
        // the third finds nothing. With only a added back, SelectPage(5) is clamped to 0 and
        // succeeds, whereas outside an update position 2 was refused.
        panel->BeginPageUpdate();
        EXPECT_TRUE(panel->RemovePage(0));
        EXPECT_TRUE(panel->RemovePage(0));
        EXPECT_FALSE(panel->RemovePage(0));
        EXPECT_TRUE(panel->AddPage(a, StringC(L"174")));
        EXPECT_TRUE(panel->SelectPage(5));
        EXPECT_EQ(panel->GetCurrentPage(), 0);
        panel->EndPageUpdate();
        // Deleted only after EndPageUpdate, since b was the displayed page when the update began.
        delete b; // the tab pages are the adder's
    });
    EXPECT_THAT(panel->changes, ElementsAre(1, 1));
    EXPECT_EQ(panel->GetPageCount(), 1);
    EXPECT_EQ(driver().shownPage(), a);
    EXPECT_TRUE(a->IsDisplayed());

    // The next-tab key selects the next page (here the only one again).
    driver().press(GUI::KEY_NEXT_TAB);
    // With one page the next position after 0 is 0 again, and reselecting the current page raises
    // a change just as SelectPage(1) did above.
    EXPECT_THAT(panel->changes, ElementsAre(1, 1, 0));
}

TEST_F(DialogTest, ACallFromAnotherThreadIsReportedAndDoesNothing) {
    auto* a = new PageA();
    auto* b = new PageB();
    owner->AddPage(0, a);
    owner->AddPage(1, b);
    start();
    // Page 1 is registered, so the same call would succeed on the GUI thread; the calling thread
    // alone makes it fail. The join comes before the checks so that they read a settled state.
    std::thread other([this] { owner->ShowPage(1); });
    other.join();
    EXPECT_EQ(owner->GetCurrentPageIndex(), 0);
    ASSERT_EQ(PLT::Assertions::count(), 1u);
    EXPECT_EQ(PLT::Assertions::all()[0].expression, "GUI thread");
}

} // namespace
