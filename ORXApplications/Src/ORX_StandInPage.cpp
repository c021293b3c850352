/*
 * Shows a page with a title and F1 as its one function key.
 */
#include "ORX_StandInPage.h"

namespace ORXApplications {

CStandInPage::CStandInPage(CMainModel* pModel, int titleText) : CDialogBaseStandard(pModel) {
    SetTitle(StringC(15700, titleText));
}

void CStandInPage::CreateControls() {
    CDialogBaseStandard::CreateControls();
    // Clearing comes first; afterwards it would remove the F1 key too.
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    updateFunctionKeys();
}

void CStandInPage::OnF1Pressed() {
    StoreValues();
    Close(1);
}

} // namespace ORXApplications
