/*
 * Runs a profile scan as a chain of state entry actions driven by applyState. The controller
 * supplies set-up, caches and measurements and carries out turning and measuring; the stepper
 * yields the next angle of a single profile, the parallel helper the aims of a parallel one. A
 * chain ends where an answer or the user is awaited, and the outcome of a distance has to come
 * back as a new request, DistanceSuccess or DistanceFailure. Between requests the progress lives
 * in the members: last distance, target index, aim count and the parallel flag. In a parallel scan
 * the measurement cache holds the directions to repeat, and the point cache collects the profile
 * being made.
 */
#include "ORX_QuilletMeasState.h"

#include "ORX_MainModel.h"
#include "ORX_MeasCache.h"
#include "ORX_ParallelHelper.h"
#include "ORX_PointCache.h"
#include "ORX_ProfileCache.h"
#include "ORX_QuilletMeasControllerProfBase.h"
#include "ORX_QuilletModel.h"
#include "ORX_Stepper.h"

#include "HalAssert.h"
#include "TblAngles.h"
#include "TblSurveyModel.h"
#include "TpiMeasData.h"
#include "UtlTrace.h"

#include "ProjectHelper.h"
#include "QuilletCalculatorHelper.h"

#include <cmath>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletMeasState";
constexpr int c_nLevel = 6;
// Serves both as the vertical angle of a level sight and as the quarter turn from the axis
// direction to the cross-section.
constexpr double c_dRightAngle = M_PI / 2.0;

constexpr int c_nVerticalProfile = 0;
constexpr int c_nHorizontalProfile = 1;
constexpr int c_nProfileScanning = 1;
// Parallel modes: absolute by interval, absolute from the stationing list.
constexpr int c_nParallelAbsolute = 1;
constexpr int c_nParallelList = 2;

// Indexed by the enum value, so the order must match TMeasState::Type entry for entry:
// ApplyDirection is 9 and finds the tenth string. A state added to the enum needs its name at the
// same place here.
const char* const c_stateNames[] = {"Init",
                                    "Idle",
                                    "StartMeas",
                                    "ReStartMeas",
                                    "StartParallelMeas",
                                    "ParaFailed",
                                    "ApplyStep",
                                    "NextChild",
                                    "SetupChange",
                                    "ApplyDirection",
                                    "StartDistance",
                                    "DistanceSuccess",
                                    "DistanceFailure",
                                    "Stopped",
                                    "Finished",
                                    "StepsFinished",
                                    "StopAll"};

void traceState(int state) {
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "MEAS_STATE --------------> %s \n", TMeasState::name(state));
}

// The exact comparison of doubles works because the marker is assigned as a constant and never
// calculated with before the test.
bool isValidAngle(double angle) {
    return angle != CQuilletMeasState::c_dInvalidAngle;
}

} // namespace

const char* TMeasState::name(int state) {
    // The bound follows from the array, 17 names for the indices 0 to 16, so it grows with the
    // table and a value outside gives "unknown" instead of a read past the end.
    constexpr int count = static_cast<int>(sizeof(c_stateNames) / sizeof(c_stateNames[0]));
    return state >= 0 && state < count ? c_stateNames[state] : "unknown";
}

// The constructor already asks the controller for its main model and its quillet model, so both
// must be available before the controller creates this machine.
CQuilletMeasState::CQuilletMeasState(CQuilletMeasControllerProfBase* pController)
    : m_state(TMeasState::Stopped), m_lastDistance(0.0), m_pStepper(nullptr), m_pParallelHelper(nullptr),
      m_pController(pController), m_bParallel(false), m_retryCount(1), m_targetIndex(-1),
      m_bFirstDirection(true), m_bTiltedPlane(false), m_bReaimImpossible(false) {
    // Has to be settled before initStepper, which passes the flag on to the stepper.
    m_bTiltedPlane = planeTilts();
    // These arguments are only placeholders; initStepper replaces them at once with the set-up of
    // the current scan kind.
    m_pStepper = new CStepper(0.0, 0.0, 0.0, false, true, false, 0.0, false, true);
    initStepper();
    m_pParallelHelper = new CParallelHelper(m_pController->getMainModel());
}

// The stepper and the parallel helper belong to this object; the controller is merely referred to
// and is not deleted.
CQuilletMeasState::~CQuilletMeasState() {
    delete m_pStepper;
    delete m_pParallelHelper;
}

