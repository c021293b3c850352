#pragma once

// The set-up of a vertical (scan kind 0, title 192) or horizontal profile (scan kind 1, title 191): page 2
// of the profile measuring controller. Lines: 1 the step mode (0 a constant angle step, 1 a constant
// point spacing), then either 2 the angle step or 3 the point spacing, whichever the step mode uses (the
// other line waits outside the dialog with its value), 4 the direction, 5 whether the range is limited,
// 6 the start and 7 the end angle.
//
// The dialog works on a copy of the set-up. F2, offered while line 6 or 7 has the focus, takes the
// telescope's present angle into it: V for the vertical, Hz for the horizontal profile. F1 writes the copy
// into the model (the plane tilt stays) and ends with 1; a step or spacing in use that is zero or no
// number would never advance the scan: it is refused with a message and the dialog stays.

#include "ORX_DialogBaseStandard.h"

#include "ObsSubject.h"

namespace GUI {
class ComboLineCtrlC;
}

namespace ORXApplications {

class CMeasControllerBase;

// Whether a step, spacing or interval lets a scan advance: a number other than zero.
bool isAdvancingValue(double value);
// The modal message that refuses a set-up value of zero (type 3, platform message 6838, OK).
void showZeroValueRefused();
// A platform line of a kind with its control id and label, for the set-up pages that build their lines
// themselves; a choice line of keys 0 and 1 with their texts.
GUI::ComboLineCtrlC* newSetupLine(int kind, int id, const StringC& label);
GUI::ComboLineCtrlC* newChoiceLine(int id, const StringC& label, const StringC& key0, const StringC& key1);

class CQuilletDlgProfileSetup : public OBS::CommandC, public CDialogBaseStandard {
public:
    enum LineId {
        StepModeId = 1,
        AngleStepId = 2,
        PointSpacingId = 3,
        DirectionId = 4,
        LimitRangeId = 5,
        StartAngleId = 6,
        EndAngleId = 7
    };

    // The measuring controller gives the telescope's present angles (not owned).
    CQuilletDlgProfileSetup(CMainModel* pModel, int scanKind, CMeasControllerBase* pMeasController);
    // Deletes the step line that is not in the dialog.
    ~CQuilletDlgProfileSetup() override;

    void Execute(OBS::ObserverI& observer) override;

    // The lines are the constructor's; the first show fills them.
    void CreateControls() override;
    void RefreshValues() override;
    void StoreValues() override;
    // The focused line: its id chooses whether F2 is offered.
    void SetParameter(int id) override;
    void OnF1Pressed() override;
    void OnF2Pressed() override;

    // The step mode changed: the line of the other step shown in place of the one before.
    void onStepModeChanged(int command, int value);

private:
    void setFunctionKeys();
    // A choice line of keys 0 and 1, added to the dialog.
    GUI::ComboLineCtrlC* addChoiceLine(int id, const StringC& label, const StringC& key0,
                                       const StringC& key1);
    // The lines after the step line taken out and put back, so the lines keep the order of their ids.
    void swapStepLine(GUI::ComboLineCtrlC* out, GUI::ComboLineCtrlC* in);

    int m_nScanKind;
    GUI::ComboLineCtrlC* m_pStepModeLine;
    int m_nStepMode;
    GUI::ComboLineCtrlC* m_pAngleStepLine;
    double m_angleStep;
    GUI::ComboLineCtrlC* m_pPointSpacingLine;
    double m_pointSpacing;
    GUI::ComboLineCtrlC* m_pDirectionLine;
    int m_nDirection;
    GUI::ComboLineCtrlC* m_pLimitRangeLine;
    bool m_bLimitRange;
    GUI::ComboLineCtrlC* m_pStartAngleLine;
    double m_startAngle;
    GUI::ComboLineCtrlC* m_pEndAngleLine;
    double m_endAngle;
    bool m_bAngleLineShown;
    CMeasControllerBase* m_pMeasController;
    int m_nFocusedId;
    OBS::ObserverC<CQuilletDlgProfileSetup> m_stepModeObserver;
};

} // namespace ORXApplications
