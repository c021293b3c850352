/*
 * Asks the user to start the automatic search and ends with the matching command on F1. The
 * caption names the key by platform text 4668, the number that also labels it.
 */
#include "ORX_SetupDlgWizardPageMeasureAutomatic.h"

#include "ORX_AppTexts.h"
#include "ORX_SetupPageTools.h"

#include "HalTexts.h"

namespace ORXApplications {

CSetupDlgWizardPageMeasureAutomatic::CSetupDlgWizardPageMeasureAutomatic(CMainModel* pModel)
    : CSetupDlgWizardPage(pModel, joinTexts(getAppText(277), HAL_GetText(GUI::PLATFORM_TEXTS, 4668)),
                          StringC(L" ")) {}

void CSetupDlgWizardPageMeasureAutomatic::setFunctionKeys() {
    setFunctionKey(0, 4668);
}

void CSetupDlgWizardPageMeasureAutomatic::OnF1Pressed() {
    closeWith(TSetupCommand::StartSearch);
}

} // namespace ORXApplications
