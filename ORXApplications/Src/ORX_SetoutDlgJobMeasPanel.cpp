/*
 * Holds the three tabbed pages of a running setting-out job and passes refreshes on to the page on
 * view. The pages share one job, which the panel only points to. rebuildPages is the full cycle of
 * removing, creating and selecting, and createPages expects the old pages to be gone.
 */
#include "ORX_SetoutDlgJobMeasPanel.h"

#include "ORX_AppTexts.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_SetoutDlgJob1.h"
#include "ORX_SetoutDlgJob2.h"
#include "ORX_SetoutDlgJob3.h"
#include "ORX_SetoutMeasJob.h"

#include "HalAssert.h"
#include "UtlTrace.h"

#include <exception>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetoutDlgJobMeasPanel";

} // namespace

// The page pointers stay null until createPages runs. A bad job is reported but construction goes
// on, so CreateControls allows for a null job.
CSetoutDlgJobMeasPanel::CSetoutDlgJobMeasPanel(CMainModel* pModel, CSOMeasJob* pMJ)
    : CDialogBaseTabbed(pModel), m_pMJ(pMJ), m_pJob1(nullptr), m_pJob2(nullptr), m_pJob3(nullptr) {
    if (!(pMJ && pMJ->isInitialized())) {
        HAL_Assert("pMJ->isInitialized()", 0, 0, c_szSource, __LINE__);
    }
}

// Pages still added go with the platform's tabbed dialog; removed ones were deleted by removePages.
CSetoutDlgJobMeasPanel::~CSetoutDlgJobMeasPanel() = default;

void CSetoutDlgJobMeasPanel::CreateControls() {
    CDialogBaseTabbed::CreateControls();
    // Stays as the title when the lookup of the name throws.
    StringC title(L"*HC* Unknown Type");
    try {
        title = getMainModel()->getLabelProvider()->standaloneJobTypeName(m_pMJ ? m_pMJ->getTaskType() : -1);
    } catch (const std::exception& error) {
        // Only a damaged archive holds a task type without a name.
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CSetoutDlgJobMeasPanel::CreateControls: %s\n",
                  error.what());
    }
    SetTitle(title);
}

void CSetoutDlgJobMeasPanel::RefreshValues() {
    // Without a current page, as before createPages, only the base class is refreshed.
    if (GUI::BaseDialogC* page = GetCurrentPageDialog()) {
        page->RefreshValues();
    }
    CDialogBaseTabbed::RefreshValues();
}

void CSetoutDlgJobMeasPanel::OnPageChanged(int position) {
    CDialogBaseTabbed::OnPageChanged(position);
    RefreshValues();
}

// The order of the AddPage calls sets the tab positions, so selectPage(0) brings up the first page
// made here.
void CSetoutDlgJobMeasPanel::createPages() {
    CMainModel* model = getMainModel();
    m_pJob1 = new CSetoutDlgJob1(model, m_pMJ);
    m_pJob2 = new CSetoutDlgJob2(model, m_pMJ);
    m_pJob3 = new CSetoutDlgJob3(model, m_pMJ);
    AddPage(m_pJob1, getAppText(32));
    AddPage(m_pJob2, getAppText(31));
    AddPage(m_pJob3, getAppText(159));
}

// Call only once the pages are out of the tabs. Clearing the pointers makes a second call
// harmless.
void CSetoutDlgJobMeasPanel::deletePages() {
    delete m_pJob1;
    delete m_pJob2;
    delete m_pJob3;
    m_pJob1 = nullptr;
    m_pJob2 = nullptr;
    m_pJob3 = nullptr;
}

void CSetoutDlgJobMeasPanel::removePages() {
    const int count = GetPageCount();
    bool removed = false;
    for (int i = 0; i < count; ++i) {
        // Position 0 each time, because the remaining tabs move up. The count is taken beforehand:
        // with three tabs, a limit read anew in each round would end the loop after two removals.
        if (RemovePage(0)) {
            removed = true;
        } else {
            HAL_Assert("RemovePage(0)", 0, 0, c_szSource, __LINE__);
        }
    }
    if (removed) {
        deletePages();
    }
}

void CSetoutDlgJobMeasPanel::rebuildPages() {
    removePages();
    createPages();
    selectPage(0);
}

void CSetoutDlgJobMeasPanel::selectPage(int position) {
    SelectPage(position);
    // Fills the newly selected page at once, whether or not the platform reports the selection
    // through OnPageChanged.
    RefreshValues();
}

} // namespace ORXApplications
