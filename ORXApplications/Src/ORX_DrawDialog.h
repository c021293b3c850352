#pragma once

// The page of the development diagram: the draw control over the dialog's width, less 84 pixels of
// height, and a display-only text line below it. F6 is passed to the observers of its notifier as
// command 5005 (turn the telescope to the chosen point); the controller labels the keys.

#include "ORX_DialogBaseStandard.h"

#include "ObsSubject.h"

namespace GUI {
class EditStringCtrlC;
}

namespace ORXApplications {

class CDrawControl;

class CDrawDialog : public OBS::CommandC, public CDialogBaseStandard {
public:
    static constexpr int c_nCommandAim = 5005;

    explicit CDrawDialog(CMainModel* pModel);
    ~CDrawDialog() override;

    void layoutControls();
    // The platform's refresh, then a repaint of the dialog now.
    void RefreshValues() override;
    void OnF6Pressed() override;

    CDrawControl* getDrawControl() const { return m_pDrawControl; }
    void setText(const StringC& text);
    StringC getText() const;
    OBS::SubjectC* getSubject() { return &m_notifier; }

private:
    OBS::SubjectC m_notifier;
    CDrawControl* m_pDrawControl;
    GUI::EditStringCtrlC* m_pTextLine;
};

} // namespace ORXApplications
