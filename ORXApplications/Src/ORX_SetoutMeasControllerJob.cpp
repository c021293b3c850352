/*
 * Drives a setting-out run as a chain of callbacks. A key handler starts a distance,
 * onDistanceDone hands the measured point to the job, and without a prism evaluateReflectorless
 * chooses between ending the run, a countdown to the next point and a new aim, after which
 * onPositioningDone measures again. The shared flag m_bRunning holds the chain together:
 * evaluation, aiming and the function keys depend on it. Two timers run beside the chain, one
 * counting down to the next point and one blinking the laser pointer.
 */
#include "ORX_SetoutMeasControllerJob.h"

#include "ORX_LogWriters.h"
#include "ORX_MainModel.h"
#include "ORX_MessageDialog.h"
#include "ORX_SetoutDlgJobMeasPanel.h"
#include "ORX_SetoutMeasJob.h"

#include "AblGuard.h"
#include "HalAssert.h"
#include "TblMeasurement.h"
#include "TpiFacade.h"

#include "CSetoutJobConfig.h"

#include <memory>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetoutMeasControllerJob";

// Timer units of one second, worked out once when the library is loaded.
const int c_nTimerUnitsPerSecond = 1000 / GUI::GetTimerResolution();
// Periods are in timer units and the divisions are integer ones: a resolution of 50 ms gives 20
// units for the countdown and 4 for the blink.
const int c_nCountdownPeriod = c_nTimerUnitsPerSecond;
const int c_nFailBlinkPeriod = c_nTimerUnitsPerSecond / 5;

constexpr int c_nJobPanelPage = 0;

// Key labels.
constexpr int c_nKeyStart = 96;
constexpr int c_nKeyDistance = 5454;
constexpr int c_nKeyLog = 5350;
constexpr int c_nKeyPrevious = 128;
constexpr int c_nKeyNext = 126;
constexpr int c_nKeyStop = 5458;

// Status texts of a point.
constexpr int c_nTextFailedNoIterationLeft = 44;
constexpr int c_nTextMeasuringAgain = 45;
constexpr int c_nTextWithinTolerance = 46;
constexpr int c_nTextNotOnAxis = 92;

// Measurement configurations (EDM type, EDM mode, third value, switch, fifth value).
struct MeasConfiguration {
    int edmType;
    int edmMode;
    int thirdValue;
    bool on;
    int fifthValue;
};
constexpr MeasConfiguration c_prismConfiguration{2, 3, 2, true, 1};
constexpr MeasConfiguration c_reflectorlessConfiguration{3, 1, 0, true, 1};

} // namespace

// Expects a job that has already been initialized. The observers are created here but attached in
// OnActivate, so no tick reaches this object before activation.
CSetoutMeasControllerJob::CSetoutMeasControllerJob(CMainModel* pModel, CSOMeasJob* pMJ, bool prism)
    : CMeasControllerBase(pModel), m_bRunning(false), m_bPrism(prism), m_pMJ(pMJ), m_pPanel(nullptr) {
    if (!(m_pMJ && m_pMJ->isInitialized())) {
        HAL_Assert("m_pMJ&&m_pMJ->isInitialized()", 0, 0, c_szSource, __LINE__);
    }
    if (!AddGuardController(TSetoutControllerId::MeasJobController, CreateMeasStartController())) {
        HAL_Assert(
            "AddGuardController( TSetoutControllerId::MeasJobController, CreateMeasStartController() )", 0, 0,
            c_szSource, __LINE__);
    }
    m_pCountdownObserver.reset(
        new OBS::ObserverC<CSetoutMeasControllerJob>(this, &CSetoutMeasControllerJob::onCountdownTimer));
    if (!m_pCountdownObserver) {
        HAL_Assert("m_pTimerObserver", 0, 0, c_szSource, __LINE__);
    }
    m_pFailTimerObserver.reset(
        new OBS::ObserverC<CSetoutMeasControllerJob>(this, &CSetoutMeasControllerJob::onFailTimer));
    if (!m_pFailTimerObserver) {
        HAL_Assert("m_pFailTimerObserver", 0, 0, c_szSource, __LINE__);
    }
}

// The observers go before their timers (they detach themselves); the job is not touched here: it may be
// gone already when the platform deletes a closed controller.
CSetoutMeasControllerJob::~CSetoutMeasControllerJob() {
    m_pCountdownObserver.reset();
    m_pFailTimerObserver.reset();
}

// Lifecycle.

void CSetoutMeasControllerJob::OnActivate() {
    CMeasControllerBase::OnActivate();
    const MeasConfiguration& c = m_bPrism ? c_prismConfiguration : c_reflectorlessConfiguration;
    setMeasConfig(c.edmType, c.edmMode, c.thirdValue, c.on, c.fifthValue);
    if (m_pMJ) {
        const ORXApplicationsBusiness::CSetoutJobConfig& config = m_pMJ->getJobConfig();
        if (config.getMeasKind() == ORXApplicationsData::TEdmKind::Infrared &&
            config.getControlMode() == ORXApplicationsData::TControlMode::Active) {
            // Other combinations of measuring kind and control mode leave the reflector height as
            // it is.
            setReflectorHeight(m_pMJ->getPrismHeight());
        }
    }
    TPI::LaserPointer::SwitchOn();
    m_countdownTimer.GetSubject()->Attach(m_pCountdownObserver.get());
    m_failTimer.GetSubject()->Attach(m_pFailTimerObserver.get());
    if (m_pMJ) {
        // The job keeps its own copy of the station from its initialization; without this refresh,
        // aims would be computed from the position held then.
        m_pMJ->updateStation();
        m_pMJ->resetWaitTime();
    }
}

