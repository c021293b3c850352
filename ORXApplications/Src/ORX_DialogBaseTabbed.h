#pragma once

// Base of the plug-in's tabbed dialogs: the platform dialog, then the main model's handler.

#include "ORX_MainModelHandler.h"

#include "GuiTabbedDialog.h"

namespace ORXApplications {

class CDialogBaseTabbed : public GUI::TabbedDialogC, public CMainModelHandler {
public:
    explicit CDialogBaseTabbed(CMainModel* pModel);
    ~CDialogBaseTabbed() override;
};

} // namespace ORXApplications
