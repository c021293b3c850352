/*
 * Edits a copy of the parallel scan settings of one scan kind and writes it to the quillet model
 * once the checks pass. The constructor loads the copy, RefreshValues carries it to the lines and
 * StoreValues carries it back. Start and end are held as distances from the station in every mode;
 * shownValue and internalValue convert them at the lines according to m_nMode, so the mode must be
 * settled before either is called. Two observers keep the lines in step when the mode or the use
 * of the offset changes. OnF1Pressed stores, checks, writes and closes, in that order.
 */
#include "ORX_QuilletDlgParallelSetup.h"

#include "ORX_AppTexts.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_MessageDialog.h"
#include "ORX_ParallelHelper.h"
#include "ORX_QuilletDlgProfileSetup.h"
#include "ORX_QuilletModel.h"

#include "GuiComboLine.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "HalTexts.h"
#include "UtlTrace.h"

#include "Axis.h"
#include "ProjectHelper.h"
#include "QuilletCalculatorHelper.h"
#include "TunnelmeterHelper.h"

#include <cmath>
#include <exception>
#include <memory>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletDlgParallelSetup";

constexpr int c_nProfileScanning = 1;
constexpr int c_nHorizontalProfile = 1;
// These values are also the keys of the mode line's entries, so a selected key can be taken as the
// mode without conversion.
constexpr int c_nModeRelative = 0;
constexpr int c_nModeAbsolute = 1;
constexpr int c_nModeList = 2;
// The farthest a start or end may lie from the station, metres.
constexpr double c_dMaxDistance = 50.0;

// DoModal runs the message before the function returns, and the dialog is freed on the way out,
// even by an exception.
void showModal(int type, int number, int textNumber) {
    std::unique_ptr<CMessageDialog> dialog(new CMessageDialog(type, number, GUI::MSGBUTTONS_OK, textNumber));
    dialog->DoModal();
}

// A distance line's value, or the member's while the line holds none.
double valueOr(GUI::ComboLineCtrlC* line, double value) {
    const double shown = line->GetDistanceCtrl()->GetValue();
    return std::isnan(shown) ? value : shown;
}

// A negative key means that no entry is selected; the member's value is then kept.
int keyOr(GUI::ComboLineCtrlC* line, int value) {
    const int key = line->GetChoiceCtrl()->GetSelectedKey();
    return key >= 0 ? key : value;
}

} // namespace

// The two flags decide which lines CreateControls makes. A line left out keeps a null pointer, and
// StoreValues then leaves its member as loaded, so F1 writes that setting back unchanged.
CQuilletDlgParallelSetup::CQuilletDlgParallelSetup(CMainModel* pModel, int scanKind, bool showSetupLines,
                                                   bool showStartLine)
    : CDialogBaseStandard(pModel), m_bShowSetupLines(showSetupLines), m_bShowStartLine(showStartLine),
      m_nScanKind(scanKind), m_bTiltedStage(false), m_pStationLine(nullptr), m_stationStationing(0.0),
      m_pModeLine(nullptr), m_nMode(0), m_pStartLine(nullptr), m_start(0.0), m_pEndLine(nullptr), m_end(0.0),
      m_pIntervalLine(nullptr), m_interval(0.0), m_pToleranceLine(nullptr), m_tolerance(0.0),
      m_pKeepTargetAnglesLine(nullptr), m_bKeepTargetAngles(false), m_pUseStartOffsetLine(nullptr),
      m_bUseStartOffset(false), m_pStartOffsetLine(nullptr), m_startOffset(0.0),
      m_modeObserver(this, &CQuilletDlgParallelSetup::onModeChanged),
      m_startOffsetObserver(this, &CQuilletDlgParallelSetup::onStartOffsetSwitched) {
    CMainModel* model = getMainModel();
    const ORXApplicationsBusiness::ProjectHelper* project = model->getProjectHelper();
    // The calculation mode and the heading are asked for only with a project set. Without one the
    // stage counts as not tilted.
    if (project->projectIsSet()) {
        m_bTiltedStage = project->quilletCalculatorHelper().calcuationMode() ==
                             ORXApplicationsBusiness::AxisCalculationModeTilted &&
                         project->currentHeadingType() == ORXApplicationsBusiness::HeadingTypeTube;
    }
    const CTunnelPoint& station = model->getStationTunnelPoint();
    // The station's stationing is taken once and stays the reference for every conversion while
    // the dialog is open, so start and end do not shift under the user.
    m_stationStationing = station.getStationing();
    if (const CQuilletModel* quillet = getQuilletModel()) {
        m_nMode = quillet->getParallelMode(scanKind);
        m_start = quillet->getParallelStart(scanKind);
        m_end = quillet->getParallelEnd(scanKind);
        m_interval = quillet->getParallelInterval(scanKind);
        m_tolerance = quillet->getParallelTolerance(scanKind);
        m_bKeepTargetAngles = quillet->getKeepTargetAngles(scanKind);
        m_bUseStartOffset = quillet->getUseStartOffset(scanKind);
        m_startOffset = quillet->getStartOffset(scanKind);
    }
    // Stored absolute modes need a station with a valid axis position to count from. The fallback
    // changes just the copy; start and end need no conversion, as they are distances in both
    // modes.
    if (isAbsoluteMode() && (!station.isAxisValid() || model->getCurrentApplication() == 0)) {
        m_nMode = c_nModeRelative;
    }
    SetTitle(getAppText(79));
}

