/*
 * Checks how a modal message box gets its answer and what stands still while it waits. The
 * message() helper builds a box and DoModal asks the handler set in the GUI manager: by default
 * the test driver, which takes scripted answers in order, or a handler the test sets itself. An
 * answer that is missing or that the box does not offer gives way to the default of its button
 * set. The failure handler and the journal then show which way was taken.
 */
#include "GuiFixture.h"
#include "GuiManager.h"
#include "GuiMessageDialog.h"
#include "PltClock.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// A message box as the callers build it: type, number, buttons, text, and for set 0 its keys.
std::unique_ptr<GUI::MessageDialogC> message(int buttons, const wchar_t* text = L"text", int keys = 0) {
    // The type 3 and the number 6864 come back in the journal and in the driver's messages, so the
    // tests below depend on both.
    auto dialog = std::make_unique<GUI::MessageDialogC>(3, 6864);
    dialog->SetButtons(buttons);
    dialog->SetText(StringC(text));
    // Keys are switched on from F1 upwards. With keys = 2 the box offers F1 and F2 only, and with
    // the default 0 none.
    for (int key = 0; key < keys; ++key) {
        dialog->SetFunctionKey(key, GUI::FunctionKeyC(StringC(L"key"), true));
    }
    return dialog;
}

class MessageDialogTest : public gui_test::GuiTest {};

TEST_F(MessageDialogTest, ModalAnswersComeFromTheScriptInOrder) {
    // Each value must be one its box offers, in the order of the boxes below: 1 for OK, 4 and 5
    // for the Yes/No boxes, 2 for an OK box, then 101 to 106 for the six function keys.
    const std::vector<int> answers = {1, 4, 5, 2, 101, 102, 103, 104, 105, 106};
    for (int answer : answers) {
        driver().answer(answer);
    }
    std::vector<int> given;
    given.push_back(message(GUI::MSGBUTTONS_OK)->DoModal());
    given.push_back(message(GUI::MSGBUTTONS_YES_NO)->DoModal());
    given.push_back(message(GUI::MSGBUTTONS_YES_NO)->DoModal());
    given.push_back(message(GUI::MSGBUTTONS_OK)->DoModal());
    for (int i = 0; i < 6; ++i) {
        given.push_back(message(GUI::MSGBUTTONS_KEYS_ONLY, L"keys", 6)->DoModal());
    }
    EXPECT_THAT(given, ElementsAreArray(answers));
    EXPECT_EQ(driver().pendingAnswers(), 0u);
    ASSERT_EQ(driver().modals().size(), answers.size());
    EXPECT_EQ(driver().modals()[0].number, 6864);
    EXPECT_EQ(driver().modals()[0].text, "text");
    EXPECT_TRUE(driver().modals()[0].scripted);
}

TEST_F(MessageDialogTest, NothingRunsAndTheClockStandsWhileAMessageIsModal) {
    bool ran = false;
    // One event is due at once and one after 10 ms. Both set the same flag, so a false flag proves
    // that neither ran.
    PLT::EventQueue::post("waiting", [&ran] { ran = true; });
    PLT::EventQueue::postAfter(10, "timed", [&ran] { ran = true; });
    std::int64_t during = -1;
    GUI::GetGuiManager().SetModalHandler([&](GUI::MessageDialogC& dialog) {
        EXPECT_EQ(GUI::GetGuiManager().GetModalDialog(), &dialog);
        // Tries to move time and run events from inside the modal call; neither may have an
        // effect, so the clock still reads 0 afterwards.
        PLT::EventQueue::advance(1000);
        PLT::EventQueue::runUntilIdle();
        during = PLT::Clock::now();
        return GUI::MSGRES_OK;
    });
    gui_test::inHandler([] { message(GUI::MSGBUTTONS_OK)->DoModal(); });
    EXPECT_EQ(during, 0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(GUI::GetGuiManager().GetModalDialog(), nullptr);
    PLT::EventQueue::advance(10);
    EXPECT_TRUE(ran);
}

TEST_F(MessageDialogTest, AMissingOrUnofferedAnswerFailsAStrictTestAndTakesTheDefault) {
    std::vector<std::string> failures;
    // Collects the failures of strict mode here, so they do not fail this test.
    driver().setFailureHandler([&failures](const std::string& failure) { failures.push_back(failure); });
    EXPECT_EQ(message(GUI::MSGBUTTONS_OK, L"Not enough targets found!")->DoModal(), GUI::MSGRES_OK);
    EXPECT_EQ(message(GUI::MSGBUTTONS_YES_NO)->DoModal(), GUI::MSGRES_NO);
    EXPECT_EQ(message(GUI::MSGBUTTONS_KEYS_ONLY, L"keys", 2)->DoModal(), GUI::MSGRES_CANCEL);
    driver().answer(GUI::MSGRES_YES); // an OK box offers no Yes
    EXPECT_EQ(message(GUI::MSGBUTTONS_OK)->DoModal(), GUI::MSGRES_OK);
    driver().answer(GUI::MSGRES_F3); // only F1 and F2 are active
    EXPECT_EQ(message(GUI::MSGBUTTONS_KEYS_ONLY, L"keys", 2)->DoModal(), GUI::MSGRES_CANCEL);
    // Three boxes without an answer and two with an answer they do not offer make five.
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_EQ(failures[0], "no answer scripted for message 6864 \"Not enough targets found!\"");

    // Not strict, a missing answer is only journalled.
    failures.clear();
    driver().setStrict(false);
    EXPECT_EQ(message(GUI::MSGBUTTONS_OK)->DoModal(), GUI::MSGRES_OK);
    EXPECT_TRUE(failures.empty());
    // Three missing answers in strict mode and one after it. The two answers not offered are not
    // entered under this name.
    EXPECT_EQ(PLT::Journal::calls("Driver::Unscripted").size(), 4u);
}

TEST_F(MessageDialogTest, WithoutAnyoneToAnswerEveryMessageTakesItsDefault) {
    // Takes the driver out, so nobody is asked and the default applies at once.
    GUI::GetGuiManager().SetModalHandler(nullptr);
    EXPECT_EQ(message(GUI::MSGBUTTONS_YES_NO)->DoModal(), GUI::MSGRES_NO);
    EXPECT_THAT(PLT::Journal::sequence("Modal::Default"), ElementsAre("Modal::Default(6864)"));
    EXPECT_THAT(PLT::Journal::sequence("MessageDialogC::DoModal"),
                ElementsAre("MessageDialogC::DoModal(3, 6864, 12, \"text\")"));
}

} // namespace
