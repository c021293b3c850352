/*
 * Edits the scan settings of one profile kind on a private copy. The constructor loads the copy
 * from the model and builds the lines, RefreshValues puts the copy on the screen and StoreValues
 * reads the screen back into it; an accepted F1 writes it to the model. The step mode change and
 * F2 store first and refresh last, or typed input would be lost. Both step lines exist throughout,
 * but one is in the dialog at a time, and m_bAngleLineShown records which; the F1 check, the swap
 * and the destructor depend on that flag.
 */
#include "ORX_QuilletDlgProfileSetup.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"
#include "ORX_MeasControllerBase.h"
#include "ORX_MessageDialog.h"
#include "ORX_QuilletModel.h"

#include "GuiComboLine.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "HalTexts.h"
#include "TpiMeasData.h"

#include <cmath>
#include <memory>
#include <vector>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletDlgProfileSetup";

constexpr int c_nVerticalProfile = 0;
constexpr int c_nHorizontalProfile = 1;
// Step mode 0 uses the angle step; the code below treats every other mode as point spacing.
constexpr int c_nStepModeAngle = 0;

constexpr int c_nTextZeroRefused = 366;

} // namespace

bool isAdvancingValue(double value) {
    // NaN compares unequal to 0.0, so the comparison alone would let it through; isfinite stops it
    // along with the infinities. The sign does not matter: -0.5 passes, while 0.0 and -0.0 are
    // both refused.
    return std::isfinite(value) && value != 0.0;
}

void showZeroValueRefused() {
    std::unique_ptr<CMessageDialog> dialog(
        new CMessageDialog(3, 6838, GUI::MSGBUTTONS_OK, c_nTextZeroRefused));
    dialog->DoModal();
}

// The new line belongs to no dialog yet, so the caller has to add it or delete it.
GUI::ComboLineCtrlC* newSetupLine(int kind, int id, const StringC& label) {
    auto* line = new GUI::ComboLineCtrlC(kind);
    line->GetWidget()->SetId(id);
    line->SetLabel(label);
    return line;
}

GUI::ComboLineCtrlC* newChoiceLine(int id, const StringC& label, const StringC& key0, const StringC& key1) {
    GUI::ComboLineCtrlC* line = newSetupLine(GUI::COMBO_CHOICE, id, label);
    // SelectKey and GetSelectedKey work with these keys, not with the texts, so key0 must be the
    // text for the stored value 0 and key1 the one for 1.
    line->GetChoiceCtrl()->AddEntry(0, key0);
    line->GetChoiceCtrl()->AddEntry(1, key1);
    return line;
}

