/*
 * Constructs the tabbed platform dialog with 0 and hands the main model to the handler.
 */
#include "ORX_DialogBaseTabbed.h"

namespace ORXApplications {

CDialogBaseTabbed::CDialogBaseTabbed(CMainModel* pModel) : GUI::TabbedDialogC(0), CMainModelHandler(pModel) {}

CDialogBaseTabbed::~CDialogBaseTabbed() = default;

} // namespace ORXApplications
