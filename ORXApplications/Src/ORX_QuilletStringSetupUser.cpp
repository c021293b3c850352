/*
 * Keeps the string set-up and moves it to and from the archive. The stored form grows with its
 * version, and each further version only appends fields. Reading therefore takes the fields in
 * steps and stops where the stored version ends, leaving the remaining members at their values.
 */
#include "ORX_QuilletStringSetupUser.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

CQuilletStringSetupUser::CQuilletStringSetupUser()
    : m_nVersion(c_nVersion), m_nStringMeasMode(1), m_strReflector(L"Rerez Circ Prism"), m_nCorrectionType(2),
      m_correctionValue(0.0), m_bString1(false), m_bString2(false), m_bString3(true) {}

CQuilletStringSetupUser::~CQuilletStringSetupUser() = default;

void CQuilletStringSetupUser::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    CSettingsArchive::writeEnum(archive, m_nStringMeasMode);
    CSettingsArchive::writeEnum(archive, m_nCorrectionType);
    archive.WriteDouble(m_correctionValue);
    archive.WriteBool(m_bString1);
    // The third flag goes before the second on purpose: a version 2 record ends after this one,
    // and the second follows only from version 3.
    archive.WriteBool(m_bString3);
    archive.WriteBool(m_bString2);
    CSettingsArchive::writeWString(archive, m_strReflector);
}

bool CQuilletStringSetupUser::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    if (version >= 1 &&
        !(CSettingsArchive::readEnum(archive, m_nStringMeasMode) &&
          CSettingsArchive::readEnum(archive, m_nCorrectionType) && archive.ReadDouble(m_correctionValue))) {
        return false;
    }
    // For a version 2 record the first and third flags are read, while m_bString2 and the
    // reflector keep their values and the read succeeds.
    if ((version >= 2 && !(archive.ReadBool(m_bString1) && archive.ReadBool(m_bString3))) ||
        (version >= 3 && !archive.ReadBool(m_bString2))) {
        return false;
    }
    return version < 4 || CSettingsArchive::readWString(archive, m_strReflector);
}

} // namespace ORXApplications
