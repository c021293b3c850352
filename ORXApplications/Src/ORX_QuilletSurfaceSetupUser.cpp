/*
 * Stores the two spacings behind a record version and restores them; write and read handle the
 * fields in the same fixed order, so a change to one needs the same change in the other.
 */
#include "ORX_QuilletSurfaceSetupUser.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

CQuilletSurfaceSetupUser::CQuilletSurfaceSetupUser()
    : m_nVersion(c_nVersion), m_spacing1(0.5), m_spacing2(0.5) {}

CQuilletSurfaceSetupUser::~CQuilletSurfaceSetupUser() = default;

void CQuilletSurfaceSetupUser::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    archive.WriteDouble(m_spacing1);
    archive.WriteDouble(m_spacing2);
}

bool CQuilletSurfaceSetupUser::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    // A version below 1 counts as success and leaves both spacings unchanged, at 0.5 in a new
    // object.
    return version < 1 || (archive.ReadDouble(m_spacing1) && archive.ReadDouble(m_spacing2));
}

} // namespace ORXApplications
