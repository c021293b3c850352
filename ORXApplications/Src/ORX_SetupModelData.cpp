/*
 * Gives the setup settings their defaults and moves them to and from an archive. The calls in read
 * must follow the order and types of those in write, and a further item belongs at the end under a
 * higher version, so that older records stay readable.
 */
#include "ORX_SetupModelData.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"
#include "GmpAngles.h"

namespace ORXApplications {

CSetupModelData::CSetupModelData()
    : m_version(c_nRecordVersion), m_measMode(0), m_reflector(L"Rerez Circ Prism"), m_numberOfPoints(4),
      m_coordTolerance(0.01), m_oriTolerance(GMP::ConvertToRadians(0.1)), m_twoFaces(false),
      m_automatic(false) {}

CSetupModelData::~CSetupModelData() = default;

void CSetupModelData::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_version);
    // Narrowed to 16 bits, so only modes within the range of short survive saving.
    archive.WriteShort(static_cast<short>(m_measMode));
    CSettingsArchive::writeWString(archive, m_reflector);
    archive.WriteInt(m_numberOfPoints);
    archive.WriteDouble(m_coordTolerance);
    archive.WriteDouble(m_oriTolerance);
    archive.WriteBool(m_twoFaces);
    archive.WriteBool(m_automatic);
}

bool CSetupModelData::read(CPI::ConfigSetArchiveC& archive) {
    // Kept local: m_version is not overwritten by an older record's number, so the next write
    // still labels its full record correctly.
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    if (version >= 1) {
        short measMode = 0;
        if (!archive.ReadShort(measMode)) {
            return false;
        }
        m_measMode = measMode;
        if (!CSettingsArchive::readWString(archive, m_reflector) || !archive.ReadInt(m_numberOfPoints) ||
            !archive.ReadDouble(m_coordTolerance) || !archive.ReadDouble(m_oriTolerance)) {
            return false;
        }
    }
    // A version 1 record skips both flags, which keep their values, and still returns true.
    if (version >= 2 && !archive.ReadBool(m_twoFaces)) {
        return false;
    }
    if (version >= 3 && !archive.ReadBool(m_automatic)) {
        return false;
    }
    return true;
}

} // namespace ORXApplications
