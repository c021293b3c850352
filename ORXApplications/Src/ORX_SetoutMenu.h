#pragma once

// The setting-out menu (page 0 of the setting-out controller): entry 0 the configuration (206), entry 1
// the station setup by the configured positioning mode and then the job (335), entry 2 the job without
// positioning (195), entry 3 the project manager: "Project (<heading>)" while a project is set, else the
// project manager's own text (108). The controller observes the menu's subject.

#include "ORX_DialogBaseMenu.h"

namespace ORXApplications {

class CSetoutMenu : public CDialogBaseMenu {
public:
    explicit CSetoutMenu(CMainModel* pModel);

    void CreateControls() override;
    // Highlights the entry; an index without entry leaves the highlight where it is.
    void setCurrentEntry(int index);
};

} // namespace ORXApplications
