/*
 * Shows a title and one fixed text while a measurement runs; it handles no keys and stores no
 * values of its own.
 */
#include "ORX_SetupDlgMeasuring.h"

#include "ORX_AppTexts.h"
#include "ORX_SetupPageTools.h"

namespace ORXApplications {

CSetupDlgMeasuring::CSetupDlgMeasuring(CMainModel* pModel) : CDialogBaseStandard(pModel) {
    SetTitle(getAppText(266));
}

void CSetupDlgMeasuring::CreateControls() {
    CDialogBaseStandard::CreateControls();
    createMeasuringLine(*this, getAppText(236), m_pLine);
    RefreshValues();
}

} // namespace ORXApplications
