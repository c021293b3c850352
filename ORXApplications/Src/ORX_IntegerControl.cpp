/*
 * Gives an integer input line typed access by forwarding values to the integer control inside its
 * combo line.
 */
#include "ORX_IntegerControl.h"

#include "GuiComboLine.h"

namespace ORXApplications {

IntegerControl::IntegerControl(GUI::BaseDialogC* parent, int controlId)
    : AbstractBaseControl(parent, controlId, 2) {}

void IntegerControl::setValue(int value) {
    m_pControl->GetIntegerCtrl()->SetValue(value);
}

int IntegerControl::getValue() const {
    return m_pControl->GetIntegerCtrl()->GetValue();
}

boost::shared_ptr<IntegerControl> createIntegerControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                       int controlId) {
    // The shared pointer takes the new control at once, so it is released even if setting the
    // label throws.
    boost::shared_ptr<IntegerControl> control(new IntegerControl(dialog, controlId));
    control->setLabel(label);
    return control;
}

} // namespace ORXApplications
