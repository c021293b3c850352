/*
 * Steers the setting-out program as a chain of pages and sub-controllers, with one page held at a
 * time. A menu choice, a page result or the end of a sub-controller each leads to the next
 * showPage or activation. Positioning takes a detour: its observers only start a timer, and the
 * tick opens the job initialisation. The setting-out model carries the job data between these
 * steps, while the running job owns its own target, which is copied back before the job is
 * destroyed.
 */
#include "ORX_SetoutController.h"

#include "ORX_AppTexts.h"
#include "ORX_DlgInfo.h"
#include "ORX_LogWriters.h"
#include "ORX_MainModel.h"
#include "ORX_MessageDialog.h"
#include "ORX_PointSelectionController.h"
#include "ORX_ProjectManagerController.h"
#include "ORX_SetoutDlgConfiguration.h"
#include "ORX_SetoutDlgJobConfiguration.h"
#include "ORX_SetoutDlgJobInit.h"
#include "ORX_SetoutMeasControllerJob.h"
#include "ORX_SetoutMeasJob.h"
#include "ORX_SetoutMenu.h"
#include "ORX_SetoutModel.h"
#include "ORX_SetupController.h"

#include "GuiKeys.h"
#include "GuiMenuDialog.h"
#include "HalAssert.h"

#include "ProjectHelper.h"
#include "ProjectTypes.h"

#include <new>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetoutController";

// Positioning modes of the setting-out configuration.
constexpr int c_nPositioningByPlatform = 0;
constexpr int c_nPositioningByOrxSetup = 2;
constexpr int c_nSetupStartForSetout = 2;
// The station setup's command after it has set the instrument's position.
constexpr int c_nSetupPositionSet = 5014;

// Results of the pages.
constexpr int c_nResultInfo = 1013;
constexpr int c_nResultJobConfiguration = 1014;
constexpr int c_nResultPickTargetPoint = 1021;
constexpr int c_nResultPickSecondPoint = 1022;

// The start timer, in timer units: first tick and repeat.
constexpr int c_nStartTimerFirst = 10;
// The timer repeats, so onStartTimer has to stop it to get a single tick.
constexpr int c_nStartTimerRepeat = 10;

constexpr int c_nTextNoProject = 148;

// The call returns only when the message has been closed, so whatever the caller shows next comes
// after it.
void showModal(int type, int number, int buttons, int textNumber) {
    std::unique_ptr<CMessageDialog> dialog(new CMessageDialog(type, number, buttons, textNumber));
    dialog->DoModal();
}

} // namespace

// The menu, positioning and setup observers are owned for the controller's whole life and reused,
// for example by each new menu page. The timer observer is the exception: it is a raw pointer,
// deleted on closing and made again on the next activation.
CSetoutController::CSetoutController(CMainModel* pModel)
    : CControllerBase(pModel), m_pMenu(nullptr), m_pDlgConfiguration(nullptr), m_pDlgInfo(nullptr),
      m_pDlgJobInit(nullptr), m_nCurrentLine(1), m_pProjectmanagerController(nullptr),
      m_pJobController(nullptr), m_pDlgJobConfiguration(nullptr), m_pPointSelController(nullptr),
      m_bSecondPoint(false), m_nMenuEntry(0), m_pTimerObserver(nullptr),
      m_pMenuObserver(new OBS::ObserverC<CSetoutController>(this, &CSetoutController::onMenuCommand)),
      m_pPositionedObserver(
          new OBS::ObserverC<CSetoutController>(this, &CSetoutController::onPositioningFinished)),
      m_pSetupObserver(new OBS::ObserverC<CSetoutController>(this, &CSetoutController::onSetupEvent)),
      m_pOrxSetupPositioner(nullptr) {
    SetTitle(getAppText(351));
    createTimerObserver();
}

CSetoutController::~CSetoutController() {
    // A controller that never closed still holds its timer observer.
    deleteTimerObserver();
}

