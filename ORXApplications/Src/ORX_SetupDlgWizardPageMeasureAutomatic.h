#pragma once

// Wizard page 3: F1 (text 4668) starts the automatic search for the targets; ends with 5017.

#include "ORX_SetupDlgWizardPage.h"

namespace ORXApplications {

class CSetupDlgWizardPageMeasureAutomatic : public CSetupDlgWizardPage {
public:
    explicit CSetupDlgWizardPageMeasureAutomatic(CMainModel* pModel);

    void OnF1Pressed() override;

protected:
    void setFunctionKeys() override;
};

} // namespace ORXApplications
