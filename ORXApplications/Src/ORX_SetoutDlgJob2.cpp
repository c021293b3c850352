#include "ORX_SetoutDlgJob2.h"

#include "ORX_SetoutMeasJob.h"

namespace ORXApplications {

namespace {

constexpr int c_nFirstCoordinateLine = 3;

} // namespace

CSetoutDlgJob2::CSetoutDlgJob2(CMainModel* pModel, CSOMeasJob* job)
    : CSetoutDlgJobBase(pModel, job), m_bPageLinesCreated(false) {}

CSetoutDlgJob2::~CSetoutDlgJob2() = default;

void CSetoutDlgJob2::CreateControls() {
    CSetoutDlgJobBase::CreateControls();
    const StringC labels[c_nLineCount] = {m_stationingLabel, m_axisXLabel, m_axisYLabel,
                                          m_eastLabel,       m_northLabel, m_elevationLabel};
    for (int id = 0; id < c_nLineCount; ++id) {
        if (!m_lines[id]) {
            m_lines[id] = createReadOnlyDistanceControl(this, labels[id], id);
        }
    }
    // Task type 4 shows the coordinates only, every other type the axis values only.
    const bool coordinates = job() && job()->getTaskType() == 4;
    for (int id = 0; id < c_nLineCount; ++id) {
        if ((id >= c_nFirstCoordinateLine) != coordinates) {
            m_lines[id]->hide();
        }
    }
    m_bPageLinesCreated = true;
}

void CSetoutDlgJob2::updatePageValues() {
    const CSOMeasJob* measJob = job();
    if (!m_bPageLinesCreated || !measJob) {
        return;
    }
    const CTunnelPoint& measured = measJob->getMeasuredTunnelPoint();
    if (measJob->isMeasuredValid()) {
        m_lines[0]->setValue(displayStationing(measured.getStationing()));
        m_lines[1]->setValue(displaySignSensitive(measured.getAxisX()));
        m_lines[2]->setValue(measured.getAxisY());
    } else {
        for (int id = 0; id < c_nFirstCoordinateLine; ++id) {
            m_lines[id]->setInvalid();
        }
    }
    const zeplib::CZ3DCoordinate& point = measJob->getMeasuredPoint();
    m_lines[3]->setValue(point.East().Double());
    m_lines[4]->setValue(point.North().Double());
    m_lines[5]->setValue(point.Elevation().Double());
}

} // namespace ORXApplications
