#pragma once

// Wizard page 4: enough targets are measured; F1 (text 365) has the station calculated, ending with 5012.

#include "ORX_SetupDlgWizardPage.h"

namespace ORXApplications {

class CSetupDlgWizardPageCalculate : public CSetupDlgWizardPage {
public:
    CSetupDlgWizardPageCalculate(CMainModel* pModel, int captionText);

    void OnF1Pressed() override;

    // The first line asks for F1, the second shows "count / count measured".
    void setNumberOfMeasurements(int count);

protected:
    void setFunctionKeys() override;
};

} // namespace ORXApplications
