#pragma once

// The setting-out job the user defines: its task type, target, steps, reference points and job
// configuration. Lengths and stationings in metres (heading stationing).
//
// Task types: 0 stationing and axis Y, 1 stationing and elevation (of the target point), 2 stationing
// and axis X, 3 axis X and axis Y, 4 east and north of the target point, 5 offsets X and Y from the
// line through the target point and the second point.
//
// Stored as: record version (int); from version 1 the job configuration (its own record, version
// first), the task type (short), the eleven doubles from the target stationing to line step 2 in
// member order, the target point and the second point (three doubles each); the elevation step from
// version 2; the reserved value from version 3.

#include "CSetoutJobConfig.h"

#include "ZCoordinate.h"

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CSetoutJobData {
public:
    static constexpr int c_nRecordVersion = 3;

    CSetoutJobData();
    virtual ~CSetoutJobData();

    // Not const: the job configuration writes itself through its own (non-const) operation.
    void write(CPI::ConfigSetArchiveC& archive);
    // False when the record stops early (a job configuration that stops early included); what was not
    // read keeps its value.
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    ORXApplicationsBusiness::CSetoutJobConfig m_jobConfig;
    int m_nTaskType; // short
    double m_dTargetStationing;
    double m_dTargetAxisY;
    double m_dTargetAxisX;
    double m_dTargetElevation; // the last job's target point elevation, written back only
    double m_dStationingStep;
    double m_dAxisYStep;
    double m_dAxisXStep;
    double m_dLineOffsetX;
    double m_dLineOffsetY;
    double m_dLineStep1;
    double m_dLineStep2;
    zeplib::CZ3DCoordinate m_targetPoint; // task 4's target, task 1's elevation, task 5's first point
    zeplib::CZ3DCoordinate m_secondPoint; // task 5's second point
    double m_dElevationStep;
    double m_dReserved;
};

} // namespace ORXApplications
