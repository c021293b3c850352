#include "ORX_SetoutDlgJob3.h"

#include "ORX_SetoutMeasJob.h"

namespace ORXApplications {

CSetoutDlgJob3::CSetoutDlgJob3(CMainModel* pModel, CSOMeasJob* job)
    : CSetoutDlgJobBase(pModel, job), m_bPageLinesCreated(false) {}

CSetoutDlgJob3::~CSetoutDlgJob3() = default;

void CSetoutDlgJob3::CreateControls() {
    CSetoutDlgJobBase::CreateControls();
    const StringC labels[c_nLineCount] = {m_eastLabel, m_northLabel, m_elevationLabel};
    for (int id = 0; id < c_nLineCount; ++id) {
        if (!m_lines[id]) {
            m_lines[id] = createReadOnlyDistanceControl(this, labels[id], id);
        }
    }
    m_bPageLinesCreated = true;
}

void CSetoutDlgJob3::updatePageValues() {
    if (!m_bPageLinesCreated || !job()) {
        return;
    }
    const zeplib::CZ3DCoordinate& point = job()->getMeasuredPoint();
    m_lines[0]->setValue(point.East().Double());
    m_lines[1]->setValue(point.North().Double());
    m_lines[2]->setValue(point.Elevation().Double());
}

} // namespace ORXApplications
