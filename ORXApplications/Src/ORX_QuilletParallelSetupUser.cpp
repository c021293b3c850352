/*
 * Keeps the settings of a parallel scan, gives them working defaults and moves them to and from
 * the archive. Both directions use the same field order, headed by a version number. A read fills
 * the members directly, so a failure midway leaves the earlier ones changed; the model data
 * therefore reads into a copy.
 */
#include "ORX_QuilletParallelSetupUser.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

CQuilletParallelSetupUser::CQuilletParallelSetupUser()
    : m_nVersion(c_nVersion), m_nParallelMode(0), m_start(1.0), m_end(5.0), m_interval(1.0), m_tolerance(0.4),
      m_startOffset(0.5), m_bKeepTargetAngles(false), m_bUseStartOffset(false) {}

CQuilletParallelSetupUser::~CQuilletParallelSetupUser() = default;

void CQuilletParallelSetupUser::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    CSettingsArchive::writeEnum(archive, m_nParallelMode);
    archive.WriteDouble(m_start);
    archive.WriteDouble(m_end);
    archive.WriteDouble(m_interval);
    archive.WriteDouble(m_tolerance);
    archive.WriteBool(m_bKeepTargetAngles);
    archive.WriteBool(m_bUseStartOffset);
    archive.WriteDouble(m_startOffset);
}

bool CQuilletParallelSetupUser::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    // A version below 1 carries no fields and succeeds with the values unchanged. Otherwise the
    // chain stops at the first field that fails, and its order must match write().
    return version < 1 ||
           (CSettingsArchive::readEnum(archive, m_nParallelMode) && archive.ReadDouble(m_start) &&
            archive.ReadDouble(m_end) && archive.ReadDouble(m_interval) && archive.ReadDouble(m_tolerance) &&
            archive.ReadBool(m_bKeepTargetAngles) && archive.ReadBool(m_bUseStartOffset) &&
            archive.ReadDouble(m_startOffset));
}

} // namespace ORXApplications
