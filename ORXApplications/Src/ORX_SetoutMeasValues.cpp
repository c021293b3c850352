/*
 * Holds three measured values that start at zero and writes them to a settings archive, or reads
 * them back, in one fixed order behind a version number.
 */
#include "ORX_SetoutMeasValues.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

CSetoutMeasValues::CSetoutMeasValues()
    : m_nVersion(c_nRecordVersion), m_dValue1(0.0), m_dValue2(0.0), m_dValue3(0.0) {}

CSetoutMeasValues::~CSetoutMeasValues() = default;

void CSetoutMeasValues::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    archive.WriteDouble(m_dValue1);
    archive.WriteDouble(m_dValue2);
    archive.WriteDouble(m_dValue3);
}

bool CSetoutMeasValues::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    // A stored version below 1 counts as success without reading any value.
    return version < 1 ||
           (archive.ReadDouble(m_dValue1) && archive.ReadDouble(m_dValue2) && archive.ReadDouble(m_dValue3));
}

} // namespace ORXApplications
