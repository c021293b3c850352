/*
 * Keeps the polar set-up with two angle triples and moves it to and from the archive. The seven
 * floating-point values come first and the two mode values last, in both directions. A record of a
 * version below 1 is accepted without changing anything.
 */
#include "ORX_QuilletPolarSetupUser.h"

#include "ORX_SettingsArchive.h"

#include "CpiConfigSetArchive.h"

#include <cmath>

namespace ORXApplications {

namespace {

double gon(double value) {
    // 200 gon are half a circle, so 150 gon become 150 * pi / 200, about 2.356 radians.
    return value * M_PI / 200.0;
}

} // namespace

// The second triple is initialised from members of the first, which works because the first is
// declared earlier in the class.
CQuilletPolarSetupUser::CQuilletPolarSetupUser()
    : m_nVersion(c_nVersion), m_nStepMode(0), m_nDirection(1), m_angleStep1(gon(5.0)), m_pointSpacing(0.5),
      m_startAngle1(gon(150.0)), m_endAngle1(gon(250.0)), m_angleStep2(m_angleStep1),
      m_startAngle2(m_startAngle1), m_endAngle2(m_endAngle1) {}

CQuilletPolarSetupUser::~CQuilletPolarSetupUser() = default;

void CQuilletPolarSetupUser::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    for (const double value : {m_angleStep1, m_pointSpacing, m_startAngle1, m_endAngle1, m_angleStep2,
                               m_startAngle2, m_endAngle2}) {
        archive.WriteDouble(value);
    }
    CSettingsArchive::writeEnum(archive, m_nStepMode);
    CSettingsArchive::writeEnum(archive, m_nDirection);
}

bool CQuilletPolarSetupUser::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    if (version < 1) {
        return true;
    }
    // Must list the same members in the same order as write(). Values read before a failure stay
    // in this object.
    for (double* value : {&m_angleStep1, &m_pointSpacing, &m_startAngle1, &m_endAngle1, &m_angleStep2,
                          &m_startAngle2, &m_endAngle2}) {
        if (!archive.ReadDouble(*value)) {
            return false;
        }
    }
    return CSettingsArchive::readEnum(archive, m_nStepMode) &&
           CSettingsArchive::readEnum(archive, m_nDirection);
}

} // namespace ORXApplications
