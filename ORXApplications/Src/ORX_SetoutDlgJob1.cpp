/*
 * Builds ten lines once and leaves visible only those that suit the job's task type, while
 * updatePageValues fills the hidden ones as well. CreateControls relies on the base class to load
 * the labels first, then creates the lines, then picks the visible ones. The refresh calls
 * inherited from the base only rewrite values and do not revisit that choice.
 */
#include "ORX_SetoutDlgJob1.h"

#include "ORX_AppTexts.h"
#include "ORX_SetoutMeasJob.h"

#include <vector>

namespace ORXApplications {

namespace {

// The enumerators serve as indexes into the page lines, so their order must match the label list
// in CreateControls: DElevation is 5 and the sixth label is the elevation deviation.
enum Line { DStationing, DAxisX, DAxisY, DEast, DNorth, DElevation, Stationing, AxisX, AxisY, Elevation };

// The lines each task type shows, in line order.
std::vector<int> linesOfTaskType(int taskType) {
    // Task type 3, for example, yields ids 1, 2 and 6: both axis deviations and the measured
    // stationing, since its target is given by axis X and axis Y.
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

CSetoutDlgJob1::CSetoutDlgJob1(CMainModel* pModel, CSOMeasJob* job) : CSetoutDlgJobBase(pModel, job) {}

CSetoutDlgJob1::~CSetoutDlgJob1() = default;

void CSetoutDlgJob1::CreateControls() {
    CSetoutDlgJobBase::CreateControls();
    // The deviations' labels are text 312 followed directly by the value's label.
    const std::wstring delta = getAppText(312).StdString();
    createPageLines({StringC(delta + m_stationingLabel.StdString()),
                     StringC(delta + m_axisXLabel.StdString()), StringC(delta + m_axisYLabel.StdString()),
                     StringC(delta + m_eastLabel.StdString()), StringC(delta + m_northLabel.StdString()),
                     StringC(delta + m_elevationLabel.StdString()), m_stationingLabel, m_axisXLabel,
                     m_axisYLabel, m_elevationLabel});
    showLinesByTaskType();
}

void CSetoutDlgJob1::hideAllLines() {
    for (int id = 0; id < pageLineCount(); ++id) {
        pageLine(id).hide();
    }
}

void CSetoutDlgJob1::showLinesByTaskType() {
    // Hiding comes first so that lines of an earlier task type do not stay visible; before the
    // lines exist, the loop there runs zero times.
    hideAllLines();
    if (!pageLinesCreated() || !job()) {
        return;
    }
    for (const int id : linesOfTaskType(job()->getTaskType())) {
        pageLine(id).show();
    }
}

void CSetoutDlgJob1::updatePageValues() {
    const CSOMeasJob* measJob = job();
    if (!pageLinesCreated() || !measJob) {
        return;
    }
    const CTunnelPoint& difference = measJob->getDifferenceTunnelPoint();
    const CTunnelPoint& measured = measJob->getMeasuredTunnelPoint();
    const zeplib::CZ3DCoordinate& differencePoint = measJob->getDifferencePoint();
    const bool differenceValid = measJob->isDifferenceValid();
    const bool measuredValid = measJob->isMeasuredValid();
    // A stationing difference takes the sign-sensitive conversion, whereas the measured stationing
    // further down takes the stationing conversion.
    setPageValue(DStationing, displaySignSensitive(difference.getStationing()), differenceValid);
    setPageValue(DAxisX, displaySignSensitive(difference.getAxisX()), differenceValid);
    setPageValue(DAxisY, difference.getAxisY(), differenceValid);
    setPageValue(DEast, differencePoint.East().Double());
    setPageValue(DNorth, differencePoint.North().Double());
    setPageValue(DElevation, differencePoint.Elevation().Double(), differenceValid);
    setPageValue(Stationing, displayStationing(measured.getStationing()), measuredValid);
    setPageValue(AxisX, displaySignSensitive(measured.getAxisX()), measuredValid);
    setPageValue(AxisY, measured.getAxisY(), measuredValid);
    setPageValue(Elevation, measJob->getMeasuredPoint().Elevation().Double());
}

} // namespace ORXApplications
