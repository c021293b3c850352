#pragma once

// The definition of a setting-out job (page 3 of the setting-out controller): the task type and the
// lines it needs, with the steps by which a repeated job moves its target.
//
//   0 stationing and axis Y        stationing, axis Y, stationing step, axis Y step
//   1 stationing and elevation     stationing, elevation, stationing step, elevation step
//   2 stationing and axis X        stationing, axis X, stationing step, axis X step
//   3 axis X and axis Y            axis X, axis Y, axis X step, axis Y step
//   4 east and north               east, north
//   5 a line through two points    east, north, elevation, second east, second north, second elevation,
//                                  line offset X, line offset Y, line step 1, line step 2
//
// Stationings are shown as the stationing mode shows them and axis X values with the sign convention of
// the project; the model keeps the internal values. F1 stores and ends with 1 for a task the project can
// take (a stationing strictly inside the axis range for tasks 0 to 2; tasks 0 to 3 need a project; a task
// type outside 0 to 5, which only a damaged archive holds, is refused). F3 stores and ends with 1014 (the
// job configuration). F5, offered on every line for task 4 and on the six coordinate lines for task 5,
// ends without storing with 1021 on the lines of the target point, 1022 on those of the second point.
//
// The line that has the focus is kept as the current line; the controller hands it to the next page.

#include "ORX_DialogBaseStandard.h"

#include "ObsSubject.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORXApplicationsBusiness {
class TunnelmeterHelper;
}

namespace ORXApplications {

class ComboboxControl;
class DistanceControl;

class CSetoutDlgJobInit : public OBS::CommandC, public CDialogBaseStandard {
public:
    enum ControlId {
        TaskTypeId = 1,
        StationingId = 2,
        AxisYId = 3,
        AxisXId = 4,
        EastId = 5,
        NorthId = 6,
        ElevationId = 7,
        SecondEastId = 8,
        SecondNorthId = 9,
        SecondElevationId = 10,
        LineOffsetXId = 11,
        LineOffsetYId = 12,
        LineStep1Id = 13,
        LineStep2Id = 14,
        StationingStepId = 15,
        AxisYStepId = 16,
        AxisXStepId = 17,
        ElevationStepId = 18
    };
    static constexpr int c_nValueLines = 17;

    // The current line starts with the one the controller kept from the page before.
    CSetoutDlgJobInit(CMainModel* pModel, int currentLine);
    ~CSetoutDlgJobInit() override;

    void Execute(OBS::ObserverI& observer) override;

    void CreateControls() override;
    void OnShow() override;
    void SetParameter(int id) override;
    void RefreshValues() override;
    void StoreValues() override;
    void OnF1Pressed() override;
    void OnF3Pressed() override;
    void OnF5Pressed() override;

    int getCurrentLine() const { return m_nCurrentLine; }
    // Shows the lines of the model's task type and sets the keys.
    void layoutLines();
    void onTaskTypeChanged(int command, int value);

private:
    struct LineDef;
    static const LineDef c_lines[c_nValueLines];

    void createLines();
    void setFunctionKeys();
    boost::shared_ptr<DistanceControl>& lineOf(int id);
    double shownValue(const LineDef& line) const;
    void storeValue(const LineDef& line, double shown) const;

    const ORXApplicationsBusiness::TunnelmeterHelper* m_pTunnelmeter;
    boost::shared_ptr<ComboboxControl> m_pTaskType;
    boost::shared_ptr<DistanceControl> m_pValueLines[c_nValueLines];
    std::unique_ptr<OBS::ObserverC<CSetoutDlgJobInit>> m_pTaskTypeObserver;
    int m_nCurrentLine;
};

} // namespace ORXApplications
