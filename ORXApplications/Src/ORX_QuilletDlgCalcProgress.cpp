/*
 * Runs the whole recalculation inside one timer tick: OnShow starts the timer, onTimer calls
 * calculate, and the page closes when that returns. Calculate overwrites the tunnel points in the
 * shared point cache, refreshing the text and progress line for each index, and finally sorts the
 * cache. The counters m_nTotal and m_nCurrent are the only link between the loop and the display.
 */
#include "ORX_QuilletDlgCalcProgress.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"
#include "ORX_QuilletModel.h"
#include "ORX_TextLine.h"

#include "GuiComboLine.h"
#include "GuiEditString.h"
#include "GuiKeys.h"
#include "HalAssert.h"

#include "ProjectHelper.h"

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletDlgCalcProgress";
constexpr int c_nTitle = 78;
constexpr int c_nTextPoint = 130;
constexpr int c_nTextOf = 129;
constexpr int c_nProgressLabel = 135;
constexpr int c_nKeyCancel = 5263;
constexpr int c_nTimerTicks = 10;

} // namespace

CQuilletDlgCalcProgress::CQuilletDlgCalcProgress(CMainModel* pModel)
    : CDialogBaseStandard(pModel), m_pTextLine(nullptr), m_pProgressLine(nullptr),
      m_strPoint(getAppText(c_nTextPoint)), m_strOf(getAppText(c_nTextOf)), m_nTotal(1), m_nCurrent(0),
      m_pTimerObserver(new OBS::ObserverC<CQuilletDlgCalcProgress>(this, &CQuilletDlgCalcProgress::onTimer)) {
    SetTitle(c_nTitle);
}

CQuilletDlgCalcProgress::~CQuilletDlgCalcProgress() {
    // The timer stops before its observer is deleted, so no tick can reach a deleted object.
    m_Timer.Stop();
    delete m_pTimerObserver;
}

void CQuilletDlgCalcProgress::CreateControls() {
    CDialogBaseStandard::CreateControls();
    SetLineSpacing(16);
    if (!m_pTextLine) {
        m_pTextLine = newDisplayTextLine();
        AddLine(m_pTextLine);
    }
    if (!m_pProgressLine) {
        m_pProgressLine = new GUI::ComboLineCtrlC(GUI::COMBO_PROGRESS);
        AddLine(m_pProgressLine);
        m_pProgressLine->SetLabel(getAppText(c_nProgressLabel));
        m_pProgressLine->SetLineMode(GUI::LINE_DISPLAY_ONLY);
    }
    m_Timer.GetSubject()->Attach(m_pTimerObserver);
    clearFunctionKeys(GetFunctionKeyI());
    // Key indices count from 0, so index 2 puts the label on F3.
    setFunctionKey(2, c_nKeyCancel);
    updateFunctionKeys();
    RefreshValues();
}

void CQuilletDlgCalcProgress::OnShow() {
    CDialogBaseStandard::OnShow();
    // Starting here rather than in CreateControls lets the page be shown before the calculation
    // occupies the program.
    m_Timer.Start(c_nTimerTicks, c_nTimerTicks);
}

void CQuilletDlgCalcProgress::RefreshValues() {
    CDialogBaseStandard::RefreshValues();
    if (m_pTextLine) {
        m_pTextLine->SetText(
            StringC::Format(L"%s %d %s %d", m_strPoint.Data(), m_nCurrent + 1, m_strOf.Data(), m_nTotal));
    }
    if (m_pProgressLine) {
        // The point in work counts as done, and the division drops fractions: the third of 8
        // points gives 3 · 100 / 8 = 37. An empty cache gives 100 instead of a division by 0.
        const int percent = m_nTotal != 0 ? (m_nCurrent + 1) * 100 / m_nTotal : 100;
        m_pProgressLine->GetProgressCtrl()->SetProgress(percent, 1);
    }
}

void CQuilletDlgCalcProgress::OnF3Pressed() {
    HAL_Assert("false", 0, 0, c_szSource, 1);
}

void CQuilletDlgCalcProgress::onTimer(int, int) {
    Close(calculate() ? GUI::RESULT_OK : GUI::RESULT_CANCEL);
}

bool CQuilletDlgCalcProgress::calculate() {
    // The timer repeats, so it is stopped first; otherwise a further tick could start the
    // calculation again.
    m_Timer.Stop();
    CPointCache& cache = getQuilletModel()->getPointCache();
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    // Without a project no point gets results, so none is shown with those of an earlier stage.
    const bool canCalculate = project->projectIsSet();
    m_nTotal = cache.getCount();
    m_nCurrent = 0;
    for (int i = 0; i < cache.getCount() && m_nCurrent < m_nTotal; ++i) {
        const zeplib::CZ3DCoordinate* coordinate = cache.getCoordinateAt(i);
        CTunnelPoint* tunnelPoint = cache.getTunnelPointAt(i);
        if (coordinate && tunnelPoint) {
            if (canCalculate) {
                calculateMeasuredPointResults(project->quilletCalculatorHelper(), *coordinate, *tunnelPoint);
                // The correction is added to the freshly calculated distance, so repeating the
                // calculation against another stage does not add it twice.
                tunnelPoint->m_ProfileDistance =
                    tunnelPoint->m_ProfileDistance.Double() + cache.getCorrectionValueAt(i);
            } else {
                tunnelPoint->invalidate();
            }
        }
        RefreshValues();
        // Entries lacking a coordinate or tunnel point are passed over but still counted, which
        // keeps the display in step with the index.
        ++m_nCurrent;
    }
    // Sorting waits until the loop is over, because the loop addresses points by index and a
    // reordering would make it skip or repeat some.
    cache.sortByDeroledDistance();
    return true;
}

} // namespace ORXApplications
