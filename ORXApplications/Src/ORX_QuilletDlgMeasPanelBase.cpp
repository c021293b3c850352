/*
 * Assembles the measurement panel's tabs to suit the scan kind and the heading, keeps the shown
 * tab across rebuilds, and reports tab changes and digit keys to the observers of its notifier.
 * rebuildPages removes, adds and selects in that order; the page update opened by the removal ends
 * in the selection step. The survey model is only passed on to the value pages, while the scan
 * kind from the profile-scan model decides both the tabs and the title.
 */
#include "ORX_QuilletDlgMeasPanelBase.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"
#include "ORX_MapDlgBase.h"
#include "ORX_QuilletDlgMeas1Base.h"
#include "ORX_QuilletDlgMeas2Base.h"
#include "ORX_QuilletDlgMeas3Base.h"
#include "ORX_QuilletDlgMeas4Base.h"
#include "ORX_QuilletDlgMeas4VertShaft.h"
#include "ORX_QuilletModel.h"

#include "GuiKeys.h"
#include "HalAssert.h"

#include "ProjectHelper.h"

#include <new>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletDlgMeasPanelBase";

// These are the values getScanKind is compared with when the tabs and the titles are chosen.
constexpr int c_nVerticalProfile = 0;
constexpr int c_nHorizontalProfile = 1;
constexpr int c_nStringScan = 2;

constexpr int c_nTabTextAngles = 174;
constexpr int c_nTabTextDistances = 167;
constexpr int c_nTabTextCoordinates = 163;
constexpr int c_nTabTextAxis = 162;
constexpr int c_nTabTextMap = 220;

// A page of the panel; a failed allocation is reported with the page's line and gives none.
template <typename Page> Page* createPage(CMainModel* model, TBL::SurveyModelC* surveyModel, int line) {
    // The nothrow form gives null instead of an exception, so callers must test the page before
    // adding it.
    Page* page = new (std::nothrow) Page(model, surveyModel);
    if (!page) {
        HAL_Assert("pDlg", 0, 0, c_szSource, line);
    }
    return page;
}

// Deletes a page no tabbed dialog holds any more; one still held goes with the panel.
template <typename Page> void deleteRemoved(Page*& page) {
    if (page && !page->GetTabbedOwner()) {
        delete page;
    }
    page = nullptr;
}

} // namespace

// The panel starts without pages; they appear with the first rebuildPages.
CQuilletDlgMeasPanelBase::CQuilletDlgMeasPanelBase(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel)
    : CDialogBaseTabbed(pModel), m_pSurveyModel(pSurveyModel), m_pPage1(nullptr), m_pPage2(nullptr),
      m_pPage3(nullptr), m_pPage4(nullptr), m_pPage4Shaft(nullptr), m_pMapPage(nullptr) {}

CQuilletDlgMeasPanelBase::~CQuilletDlgMeasPanelBase() {
    // A panel that never had a page, or has lost them all, leaves the stored tab alone.
    if (GetCurrentPage() >= 0) {
        getQuilletModel()->setMeasPanelTab(GetCurrentPage());
    }
    getMainModel()->saveSettings();
}

void CQuilletDlgMeasPanelBase::rebuildPages() {
    removePages();
    addPages();
    selectStoredPage();
}

void CQuilletDlgMeasPanelBase::removePages() {
    // Has to be read before the pages go, as it is the tab to return to.
    const int tab = GetCurrentPage();
    const int pages = GetPageCount();
    BeginPageUpdate();
    for (int i = 0; i < pages; ++i) {
        // The first position is removed each time because the remaining pages move up; counting
        // upwards would skip every second page.
        if (!RemovePage(0)) {
            HAL_Assert("RemovePage(0)", 0, 0, c_szSource, 175);
        }
    }
    // On the first build there is no shown tab, so the one from the settings stays for
    // selectStoredPage.
    if (pages > 0) {
        getQuilletModel()->setMeasPanelTab(tab);
        getMainModel()->saveSettings();
        deletePages();
    }
}

void CQuilletDlgMeasPanelBase::deletePages() {
    deleteRemoved(m_pPage1);
    deleteRemoved(m_pPage2);
    deleteRemoved(m_pPage3);
    deleteRemoved(m_pPage4);
    // addPages makes at most one of the two axis pages; the other pointer is null and passes
    // through unchanged.
    deleteRemoved(m_pPage4Shaft);
    deleteRemoved(m_pMapPage);
}

