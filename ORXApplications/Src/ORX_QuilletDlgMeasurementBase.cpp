/*
 * Builds and refreshes the lines that the value pages of a running scan share, and protects a
 * remark being typed from arriving values. createCommonControls chooses the lines by scan kind and
 * parallel state, and the later refresh fills whichever pointers are set, so a null pointer
 * records that a line does not apply. Values come from the quillet model at each refresh, and the
 * remark goes back to it through StoreValues. The remark line's notifications drive m_bEditing,
 * which holds back the refresh, while m_bShown decides whether those notifications count.
 */
#include "ORX_QuilletDlgMeasurementBase.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"
#include "ORX_QuilletModel.h"
#include "ORX_TextLine.h"

#include "GuiComboLine.h"
#include "GuiEditString.h"
#include "TblSurveyModel.h"
#include "TpiMeasData.h"

namespace ORXApplications {

namespace {

constexpr int c_nStringScan = 2;
constexpr int c_nDecreasing = 1;
constexpr int c_nConstantSpacing = 1;
constexpr int c_nCorrectionSubtracted = 0;
constexpr int c_nCorrectionDisk = 1;
constexpr int c_nCorrectionNone = 2;
// The edit notification of an edit going on, which some platforms send besides the start (4).
constexpr int c_nEditChanging = 5;
// The line spacing of the system's pages.
constexpr int c_nLineSpacing = 16;

constexpr int c_nTextPosition = 172;
constexpr int c_nTextMeasurement = 171;
constexpr int c_nTextPoint = 170;
constexpr int c_nLabelRemark = 142;
constexpr int c_nLabelProgress = 135;
constexpr int c_nLabelStep = 173;
constexpr int c_nLabelParallelTarget = 136;
constexpr int c_nLabelCorrectionSubtracted = 117;
constexpr int c_nLabelCorrectionDisk = 119;
constexpr int c_nLabelCorrection = 344;

int correctionLabel(int type) {
    switch (type) {
        case c_nCorrectionSubtracted:
            return c_nLabelCorrectionSubtracted;
        case c_nCorrectionDisk:
            return c_nLabelCorrectionDisk;
        default:
            return c_nLabelCorrection;
    }
}

// A line is read through the control of its own kind. Callers can therefore set a number without
// knowing whether the line was made for a distance or an angle; any kind other than distance is
// taken as an angle.
GUI::NumberCtrlC* numberOf(GUI::ComboLineCtrlC* line) {
    if (line->GetKind() == GUI::COMBO_DISTANCE) {
        return line->GetDistanceCtrl();
    }
    return line->GetAngleCtrl();
}

} // namespace

// A cancelled edit returns true just as a confirmed one does, so the caller stores whatever text
// the line holds afterwards. Other notifications leave the flag as it was.
bool followRemarkEdit(int command, bool& editing) {
    switch (command) {
        case GUI::LINE_EDIT_STARTED:
        case c_nEditChanging:
            editing = true;
            return false;
        case GUI::LINE_EDIT_CONFIRMED:
        case GUI::LINE_EDIT_CANCELLED:
            editing = false;
            return true;
        default:
            return false;
    }
}

// The three words of the position line are fetched once here, because updateCommonValues formats
// them again at each refresh.
CQuilletDlgMeasurementBase::CQuilletDlgMeasurementBase(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel)
    : CDialogBaseStandard(pModel), m_pPositionLine(nullptr), m_pStepLine(nullptr),
      m_pParallelTargetLine(nullptr), m_pProgressLine(nullptr), m_pCorrectionLine(nullptr),
      m_pRemarkLine(nullptr), m_remarkObserver(this, &CQuilletDlgMeasurementBase::onRemarkEdit),
      m_bEditing(false), m_pSurveyModel(pSurveyModel), m_strPositionWord(getAppText(c_nTextPosition)),
      m_strMeasurementWord(getAppText(c_nTextMeasurement)), m_strPointWord(getAppText(c_nTextPoint)),
      m_bShown(false), m_bSpacingApplied(false) {}

CQuilletDlgMeasurementBase::~CQuilletDlgMeasurementBase() = default;

int CQuilletDlgMeasurementBase::scanKind() const {
    return getQuilletModel()->getScanKind();
}

bool CQuilletDlgMeasurementBase::stepIsDistance() const {
    return getQuilletModel()->getStepMode(scanKind()) == c_nConstantSpacing;
}

GUI::ComboLineCtrlC* CQuilletDlgMeasurementBase::addValueLine(int kind, const StringC& label) {
    auto* line = new GUI::ComboLineCtrlC(kind);
    line->SetLabel(label);
    line->SetLineMode(GUI::LINE_DISPLAY_ONLY);
    AddLine(line);
    return line;
}

// The pointer is taken by reference, so the new line lands in the page's own member and a second
// call finds it set and adds nothing.
void CQuilletDlgMeasurementBase::ensureValueLine(GUI::ComboLineCtrlC*& line, int kind, int labelText) {
    if (!line) {
        line = addValueLine(kind, getAppText(labelText));
    }
}

void CQuilletDlgMeasurementBase::createCommonControls() {
    CQuilletModel* quillet = getQuilletModel();
    // getComment gives access to the model's own text, so this assignment empties the remark
    // there; the next refresh then shows an empty remark line.
    quillet->getComment() = StringC();
    GUI::StandardDialogC::CreateControls();
    if (!m_pPositionLine) {
        m_pPositionLine = newDisplayTextLine();
        AddLine(m_pPositionLine);
    }
    const int kind = scanKind();
    const bool parallel = quillet->getParallelActive();
    if (!parallel) {
        if (!m_pRemarkLine && kind == c_nStringScan) {
            m_pRemarkLine = new GUI::ComboLineCtrlC(GUI::COMBO_TEXT);
            m_pRemarkLine->GetWidget()->SetId(c_nRemarkLineId);
            m_pRemarkLine->SetLabel(getAppText(c_nLabelRemark));
            AddLine(m_pRemarkLine);
            m_pRemarkLine->GetSubject()->Attach(&m_remarkObserver);
        } else if (!m_bSpacingApplied) {
            SetLineSpacing(c_nLineSpacing);
            m_bSpacingApplied = true;
        }
        if (kind != c_nStringScan) {
            if (!m_pStepLine) {
                // The kind is fixed when the line is made. In constant spacing the same model
                // value is a distance, otherwise an angle, and numberOf later follows the line's
                // kind.
                m_pStepLine = addValueLine(stepIsDistance() ? GUI::COMBO_DISTANCE : GUI::COMBO_ANGLE,
                                           getAppText(c_nLabelStep));
            }
        } else if (!m_pCorrectionLine && quillet->getCorrectionType() != c_nCorrectionNone) {
            // The label is also fixed here by the correction type, while the value is read anew at
            // each refresh. With type 2 there is no correction to show and the line is left out.
            m_pCorrectionLine =
                addValueLine(GUI::COMBO_DISTANCE, getAppText(correctionLabel(quillet->getCorrectionType())));
        }
    } else {
        if (!m_pProgressLine) {
            m_pProgressLine = addValueLine(GUI::COMBO_PROGRESS, getAppText(c_nLabelProgress));
        }
        if (!m_pParallelTargetLine) {
            m_pParallelTargetLine = addValueLine(GUI::COMBO_DISTANCE, getAppText(c_nLabelParallelTarget));
        }
    }
    // The page counts as shown from here on, so remark edits are followed even before the first
    // OnShow.
    m_bShown = true;
}

void CQuilletDlgMeasurementBase::updatePageValues() {}

void CQuilletDlgMeasurementBase::updateCommonValues() {
    const CQuilletModel* quillet = getQuilletModel();
    if (m_pPositionLine) {
        m_pPositionLine->SetText(
            StringC::Format(L"%s %d %s %d %s %d", m_strPositionWord.Data(), quillet->getPositionNumber(),
                            m_strMeasurementWord.Data(), static_cast<int>(quillet->getMeasNumber()),
                            m_strPointWord.Data(), static_cast<int>(quillet->getPointNumber())));
    }
    if (m_pProgressLine) {
        const int aims = quillet->getParallelCount();
        // Multiplying before the integer division keeps the fraction: index 3 of 8 aims gives 300
        // / 8 = 37, where 3 / 8 first would give 0. The test for zero aims also prevents a
        // division by zero.
        m_pProgressLine->GetProgressCtrl()->SetProgress(
            aims != 0 ? quillet->getParallelIndex() * 100 / aims : 100, 1);
    }
    if (m_pParallelTargetLine) {
        m_pParallelTargetLine->GetDistanceCtrl()->SetValue(quillet->getParallelValue());
    }
    if (m_pStepLine) {
        // The model's step carries no direction of its own here: a step of 0.5 in a decreasing
        // scan is shown as -0.5.
        const double sign = quillet->getDirection(scanKind()) == c_nDecreasing ? -1.0 : 1.0;
        numberOf(m_pStepLine)->SetValue(quillet->getCurrentStepAngle() * sign);
    }
    if (m_pCorrectionLine) {
        m_pCorrectionLine->GetDistanceCtrl()->SetValue(quillet->getCorrectionValue());
    }
    if (m_pRemarkLine) {
        m_pRemarkLine->GetTextCtrl()->SetText(quillet->getComment());
    }
}

// A null line is accepted, so a page may pass a line it did not make. Clearing an invalid value
// matters because the line would otherwise go on showing the previous point's number.
void CQuilletDlgMeasurementBase::showNumber(GUI::ComboLineCtrlC* line, bool valid, double value) {
    if (!line) {
        return;
    }
    GUI::NumberCtrlC* number = numberOf(line);
    if (valid) {
        number->SetValue(value);
    } else {
        number->Clear();
    }
}

// With a correction of 0.20, a height of 12.50 in a string scan of type 0 becomes 12.30. Other
// types and scan kinds return the value unchanged.
double CQuilletDlgMeasurementBase::correctedValue(double value) const {
    const CQuilletModel* quillet = getQuilletModel();
    if (scanKind() == c_nStringScan && quillet->getCorrectionType() == c_nCorrectionSubtracted) {
        return value - quillet->getCorrectionValue();
    }
    return value;
}

// Without a survey model the result is a default-constructed record, so callers need no null check
// of their own.
TPI::MeasDataC CQuilletDlgMeasurementBase::currentMeasData() const {
    return m_pSurveyModel ? m_pSurveyModel->GetCurrentMeasData() : TPI::MeasDataC();
}

void CQuilletDlgMeasurementBase::OnShow() {
    CDialogBaseStandard::OnShow();
    m_bShown = true;
}

void CQuilletDlgMeasurementBase::OnHide() {
    // The flag falls before the base hides the page, so an edit notification raised during hiding
    // no longer stores a remark.
    m_bShown = false;
    CDialogBaseStandard::OnHide();
}

void CQuilletDlgMeasurementBase::RefreshValues() {
    // The whole page is held back, not just the remark line, since updateCommonValues would
    // overwrite the typed text with the model's remark.
    if (m_bEditing) {
        return;
    }
    CDialogBaseStandard::RefreshValues();
    updateCommonValues();
    updatePageValues();
}

void CQuilletDlgMeasurementBase::StoreValues() {
    CDialogBaseStandard::StoreValues();
    if (m_pRemarkLine) {
        getQuilletModel()->getComment() = m_pRemarkLine->GetTextCtrl()->GetText();
    }
}

void CQuilletDlgMeasurementBase::onRemarkEdit(int command, int) {
    // The shown test comes first: on a hidden page a notification changes neither the editing flag
    // nor the stored remark.
    if (m_bShown && followRemarkEdit(command, m_bEditing)) {
        StoreValues();
    }
}

} // namespace ORXApplications