void CSetoutController::createTimerObserver() {
    m_pTimerObserver =
        new (std::nothrow) OBS::ObserverC<CSetoutController>(this, &CSetoutController::onStartTimer);
    if (!m_pTimerObserver) {
        HAL_Assert("m_pTimerObserver", 0, 0, c_szSource, 64);
    }
}

// Runs from OnClose and again from the destructor; the cleared pointer makes the second call
// harmless. The observer is detached before it is deleted, since the timer's subject would
// otherwise keep a dangling pointer.
void CSetoutController::deleteTimerObserver() {
    m_startTimer.Stop();
    if (m_pTimerObserver) {
        m_startTimer.GetSubject()->Detach(m_pTimerObserver);
        delete m_pTimerObserver;
        m_pTimerObserver = nullptr;
    }
}

void CSetoutController::Execute(OBS::ObserverI& observer) {
    observer.Invoke();
}

// Lifecycle.

void CSetoutController::OnActivate() {
    // The constructor has already made the observer for the first activation; this covers an
    // activation after OnClose has deleted it.
    if (!m_pTimerObserver) {
        createTimerObserver();
    }
    m_startTimer.GetSubject()->Attach(m_pTimerObserver);
    CMainModel* model = getMainModel();
    model->loadSettings();
    model->loadStoredProject();
    // Comes after loadSettings, so that the project helper gets the mode from the loaded
    // configuration rather than the one the model started with.
    model->getProjectHelper()->setCurrentStationingCalculationMode(
        static_cast<ORXApplicationsBusiness::StationingCalculationMode>(
            getSetoutModel()->getStationingMode()));
    showPage(c_nPageMenu);
}

void CSetoutController::OnClose(int result) {
    deleteTimerObserver();
    GUI::ControllerC::OnClose(result);
}

void CSetoutController::OnF1Pressed() {
    if (m_pMenu && GetCurrentPageIndex() == c_nPageMenu) {
        m_pMenu->StoreValues();
    }
}

// Pages.

void CSetoutController::showPage(int index) {
    // The page pointers are cleared together with the pages, because other methods take a non-null
    // pointer to mean that the page is there: onMenuCommand and OnF1Pressed test m_pMenu, and
    // dialogResultOfJobInit tests m_pDlgJobInit. An index outside 0 to 4 leaves no page at all.
    RemoveAllPages();
    m_pMenu = nullptr;
    m_pDlgConfiguration = nullptr;
    m_pDlgInfo = nullptr;
    m_pDlgJobInit = nullptr;
    m_pDlgJobConfiguration = nullptr;
    CMainModel* model = getMainModel();
    switch (index) {
        case c_nPageMenu:
            m_pMenu = new CSetoutMenu(model);
            m_pMenu->GetSubject()->Attach(m_pMenuObserver.get());
            AddPage(c_nPageMenu, m_pMenu);
            ShowPage(c_nPageMenu);
            // The menu is a new object each time, so the entry chosen last is set again from
            // m_nMenuEntry.
            m_pMenu->setCurrentEntry(m_nMenuEntry);
            break;
        case c_nPageConfiguration:
            m_pDlgConfiguration = new CSetoutDlgConfiguration(model);
            AddPage(c_nPageConfiguration, m_pDlgConfiguration);
            ShowPage(c_nPageConfiguration);
            break;
        case c_nPageInfo:
            m_pDlgInfo = new CDlgInfo(model, false);
            AddPage(c_nPageInfo, m_pDlgInfo);
            ShowPage(c_nPageInfo);
            break;
        case c_nPageJobInit:
            m_pDlgJobInit = new CSetoutDlgJobInit(model, m_nCurrentLine);
            AddPage(c_nPageJobInit, m_pDlgJobInit);
            ShowPage(c_nPageJobInit);
            break;
        case c_nPageJobConfiguration:
            // The page works on this copy, which must be a member because the page holds its
            // address. The copy reaches the model only on RESULT_OK in OnDialogResult; after any
            // other result it is overwritten here the next time the page opens.
            m_jobConfig = getSetoutModel()->getJobConfig();
            m_pDlgJobConfiguration = new CSetoutDlgJobConfiguration(model, &m_jobConfig, getAppText(339));
            AddPage(c_nPageJobConfiguration, m_pDlgJobConfiguration);
            ShowPage(c_nPageJobConfiguration);
            break;
        default:
            break;
    }
}

