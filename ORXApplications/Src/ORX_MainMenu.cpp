/*
 * Adds three numbered entries once the base class has made its own controls.
 */
#include "ORX_MainMenu.h"

namespace ORXApplications {

CMainMenu::CMainMenu(CMainModel* pModel) : CDialogBaseMenu(pModel) {}

void CMainMenu::CreateControls() {
    CDialogBaseMenu::CreateControls();
    AddEntry(0, 352);
    AddEntry(1, 351);
    AddEntry(2, 223);
}

} // namespace ORXApplications
