#include "ORX_SetoutController.h"

#include "ORX_StandInPage.h"

namespace ORXApplications {

CSetoutController::CSetoutController(CMainModel* pModel) : CControllerBase(pModel) {
    SetTitle(StringC(15700, 351));
    AddPage(0, new CStandInPage(pModel, 351));
}

void CSetoutController::OnActivate() {
    GUI::ControllerC::OnActivate();
    ShowPage(0);
}

} // namespace ORXApplications
