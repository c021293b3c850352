/*
 * Fills the menu from the text table and the project state; entry 3 keeps its key whichever text
 * it gets.
 */
#include "ORX_DialogBaseMenu.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"

#include "ProjectHelper.h"

namespace ORXApplications {

CDialogBaseMenu::CDialogBaseMenu(CMainModel* pModel) : CMainModelHandler(pModel) {}

CDialogBaseMenu::~CDialogBaseMenu() = default;

void CDialogBaseMenu::buildApplicationMenu(int titleText) {
    SetTitle(getAppText(titleText));
    AddEntry(0, 206);
    AddEntry(1, 335);
    AddEntry(2, 195);
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    // The helper may be null, so it is tested first. A heading A gives text 205 followed by "
    // (A)".
    if (project && project->projectIsSet()) {
        AddEntry(3, StringC(getAppText(205).StdString() + L" (" + project->currentHeadingName() + L")"));
    } else {
        AddEntry(3, 108);
    }
}

} // namespace ORXApplications
