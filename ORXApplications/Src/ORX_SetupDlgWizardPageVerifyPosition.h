#pragma once

// Wizard page 7: the calculated station, with its stationing in the current project when there is one.
// F1 (text 5261) confirms with 5013; F6 (text 5260) asks whether to leave and then ends with 5015.

#include "ORX_SetupDlgWizardPage.h"

namespace ORXApplications {

class CSetupDlgWizardPageVerifyPosition : public CSetupDlgWizardPage {
public:
    CSetupDlgWizardPageVerifyPosition(CMainModel* pModel, int captionText);

    void OnF1Pressed() override;
    void OnF6Pressed() override;

    // With `show`: the station's stationing (as displayed, in metres) under the label of the 3-D tunnel
    // metre or of the stationing; without: that the station has no stationing.
    void setStationing(bool show, double stationing, bool tunnelMetre);

protected:
    void setFunctionKeys() override;
};

} // namespace ORXApplications
