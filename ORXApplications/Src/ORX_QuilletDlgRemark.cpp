/*
 * Collects a remark and the kind of record it applies to, and keeps both in members that can be
 * read through the getters after the page has closed. CreateControls builds the two lines and ends
 * by filling them through RefreshValues; F1 runs StoreValues before closing, so the getters return
 * what was last on the screen.
 */
#include "ORX_QuilletDlgRemark.h"

#include "ORX_AppTexts.h"

#include "GuiComboLine.h"
#include "GuiKeys.h"

namespace ORXApplications {

namespace {

constexpr int c_nTitle = 347;
constexpr int c_nLabelRemark = 142;
constexpr int c_nLabelChoice = 141;
constexpr int c_nEntryMeasurement = 0;
constexpr int c_nEntryPosition = 1;
constexpr int c_nTextMeasurement = 139;
constexpr int c_nTextPosition = 138;
constexpr int c_nKeyOk = 5194;

} // namespace

CQuilletDlgRemark::CQuilletDlgRemark(CMainModel* pModel)
    : CDialogBaseStandard(pModel), m_pRemarkLine(nullptr), m_pChoiceLine(nullptr), m_bForPosition(false) {
    SetTitle(c_nTitle);
}

CQuilletDlgRemark::~CQuilletDlgRemark() = default;

void CQuilletDlgRemark::CreateControls() {
    CDialogBaseStandard::CreateControls();
    // The null checks keep a repeated CreateControls from adding the lines a second time.
    if (!m_pRemarkLine) {
        m_pRemarkLine = new GUI::ComboLineCtrlC(GUI::COMBO_TEXT);
        m_pRemarkLine->GetWidget()->SetId(c_nRemarkLineId);
        m_pRemarkLine->SetLabel(getAppText(c_nLabelRemark));
        AddLine(m_pRemarkLine);
    }
    if (!m_pChoiceLine) {
        m_pChoiceLine = new GUI::ComboLineCtrlC(GUI::COMBO_CHOICE);
        m_pChoiceLine->GetWidget()->SetId(c_nChoiceLineId);
        m_pChoiceLine->SetLabel(getAppText(c_nLabelChoice));
        m_pChoiceLine->GetChoiceCtrl()->AddEntry(c_nEntryMeasurement, getAppText(c_nTextMeasurement));
        m_pChoiceLine->GetChoiceCtrl()->AddEntry(c_nEntryPosition, getAppText(c_nTextPosition));
        AddLine(m_pChoiceLine);
    }
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, c_nKeyOk);
    updateFunctionKeys();
    RefreshValues();
}

void CQuilletDlgRemark::RefreshValues() {
    // The constructor creates no lines, so a refresh or store that comes before CreateControls has
    // to pass over the null pointers.
    if (m_pRemarkLine) {
        m_pRemarkLine->GetTextCtrl()->SetText(m_strRemark);
    }
    if (m_pChoiceLine) {
        m_pChoiceLine->GetChoiceCtrl()->SelectKey(m_bForPosition ? c_nEntryPosition : c_nEntryMeasurement);
    }
    CDialogBaseStandard::RefreshValues();
}

void CQuilletDlgRemark::StoreValues() {
    CDialogBaseStandard::StoreValues();
    if (m_pRemarkLine) {
        m_strRemark = m_pRemarkLine->GetTextCtrl()->GetText();
    }
    if (m_pChoiceLine) {
        // Only key 1 selects the position; any other result, such as no selection, counts as the
        // measurement.
        m_bForPosition = m_pChoiceLine->GetChoiceCtrl()->GetSelectedKey() == c_nEntryPosition;
    }
}

void CQuilletDlgRemark::OnF1Pressed() {
    StoreValues();
    Close(GUI::RESULT_OK);
}

} // namespace ORXApplications
