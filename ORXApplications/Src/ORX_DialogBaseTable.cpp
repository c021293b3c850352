/*
 * Passes the main model to the handler base, adding no behaviour.
 */
#include "ORX_DialogBaseTable.h"

namespace ORXApplications {

CDialogBaseTable::CDialogBaseTable(CMainModel* pModel) : CMainModelHandler(pModel) {}

CDialogBaseTable::~CDialogBaseTable() = default;

} // namespace ORXApplications
