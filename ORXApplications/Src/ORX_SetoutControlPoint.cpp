/*
 * Stores a control point as one versioned record and restores it, passing coordinates,
 * enumerations and the name to CSettingsArchive and each set of measured values to its own write
 * and read. The order of the calls is the record's layout, so both methods must keep it identical.
 */
#include "ORX_SetoutControlPoint.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

CSetoutControlPoint::CSetoutControlPoint()
    : m_nVersion(c_nRecordVersion), m_nValueA(0), m_bFlagB(false), m_nValueC(0), m_nValueD(1),
      m_bFlagE(false), m_dValueF(0.01), m_dValueG(0.05), m_dValueH(0.0) {}

CSetoutControlPoint::~CSetoutControlPoint() = default;

void CSetoutControlPoint::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    CSettingsArchive::writeEnum(archive, m_nValueA);
    archive.WriteBool(m_bFlagB);
    CSettingsArchive::writeEnum(archive, m_nValueC);
    CSettingsArchive::writeEnum(archive, m_nValueD);
    archive.WriteBool(m_bFlagE);
    archive.WriteDouble(m_dValueF);
    archive.WriteDouble(m_dValueG);
    archive.WriteDouble(m_dValueH);
    CSettingsArchive::writeCoordinate(archive, m_point1);
    CSettingsArchive::writeCoordinate(archive, m_point2);
    m_measValues1.write(archive);
    m_measValues2.write(archive);
    CSettingsArchive::writeWString(archive, m_name);
}

bool CSetoutControlPoint::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    // The chain stops at the first failed read, so a record that breaks off within point 2 has
    // already replaced value A to point 1, while both measured-value records stay untouched.
    if (version >= 1 &&
        !(CSettingsArchive::readEnum(archive, m_nValueA) && archive.ReadBool(m_bFlagB) &&
          CSettingsArchive::readEnum(archive, m_nValueC) && CSettingsArchive::readEnum(archive, m_nValueD) &&
          archive.ReadBool(m_bFlagE) && archive.ReadDouble(m_dValueF) && archive.ReadDouble(m_dValueG) &&
          archive.ReadDouble(m_dValueH) && CSettingsArchive::readCoordinate(archive, m_point1) &&
          CSettingsArchive::readCoordinate(archive, m_point2) && m_measValues1.read(archive) &&
          m_measValues2.read(archive))) {
        return false;
    }
    // A version 1 record ends before the name, which then keeps its value; a version below 1
    // changes nothing and still returns true.
    return version < 2 || CSettingsArchive::readWString(archive, m_name);
}

} // namespace ORXApplications
