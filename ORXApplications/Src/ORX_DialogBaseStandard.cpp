/*
 * Hands the main model to the handler base; the platform dialog is default-constructed.
 */
#include "ORX_DialogBaseStandard.h"

namespace ORXApplications {

CDialogBaseStandard::CDialogBaseStandard(CMainModel* pModel) : CMainModelHandler(pModel) {}

CDialogBaseStandard::~CDialogBaseStandard() = default;

} // namespace ORXApplications
