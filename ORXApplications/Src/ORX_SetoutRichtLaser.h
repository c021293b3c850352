#pragma once

// The guidance-laser values of setting-out; stored and restored only.
//
// Stored as: record version (int); from version 1 values A and B (short) and flag C; from version 2
// the two laser points (three doubles each, east, north, elevation). The tunnel point, the coordinate
// and the flag after them live for the run only.

#include "ORX_TunnelPoint.h"

#include "ZCoordinate.h"

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CSetoutRichtLaser {
public:
    static constexpr int c_nRecordVersion = 2;

    CSetoutRichtLaser();
    virtual ~CSetoutRichtLaser();

    void write(CPI::ConfigSetArchiveC& archive) const;
    // False when the record stops early; what was not read keeps its value.
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    int m_nValueA; // short
    int m_nValueB; // short
    bool m_bFlagC;
    zeplib::CZ3DCoordinate m_laserPoint1;
    zeplib::CZ3DCoordinate m_laserPoint2;
    // Not stored.
    CTunnelPoint m_tunnelPoint;
    zeplib::CZ3DCoordinate m_coordinate;
    bool m_bFlag;
};

} // namespace ORXApplications
