/*
 * Shows the current angles and distance, lets the user trigger a distance measurement and keeps a
 * remark for the point. Values come from the controller through updateValues, while the remark
 * travels between its line and m_strRemark in RefreshValues and StoreValues. Two flags steer this:
 * m_bEditing holds back refreshes during an edit, and m_bShown decides whether edit notifications
 * are followed at all.
 */
#include "ORX_QuilletDlgSinglePoint.h"

#include "ORX_AppTexts.h"
#include "ORX_MeasControllerBase.h"
#include "ORX_QuilletDlgMeasurementBase.h"

#include "GuiComboLine.h"
#include "GuiKeys.h"
#include "TpiMeasData.h"

namespace ORXApplications {

namespace {

constexpr int c_nTitle = 137;
constexpr int c_nLabelV = 177;
constexpr int c_nLabelHz = 176;
constexpr int c_nLabelDistance = 175;
constexpr int c_nLabelRemark = 142;
constexpr int c_nKeyOk = 5194;
constexpr int c_nKeyMeasure = 278;

// The page's own validity bits: 1 the vertical angle, 2 the horizontal angle, 8 the slope distance.
constexpr unsigned int c_nValidV = 1;
constexpr unsigned int c_nValidHz = 2;
constexpr unsigned int c_nValidDistance = 8;

GUI::ComboLineCtrlC* displayLine(int kind, int label) {
    auto* line = new GUI::ComboLineCtrlC(kind);
    line->SetLabel(getAppText(label));
    line->SetLineMode(GUI::LINE_DISPLAY_ONLY);
    return line;
}

} // namespace

CQuilletDlgSinglePoint::CQuilletDlgSinglePoint(CMainModel* pModel, CMeasControllerBase* pController)
    : CDialogBaseStandard(pModel), m_bShown(false), m_bEditing(false), m_pVLine(nullptr), m_pHzLine(nullptr),
      m_pDistanceLine(nullptr), m_pRemarkLine(nullptr), m_pController(pController), m_bMeasured(false),
      m_remarkObserver(this, &CQuilletDlgSinglePoint::onRemarkEdit) {
    SetTitle(c_nTitle);
    // The lines exist from construction on, because RefreshValues and StoreValues use the remark
    // line without a null check.
    createLines();
}

CQuilletDlgSinglePoint::~CQuilletDlgSinglePoint() = default;

void CQuilletDlgSinglePoint::createLines() {
    // Runs from the constructor and again from CreateControls; the null checks keep each line and
    // the observer from being added twice, while the function keys are set anew each time.
    if (!m_pVLine) {
        m_pVLine = displayLine(GUI::COMBO_V_ANGLE, c_nLabelV);
        AddLine(m_pVLine);
    }
    if (!m_pHzLine) {
        m_pHzLine = displayLine(GUI::COMBO_HZ_ANGLE, c_nLabelHz);
        AddLine(m_pHzLine);
    }
    if (!m_pDistanceLine) {
        m_pDistanceLine = displayLine(GUI::COMBO_DISTANCE, c_nLabelDistance);
        AddLine(m_pDistanceLine);
    }
    if (!m_pRemarkLine) {
        m_pRemarkLine = new GUI::ComboLineCtrlC(GUI::COMBO_TEXT);
        m_pRemarkLine->GetWidget()->SetId(c_nRemarkLineId);
        m_pRemarkLine->SetLabel(getAppText(c_nLabelRemark));
        AddLine(m_pRemarkLine);
        m_pRemarkLine->GetSubject()->Attach(&m_remarkObserver);
    }
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, c_nKeyOk);
    setFunctionKey(1, c_nKeyMeasure);
    updateFunctionKeys();
}

void CQuilletDlgSinglePoint::CreateControls() {
    CDialogBaseStandard::CreateControls();
    createLines();
    RefreshValues();
    // Set last, so edit notifications raised while the lines are being filled are ignored.
    m_bShown = true;
}

void CQuilletDlgSinglePoint::updateValues() {
    const TPI::MeasDataC data = m_pController ? m_pController->getCurrentMeasData() : TPI::MeasDataC();
    // Each value is judged by its own bit: a validity of 3 marks both angles as valid and the
    // distance as not, since 3 & 8 is 0.
    const unsigned int valid = data.GetValidity();
    CQuilletDlgMeasurementBase::showNumber(m_pVLine, (valid & c_nValidV) != 0, data.GetV());
    CQuilletDlgMeasurementBase::showNumber(m_pHzLine, (valid & c_nValidHz) != 0, data.GetHz());
    CQuilletDlgMeasurementBase::showNumber(m_pDistanceLine, (valid & c_nValidDistance) != 0,
                                           data.GetSlopeDistance());
}

void CQuilletDlgSinglePoint::RefreshValues() {
    // Setting the remark text during an edit would replace what the user is typing with the last
    // stored remark.
    if (m_bEditing) {
        return;
    }
    CDialogBaseStandard::RefreshValues();
    updateValues();
    m_pRemarkLine->GetTextCtrl()->SetText(m_strRemark);
}

void CQuilletDlgSinglePoint::StoreValues() {
    CDialogBaseStandard::StoreValues();
    m_strRemark = m_pRemarkLine->GetTextCtrl()->GetText();
}

void CQuilletDlgSinglePoint::OnShow() {
    CDialogBaseStandard::OnShow();
    m_bShown = true;
}

void CQuilletDlgSinglePoint::OnHide() {
    // Cleared before the base class hides the page, so notifications raised by hiding no longer
    // store anything.
    m_bShown = false;
    CDialogBaseStandard::OnHide();
}

void CQuilletDlgSinglePoint::OnF1Pressed() {
    StoreValues();
    Close(GUI::RESULT_OK);
}

void CQuilletDlgSinglePoint::OnF2Pressed() {
    // Taken even when the distance fails: the controller then finds no distance to store.
    m_bMeasured = true;
    if (m_pController) {
        m_pController->measDistance();
    }
    // Updates the value lines directly instead of through RefreshValues, which would return early
    // during an edit and otherwise reset the remark line.
    updateValues();
}

void CQuilletDlgSinglePoint::detachObservers() {
    m_bShown = false;
    // Without a subject the observer is attached to nothing and there is nothing to detach.
    if (OBS::SubjectC* subject = m_remarkObserver.GetSubject()) {
        subject->Detach(&m_remarkObserver);
    }
}

void CQuilletDlgSinglePoint::onRemarkEdit(int command, int) {
    // While the page is not shown the test stops at m_bShown, so followRemarkEdit is not called.
    // The remark is stored only when that call returns true.
    if (m_bShown && followRemarkEdit(command, m_bEditing)) {
        StoreValues();
    }
}

} // namespace ORXApplications
