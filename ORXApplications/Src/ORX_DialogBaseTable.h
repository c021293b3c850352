#pragma once

// Base of the plug-in's table dialogs: the platform dialog, then the main model's handler, then
// the function-key labels.

#include "ORX_FunctionKeysI.h"
#include "ORX_MainModelHandler.h"

#include "GuiTableDialog.h"

namespace ORXApplications {

class CDialogBaseTable : public GUI::TableDialogC, public CMainModelHandler, public CFunctionKeysI {
public:
    explicit CDialogBaseTable(CMainModel* pModel);
    ~CDialogBaseTable() override;
};

} // namespace ORXApplications
