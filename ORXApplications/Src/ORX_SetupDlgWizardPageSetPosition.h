#pragma once

// Wizard page 9, the last one. With a valid station: F1 (text 364) sets the position, ending with 5014;
// F5 (text 5275) shows the standard deviations of the resection; F6 (text 5262) asks whether to leave
// and then ends with 5015. Without one: F5 as above, and F1 (text 5194) ends with 1, which leaves the
// setup.

#include "ORX_SetupDlgWizardPage.h"

namespace ORXApplications {

class CSetupDlgWizardPageSetPosition : public CSetupDlgWizardPage {
public:
    CSetupDlgWizardPageSetPosition(CMainModel* pModel, bool stationValid);

    void CreateControls() override;
    void OnF1Pressed() override;
    void OnF5Pressed() override;
    void OnF6Pressed() override;

protected:
    void setFunctionKeys() override;

private:
    bool m_bStationValid;
};

} // namespace ORXApplications
