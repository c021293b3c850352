#pragma once

// The set-up of a profile scan, from which the stepper is set up. Angles in radians: zenith angles for
// the vertical profile, horizontal directions for the horizontal one. With the defaults the scan runs
// from 150 gon through the zenith to 250 gon, decreasing, and leaves out the floor.

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CQuilletProfileSetupUser {
public:
    static constexpr int c_nVersion = 1;

    CQuilletProfileSetupUser();
    CQuilletProfileSetupUser(const CQuilletProfileSetupUser&) = default;
    CQuilletProfileSetupUser& operator=(const CQuilletProfileSetupUser&) = default;
    virtual ~CQuilletProfileSetupUser();

    void write(CPI::ConfigSetArchiveC& archive) const;
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    int m_nStepMode;  // 0 constant angle step, 1 constant point spacing
    int m_nDirection; // 0 the angle increases from step to step, 1 it decreases
    double m_angleStep;
    double m_pointSpacing; // metres on the tunnel surface
    bool m_bLimitRange;    // the scan stops at the end angle
    double m_startAngle;
    double m_endAngle;
    double m_planeTilt; // the longitudinal slope the profile plane tilts with, or 0
};

} // namespace ORXApplications
