#pragma once

// The half of the program state that lives for one run only.

#include "ORX_TunnelPoint.h"
#include "TpsMeasConfigBackup.h"

#include "ZCoordinate.h"

#include <memory>

namespace ORXApplications {

class CProgramVolatile {
public:
    CProgramVolatile();
    virtual ~CProgramVolatile();

    zeplib::CZ3DCoordinate m_measuredPoint;   // of the last successful distance
    zeplib::CZ3DCoordinate m_stationPosition; // east, north, height plus instrument height
    CTunnelPoint m_stationTunnelPoint;
    int m_nCurrentApplication; // 0 none yet, 1 profile scanning, 2 setting-out
    std::unique_ptr<ORXApplicationsBusiness::TpsMeasConfigBackup> m_pMeasConfigBackup;
};

} // namespace ORXApplications
