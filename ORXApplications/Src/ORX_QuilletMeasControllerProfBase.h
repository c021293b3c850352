#pragma once

// The measuring controller of the vertical and the horizontal profile and of the parallel scans built on
// them. It owns the measurement state machine (made anew each time the controller becomes active), feeds
// it the function keys and the instrument's distance callbacks, stores measured points into the job
// database and the caches, and offers, while a scan is halted, the set-ups, the remark, a single point and
// the evaluation of the profiles measured in this run (sub-controller 99).
//
// The first timer tick after activation turns the telescope to the start direction (text 68 meanwhile, 67
// once on arrival). F1 starts and stops a scan; F2 pauses a running one (message 6824), or opens the
// single point; a finished parallel series leads through the timer to the what-next dialog (message 6806:
// F1 ends the controller with 2, F3 a further series, F5 the evaluation).
//
// Measurement errors: with the configuration's ignore flag, 15 and 16 show nothing; 30 shows "Distance too
// short ignored!"; other codes get the platform's handling. The distance callback that follows goes on by
// its own result (a failed distance skips the direction).
//
// The controller's keys are offered only while its panel is shown; the remark and single-point pages have
// their own.

#include "ORX_QuilletMeasController.h"
#include "ORX_QuilletMeasState.h"

#include "TblMeasErrorHandler.h"

namespace ORXApplications {

class CQuilletMeasControllerProfBase : public CQuilletMeasController, private TBL::MeasErrorHandlerC {
public:
    static constexpr int c_nEvaluationId = 99;
    static constexpr int c_nResultEnd = 2;

    explicit CQuilletMeasControllerProfBase(CMainModel* pModel);
    ~CQuilletMeasControllerProfBase() override;

    void OnActivate() override;
    void OnClose(int result) override;
    void onTimer(int command, int value) override;
    void onPositioningDone(int returnCode) override;
    void onDistanceDone(int returnCode) override;
    void OnSubControllerClosed(int id, int result) override;

    // What the state machine calls.
    // The axis and profile results of the measured point (while they are computed), then a refresh.
    void updateMeasuredPoint();
    // Stores the point; when stored, into the point cache (and, outside a parallel scan, its direction
    // into the measurement cache), with its results drawn on the map while they are computed.
    void storeCurrentPoint();
    void showParallelHitMessage();
    void showParallelFailedMessage();
    void showParallelRetryMessage(int attempt);
    // After a parallel scan the timer brings the what-next dialog.
    void onStepsFinished();
    void onHaltedChanged();

    void setStepWidthIndex(int index) override;
    void onSetupChanged() override;
    void onParallelSetupClosed(int result) override;
    void onSinglePointResult(int result, bool measured, const StringC& remark) override;
    void attachMap() override;
    void arrangeFunctionKeys() override;

    void OnF1Pressed() override;
    void OnF2Pressed() override;
    void OnF3Pressed() override;
    void OnF4Pressed() override;
    void OnShiftF2Pressed() override;
    void OnShiftF6Pressed() override;

    // The dialog after a finished parallel series.
    void whatNext();
    // The evaluation of the profiles of this run, while the scan is halted in profile scanning.
    void startEvaluation(bool fromShiftF6);

    CQuilletMeasState* getMeasState() const { return m_pMState; }

private:
    bool OnMeasError(int code) override;
    // The map page reported (its SHIFT F2).
    void onMapCommand(int command, int value);
    bool isHalted() const;
    // The state machine's step width becomes the displayed one.
    void copyStepWidth();
    // Text 68, and text 67 once the telescope has arrived.
    void announceStartPosition();
    // Offered when the station lies on the axis in profile scanning and the heading suits the scan kind.
    bool evaluationOffered() const;
    // In profile scanning, with a scan kind other than the horizontal profile or in a shaft.
    bool evaluationSuitsHeading() const;

    OBS::ObserverC<CQuilletMeasControllerProfBase>* m_pMapObserver;
    bool m_bInitPending;
    CQuilletMeasState* m_pMState;
    bool m_bShowPosDone;
    bool m_bSinglePointActive;
    bool m_bCloseProfileFirst;
    double m_savedHz;
    double m_savedV;
    bool m_bEvalFromWhatNext;
};

} // namespace ORXApplications