void CQuilletDlgMeasPanelBase::addPages() {
    CMainModel* model = getMainModel();
    // The order of adding fixes the tab positions: with every page created, angles 0, distances 1,
    // coordinates 2, axis 3 and map 4.
    m_pPage1 = createPage<CQuilletDlgMeas1Base>(model, m_pSurveyModel, 59);
    m_pPage2 = createPage<CQuilletDlgMeas2Base>(model, m_pSurveyModel, 66);
    m_pPage3 = createPage<CQuilletDlgMeas3Base>(model, m_pSurveyModel, 73);
    if (m_pPage1) {
        AddPage(m_pPage1, getAppText(c_nTabTextAngles));
    }
    if (m_pPage2) {
        AddPage(m_pPage2, getAppText(c_nTabTextDistances));
    }
    if (m_pPage3) {
        AddPage(m_pPage3, getAppText(c_nTabTextCoordinates));
    }
    const int kind = getQuilletModel()->getScanKind();
    const ORXApplicationsBusiness::ProjectHelper* project = model->getProjectHelper();
    // Without a project there is no axis to refer to, so the panel ends with the first three tabs.
    if (!project->projectIsSet()) {
        return;
    }
    const bool shaft = project->currentHeadingType() == ORXApplicationsBusiness::HeadingTypeShaft;
    // A string scan gets the axis and map tabs in a tube and in a shaft. A vertical profile (0)
    // gets them only outside a shaft, a horizontal one (1) only in a shaft; the other pairings
    // keep three tabs.
    if (!shaft && (kind == c_nStringScan || kind == c_nVerticalProfile)) {
        m_pPage4 = createPage<CQuilletDlgMeas4Base>(model, m_pSurveyModel, 80);
        if (m_pPage4) {
            AddPage(m_pPage4, getAppText(c_nTabTextAxis));
        }
    } else if (shaft && (kind == c_nStringScan || kind == c_nHorizontalProfile)) {
        m_pPage4Shaft = createPage<CQuilletDlgMeas4VertShaft>(model, m_pSurveyModel, 87);
        if (m_pPage4Shaft) {
            AddPage(m_pPage4Shaft, getAppText(c_nTabTextAxis));
        }
    } else {
        return;
    }
    m_pMapPage = new CMapDlgBase();
    AddPage(m_pMapPage, getAppText(c_nTabTextMap));
}

void CQuilletDlgMeasPanelBase::selectStoredPage() {
    EndPageUpdate();
    int tab = getQuilletModel()->getMeasPanelTab();
    // The number of tabs varies between rebuilds: a stored map tab 4 does not fit a panel of
    // three, whose range is 0 to 2, and falls back to the first.
    if (tab < 0 || tab >= GetPageCount()) {
        tab = 0;
    }
    SelectPage(tab);
    RefreshValues();
}

void CQuilletDlgMeasPanelBase::setAlternativeTitle() {
    // A string scan has no title here, so it keeps the one already set.
    switch (getQuilletModel()->getScanKind()) {
        case c_nVerticalProfile:
            SetTitle(122);
            break;
        case c_nHorizontalProfile:
            SetTitle(121);
            break;
        default:
            break;
    }
}

void CQuilletDlgMeasPanelBase::setScanTitle() {
    switch (getQuilletModel()->getScanKind()) {
        case c_nVerticalProfile:
            SetTitle(179);
            break;
        case c_nHorizontalProfile:
            SetTitle(326);
            break;
        case c_nStringScan:
            SetTitle(120);
            break;
        default:
            break;
    }
}

void CQuilletDlgMeasPanelBase::CreateControls() {
    CDialogBaseTabbed::CreateControls();
    // The title is chosen when the controls are created; a later change of scan kind needs another
    // call.
    setScanTitle();
}

void CQuilletDlgMeasPanelBase::RefreshValues() {
    // Only the visible page is refreshed; a hidden one catches up in OnPageChanged.
    if (GUI::BaseDialogC* page = GetCurrentPageDialog()) {
        page->RefreshValues();
    }
    CDialogBaseTabbed::RefreshValues();
}

void CQuilletDlgMeasPanelBase::OnPageChanged(int position) {
    // Observers get 1 for the axis and map tabs and 0 for the others, before the page itself is
    // refreshed.
    m_notifier.Notify(c_nCommandPageChanged,
                      position == c_nAxisTabIndex || position == c_nMapTabIndex ? 1 : 0);
    if (GUI::BaseDialogC* page = GetPage(position)) {
        page->RefreshValues();
    }
    CDialogBaseTabbed::OnPageChanged(position);
}

int CQuilletDlgMeasPanelBase::OnKey(int code, bool pressed) {
    // Sends the digit itself on the press only, so the release does not repeat it: the key for 7
    // gives KEY_DIGIT_0 + 7 and sends 7. This relies on the digit codes being consecutive.
    if (pressed && code >= GUI::KEY_DIGIT_0 && code <= GUI::KEY_DIGIT_9) {
        m_notifier.Notify(c_nCommandDigit, code - GUI::KEY_DIGIT_0);
    }
    // Digits are also left to the platform, so they still reach its own key handling.
    return 1;
}

} // namespace ORXApplications
