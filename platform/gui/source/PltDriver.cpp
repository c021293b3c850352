/*
 * Plays the user of the GUI: it posts keys and focus changes, runs the event queue until idle, and
 * reads back what is shown. While it exists it also answers modal messages, taking scripted
 * answers in the order they were queued, or else the dialog's default. Answers therefore have to
 * be queued before the key press that raises the message, or at the latest in the m_onModal
 * callback. Mismatches are collected as failures and do not stop the run.
 */
#include "PltDriver.h"

#include "GuiDrawCtrl.h"
#include "GuiInternal.h"
#include "GuiKeys.h"
#include "GuiLineSupport.h"
#include "GuiManager.h"
#include "HalUnicode.h"
#include "PltScreenText.h"
#include "PltTrace.h"

namespace PLT {

using GUI::detail::note;

namespace {

std::string utf8(const StringC& text) {
    return NarrowUtf8(text.StdString());
}

// Queues an act on an object that may be gone by the time the event runs, then runs until idle.
void postWhileAlive(const char* what, std::shared_ptr<bool> alive, std::function<void()> act) {
    // The closure shares ownership of the flag, so it can be read even when the object it speaks
    // for has been destroyed.
    EventQueue::post(what, [alive, act] {
        if (*alive) {
            act();
        }
    });
    EventQueue::runUntilIdle();
}

} // namespace

Driver::Driver() {
    GUI::GetGuiManager().SetModalHandler([this](GUI::MessageDialogC& dialog) { return answerModal(dialog); });
}

Driver::~Driver() {
    // The handler captures this driver, so it must be gone before the driver is.
    GUI::GetGuiManager().SetModalHandler(nullptr);
}

void Driver::press(int key, bool shift) {
    GUI::GetGuiManager().PostKey(key, shift);
    runUntilIdle();
}

void Driver::back() {
    press(GUI::KEY_BACK);
}

void Driver::type(const std::wstring& text) {
    for (wchar_t c : text) {
        // Digits are mapped to the digit keys, so '7' becomes KEY_DIGIT_0 + 7; other characters
        // are passed as their own code.
        const int code = c >= L'0' && c <= L'9' ? GUI::KEY_DIGIT_0 + (c - L'0') : static_cast<int>(c);
        GUI::GetGuiManager().PostKey(code);
    }
    // Enter is posted behind the whole text, and only then does the queue run.
    GUI::GetGuiManager().PostKey(GUI::KEY_ENTER);
    runUntilIdle();
}

void Driver::focus(int id) {
    GUI::GetGuiManager().PostFocus(id);
    runUntilIdle();
}

void Driver::answer(int code) {
    m_answers.push_back(code);
}

void Driver::advance(std::int64_t ms) {
    EventQueue::advance(ms);
}

std::size_t Driver::runUntilIdle() {
    return EventQueue::runUntilIdle();
}

bool Driver::closeGuard(int id, int result) {
    GUI::ControllerC* holder = nullptr;
    // The search goes from the innermost active controller outwards through the owners, so the
    // nearest holder of a guard with this id wins.
    for (GUI::ControllerC* c = activeController(); c && !holder; c = c->GetOwnerController()) {
        if (c->GetGuardController(id)) {
            holder = c;
        }
    }
    if (!holder) {
        note("GUI", "Driver::closeGuard", journalArgs(id, result), "no such guard");
        return false;
    }
    GUI::ControllerC* guard = holder->GetGuardController(id);
    note("GUI", "Driver::closeGuard", journalArgs(id, result), GUI::detail::nameOf(*holder));
    postWhileAlive("guard end", GUI::Lifecycle::alive(*guard),
                   [guard, result] { GUI::Lifecycle::closeGuard(*guard, result); });
    // True means that the guard was found and its closing posted. Called inside a dispatch, the
    // run is refused and the closing waits in the queue.
    return true;
}

bool Driver::injectResult(int result) {
    GUI::BaseDialogC* shown = shownDialog();
    // A dialog that is already closed is refused like a missing one, so it does not get a second
    // result.
    if (!shown || shown->IsClosed()) {
        note("GUI", "Driver::injectResult", journalText(result), "no open dialog");
        return false;
    }
    note("GUI", "Driver::injectResult", journalText(result), GUI::detail::nameOf(*shown));
    postWhileAlive("inject result", GUI::DialogAccess::alive(*shown),
                   [shown, result] { GUI::detail::closeDialog(*shown, result); });
    return true;
}

GUI::BaseDialogC* Driver::shownDialog() const {
    return GUI::GetGuiManager().GetShownDialog();
}

GUI::BaseDialogC* Driver::shownPage() const {
    return GUI::GetGuiManager().GetShownPage();
}

GUI::ControllerC* Driver::activeController() const {
    GUI::ApplicationC* application = GUI::detail::foregroundApplication();
    return application ? GUI::Lifecycle::innermostActive(*application) : nullptr;
}

std::vector<GUI::FunctionKeyC> Driver::keyBar() const {
    return GUI::GetGuiManager().GetKeyBar();
}

std::vector<std::string> Driver::keyLabels() const {
    std::vector<std::string> labels;
    for (const GUI::FunctionKeyC& key : keyBar()) {
        // An inactive key leaves an empty string, so that an index into the labels is also an
        // index into the key bar.
        labels.push_back(key.active ? utf8(key.label) : std::string());
    }
    return labels;
}

std::string Driver::screen() const {
    return screenText();
}

std::vector<std::string> Driver::lines() const {
    std::vector<std::string> texts;
    GUI::detail::QuietJournal quiet;
    if (GUI::BaseDialogC* page = shownPage()) {
        for (int i = 0; i < page->GetLineCount(); ++i) {
            texts.push_back(page->GetLine(i)->Describe());
        }
    }
    return texts;
}

Canvas Driver::paint() {
    for (GUI::BaseDialogC* dialog : {shownDialog(), shownPage()}) {
        if (dialog) {
            GUI::DialogAccess::markInvalid(*dialog);
        }
    }
    EventQueue::repaintIfRequested();
    const std::vector<GUI::DrawCtrlC*> drawings = shownDrawings();
    // The page's drawings come first in the list, so a drawing on the page is preferred to one on
    // the dialog around it. The caller gets a canvas of its own, empty when nothing is drawn.
    return drawings.empty() ? Canvas() : drawings.front()->GetCanvas();
}

std::string Driver::message() const {
    GUI::BaseDialogC* page = shownPage();
    GUI::BaseDialogC* shown = shownDialog();
    // The page's message hides that of the surrounding dialog; the status row of the screen text
    // follows the same order.
    if (page && !page->GetMsg().IsEmpty()) {
        return utf8(page->GetMsg());
    }
    return shown ? utf8(shown->GetMsg()) : std::string();
}

std::string Driver::title() const {
    return utf8(GUI::GetGuiManager().GetScreenTitle());
}

int Driver::answerModal(GUI::MessageDialogC& dialog) {
    if (m_onModal) {
        // The callback runs before the answers are looked at, so it can still queue one for this
        // very message.
        m_onModal(dialog);
    }
    Modal modal;
    modal.type = dialog.GetType();
    modal.number = dialog.GetNumber();
    modal.buttons = dialog.GetButtons();
    modal.text = utf8(dialog.GetText());
    if (!m_answers.empty()) {
        modal.answer = m_answers.front();
        modal.scripted = true;
        m_answers.pop_front();
        // An answer the dialog does not offer is reported as a failure, yet still recorded and
        // returned.
        if (!dialog.Accepts(modal.answer)) {
            fail("message " + std::to_string(modal.number) + " \"" + modal.text +
                 "\" does not offer the answer " + std::to_string(modal.answer));
        }
    } else {
        // Without a script the default answer is used and noted; only strict mode counts this as a
        // failure.
        modal.answer = dialog.GetDefaultAnswer();
        note("GUI", "Driver::Unscripted", journalArgs(modal.number, modal.text), journalText(modal.answer));
        if (m_strict) {
            fail("no answer scripted for message " + std::to_string(modal.number) + " \"" + modal.text +
                 "\"");
        }
    }
    m_modals.push_back(modal);
    return modal.answer;
}

void Driver::fail(const std::string& failure) {
    // The failure is stored before the callback runs, so it is kept even if the callback throws.
    m_failures.push_back(failure);
    Trace::write("PLT_Driver", __LINE__, 1, "Driver: %s\n", failure.c_str());
    if (m_onFailure) {
        m_onFailure(failure);
    }
}

} // namespace PLT
