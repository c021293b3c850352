#pragma once

// Base of the plug-in's menu dialogs: the platform dialog, then the main model's handler.

#include "ORX_MainModelHandler.h"

#include "GuiMenuDialog.h"

namespace ORXApplications {

class CDialogBaseMenu : public GUI::MenuDialogC, public CMainModelHandler {
public:
    explicit CDialogBaseMenu(CMainModel* pModel);
    ~CDialogBaseMenu() override;
};

} // namespace ORXApplications
