/*
 * Keeps the guidance-laser values and moves the stored part of them to and from a settings
 * archive, with short values and points going through CSettingsArchive.
 */
#include "ORX_SetoutRichtLaser.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

CSetoutRichtLaser::CSetoutRichtLaser()
    : m_nVersion(c_nRecordVersion), m_nValueA(0), m_nValueB(0), m_bFlagC(false), m_bFlag(false) {}

CSetoutRichtLaser::~CSetoutRichtLaser() = default;

void CSetoutRichtLaser::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    CSettingsArchive::writeEnum(archive, m_nValueA);
    CSettingsArchive::writeEnum(archive, m_nValueB);
    archive.WriteBool(m_bFlagC);
    CSettingsArchive::writeCoordinate(archive, m_laserPoint1);
    CSettingsArchive::writeCoordinate(archive, m_laserPoint2);
}

bool CSetoutRichtLaser::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    if (version >= 1 && !(CSettingsArchive::readEnum(archive, m_nValueA) &&
                          CSettingsArchive::readEnum(archive, m_nValueB) && archive.ReadBool(m_bFlagC))) {
        return false;
    }
    // A version 1 record ends after flag C, so both points keep their values. Each point is
    // replaced whole, so a failure at the second leaves the first already replaced.
    return version < 2 || (CSettingsArchive::readCoordinate(archive, m_laserPoint1) &&
                           CSettingsArchive::readCoordinate(archive, m_laserPoint2));
}

} // namespace ORXApplications