CQuilletDlgParallelSetup::~CQuilletDlgParallelSetup() = default;

// The dialog has no work of its own as a command and passes the call straight to the observer,
// which reaches the handlers bound in the constructor.
void CQuilletDlgParallelSetup::Execute(OBS::ObserverI& observer) {
    observer.Invoke();
}

bool CQuilletDlgParallelSetup::isAbsoluteMode() const {
    return m_nMode == c_nModeAbsolute || m_nMode == c_nModeList;
}

// Without a project this is false, so a horizontal profile is then treated as one in a tube and
// gets neither the station nor the mode line.
bool CQuilletDlgParallelSetup::isShaft() const {
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    return project->projectIsSet() &&
           project->currentHeadingType() == ORXApplicationsBusiness::HeadingTypeShaft;
}

bool CQuilletDlgParallelSetup::showsStationAndMode() const {
    CMainModel* model = getMainModel();
    return (m_nScanKind != c_nHorizontalProfile || isShaft()) &&
           model->getCurrentApplication() == c_nProfileScanning &&
           model->getStationTunnelPoint().isAxisValid();
}

void CQuilletDlgParallelSetup::CreateControls() {
    CDialogBaseStandard::CreateControls();
    const CLabelProvider& labels = *getMainModel()->getLabelProvider();
    // A horizontal profile in a tube runs over heights, not stationings.
    const bool stationings = !(m_nScanKind == c_nHorizontalProfile && !isShaft());
    const StringC no(GUI::PLATFORM_TEXTS, 5316);
    const StringC yes(GUI::PLATFORM_TEXTS, 5315);
    // The member is set before the line is added. Together with the null tests below, this keeps a
    // second call from adding a line twice.
    const auto add = [this](GUI::ComboLineCtrlC*& line, GUI::ComboLineCtrlC* made) {
        line = made;
        AddLine(line);
    };
    if (showsStationAndMode() && m_bShowSetupLines) {
        if (!m_pStationLine) {
            add(m_pStationLine,
                newSetupLine(GUI::COMBO_DISTANCE, StationId, labels.currentStationingLabel()));
            m_pStationLine->SetLineMode(GUI::LINE_DISPLAY_ONLY);
        }
        if (!m_pModeLine) {
            add(m_pModeLine, newSetupLine(GUI::COMBO_CHOICE, ModeId, getAppText(160)));
            GUI::ChoiceCtrlC* modes = m_pModeLine->GetChoiceCtrl();
            modes->AddEntry(0, getAppText(158));
            modes->AddEntry(1, getAppText(159));
            // A shaft is offered keys 0 and 1 only, as the list mode does not apply to it.
            if (!isShaft()) {
                modes->AddEntry(2, getAppText(1));
            }
            modes->GetSubject()->Attach(&m_modeObserver);
        }
    }
    if (m_bShowStartLine && !m_pStartLine) {
        add(m_pStartLine,
            newSetupLine(GUI::COMBO_DISTANCE, StartId, labels.startStationingLabel(stationings)));
    }
    if (!m_pEndLine) {
        add(m_pEndLine, newSetupLine(GUI::COMBO_DISTANCE, EndId, labels.endStationingLabel(stationings)));
    }
    if (!m_pIntervalLine) {
        add(m_pIntervalLine,
            newSetupLine(GUI::COMBO_DISTANCE, IntervalId, labels.intervalLabel(stationings)));
    }
    if (!m_pToleranceLine) {
        add(m_pToleranceLine, newSetupLine(GUI::COMBO_DISTANCE, ToleranceId, getAppText(157)));
    }
    if (m_bShowSetupLines) {
        if (!m_pKeepTargetAnglesLine) {
            add(m_pKeepTargetAnglesLine, newChoiceLine(KeepTargetAnglesId, getAppText(155), no, yes));
        }
        // For a horizontal profile both offset pointers stay null, which valuesAdvance takes as no
        // offset to check.
        if (m_nScanKind != c_nHorizontalProfile) {
            if (!m_pUseStartOffsetLine) {
                add(m_pUseStartOffsetLine, newChoiceLine(UseStartOffsetId, getAppText(154), no, yes));
                // Switching this choice must reach the offset line at once, because RefreshValues
                // makes that line editable or inactive by it.
                m_pUseStartOffsetLine->GetChoiceCtrl()->GetSubject()->Attach(&m_startOffsetObserver);
            }
            if (!m_pStartOffsetLine) {
                add(m_pStartOffsetLine, newSetupLine(GUI::COMBO_DISTANCE, StartOffsetId, getAppText(156)));
            }
        }
    }
    // The lines are filled only after the last one exists, so this one refresh sets their values
    // and also their editable or inactive state.
    RefreshValues();
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    updateFunctionKeys();
}

