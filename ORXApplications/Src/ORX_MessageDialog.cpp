/*
 * Hands type, number, button set and text to the platform's dialog; the constructor taking a text
 * number looks the text up with getAppText first.
 */
#include "ORX_MessageDialog.h"

#include "ORX_AppTexts.h"

namespace ORXApplications {

CMessageDialog::CMessageDialog(int type, int number, int buttons, int textNumber)
    : CMessageDialog(type, number, buttons, getAppText(textNumber)) {}

CMessageDialog::CMessageDialog(int type, int number, int buttons, const StringC& text)
    : GUI::MessageDialogC(type, number) {
    SetType(type);
    SetNumber(number);
    SetButtons(buttons);
    SetText(text);
}

} // namespace ORXApplications
