/*
 * Switches between the project overview and the three selection lists, with one page in existence
 * at a time. A page that ends reports to OnDialogResult, which picks the successor; leavePage then
 * removes the old page, forgets its pointer and has showPage build the new one. The lists share a
 * single pointer, so that order must be kept. When no successor is picked, the controller ends.
 */
#include "ORX_ProjectManagerController.h"

#include "ORX_DlgSelection.h"
#include "ORX_MainModel.h"
#include "ORX_ProjectManagerDlgOverview.h"

#include "GuiBusyIndicator.h"

#include "ProjectHelper.h"

namespace ORXApplications {

namespace {

// Results of the overview.
constexpr int c_nChangeStage = 1001;
constexpr int c_nChangeFile = 1002;
// Pages are registered with the platform's page flag 1.
constexpr int c_nPageFlag = 1;

struct ListPage {
    int kind;
    int title;
};

// Selection kind and title of the list pages 1 to 3.
ListPage listPage(int index) {
    switch (index) {
        case CProjectManagerController::c_nPageStages:
            return {1, 329};
        case CProjectManagerController::c_nPageProfiles:
            return {2, 290};
        // Reached for the file list, index 3, since showPage asks only for indices 1 to 3.
        default:
            return {0, 145};
    }
}

} // namespace

CProjectManagerController::CProjectManagerController(CMainModel* pModel)
    : CControllerBase(pModel), m_pOverview(nullptr), m_pListPage(nullptr) {}

void CProjectManagerController::OnActivate() {
    GUI::ControllerC::OnActivate();
    // Without a project the overview would have nothing to show, so the user starts by choosing a
    // file.
    showPage(getMainModel()->getProjectHelper()->projectIsSet() ? c_nPageOverview : c_nPageFiles);
}

void CProjectManagerController::showPage(int index) {
    GUI::BusyIndicatorC busy;
    if (index == c_nPageOverview) {
        if (!m_pOverview) {
            m_pOverview = new CProjectManagerDlgOverview(getMainModel());
            AddPage(c_nPageOverview, m_pOverview, c_nPageFlag);
        }
    } else if (index >= c_nPageStages && index <= c_nPageFiles) {
        // An existing list page is kept whatever the index, so the pointer must be null before a
        // different list is requested; leavePage sees to that.
        if (!m_pListPage) {
            const ListPage page = listPage(index);
            m_pListPage = new CDlgSelection(getMainModel(), page.kind);
            m_pListPage->SetTitle(page.title);
            AddPage(index, m_pListPage, c_nPageFlag);
        }
    } else {
        return;
    }
    ShowPage(index);
}

void CProjectManagerController::leavePage(int page, int next) {
    RemovePage(page);
    if (page == c_nPageOverview) {
        m_pOverview = nullptr;
    } else {
        // Going from stages to profiles, a pointer left set here would make showPage skip building
        // the profile list.
        m_pListPage = nullptr;
    }
    showPage(next);
}

void CProjectManagerController::OnDialogResult(int page, int result) {
    switch (page) {
        case c_nPageOverview:
            if (result == c_nChangeStage) {
                leavePage(c_nPageOverview, c_nPageStages);
            } else if (result == c_nChangeFile) {
                leavePage(c_nPageOverview, c_nPageFiles);
            }
            // Any other result: no page follows, so the project manager ends.
            break;
        case c_nPageStages:
            // The result is not looked at: the profile list follows even when the stage list was
            // left without a choice.
            leavePage(c_nPageStages, c_nPageProfiles);
            break;
        case c_nPageProfiles:
        case c_nPageFiles:
            // Building the overview anew makes it read the project again, so a changed file, stage
            // or profile appears in its lines.
            leavePage(page, c_nPageOverview);
            break;
        default:
            break;
    }
}

void CProjectManagerController::OnSubControllerClosed(int, int) {
    getMainModel()->saveSettings();
}

} // namespace ORXApplications
