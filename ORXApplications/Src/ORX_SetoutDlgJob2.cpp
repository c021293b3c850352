/*
 * Creates six lines and hides the half that does not fit the task type; the update fills all six,
 * so no value depends on which half is visible. The choice is made in CreateControls and not
 * repeated on a refresh.
 */
#include "ORX_SetoutDlgJob2.h"

#include "ORX_SetoutMeasJob.h"

namespace ORXApplications {

namespace {

constexpr int c_nFirstCoordinateLine = 3;

} // namespace

CSetoutDlgJob2::CSetoutDlgJob2(CMainModel* pModel, CSOMeasJob* job) : CSetoutDlgJobBase(pModel, job) {}

CSetoutDlgJob2::~CSetoutDlgJob2() = default;

void CSetoutDlgJob2::CreateControls() {
    CSetoutDlgJobBase::CreateControls();
    createPageLines(
        {m_stationingLabel, m_axisXLabel, m_axisYLabel, m_eastLabel, m_northLabel, m_elevationLabel});
    // Task type 4 shows the coordinates only, every other type the axis values only.
    const bool coordinates = job() && job()->getTaskType() == 4;
    for (int id = 0; id < pageLineCount(); ++id) {
        // Hides a line whose group differs from the wanted one. For task type 4, id 2 gives false
        // != true and is hidden, id 3 gives true != true and stays; without a job the axis values
        // stay.
        if ((id >= c_nFirstCoordinateLine) != coordinates) {
            pageLine(id).hide();
        }
    }
}

void CSetoutDlgJob2::updatePageValues() {
    const CSOMeasJob* measJob = job();
    if (!pageLinesCreated() || !measJob) {
        return;
    }
    const CTunnelPoint& measured = measJob->getMeasuredTunnelPoint();
    const bool valid = measJob->isMeasuredValid();
    setPageValue(0, displayStationing(measured.getStationing()), valid);
    setPageValue(1, displaySignSensitive(measured.getAxisX()), valid);
    setPageValue(2, measured.getAxisY(), valid);
    const zeplib::CZ3DCoordinate& point = measJob->getMeasuredPoint();
    setPageValue(3, point.East().Double());
    setPageValue(4, point.North().Double());
    setPageValue(5, point.Elevation().Double());
}

} // namespace ORXApplications
