#pragma once

// The top controller: shows the main menu (page 10) and the information page (page 12), creates
// the application controllers on their first choice (sub-controllers 0 profile scanning,
// 1 setting-out, 2 station setup) and drops each when it ends, so the next choice makes it anew.

#include "ORX_ControllerBase.h"

#include "ObsSubject.h"

namespace ORXApplications {

class CMainMenu;
class CDlgInfo;
class CQuilletController;
class CSetoutController;
class CSetupController;

class CMainController : public OBS::CommandC, public CControllerBase {
public:
    explicit CMainController(CMainModel* pModel);
    // Saves the program settings.
    ~CMainController() override;

    void OnActivate() override;
    void OnF1Pressed() override;
    void OnF4Pressed() override;
    void OnDialogResult(int page, int result) override;
    void OnSubControllerClosed(int id, int result) override;
    void Execute(OBS::ObserverI& observer) override;

    void showPage(int index);
    void backToMenu();
    void onMenuCommand(int command, int value);

private:
    CMainMenu* m_pMainMenu;
    CDlgInfo* m_pInfoDialog;
    CQuilletController* m_pQuilletController;
    CSetoutController* m_pSOController;
    CSetupController* m_pSUController;
    OBS::ObserverC<CMainController>* m_pMenuObserver;
};

} // namespace ORXApplications
