#pragma once

// The coordinates tab of the measurement panel: east, north and height (less the correction value of a
// string with correction type 0) of the point the survey model computed for the current measurement,
// shown while validity bit 8 is set.

#include "ORX_QuilletDlgMeasurementBase.h"

namespace ORXApplications {

class CQuilletDlgMeas3Base : public CQuilletDlgMeasurementBase {
public:
    // Builds its lines at once.
    CQuilletDlgMeas3Base(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel);
    ~CQuilletDlgMeas3Base() override;

    void CreateControls() override;
    void updatePageValues() override;

private:
    GUI::ComboLineCtrlC* m_pLine1;
    GUI::ComboLineCtrlC* m_pLine2;
    GUI::ComboLineCtrlC* m_pLine3;
};

} // namespace ORXApplications
