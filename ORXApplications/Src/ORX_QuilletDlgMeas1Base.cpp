/*
 * Shows three values of the current measurement on one page of the measurement panel. The
 * constructor builds the lines, and updatePageValues fills them from a single local copy of the
 * data, so the values and their validity belong together.
 */
#include "ORX_QuilletDlgMeas1Base.h"

#include "GuiComboLine.h"
#include "TpiMeasData.h"

namespace ORXApplications {

CQuilletDlgMeas1Base::CQuilletDlgMeas1Base(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel)
    : CQuilletDlgMeasurementBase(pModel, pSurveyModel), m_pLine1(nullptr), m_pLine2(nullptr),
      m_pLine3(nullptr) {
    CQuilletDlgMeas1Base::CreateControls();
}

CQuilletDlgMeas1Base::~CQuilletDlgMeas1Base() = default;

void CQuilletDlgMeas1Base::CreateControls() {
    createCommonControls();
    ensureValueLine(m_pLine1, GUI::COMBO_V_ANGLE, 177);
    ensureValueLine(m_pLine2, GUI::COMBO_HZ_ANGLE, 176);
    ensureValueLine(m_pLine3, GUI::COMBO_DISTANCE, 175);
    RefreshValues();
}

void CQuilletDlgMeas1Base::updatePageValues() {
    const TPI::MeasDataC data = currentMeasData();
    const unsigned int valid = data.GetValidity();
    // Each line tests its own bit: a validity of 3 shows both angles and leaves out the slope
    // distance.
    showNumber(m_pLine1, (valid & TPI::VALID_V) != 0, data.GetV());
    showNumber(m_pLine2, (valid & TPI::VALID_HZ) != 0, data.GetHz());
    showNumber(m_pLine3, (valid & TPI::VALID_SLOPE_DISTANCE) != 0, data.GetSlopeDistance());
}

} // namespace ORXApplications