// Asked from the model at every use instead of being kept, so a changed kind takes effect with the
// next state entered.
int CQuilletMeasState::scanKind() const {
    return m_pController->getQuilletModel()->getScanKind();
}

// All three conditions must hold: a project is set, its calculation mode is tilted and the current
// heading is a tube. The project test comes first so that the other two are not asked without a
// project.
bool CQuilletMeasState::planeTilts() const {
    const ORXApplicationsBusiness::ProjectHelper* project = m_pController->getMainModel()->getProjectHelper();
    return project->projectIsSet() &&
           project->quilletCalculatorHelper().calcuationMode() ==
               ORXApplicationsBusiness::AxisCalculationModeTilted &&
           project->currentHeadingType() == ORXApplicationsBusiness::HeadingTypeTube;
}

CQuilletMeasState::StepperSetup CQuilletMeasState::stepperSetup() const {
    const CQuilletModel* model = m_pController->getQuilletModel();
    const int kind = scanKind();
    StepperSetup setup;
    setup.constantSpacing = model->getStepMode(kind) == 1;
    // One field carries two units: step mode 1 puts the point spacing here, a length, and other
    // modes the angle step. The constantSpacing flag must therefore travel with the value wherever
    // it is handed on.
    setup.step = setup.constantSpacing ? model->getPointSpacing(kind) : model->getAngleStep(kind);
    setup.endAngle = model->getEndAngle(kind);
    setup.startAngle = model->getStartAngle(kind);
    setup.limitRange = model->getLimitRange(kind);
    setup.increasing = model->getDirection(kind) == 0;
    setup.planeTilt = model->getPlaneTilt(kind);
    return setup;
}

// Reads the plane tilt from the model, so a new tilt must be written there before this call, as
// enterInit does.
void CQuilletMeasState::initStepper() {
    const StepperSetup s = stepperSetup();
    m_pStepper->init(s.step, s.endAngle, s.startAngle, s.limitRange, s.increasing, m_bTiltedPlane,
                     s.planeTilt, s.constantSpacing, scanKind() != c_nHorizontalProfile);
}

// Idle does not count as halted, nor do the states that wait for the instrument, such as
// ApplyDirection.
bool CQuilletMeasState::isHalted() const {
    return m_state == TMeasState::Stopped || m_state == TMeasState::Finished;
}

void CQuilletMeasState::setStepWidthIndex(unsigned int index) {
    m_pStepper->setStepWidthIndex(index);
}

double CQuilletMeasState::getStepWidth() const {
    return m_pStepper->getStepWidth();
}

bool CQuilletMeasState::canContinueParallel() {
    return m_pParallelHelper->hasOtherSide();
}

// Hands over just these four values; the reference direction, the mode and the station given to
// initialise at the start of the scan are not passed again.
void CQuilletMeasState::updateParallelSetup() {
    const CQuilletModel* model = m_pController->getQuilletModel();
    const int kind = scanKind();
    m_pParallelHelper->setRange(model->getParallelStart(kind), model->getParallelEnd(kind),
                                model->getParallelInterval(kind), model->getParallelTolerance(kind));
}

// ---- the run ----

void CQuilletMeasState::applyState(TMeasState::Type requested) {
    const bool wasHalted = isHalted();
    // The flag is valid within one run only: judgeParallelDistance sets it and enterParaFailed
    // reads it further down the same chain.
    m_bReaimImpossible = false;
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "ORXApplications::CQuilletMeasState::applyState IN\n");
    TMeasState::Type state = requested;
    bool chain = true;
    while (chain) {
        UTL_Trace(c_szSource, __LINE__, c_nLevel,
                  "ORXApplications::CQuilletMeasState::applyState Loop Begin\n");
        traceState(m_state);
        TMeasState::Type next = state;
        chain = enter(state, next);
        // While the chain runs, m_state already names the state entered in the next round. In the
        // first round it still holds the state from before the request, and enterDistanceSuccess
        // relies on that to notice a scan halted in the meantime.
        m_state = chain ? next : state;
        UTL_Trace(c_szSource, __LINE__, c_nLevel,
                  "ORXApplications::CQuilletMeasState::applyState Loop End\n");
        traceState(m_state);
        state = next;
    }
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "ORXApplications::CQuilletMeasState::applyState Out of Loop\n");
    traceState(m_state);
    // Compared once after the whole chain, so states passed through do not notify. Stopped to
    // StartMeas to ApplyDirection reports one change; Init requested in Stopped ends in Stopped
    // again and reports none.
    if (isHalted() != wasHalted) {
        m_pController->onHaltedChanged();
    }
    traceState(m_state);
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "ORXApplications::CQuilletMeasState::applyState OUT\n");
}