void CSetoutMeasControllerJob::OnClose(int result) {
    // The timers stop first because a later blink tick could switch the laser pointer on again
    // after the last statement has switched it off.
    m_countdownTimer.Stop();
    m_failTimer.Stop();
    CMeasControllerBase::OnClose(result);
    TPI::LaserPointer::SwitchOff();
}

void CSetoutMeasControllerJob::OnDialogResult(int, int) {}

void CSetoutMeasControllerJob::start() {
    showPage(c_nJobPanelPage);
}

void CSetoutMeasControllerJob::showPage(int index) {
    if (index != c_nJobPanelPage) {
        return;
    }
    if (!m_pPanel) {
        // Built on first use and kept, so showing the page again reuses the same panel. Nothing in
        // this class deletes it.
        m_pPanel = new CSetoutDlgJobMeasPanel(getMainModel(), m_pMJ);
        m_pPanel->rebuildPages();
        AddPage(c_nJobPanelPage, m_pPanel);
    }
    ShowPage(c_nJobPanelPage);
    arrangeFunctionKeys();
}

void CSetoutMeasControllerJob::arrangeFunctionKeys() {
    // The idle and running sets differ in size, so the old labels must go first; otherwise keys 1
    // to 4 would still show their idle labels during a run.
    clearFunctionKeys(GetFunctionKeyI());
    if (!m_bRunning) {
        setFunctionKey(0, c_nKeyStart);
        setFunctionKey(1, c_nKeyDistance);
        setFunctionKey(2, c_nKeyLog);
        if (m_pMJ && m_pMJ->hasSteps()) {
            setFunctionKey(3, c_nKeyPrevious);
            setFunctionKey(4, c_nKeyNext);
        }
    } else {
        setFunctionKey(0, c_nKeyStop);
    }
    updateFunctionKeys();
}

// Changes the state and the display only. Timers and a measurement under way are not stopped here,
// unlike in the stop branch of OnF1Pressed.
void CSetoutMeasControllerJob::stopJob() {
    m_bRunning = false;
    arrangeFunctionKeys();
    refreshActiveDialog();
}

void CSetoutMeasControllerJob::refreshActiveDialog() {
    if (GUI::BaseDialogC* dialog = GetActiveDialog()) {
        dialog->RefreshValues();
    }
}

void CSetoutMeasControllerJob::showText(int textNumber) {
    showMessage(textNumber);
}

void CSetoutMeasControllerJob::OnMeasurementUpdate() {
    refreshActiveDialog();
}

// Keys.

void CSetoutMeasControllerJob::OnF1Pressed() {
    if (!m_bRunning) {
        m_failTimer.Stop();
        TPI::LaserPointer::SwitchOn();
        if (m_pMJ) {
            m_pMJ->resetIterations();
        }
        // Set before measuring, because evaluateReflectorless tests, logs and iterates only while
        // this flag is set.
        m_bRunning = true;
        measDistance();
    } else {
        m_failTimer.Stop();
        // A run waiting for the next point still counts as running, so this key also cancels the
        // countdown.
        m_countdownTimer.Stop();
        stopAll();
        m_bRunning = false;
    }
    arrangeFunctionKeys();
    refreshActiveDialog();
}

void CSetoutMeasControllerJob::OnF2Pressed() {
    if (m_bRunning) {
        return;
    }
    m_failTimer.Stop();
    // With m_bRunning false, a reflectorless result is stored and displayed, but
    // evaluateReflectorless skips the tolerance test, the log and the next aim.
    measDistance();
    refreshActiveDialog();
}

void CSetoutMeasControllerJob::OnF3Pressed() {
    if (m_bRunning || !m_pMJ) {
        return;
    }
    logSetoutPoint(*getMainModel(), *m_pMJ, true);
    refreshActiveDialog();
}

void CSetoutMeasControllerJob::OnF4Pressed() {
    if (m_bRunning || !m_pMJ || !m_pMJ->hasSteps()) {
        return;
    }
    // The flag has to be set before gotoNextPoint: positionToTarget returns at once when no run is
    // active, and onPositioningDone would not measure.
    m_bRunning = true;
    gotoNextPoint(2);
    arrangeFunctionKeys();
    refreshActiveDialog();
}

void CSetoutMeasControllerJob::OnF5Pressed() {
    if (m_bRunning || !m_pMJ || !m_pMJ->hasSteps()) {
        return;
    }
    m_bRunning = true;
    gotoNextPoint(1);
    arrangeFunctionKeys();
    refreshActiveDialog();
}

