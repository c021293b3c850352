/*
 * Puts a labelled text line on top of the common control base and passes its text straight to and
 * from the platform control, keeping no copy of its own. The factories build the control first,
 * then fill in label and text.
 */
#include "ORX_TextControl.h"

#include "GuiComboLine.h"

namespace ORXApplications {

TextControl::TextControl(GUI::BaseDialogC* parent, int controlId)
    : AbstractBaseControl(parent, controlId, 4) {}

void TextControl::setText(const StringC& text) {
    m_pControl->GetTextCtrl()->SetText(text);
}

StringC TextControl::getText() const {
    return m_pControl->GetTextCtrl()->GetText();
}

boost::shared_ptr<TextControl> createTextControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                 int controlId, const StringC& text) {
    boost::shared_ptr<TextControl> control(new TextControl(dialog, controlId));
    control->setLabel(label);
    control->setText(text);
    return control;
}

boost::shared_ptr<TextControl> createReadOnlyTextControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                         int controlId, const StringC& text) {
    boost::shared_ptr<TextControl> control = createTextControl(dialog, label, controlId, text);
    // Switched last, once the plain factory has already set the label and the text.
    control->setReadOnly();
    return control;
}

} // namespace ORXApplications
