/*
 * Asks for one target to be measured and ends with the matching command on F1; the progress line
 * stays blank until setProgress is called.
 */
#include "ORX_SetupDlgWizardPageMeasure.h"

#include "ORX_AppTexts.h"
#include "ORX_SetupPageTools.h"

#include <string>

namespace ORXApplications {

CSetupDlgWizardPageMeasure::CSetupDlgWizardPageMeasure(CMainModel* pModel, int captionText)
    : CSetupDlgWizardPage(pModel, joinTexts(getAppText(captionText), getAppText(91)), StringC(L" ")) {}

void CSetupDlgWizardPageMeasure::setFunctionKeys() {
    setFunctionKey(0, 91);
}

void CSetupDlgWizardPageMeasure::OnF1Pressed() {
    closeWith(TSetupCommand::MeasureTarget);
}

void CSetupDlgWizardPageMeasure::setProgress(int count, int required) {
    // Both numbers are shown as given, without a comparison: 2 and 5 give "2 / 5" and text 235.
    setFirstLine(
        joinTexts(StringC(std::to_wstring(count) + L" / " + std::to_wstring(required)), getAppText(235)));
}

} // namespace ORXApplications
