#include "ORX_SetoutDlgJob1.h"

#include "ORX_AppTexts.h"
#include "ORX_SetoutMeasJob.h"

#include <vector>

namespace ORXApplications {

namespace {

enum Line { DStationing, DAxisX, DAxisY, DEast, DNorth, DElevation, Stationing, AxisX, AxisY, Elevation };

// The lines each task type shows, in line order.
std::vector<int> linesOfTaskType(int taskType) {
    switch (taskType) {
        case 0:
            return {DStationing, DAxisY, AxisX};
        case 1:
            return {DStationing, DElevation, AxisX};
        case 2:
            return {DStationing, DAxisX, AxisY};
        case 3:
            return {DAxisX, DAxisY, Stationing};
        case 4:
            return {DEast, DNorth, Elevation};
        default:
            return {};
    }
}

} // namespace

CSetoutDlgJob1::CSetoutDlgJob1(CMainModel* pModel, CSOMeasJob* job)
    : CSetoutDlgJobBase(pModel, job), m_bPageLinesCreated(false) {}

CSetoutDlgJob1::~CSetoutDlgJob1() = default;

void CSetoutDlgJob1::CreateControls() {
    CSetoutDlgJobBase::CreateControls();
    // The deviations' labels are text 312 followed directly by the value's label.
    const std::wstring delta = getAppText(312).StdString();
    const StringC labels[c_nLineCount] = {StringC(delta + m_stationingLabel.StdString()),
                                          StringC(delta + m_axisXLabel.StdString()),
                                          StringC(delta + m_axisYLabel.StdString()),
                                          StringC(delta + m_eastLabel.StdString()),
                                          StringC(delta + m_northLabel.StdString()),
                                          StringC(delta + m_elevationLabel.StdString()),
                                          m_stationingLabel,
                                          m_axisXLabel,
                                          m_axisYLabel,
                                          m_elevationLabel};
    for (int id = 0; id < c_nLineCount; ++id) {
        if (!m_lines[id]) {
            m_lines[id] = createReadOnlyDistanceControl(this, labels[id], id);
        }
    }
    m_bPageLinesCreated = true;
    showLinesByTaskType();
}

void CSetoutDlgJob1::hideAllLines() {
    for (const auto& line : m_lines) {
        if (line) {
            line->hide();
        }
    }
}

void CSetoutDlgJob1::showLinesByTaskType() {
    hideAllLines();
    if (!m_bPageLinesCreated || !job()) {
        return;
    }
    for (const int id : linesOfTaskType(job()->getTaskType())) {
        m_lines[id]->show();
    }
}

void CSetoutDlgJob1::updatePageValues() {
    const CSOMeasJob* measJob = job();
    if (!m_bPageLinesCreated || !measJob) {
        return;
    }
    const CTunnelPoint& difference = measJob->getDifferenceTunnelPoint();
    const CTunnelPoint& measured = measJob->getMeasuredTunnelPoint();
    const zeplib::CZ3DCoordinate& differencePoint = measJob->getDifferencePoint();
    const bool differenceValid = measJob->isDifferenceValid();
    const bool measuredValid = measJob->isMeasuredValid();
    struct Value {
        double value;
        bool valid;
    };
    const Value values[c_nLineCount] = {
        {displaySignSensitive(difference.getStationing()), differenceValid},
        {displaySignSensitive(difference.getAxisX()), differenceValid},
        {difference.getAxisY(), differenceValid},
        {differencePoint.East().Double(), true},
        {differencePoint.North().Double(), true},
        {differencePoint.Elevation().Double(), differenceValid},
        {displayStationing(measured.getStationing()), measuredValid},
        {displaySignSensitive(measured.getAxisX()), measuredValid},
        {measured.getAxisY(), measuredValid},
        {measJob->getMeasuredPoint().Elevation().Double(), true},
    };
    for (int id = 0; id < c_nLineCount; ++id) {
        if (values[id].valid) {
            m_lines[id]->setValue(values[id].value);
        } else {
            m_lines[id]->setInvalid();
        }
    }
}

} // namespace ORXApplications
