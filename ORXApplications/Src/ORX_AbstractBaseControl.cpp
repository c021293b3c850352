/*
 * Maps a control type to a platform line, puts that line into the parent dialog and takes it out
 * or back on request. Derived controls pass their type number to the constructor and then reach
 * their typed editor through the same line pointer. Whether the dialog holds the line is asked
 * anew through HasLine each time, so no separate shown flag has to be kept in step.
 */
#include "ORX_AbstractBaseControl.h"

#include "GuiComboLine.h"
#include "GuiDialog.h"

#include <stdexcept>

namespace ORXApplications {

namespace {

constexpr int c_nTypeCount = 5;

int lineKind(int type) {
    switch (type) {
        case 0:
            return GUI::COMBO_DISTANCE;
        case 1:
            return GUI::COMBO_ANGLE;
        case 2:
            return GUI::COMBO_INTEGER;
        case 3:
            return GUI::COMBO_CHOICE;
        default:
            return GUI::COMBO_TEXT;
    }
}

} // namespace

// A null line is skipped. With a null dialog there is no holder to leave the line to, so it is
// deleted here.
void releaseLine(GUI::BaseDialogC* dialog, GUI::BaseCtrlC* line) {
    if (line && !(dialog && dialog->HasLine(line))) {
        delete line;
    }
}

AbstractBaseControl::AbstractBaseControl(GUI::BaseDialogC* parent, int controlId, int type)
    : m_pParent(parent), m_pControl(nullptr) {
    // Type 4 passes and gets the text line through lineKind's default case; -1 and 5 throw. A
    // constructor that throws does not run its own class's destructor, so the check stands before
    // the allocation.
    if (type < 0 || type >= c_nTypeCount) {
        throw std::runtime_error("invalid guicontrol type");
    }
    m_pControl = new GUI::ComboLineCtrlC(lineKind(type));
    m_pControl->GetWidget()->SetId(controlId);
    if (m_pParent) {
        m_pParent->AddLine(m_pControl);
    }
}

AbstractBaseControl::~AbstractBaseControl() {
    releaseLine(m_pParent, m_pControl);
    m_pControl = nullptr;
}

void AbstractBaseControl::setLabel(const StringC& label) {
    m_pControl->SetLabel(label);
}

void AbstractBaseControl::hide() {
    if (m_pParent && m_pParent->HasLine(m_pControl)) {
        m_pParent->RemoveLine(m_pControl);
    }
}

void AbstractBaseControl::show() {
    if (m_pParent && !m_pParent->HasLine(m_pControl)) {
        m_pParent->AddLine(m_pControl);
    }
}

void AbstractBaseControl::setInactiveMode() {
    m_pControl->SetLineMode(GUI::LINE_INACTIVE);
}

void AbstractBaseControl::setReadOnlyModes() {
    m_pControl->SetLineMode(GUI::LINE_READ_ONLY);
    m_pControl->SetLineMode(GUI::LINE_DISPLAY_ONLY);
}

void AbstractBaseControl::setReadOnlyChoiceMode() {
    m_pControl->SetLineMode(GUI::LINE_READ_ONLY);
}

void AbstractBaseControl::setEditableMode() {
    m_pControl->SetLineMode(GUI::LINE_EDITABLE);
}

} // namespace ORXApplications
