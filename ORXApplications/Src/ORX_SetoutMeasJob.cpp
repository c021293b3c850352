/*
 * Holds the target of a setting-out job and compares measured points with it. initialize copies
 * the start values from the model and builds the axis calculator; setMeasuredPoint then forms the
 * differences that isWithinTolerance judges. Between measurements nextIteration or startNextPoint
 * changes the target, and calcTargetPolar turns it into angles for the telescope. The task type,
 * read afresh from the model, selects the branch in these methods, so their switches must agree on
 * which values are prescribed, which one is free and which ones have steps.
 */
#include "ORX_SetoutMeasJob.h"

#include "ORX_MainModel.h"
#include "ORX_MeasGeometry.h"
#include "ORX_SetoutModel.h"

#include "HalAssert.h"
#include "TblAngles.h"
#include "UtlTrace.h"

#include "ProjectHelper.h"
#include "SetoutCalculatorHelper.h"

#include <cmath>
#include <exception>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetoutMeasJob";
// A step counts when its magnitude is above this (metres).
constexpr double c_dStepEpsilon = 1e-4;

// The coordinate pair holds the horizontal and vertical axis offsets here, whereas setLinePoint
// stores east and north in the same member.
void setAxisValues(CTunnelPoint& point, double stationing, double x, double y) {
    point.m_AxisPoint.m_AxisPointSpec.m_Length = stationing;
    point.m_AxisPoint.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(x, y);
}

void setStationing(CTunnelPoint& point, double stationing) {
    point.m_AxisPoint.m_AxisPointSpec.m_Length = stationing;
}

void setAxisX(CTunnelPoint& point, double x) {
    point.m_AxisPoint.m_AxisPointSpec.m_Coordinate.X(x);
}

void setAxisY(CTunnelPoint& point, double y) {
    point.m_AxisPoint.m_AxisPointSpec.m_Coordinate.Y(y);
}

// Both flags are switched together, so a point written here is either valid in axis and plan or in
// neither.
void setValid(CTunnelPoint& point, bool valid) {
    point.m_AxisPoint.m_bAxisValid = valid;
    point.m_AxisPoint.m_bPlanValid = valid;
}

// A reference point of the line of task type 5: its own stationing, east and north, and height.
void setLinePoint(CAxisPoint& point, double stationing, const zeplib::CZ3DCoordinate& position) {
    point.m_AxisPointSpec.m_Length = stationing;
    point.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(position.East(), position.North());
    point.m_Height = position.Elevation();
}

bool isStep(double step) {
    // The sign is ignored, so a step of -0.5 counts, while one of exactly 0.0001 does not.
    return std::fabs(step) > c_dStepEpsilon;
}

bool withinTolerance(double value, double tolerance) {
    return std::fabs(value) <= tolerance;
}

} // namespace

// The iteration counter stays at -1 until initialize sets it to 0.
CSOMeasJob::CSOMeasJob()
    : m_bForward(true), m_bInitialized(false), m_bHasSteps(false), m_dLineOffsetX(0.0), m_dLineOffsetY(0.0),
      m_nIterationCount(-1), m_nWaitRemaining(0), m_bMeasured(false), m_pModel(nullptr) {}

// Defined here because the header only declares SetoutCalculatorHelper, and the unique_ptr needs
// the complete type to delete it.
CSOMeasJob::~CSOMeasJob() = default;

// The return value is true on every path, even without a model. Callers have to ask isInitialized,
// which stays false on a new job when either model is missing.
bool CSOMeasJob::initialize(CMainModel* pModel) {
    if (!pModel) {
        HAL_Assert("pModel", 0, 0, c_szSource, __LINE__);
        return true;
    }
    // Must be set before updateStation, getTaskType and createCalculator, which all work through
    // this pointer.
    m_pModel = pModel;
    CSetoutModel* model = pModel->getSetoutModel();
    if (!model) {
        return true;
    }
    updateStation();
    m_nIterationCount = 0;
    m_bHasSteps = false;
    m_dLineOffsetX = model->getLineOffsetX();
    m_dLineOffsetY = model->getLineOffsetY();
    m_bHasSteps = hasStepsOfTaskType(*model);

    m_targetPoint = model->getTargetPoint();
    setAxisValues(m_target, model->getTargetStationing(), model->getTargetAxisX(), model->getTargetAxisY());
    if (model->getTaskType() == 5) {
        const zeplib::CZ3DCoordinate& second = model->getSecondPoint();
        // The line gets its own end points because calcTargetPolar later overwrites m_targetPoint
        // with the current aim. For a first point at (0, 0, 0) and a second at (3, 4, 0), the
        // stationings are 0 and 5.
        setLinePoint(m_lineStart, 0.0, m_targetPoint);
        setLinePoint(m_lineEnd, m_targetPoint.DistanceTo(second).Double(), second);
        // Replaces the axis values set above: the target starts level with the first point,
        // shifted by the job's line offsets.
        setAxisValues(m_target, 0.0, m_dLineOffsetX, m_dLineOffsetY);
    }

    invalidateResults();
    createCalculator();
    m_bInitialized = true;
    return true;
}

