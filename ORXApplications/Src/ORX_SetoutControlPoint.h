#pragma once

// A setting-out control point with its measured values and name; stored and restored only.
//
// Stored as: record version (int); from version 1 value A (short), flag B, values C and D (short),
// flag E, values F, G and H (double), points 1 and 2 (three doubles each), the two measured-value
// records; from version 2 the name: its character count (int), then the text.

#include "ORX_SetoutMeasValues.h"

#include "HalString.h"
#include "ZCoordinate.h"

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CSetoutControlPoint {
public:
    static constexpr int c_nRecordVersion = 2;

    CSetoutControlPoint();
    virtual ~CSetoutControlPoint();

    void write(CPI::ConfigSetArchiveC& archive) const;
    // False when the record stops early, also at a name length that is negative or longer than the
    // archive still holds (refused before any buffer is made); what was not read keeps its value.
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    int m_nValueA; // short
    bool m_bFlagB;
    int m_nValueC; // short
    int m_nValueD; // short
    bool m_bFlagE;
    double m_dValueF;
    double m_dValueG;
    double m_dValueH;
    zeplib::CZ3DCoordinate m_point1;
    zeplib::CZ3DCoordinate m_point2;
    CSetoutMeasValues m_measValues1;
    CSetoutMeasValues m_measValues2;
    StringC m_name;
};

} // namespace ORXApplications
