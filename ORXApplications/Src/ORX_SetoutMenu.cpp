/*
 * Builds the setting-out menu on the common dialog menu and lets a caller set the highlighted
 * entry.
 */
#include "ORX_SetoutMenu.h"

namespace ORXApplications {

CSetoutMenu::CSetoutMenu(CMainModel* pModel) : CDialogBaseMenu(pModel) {}

void CSetoutMenu::CreateControls() {
    CDialogBaseMenu::CreateControls();
    buildApplicationMenu(333);
}

void CSetoutMenu::setCurrentEntry(int index) {
    SetActiveEntry(index);
}

} // namespace ORXApplications
