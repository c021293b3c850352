/*
 * Puts a message to the user and blocks until there is an answer. DoModal makes the message the
 * modal one, asks the installed modal handler, and checks the reply against the answers the
 * buttons and active function keys offer. Without a handler, or with a reply not on offer, the
 * default answer for the buttons is used.
 */
#include "GuiMessageDialog.h"

#include "GuiInternal.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "PltTrace.h"

#include <algorithm>

namespace GUI {

using detail::argsOf;
using detail::enter;
using detail::nameOf;
using detail::note;

MessageDialogC::MessageDialogC(int type, int number) : m_type(type), m_number(number) {
    enter("GUI", "MessageDialogC::MessageDialogC", PLT::journalArgs(type, number));
}

MessageDialogC::~MessageDialogC() = default;

void MessageDialogC::SetType(int type) {
    if (enter("GUI", "MessageDialogC::SetType", PLT::journalText(type))) {
        m_type = type;
    }
}

void MessageDialogC::SetNumber(int number) {
    if (enter("GUI", "MessageDialogC::SetNumber", PLT::journalText(number))) {
        m_number = number;
    }
}

void MessageDialogC::SetButtons(int buttons) {
    if (enter("GUI", "MessageDialogC::SetButtons", PLT::journalText(buttons))) {
        m_buttons = buttons;
    }
}

void MessageDialogC::SetText(const StringC& text) {
    if (enter("GUI", "MessageDialogC::SetText", PLT::journalText(text.StdString()))) {
        m_text = text;
    }
}

void MessageDialogC::SetTitle(const StringC& title) {
    if (enter("GUI", "MessageDialogC::SetTitle", PLT::journalText(title.StdString()))) {
        m_title = title;
    }
}

std::vector<int> MessageDialogC::GetAcceptedAnswers() const {
    std::vector<int> answers;
    if (m_buttons == MSGBUTTONS_OK) {
        answers.push_back(MSGRES_OK);
    }
    // Cancel is accepted whatever the buttons are.
    answers.push_back(MSGRES_CANCEL);
    if (m_buttons == MSGBUTTONS_YES_NO) {
        answers.push_back(MSGRES_YES);
        answers.push_back(MSGRES_NO);
    }
    // Only the unshifted half of the function keys can answer; active key index 2 gives MSGRES_F1
    // + 2.
    for (int key = 0; key < FUNCTION_KEY_COUNT / 2; ++key) {
        if (IsFunctionKeyActive(key)) {
            answers.push_back(MSGRES_F1 + key);
        }
    }
    return answers;
}

bool MessageDialogC::Accepts(int answer) const {
    const std::vector<int> answers = GetAcceptedAnswers();
    return std::find(answers.begin(), answers.end(), answer) != answers.end();
}

// The default is always among the accepted answers, so DoModal can fall back on it without another
// check.
int MessageDialogC::GetDefaultAnswer() const {
    if (m_buttons == MSGBUTTONS_OK) {
        return MSGRES_OK;
    }
    if (m_buttons == MSGBUTTONS_YES_NO) {
        return MSGRES_NO;
    }
    return MSGRES_CANCEL;
}

int MessageDialogC::DoModal() {
    // Off the GUI thread the call returns cancel at once, without asking anyone or touching the
    // modal state.
    if (!detail::onGuiThread()) {
        return MSGRES_CANCEL;
    }
    // Messages do not nest: a second one raised while the first waits is asserted and answered
    // with cancel.
    if (PLT::EventQueue::modal()) {
        HAL_Assert("DoModal: a message is modal already", m_number, 0, "GUI_MessageDialog", 1);
        return MSGRES_CANCEL;
    }
    // Nothing is dispatched and the clock stands while the answer is sought.
    PLT::EventQueue::setModal(true);
    detail::setModalDialog(this);
    bool answered = false;
    // Preset so that an answer exists even if the handler never completes inside the barrier.
    int answer = GetDefaultAnswer();
    PLT::EventQueue::barrier("modal", [this, &answered, &answer] {
        const int given = detail::askModalHandler(*this, answered);
        if (answered) {
            answer = given;
        }
    });
    if (answered && !Accepts(answer)) {
        PLT::Trace::write("GUI_MessageDialog", __LINE__, 2,
                          "MessageDialogC::DoModal: answer %d not offered by message %d, default taken\n",
                          answer, m_number);
        answer = GetDefaultAnswer();
    } else if (!answered) {
        note("GUI", "Modal::Default", PLT::journalArgs(m_number), PLT::journalText(answer));
    }
    // Undone in reverse order, and before returning, so the caller continues with the queue
    // dispatching again.
    detail::setModalDialog(nullptr);
    PLT::EventQueue::setModal(false);
    PLT::Journal::record("GUI", "MessageDialogC::DoModal",
                         PLT::journalArgs(m_type, m_number, m_buttons, m_text.StdString()),
                         PLT::journalText(answer));
    return answer;
}

} // namespace GUI
