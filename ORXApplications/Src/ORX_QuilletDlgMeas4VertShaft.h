#pragma once

// The axis tab of the measurement panel in a shaft: the same lines and values as in a tube.

#include "ORX_QuilletDlgMeas4Base.h"

namespace ORXApplications {

class CQuilletDlgMeas4VertShaft : public CQuilletDlgMeas4Base {
public:
    CQuilletDlgMeas4VertShaft(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel);
    ~CQuilletDlgMeas4VertShaft() override;
};

} // namespace ORXApplications
