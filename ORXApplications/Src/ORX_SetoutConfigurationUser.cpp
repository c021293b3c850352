/*
 * Stores the setting-out configuration as one versioned record and restores records of version 6
 * and older ones. The write method puts out the whole current layout, while read takes the fields
 * in blocks, each guarded by the version that brought it in. New fields therefore belong at the
 * end, with a higher version and a guard of their own.
 */
#include "ORX_SetoutConfigurationUser.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

// These defaults also stand in for fields an older record lacks: reading a version 2 record into a
// new object leaves flags K and L true and both modes 0.
CSetoutConfigurationUser::CSetoutConfigurationUser()
    : m_nVersion(c_nRecordVersion), m_bFlagA(false), m_nValueB(0), m_bFlagC(false), m_bFlagD(false),
      m_bFlagE(false), m_bFlagF(true), m_nValueG(0), m_bFlagH(false), m_nValueI(0), m_nValueJ(0),
      m_bFlagK(true), m_bFlagL(true), m_bFlagM(false), m_nValueN(0), m_nStationingMode(0),
      m_nPositioningMode(0) {}

CSetoutConfigurationUser::~CSetoutConfigurationUser() = default;

void CSetoutConfigurationUser::write(CPI::ConfigSetArchiveC& archive) const {
    // Every field follows whatever this number says, so m_nVersion must stay at c_nRecordVersion
    // for read to find the whole record.
    archive.WriteInt(m_nVersion);
    archive.WriteBool(m_bFlagA);
    archive.WriteInt(m_nValueB);
    archive.WriteBool(m_bFlagC);
    archive.WriteBool(m_bFlagD);
    archive.WriteBool(m_bFlagE);
    archive.WriteBool(m_bFlagF);
    CSettingsArchive::writeEnum(archive, m_nValueG);
    archive.WriteBool(m_bFlagH);
    CSettingsArchive::writeEnum(archive, m_nValueI);
    CSettingsArchive::writeEnum(archive, m_nValueJ);
    archive.WriteBool(m_bFlagK);
    archive.WriteBool(m_bFlagL);
    archive.WriteBool(m_bFlagM);
    CSettingsArchive::writeEnum(archive, m_nValueN);
    CSettingsArchive::writeEnum(archive, m_nStationingMode);
    CSettingsArchive::writeEnum(archive, m_nPositioningMode);
}

bool CSetoutConfigurationUser::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    if (version >= 1 &&
        !(archive.ReadBool(m_bFlagA) && archive.ReadInt(m_nValueB) && archive.ReadBool(m_bFlagC) &&
          archive.ReadBool(m_bFlagD) && archive.ReadBool(m_bFlagE) && archive.ReadBool(m_bFlagF) &&
          CSettingsArchive::readEnum(archive, m_nValueG) && archive.ReadBool(m_bFlagH))) {
        return false;
    }
    if (version >= 2 &&
        !(CSettingsArchive::readEnum(archive, m_nValueI) && CSettingsArchive::readEnum(archive, m_nValueJ))) {
        return false;
    }
    // Each flag is read only if its version is reached: a version 4 record supplies K and L, skips
    // M, and then succeeds at the return below.
    if ((version >= 3 && !archive.ReadBool(m_bFlagK)) || (version >= 4 && !archive.ReadBool(m_bFlagL)) ||
        (version >= 5 && !archive.ReadBool(m_bFlagM))) {
        return false;
    }
    return version < 6 || (CSettingsArchive::readEnum(archive, m_nValueN) &&
                           CSettingsArchive::readEnum(archive, m_nStationingMode) &&
                           CSettingsArchive::readEnum(archive, m_nPositioningMode));
}

} // namespace ORXApplications
