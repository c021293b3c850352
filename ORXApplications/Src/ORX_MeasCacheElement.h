#pragma once

// One direction of the measurement cache: the measurement as first measured (or generated), and the
// working copy a parallel scan aims with, which it may update or mark invalid.

#include "ORX_PointCacheMeasurement.h"

#include "ORX_Vectors.h"

namespace ORXApplications {

class CMeasCacheElement : public CArrayElement {
public:
    CMeasCacheElement();
    explicit CMeasCacheElement(const CPointCacheMeasurement& measurement);
    ~CMeasCacheElement() override;

    CPointCacheMeasurement m_InitialMeas;
    CPointCacheMeasurement m_WorkingMeas;
    bool m_bValid; // filled
};

} // namespace ORXApplications
