/*
 * Shows one angle and two lengths of the current measurement, built and refreshed like the angles
 * page. Values and validity come from one local copy of the data, and each line is switched by a
 * single bit.
 */
#include "ORX_QuilletDlgMeas2Base.h"

#include "GuiComboLine.h"
#include "TpiMeasData.h"

namespace ORXApplications {

CQuilletDlgMeas2Base::CQuilletDlgMeas2Base(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel)
    : CQuilletDlgMeasurementBase(pModel, pSurveyModel), m_pLine1(nullptr), m_pLine2(nullptr),
      m_pLine3(nullptr) {
    CQuilletDlgMeas2Base::CreateControls();
}

CQuilletDlgMeas2Base::~CQuilletDlgMeas2Base() = default;

void CQuilletDlgMeas2Base::CreateControls() {
    createCommonControls();
    ensureValueLine(m_pLine1, GUI::COMBO_HZ_ANGLE, 176);
    ensureValueLine(m_pLine2, GUI::COMBO_DISTANCE, 169);
    ensureValueLine(m_pLine3, GUI::COMBO_DISTANCE, 168);
    RefreshValues();
}

void CQuilletDlgMeas2Base::updatePageValues() {
    const TPI::MeasDataC data = currentMeasData();
    const unsigned int valid = data.GetValidity();
    // This page takes the horizontal angle's validity from bit 2.
    showNumber(m_pLine1, (valid & TPI::VALID_V) != 0, data.GetHz());
    // With a validity of 10 (2 + 8) the angle and this distance are shown and the height
    // difference is not.
    showNumber(m_pLine2, (valid & TPI::VALID_HORIZONTAL_DISTANCE) != 0, data.GetHorizontalDistance());
    // Only the height difference passes through correctedValue; the other two are shown as
    // measured.
    showNumber(m_pLine3, (valid & TPI::VALID_HEIGHT_DIFFERENCE) != 0,
               correctedValue(data.GetHeightDifference()));
}

} // namespace ORXApplications