// The step pairs must match those in advanceTarget. One step above the threshold is enough; task
// type 4 falls to the default and has none.
bool CSOMeasJob::hasStepsOfTaskType(const CSetoutModel& model) const {
    switch (model.getTaskType()) {
        case 0:
            return isStep(model.getStationingStep()) || isStep(model.getAxisYStep());
        case 1:
            return isStep(model.getStationingStep()) || isStep(model.getElevationStep());
        case 2:
            return isStep(model.getStationingStep()) || isStep(model.getAxisXStep());
        case 3:
            return isStep(model.getAxisXStep()) || isStep(model.getAxisYStep());
        case 5:
            return isStep(model.getLineStep1()) || isStep(model.getLineStep2());
        default:
            return false;
    }
}

// The old calculator is dropped first, so a failure leaves a null pointer, which setMeasuredPoint
// and calcTargetPolar test before use.
void CSOMeasJob::createCalculator() {
    m_pCalculator.reset();
    try {
        const boost::shared_ptr<ORXApplicationsBusiness::ConstructionStage> stage =
            m_pModel->getProjectHelper()->currentConstructionStage();
        const ORXApplicationsBusiness::AxisCalculationMode mode =
            getTaskType() == 1 ? ORXApplicationsBusiness::AxisCalculationModeVertical
                               : stage->calculationMode();
        m_pCalculator.reset(new ORXApplicationsBusiness::SetoutCalculatorHelper(stage, mode));
    } catch (const std::exception& error) {
        // Without a project (or stage) only the axis-independent task types can be computed.
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CSOMeasJob::initialize: %s\n", error.what());
    }
}

bool CSOMeasJob::setMeasuredPoint(const zeplib::CZ3DCoordinate& point) {
    m_bMeasured = true;
    // Cleared before computing, so that a return with false cannot leave the difference of an
    // earlier point marked valid. m_bMeasured stays true even then.
    invalidateResults();
    m_measuredPoint = point;
    const int taskType = getTaskType();
    if (taskType == 4) {
        // This type works purely in absolute coordinates: the axis flags stay cleared, and
        // isWithinTolerance reads m_differencePoint instead.
        m_differencePoint = m_targetPoint;
        m_differencePoint -= m_measuredPoint;
        return true;
    }
    double stationing = 0.0;
    double x = 0.0;
    double y = 0.0;
    if (taskType == 5) {
        // The returned foot point supplies the stationing along the line, while x and y receive
        // the offsets from it.
        const CAxisPoint foot = calcLaserDeviation(m_lineStart, m_lineEnd, point, x, y);
        stationing = foot.m_AxisPointSpec.m_Length.Double();
    } else if (taskType >= 0 && taskType <= 3) {
        ORXApplicationsBusiness::AxisCoordinates axis;
        if (!m_pCalculator ||
            !m_pCalculator->tryCalculateToAxis(ORXApplicationsBusiness::AbsoluteCoordinates(point), axis)) {
            return false;
        }
        stationing = axis.stationing;
        x = axis.x;
        y = axis.y;
    } else {
        HAL_Assert("false", 0, 0, c_szSource, __LINE__);
        return false;
    }
    setAxisValues(m_measured, stationing, x, y);
    // Differences are target minus measured: a target stationing of 100.00 and a measured one of
    // 99.98 give +0.02.
    setAxisValues(m_difference, m_target.getStationing() - stationing, m_target.getAxisX() - x,
                  m_target.getAxisY() - y);
    setValid(m_measured, true);
    setValid(m_difference, true);
    if (taskType == 1) {
        // Only the elevation is updated for this type; east and north of m_differencePoint are not
        // computed here and should not be read as a result.
        m_differencePoint.Elevation(m_targetPoint.Elevation().Double() - point.Elevation().Double());
    }
    return true;
}

