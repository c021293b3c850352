#pragma once

// The station-setup menu (page 0): entry 0 the configuration (227), entry 1 a new station setup (228).
// The controller observes the menu's subject and ends the page with the command of the chosen entry.

#include "ORX_DialogBaseMenu.h"

namespace ORXApplications {

class CSetupMenu : public CDialogBaseMenu {
public:
    explicit CSetupMenu(CMainModel* pModel);
    void CreateControls() override;
};

} // namespace ORXApplications
