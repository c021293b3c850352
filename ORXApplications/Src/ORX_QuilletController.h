#pragma once

// The profile-scanning application: its menu, the configuration with the information page, the measuring
// controller of the configured scan kind, the project manager and, as positioner, the station setup.
//
// Pages (each made anew when it is shown after it went): 0 the menu, 1 the configuration, 2 the
// information. Sub-controllers (made on first use, dropped when they end): 0 the measuring controller
// (profiles for scan kinds 0 and 1, the string for 2), 1 the project manager, 2 the station setup.
//
// Menu entry 1 positions the instrument first, by the configured set-up mode: 0 the platform's positioning
// application 10070, 2 this program's station setup (start mode 1); any other mode measures at once, as
// entry 2. The end of the positioning (10070 notifying 1, or the setup's 5014) starts a short timer whose
// tick starts measuring, so the measuring controller comes after the positioner has handed control back.
// A station setup ended by the framework's controller switch comes back as sub-controller 2 with result 0
// and shows the menu; the timer then starts measuring once.
//
// Becoming active loads the settings, raises the next position number above the job's highest, drops the
// project and, in profile scanning, loads the stored one with the configured stationing mode. Confirming
// the configuration raises the number again, saves, refreshes the labels and applies the stationing mode.
// Every sub-controller's end saves the settings; the measuring controller's also forgets the profiles of
// its run.

#include "ORX_ControllerBase.h"

#include "GuiTimer.h"
#include "ObsSubject.h"

namespace ORXApplications {

class CDlgInfo;
class CProjectManagerController;
class CQuilletDlgConfiguration;
class CQuilletMeasController;
class CQuilletMenu;
class CSetupController;

class CQuilletController : public OBS::CommandC, public CControllerBase {
public:
    static constexpr int c_nPageMenu = 0;
    static constexpr int c_nPageConfiguration = 1;
    static constexpr int c_nPageInfo = 2;
    static constexpr int c_nMeasControllerId = 0;
    static constexpr int c_nProjectManagerId = 1;
    static constexpr int c_nSetupId = 2;

    explicit CQuilletController(CMainModel* pModel);
    ~CQuilletController() override;

    void Execute(OBS::ObserverI& observer) override;

    void OnDialogResult(int page, int result) override;
    void OnSubControllerClosed(int id, int result) override;
    void OnActivate() override;
    // Stops the start timer, so that no tick reaches a closed controller.
    void OnClose(int result) override;
    // F1 of the menu ("CONT") chooses its highlighted entry.
    void OnF1Pressed() override;

    // Makes the page on first use, registers and shows it; the menu then highlights the last entry chosen.
    void showPage(int index);
    // Every page removed, the menu built anew.
    void showMenu();
    // The measuring controller of a scan kind; none for another kind (reported).
    CQuilletMeasController* createMeasController(int scanKind);
    // With a project: the measuring controller made when missing and activated; without one a message.
    void startMeasurement();

    void onMenuCommand(int command, int value);
    void onPositioningFinished(int command, int value);
    void onSetupEvent(int command, int value);
    void onStartTimer(int command, int value);

    int getMenuEntry() const { return m_nMenuEntry; }
    CQuilletMeasController* getMeasController() const { return m_pMeasController; }
    CSetupController* getSetupController() const { return m_pOrxSetupPositioner; }
    const GUI::TimerC& getStartTimer() const { return m_startTimer; }

private:
    void startPositioning();
    void startPlatformPositioning();
    void startOrxSetup();
    void openProjectManager();
    // The next position number brought above the highest the job holds.
    void raiseNextPosNumber();
    void applyStationingMode();
    void forgetPages();

    CQuilletMenu* m_pMenu;
    CQuilletDlgConfiguration* m_pDlgConfiguration;
    CDlgInfo* m_pDlgInfo;
    OBS::ObserverC<CQuilletController>* m_pMenuObserver;
    OBS::ObserverC<CQuilletController>* m_pPositionedObserver;
    OBS::ObserverC<CQuilletController>* m_pSetupObserver;
    CQuilletMeasController* m_pMeasController;
    CProjectManagerController* m_pProjectmanagerController;
    CSetupController* m_pOrxSetupPositioner;
    GUI::TimerC m_startTimer;
    OBS::ObserverC<CQuilletController>* m_pTimerObserver;
    int m_nMenuEntry;
};

} // namespace ORXApplications
