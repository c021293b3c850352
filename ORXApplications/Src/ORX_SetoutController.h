#pragma once

// The setting-out controller as far as the shell needs it: one empty page; F1 there ends the controller
// with 1.

#include "ORX_ControllerBase.h"

namespace ORXApplications {

class CSetoutController : public CControllerBase {
public:
    explicit CSetoutController(CMainModel* pModel);
    void OnActivate() override;
};

} // namespace ORXApplications
