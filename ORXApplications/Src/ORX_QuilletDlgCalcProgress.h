#pragma once

// The page that computes the profile under evaluation again against the current construction stage:
// for every point of the point cache its axis values and, where the stage has a theoretical profile,
// its distance to the profile (plus the correction stored with a string point) and its deroled
// distance. It shows "Point n of total" with a progress line, runs the computation in the first tick
// of its timer after it is shown and closes itself with 1. Afterwards the cache holds only the points
// with axis and profile results, in ascending deroled distance.

#include "ORX_DialogBaseStandard.h"

#include "GuiTimer.h"
#include "HalString.h"
#include "ObsSubject.h"

namespace GUI {
class ComboLineCtrlC;
class EditStringCtrlC;
} // namespace GUI

namespace ORXApplications {

class CQuilletDlgCalcProgress : public OBS::CommandC, public CDialogBaseStandard {
public:
    explicit CQuilletDlgCalcProgress(CMainModel* pModel);
    ~CQuilletDlgCalcProgress() override;

    void CreateControls() override;
    void OnShow() override;
    void RefreshValues() override;
    // Labelled, but it only reports "false".
    void OnF3Pressed() override;

    int getTotal() const { return m_nTotal; }
    int getCurrent() const { return m_nCurrent; }

private:
    void onTimer(int command, int value);
    // One pass over the point cache; true when it ran.
    bool calculate();

    GUI::EditStringCtrlC* m_pTextLine;
    GUI::ComboLineCtrlC* m_pProgressLine;
    StringC m_strPoint;
    StringC m_strOf;
    int m_nTotal;
    int m_nCurrent;
    GUI::TimerC m_Timer;
    OBS::ObserverC<CQuilletDlgCalcProgress>* m_pTimerObserver;
};

} // namespace ORXApplications
