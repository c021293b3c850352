/*
 * Shows the computed point on one page of the measurement panel. The coordinates come from the
 * survey model, while the decision to show them comes from the current measurement, so both
 * sources are read at each update.
 */
#include "ORX_QuilletDlgMeas3Base.h"

#include "GuiComboLine.h"
#include "TblSurveyModel.h"
#include "TpiMeasData.h"
#include "TpiObservation.h"

namespace ORXApplications {

CQuilletDlgMeas3Base::CQuilletDlgMeas3Base(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel)
    : CQuilletDlgMeasurementBase(pModel, pSurveyModel), m_pLine1(nullptr), m_pLine2(nullptr),
      m_pLine3(nullptr) {
    CQuilletDlgMeas3Base::CreateControls();
}

CQuilletDlgMeas3Base::~CQuilletDlgMeas3Base() = default;

void CQuilletDlgMeas3Base::CreateControls() {
    createCommonControls();
    ensureValueLine(m_pLine1, GUI::COMBO_DISTANCE, 166);
    ensureValueLine(m_pLine2, GUI::COMBO_DISTANCE, 165);
    ensureValueLine(m_pLine3, GUI::COMBO_DISTANCE, 164);
    RefreshValues();
}

void CQuilletDlgMeas3Base::updatePageValues() {
    // The coordinate goes with bit 8.
    const bool valid = (currentMeasData().GetValidity() & TPI::VALID_HORIZONTAL_DISTANCE) != 0;
    // Without a survey model a default observation stands in, so the getters below can be called
    // in either case.
    const TPI::ObservationC point =
        surveyModel() ? surveyModel()->GetCoordinateObservation() : TPI::ObservationC();
    // One flag switches all three lines: a validity of 8 shows them, a validity of 7 shows none.
    showNumber(m_pLine1, valid, point.GetEast());
    showNumber(m_pLine2, valid, point.GetNorth());
    showNumber(m_pLine3, valid, correctedValue(point.GetHeight()));
}

} // namespace ORXApplications
