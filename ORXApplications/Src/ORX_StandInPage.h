#pragma once

// The one empty page of an application controller that is not built yet: F1 ends it with 1, which
// ends its controller with 1.

#include "ORX_DialogBaseStandard.h"

namespace ORXApplications {

class CStandInPage : public CDialogBaseStandard {
public:
    CStandInPage(CMainModel* pModel, int titleText);
    void CreateControls() override;
    void OnF1Pressed() override;
};

} // namespace ORXApplications