// With the station at 120 and a distance of 5, an absolute mode shows 120 - 5 = 115, while
// relative mode shows the distance 5. The tunnelmeter helper then turns either into the project's
// form.
double CQuilletDlgParallelSetup::shownValue(double distance) const {
    try {
        const ORXApplicationsBusiness::TunnelmeterHelper& tunnelmeter =
            getMainModel()->getProjectHelper()->tunnelmeterHelper();
        return isAbsoluteMode() ? tunnelmeter.displayStngValue(m_stationStationing - distance)
                                : tunnelmeter.displaySignSensitiveValue(distance);
    } catch (const std::exception& error) {
        // Without a project the distance is shown as it is.
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CQuilletDlgParallelSetup %s\n", error.what());
    }
    return isAbsoluteMode() ? m_stationStationing - distance : distance;
}

// The exact reverse of shownValue: 115 shown in an absolute mode with the station at 120 gives
// back 120 - 115 = 5. Both must change together, including their fallbacks without a project, or
// start and end would drift with each store and refresh.
double CQuilletDlgParallelSetup::internalValue(double shown) const {
    try {
        const ORXApplicationsBusiness::TunnelmeterHelper& tunnelmeter =
            getMainModel()->getProjectHelper()->tunnelmeterHelper();
        return isAbsoluteMode() ? m_stationStationing - tunnelmeter.internalStngValue(shown)
                                : tunnelmeter.internalSignSensitiveValue(shown);
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CQuilletDlgParallelSetup %s\n", error.what());
    }
    return isAbsoluteMode() ? m_stationStationing - shown : shown;
}

