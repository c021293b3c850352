/*
 * Gives line controls their default behaviour: keys stay unhandled, painting and focus changes do
 * nothing, and invalidation is passed to the holding dialog.
 */
#include "GuiControl.h"

#include "GuiDialog.h"

namespace GUI {

BaseCtrlC::BaseCtrlC() = default;
BaseCtrlC::~BaseCtrlC() = default;

bool BaseCtrlC::OnKeyEvent(int) {
    return false;
}

bool BaseCtrlC::OnBackKey() {
    return false;
}

void BaseCtrlC::OnFocusChanged(bool) {}

void BaseCtrlC::Paint() {}

std::string BaseCtrlC::Describe() const {
    return {};
}

void BaseCtrlC::Invalidate() {
    if (m_dialog) {
        m_dialog->MarkInvalid();
    }
}

} // namespace GUI
