#include "ORX_SetupController.h"

#include "ORX_StandInPage.h"

namespace ORXApplications {

CSetupController::CSetupController(CMainModel* pModel, int startMode)
    : CControllerBase(pModel), m_nStartMode(startMode) {
    SetTitle(StringC(15700, 223));
    AddPage(0, new CStandInPage(pModel, 223));
}

void CSetupController::OnActivate() {
    GUI::ControllerC::OnActivate();
    ShowPage(0);
}

} // namespace ORXApplications
