#pragma once

// Base of the plug-in's standard dialogs: the platform dialog, then the main model's handler, then
// the function-key labels.

#include "ORX_FunctionKeysI.h"
#include "ORX_MainModelHandler.h"

#include "GuiDialog.h"

namespace ORXApplications {

class CDialogBaseStandard : public GUI::StandardDialogC, public CMainModelHandler, public CFunctionKeysI {
public:
    explicit CDialogBaseStandard(CMainModel* pModel);
    ~CDialogBaseStandard() override;
};

} // namespace ORXApplications
