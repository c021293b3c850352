#pragma once

// The computation of one setting-out job: the current target, the last measured point and their
// difference, as absolute coordinates and as axis values (stationing, horizontal offset X positive to
// the right, vertical offset Y positive up); the tolerance test, the move of the target for the next
// iteration and to the next point, and the aim from the station to the target.
//
// Task types (the setting-out model's): 0 stationing and axis Y, 1 stationing and elevation, 2
// stationing and axis X, 3 axis X and axis Y, 4 east and north of the target point, 5 offsets X and
// Y from the line through the job's target point and second point (the line's own stationing starts
// at 0 on the first point). Each type prescribes two values, compared against the tolerance; the
// third is taken over from the measurement at each iteration, so that the next aim lies on the
// measured surface.
//
// The job reads the task type, the target values, the steps and the job configuration from the
// setting-out model whenever it needs them; it never changes the model.

#include "ORX_AxisPoint.h"
#include "ORX_TunnelPoint.h"

#include "CSetoutJobConfig.h"
#include "ZCoordinate.h"

#include <memory>

namespace ORXApplicationsBusiness {
class SetoutCalculatorHelper;
class TunnelmeterHelper;
} // namespace ORXApplicationsBusiness

namespace ORXApplications {

class CMainModel;
class CSetoutModel;

class CSOMeasJob {
public:
    CSOMeasJob();
    virtual ~CSOMeasJob();
    CSOMeasJob(const CSOMeasJob&) = delete;
    CSOMeasJob& operator=(const CSOMeasJob&) = delete;

    // Takes the station, the target and whether the job has steps from the model, and builds the axis
    // calculator of the current construction stage (always vertical for task type 1). Without a
    // project there is no calculator: task types 0 to 3 then relate no measurement to the axis and
    // compute no aim. True.
    bool initialize(CMainModel* pModel);
    bool isInitialized() const { return m_bInitialized; }

    // The measured point, its axis values and the difference from the target. False when task types
    // 0 to 3 cannot relate the point to the axis: the difference is then invalid.
    bool setMeasuredPoint(const zeplib::CZ3DCoordinate& point);
    // Both prescribed differences within the absolute tolerance (a difference equal to it passes);
    // false while the difference is invalid, except for task type 4, which compares the difference
    // point's east and north.
    bool isWithinTolerance() const;
    bool hasMoreIterations() const;
    // The target takes the value the task type leaves free from the last measurement; one more
    // iteration counted.
    void nextIteration();
    // Where the telescope must point (radians, Hz as the instrument reads it) and the slope distance;
    // false, outputs untouched, when the target or the polar values cannot be computed.
    bool calcTargetPolar(double& hz, double& v, double& slopeDistance);
    // Direction mode 0 keeps the direction, 1 forward, 2 backward. Clears the results and the
    // iterations and moves the target by the job's steps; false before initialize and for task type
    // 4, which has no steps.
    bool startNextPoint(int directionMode);

    void resetIterations();
    // The job configuration's wait time (seconds), also returned.
    int resetWaitTime();
    void decrementWaitTime();
    int getWaitRemaining() const { return m_nWaitRemaining; }
    int getIterationCount() const { return m_nIterationCount; }
    // The station position of the main model.
    void updateStation();

    bool hasSteps() const { return m_bHasSteps; }
    // Steps, and the job configuration's operation mode is automatic.
    bool isAutoAdvance() const;
    // Task types 4 and 5.
    bool isAxisIndependent() const;
    bool isMeasured() const { return m_bMeasured; }
    // Clears the axis flags of the measured and of the difference tunnel point.
    void invalidateResults();

    const zeplib::CZ3DCoordinate& getTargetPoint() const { return m_targetPoint; }
    const zeplib::CZ3DCoordinate& getMeasuredPoint() const { return m_measuredPoint; }
    const zeplib::CZ3DCoordinate& getDifferencePoint() const { return m_differencePoint; }
    const CTunnelPoint& getTargetTunnelPoint() const { return m_target; }
    const CTunnelPoint& getMeasuredTunnelPoint() const { return m_measured; }
    const CTunnelPoint& getDifferenceTunnelPoint() const { return m_difference; }
    bool isMeasuredValid() const { return m_measured.isAxisValid(); }
    bool isDifferenceValid() const { return m_difference.isAxisValid(); }
    // Task type 5: the target's current offsets; the other types: the job data's line offsets.
    double getLineOffsetX() const;
    double getLineOffsetY() const;

    // Through the setting-out model ("m_pModel" reported without one: task type -1, the default
    // configuration, prism height 0).
    CSetoutModel* getSetoutModel() const;
    int getTaskType() const;
    const ORXApplicationsBusiness::CSetoutJobConfig& getJobConfig() const;
    double getPrismHeight() const;
    // The project's tunnel-metre helper; null without a project.
    const ORXApplicationsBusiness::TunnelmeterHelper* getTunnelmeterHelper() const;

private:
    bool advanceTarget(bool forward);
    bool hasStepsOfTaskType(const CSetoutModel& model) const;
    void createCalculator();

    bool m_bForward;
    bool m_bInitialized;
    bool m_bHasSteps;
    zeplib::CZ3DCoordinate m_targetPoint;
    zeplib::CZ3DCoordinate m_measuredPoint;
    zeplib::CZ3DCoordinate m_differencePoint; // target minus measured (task types 1 and 4)
    CTunnelPoint m_target;
    CTunnelPoint m_measured;
    CTunnelPoint m_difference; // target minus measured, per axis value
    CAxisPoint m_lineStart;    // task type 5
    CAxisPoint m_lineEnd;
    double m_dLineOffsetX;
    double m_dLineOffsetY;
    int m_nIterationCount;
    int m_nWaitRemaining;
    bool m_bMeasured;
    CMainModel* m_pModel;
    zeplib::CZ3DCoordinate m_station;
    std::unique_ptr<ORXApplicationsBusiness::SetoutCalculatorHelper> m_pCalculator;
};

} // namespace ORXApplications