void CSetoutController::showMenu() {
    showPage(c_nPageMenu);
}

// Menu entry 2, a positioning mode without a positioner and the timer's tick all come through
// here, so the project check covers each of them. Returns from the job, the job configuration and
// the point selection call showPage directly.
void CSetoutController::showJobInit() {
    if (getMainModel()->getProjectHelper()->projectIsSet()) {
        showPage(c_nPageJobInit);
    } else {
        showModal(3, 6864, 2, c_nTextNoProject);
        showMenu();
    }
}

// The menu.

void CSetoutController::onMenuCommand(int command, int) {
    // Other notifications of the menu are ignored, as is a choice that arrives when the menu page
    // has already been replaced.
    if (command != GUI::MENU_CHOSEN || !m_pMenu) {
        return;
    }
    // In each case m_nMenuEntry is set before the action, because the action may show the menu
    // again at once. Entry 2 without a project, for instance, goes through showJobInit to
    // showMenu, which highlights entry 2. The action can also remove the menu, so m_pMenu must not
    // be used after it.
    switch (m_pMenu->GetActiveEntry()) {
        case 0:
            m_nMenuEntry = 0;
            showPage(c_nPageConfiguration);
            break;
        case 1:
            m_nMenuEntry = 1;
            startPositioning();
            break;
        case 2:
            m_nMenuEntry = 2;
            showJobInit();
            break;
        case 3:
            m_nMenuEntry = 3;
            openProjectManager();
            break;
        default:
            HAL_Assert("false", 0, 0, c_szSource, __LINE__);
            break;
    }
}

void CSetoutController::startPositioning() {
    switch (getSetoutModel()->getPositioningMode()) {
        case c_nPositioningByPlatform:
            startPlatformPositioning();
            break;
        case c_nPositioningByOrxSetup:
            startOrxSetup();
            break;
        default:
            // No positioning: the job directly, as entry 2.
            m_nMenuEntry = 2;
            // With the entry changed to 2 above, the next menu highlights the job instead of the
            // positioning that was chosen.
            showJobInit();
            break;
    }
}

void CSetoutController::startPlatformPositioning() {
    runPlatformPositioning(m_pPositionedObserver.get());
}

void CSetoutController::startOrxSetup() {
    OBS::ObserverI* observer = m_pSetupObserver.get();
    activateOnFirstUse(
        c_nSetupId, m_pOrxSetupPositioner,
        [this, observer] {
            auto* setup = new (std::nothrow) CSetupController(getMainModel(), c_nSetupStartForSetout);
            if (setup) {
                // Attaching belongs to making the controller, so a setup controller that is merely
                // activated again does not get the observer twice. A failed allocation is passed
                // on as null.
                setup->getSubject()->Attach(observer);
            }
            return setup;
        },
        "m_pOrxSetupPositioner", c_szSource);
}

void CSetoutController::openProjectManager() {
    activateOnFirstUse(
        c_nProjectManagerId, m_pProjectmanagerController,
        [this] { return new (std::nothrow) CProjectManagerController(getMainModel()); },
        "m_pProjectmanagerController", c_szSource);
}

