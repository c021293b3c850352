#pragma once

// Everything setting-out keeps between runs, record version 4: the user's configuration, the control
// point, the guidance-laser values, the job data and the task selection (stored in this order), and
// the run's volatile switches (not stored).

#include "ORX_SetoutConfigurationUser.h"
#include "ORX_SetoutControlPoint.h"
#include "ORX_SetoutJobData.h"
#include "ORX_SetoutRichtLaser.h"
#include "ORX_SetoutTaskSelectionData.h"
#include "ORX_SetoutVolatile.h"

namespace ORXApplications {

class CSetoutModelData {
public:
    static constexpr int c_nRecordVersion = 4;

    CSetoutModelData();
    virtual ~CSetoutModelData();

    int m_nVersion;
    CSetoutConfigurationUser m_configuration;
    CSetoutControlPoint m_controlPoint;
    CSetoutRichtLaser m_richtLaser;
    CSetoutJobData m_jobData;
    CSetoutTaskSelectionData m_taskSelection;
    CSetoutVolatile m_volatile;
};

} // namespace ORXApplications
