#pragma once

// The typed wrappers of the platform's control lines (a label on the left, a value on the right). A
// dialog creates each wrapper once, keeps it in a shared pointer and drives it through one
// interface: label, hide and show, line mode, typed value. The values live in the platform line.
//
// Control types and the line kind each creates: 0 distance (9), 1 angle (11), 2 integer (2), 3 choice
// list (24), 4 text (1).
//
// Ownership of the platform line: while the dialog holds it (shown), the dialog deletes it with
// itself; a hidden line belongs to the wrapper, which deletes it when it goes.

#include "HalString.h"

namespace GUI {
class BaseCtrlC;
class BaseDialogC;
class ComboLineCtrlC;
} // namespace GUI

namespace ORXApplications {

// Deletes a line the dialog does not hold; a line the dialog holds is left to the dialog.
void releaseLine(GUI::BaseDialogC* dialog, GUI::BaseCtrlC* line);

class AbstractBaseControl {
public:
    // Creates the line of the type's kind with the control id (the dialog's own line number) and adds
    // it to the dialog. A type outside 0 to 4 throws std::runtime_error "invalid guicontrol type"
    // before anything is created or added.
    AbstractBaseControl(GUI::BaseDialogC* parent, int controlId, int type);
    virtual ~AbstractBaseControl();
    AbstractBaseControl(const AbstractBaseControl&) = delete;
    AbstractBaseControl& operator=(const AbstractBaseControl&) = delete;

    virtual void setLabel(const StringC& label);
    // Takes the line out of the dialog; nothing when it is out already.
    virtual void hide();
    // Puts the line back into the dialog; nothing when it is in.
    virtual void show();

    GUI::ComboLineCtrlC* getControl() const { return m_pControl; }

protected:
    // The platform line modes behind the typed controls' setInactive, setReadOnly and setEditable:
    // inactive 0; display-only 2 then 1 (a choice list only 2); editable 3.
    void setInactiveMode();
    void setReadOnlyModes();
    void setReadOnlyChoiceMode();
    void setEditableMode();

    GUI::BaseDialogC* m_pParent;
    GUI::ComboLineCtrlC* m_pControl;
};

} // namespace ORXApplications
