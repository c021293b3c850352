#pragma once

// The state of a running profile scan, never stored: counters of position, measurement and point, the
// progress of a parallel scan, the current point and the result caches. Everything starts at zero,
// false or empty.

#include "ORX_MeasCache.h"
#include "ORX_PointCache.h"
#include "ORX_ProfileCache.h"
#include "ORX_TunnelPoint.h"

#include "HalString.h"

namespace ORXApplications {

class CQuilletVolatileData {
public:
    CQuilletVolatileData();
    CQuilletVolatileData(const CQuilletVolatileData&) = delete;
    CQuilletVolatileData& operator=(const CQuilletVolatileData&) = delete;
    virtual ~CQuilletVolatileData();

    int m_nPositionNumber;
    short m_nMeasNumber;     // of the current profile within the position, from 1
    short m_nMeasInfoNumber; // stored with the measurement information
    short m_nPointNumber;    // of the last point of the current measurement
    bool m_bParallelActive;
    int m_nParallelCount; // aims of the whole parallel scan
    int m_nParallelIndex; // aims taken up so far
    double m_parallelValue;
    bool m_bSinglePoint;
    StringC m_strComment; // stored with the next point, position or measurement
    CTunnelPoint m_currentPoint;
    CPointCache m_pointCache;
    CProfileCache m_profileCache;
    CMeasCache m_measCache;
    double m_currentStepAngle; // the stepper's step width in force, for display
};

} // namespace ORXApplications