void CSetoutController::openPointSelection(bool secondPoint) {
    // Remembered until the selection closes, when takeSelectedPoint uses it to choose the
    // destination: result 1021 gives false and the target point, 1022 gives true and the second
    // point.
    m_bSecondPoint = secondPoint;
    if (!m_pPointSelController) {
        m_pPointSelController = new (std::nothrow) CPointSelectionController(getMainModel());
        if (!m_pPointSelController) {
            HAL_Assert("m_pPointSelController", 0, 0, c_szSource, __LINE__);
            return;
        }
        // The controller is registered under its id first, since the activation below finds it by
        // that id alone.
        AddSubController(c_nPointSelectionId, m_pPointSelController);
    }
    ActivateSubController(c_nPointSelectionId);
}

// The end of a positioning: the job page follows from the timer's tick.

void CSetoutController::onPositioningFinished(int, int value) {
    // Any other value starts no timer, so no job page follows from it.
    if (value == 1) {
        m_startTimer.Start(c_nStartTimerFirst, c_nStartTimerRepeat);
    }
}

void CSetoutController::onSetupEvent(int command, int) {
    if (command == c_nSetupPositionSet) {
        m_startTimer.Start(c_nStartTimerFirst, c_nStartTimerRepeat);
    }
}

void CSetoutController::onStartTimer(int, int) {
    // Stopped before the page opens: showJobInit may wait in a modal message, and a further tick
    // would call it again.
    m_startTimer.Stop();
    showJobInit();
}

// The job.

void CSetoutController::startMeasJob() {
    CMainModel* model = getMainModel();
    // The start is logged only when a job is made, not when an existing one is activated again.
    if (!m_pMJ) {
        m_pMJ.reset(new CSOMeasJob());
        m_pMJ->initialize(model);
        logSetoutJobStart(*model);
    }
    // Taken from the job's own configuration; infrared measurement is what counts as prism here.
    // The value is handed over only when the controller is made.
    const bool prism = m_pMJ->getJobConfig().getMeasKind() == ORXApplicationsData::TEdmKind::Infrared;
    if (!m_pJobController) {
        // The controller gets a plain pointer to the job, which stays owned by m_pMJ and has to
        // outlive it.
        m_pJobController = new (std::nothrow) CSetoutMeasControllerJob(model, m_pMJ.get(), prism);
        if (!m_pJobController) {
            HAL_Assert("m_pJobController", 0, 0, c_szSource, __LINE__);
            return;
        }
        AddSubController(c_nJobControllerId, m_pJobController);
    }
    ActivateSubController(c_nJobControllerId);
}

void CSetoutController::applyConfiguration() {
    CMainModel* model = getMainModel();
    CSetoutModel* setout = getSetoutModel();
    setout->setLogEnabled(true);
    logSetoutConfiguration(*model, *setout);
    model->saveSettings();
    model->updateLabelProvider();
    // OnActivate sets the mode only on activation, so a mode just changed on the configuration
    // page must be passed on again, or the project helper would go on calculating with the old
    // one.
    model->getProjectHelper()->setCurrentStationingCalculationMode(
        static_cast<ORXApplicationsBusiness::StationingCalculationMode>(setout->getStationingMode()));
}

// The end of a page.

void CSetoutController::OnDialogResult(int page, int result) {
    switch (page) {
        case c_nPageInfo:
            RemovePage(c_nPageInfo);
            m_pDlgInfo = nullptr;
            showPage(c_nPageConfiguration);
            break;
        case c_nPageJobInit:
            dialogResultOfJobInit(result);
            break;
        case c_nPageJobConfiguration:
            RemovePage(c_nPageJobConfiguration);
            m_pDlgJobConfiguration = nullptr;
            if (result == GUI::RESULT_OK) {
                getSetoutModel()->getJobConfig() = m_jobConfig;
                getMainModel()->saveSettings();
            }
            showPage(c_nPageJobInit);
            break;
        case c_nPageConfiguration:
            if (result == GUI::RESULT_OK) {
                applyConfiguration();
            }
            // Result 1013 opens the information page without applying the configuration, and
            // closing that page leads back here. Both RESULT_OK and any remaining result end at
            // the menu, but only RESULT_OK applies and saves.
            showPage(result == c_nResultInfo ? c_nPageInfo : c_nPageMenu);
            break;
        default:
            // The menu reports through its notifier; its end (the back key) ends setting-out.
            break;
    }
}

