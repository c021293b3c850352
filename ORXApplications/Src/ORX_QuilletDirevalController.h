#pragma once

// The evaluation of a measured profile of this run: the user chooses a profile of the profile cache and
// a construction stage (page 0, when started with selection first), the profile is copied into the point
// cache and computed again against the stage (page 1), and a tabbed panel (page 2) shows it as a
// development diagram and as a cross-section map. The user steps through the points (F2 to F5), zooms
// the diagram (SHIFT F3, SHIFT F4), turns the telescope to the chosen point (F6), changes the stage or
// the theoretical profile (SHIFT F6: pages 3 and 4, then page 1 again) or the measured profile (commands
// 5007, 5008 of the panel), and can have the telescope alternate between the two places where the
// measured profile crosses the theoretical one (SHIFT F5, stopped by F1): it turns to one crossing, waits
// 3 seconds after arriving and turns to the other, while the map shows the crossing that comes next.
//
// It ends with 1 on F1 outside the alternation, with 2 when no profile was chosen, and with the result
// of a page that was left otherwise. On closing, the construction stage that was current when it was
// activated is made current again and stored in the program settings.
//
// The telescope is turned by the platform's positioning controller, sub-controller 2.

#include "ORX_ControllerBase.h"
#include "ORX_QuilletDirevalIntersector.h"
#include "ORX_QuilletDirevalResult.h"

#include "GuiTimer.h"
#include "ObsSubject.h"

#include <string>

namespace TBL {
class PositTelescopeControllerC;
}

namespace ORXApplications {

class CDlgSelection;
class CDrawControl;
class CQuilletDlgCalcProgress;
class CQuilletDlgDirevalPanelBase;
class CQuilletDlgDirevalSelection;
class CQuilletDrawDelegate;
class CQuilletMapDelegate;

class CQuilletDirevalController : public OBS::CommandC, public CControllerBase {
public:
    enum Page { PageSelection = 0, PageCalculation = 1, PagePanel = 2, PageStages = 3, PageProfiles = 4 };
    static constexpr int c_nPositionerId = 2;

    CQuilletDirevalController(CMainModel* pModel, bool selectionFirst);
    ~CQuilletDirevalController() override;

    void OnActivate() override;
    void OnClose(int result) override;
    void OnDialogResult(int page, int result) override;
    void showPage(int index);

    void OnF1Pressed() override;
    void OnF2Pressed() override;
    void OnF3Pressed() override;
    void OnF4Pressed() override;
    void OnF5Pressed() override;
    void OnF6Pressed() override;
    void OnShiftF3Pressed() override;
    void OnShiftF4Pressed() override;
    void OnShiftF5Pressed() override;
    void OnShiftF6Pressed() override;

    // Commands of the panel and its pages: 5005 turns the telescope to the chosen point, 5007 and 5008
    // load the next and the previous measured profile; others are ignored, as is every command while
    // the telescope alternates.
    void onCommand(int command, int value);

    int getChosenIndex() const { return m_nChosenIndex; }
    bool isAlternating() const { return m_bAlternating; }
    const CQuilletDirevalResult& getCrossings() const { return m_result; }
    CQuilletDlgDirevalPanelBase* getPanel() const { return m_pDlgDirevalPanel; }
    CQuilletMapDelegate* getMapDelegate() const { return m_pMapDelegate; }

private:
    void onTimer(int command, int value);
    void onPositioned(int command, int value);

    void arrangeFunctionKeys();
    void redraw();
    void movePoint(int step);
    void aimAtChosenPoint();
    void activatePositioner(double hz, double v);
    void alternate();
    void changeProfile(int step);
    void zoom(double factor);
    // Drops the delegates' pages and the observers on them, before the panel deletes its pages.
    void releasePanelPages();
    void showPanel();
    // Keys of the panel: while the controller shows another page, its own keys are off.
    void clearKeys();
    // The diagram's draw control, or null without a panel.
    CDrawControl* drawControl() const;

    OBS::ObserverC<CQuilletDirevalController>* m_pMapObserver;
    OBS::ObserverC<CQuilletDirevalController>* m_pDrawObserver;
    OBS::ObserverC<CQuilletDirevalController>* m_pPanelObserver;
    OBS::ObserverC<CQuilletDirevalController>* m_pTimerObserver;
    OBS::ObserverC<CQuilletDirevalController>* m_pPositionerObserver;
    GUI::TimerC m_Timer;
    TBL::PositTelescopeControllerC* m_pPositioner;
    CQuilletDlgDirevalSelection* m_pDlgSelection;
    CQuilletDlgCalcProgress* m_pDlgCalcProgress;
    CDlgSelection* m_pDlgListSelection;
    CQuilletDlgDirevalPanelBase* m_pDlgDirevalPanel;
    CQuilletMapDelegate* m_pMapDelegate;
    CQuilletDrawDelegate* m_pDrawDelegate;
    CQuilletDirevalIntersector m_intersector;
    CQuilletDirevalResult m_result;
    bool m_bSelectionFirst;
    bool m_bAlternating;
    bool m_bBusy;
    bool m_bFirstCrossing;
    int m_nChosenIndex;
    std::wstring m_constructionStageId;
    // Ticks of the 3 seconds between arriving at one crossing and turning to the other.
    int m_nWaitTicks;
};

} // namespace ORXApplications
