#pragma once

// The axis tab of the measurement panel: stationing, axis X and axis Y of the last measured point (its
// tunnel point, while it has axis values), its distance to the theoretical profile (while it has one) and
// the name of the theoretical profile at its stationing. Stationing and axis X are shown as the
// stationing mode and the counting direction show them.

#include "ORX_QuilletDlgMeasurementBase.h"

namespace ORXApplications {

class CQuilletDlgMeas4Base : public CQuilletDlgMeasurementBase {
public:
    // Builds its lines at once.
    CQuilletDlgMeas4Base(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel);
    ~CQuilletDlgMeas4Base() override;

    void CreateControls() override;
    void updatePageValues() override;

private:
    bool m_bCreated;
    GUI::ComboLineCtrlC* m_pStationingLine;
    GUI::ComboLineCtrlC* m_pAxisXLine;
    GUI::ComboLineCtrlC* m_pAxisYLine;
    GUI::ComboLineCtrlC* m_pProfileDistanceLine;
    GUI::ComboLineCtrlC* m_pProfileNameLine;
};

} // namespace ORXApplications