bool CQuilletMeasState::enter(TMeasState::Type state, TMeasState::Type& next) {
    switch (state) {
        case TMeasState::Init:
            return enterInit(next);
        case TMeasState::StartMeas:
        case TMeasState::ReStartMeas:
            return enterStartMeas(next);
        case TMeasState::StartParallelMeas:
            return enterStartParallelMeas(next);
        case TMeasState::ParaFailed:
            return enterParaFailed(next);
        case TMeasState::ApplyStep:
            return enterApplyStep(next);
        case TMeasState::NextChild:
            return enterNextChild(next);
        case TMeasState::SetupChange:
            return enterSetupChange(next);
        // Ends the chain: the controller has been told to turn and measure, and the machine stays
        // in ApplyDirection until the next request.
        case TMeasState::ApplyDirection:
            enterApplyDirection();
            return false;
        // Measures without turning first. No other state chains here, so it has to be requested
        // through applyState.
        case TMeasState::StartDistance:
            UTL_Trace(c_szSource, __LINE__, c_nLevel, "Start Distance\n");
            m_pController->measDistance();
            return false;
        case TMeasState::DistanceSuccess:
            return enterDistanceSuccess(next);
        // A failed distance is not repeated in the same direction. A single profile steps on to
        // the next angle; a parallel scan gives the direction up through ParaFailed without using
        // its remaining aims.
        case TMeasState::DistanceFailure:
            UTL_Trace(c_szSource, __LINE__, c_nLevel, "Distance Failure\n");
            next = m_bParallel ? TMeasState::ParaFailed : TMeasState::ApplyStep;
            return true;
        // The movement is stopped before the controller hears that the steps are over, and the
        // machine reaches Finished only after that call has returned.
        case TMeasState::StepsFinished:
            m_pController->stopAll();
            m_pController->onStepsFinished();
            next = TMeasState::Finished;
            return true;
        case TMeasState::StopAll:
            m_pController->stopAll();
            next = TMeasState::Stopped;
            return true;
        case TMeasState::Idle:
        case TMeasState::Stopped:
        case TMeasState::Finished:
        default:
            return false;
    }
}

// ---- entry actions ----

bool CQuilletMeasState::enterInit(TMeasState::Type& next) {
    m_bFirstDirection = true;
    CMainModel* main = m_pController->getMainModel();
    CQuilletModel* model = m_pController->getQuilletModel();
    const int kind = scanKind();
    const CTunnelPoint& station = main->getStationTunnelPoint();
    // The slope is used only with a valid axis and a tilting plane; otherwise zero overwrites a
    // tilt left from an earlier station. It must be set before initStepper below, which reads it
    // back from the model.
    model->setPlaneTilt(kind, station.isAxisValid() && planeTilts() ? station.m_AxisPoint.m_LongSlope.Double()
                                                                    : 0.0);
    main->saveSettings();
    initStepper();

    const TPI::MeasDataC present = m_pController->getCurrentMeasData();
    double hz = c_dInvalidAngle;
    double v = c_dInvalidAngle;
    // The horizontal profile always levels the telescope and steps in Hz. With a limited range it
    // also turns to the start angle; without one the stepper takes over the present Hz and the
    // telescope keeps it.
    if (kind == c_nHorizontalProfile) {
        v = c_dRightAngle;
        if (model->getLimitRange(kind)) {
            hz = m_pStepper->getCurrentAngle();
        } else {
            m_pStepper->setCurrentAngle(present.GetHz());
        }
    } else {
        // The vertical profile steps in V. Without a limited range the stepper adopts the present
        // V, and if no axis direction is available either, both angles stay invalid and the
        // telescope does not move.
        if (model->getLimitRange(kind)) {
            v = m_pStepper->getCurrentAngle();
        } else {
            m_pStepper->setCurrentAngle(present.GetV());
        }
        // Across the tunnel, to the right of the axis direction.
        if (station.isAxisValid() && main->getCurrentApplication() == c_nProfileScanning) {
            hz = TBL::ComputedToInstrumentHz(station.getAzimuth() + c_dRightAngle);
        }
    }
    // Turns just the axes that were given an angle. An axis left invalid keeps its position, and
    // the marker value never reaches the controller.
    if (isValidAngle(hz) && isValidAngle(v)) {
        m_pController->setBothangles(hz, v);
    } else if (isValidAngle(hz)) {
        m_pController->setHzangle(hz);
    } else if (isValidAngle(v)) {
        m_pController->setVangle(v);
    }
    next = TMeasState::Stopped;
    return true;
}