bool CSOMeasJob::isWithinTolerance() const {
    const int taskType = getTaskType();
    const double tolerance = std::fabs(getJobConfig().getTolerance());
    // Decided before the validity check, because the axis flags are not set for this type and the
    // check would reject every point. The elevation is left out, being the free value.
    if (taskType == 4) {
        return withinTolerance(m_differencePoint.East().Double(), tolerance) &&
               withinTolerance(m_differencePoint.North().Double(), tolerance);
    }
    if (!isDifferenceValid()) {
        return false;
    }
    const double stationing = m_difference.getStationing();
    const double x = m_difference.getAxisX();
    const double y = m_difference.getAxisY();
    // Each case compares the two prescribed values; the one left out is the one nextIteration
    // takes over. Type 1 uses the absolute elevation rather than the axis Y offset.
    switch (taskType) {
        case 0:
            return withinTolerance(stationing, tolerance) && withinTolerance(y, tolerance);
        case 1:
            return withinTolerance(stationing, tolerance) &&
                   withinTolerance(m_differencePoint.Elevation().Double(), tolerance);
        case 2:
            return withinTolerance(stationing, tolerance) && withinTolerance(x, tolerance);
        case 3:
        case 5:
            return withinTolerance(x, tolerance) && withinTolerance(y, tolerance);
        default:
            return false;
    }
}

bool CSOMeasJob::hasMoreIterations() const {
    // The counter holds completed corrections, not measurements: a configured number of 2 allows
    // the first measurement and two repeats.
    return m_nIterationCount < getJobConfig().getNumberOfIterations();
}

// Needs a successful setMeasuredPoint beforehand, as it copies from the measured values without
// checking them. For type 0 with a target X of 5.00 and a measured X of 5.20, the next aim uses
// 5.20 and keeps the stationing and axis Y.
void CSOMeasJob::nextIteration() {
    switch (getTaskType()) {
        case 0:
        case 1:
            setAxisX(m_target, m_measured.getAxisX());
            break;
        case 2:
            setAxisY(m_target, m_measured.getAxisY());
            break;
        case 3:
        case 5:
            setStationing(m_target, m_measured.getStationing());
            break;
        case 4:
            // Type 4 has no axis values, so its free value, the elevation, is corrected directly
            // in the absolute target point.
            m_targetPoint.Elevation(m_measuredPoint.Elevation());
            break;
        default:
            break;
    }
    ++m_nIterationCount;
}

bool CSOMeasJob::calcTargetPolar(double& hz, double& v, double& slopeDistance) {
    const int taskType = getTaskType();
    if (taskType >= 0 && taskType <= 3) {
        // The elevation is prescribed for type 1 and kept in m_targetPoint, so it is saved here
        // and put back below; the other axis types take the height computed from the axis values.
        const double elevation = m_targetPoint.Elevation().Double();
        ORXApplicationsBusiness::AbsoluteCoordinates absolute;
        if (!m_pCalculator || !m_pCalculator->tryCalculateToAbsolute(
                                  ORXApplicationsBusiness::AxisCoordinates(
                                      m_target.getStationing(), m_target.getAxisX(), m_target.getAxisY()),
                                  absolute)) {
            return false;
        }
        m_targetPoint = zeplib::CZ3DCoordinate(absolute.east, absolute.north,
                                               taskType == 1 ? elevation : absolute.height);
    } else if (taskType == 5) {
        const CAxisPoint target = calcLaserTarget(m_lineStart, m_lineEnd, m_target.getStationing(),
                                                  m_target.getAxisX(), m_target.getAxisY());
        // Type 5 needs no calculator: the aim follows from the two line points, the target
        // stationing and the offsets, including the height.
        m_targetPoint = zeplib::CZ3DCoordinate(target.m_AxisPointSpec.m_Coordinate.East(),
                                               target.m_AxisPointSpec.m_Coordinate.North(), target.m_Height);
    } else if (taskType != 4) {
        return false;
    }
    // Local variables receive the polar values, so the caller's variables change only on success.
    // m_targetPoint, however, may already have been rewritten by then.
    double direction = 0.0;
    double zenith = 0.0;
    double distance = 0.0;
    if (!calcPolarToPoint(m_station, m_targetPoint, direction, zenith, distance)) {
        return false;
    }
    // The horizontal direction needs conversion to the instrument's reading; the zenith angle is
    // passed on unchanged.
    hz = TBL::ComputedToInstrumentHz(direction);
    v = zenith;
    slopeDistance = distance;
    return true;
}

bool CSOMeasJob::startNextPoint(int directionMode) {
    if (!m_bInitialized) {
        return false;
    }
    switch (directionMode) {
        case 0:
            // Keeping the direction lets the automatic countdown, which passes 0, go on backward
            // after a backward step was chosen by key.
            break;
        case 1:
            m_bForward = true;
            break;
        case 2:
            m_bForward = false;
            break;
        default:
            HAL_Assert("false", 0, 0, c_szSource, __LINE__);
            break;
    }
    // The old difference belongs to the previous target and must not be tested against the new
    // one. It is cleared even if advanceTarget then finds no steps for the task type.
    invalidateResults();
    m_nIterationCount = 0;
    return advanceTarget(m_bForward);
}

