/*
 * Runs profile scanning from its menu: configuring, positioning the instrument, measuring and
 * choosing the project. Menu choices, positioning results and timer ticks arrive through
 * observers, while ended pages and sub-controllers come back through OnDialogResult and
 * OnSubControllerClosed. A null page or sub-controller pointer means that it must be made and
 * registered before use, so each removal has to be paired with resetting its pointer. Both
 * positioning paths lead to startMeasurement, which needs a project to be set.
 */
#include "ORX_QuilletController.h"

#include "ORX_AppTexts.h"
#include "ORX_DbAccess.h"
#include "ORX_DlgInfo.h"
#include "ORX_MainModel.h"
#include "ORX_MessageDialog.h"
#include "ORX_ProfileCache.h"
#include "ORX_ProjectManagerController.h"
#include "ORX_QuilletDlgConfiguration.h"
#include "ORX_QuilletMeasControllerProfBase.h"
#include "ORX_QuilletMeasControllerString.h"
#include "ORX_QuilletMenu.h"
#include "ORX_QuilletModel.h"
#include "ORX_SetupController.h"

#include "GuiBusyIndicator.h"
#include "GuiKeys.h"
#include "GuiMenuDialog.h"
#include "HalAssert.h"

#include "ProjectHelper.h"

#include <limits>
#include <memory>
#include <new>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletController";

constexpr int c_nProfileScanning = 1;

// Set-up modes of the configuration.
constexpr int c_nSetupByPlatform = 0;
constexpr int c_nSetupByOrxSetup = 2;
constexpr int c_nSetupStartForProfileScan = 1;
// The station setup's command after it has set the instrument's position.
constexpr int c_nSetupPositionSet = 5014;

// Scan kinds.
constexpr int c_nVerticalProfile = 0;
constexpr int c_nHorizontalProfile = 1;
constexpr int c_nString = 2;

// The configuration's information key.
constexpr int c_nResultInfo = 1013;

// The start timer, in timer units: first tick and repeat.
constexpr int c_nStartTimerFirst = 10;
constexpr int c_nStartTimerRepeat = 10;

constexpr int c_nTextNoProject = 148;

// Blocks until the user has answered the message. The dialog is then freed on return.
void showModal(int type, int number, int buttons, int textNumber) {
    std::unique_ptr<CMessageDialog> dialog(new CMessageDialog(type, number, buttons, textNumber));
    dialog->DoModal();
}

} // namespace

CQuilletController::CQuilletController(CMainModel* pModel)
    : CControllerBase(pModel), m_pMenu(nullptr), m_pDlgConfiguration(nullptr), m_pDlgInfo(nullptr),
      m_pMenuObserver(new OBS::ObserverC<CQuilletController>(this, &CQuilletController::onMenuCommand)),
      m_pPositionedObserver(
          new OBS::ObserverC<CQuilletController>(this, &CQuilletController::onPositioningFinished)),
      m_pSetupObserver(new OBS::ObserverC<CQuilletController>(this, &CQuilletController::onSetupEvent)),
      m_pMeasController(nullptr), m_pProjectmanagerController(nullptr), m_pOrxSetupPositioner(nullptr),
      m_pTimerObserver(new OBS::ObserverC<CQuilletController>(this, &CQuilletController::onStartTimer)),
      m_nMenuEntry(0) {
    SetTitle(getAppText(331));
    // The timer keeps this observer for the controller's whole life. OnClose merely stops the
    // timer, so a later activation needs no new attachment.
    m_startTimer.GetSubject()->Attach(m_pTimerObserver);
}

CQuilletController::~CQuilletController() {
    // The timer stops before its observer is deleted, otherwise a tick could call into freed
    // memory.
    m_startTimer.Stop();
    delete m_pTimerObserver;
    delete m_pSetupObserver;
    delete m_pPositionedObserver;
    delete m_pMenuObserver;
}

void CQuilletController::Execute(OBS::ObserverI& observer) {
    observer.Invoke();
}

// ---- lifecycle ----

void CQuilletController::OnActivate() {
    GUI::BusyIndicatorC busy;
    CMainModel* model = getMainModel();
    // The settings come first because the position number they hold is the one to be compared with
    // the job. The old project is dropped before the stored one is loaded, so outside profile
    // scanning none remains set.
    model->loadSettings();
    raiseNextPosNumber();
    model->resetProject();
    if (model->getCurrentApplication() == c_nProfileScanning) {
        model->loadStoredProject();
        applyStationingMode();
    }
    showPage(c_nPageMenu);
}

void CQuilletController::OnClose(int result) {
    m_startTimer.Stop();
    GUI::ControllerC::OnClose(result);
}

