#pragma once

// The angles tab of the measurement panel: vertical angle, horizontal angle and slope distance of the
// current measurement, each shown while its validity bit (2, 1, 4) is set.

#include "ORX_QuilletDlgMeasurementBase.h"

namespace ORXApplications {

class CQuilletDlgMeas1Base : public CQuilletDlgMeasurementBase {
public:
    // Builds its lines at once.
    CQuilletDlgMeas1Base(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel);
    ~CQuilletDlgMeas1Base() override;

    void CreateControls() override;
    void updatePageValues() override;

private:
    GUI::ComboLineCtrlC* m_pLine1;
    GUI::ComboLineCtrlC* m_pLine2;
    GUI::ComboLineCtrlC* m_pLine3;
};

} // namespace ORXApplications
