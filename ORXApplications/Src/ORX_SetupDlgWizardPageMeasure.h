#pragma once

// Wizard page 2: aim at a control point by hand and press F1 (text 91) to measure it; ends with 5011.
// The first line shows how many targets are stored of how many are needed.

#include "ORX_SetupDlgWizardPage.h"

namespace ORXApplications {

class CSetupDlgWizardPageMeasure : public CSetupDlgWizardPage {
public:
    // The caption is the given text, a blank and text 91.
    CSetupDlgWizardPageMeasure(CMainModel* pModel, int captionText);

    void OnF1Pressed() override;

    // "count / required measured" in the first line.
    void setProgress(int count, int required);

protected:
    void setFunctionKeys() override;
};

} // namespace ORXApplications