void CQuilletController::OnF1Pressed() {
    // F1 reaches the controller whatever page is showing, hence the check that the menu exists and
    // is the current page.
    if (m_pMenu && GetCurrentPageIndex() == c_nPageMenu) {
        m_pMenu->StoreValues();
    }
}

// Keeps new scan positions from reusing a number in the job. With 12 as the highest, a next number
// of 5 becomes 13, while 20 is left alone. The largest int is not incremented, because that would
// overflow.
void CQuilletController::raiseNextPosNumber() {
    CQuilletModel* quillet = getQuilletModel();
    const int highest = getMainModel()->getDbAccess()->findHighestPosNumber();
    if (quillet->getNextPosNumber() <= highest) {
        // A job that keeps the largest number there is leaves the next one at it.
        quillet->setNextPosNumber(highest < std::numeric_limits<int>::max() ? highest + 1 : highest);
    }
}

// The configured number is cast straight to the project's enumeration, so the values of both must
// stay the same.
void CQuilletController::applyStationingMode() {
    getMainModel()->getProjectHelper()->setCurrentStationingCalculationMode(
        static_cast<ORXApplicationsBusiness::StationingCalculationMode>(
            getQuilletModel()->getStationingCalculationMode()));
}

// ---- pages ----

void CQuilletController::showPage(int index) {
    CMainModel* model = getMainModel();
    switch (index) {
        case c_nPageMenu:
            if (!m_pMenu) {
                m_pMenu = new CQuilletMenu(model);
                m_pMenu->GetSubject()->Attach(m_pMenuObserver);
                AddPage(c_nPageMenu, m_pMenu);
            }
            ShowPage(c_nPageMenu);
            // The entry is set on each showing, because a menu rebuilt by showMenu does not know
            // what was chosen before.
            m_pMenu->SetActiveEntry(m_nMenuEntry);
            break;
        case c_nPageConfiguration:
            if (!m_pDlgConfiguration) {
                m_pDlgConfiguration = new CQuilletDlgConfiguration(model);
                AddPage(c_nPageConfiguration, m_pDlgConfiguration);
            }
            ShowPage(c_nPageConfiguration);
            break;
        case c_nPageInfo:
            if (!m_pDlgInfo) {
                m_pDlgInfo = new CDlgInfo(model, false);
                AddPage(c_nPageInfo, m_pDlgInfo);
            }
            ShowPage(c_nPageInfo);
            break;
        default:
            break;
    }
}

// Removing the pages ends the validity of the pointers. Setting them to null makes showPage build
// new pages instead of using removed ones.
void CQuilletController::forgetPages() {
    RemoveAllPages();
    m_pMenu = nullptr;
    m_pDlgConfiguration = nullptr;
    m_pDlgInfo = nullptr;
}

void CQuilletController::showMenu() {
    forgetPages();
    showPage(c_nPageMenu);
}

// ---- the menu ----

