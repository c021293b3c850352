#pragma once

// The distances tab of the measurement panel: horizontal angle (shown with validity bit 2), horizontal
// distance (bit 8) and height difference (bit 16, less the correction value of a string with correction
// type 0) of the current measurement.

#include "ORX_QuilletDlgMeasurementBase.h"

namespace ORXApplications {

class CQuilletDlgMeas2Base : public CQuilletDlgMeasurementBase {
public:
    // Builds its lines at once.
    CQuilletDlgMeas2Base(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel);
    ~CQuilletDlgMeas2Base() override;

    void CreateControls() override;
    void updatePageValues() override;

private:
    GUI::ComboLineCtrlC* m_pLine1;
    GUI::ComboLineCtrlC* m_pLine2;
    GUI::ComboLineCtrlC* m_pLine3;
};

} // namespace ORXApplications
