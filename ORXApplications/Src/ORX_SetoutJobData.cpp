/*
 * Saves and restores a setting-out job as a versioned sequence of archive items. The items carry
 * no names here, so write and read must go through the same members in the same order, and newer
 * members are added at the end under a higher version.
 */
#include "ORX_SetoutJobData.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

// A new job has task type 0, zero lengths and the current record version.
CSetoutJobData::CSetoutJobData()
    : m_nVersion(c_nRecordVersion), m_nTaskType(0), m_dTargetStationing(0.0), m_dTargetAxisY(0.0),
      m_dTargetAxisX(0.0), m_dTargetElevation(0.0), m_dStationingStep(0.0), m_dAxisYStep(0.0),
      m_dAxisXStep(0.0), m_dLineOffsetX(0.0), m_dLineOffsetY(0.0), m_dLineStep1(0.0), m_dLineStep2(0.0),
      m_dElevationStep(0.0), m_dReserved(0.0) {}

CSetoutJobData::~CSetoutJobData() = default;

void CSetoutJobData::write(CPI::ConfigSetArchiveC& archive) {
    archive.WriteInt(m_nVersion);
    m_jobConfig.write(archive);
    CSettingsArchive::writeEnum(archive, m_nTaskType);
    // The order is part of the stored format and must match the list in read.
    for (const double value :
         {m_dTargetStationing, m_dTargetAxisY, m_dTargetAxisX, m_dTargetElevation, m_dStationingStep,
          m_dAxisYStep, m_dAxisXStep, m_dLineOffsetX, m_dLineOffsetY, m_dLineStep1, m_dLineStep2}) {
        archive.WriteDouble(value);
    }
    CSettingsArchive::writeCoordinate(archive, m_targetPoint);
    CSettingsArchive::writeCoordinate(archive, m_secondPoint);
    archive.WriteDouble(m_dElevationStep);
    archive.WriteDouble(m_dReserved);
}

bool CSetoutJobData::read(CPI::ConfigSetArchiveC& archive) {
    // Kept local, so m_nVersion stays as it was: a new object that reads a version 1 record is
    // written back as version 3.
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    if (version >= 1) {
        // The configuration reports nothing; where it stopped early, the archive gives no further item
        // of the kind asked for, so the task type below fails and the record stops there.
        m_jobConfig.read(archive);
        if (!CSettingsArchive::readEnum(archive, m_nTaskType)) {
            return false;
        }
        // Values go straight into the members, so after a failure the ones already read keep their
        // new values.
        for (double* value :
             {&m_dTargetStationing, &m_dTargetAxisY, &m_dTargetAxisX, &m_dTargetElevation, &m_dStationingStep,
              &m_dAxisYStep, &m_dAxisXStep, &m_dLineOffsetX, &m_dLineOffsetY, &m_dLineStep1, &m_dLineStep2}) {
            if (!archive.ReadDouble(*value)) {
                return false;
            }
        }
        if (!(CSettingsArchive::readCoordinate(archive, m_targetPoint) &&
              CSettingsArchive::readCoordinate(archive, m_secondPoint))) {
            return false;
        }
    }
    // An older record passes without reading what it lacks: version 1 reads neither value, version
    // 2 only the elevation step, version 3 both. Values not read stay as they were.
    return (version < 2 || archive.ReadDouble(m_dElevationStep)) &&
           (version < 3 || archive.ReadDouble(m_dReserved));
}

} // namespace ORXApplications