// Returns true for a task type that can step, even if its steps are zero. The free value is not
// reset: it keeps what the last iteration took over, so the new aim starts from the surface
// measured last.
bool CSOMeasJob::advanceTarget(bool forward) {
    const CSetoutModel* model = getSetoutModel();
    if (!model) {
        return false;
    }
    // The sign turns the same steps around: from stationing 100.0 with a step of 1.5, forward
    // gives 101.5 and backward 98.5.
    const double s = forward ? 1.0 : -1.0;
    switch (getTaskType()) {
        case 0:
            setAxisY(m_target, m_target.getAxisY() + s * model->getAxisYStep());
            setStationing(m_target, m_target.getStationing() + s * model->getStationingStep());
            return true;
        case 1:
            setStationing(m_target, m_target.getStationing() + s * model->getStationingStep());
            // The elevation is moved in the absolute point, where calcTargetPolar picks it up
            // again for this type.
            m_targetPoint.Elevation(m_targetPoint.Elevation().Double() + s * model->getElevationStep());
            return true;
        case 2:
            setStationing(m_target, m_target.getStationing() + s * model->getStationingStep());
            setAxisX(m_target, m_target.getAxisX() + s * model->getAxisXStep());
            return true;
        case 3:
            setAxisX(m_target, m_target.getAxisX() + s * model->getAxisXStep());
            setAxisY(m_target, m_target.getAxisY() + s * model->getAxisYStep());
            return true;
        case 5:
            setAxisX(m_target, m_target.getAxisX() + s * model->getLineStep1());
            setAxisY(m_target, m_target.getAxisY() + s * model->getLineStep2());
            return true;
        default:
            return false;
    }
}

void CSOMeasJob::resetIterations() {
    m_nIterationCount = 0;
}

int CSOMeasJob::resetWaitTime() {
    m_nWaitRemaining = getJobConfig().getWaitTime();
    return m_nWaitRemaining;
}

void CSOMeasJob::decrementWaitTime() {
    // There is no lower limit, so the value can fall below zero; callers should compare with <= 0
    // rather than with 0.
    --m_nWaitRemaining;
}

void CSOMeasJob::updateStation() {
    if (m_pModel) {
        m_station = m_pModel->getStationPosition();
    }
}

bool CSOMeasJob::isAutoAdvance() const {
    // Without steps there is no next point to move to, so automatic operation has no effect on
    // such a job.
    return m_bHasSteps && getJobConfig().getOperationMode() == ORXApplicationsData::TOperationMode::Automatic;
}

bool CSOMeasJob::isAxisIndependent() const {
    const int taskType = getTaskType();
    return taskType == 4 || taskType == 5;
}

// Only the flags change; the old numbers remain in both points, so readers must check validity
// first.
void CSOMeasJob::invalidateResults() {
    setValid(m_measured, false);
    setValid(m_difference, false);
}

double CSOMeasJob::getLineOffsetX() const {
    // For type 5 the target offsets move with each step, so the current ones are returned;
    // otherwise it is the value copied by initialize.
    return getTaskType() == 5 ? m_target.getAxisX() : m_dLineOffsetX;
}

double CSOMeasJob::getLineOffsetY() const {
    return getTaskType() == 5 ? m_target.getAxisY() : m_dLineOffsetY;
}

CSetoutModel* CSOMeasJob::getSetoutModel() const {
    if (!m_pModel) {
        HAL_Assert("m_pModel", 0, 0, c_szSource, __LINE__);
        return nullptr;
    }
    return m_pModel->getSetoutModel();
}

int CSOMeasJob::getTaskType() const {
    const CSetoutModel* model = getSetoutModel();
    // The value -1 matches no case, so without a model the switches take their default branch and
    // computations report failure.
    return model ? model->getTaskType() : -1;
}

const ORXApplicationsBusiness::CSetoutJobConfig& CSOMeasJob::getJobConfig() const {
    // Static, so the returned reference stays valid after the call when there is no model.
    static const ORXApplicationsBusiness::CSetoutJobConfig c_defaults;
    const CSetoutModel* model = getSetoutModel();
    return model ? model->getJobConfig() : c_defaults;
}

double CSOMeasJob::getPrismHeight() const {
    const CSetoutModel* model = getSetoutModel();
    return model ? model->getPrismHeight() : 0.0;
}

const ORXApplicationsBusiness::TunnelmeterHelper* CSOMeasJob::getTunnelmeterHelper() const {
    if (!m_pModel) {
        return nullptr;
    }
    const ORXApplicationsBusiness::ProjectHelper* helper = m_pModel->getProjectHelper();
    // The project is checked before its helper is asked for, so callers get null instead of a
    // reference into an unset project.
    return helper && helper->projectIsSet() ? &helper->tunnelmeterHelper() : nullptr;
}

} // namespace ORXApplications
