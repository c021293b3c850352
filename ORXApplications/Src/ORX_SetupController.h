#pragma once

// The station-setup controller as far as the shell needs it: one empty page; F1 there ends the controller
// with 1.

#include "ORX_ControllerBase.h"

namespace ORXApplications {

class CSetupController : public CControllerBase {
public:
    CSetupController(CMainModel* pModel, int startMode);
    void OnActivate() override;
    int getStartMode() const { return m_nStartMode; }

private:
    int m_nStartMode; // 1 from profile scanning, 2 from setting-out, 3 from the main menu
};

} // namespace ORXApplications
