#include "ORX_QuilletController.h"

#include "ORX_StandInPage.h"

namespace ORXApplications {

CQuilletController::CQuilletController(CMainModel* pModel) : CControllerBase(pModel) {
    SetTitle(StringC(15700, 352));
    AddPage(0, new CStandInPage(pModel, 352));
}

void CQuilletController::OnActivate() {
    GUI::ControllerC::OnActivate();
    ShowPage(0);
}

} // namespace ORXApplications
