/*
 * Leads the user from a job list to the point list of the chosen job and keeps the point picked
 * there. OnDialogResult drives the flow: it takes the result out of the page that ended and calls
 * showPage for the next one. The chosen database is the state the two pages share, and it has to
 * be set before the point page is built.
 */
#include "ORX_PointSelectionController.h"

#include "ORX_DlgDBSelection.h"
#include "ORX_DlgPointSelection.h"

#include "GuiKeys.h"
#include "HalAssert.h"

namespace ORXApplications {

namespace {
const char* const c_szSource = "ORX_PointSelectionController";
// Pages are registered with the platform's page flag 0.
constexpr int c_nPageFlag = 0;
} // namespace

CPointSelectionController::CPointSelectionController(CMainModel* pModel)
    : CControllerBase(pModel), m_pDlgDBSelection(nullptr), m_pDatabase(nullptr),
      m_pDlgPointSelection(nullptr), m_bPointSelected(false) {}

void CPointSelectionController::OnActivate() {
    showPage(c_nPageJob);
}

void CPointSelectionController::OnClose(int result) {
    GUI::ControllerC::OnClose(result);
}

void CPointSelectionController::showPage(int index) {
    if (GetCurrentPageIndex() == index) {
        HAL_Assert("false", 0, 0, c_szSource, 0);
    } else {
        RemoveAllPages();
        // Both pointers are cleared along with the pages, so at most one is set and it belongs to
        // the page added below.
        m_pDlgDBSelection = nullptr;
        m_pDlgPointSelection = nullptr;
        if (index == c_nPageJob) {
            m_pDatabase = nullptr;
            m_pDlgDBSelection = new CDlgDBSelection(getMainModel());
            AddPage(c_nPageJob, m_pDlgDBSelection, c_nPageFlag);
        } else if (index == c_nPagePoint) {
            m_pDlgPointSelection = new CDlgPointSelection(getMainModel(), m_pDatabase);
            AddPage(c_nPagePoint, m_pDlgPointSelection, c_nPageFlag);
        }
    }
    ShowPage(index);
}

void CPointSelectionController::OnDialogResult(int page, int result) {
    if (page == c_nPageJob) {
        if (result == GUI::RESULT_OK && m_pDlgDBSelection) {
            // Must be read before showPage, which removes the job page and clears its pointer.
            m_pDatabase = m_pDlgDBSelection->getSelectedDatabase();
            showPage(c_nPagePoint);
        }
        // Otherwise no page follows, so the controller ends.
        return;
    }
    if (page == c_nPagePoint) {
        if (result == GUI::RESULT_OK) {
            m_bPointSelected = true;
            if (m_pDlgPointSelection) {
                // The coordinate is copied into the controller, so the owner can ask for it
                // without the page.
                m_SelectedPoint = m_pDlgPointSelection->getSelectedPoint();
            }
        } else if (result == CDlgPointSelection::c_nNoPoint) {
            m_bPointSelected = false;
        } else {
            showPage(c_nPageJob);
        }
    }
}

} // namespace ORXApplications