void CQuilletController::onMenuCommand(int command, int) {
    if (command != GUI::MENU_CHOSEN || !m_pMenu) {
        return;
    }
    switch (m_pMenu->GetActiveEntry()) {
        case 0:
            // The entry is remembered before the action starts, so that a menu built after the
            // action ends highlights it again.
            m_nMenuEntry = 0;
            showPage(c_nPageConfiguration);
            break;
        case 1:
            m_nMenuEntry = 1;
            startPositioning();
            break;
        case 2:
            m_nMenuEntry = 2;
            startMeasurement();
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

void CQuilletController::startPositioning() {
    // The set-up mode is read at each start, so a changed configuration takes effect with the next
    // choice of this entry.
    switch (getQuilletModel()->getSetupMode()) {
        case c_nSetupByPlatform:
            startPlatformPositioning();
            break;
        case c_nSetupByOrxSetup:
            startOrxSetup();
            break;
        default:
            // No positioning: measuring at once, as entry 2.
            m_nMenuEntry = 2;
            startMeasurement();
            break;
    }
}

void CQuilletController::startPlatformPositioning() {
    runPlatformPositioning(m_pPositionedObserver);
}

void CQuilletController::startOrxSetup() {
    OBS::ObserverI* observer = m_pSetupObserver;
    activateOnFirstUse(
        c_nSetupId, m_pOrxSetupPositioner,
        [this, observer] {
            // The observer is attached where the setup is made, so a setup that is still kept is
            // not attached a second time. If the allocation fails, null is returned without
            // touching the observer.
            auto* setup = new (std::nothrow) CSetupController(getMainModel(), c_nSetupStartForProfileScan);
            if (setup) {
                setup->getSubject()->Attach(observer);
            }
            return setup;
        },
        "m_pOrxSetupPositioner", c_szSource);
}

void CQuilletController::openProjectManager() {
    activateOnFirstUse(
        c_nProjectManagerId, m_pProjectmanagerController,
        [this] { return new (std::nothrow) CProjectManagerController(getMainModel()); },
        "m_pProjectmanagerController", c_szSource);
}

// ---- measuring ----

void CQuilletController::onPositioningFinished(int, int value) {
    // Any value other than 1 leaves the timer off, and no measurement follows.
    if (value == 1) {
        m_startTimer.Start(c_nStartTimerFirst, c_nStartTimerRepeat);
    }
}

void CQuilletController::onSetupEvent(int command, int) {
    if (command == c_nSetupPositionSet) {
        m_startTimer.Start(c_nStartTimerFirst, c_nStartTimerRepeat);
    }
}

void CQuilletController::onStartTimer(int, int) {
    // The timer repeats, so it must be stopped before measuring starts. Otherwise each further
    // tick would call startMeasurement again.
    m_startTimer.Stop();
    startMeasurement();
}

CQuilletMeasController* CQuilletController::createMeasController(int scanKind) {
    CQuilletMeasController* pRet = nullptr;
    switch (scanKind) {
        // Vertical and horizontal profiles share one controller class, which is not told here
        // which of the two it serves.
        case c_nVerticalProfile:
        case c_nHorizontalProfile:
            pRet = new (std::nothrow) CQuilletMeasControllerProfBase(getMainModel());
            break;
        case c_nString:
            pRet = new (std::nothrow) CQuilletMeasControllerString(getMainModel());
            break;
        default:
            break;
    }
    if (!pRet) {
        HAL_Assert("pRet", 0, 0, c_szSource, __LINE__);
    }
    return pRet;
}

void CQuilletController::startMeasurement() {
    // The project is checked before anything is made, so a refused start leaves no measuring
    // controller behind.
    if (!getMainModel()->getProjectHelper()->projectIsSet()) {
        showModal(3, 6864, 2, c_nTextNoProject);
        return;
    }
    // The scan kind matters when the controller is made. OnSubControllerClosed drops the
    // controller after each run, which lets a changed scan kind take effect at the next start.
    if (!m_pMeasController) {
        m_pMeasController = createMeasController(getQuilletModel()->getScanKind());
        if (!m_pMeasController) {
            return;
        }
        // Activation below goes by id, so the new controller has to be registered first.
        AddSubController(c_nMeasControllerId, m_pMeasController);
    }
    ActivateSubController(c_nMeasControllerId);
}

// ---- the end of a page or a sub-controller ----

void CQuilletController::OnDialogResult(int page, int result) {
    // The information page is opened from the configuration, so it returns there whatever its
    // result was.
    if (page == c_nPageInfo) {
        RemovePage(c_nPageInfo);
        m_pDlgInfo = nullptr;
        showPage(c_nPageConfiguration);
        return;
    }
    if (result == GUI::RESULT_ABORT || page != c_nPageConfiguration) {
        // The menu reports through its notifier; its end (the back key) ends profile scanning.
        return;
    }
    if (result == GUI::RESULT_OK) {
        GUI::BusyIndicatorC busy;
        CMainModel* model = getMainModel();
        // The user may have entered a number the job already holds. Raising it before saving makes
        // the stored settings contain the corrected number.
        raiseNextPosNumber();
        model->saveSettings();
        model->updateLabelProvider();
        applyStationingMode();
    }
    RemovePage(c_nPageConfiguration);
    m_pDlgConfiguration = nullptr;
    // The request for information also ends the configuration page, but without saving or applying
    // anything here. The configuration is built anew when the information page closes.
    if (result == c_nResultInfo) {
        showPage(c_nPageInfo);
    }
}

void CQuilletController::OnSubControllerClosed(int id, int result) {
    // Settings are saved before the id is examined, and so also after a cancelled run.
    getMainModel()->saveSettings();
    switch (id) {
        case c_nMeasControllerId:
            RemoveSubController(c_nMeasControllerId);
            m_pMeasController = nullptr;
            // The profiles belong to the run just ended. They are cleared once its controller has
            // been removed, so the next run starts with an empty cache.
            getQuilletModel()->getProfileCache().clear();
            showMenu();
            break;
        case c_nProjectManagerId:
            RemoveSubController(c_nProjectManagerId);
            m_pProjectmanagerController = nullptr;
            showMenu();
            break;
        case c_nSetupId:
            RemoveSubController(c_nSetupId);
            m_pOrxSetupPositioner = nullptr;
            // A setup that ends with OK goes directly on to measuring, without the timer. Any
            // other result returns to the menu.
            if (result == GUI::RESULT_OK) {
                startMeasurement();
            } else {
                showMenu();
            }
            break;
        default:
            break;
    }
}

} // namespace ORXApplications