bool CQuilletMeasState::enterStartMeas(TMeasState::Type& next) {
    const CQuilletModel* model = m_pController->getQuilletModel();
    const int kind = scanKind();
    const TPI::MeasDataC present = m_pController->getCurrentMeasData();
    // A scan always starts where the telescope points.
    m_pStepper->setCurrentAngle(kind == c_nHorizontalProfile ? present.GetHz() : present.GetV());
    m_pStepper->setEnd(model->getEndAngle(kind), model->getLimitRange(kind));
    // Goes to ApplyDirection and not to ApplyStep, so the first point is measured at the present
    // angle before the stepper advances.
    next = TMeasState::ApplyDirection;
    return true;
}

bool CQuilletMeasState::enterStartParallelMeas(TMeasState::Type& next) {
    CMainModel* main = m_pController->getMainModel();
    CQuilletModel* model = m_pController->getQuilletModel();
    const int kind = scanKind();
    CMeasCache& directions = model->getMeasCache();
    if (directions.getCount() < 1) {
        HAL_Assert("pMeas", 0, 0, c_szSource, __LINE__);
    }
    m_bParallel = true;
    // One before the first direction, because enterApplyStep increments before it reads.
    m_targetIndex = -1;
    model->getPointCache().clear();
    // The extra targets must be in the cache before the first direction is fetched and the
    // directions are counted below, or the progress total would miss them.
    if (kind == c_nVerticalProfile && model->getUseStartOffset(kind)) {
        directions.addLineTargets(model->getStartOffset(kind), main->getStationPosition());
    }
    directions.resetAll();
    model->setMeasNumber(static_cast<short>(model->getMeasNumber() + 1));
    model->setParallelActive(true);
    model->setPointNumber(0);

    const CTunnelPoint& station = main->getStationTunnelPoint();
    const CPointCacheMeasurement* first =
        directions.getCount() > 0 ? directions.getMeasurementAt(0) : nullptr;
    // A tilted plane refers to the base Hz the stepper took in the first profile, since its own Hz
    // varies from point to point. Otherwise the first direction's Hz serves, or 0 with no
    // direction.
    const double refHz = m_bTiltedPlane ? m_pStepper->getBaseHz() : (first ? first->m_Hz : 0.0);
    const int mode = model->getParallelMode(kind);
    // Absolute stationing needs the profile scanning application, a valid axis at the station and
    // one of the two absolute modes; if one of them is lacking, the helper is told to work
    // relative.
    const bool absolute = main->getCurrentApplication() == c_nProfileScanning && station.isAxisValid() &&
                          (mode == c_nParallelAbsolute || mode == c_nParallelList);
    m_pParallelHelper->initialise(model->getParallelStart(kind), model->getParallelEnd(kind),
                                  model->getParallelInterval(kind), model->getParallelTolerance(kind), refHz,
                                  absolute, station.getStationing(), kind == c_nHorizontalProfile,
                                  m_bTiltedPlane, model->getPlaneTilt(kind), mode == c_nParallelList);
    model->setParallelValue(m_pParallelHelper->getTarget());
    nameProfileByTarget();
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "curdist:%.3f abs. station: %.3f (pplane: %.4f)\n",
              m_pParallelHelper->getTarget(), m_pParallelHelper->getTargetDisplayValue(),
              model->getPlaneTilt(kind));
    // The aims of the whole parallel scan; the panel shows the part made as its progress.
    model->setParallelCount(m_pParallelHelper->countTargets() * directions.getCount());
    // Progress starts at zero and enterApplyStep adds one per direction. With 3 targets and 40
    // directions the total set above is 120.
    model->setParallelIndex(0);
    next = TMeasState::ApplyStep;
    return true;
}

