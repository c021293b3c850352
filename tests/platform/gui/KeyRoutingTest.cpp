// Function keys travel tab page → tabbed dialog → controller to the first owner with the key active; the
// key bar shows the same merge. Raw keys reach OnKey first; the back key closes the shown dialog with 2.

#include "AblApplication.h"
#include "GuiFixture.h"
#include "GuiTabbedDialog.h"

#include <gmock/gmock.h>

using namespace gui_test;
using ::testing::ElementsAre;

namespace {

GUI::FunctionKeyC key(const wchar_t* label) {
    return GUI::FunctionKeyC(StringC(label), true);
}

// Handles F1 only; every other key handler is the platform's (passes the key on).
struct TabPage : GUI::StandardDialogC {
    void OnF1Pressed() override { record("TabPage::OnF1Pressed"); }
};

// Overrides no key handler; records raw keys and answers OnKey as told.
struct Panel : GUI::TabbedDialogC {
    int answer = 1;
    int OnKey(int code, bool pressed) override {
        record("Panel::OnKey", PLT::journalArgs(code, pressed));
        return answer;
    }
};

// Handles every function key.
struct KeyCtrl : Ctrl {
    void OnF1Pressed() override { record("KeyCtrl::OnF1Pressed"); }
    void OnF2Pressed() override { record("KeyCtrl::OnF2Pressed"); }
    void OnF3Pressed() override { record("KeyCtrl::OnF3Pressed"); }
    void OnF4Pressed() override { record("KeyCtrl::OnF4Pressed"); }
    void OnF5Pressed() override { record("KeyCtrl::OnF5Pressed"); }
    void OnShiftF1Pressed() override { record("KeyCtrl::OnShiftF1Pressed"); }
    void OnShiftF2Pressed() override { record("KeyCtrl::OnShiftF2Pressed"); }
    void OnDialogResult(int page, int result) override {
        record("KeyCtrl::OnDialogResult", PLT::journalArgs(page, result));
        ShowPage(page);
    }
};

class KeyRoutingTest : public GuiTest {
protected:
    KeyCtrl* controller = new KeyCtrl();
    Panel* panel = new Panel();
    TabPage* page = new TabPage();

    void SetUp() override {
        GuiTest::SetUp();
        auto* app = new TestApp();
        panel->AddPage(page, StringC(L"one"));
        controller->AddPage(0, panel);
        app->AddSubController(0, controller);
        // Key records of the three owners (keys 0-5 F1-F6, 6-11 SHIFT).
        page->SetFunctionKey(0, key(L"page F1"));
        page->SetFunctionKey(1, key(L"page F2"));
        page->SetFunctionKey(4, key(L"page F5"));
        panel->SetFunctionKey(6, key(L"panel S-F1"));
        controller->SetFunctionKey(0, key(L"ctrl F1"));
        controller->SetFunctionKey(2, key(L"ctrl F3"));
        controller->SetFunctionKey(4, key(L"ctrl F5"));
        controller->SetFunctionKey(3, GUI::FunctionKeyC(StringC(L"inactive"), false));
        controller->SetFunctionKey(7, GUI::FunctionKeyC(StringC(), true)); // the empty label, active
        ASSERT_EQ(ABL::StartApplication(app, new ABL::DefaultExecuteTesterC(), 15790, 0, 0), 0);
    }
};

TEST_F(KeyRoutingTest, EachFunctionKeyReachesTheFirstActiveOwnerOrNobody) {
    struct Case {
        int key;
        bool shift;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {GUI::KEY_F1, false, {"TabPage::OnF1Pressed()"}},     // the page's own handler
        {GUI::KEY_F2, false, {"KeyCtrl::OnF2Pressed()"}},     // page active, not handled: passed on
        {GUI::KEY_F3, false, {"KeyCtrl::OnF3Pressed()"}},     // active on the controller only
        {GUI::KEY_F4, false, {}},                             // inactive everywhere
        {GUI::KEY_F6, false, {}},                             // never labelled
        {GUI::KEY_F5, false, {"KeyCtrl::OnF5Pressed()"}},     // the page's, passed on twice
        {GUI::KEY_F1, true, {"KeyCtrl::OnShiftF1Pressed()"}}, // the panel's, passed on
        {GUI::KEY_F2, true, {"KeyCtrl::OnShiftF2Pressed()"}}, // an active empty label is a key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key - GUI::KEY_F1 + 1) + (c.shift ? " with SHIFT" : ""));
        const auto mark = PLT::Journal::mark();
        driver().press(c.key, c.shift);
        EXPECT_EQ(steps(mark, "TEST"), c.expected);
        EXPECT_EQ(steps(mark, "Key::Ignored").size(), c.expected.empty() ? 1u : 0u);
    }
}

TEST_F(KeyRoutingTest, TheKeyBarShowsTheSameMergePerKey) {
    const std::vector<std::string> labels = driver().keyLabels();
    EXPECT_THAT(labels, ElementsAre("page F1", "page F2", "ctrl F3", "", "page F5", "", "panel S-F1", "", "",
                                    "", "", ""));
    EXPECT_TRUE(driver().keyBar()[7].active);
}

TEST_F(KeyRoutingTest, EnterReachesOnKeyFirstPressedThenReleased) {
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_ENTER);
    EXPECT_THAT(steps(mark, "TEST"), ElementsAre("Panel::OnKey(13, true)", "Panel::OnKey(13, false)"));
}

TEST_F(KeyRoutingTest, OnKeyReturningZeroKeepsThePlatformFromActing) {
    auto* second = new TabPage();
    inHandler([this, second] { panel->AddPage(second, StringC(L"two")); });
    panel->answer = 0;
    driver().press(GUI::KEY_NEXT_TAB);
    EXPECT_EQ(driver().shownPage(), page);
    panel->answer = 1;
    driver().press(GUI::KEY_NEXT_TAB);
    EXPECT_EQ(driver().shownPage(), second);
}

TEST_F(KeyRoutingTest, TheBackKeyClosesTheShownDialogWithCancelAndSkipsOnKey) {
    const auto mark = PLT::Journal::mark();
    driver().back();
    EXPECT_THAT(steps(mark, "TEST"), ElementsAre("KeyCtrl::OnDialogResult(0, 2)"));
    // The platform never gives 3; the driver injects it.
    driver().injectResult(GUI::RESULT_ABORT);
    EXPECT_EQ(steps(mark, "TEST").back(), "KeyCtrl::OnDialogResult(0, 3)");
}

} // namespace
