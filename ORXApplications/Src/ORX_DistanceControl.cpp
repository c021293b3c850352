/*
 * Puts a distance line, type 0 of the base, behind setValue and getValue, which pass the number
 * through unconverted. The read-only factory builds on the plain one and then switches the line
 * mode, which a caller can change again with setEditable.
 */
#include "ORX_DistanceControl.h"

#include "GuiComboLine.h"

namespace ORXApplications {

DistanceControl::DistanceControl(GUI::BaseDialogC* parent, int controlId)
    : AbstractBaseControl(parent, controlId, 0) {}

void DistanceControl::setValue(double value) {
    m_pControl->GetDistanceCtrl()->SetValue(value);
}

double DistanceControl::getValue() const {
    return m_pControl->GetDistanceCtrl()->GetValue();
}

void DistanceControl::setInvalid() {
    GUI::DistanceCtrlC* distance = m_pControl->GetDistanceCtrl();
    // Empty content is permitted before the line is cleared, so that it may stand without a value.
    // A later setValue does not withdraw this permission.
    distance->SetAcceptEmpty(true);
    distance->Clear();
}

boost::shared_ptr<DistanceControl> createDistanceControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                         int controlId) {
    boost::shared_ptr<DistanceControl> control(new DistanceControl(dialog, controlId));
    control->setLabel(label);
    return control;
}

boost::shared_ptr<DistanceControl> createReadOnlyDistanceControl(GUI::BaseDialogC* dialog,
                                                                 const StringC& label, int controlId) {
    boost::shared_ptr<DistanceControl> control = createDistanceControl(dialog, label, controlId);
    control->setReadOnly();
    return control;
}

} // namespace ORXApplications
