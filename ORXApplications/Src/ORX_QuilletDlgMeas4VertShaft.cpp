/*
 * Adds no behaviour to its base class; the separate type gives the panel a distinct shaft page.
 */
#include "ORX_QuilletDlgMeas4VertShaft.h"

namespace ORXApplications {

CQuilletDlgMeas4VertShaft::CQuilletDlgMeas4VertShaft(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel)
    : CQuilletDlgMeas4Base(pModel, pSurveyModel) {}

CQuilletDlgMeas4VertShaft::~CQuilletDlgMeas4VertShaft() = default;

} // namespace ORXApplications
