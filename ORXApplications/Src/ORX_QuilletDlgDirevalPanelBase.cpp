/*
 * Builds the two pages of the evaluation panel, swaps them for new ones on request and turns the
 * paging keys into notifier commands. A rebuild must run removal, creation and selection in that
 * order: removal opens a page update that the selection step closes, and it stores the shown tab
 * that the selection step reads back. The page pointers do not own a page while a tabbed dialog
 * holds it.
 */
#include "ORX_QuilletDlgDirevalPanelBase.h"

#include "ORX_AppTexts.h"
#include "ORX_DrawDialog.h"
#include "ORX_MainModel.h"
#include "ORX_MapDlgBase.h"
#include "ORX_QuilletModel.h"

#include "GuiKeys.h"
#include "HalAssert.h"

#include "ConstructionStage.h"
#include "ProjectHelper.h"
#include "TheoreticalProfile.h"

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletDlgDirevalPanelBase";
constexpr int c_nTabDiagram = 221;
constexpr int c_nTabMap = 222;
constexpr int c_nTitleProfile = 291;
constexpr int c_nTitleStage = 288;

// Deletes a page no tabbed dialog holds any more.
template <typename Page> void deleteRemoved(Page*& page) {
    // A page that still has an owner is left to it; deleting it here as well would free it twice.
    // The pointer is cleared in both cases.
    if (page && !page->GetTabbedOwner()) {
        delete page;
    }
    page = nullptr;
}

} // namespace

CQuilletDlgDirevalPanelBase::CQuilletDlgDirevalPanelBase(CMainModel* pModel)
    : CDialogBaseTabbed(pModel), m_pDrawDialog(nullptr), m_pMapDialog(nullptr) {}

CQuilletDlgDirevalPanelBase::~CQuilletDlgDirevalPanelBase() {
    // The pages still added go with the tabbed dialog.
    if (GetCurrentPage() >= 0) {
        // Reached only with a page shown, so a panel without pages leaves the stored tab as it
        // was.
        getQuilletModel()->setEvalPanelTab(GetCurrentPage());
    }
    getMainModel()->saveSettings();
}

void CQuilletDlgDirevalPanelBase::CreateControls() {
    CDialogBaseTabbed::CreateControls();
    updateTitle();
}

void CQuilletDlgDirevalPanelBase::RefreshValues() {
    if (GUI::BaseDialogC* page = GetCurrentPageDialog()) {
        page->RefreshValues();
    }
    CDialogBaseTabbed::RefreshValues();
}

int CQuilletDlgDirevalPanelBase::OnKey(int code, bool pressed) {
    if (code != GUI::KEY_PAGE_DOWN && code != GUI::KEY_PAGE_UP) {
        return 1;
    }
    // The platform delivers a key pressed, then released: one command a key.
    if (pressed) {
        m_notifier.Notify(code == GUI::KEY_PAGE_DOWN ? c_nCommandNextProfile : c_nCommandPreviousProfile, 0);
    }
    // The release counts as handled too, though it sends nothing.
    return 0;
}

void CQuilletDlgDirevalPanelBase::rebuildPages() {
    removePages();
    createPages();
    selectStoredTab();
}

void CQuilletDlgDirevalPanelBase::removePages() {
    // Tab and count are read before the loop, because the removals change both.
    const int tab = GetCurrentPage();
    const int pages = GetPageCount();
    BeginPageUpdate();
    for (int i = 0; i < pages; ++i) {
        // Position 0 each time: the pages behind move up after a removal, so two passes take both.
        if (!RemovePage(0)) {
            HAL_Assert("RemovePage(0)", 0, 0, c_szSource, 1);
        }
    }
    // The first build finds no pages and must not store its tab over the saved one.
    if (pages > 0) {
        getQuilletModel()->setEvalPanelTab(tab);
        getMainModel()->saveSettings();
        deleteRemoved(m_pDrawDialog);
        deleteRemoved(m_pMapDialog);
    }
}

void CQuilletDlgDirevalPanelBase::createPages() {
    m_pDrawDialog = new CDrawDialog(getMainModel());
    AddPage(m_pDrawDialog, getAppText(c_nTabDiagram));
    m_pMapDialog = new CMapDlgBase();
    AddPage(m_pMapDialog, getAppText(c_nTabMap));
}

void CQuilletDlgDirevalPanelBase::selectStoredTab() {
    EndPageUpdate();
    int tab = getQuilletModel()->getEvalPanelTab();
    // A stored tab the panel has not (stored settings of another build) shows the first one.
    if (tab < 0 || tab >= GetPageCount()) {
        // Two pages allow tabs 0 and 1, so a stored 2 or -1 ends here.
        tab = 0;
    }
    SelectPage(tab);
    RefreshValues();
}

void CQuilletDlgDirevalPanelBase::updateTitle() {
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    if (!project->projectIsSet()) {
        return;
    }
    const auto stage = project->currentConstructionStage();
    // The check for an empty list has to come before front().
    if (stage->artifical() && !stage->theoreticalProfiles().empty()) {
        SetTitle(formatTextValue(c_nTitleProfile, stage->theoreticalProfiles().front()->name()));
    } else {
        SetTitle(formatTextValue(c_nTitleStage, stage->name()));
    }
}

} // namespace ORXApplications
