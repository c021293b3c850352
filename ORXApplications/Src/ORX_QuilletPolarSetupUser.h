#pragma once

// The set-up of a polar scan: stored with the settings and read back, used by no scan. The second
// angle triple starts as a copy of the first.

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CQuilletPolarSetupUser {
public:
    static constexpr int c_nVersion = 1;

    CQuilletPolarSetupUser();
    CQuilletPolarSetupUser(const CQuilletPolarSetupUser&) = default;
    CQuilletPolarSetupUser& operator=(const CQuilletPolarSetupUser&) = default;
    virtual ~CQuilletPolarSetupUser();

    void write(CPI::ConfigSetArchiveC& archive) const;
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    int m_nStepMode;
    int m_nDirection;
    double m_angleStep1;
    double m_pointSpacing;
    double m_startAngle1;
    double m_endAngle1;
    double m_angleStep2;
    double m_startAngle2;
    double m_endAngle2;
};

} // namespace ORXApplications
