/*
 * Shows a point id and asks the user to accept it or leave. F1 ends the page at once, while F6
 * ends it only after a Yes.
 */
#include "ORX_SetupDlgWizardPageVerifyPointID.h"

#include "ORX_AppTexts.h"
#include "ORX_SetupPageTools.h"

namespace ORXApplications {

CSetupDlgWizardPageVerifyPointID::CSetupDlgWizardPageVerifyPointID(CMainModel* pModel, int captionText)
    : CSetupDlgWizardPage(pModel, getAppText(captionText), StringC()) {}

void CSetupDlgWizardPageVerifyPointID::setFunctionKeys() {
    setFunctionKey(0, 5261);
    setFunctionKey(5, 5260);
}

void CSetupDlgWizardPageVerifyPointID::OnF1Pressed() {
    closeWith(TSetupCommand::Confirmed);
}

void CSetupDlgWizardPageVerifyPointID::OnF6Pressed() {
    askToLeave(6860);
}

// Fills both lines, so the request to confirm with text 5261 appears only together with an id.
void CSetupDlgWizardPageVerifyPointID::setPointId(const StringC& id) {
    setFirstLine(joinTexts(getAppText(242), id));
    setSecondLine(joinTexts(getAppText(239), getAppText(5261)));
}

} // namespace ORXApplications
