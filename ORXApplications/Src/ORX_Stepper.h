#pragma once

// The angular stepper of a profile scan: the angle the telescope is to be turned to next, advanced
// step by step across the scan range by a constant angle, by a constant point spacing on the tunnel
// surface (the angular step follows from the last two measured distances), or in a profile plane tilted
// by the longitudinal slope (the angle within the plane converted into the instrument's Hz and V). It
// jumps over the dead zone below the instrument (162 to 238 gon; the limits themselves are allowed) and
// reports when the end of the range has been passed. Angles in radians; the current angle is kept in
// [0, 2π).
//
// The end angle is the last direction: the call of nextAngle that reaches it returns true, the next one
// false. Ranges may run across 0 (350 gon increasing to 50 gon).

namespace ORXApplications {

class CStepper {
public:
    // `step` is an angle, or in constant-spacing mode the point spacing in metres (a negative spacing
    // steps the other way).
    CStepper(double step, double endAngle, double startAngle, bool limitRange, bool increasing, bool tilted,
             double planeTilt, bool constantSpacing, bool skipDeadZone);
    CStepper(const CStepper&) = default;
    CStepper& operator=(const CStepper&) = default;
    virtual ~CStepper();

    void init(double step, double endAngle, double startAngle, bool limitRange, bool increasing, bool tilted,
              double planeTilt, bool constantSpacing, bool skipDeadZone);
    // A changed set-up while a scan may be under way: the current angle, the step of the next move, the
    // finished flag, the dead-zone flag and the previous point stay.
    void reinit(double step, double endAngle, double startAngle, bool limitRange, bool increasing,
                bool tilted, double planeTilt, bool constantSpacing);

    // 0 the configured step, 1 to 9 that many tenths of it; larger indices are ignored.
    void setStepWidthIndex(unsigned int index);
    double getStepWidth() const { return m_stepWidth; }

    // Not finished any more; the angle is normalised and kept out of the dead zone.
    void setCurrentAngle(double angle);
    void setEnd(double endAngle, bool limitRange);
    double getCurrentAngle() const { return m_currentAngle; }
    double getBaseHz() const { return m_baseHz; }
    void setBaseHz(double hz) { m_baseHz = hz; }
    // The instrument angles of the current direction in tilted mode; outside it the assertion
    // "m_bTilted" is reported and the stored value given.
    double getTiltedV() const;
    double getTiltedHz() const;
    bool isFinished() const { return m_bFinished; }

    // Advances to the next direction after a distance `measuredDistance` (slope, metres) at the
    // current one; false when the range was already finished. In constant-spacing mode a distance of 0
    // (none measured) is replaced by the last measured distance, or by c_dNoDistanceYet before the
    // first.
    bool nextAngle(double measuredDistance);
    // Computes the tilted Hz and V of the current angle. The telescope's Hz the caller passes is not used.
    void calcTiltedAngles(double telescopeHz = 0.0);

    // The distance assumed in constant-spacing mode while none has been measured yet.
    static constexpr double c_dNoDistanceYet = 5.0;

private:
    void normalizeAngle(double& angle) const;
    // The size of the jump.
    double skipDeadZone(double& angle) const;
    // The angular step to a point one spacing further along the surface, from the previous point and
    // the distance at the current direction.
    double spacingStep(double distance);

    bool m_bTilted;
    double m_planeTilt;
    double m_baseHz;
    double m_baseStep;
    double m_stepWidth;
    double m_step;
    double m_endAngle;
    double m_startAngle;
    double m_currentAngle;
    double m_tiltedV;
    double m_tiltedHz;
    bool m_bLimitRange;
    bool m_bFinished;
    bool m_bSkipDeadZone;
    bool m_bDecreasing;
    bool m_bConstantSpacing;
    double m_prevAngle;
    double m_prevDistance;
    bool m_bHavePrevPoint;
    bool m_bStepped;
    double m_deadZoneLow;
    double m_deadZoneHigh;
};

} // namespace ORXApplications
