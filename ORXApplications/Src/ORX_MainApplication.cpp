/*
 * Wires the application together: it registers itself under the text table number, creates the
 * main model and shares it with the main controller, which becomes sub-controller 0 and is
 * activated on start before the base class's own start handling.
 */
#include "ORX_MainApplication.h"

#include "ORX_AppTexts.h"
#include "ORX_MainController.h"
#include "ORX_MainModel.h"
#include "ORX_SetoutModel.h"

namespace ORXApplications {

CMainApplication::CMainApplication() {
    RegisterApplication(c_nAppTextTable, this);
    CMainModel* model = new CMainModel();
    SetModel(model);
    model->getSetoutModel()->setLogTag("SYSTEM");
    AddSubController(0, new CMainController(model));
}

CMainApplication::~CMainApplication() = default;

void CMainApplication::OnStart(bool flag) {
    ActivateSubController(0);
    GUI::ApplicationC::OnStart(flag);
}

void CMainApplication::OnExit() {
    Terminate(-1, 0);
}

} // namespace ORXApplications