void CQuilletDlgParallelSetup::RefreshValues() {
    if (!getQuilletModel()) {
        HAL_Assert("pModel", 0, 0, c_szSource, __LINE__);
    }
    if (m_pStationLine) {
        GUI::DistanceCtrlC* station = m_pStationLine->GetDistanceCtrl();
        // Without a valid axis position the stationing means nothing, so the line is emptied
        // rather than showing a leftover number.
        if (getMainModel()->getStationTunnelPoint().isAxisValid()) {
            try {
                station->SetValue(getMainModel()->getProjectHelper()->tunnelmeterHelper().displayStngValue(
                    m_stationStationing));
            } catch (const std::exception&) {
                station->SetValue(m_stationStationing);
            }
        } else {
            station->Clear();
        }
    }
    if (m_pModeLine) {
        m_pModeLine->GetChoiceCtrl()->SelectKey(m_nMode);
    }
    if (m_pStartLine) {
        m_pStartLine->GetDistanceCtrl()->SetValue(shownValue(m_start));
    }
    if (m_pEndLine) {
        m_pEndLine->GetDistanceCtrl()->SetValue(shownValue(m_end));
    }
    if (m_pIntervalLine) {
        // The interval is a plain length, the same in each mode, so it skips the conversion that
        // start and end need.
        m_pIntervalLine->GetDistanceCtrl()->SetValue(m_interval);
        // The list gives the stationings.
        m_pIntervalLine->SetLineMode(m_nMode == c_nModeList ? GUI::LINE_INACTIVE : GUI::LINE_EDITABLE);
    }
    if (m_pToleranceLine) {
        m_pToleranceLine->GetDistanceCtrl()->SetValue(m_tolerance);
    }
    if (m_pKeepTargetAnglesLine) {
        m_pKeepTargetAnglesLine->GetChoiceCtrl()->SelectKey(m_bKeepTargetAngles ? 1 : 0);
    }
    if (m_pUseStartOffsetLine) {
        m_pUseStartOffsetLine->GetChoiceCtrl()->SelectKey(m_bUseStartOffset ? 1 : 0);
    }
    if (m_pStartOffsetLine) {
        m_pStartOffsetLine->GetDistanceCtrl()->SetValue(m_startOffset);
        // The offset keeps its value while inactive, so switching its use off and on again brings
        // the same number back.
        m_pStartOffsetLine->SetLineMode(m_bUseStartOffset ? GUI::LINE_EDITABLE : GUI::LINE_INACTIVE);
    }
    CDialogBaseStandard::RefreshValues();
}

void CQuilletDlgParallelSetup::StoreValues() {
    CDialogBaseStandard::StoreValues();
    if (m_pModeLine) {
        // The mode must be read before start and end, because internalValue uses it to decide
        // whether a shown number is a stationing or a distance.
        m_nMode = keyOr(m_pModeLine, m_nMode);
    }
    if (m_pStartLine) {
        // For an empty line the fallback is the shown form of the old start, since internalValue
        // converts whichever number it gets. Passing m_start itself would turn a distance of 5 at
        // station 120 into 115 in an absolute mode.
        m_start = internalValue(valueOr(m_pStartLine, shownValue(m_start)));
    }
    if (m_pEndLine) {
        m_end = internalValue(valueOr(m_pEndLine, shownValue(m_end)));
    }
    if (m_pIntervalLine) {
        m_interval = valueOr(m_pIntervalLine, m_interval);
    }
    if (m_pToleranceLine) {
        m_tolerance = valueOr(m_pToleranceLine, m_tolerance);
    }
    if (m_pKeepTargetAnglesLine) {
        // Key 1 is yes and key 0 is no; with nothing selected the old choice is passed through as
        // its key and comes back unchanged.
        m_bKeepTargetAngles = keyOr(m_pKeepTargetAnglesLine, m_bKeepTargetAngles ? 1 : 0) == 1;
    }
    if (m_pUseStartOffsetLine) {
        m_bUseStartOffset = keyOr(m_pUseStartOffsetLine, m_bUseStartOffset ? 1 : 0) == 1;
    }
    if (m_pStartOffsetLine) {
        m_startOffset = valueOr(m_pStartOffsetLine, m_startOffset);
    }
}

void CQuilletDlgParallelSetup::onModeChanged(int command, int) {
    if (command != GUI::LINE_EDIT_CONFIRMED || !m_pModeLine) {
        return;
    }
    // The start and end keep the distances they stand for; only how they are shown changes.
    m_nMode = keyOr(m_pModeLine, m_nMode);
    // StoreValues is not called before this, because the lines still show numbers of the previous
    // mode. A relative start of 5 read as a stationing at station 120 would become a distance of
    // 115.
    RefreshValues();
}

void CQuilletDlgParallelSetup::onStartOffsetSwitched(int command, int) {
    if (command != GUI::LINE_EDIT_CONFIRMED) {
        return;
    }
    // Storing first takes up what the user has typed in the other lines; the refresh that follows
    // would otherwise overwrite it with the old copy.
    StoreValues();
    RefreshValues();
}