CQuilletDlgProfileSetup::CQuilletDlgProfileSetup(CMainModel* pModel, int scanKind,
                                                 CMeasControllerBase* pMeasController)
    : CDialogBaseStandard(pModel), m_nScanKind(scanKind), m_pStepModeLine(nullptr), m_nStepMode(0),
      m_pAngleStepLine(nullptr), m_angleStep(0.0), m_pPointSpacingLine(nullptr), m_pointSpacing(0.0),
      m_pDirectionLine(nullptr), m_nDirection(0), m_pLimitRangeLine(nullptr), m_bLimitRange(false),
      m_pStartAngleLine(nullptr), m_startAngle(0.0), m_pEndAngleLine(nullptr), m_endAngle(0.0),
      m_bAngleLineShown(true), m_pMeasController(pMeasController), m_nFocusedId(StepModeId),
      m_stepModeObserver(this, &CQuilletDlgProfileSetup::onStepModeChanged) {
    switch (scanKind) {
        case c_nVerticalProfile:
            SetTitle(getAppText(192));
            break;
        case c_nHorizontalProfile:
            SetTitle(getAppText(191));
            break;
        default:
            // Any other scan kind is reported, but construction goes on without a title being set
            // here.
            HAL_Assert("false", 0, 0, c_szSource, __LINE__);
            break;
    }
    const CQuilletModel* quillet = getQuilletModel();
    // Without a model the copy keeps the zeros of the initialiser list, so F1 refuses until the
    // step in use has been entered.
    if (quillet) {
        m_nStepMode = quillet->getStepMode(scanKind);
        m_angleStep = quillet->getAngleStep(scanKind);
        m_pointSpacing = quillet->getPointSpacing(scanKind);
        m_nDirection = quillet->getDirection(scanKind);
        m_bLimitRange = quillet->getLimitRange(scanKind);
        m_startAngle = quillet->getStartAngle(scanKind);
        m_endAngle = quillet->getEndAngle(scanKind);
    }

    m_pStepModeLine = addChoiceLine(StepModeId, getAppText(188), getAppText(190), getAppText(189));
    m_pStepModeLine->GetChoiceCtrl()->GetSubject()->Attach(&m_stepModeObserver);
    m_pAngleStepLine = newSetupLine(GUI::COMBO_ANGLE, AngleStepId, getAppText(187));
    m_pPointSpacingLine = newSetupLine(GUI::COMBO_DISTANCE, PointSpacingId, getAppText(186));
    // The flag has to match the line added next: mode 0 adds the angle step, mode 1 the point
    // spacing. The other line is created all the same, so RefreshValues can set both without a
    // null check.
    m_bAngleLineShown = m_nStepMode == c_nStepModeAngle;
    AddLine(m_bAngleLineShown ? m_pAngleStepLine : m_pPointSpacingLine);
    m_pDirectionLine = addChoiceLine(DirectionId, getAppText(185), getAppText(184), getAppText(183));
    m_pLimitRangeLine = addChoiceLine(LimitRangeId, getAppText(182), StringC(GUI::PLATFORM_TEXTS, 5316),
                                      StringC(GUI::PLATFORM_TEXTS, 5315));
    m_pStartAngleLine = newSetupLine(GUI::COMBO_ANGLE, StartAngleId, getAppText(181));
    AddLine(m_pStartAngleLine);
    m_pEndAngleLine = newSetupLine(GUI::COMBO_ANGLE, EndAngleId, getAppText(180));
    AddLine(m_pEndAngleLine);
    setFunctionKeys();
}

CQuilletDlgProfileSetup::~CQuilletDlgProfileSetup() {
    // The flag tells which line is inside the dialog, so the opposite one is deleted: with the
    // angle step shown, the point spacing line goes.
    delete (m_bAngleLineShown ? m_pPointSpacingLine : m_pAngleStepLine);
}

void CQuilletDlgProfileSetup::Execute(OBS::ObserverI& observer) {
    observer.Invoke();
}

GUI::ComboLineCtrlC* CQuilletDlgProfileSetup::addChoiceLine(int id, const StringC& label, const StringC& key0,
                                                            const StringC& key1) {
    GUI::ComboLineCtrlC* line = newChoiceLine(id, label, key0, key1);
    AddLine(line);
    return line;
}

void CQuilletDlgProfileSetup::CreateControls() {
    CDialogBaseStandard::CreateControls();
    RefreshValues();
}

// Rebuilds the keys from nothing for the focused line, so the F2 text does not linger once the
// focus leaves an angle line. Index 0 is F1 and index 1 is F2.
void CQuilletDlgProfileSetup::setFunctionKeys() {
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    if (m_nFocusedId == StartAngleId || m_nFocusedId == EndAngleId) {
        setFunctionKey(1, 278);
    }
    updateFunctionKeys();
}

void CQuilletDlgProfileSetup::SetParameter(int id) {
    m_nFocusedId = id;
    setFunctionKeys();
}

// Sets both step lines, including the one outside the dialog, so either can be swapped in with the
// value of the copy.
void CQuilletDlgProfileSetup::RefreshValues() {
    m_pStepModeLine->GetChoiceCtrl()->SelectKey(m_nStepMode);
    m_pAngleStepLine->GetAngleCtrl()->SetValue(m_angleStep);
    m_pPointSpacingLine->GetDistanceCtrl()->SetValue(m_pointSpacing);
    m_pDirectionLine->GetChoiceCtrl()->SelectKey(m_nDirection);
    m_pLimitRangeLine->GetChoiceCtrl()->SelectKey(m_bLimitRange ? 1 : 0);
    m_pStartAngleLine->GetAngleCtrl()->SetValue(m_startAngle);
    m_pEndAngleLine->GetAngleCtrl()->SetValue(m_endAngle);
    CDialogBaseStandard::RefreshValues();
    setFunctionKeys();
}

