#pragma once

// The tabbed panel of a running setting-out job, titled with the job type's name: the tabs
// "Difference" (CSetoutDlgJob1), "Measured" (CSetoutDlgJob2) and "Absolute" (CSetoutDlgJob3). The
// measuring-job controller builds the pages once (rebuildPages) and refreshes the panel after every
// measurement, positioning, timer tick and key; a refresh, and a change of tab, refresh the page of
// the current tab.

#include "ORX_DialogBaseTabbed.h"

namespace ORXApplications {

class CSOMeasJob;
class CSetoutDlgJob1;
class CSetoutDlgJob2;
class CSetoutDlgJob3;

class CSetoutDlgJobMeasPanel : public CDialogBaseTabbed {
public:
    // The job is not owned; a missing or uninitialised one is reported.
    CSetoutDlgJobMeasPanel(CMainModel* pModel, CSOMeasJob* pMJ);
    ~CSetoutDlgJobMeasPanel() override;

    void CreateControls() override;
    void RefreshValues() override;
    void OnPageChanged(int position) override;

    void createPages();
    void deletePages();
    // Takes every tab out; the pages are deleted when any was taken out.
    void removePages();
    // Removes and deletes the pages, creates them anew and selects the first.
    void rebuildPages();
    // Selects the tab and refreshes.
    void selectPage(int position);

private:
    CSOMeasJob* m_pMJ;
    CSetoutDlgJob1* m_pJob1;
    CSetoutDlgJob2* m_pJob2;
    CSetoutDlgJob3* m_pJob3;
};

} // namespace ORXApplications
