/*
 * Shows where the calculated station lies and asks the user to accept it or leave. F1 ends the
 * page at once, while F6 ends it only after a Yes.
 */
#include "ORX_SetupDlgWizardPageVerifyPosition.h"

#include "ORX_AppTexts.h"
#include "ORX_SetupPageTools.h"

#include "GuiFormat.h"

namespace ORXApplications {

CSetupDlgWizardPageVerifyPosition::CSetupDlgWizardPageVerifyPosition(CMainModel* pModel, int captionText)
    : CSetupDlgWizardPage(pModel, getAppText(captionText), StringC()) {}

void CSetupDlgWizardPageVerifyPosition::setFunctionKeys() {
    setFunctionKey(0, 5261);
    setFunctionKey(5, 5260);
}

void CSetupDlgWizardPageVerifyPosition::OnF1Pressed() {
    closeWith(TSetupCommand::Confirmed);
}

void CSetupDlgWizardPageVerifyPosition::OnF6Pressed() {
    askToLeave(6859);
}

// Both branches set both lines, so a second call leaves no text of the first. Without `show` the
// other two arguments are ignored. With it, tunnelMetre false gives text 238, label 298 and the
// formatted distance.
void CSetupDlgWizardPageVerifyPosition::setStationing(bool show, double stationing, bool tunnelMetre) {
    if (show) {
        const StringC label = getAppText(tunnelMetre ? 302 : 298);
        setFirstLine(joinTexts(joinTexts(getAppText(238), label), GUI::FormatDistance(stationing, 1)));
        setSecondLine(joinTexts(getAppText(239), getAppText(5261)));
    } else {
        setFirstLine(getAppText(240));
        setSecondLine(joinTexts(getAppText(241), getAppText(5261)));
    }
}

} // namespace ORXApplications
