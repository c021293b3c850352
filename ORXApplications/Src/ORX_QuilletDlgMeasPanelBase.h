#pragma once

// The tabbed panel of a running profile scan: angles (tab 174), distances (167), coordinates (163) and,
// with a project whose heading suits the scan kind, the axis values (162) and the scan map (220). A
// vertical profile or a string in a tube, and a horizontal profile or a string in a shaft, get the axis
// tab (the shaft's own page) and the map; otherwise the panel has three tabs.
//
// The measuring controller rebuilds the pages each time it shows the panel, so a change of scan kind,
// project or heading between two showings changes the tabs. The tab shown last is kept in the profile-scan
// model (and the program settings) whenever the pages are removed and when the panel goes, and selected
// again after a rebuild (the first tab when the panel has it no more).
//
// Commands to the observers of its notifier: 5003 on every change of tab (1 for the axis and the map
// tab, else 0), 5004 with the digit of a pressed digit key (630 to 639).

#include "ORX_DialogBaseTabbed.h"

#include "ObsSubject.h"

namespace TBL {
class SurveyModelC;
}

namespace ORXApplications {

class CMapDlgBase;
class CQuilletDlgMeas1Base;
class CQuilletDlgMeas2Base;
class CQuilletDlgMeas3Base;
class CQuilletDlgMeas4Base;
class CQuilletDlgMeas4VertShaft;

class CQuilletDlgMeasPanelBase : public OBS::CommandC, public CDialogBaseTabbed {
public:
    static constexpr int c_nAxisTabIndex = 3;
    static constexpr int c_nMapTabIndex = 4;
    static constexpr int c_nCommandPageChanged = 5003;
    static constexpr int c_nCommandDigit = 5004;

    // The survey model is the measuring controller's (not owned).
    CQuilletDlgMeasPanelBase(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel);
    ~CQuilletDlgMeasPanelBase() override;

    void rebuildPages();
    OBS::SubjectC* getSubject() { return &m_notifier; }
    // Null when the panel has no map.
    CMapDlgBase* getMapPage() const { return m_pMapPage; }
    // The title of a parallel scan: 122 for the vertical, 121 for the horizontal profile.
    void setAlternativeTitle();

    void CreateControls() override;
    void RefreshValues() override;
    void OnPageChanged(int position) override;
    // Pressed digit keys send 5004; every key is left to the platform as well (1).
    int OnKey(int code, bool pressed) override;

private:
    void removePages();
    void addPages();
    void selectStoredPage();
    // 179 for the vertical, 326 for the horizontal profile, 120 for a string.
    void setScanTitle();
    void deletePages();

    OBS::SubjectC m_notifier;
    TBL::SurveyModelC* m_pSurveyModel;
    CQuilletDlgMeas1Base* m_pPage1;
    CQuilletDlgMeas2Base* m_pPage2;
    CQuilletDlgMeas3Base* m_pPage3;
    CQuilletDlgMeas4Base* m_pPage4;
    CQuilletDlgMeas4VertShaft* m_pPage4Shaft;
    CMapDlgBase* m_pMapPage;
};

} // namespace ORXApplications
