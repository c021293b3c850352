#pragma once

// The information page: application, version and release date, the running application (only
// when opened from an application), instrument number and version, controller number (only on a
// controller, device type 1) and device type. Every value is computed anew on each refresh.

#include "ORX_DialogBaseStandard.h"

namespace GUI {
class ComboLineCtrlC;
}

namespace ORXApplications {

class CDlgInfo : public CDialogBaseStandard {
public:
    CDlgInfo(CMainModel* pModel, bool fromMainMenu);

    void CreateControls() override;
    void RefreshValues() override;
    void OnF1Pressed() override;

private:
    GUI::ComboLineCtrlC* addLine(int label);
    static void setText(GUI::ComboLineCtrlC* line, const StringC& text);

    bool m_bFromMainMenu;
    GUI::ComboLineCtrlC* m_pApplication;
    GUI::ComboLineCtrlC* m_pVersion;
    GUI::ComboLineCtrlC* m_pCurrentApplication;
    GUI::ComboLineCtrlC* m_pInstrumentNumber;
    GUI::ComboLineCtrlC* m_pInstrumentVersion;
    GUI::ComboLineCtrlC* m_pControllerNumber;
    GUI::ComboLineCtrlC* m_pDeviceType;
};

} // namespace ORXApplications