bool CQuilletMeasState::enterParaFailed(TMeasState::Type& next) {
    // A direction given up because its re-aim could not be computed stays for the later profiles.
    if (!m_bReaimImpossible && m_pController->getQuilletModel()->getKeepTargetAngles(scanKind())) {
        // Marked invalid, the direction is passed over by enterApplyStep in the following
        // profiles, which saves its aims there. Without kept target angles it is tried again in
        // the next profile.
        if (CPointCacheMeasurement* direction =
                m_pController->getQuilletModel()->getMeasCache().getMeasurementAt(m_targetIndex)) {
            direction->m_bValid = false;
        }
    }
    next = TMeasState::ApplyStep;
    return true;
}

bool CQuilletMeasState::enterApplyStep(TMeasState::Type& next) {
    if (!m_bParallel) {
        // After a failed distance this is still the distance of the last success, and 0.0 if there
        // has been none since construction.
        next = m_pStepper && m_pStepper->nextAngle(m_lastDistance) ? TMeasState::ApplyDirection
                                                                   : TMeasState::StepsFinished;
        return true;
    }
    if (!m_pParallelHelper) {
        next = TMeasState::StepsFinished;
        return true;
    }
    CQuilletModel* model = m_pController->getQuilletModel();
    const CMeasCache& directions = model->getMeasCache();
    // Counts the aims at one direction including the first, hence 1 and not 0 for a new direction.
    m_retryCount = 1;
    for (;;) {
        ++m_targetIndex;
        // With 40 directions the indices 0 to 39 are aimed at, and 40 ends the profile.
        if (m_targetIndex >= directions.getCount()) {
            next = TMeasState::NextChild;
            return true;
        }
        // Counted before the validity check, so directions passed over also move the progress on
        // and it can still reach the total.
        model->setParallelIndex(model->getParallelIndex() + 1);
        const CPointCacheMeasurement* direction = directions.getMeasurementAt(m_targetIndex);
        if (!direction->m_bValid) {
            continue;
        }
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "original > hz:%.3f v:%.3f\n", direction->m_Hz,
                  direction->m_V);
        // False when the aim would point into the dead zone below the instrument.
        if (m_pParallelHelper->calcAnglesFromMeasurement(*direction)) {
            next = TMeasState::ApplyDirection;
            return true;
        }
    }
}

bool CQuilletMeasState::enterNextChild(TMeasState::Type& next) {
    CQuilletModel* model = m_pController->getQuilletModel();
    // The finished profile must be handed over before the point cache is cleared below. This
    // happens ahead of the test for the last target, so the last profile of the scan is added too.
    model->getProfileCache().addProfile(model->getPointCache());
    if (m_pParallelHelper->isLastTarget()) {
        // After the last target of one side the scan ends, unless the helper still has another
        // side to do.
        if (!m_pParallelHelper->hasOtherSide()) {
            next = TMeasState::StepsFinished;
            return true;
        }
        m_pParallelHelper->switchSides();
        // Reset only when the side changes, as directions kept or given up so far belong to the
        // side just finished. The step to the next target of the same side leaves them as they
        // are.
        model->getMeasCache().resetAll();
    } else {
        m_pParallelHelper->stepToNextTarget();
    }
    m_targetIndex = -1;
    model->getPointCache().clear();
    model->setMeasNumber(static_cast<short>(model->getMeasNumber() + 1));
    model->setPointNumber(0);
    // Must follow switchSides or stepToNextTarget, so that the value and the name below belong to
    // the new profile.
    model->setParallelValue(m_pParallelHelper->getTarget());
    nameProfileByTarget();
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "curdist:%.3f abs. station:%.3f\n",
              m_pParallelHelper->getTarget(), m_pParallelHelper->getTargetDisplayValue());
    next = TMeasState::ApplyStep;
    return true;
}

bool CQuilletMeasState::enterSetupChange(TMeasState::Type& next) {
    const StepperSetup s = stepperSetup();
    // Unlike init, reinit is given no dead zone flag. The chain then ends in Stopped, so scanning
    // goes on only after a new start.
    m_pStepper->reinit(s.step, s.endAngle, s.startAngle, s.limitRange, s.increasing, m_bTiltedPlane,
                       s.planeTilt, s.constantSpacing);
    next = TMeasState::Stopped;
    return true;
}