void CSetoutController::dialogResultOfJobInit(int result) {
    // The line has to be read before the page is removed; the next job initialisation starts from
    // it, for example after a visit to the job configuration.
    if (m_pDlgJobInit) {
        m_nCurrentLine = m_pDlgJobInit->getCurrentLine();
    }
    RemovePage(c_nPageJobInit);
    m_pDlgJobInit = nullptr;
    switch (result) {
        case GUI::RESULT_OK:
            getMainModel()->saveSettings();
            startMeasJob();
            break;
        case c_nResultJobConfiguration:
            showPage(c_nPageJobConfiguration);
            break;
        case c_nResultPickTargetPoint:
        case c_nResultPickSecondPoint:
            // The job initialisation is gone while a point is picked; OnSubControllerClosed shows
            // a new one afterwards, whether or not a point was selected.
            openPointSelection(result == c_nResultPickSecondPoint);
            break;
        default:
            showMenu();
            break;
    }
}

// The end of a sub-controller.

void CSetoutController::OnSubControllerClosed(int id, int) {
    getMainModel()->saveSettings();
    switch (id) {
        case c_nJobControllerId:
            // The order matters: the target is read while the job still exists, then the
            // controller that points to the job is removed, and only then is the job destroyed.
            // With m_pMJ empty, the next start makes a new job from the current job data.
            takeBackJobTarget();
            RemoveSubController(c_nJobControllerId);
            m_pJobController = nullptr;
            m_pMJ.reset();
            showPage(c_nPageJobInit);
            break;
        case c_nProjectManagerId:
            RemoveSubController(c_nProjectManagerId);
            m_pProjectmanagerController = nullptr;
            showMenu();
            break;
        case c_nPointSelectionId:
            // The selection is read from the controller, so this must come before its removal.
            takeSelectedPoint();
            RemoveSubController(c_nPointSelectionId);
            m_pPointSelController = nullptr;
            showPage(c_nPageJobInit);
            break;
        case c_nSetupId:
            RemoveSubController(c_nSetupId);
            m_pOrxSetupPositioner = nullptr;
            showMenu();
            break;
        default:
            break;
    }
}

void CSetoutController::takeBackJobTarget() {
    if (!m_pMJ) {
        return;
    }
    CSetoutModel* setout = getSetoutModel();
    // This refers to the job's own data and is valid only while m_pMJ holds the job.
    const CTunnelPoint& target = m_pMJ->getTargetTunnelPoint();
    // The target is kept in two forms that must stay in step: the coordinate, and the stationing
    // with its axis offsets. The elevation set last comes from the coordinate, not from the tunnel
    // point.
    setout->getTargetPoint() = m_pMJ->getTargetPoint();
    setout->setTargetStationing(target.getStationing());
    setout->setTargetAxisX(target.getAxisX());
    setout->setTargetAxisY(target.getAxisY());
    setout->setLineOffsetX(m_pMJ->getLineOffsetX());
    setout->setLineOffsetY(m_pMJ->getLineOffsetY());
    setout->setTargetElevation(m_pMJ->getTargetPoint().Elevation().Double());
}

void CSetoutController::takeSelectedPoint() {
    // Leaving without a selection keeps the point the model already has.
    if (!m_pPointSelController || !m_pPointSelController->isPointSelected()) {
        return;
    }
    CSetoutModel* setout = getSetoutModel();
    // A reference into the model, so the assignment below changes the job data directly.
    zeplib::CZ3DCoordinate& into = m_bSecondPoint ? setout->getSecondPoint() : setout->getTargetPoint();
    into = m_pPointSelController->getSelectedPoint();
}

} // namespace ORXApplications
