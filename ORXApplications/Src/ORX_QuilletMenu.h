#pragma once

// The profile-scan menu (page 0 of the profile-scan controller), titled 331: entry 0 the configuration
// (206), entry 1 measuring after the positioning of the configured set-up mode (335), entry 2 measuring
// without positioning (195), entry 3 the project manager: "Project (<heading>)" while a project is set,
// else the project manager's own text (108). The controller observes the menu's subject and builds the
// menu anew whenever the project may have changed.

#include "ORX_DialogBaseMenu.h"

namespace ORXApplications {

class CQuilletMenu : public CDialogBaseMenu {
public:
    explicit CQuilletMenu(CMainModel* pModel);

    void CreateControls() override;
};

} // namespace ORXApplications
