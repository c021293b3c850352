/*
 * Saves and restores the user's scan settings as one versioned sequence of values. Items are
 * identified by position alone, so the writer and the reader must go through them in the same
 * order, which differs from the order of declaration.
 */
#include "ORX_QuilletConfigurationUser.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

CQuilletConfigurationUser::CQuilletConfigurationUser()
    : m_nVersion(c_nVersion), m_strSurveyor(L"-----"), m_nNextPosNumber(1), m_bMeasConfigFlag(false),
      m_bReserved1(true), m_nScanKind(0), m_nSetupMode(0), m_nReserved2(0), m_nMeasMode(0),
      m_bIgnoreMeasErrors(false), m_nReserved3(0), m_nStationingMode(0) {}

CQuilletConfigurationUser::~CQuilletConfigurationUser() = default;

void CQuilletConfigurationUser::write(CPI::ConfigSetArchiveC& archive) const {
    // The version goes first because the reader decides from it which groups of items follow.
    archive.WriteInt(m_nVersion);
    CSettingsArchive::writeWString(archive, m_strSurveyor);
    archive.WriteInt(m_nNextPosNumber);
    archive.WriteBool(m_bMeasConfigFlag);
    CSettingsArchive::writeEnum(archive, m_nScanKind);
    CSettingsArchive::writeEnum(archive, m_nSetupMode);
    archive.WriteShort(m_nReserved2);
    archive.WriteBool(m_bReserved1);
    CSettingsArchive::writeEnum(archive, m_nMeasMode);
    archive.WriteBool(m_bIgnoreMeasErrors);
    CSettingsArchive::writeEnum(archive, m_nReserved3);
    CSettingsArchive::writeEnum(archive, m_nStationingMode);
}

// The version read stays in a local variable. m_nVersion keeps its value, so an old record is not
// written back under its old number.
bool CQuilletConfigurationUser::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    if (version >= 1 &&
        !(CSettingsArchive::readWString(archive, m_strSurveyor) && archive.ReadInt(m_nNextPosNumber) &&
          archive.ReadBool(m_bMeasConfigFlag) && CSettingsArchive::readEnum(archive, m_nScanKind) &&
          CSettingsArchive::readEnum(archive, m_nSetupMode) && archive.ReadShort(m_nReserved2))) {
        return false;
    }
    // Each later version appended its items. A version 3 record supplies m_bReserved1 and
    // m_nMeasMode here, while m_bIgnoreMeasErrors and the two items after it keep their present
    // values.
    if ((version >= 2 && !archive.ReadBool(m_bReserved1)) ||
        (version >= 3 && !CSettingsArchive::readEnum(archive, m_nMeasMode)) ||
        (version >= 4 && !archive.ReadBool(m_bIgnoreMeasErrors))) {
        return false;
    }
    return version < 5 || (CSettingsArchive::readEnum(archive, m_nReserved3) &&
                           CSettingsArchive::readEnum(archive, m_nStationingMode));
}

} // namespace ORXApplications
