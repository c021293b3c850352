#pragma once

// Wizard page 8: the fix point the last target was identified as, while the telescope points at that
// target. F1 (text 5261) confirms with 5013; F6 (text 5260) asks whether to leave and then ends with 5015.

#include "ORX_SetupDlgWizardPage.h"

namespace ORXApplications {

class CSetupDlgWizardPageVerifyPointID : public CSetupDlgWizardPage {
public:
    CSetupDlgWizardPageVerifyPointID(CMainModel* pModel, int captionText);

    void OnF1Pressed() override;
    void OnF6Pressed() override;

    void setPointId(const StringC& id);

protected:
    void setFunctionKeys() override;
};

} // namespace ORXApplications
