#include "ORX_DialogBaseMenu.h"

namespace ORXApplications {

CDialogBaseMenu::CDialogBaseMenu(CMainModel* pModel) : CMainModelHandler(pModel) {}

CDialogBaseMenu::~CDialogBaseMenu() = default;

} // namespace ORXApplications
