/*
 * Runs the main menu, the information page and the three sub-controllers started from the menu. A
 * chosen entry reaches onMenuCommand through m_pMenuObserver; the method creates the matching
 * sub-controller if there is none and activates it. OnSubControllerClosed removes it and clears
 * its pointer, so the next choice makes a new one. Pages are also created when first shown. The
 * member pointers thus record what is registered, and a removal must reset the pointer as well.
 */
#include "ORX_MainController.h"

#include "ORX_DlgInfo.h"
#include "ORX_LogWriters.h"
#include "ORX_MainMenu.h"
#include "ORX_MainModel.h"
#include "ORX_QuilletController.h"
#include "ORX_SetoutController.h"
#include "ORX_SetoutModel.h"
#include "ORX_SetupController.h"

#include "GuiMenuDialog.h"
#include "HalAssert.h"
#include "HalTexts.h"

#include <new>

namespace ORXApplications {

namespace {
const char* const c_szSource = "ORX_MainController";
constexpr int c_nMenuPage = 10;
constexpr int c_nInfoPage = 12;
constexpr int c_nSetupFromMainMenu = 3;
} // namespace

// Pages and sub-controllers start as null and are made on demand. The observer is made once,
// because backToMenu attaches the same one to each new menu.
CMainController::CMainController(CMainModel* pModel)
    : CControllerBase(pModel), m_pMainMenu(nullptr), m_pInfoDialog(nullptr), m_pQuilletController(nullptr),
      m_pSOController(nullptr), m_pSUController(nullptr),
      m_pMenuObserver(new OBS::ObserverC<CMainController>(this, &CMainController::onMenuCommand)) {
    SetTitle(StringC(15700, 330));
}

CMainController::~CMainController() {
    // The model is used here, so it must outlive this controller.
    getMainModel()->saveSettings();
    // The pages and sub-controllers were passed to AddPage and AddSubController and are not
    // deleted here; the observer is.
    delete m_pMenuObserver;
}

void CMainController::OnActivate() {
    GUI::ControllerC::OnActivate();
    // Loading comes before showPage, so the menu is created from a model whose stored settings
    // have been read.
    getMainModel()->loadSettings();
    showPage(c_nMenuPage);
    SetFunctionKey(3, GUI::FunctionKeyC(HAL_GetText(GUI::PLATFORM_TEXTS, 4733), true));
    UpdateFunctionKeys();
}

void CMainController::OnF1Pressed() {
    // The menu pointer stays null until showPage has created the page, so the key is reported and
    // ignored before that.
    if (!m_pMainMenu) {
        HAL_Assert("false", 0, 0, c_szSource, 115);
        return;
    }
    m_pMainMenu->StoreValues();
}

void CMainController::OnF4Pressed() {
    showPage(c_nInfoPage);
}

void CMainController::showPage(int index) {
    if (index == c_nMenuPage) {
        if (!m_pMainMenu) {
            m_pMainMenu = new CMainMenu(getMainModel());
            // Attached only when the menu is created, so showing an existing menu again does not
            // add the observer a second time.
            m_pMainMenu->GetSubject()->Attach(m_pMenuObserver);
            AddPage(c_nMenuPage, m_pMainMenu);
        }
        ShowPage(c_nMenuPage);
    } else if (index == c_nInfoPage) {
        if (!m_pInfoDialog) {
            m_pInfoDialog = new CDlgInfo(getMainModel(), true);
            AddPage(c_nInfoPage, m_pInfoDialog);
        }
        ShowPage(c_nInfoPage);
    }
}

void CMainController::backToMenu() {
    // The menu goes with the other pages, so its pointer is cleared and the observer detached
    // before showPage builds and attaches a new one. m_pInfoDialog is not reset here: the caller
    // must clear it first, as OnDialogResult does, or showPage would take a removed page for an
    // existing one.
    RemoveAllPages();
    m_pMainMenu = nullptr;
    if (OBS::SubjectC* subject = m_pMenuObserver->GetSubject()) {
        subject->Detach(m_pMenuObserver);
    }
    showPage(c_nMenuPage);
}

void CMainController::OnDialogResult(int page, int) {
    if (page == c_nInfoPage) {
        RemovePage(c_nInfoPage);
        m_pInfoDialog = nullptr;
        backToMenu();
    }
}

void CMainController::onMenuCommand(int command, int) {
    // Other notifications are dropped, as is a command that arrives while no menu exists to ask
    // for its active entry.
    if (command != GUI::MENU_CHOSEN || !m_pMainMenu) {
        return;
    }
    CMainModel* model = getMainModel();
    switch (m_pMainMenu->GetActiveEntry()) {
        case 0:
            if (!m_pQuilletController) {
                // The application number is set before the controller is constructed, and only
                // when a new one is made; reactivating an existing controller leaves the number as
                // it is.
                model->setCurrentApplication(1);
                m_pQuilletController = new (std::nothrow) CQuilletController(model);
                if (!m_pQuilletController) {
                    HAL_Assert("m_pQuilletController", 0, 0, c_szSource, 245);
                }
                AddSubController(0, m_pQuilletController);
            }
            ActivateSubController(0);
            break;
        case 1:
            // The start lines are written before the tag changes, and at each choice of this
            // entry, even when the controller already exists.
            logSetoutStart(*model->getSetoutModel());
            model->getSetoutModel()->setLogTag("AutoLogin (A)");
            if (!m_pSOController) {
                model->setCurrentApplication(2);
                m_pSOController = new (std::nothrow) CSetoutController(model);
                if (!m_pSOController) {
                    HAL_Assert("m_pSOController", 0, 0, c_szSource, 260);
                }
                AddSubController(1, m_pSOController);
            }
            ActivateSubController(1);
            break;
        case 2:
            if (!m_pSUController) {
                m_pSUController = new (std::nothrow) CSetupController(model, c_nSetupFromMainMenu);
                if (!m_pSUController) {
                    HAL_Assert("m_pSUController", 0, 0, c_szSource, 270);
                }
                AddSubController(2, m_pSUController);
            }
            ActivateSubController(2);
            break;
        default:
            break;
    }
}

void CMainController::OnSubControllerClosed(int id, int) {
    switch (id) {
        case 0:
            RemoveSubController(0);
            m_pQuilletController = nullptr;
            break;
        case 1:
            // Puts back the tag set at program start, which onMenuCommand replaced when entry 1
            // was chosen.
            getMainModel()->getSetoutModel()->setLogTag("SYSTEM");
            RemoveSubController(1);
            m_pSOController = nullptr;
            break;
        case 2:
            RemoveSubController(2);
            m_pSUController = nullptr;
            break;
        default:
            break;
    }
}

void CMainController::Execute(OBS::ObserverI& observer) {
    observer.Invoke();
}

} // namespace ORXApplications
