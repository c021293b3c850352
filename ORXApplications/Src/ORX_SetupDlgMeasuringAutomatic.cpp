/*
 * Shows a title and one fixed text during the automatic search, built like the page for a single
 * target but with its own texts.
 */
#include "ORX_SetupDlgMeasuringAutomatic.h"

#include "ORX_AppTexts.h"
#include "ORX_SetupPageTools.h"

namespace ORXApplications {

CSetupDlgMeasuringAutomatic::CSetupDlgMeasuringAutomatic(CMainModel* pModel) : CDialogBaseStandard(pModel) {
    SetTitle(getAppText(275));
}

void CSetupDlgMeasuringAutomatic::CreateControls() {
    CDialogBaseStandard::CreateControls();
    createMeasuringLine(*this, getAppText(276), m_pLine);
    RefreshValues();
}

} // namespace ORXApplications
