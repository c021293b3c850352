#pragma once

// The set-up of a parallel scan, from which the parallel helper is set up. A parallel distance is the
// stationing of the station minus the stationing of the profile, in metres.

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CQuilletParallelSetupUser {
public:
    static constexpr int c_nVersion = 1;

    CQuilletParallelSetupUser();
    CQuilletParallelSetupUser(const CQuilletParallelSetupUser&) = default;
    CQuilletParallelSetupUser& operator=(const CQuilletParallelSetupUser&) = default;
    virtual ~CQuilletParallelSetupUser();

    void write(CPI::ConfigSetArchiveC& archive) const;
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    int m_nParallelMode; // 0 relative, 1 absolute by interval, 2 absolute from the stationing list
    double m_start;      // first parallel distance (signed)
    double m_end;        // last parallel distance (signed)
    double m_interval;
    double m_tolerance;   // allowed difference between the reached and the wanted parallel distance
    double m_startOffset; // spacing of the extra directions along the floor line
    bool m_bKeepTargetAngles;
    bool m_bUseStartOffset;
};

} // namespace ORXApplications
