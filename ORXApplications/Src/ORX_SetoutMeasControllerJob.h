#pragma once

// The measuring-job controller of setting-out: runs one CSOMeasJob on the instrument with the job panel as
// its page 0.
//
// Without a prism (reflectorless) a run is aim, measure, evaluate: F1 measures where the telescope points;
// a point within the tolerance is logged (text 46); one outside it with an iteration left gets its free
// value from the measurement (text 45), the telescope turns to the new aim and measures again; one still
// outside after the last iteration is logged as out of tolerance (text 44) and the laser pointer blinks
// (five changes a second) until F1, F2 or the next point. In automatic operation with steps a countdown of
// the job's wait time (one tick a second) then moves the target to the next point, turns there and
// measures. F2 measures once and only shows the deviation.
//
// With a prism every distance is followed by the next one at once, showing the live deviation, until F1
// stops the instrument; nothing is tested, logged or aimed; F4 and F5 move the target only.
//
// Keys: idle F1 "Start" (96), F2 "Dist" (5454), F3 "Log" (5350, the current point logged in full) and,
// when the job has steps, F4 "Prev" (128) and F5 "Next" (126); running F1 "Stop" (5458) only.
//
// Closing stops both timers, gives the instrument its measurement configuration back and leaves the laser
// pointer off. The job is not owned.

#include "ORX_MeasControllerBase.h"

#include "GuiTimer.h"
#include "ObsSubject.h"

#include <memory>

namespace ORXApplications {

class CSOMeasJob;
class CSetoutDlgJobMeasPanel;

struct TSetoutControllerId {
    enum Type { MeasJobController = 0 };
};

class CSetoutMeasControllerJob : public CMeasControllerBase {
public:
    // `prism`: the job measures to a prism (distance measurement kind 0), else reflectorless.
    CSetoutMeasControllerJob(CMainModel* pModel, CSOMeasJob* pMJ, bool prism);
    ~CSetoutMeasControllerJob() override;

    // The base's steps (ending with the panel shown), then the measurement configuration of the job's
    // kind, the laser pointer on, the timers observed, the station and the wait time taken by the job.
    void OnActivate() override;
    void OnClose(int result) override;
    void OnDialogResult(int page, int result) override;

    void start() override;
    void onDistanceDone(int returnCode) override;
    void onPositioningDone(int returnCode) override;
    bool usePositioningOption() override { return false; }
    bool useDistanceOption() override { return true; }
    void OnMeasurementUpdate() override;

    void OnF1Pressed() override;
    void OnF2Pressed() override;
    void OnF3Pressed() override;
    void OnF4Pressed() override;
    void OnF5Pressed() override;
    void OnShiftF5Pressed() override;

    virtual void arrangeFunctionKeys();
    // Ends the run: idle keys, the panel refreshed.
    virtual void stopJob();
    // Index 0, the job panel (made on first use); any other index does nothing.
    virtual void showPage(int index);

    // Without a prism and while running: turns the telescope to the job's aim; nothing when the aim cannot
    // be computed.
    void positionToTarget();
    // Direction mode 0 keeps the direction, 1 forward, 2 backward; turns to the new target when there is
    // one.
    void gotoNextPoint(int directionMode);
    void startCountdown();
    void startFailTimer();
    void onCountdownTimer(int command, int value);
    void onFailTimer(int command, int value);

    bool isRunning() const { return m_bRunning; }
    bool isPrism() const { return m_bPrism; }
    CSetoutDlgJobMeasPanel* getPanel() const { return m_pPanel; }

private:
    void refreshActiveDialog();
    void showText(int textNumber);
    // The distance of a run without a prism.
    void evaluateReflectorless();

    bool m_bRunning;
    bool m_bPrism;
    CSOMeasJob* m_pMJ;
    CSetoutDlgJobMeasPanel* m_pPanel;
    GUI::TimerC m_countdownTimer;
    std::unique_ptr<OBS::ObserverC<CSetoutMeasControllerJob>> m_pCountdownObserver;
    GUI::TimerC m_failTimer;
    std::unique_ptr<OBS::ObserverC<CSetoutMeasControllerJob>> m_pFailTimerObserver;
};

} // namespace ORXApplications
