/*
 * Asks the user to start the calculation and ends with the matching command on F1; both lines stay
 * without real content until setNumberOfMeasurements fills them.
 */
#include "ORX_SetupDlgWizardPageCalculate.h"

#include "ORX_AppTexts.h"
#include "ORX_SetupPageTools.h"

#include <string>

namespace ORXApplications {

CSetupDlgWizardPageCalculate::CSetupDlgWizardPageCalculate(CMainModel* pModel, int captionText)
    : CSetupDlgWizardPage(pModel, getAppText(captionText), StringC()) {}

void CSetupDlgWizardPageCalculate::setFunctionKeys() {
    setFunctionKey(0, 365);
}

void CSetupDlgWizardPageCalculate::OnF1Pressed() {
    closeWith(TSetupCommand::CalculateStation);
}

void CSetupDlgWizardPageCalculate::setNumberOfMeasurements(int count) {
    setFirstLine(joinTexts(getAppText(247), getAppText(365)));
    const std::wstring number = std::to_wstring(count);
    // The count stands on both sides of the slash, so 4 gives "4 / 4" followed by text 235.
    setSecondLine(joinTexts(StringC(number + L" / " + number), getAppText(235)));
}

} // namespace ORXApplications
