#pragma once

// The setting-out application: its menu, the configuration with the information page, the job
// initialisation and the job configuration, the station setup before a job, the measuring-job controller
// that runs a job, the project manager and the point selection.
//
// Pages (made anew each time one is shown, every other page removed first): 0 menu, 1 configuration,
// 2 information, 3 job initialisation, 4 job configuration. Sub-controllers (made on first use, dropped
// when they end): 0 the measuring-job controller, 1 the project manager, 2 the point selection, 3 the
// station setup.
//
// Menu entry 1 positions the instrument first, by the configured positioning mode: 0 the platform's
// positioning application 10070, 2 this program's station setup (start mode 2); any other mode goes to
// the job directly, as entry 2. The end of the positioning (10070 notifying 1, or the setup's 5014) starts
// a short timer whose tick opens the job initialisation, so the page comes after the positioner has handed
// control back. A station setup ended by the framework's controller switch comes back as sub-controller 3
// with result 0 and shows the menu; the timer then opens the job page once.
//
// A job: the job initialisation's F1 saves the settings, makes a CSOMeasJob from the job data (logged as
// started) and runs it in the measuring-job controller; when that ends, the job's current target goes back
// into the job data and the job initialisation shows it. Every sub-controller's end saves the settings.

#include "ORX_ControllerBase.h"

#include "GuiTimer.h"
#include "ObsSubject.h"

#include "CSetoutJobConfig.h"

#include <memory>

namespace ORXApplications {

class CDlgInfo;
class CPointSelectionController;
class CProjectManagerController;
class CSOMeasJob;
class CSetoutDlgConfiguration;
class CSetoutDlgJobConfiguration;
class CSetoutDlgJobInit;
class CSetoutMeasControllerJob;
class CSetoutMenu;
class CSetupController;

class CSetoutController : public OBS::CommandC, public CControllerBase {
public:
    static constexpr int c_nPageMenu = 0;
    static constexpr int c_nPageConfiguration = 1;
    static constexpr int c_nPageInfo = 2;
    static constexpr int c_nPageJobInit = 3;
    static constexpr int c_nPageJobConfiguration = 4;
    static constexpr int c_nJobControllerId = 0;
    static constexpr int c_nProjectManagerId = 1;
    static constexpr int c_nPointSelectionId = 2;
    static constexpr int c_nSetupId = 3;

    explicit CSetoutController(CMainModel* pModel);
    ~CSetoutController() override;

    void Execute(OBS::ObserverI& observer) override;

    void OnDialogResult(int page, int result) override;
    // Saves the settings, then takes what the sub-controller leaves and shows the next page.
    void OnSubControllerClosed(int id, int result) override;
    // The start timer observed, settings and stored project loaded, the stationing mode applied, the menu.
    void OnActivate() override;
    // Stops the start timer and drops its observer, so that no tick reaches a closed controller.
    void OnClose(int result) override;
    // F1 of the menu ("CONT") chooses its highlighted entry.
    void OnF1Pressed() override;

    void showPage(int index);
    void showMenu();
    // The job initialisation with a project; without one a message, then the menu.
    void showJobInit();
    void startMeasJob();
    // The log switched on and the configuration written to it, settings saved, labels and stationing
    // mode brought up to date.
    void applyConfiguration();

    void onMenuCommand(int command, int value);
    void onPositioningFinished(int command, int value);
    void onSetupEvent(int command, int value);
    void onStartTimer(int command, int value);

    int getMenuEntry() const { return m_nMenuEntry; }
    int getCurrentLine() const { return m_nCurrentLine; }
    CSOMeasJob* getMeasJob() const { return m_pMJ.get(); }
    CSetoutMeasControllerJob* getJobController() const { return m_pJobController; }
    CSetupController* getSetupController() const { return m_pOrxSetupPositioner; }
    const GUI::TimerC& getStartTimer() const { return m_startTimer; }

private:
    void startPositioning();
    void startPlatformPositioning();
    void startOrxSetup();
    void openProjectManager();
    void openPointSelection(bool secondPoint);
    void dialogResultOfJobInit(int result);
    // The job's current target back into the job data.
    void takeBackJobTarget();
    void takeSelectedPoint();
    void createTimerObserver();
    void deleteTimerObserver();

    CSetoutMenu* m_pMenu;
    CSetoutDlgConfiguration* m_pDlgConfiguration;
    CDlgInfo* m_pDlgInfo;
    CSetoutDlgJobInit* m_pDlgJobInit;
    int m_nCurrentLine;
    CProjectManagerController* m_pProjectmanagerController;
    CSetoutMeasControllerJob* m_pJobController;
    CSetoutDlgJobConfiguration* m_pDlgJobConfiguration;
    CPointSelectionController* m_pPointSelController;
    bool m_bSecondPoint;
    std::unique_ptr<CSOMeasJob> m_pMJ;
    ORXApplicationsBusiness::CSetoutJobConfig m_jobConfig;
    int m_nMenuEntry;
    GUI::TimerC m_startTimer;
    OBS::ObserverC<CSetoutController>* m_pTimerObserver;
    std::unique_ptr<OBS::ObserverC<CSetoutController>> m_pMenuObserver;
    std::unique_ptr<OBS::ObserverC<CSetoutController>> m_pPositionedObserver;
    std::unique_ptr<OBS::ObserverC<CSetoutController>> m_pSetupObserver;
    CSetupController* m_pOrxSetupPositioner;
};

} // namespace ORXApplications
