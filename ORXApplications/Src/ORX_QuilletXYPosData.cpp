/*
 * Stores a position record behind a version number and restores it field by field in the same
 * order. Reading stops at the first field that fails, and the fields read before it keep their new
 * values.
 */
#include "ORX_QuilletXYPosData.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

CQuilletXYPosData::CQuilletXYPosData()
    : m_nVersion(c_nVersion), m_bTwoAxes(false), m_nSightDir(0), m_stationing(0.0), m_x1(0.0), m_y1(0.0),
      m_slope1(0.0), m_x2(0.0), m_y2(0.0), m_slope2(0.0), m_baseHz(0.0), m_longSlope(0.0) {}

CQuilletXYPosData::~CQuilletXYPosData() = default;

void CQuilletXYPosData::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    archive.WriteBool(m_bTwoAxes);
    CSettingsArchive::writeEnum(archive, m_nSightDir);
    for (const double value :
         {m_stationing, m_x1, m_y1, m_slope1, m_x2, m_y2, m_slope2, m_baseHz, m_longSlope}) {
        archive.WriteDouble(value);
    }
}

bool CQuilletXYPosData::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    if (version < 1) {
        return true;
    }
    if (!(archive.ReadBool(m_bTwoAxes) && CSettingsArchive::readEnum(archive, m_nSightDir))) {
        return false;
    }
    // These eight values are what a version 1 record holds after the flag and the sight direction;
    // their order must match the list in write.
    for (double* value : {&m_stationing, &m_x1, &m_y1, &m_slope1, &m_x2, &m_y2, &m_slope2, &m_baseHz}) {
        if (!archive.ReadDouble(*value)) {
            return false;
        }
    }
    // A version 1 record ends before this value, so m_longSlope keeps what it had, 0.0 in a new
    // object.
    return version < 2 || archive.ReadDouble(m_longSlope);
}

} // namespace ORXApplications