void CSetoutMeasControllerJob::OnShiftF5Pressed() {}

// The instrument's callbacks.

void CSetoutMeasControllerJob::onDistanceDone(int returnCode) {
    if (!m_pMJ) {
        return;
    }
    if (returnCode != TBL::RC_OK) {
        // A failed or stopped distance ends the run without a word: the keys offer a new start.
        m_bRunning = false;
        m_pMJ->invalidateResults();
    } else if (m_bPrism) {
        // The result is not tested here: a point that cannot be related to the axis leaves the
        // difference invalid, and the next distance follows all the same.
        m_pMJ->setMeasuredPoint(getMainModel()->getMeasuredPoint());
        measDistance();
    } else {
        evaluateReflectorless();
    }
    refreshActiveDialog();
    arrangeFunctionKeys();
}

void CSetoutMeasControllerJob::evaluateReflectorless() {
    // A point without axis values has no difference to test, so the run ends here even if
    // iterations are left. The message also appears for a single distance from F2.
    if (!m_pMJ->setMeasuredPoint(getMainModel()->getMeasuredPoint())) {
        std::unique_ptr<CMessageDialog> dialog(new CMessageDialog(0, 6803, 2, c_nTextNotOnAxis));
        dialog->DoModal();
        m_bRunning = false;
        return;
    }
    if (m_bRunning) {
        if (m_pMJ->isWithinTolerance()) {
            logSetoutPoint(*getMainModel(), *m_pMJ, false);
            showText(c_nTextWithinTolerance);
            if (m_pMJ->isAutoAdvance()) {
                // m_bRunning stays true during the countdown, which keeps F2 to F5 inactive and
                // lets the coming aim and measurement go ahead.
                startCountdown();
            } else {
                m_bRunning = false;
            }
        } else if (!m_pMJ->hasMoreIterations()) {
            logSetoutPoint(*getMainModel(), *m_pMJ, false);
            showText(c_nTextFailedNoIterationLeft);
            // Blinking and countdown may run together; gotoNextPoint ends the blinking when the
            // countdown has expired.
            startFailTimer();
            if (m_pMJ->isAutoAdvance()) {
                startCountdown();
            } else {
                m_bRunning = false;
            }
        } else {
            showText(c_nTextMeasuringAgain);
            // The target must take over the measured free value before positionToTarget computes
            // the angles, or the telescope would turn to the same aim again.
            m_pMJ->nextIteration();
            positionToTarget();
        }
    }
    // Leaves the pointer lit after a test or a single distance; if blinking has just been started,
    // its first tick therefore switches the pointer off.
    TPI::LaserPointer::SwitchOn();
}

// A failed positioning is not told apart: the distance is measured where the telescope stands.
void CSetoutMeasControllerJob::onPositioningDone(int) {
    if (m_bRunning) {
        measDistance();
    }
    refreshActiveDialog();
}

// Aiming and stepping.

void CSetoutMeasControllerJob::positionToTarget() {
    if (!m_bRunning || m_bPrism || !m_pMJ) {
        return;
    }
    double hz = 0.0;
    double v = 0.0;
    double distance = 0.0;
    const bool aimed = m_pMJ->calcTargetPolar(hz, v, distance);
    // The display is refreshed before the turn, since calcTargetPolar may have rewritten the
    // target point, even when it then finds no aim.
    refreshActiveDialog();
    if (aimed) {
        setBothangles(hz, v);
    }
}

void CSetoutMeasControllerJob::gotoNextPoint(int directionMode) {
    if (!m_pMJ) {
        return;
    }
    m_pMJ->resetIterations();
    m_failTimer.Stop();
    if (m_pMJ->startNextPoint(directionMode)) {
        positionToTarget();
    }
}

void CSetoutMeasControllerJob::startCountdown() {
    // The job's counter is refilled for each countdown, because the previous one left it at zero
    // or below.
    m_pMJ->resetWaitTime();
    m_countdownTimer.Start(c_nCountdownPeriod, c_nCountdownPeriod);
}

void CSetoutMeasControllerJob::startFailTimer() {
    m_failTimer.Start(c_nFailBlinkPeriod, c_nFailBlinkPeriod);
}

void CSetoutMeasControllerJob::onCountdownTimer(int, int) {
    if (!m_pMJ) {
        m_countdownTimer.Stop();
        return;
    }
    m_pMJ->decrementWaitTime();
    refreshActiveDialog();
    // A wait time of 3 goes 2, 1, 0 and moves on at the third tick. A wait time of 0 becomes -1 at
    // the first tick, so the move still comes one period after the start.
    if (m_pMJ->getWaitRemaining() <= 0) {
        // Stopped before moving on; a timer left running would step the target again at the next
        // tick.
        m_countdownTimer.Stop();
        gotoNextPoint(0);
    }
}

void CSetoutMeasControllerJob::onFailTimer(int, int) {
    if (TPI::LaserPointer::IsOn()) {
        TPI::LaserPointer::SwitchOff();
    } else {
        TPI::LaserPointer::SwitchOn();
    }
}

} // namespace ORXApplications
