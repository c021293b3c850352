/*
 * Keeps six task selection values behind a version number and writes or reads them in one fixed
 * order.
 */
#include "ORX_SetoutTaskSelectionData.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

CSetoutTaskSelectionData::CSetoutTaskSelectionData()
    : m_nVersion(c_nRecordVersion), m_nValue1(-1), m_nValue2(-1), m_nValue3(-1), m_dValue4(0.0), m_nValue5(0),
      m_nValue6(-1) {}

CSetoutTaskSelectionData::~CSetoutTaskSelectionData() = default;

void CSetoutTaskSelectionData::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    archive.WriteInt(m_nValue1);
    archive.WriteInt(m_nValue2);
    archive.WriteInt(m_nValue3);
    archive.WriteDouble(m_dValue4);
    archive.WriteInt(m_nValue5);
    archive.WriteInt(m_nValue6);
}

bool CSetoutTaskSelectionData::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    // The chain stops at the first failed read. If the archive ends before the double, the first
    // three ints are already replaced while m_dValue4 and the two ints after it keep their values.
    return version < 1 ||
           (archive.ReadInt(m_nValue1) && archive.ReadInt(m_nValue2) && archive.ReadInt(m_nValue3) &&
            archive.ReadDouble(m_dValue4) && archive.ReadInt(m_nValue5) && archive.ReadInt(m_nValue6));
}

} // namespace ORXApplications
