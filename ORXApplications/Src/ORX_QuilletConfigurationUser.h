#pragma once

// The configuration of the profile scan as the user set it, stored with the program settings. Fields
// added in later record versions are read only from records of those versions.

#include "HalString.h"

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CQuilletConfigurationUser {
public:
    static constexpr int c_nVersion = 5;

    CQuilletConfigurationUser();
    CQuilletConfigurationUser(const CQuilletConfigurationUser&) = default;
    CQuilletConfigurationUser& operator=(const CQuilletConfigurationUser&) = default;
    virtual ~CQuilletConfigurationUser();

    void write(CPI::ConfigSetArchiveC& archive) const;
    // False when an item cannot be read; what was read before stays in this record.
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    StringC m_strSurveyor; // stored with every scan position
    int m_nNextPosNumber;
    bool m_bMeasConfigFlag; // handed to the instrument's measurement set-up
    bool m_bReserved1;
    int m_nScanKind;  // 0 vertical profile, 1 horizontal profile, 2 string
    int m_nSetupMode; // 0 the platform's positioning, 1 none, 2 this system's station setup
    short m_nReserved2;
    int m_nMeasMode; // 0, 1 or 2, see CQuilletModel::isPositioningOption and the like
    bool m_bIgnoreMeasErrors;
    int m_nReserved3;
    int m_nStationingMode; // 0 heading stationing, 1 3-D tunnel metre
};

} // namespace ORXApplications
