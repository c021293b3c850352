#pragma once

// The state machine of a running profile scan. It decides, state by state, where the telescope turns
// next, when a distance is measured, what happens with a measured or a failed distance, when the steps of
// a profile are over and, in a parallel scan, which direction of the first profile is aimed at next, how
// often a missed direction is aimed at again (five aims at most) and when the next parallel profile starts.
//
// Everything happens inside applyState, called on the GUI thread by the profile measuring controller
// that owns the machine; the instrument's answers come back later as new applyState calls. A state either
// chains at once to a further state, or ends the run and waits (for a distance, or for the user). Each
// state entered is traced as "MEAS_STATE --------------> <name> \n".
//
// Road of one vertical profile: Init (turn to the start direction) → Stopped; F1 → StartMeas →
// ApplyDirection (turn and measure) … DistanceSuccess (store) → ApplyStep → ApplyDirection … until the
// stepper is done → ApplyStep → StepsFinished → Finished. F1 while running → StopAll → Stopped.
//
// Angles in radians, distances in metres.

namespace ORXApplications {

class CParallelHelper;
class CQuilletMeasControllerProfBase;
class CStepper;

class TMeasState {
public:
    enum Type : int {
        Init = 0,
        Idle,
        StartMeas,
        ReStartMeas,
        StartParallelMeas,
        ParaFailed,
        ApplyStep,
        NextChild,
        SetupChange,
        ApplyDirection,
        StartDistance,
        DistanceSuccess,
        DistanceFailure,
        Stopped,
        Finished,
        StepsFinished,
        StopAll
    };

    // "Init" … "StopAll"; "unknown" outside 0 to 16.
    static const char* name(int state);
};

class CQuilletMeasState {
public:
    // A direction is aimed at this many times at most (the first aim and four re-aims).
    static constexpr int c_nMaxAims = 5;
    // A direction or angle that is not given.
    static constexpr double c_dInvalidAngle = -999.999;

    // Stopped; a stepper from the profile set-up of the current scan kind and a parallel helper.
    explicit CQuilletMeasState(CQuilletMeasControllerProfBase* pController);
    CQuilletMeasState(const CQuilletMeasState&) = delete;
    CQuilletMeasState& operator=(const CQuilletMeasState&) = delete;
    virtual ~CQuilletMeasState();

    void applyState(TMeasState::Type requested);
    // In Stopped or Finished.
    bool isHalted() const;
    bool isState(TMeasState::Type state) const { return m_state == state; }
    TMeasState::Type getState() const { return m_state; }

    void setStepWidthIndex(unsigned int index);
    double getStepWidth() const;
    bool isParallel() const { return m_bParallel; }
    // Another side of parallel profiles remains.
    bool canContinueParallel();
    // The running parallel scan takes the range, interval and tolerance of the parallel set-up.
    void updateParallelSetup();

    const CStepper* getStepper() const { return m_pStepper; }
    const CParallelHelper* getParallelHelper() const { return m_pParallelHelper; }

private:
    // Runs the entry action of the state; true when it chains on to `next`.
    bool enter(TMeasState::Type state, TMeasState::Type& next);

    bool enterInit(TMeasState::Type& next);
    bool enterStartMeas(TMeasState::Type& next);
    bool enterStartParallelMeas(TMeasState::Type& next);
    bool enterParaFailed(TMeasState::Type& next);
    bool enterApplyStep(TMeasState::Type& next);
    bool enterNextChild(TMeasState::Type& next);
    bool enterSetupChange(TMeasState::Type& next);
    void enterApplyDirection();
    bool enterDistanceSuccess(TMeasState::Type& next);
    // A parallel measurement: in tolerance, aimed again, or given up.
    bool judgeParallelDistance(TMeasState::Type& next);

    // The set-ups of the current scan kind.
    int scanKind() const;
    // The stepper's arguments from the profile set-up of the current scan kind.
    struct StepperSetup {
        double step = 0.0; // an angle, or the point spacing in constant-spacing mode
        double endAngle = 0.0;
        double startAngle = 0.0;
        bool limitRange = false;
        bool increasing = false;
        double planeTilt = 0.0;
        bool constantSpacing = false;
    };
    StepperSetup stepperSetup() const;
    // A new start of the stepper; the dead zone is skipped but in the horizontal profile.
    void initStepper();
    // The profile plane tilts with the longitudinal slope (tilted calculation in a tube).
    bool planeTilts() const;
    // Names the point cache by the current parallel target as shown.
    void nameProfileByTarget();

    TMeasState::Type m_state;
    double m_lastDistance;
    CStepper* m_pStepper;
    CParallelHelper* m_pParallelHelper;
    CQuilletMeasControllerProfBase* m_pController;
    bool m_bParallel;
    int m_retryCount;
    int m_targetIndex;
    bool m_bFirstDirection;
    bool m_bTiltedPlane;
    // This run of applyState gave a direction up because its re-aim could not be computed.
    bool m_bReaimImpossible;
};

} // namespace ORXApplications
