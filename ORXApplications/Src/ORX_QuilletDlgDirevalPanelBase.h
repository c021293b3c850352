#pragma once

// The tabbed panel of the evaluation: the development diagram (tab 221) and the cross-section map (tab
// 222). Its pages are built anew each time the evaluation shows it; the tab shown last is kept in the
// profile-scan model (and the program settings) whenever the pages are removed and when the panel goes,
// and selected again after a rebuild. Page Down and Page Up (key codes 606 and 607) reach the observers
// of its notifier as commands 5007 (next measured profile) and 5008 (previous one).

#include "ORX_DialogBaseTabbed.h"

#include "ObsSubject.h"

namespace ORXApplications {

class CDrawDialog;
class CMapDlgBase;

class CQuilletDlgDirevalPanelBase : public CDialogBaseTabbed {
public:
    static constexpr int c_nCommandNextProfile = 5007;
    static constexpr int c_nCommandPreviousProfile = 5008;

    explicit CQuilletDlgDirevalPanelBase(CMainModel* pModel);
    ~CQuilletDlgDirevalPanelBase() override;

    OBS::SubjectC* getSubject() { return &m_notifier; }
    CMapDlgBase* getMapDialog() const { return m_pMapDialog; }
    CDrawDialog* getDrawDialog() const { return m_pDrawDialog; }

    void CreateControls() override;
    // The current tab's page first, then the platform's refresh.
    void RefreshValues() override;
    // 606 and 607 send their command when pressed and are handled (0); every other key is left to the
    // platform (1).
    int OnKey(int code, bool pressed) override;

    // Removes and deletes the pages, creates new ones and selects the stored tab.
    void rebuildPages();
    // The construction stage's name, or for a stage made up for one theoretical profile that profile's.
    void updateTitle();

private:
    void removePages();
    void createPages();
    void selectStoredTab();

    OBS::SubjectC m_notifier;
    CDrawDialog* m_pDrawDialog;
    CMapDlgBase* m_pMapDialog;
};

} // namespace ORXApplications
