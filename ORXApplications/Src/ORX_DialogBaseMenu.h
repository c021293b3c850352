#pragma once

// Base of the plug-in's menu dialogs: the platform dialog, then the main model's handler.

#include "ORX_MainModelHandler.h"

#include "GuiMenuDialog.h"

namespace ORXApplications {

class CDialogBaseMenu : public GUI::MenuDialogC, public CMainModelHandler {
public:
    explicit CDialogBaseMenu(CMainModel* pModel);
    ~CDialogBaseMenu() override;

protected:
    // The menu of profile scanning and setting-out under its title: 0 the configuration (206), 1 measuring
    // with positioning (335), 2 without (195), 3 the project manager: "Project (<heading>)" (text 205)
    // while a project is set, else the project manager's own text (108).
    void buildApplicationMenu(int titleText);
};

} // namespace ORXApplications
