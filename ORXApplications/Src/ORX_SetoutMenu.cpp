#include "ORX_SetoutMenu.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"

#include "ProjectHelper.h"

#include <string>

namespace ORXApplications {

CSetoutMenu::CSetoutMenu(CMainModel* pModel) : CDialogBaseMenu(pModel) {}

void CSetoutMenu::CreateControls() {
    CDialogBaseMenu::CreateControls();
    SetTitle(getAppText(333));
    AddEntry(0, 206);
    AddEntry(1, 335);
    AddEntry(2, 195);
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    if (project && project->projectIsSet()) {
        AddEntry(3, StringC(getAppText(205).StdString() + L" (" + project->currentHeadingName() + L")"));
    } else {
        AddEntry(3, 108);
    }
}

void CSetoutMenu::setCurrentEntry(int index) {
    SetActiveEntry(index);
}

} // namespace ORXApplications
