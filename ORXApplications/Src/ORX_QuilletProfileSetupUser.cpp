/*
 * Supplies the defaults of a profile scan and moves the set-up to and from the archive. Angles are
 * held and stored in radians; gon appear only in the defaults. The fields follow the version
 * number in one fixed order shared by both directions.
 */
#include "ORX_QuilletProfileSetupUser.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

#include <cmath>

namespace ORXApplications {

namespace {

double gon(double value) {
    // A full circle has 400 gon, so 5 gon become 5 * pi / 200, about 0.0785 radians.
    return value * M_PI / 200.0;
}

} // namespace

// Decreasing from 150 gon through 0 to 250 gon covers 300 gon and leaves out the 100 gon around
// 200.
CQuilletProfileSetupUser::CQuilletProfileSetupUser()
    : m_nVersion(c_nVersion), m_nStepMode(0), m_nDirection(1), m_angleStep(gon(5.0)), m_pointSpacing(0.5),
      m_bLimitRange(true), m_startAngle(gon(150.0)), m_endAngle(gon(250.0)), m_planeTilt(0.0) {}

CQuilletProfileSetupUser::~CQuilletProfileSetupUser() = default;

void CQuilletProfileSetupUser::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    archive.WriteDouble(m_angleStep);
    archive.WriteDouble(m_pointSpacing);
    archive.WriteDouble(m_startAngle);
    archive.WriteDouble(m_endAngle);
    archive.WriteDouble(m_planeTilt);
    archive.WriteBool(m_bLimitRange);
    CSettingsArchive::writeEnum(archive, m_nStepMode);
    CSettingsArchive::writeEnum(archive, m_nDirection);
}

bool CQuilletProfileSetupUser::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    // The local version only decides whether fields follow; m_nVersion is untouched, so the next
    // write() still stores the current version.
    return version < 1 || (archive.ReadDouble(m_angleStep) && archive.ReadDouble(m_pointSpacing) &&
                           archive.ReadDouble(m_startAngle) && archive.ReadDouble(m_endAngle) &&
                           archive.ReadDouble(m_planeTilt) && archive.ReadBool(m_bLimitRange) &&
                           CSettingsArchive::readEnum(archive, m_nStepMode) &&
                           CSettingsArchive::readEnum(archive, m_nDirection));
}

} // namespace ORXApplications