// Relative mode passes without a look at the axis. In an absolute mode both ends must lie in the
// defined range, its limits included: with the station at 120, start 5 and end 25 are tested as
// 115 and 95.
bool CQuilletDlgParallelSetup::rangeWithinAxis() const {
    if (!isAbsoluteMode()) {
        return true;
    }
    // Starting from false lets an exception or a missing axis end in the same message as a range
    // outside the axis.
    bool within = false;
    try {
        const auto axis = getMainModel()->getProjectHelper()->currentAxis();
        const auto inRange = [&](double stationing) {
            return stationing >= axis->definedRangeStart() && stationing <= axis->definedRangeEnd();
        };
        // The axis is tested first because inRange dereferences it.
        within = axis && inRange(m_stationStationing - m_start) && inRange(m_stationStationing - m_end);
    } catch (const std::exception& error) {
        // Without an axis no range lies within it.
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CQuilletDlgParallelSetup %s\n", error.what());
    }
    if (!within) {
        showModal(3, 6837, 84);
    }
    return within;
}

// Applies to list mode with a mode line on the page; in other cases it passes without building the
// helper.
bool CQuilletDlgParallelSetup::listOffersStationing() const {
    if (!m_bShowSetupLines || !m_pModeLine || m_nMode != c_nModeList) {
        return true;
    }
    CParallelHelper helper(getMainModel());
    const CQuilletModel* quillet = getQuilletModel();
    const double planeTilt = quillet ? quillet->getPlaneTilt(m_nScanKind) : 0.0;
    // The values come from the dialog's copy, as the model still holds the previous set-up at this
    // point. A false result means that the list has no stationing for this range.
    const bool found =
        helper.initialise(m_start, m_end, m_interval, m_tolerance, 0.0, true, m_stationStationing,
                          m_nScanKind == c_nHorizontalProfile, m_bTiltedStage, planeTilt, true);
    if (!found) {
        showModal(0, 6856, 0);
    }
    return found;
}

// In list mode the interval is not used, so a zero there is accepted, as is a zero offset while
// its use is switched off. In mode 1 an interval of 0 is refused, since the scan would never leave
// its start.
bool CQuilletDlgParallelSetup::valuesAdvance() const {
    const bool interval = m_nMode == c_nModeList || isAdvancingValue(m_interval);
    const bool offset = !m_pStartOffsetLine || !m_bUseStartOffset || isAdvancingValue(m_startOffset);
    if (!interval || !offset) {
        showZeroValueRefused();
        return false;
    }
    return true;
}

void CQuilletDlgParallelSetup::OnF1Pressed() {
    // The checks work on the members, so the lines are read first; a refused set-up stays in the
    // copy and on the lines for the user to correct.
    StoreValues();
    // The first failing check ends the evaluation, so the user gets one message at a time.
    if (!rangeWithinAxis() || !listOffersStationing()) {
        return;
    }
    // Distances are compared, not stationings, and the sign does not matter: -50 and 50 pass,
    // 50.01 is refused. At station 120 an absolute end of 60 stands for a distance of 60 and is
    // refused too.
    if (std::fabs(m_start) > c_dMaxDistance || std::fabs(m_end) > c_dMaxDistance) {
        showModal(3, 6838, 83);
        return;
    }
    if (!valuesAdvance()) {
        return;
    }
    if (CQuilletModel* quillet = getQuilletModel()) {
        // The values are written together after the last check, so a refusal cannot leave a
        // half-changed set-up in the model. They are stored under the scan kind, which keeps the
        // other profile's settings apart.
        quillet->setParallelMode(m_nScanKind, m_nMode);
        quillet->setParallelStart(m_nScanKind, m_start);
        quillet->setParallelEnd(m_nScanKind, m_end);
        quillet->setParallelInterval(m_nScanKind, m_interval);
        quillet->setParallelTolerance(m_nScanKind, m_tolerance);
        quillet->setKeepTargetAngles(m_nScanKind, m_bKeepTargetAngles);
        quillet->setUseStartOffset(m_nScanKind, m_bUseStartOffset);
        quillet->setStartOffset(m_nScanKind, m_startOffset);
    }
    // Closing comes last, so whoever waits for this result finds the new set-up already in the
    // model.
    Close(GUI::RESULT_OK);
}

} // namespace ORXApplications
