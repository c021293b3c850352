#pragma once

// The profile-scan controller as far as the shell needs it: one empty page; F1 there ends the controller
// with 1.

#include "ORX_ControllerBase.h"

namespace ORXApplications {

class CQuilletController : public CControllerBase {
public:
    explicit CQuilletController(CMainModel* pModel);
    void OnActivate() override;
};

} // namespace ORXApplications
