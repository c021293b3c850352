#pragma once

// The set-up of a parallel scan for the vertical or the horizontal profile: page 4 of the profile
// measuring controller, titled 79. Lines, each made only where it applies:
//   1 the station's stationing (shown only) and 2 the mode (0 relative, 1 absolute by interval,
//     2 absolute from the stationing list, not for a shaft): with the set-up lines, in profile scanning,
//     with the station on the axis, and for a vertical profile or in a shaft;
//   3 the start (unless the scan runs and cannot go on from its start), 4 the end, 5 the interval
//     (inactive in list mode), 6 the tolerance;
//   7 whether the target angles are kept, and for other than the horizontal profile 8 whether a start
//     offset is used and 9 the offset (editable only then): with the set-up lines.
// The set-up lines are shown when the dialog starts a series, not while one runs. In an absolute mode the
// start and end are shown as the stationings they reach (the station's stationing less the distance), in
// relative mode as signed distances, in the project's stationing mode. An absolute mode without the
// station on the axis, or outside profile scanning, becomes the relative mode.
//
// The dialog works on a copy of the set-up. F1 checks, in order, and on the first failure shows its
// message and stays, the model unchanged: the range in the axis (absolute modes, 84); a list stationing in
// the range (list mode with the set-up lines, 6856); start and end within 50 m (83); an interval (outside
// list mode) and a used start offset that would advance the scan, not zero and a number. Then it writes
// the copy into the model and ends with 1.

#include "ORX_DialogBaseStandard.h"

#include "ObsSubject.h"

namespace GUI {
class ComboLineCtrlC;
}

namespace ORXApplications {

class CQuilletDlgParallelSetup : public OBS::CommandC, public CDialogBaseStandard {
public:
    enum LineId {
        StationId = 1,
        ModeId = 2,
        StartId = 3,
        EndId = 4,
        IntervalId = 5,
        ToleranceId = 6,
        KeepTargetAnglesId = 7,
        UseStartOffsetId = 8,
        StartOffsetId = 9
    };

    CQuilletDlgParallelSetup(CMainModel* pModel, int scanKind, bool showSetupLines, bool showStartLine);
    ~CQuilletDlgParallelSetup() override;

    void Execute(OBS::ObserverI& observer) override;

    void CreateControls() override;
    void RefreshValues() override;
    void StoreValues() override;
    void OnF1Pressed() override;

    void onModeChanged(int command, int value);
    void onStartOffsetSwitched(int command, int value);

    int getMode() const { return m_nMode; }

private:
    bool isAbsoluteMode() const;
    bool isShaft() const;
    // Whether the station's stationing and the mode are shown (condition of lines 1 and 2).
    bool showsStationAndMode() const;
    // A distance as shown (absolute: the stationing it reaches) and back.
    double shownValue(double distance) const;
    double internalValue(double shown) const;
    // The checks of F1, each with its message.
    bool rangeWithinAxis() const;
    bool listOffersStationing() const;
    bool valuesAdvance() const;

    bool m_bShowSetupLines;
    bool m_bShowStartLine;
    int m_nScanKind;
    bool m_bTiltedStage;
    GUI::ComboLineCtrlC* m_pStationLine;
    double m_stationStationing;
    GUI::ComboLineCtrlC* m_pModeLine;
    int m_nMode;
    GUI::ComboLineCtrlC* m_pStartLine;
    double m_start;
    GUI::ComboLineCtrlC* m_pEndLine;
    double m_end;
    GUI::ComboLineCtrlC* m_pIntervalLine;
    double m_interval;
    GUI::ComboLineCtrlC* m_pToleranceLine;
    double m_tolerance;
    GUI::ComboLineCtrlC* m_pKeepTargetAnglesLine;
    bool m_bKeepTargetAngles;
    GUI::ComboLineCtrlC* m_pUseStartOffsetLine;
    bool m_bUseStartOffset;
    GUI::ComboLineCtrlC* m_pStartOffsetLine;
    double m_startOffset;
    OBS::ObserverC<CQuilletDlgParallelSetup> m_modeObserver;
    OBS::ObserverC<CQuilletDlgParallelSetup> m_startOffsetObserver;
};

} // namespace ORXApplications