void CQuilletDlgProfileSetup::StoreValues() {
    CDialogBaseStandard::StoreValues();
    // A list without a selection keeps the value it was given.
    const auto keyOr = [](GUI::ComboLineCtrlC* line, int value) {
        // A negative key means that nothing is selected. With the range limited and no selection,
        // the limit line yields 1 and m_bLimitRange stays true.
        const int key = line->GetChoiceCtrl()->GetSelectedKey();
        return key >= 0 ? key : value;
    };
    m_nStepMode = keyOr(m_pStepModeLine, m_nStepMode);
    // Only the step line inside the dialog is read; the copy keeps its value for the other one.
    if (HasLine(m_pAngleStepLine)) {
        m_angleStep = m_pAngleStepLine->GetAngleCtrl()->GetValue();
    }
    if (HasLine(m_pPointSpacingLine)) {
        m_pointSpacing = m_pPointSpacingLine->GetDistanceCtrl()->GetValue();
    }
    m_nDirection = keyOr(m_pDirectionLine, m_nDirection);
    m_bLimitRange = keyOr(m_pLimitRangeLine, m_bLimitRange ? 1 : 0) == 1;
    m_startAngle = m_pStartAngleLine->GetAngleCtrl()->GetValue();
    m_endAngle = m_pEndAngleLine->GetAngleCtrl()->GetValue();
}

// Lines are added at the end, so the four after the step line must come out first. From ids 1, 2,
// 4, 5, 6, 7 the removals leave 1, and the additions give 1, 3, 4, 5, 6, 7. The line out must be
// in the dialog and the line in outside it.
void CQuilletDlgProfileSetup::swapStepLine(GUI::ComboLineCtrlC* out, GUI::ComboLineCtrlC* in) {
    GUI::BaseCtrlC* const following[] = {m_pDirectionLine, m_pLimitRangeLine, m_pStartAngleLine,
                                         m_pEndAngleLine};
    for (GUI::BaseCtrlC* line : following) {
        RemoveLine(line);
    }
    RemoveLine(out);
    AddLine(in);
    for (GUI::BaseCtrlC* line : following) {
        AddLine(line);
    }
}

void CQuilletDlgProfileSetup::onStepModeChanged(int command, int) {
    if (command != GUI::LINE_EDIT_CONFIRMED) {
        return;
    }
    // Storing comes before the swap because StoreValues reads a step line only while the dialog
    // has it; a value typed into the outgoing line would otherwise be dropped.
    StoreValues();
    if (m_nStepMode == c_nStepModeAngle && !m_bAngleLineShown) {
        swapStepLine(m_pPointSpacingLine, m_pAngleStepLine);
        // Changed together with the swap to keep flag and dialog in step. Confirming the mode
        // already in use swaps nothing.
        m_bAngleLineShown = true;
    } else if (m_nStepMode != c_nStepModeAngle && m_bAngleLineShown) {
        swapStepLine(m_pAngleStepLine, m_pPointSpacingLine);
        m_bAngleLineShown = false;
    }
    RefreshValues();
}

void CQuilletDlgProfileSetup::OnF1Pressed() {
    StoreValues();
    // The step the scan uses must advance it.
    if (!isAdvancingValue(m_bAngleLineShown ? m_angleStep : m_pointSpacing)) {
        showZeroValueRefused();
        return;
    }
    CQuilletModel* quillet = getQuilletModel();
    if (quillet) {
        quillet->setStepMode(m_nScanKind, m_nStepMode);
        quillet->setAngleStep(m_nScanKind, m_angleStep);
        quillet->setPointSpacing(m_nScanKind, m_pointSpacing);
        quillet->setDirection(m_nScanKind, m_nDirection);
        quillet->setLimitRange(m_nScanKind, m_bLimitRange);
        quillet->setStartAngle(m_nScanKind, m_startAngle);
        quillet->setEndAngle(m_nScanKind, m_endAngle);
    }
    Close(GUI::RESULT_OK);
}

void CQuilletDlgProfileSetup::OnF2Pressed() {
    StoreValues();
    if (m_pMeasController && (m_nFocusedId == StartAngleId || m_nFocusedId == EndAngleId)) {
        const TPI::MeasDataC present = m_pMeasController->getCurrentMeasData();
        const double angle = m_nScanKind == c_nHorizontalProfile ? present.GetHz() : present.GetV();
        (m_nFocusedId == StartAngleId ? m_startAngle : m_endAngle) = angle;
    }
    RefreshValues();
}

} // namespace ORXApplications
