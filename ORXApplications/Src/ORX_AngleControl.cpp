/*
 * Passes type 1 to the base, which makes an angle line, and reads and writes the value straight
 * through that line's angle control, with no copy kept and no unit conversion here. The factory
 * sets the label after the constructor has already added the line to the dialog.
 */
#include "ORX_AngleControl.h"

#include "GuiComboLine.h"

namespace ORXApplications {

AngleControl::AngleControl(GUI::BaseDialogC* parent, int controlId)
    : AbstractBaseControl(parent, controlId, 1) {}

void AngleControl::setValue(double value) {
    m_pControl->GetAngleCtrl()->SetValue(value);
}

double AngleControl::getValue() const {
    return m_pControl->GetAngleCtrl()->GetValue();
}

boost::shared_ptr<AngleControl> createAngleControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                   int controlId) {
    boost::shared_ptr<AngleControl> control(new AngleControl(dialog, controlId));
    control->setLabel(label);
    return control;
}

} // namespace ORXApplications
