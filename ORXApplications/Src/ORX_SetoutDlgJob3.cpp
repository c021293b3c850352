/*
 * Shows the measured coordinates whatever task type the job has; the base CreateControls must run
 * first because it loads the three labels, and values are written only once the lines and a job
 * exist.
 */
#include "ORX_SetoutDlgJob3.h"

#include "ORX_SetoutMeasJob.h"

namespace ORXApplications {

CSetoutDlgJob3::CSetoutDlgJob3(CMainModel* pModel, CSOMeasJob* job) : CSetoutDlgJobBase(pModel, job) {}

CSetoutDlgJob3::~CSetoutDlgJob3() = default;

void CSetoutDlgJob3::CreateControls() {
    CSetoutDlgJobBase::CreateControls();
    createPageLines({m_eastLabel, m_northLabel, m_elevationLabel});
}

void CSetoutDlgJob3::updatePageValues() {
    if (!pageLinesCreated() || !job()) {
        return;
    }
    const zeplib::CZ3DCoordinate& point = job()->getMeasuredPoint();
    setPageValue(0, point.East().Double());
    setPageValue(1, point.North().Double());
    setPageValue(2, point.Elevation().Double());
}

} // namespace ORXApplications
