#pragma once

// The sub-controller through which the user sees and changes the project all applications work on.
// Pages: 0 the overview, 1 the construction stages, 2 the theoretical profiles of the current stage,
// 3 the project files. It opens on the overview when a project is set, else on the file list; from
// the overview F5 leads through the stage list to the profile list, F3 to the file list, and every
// list leads back to a freshly built overview. Any other end of the overview (F1, back) ends the
// controller.

#include "ORX_ControllerBase.h"

#include "ObsSubject.h"

namespace ORXApplications {

class CDlgSelection;
class CProjectManagerDlgOverview;

class CProjectManagerController : public OBS::CommandC, public CControllerBase {
public:
    static constexpr int c_nPageOverview = 0;
    static constexpr int c_nPageStages = 1;
    static constexpr int c_nPageProfiles = 2;
    static constexpr int c_nPageFiles = 3;

    explicit CProjectManagerController(CMainModel* pModel);

    void OnActivate() override;
    void OnDialogResult(int page, int result) override;
    // Saves the program settings.
    void OnSubControllerClosed(int id, int result) override;

    // Creates the page when it does not exist and shows it; another index shows nothing.
    void showPage(int index);

private:
    void leavePage(int page, int next);

    CProjectManagerDlgOverview* m_pOverview;
    CDlgSelection* m_pListPage;
};

} // namespace ORXApplications
