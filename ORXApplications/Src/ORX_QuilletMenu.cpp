/*
 * Lets the base dialog create its controls before the application menu 331 is built.
 */
#include "ORX_QuilletMenu.h"

namespace ORXApplications {

CQuilletMenu::CQuilletMenu(CMainModel* pModel) : CDialogBaseMenu(pModel) {}

void CQuilletMenu::CreateControls() {
    CDialogBaseMenu::CreateControls();
    buildApplicationMenu(331);
}

} // namespace ORXApplications
