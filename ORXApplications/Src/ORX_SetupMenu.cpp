/*
 * Titles the setup menu and adds its two entries once the base class has created its own controls.
 */
#include "ORX_SetupMenu.h"

#include "ORX_AppTexts.h"

namespace ORXApplications {

CSetupMenu::CSetupMenu(CMainModel* pModel) : CDialogBaseMenu(pModel) {
    SetTitle(getAppText(225));
}

void CSetupMenu::CreateControls() {
    CDialogBaseMenu::CreateControls();
    AddEntry(0, 227);
    AddEntry(1, 228);
}

} // namespace ORXApplications
