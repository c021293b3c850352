#pragma once

// The set-up of a string of single points: reflector, correction stored with every string point, and
// three flags that are only stored.

#include "HalString.h"

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CQuilletStringSetupUser {
public:
    static constexpr int c_nVersion = 4;

    CQuilletStringSetupUser();
    CQuilletStringSetupUser(const CQuilletStringSetupUser&) = default;
    CQuilletStringSetupUser& operator=(const CQuilletStringSetupUser&) = default;
    virtual ~CQuilletStringSetupUser();

    void write(CPI::ConfigSetArchiveC& archive) const;
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    int m_nStringMeasMode; // 0 with reflector, 1 without
    StringC m_strReflector;
    int m_nCorrectionType; // 0 and 1 go with the correction value, 2 none
    double m_correctionValue;
    bool m_bString1;
    bool m_bString2;
    bool m_bString3;
};

} // namespace ORXApplications