void CQuilletMeasState::enterApplyDirection() {
    if (scanKind() == c_nHorizontalProfile) {
        // A parallel aim needs both angles from the helper even here, because the directions are
        // re-aimed at a shifted profile; the plain horizontal profile steps in Hz and holds V
        // level.
        if (m_bParallel) {
            m_pController->positionAndMeasDistance(m_pParallelHelper->getTargetHz(),
                                                   m_pParallelHelper->getTargetV());
        } else {
            m_pController->positionAndMeasDistance(m_pStepper->getCurrentAngle(), c_dRightAngle);
        }
        return;
    }
    if (m_bParallel) {
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "ppoint > hz:%.3f v:%.3f\n",
                  m_pParallelHelper->getTargetHz(), m_pParallelHelper->getTargetV());
        m_pController->positionAndMeasDistance(m_pParallelHelper->getTargetHz(),
                                               m_pParallelHelper->getTargetV());
    } else if (m_bTiltedPlane) {
        const double hz = m_pController->getCurrentMeasData().GetHz();
        // The flag falls with the first successful distance, not with the first aim. If that first
        // distance fails, the next direction takes the Hz then present as the base.
        if (m_bFirstDirection) {
            m_pStepper->setBaseHz(hz);
        }
        m_pStepper->calcTiltedAngles(hz);
        m_pController->positionAndMeasDistance(m_pStepper->getTiltedHz(), m_pStepper->getTiltedV());
    } else {
        // Only the vertical angle changes.
        m_pController->positionVAndMeasDistance(m_pStepper->getCurrentAngle());
    }
}

bool CQuilletMeasState::enterDistanceSuccess(TMeasState::Type& next) {
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "Distance Succes\n");
    m_bFirstDirection = false;
    // Kept beyond this call: the next step of a single profile and the tolerance check and re-aim
    // of a parallel one work with it.
    m_lastDistance = m_pController->GetSurveyModel()->GetCurrentMeasData().GetSlopeDistance();
    if (!m_bParallel) {
        m_pController->updateMeasuredPoint();
        m_pController->storeCurrentPoint();
        // A machine halted meanwhile stays halted.
        next = isHalted() ? m_state : TMeasState::ApplyStep;
        return true;
    }
    // Done for misses as well, so the measured point is updated after every aim, while storing is
    // left to the hit in judgeParallelDistance.
    m_pController->updateMeasuredPoint();
    return judgeParallelDistance(next);
}

// A hit is stored and the scan steps on. A miss is aimed at again from the distance just measured,
// until the aims are used up or no new aim can be computed; then the direction is given up.
bool CQuilletMeasState::judgeParallelDistance(TMeasState::Type& next) {
    CQuilletModel* model = m_pController->getQuilletModel();
    if (m_pParallelHelper->isCurrentInTolerance(
            m_lastDistance, m_pController->GetSurveyModel()->GetCoordinateObservation())) {
        m_pController->showParallelHitMessage();
        m_pController->storeCurrentPoint();
        // The next profile of this side aims from the direction that hit.
        if (model->getKeepTargetAngles(scanKind())) {
            // Replaces the cached direction by the aim that hit, with its distance. The
            // constructor takes V before Hz, the reverse of positionAndMeasDistance.
            if (CPointCacheMeasurement* direction = model->getMeasCache().getMeasurementAt(m_targetIndex)) {
                *direction = CPointCacheMeasurement(m_pParallelHelper->getTargetV(),
                                                    m_pParallelHelper->getTargetHz(), m_lastDistance);
            }
        }
        next = TMeasState::ApplyStep;
        return true;
    }
    // With five aims allowed, misses 1 to 4 lead to a re-aim and show the numbers 1 to 4; the
    // fifth finds the count at 5 and falls through to the failure.
    if (m_retryCount < c_nMaxAims) {
        if (m_pParallelHelper->calcNextTargetAngles(m_lastDistance)) {
            m_pController->showParallelRetryMessage(m_retryCount);
            ++m_retryCount;
            next = TMeasState::ApplyDirection;
            return true;
        }
        // Tells enterParaFailed, later in this chain, that the geometry and not the measuring was
        // the obstacle, so the direction stays valid for profiles where an aim may be possible
        // again.
        m_bReaimImpossible = true;
    }
    m_retryCount = 1;
    m_pController->showParallelFailedMessage();
    next = TMeasState::ParaFailed;
    return true;
}

// Must run after each change of target, since the name is a copy of the displayed value as text
// with three decimals: 12.5 becomes "12.500".
void CQuilletMeasState::nameProfileByTarget() {
    m_pController->getQuilletModel()->getPointCache().setName(
        StringC::Format(L"%.3f", m_pParallelHelper->getTargetDisplayValue()));
}

} // namespace ORXApplications
