/*
 * Stores the two page indexes behind a record version and reads them back in the same order, so
 * that write and read have to change together.
 */
#include "ORX_QuilletTabSelection.h"

#include "CpiConfigSetArchive.h"

namespace ORXApplications {

CQuilletTabSelection::CQuilletTabSelection()
    : m_nVersion(c_nVersion), m_nMeasPanelTab(0), m_nEvalPanelTab(0) {}

CQuilletTabSelection::~CQuilletTabSelection() = default;

void CQuilletTabSelection::write(CPI::ConfigSetArchiveC& archive) const {
    archive.WriteInt(m_nVersion);
    archive.WriteInt(m_nMeasPanelTab);
    archive.WriteInt(m_nEvalPanelTab);
}

bool CQuilletTabSelection::read(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    // The stored version stays local, so m_nVersion is unchanged; below 1, both tabs keep their
    // values.
    return version < 1 || (archive.ReadInt(m_nMeasPanelTab) && archive.ReadInt(m_nEvalPanelTab));
}

} // namespace ORXApplications
