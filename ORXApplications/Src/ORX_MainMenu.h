#pragma once

// The main menu: 0 profile scanning (352), 1 setting-out (351), 2 station setup (223). A choice is
// notified as command 7 to the observers of the menu's subject.

#include "ORX_DialogBaseMenu.h"

namespace ORXApplications {

class CMainMenu : public CDialogBaseMenu {
public:
    explicit CMainMenu(CMainModel* pModel);
    void CreateControls() override;
};

} // namespace ORXApplications
