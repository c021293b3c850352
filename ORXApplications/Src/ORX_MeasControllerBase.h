#pragma once

// The base of the controllers that drive the instrument (the profile-scan measuring controllers, the
// setting-out measuring-job controller, the station setup). It joins a plug-in controller to the
// platform's measurement object:
//
// - requests: setBothangles (turn only, kind 0), measDistance (distance only, kind 1) and
//   positionAndMeasDistance (turn and measure in one request, kind 2). Angles are wrapped into
//   [0, 2π) before they are sent; V ≤ π positions in face I, above π in face II. Every positioning
//   carries usePositioningOption(), every distance the negation of useDistanceOption(). The base
//   never starts a request on its own.
// - the end of a request: OnMeasurementFinished turns the platform's result (0 done, 1 failed,
//   2 stopped) into onPositioningDone (kind 0, result unchanged) or onDistanceDone (kinds 1 and 2,
//   with TBL::RC_OK, RC_FAILED or RC_STOPPED, after the status texts 75, 74 or 73). A successful
//   distance stores the measured point in the program state. Both pending flags are cleared before
//   the handler runs, so a request the handler starts keeps its own.
// - the instrument's measurement configuration: backed up into the program state when the controller
//   becomes active, restored when it closes, changed in between by setMeasConfig, setReflector and
//   setReflectorHeight.
// - a GUI timer that the derived controllers start and stop; its ticks arrive in onTimer.
// - one such controller at a time: a second one while the first is not closed reports "!m_bOnce".
//
// OnActivate, in order: the platform's default, timer observer attached, settings loaded, the
// configuration backed up, the two preparing calls, the station position (station record, height
// plus instrument height), the station's tunnel point (only with a project), start(), then text 77
// when the station lies on the axis, else 76, on the active dialog.
//
// Close(result) of a derived controller is the controller's close (the measurement object's close
// is the first step of OnClose).

#include "ORX_ControllerBase.h"

#include "GuiTimer.h"
#include "ObsSubject.h"
#include "TblMeasurement.h"
#include "TpiMeasConfig.h"
#include "TpiMeasData.h"

namespace ORXApplications {

class CMeasControllerBase : public OBS::CommandC, public TBL::MeasurementC, public CControllerBase {
public:
    // Request kinds.
    static constexpr int c_nKindPositioning = 0;
    static constexpr int c_nKindDistance = 1;
    static constexpr int c_nKindPositioningAndDistance = 2;

    explicit CMeasControllerBase(CMainModel* pModel);
    ~CMeasControllerBase() override;

    // Runs the member the sending observer is bound to.
    void Execute(OBS::ObserverI& observer) override;
    // A tick of the timer; the base does nothing.
    virtual void onTimer(int command, int value);
    // The derived controller's first step, at the end of OnActivate.
    virtual void start() = 0;
    // The end of a distance request with TBL::RC_OK, RC_FAILED or RC_STOPPED. The base reports
    // "false": a controller that measures overrides it.
    virtual void onDistanceDone(int returnCode);
    // The end of a positioning request with the platform's result. The base reports "false".
    virtual void onPositioningDone(int returnCode);
    virtual bool usePositioningOption() = 0;
    virtual bool useDistanceOption() = 0;

    // The platform's measurement object. The base versions of OnMeasurementUpdate and Store report
    // "false" (Store answers true): a controller that can get them overrides them.
    void OnMeasurementUpdate() override;
    bool Store() override;
    bool NegateFlag(bool flag) override;
    void OnMeasurementFinished(int result) override;

    void OnActivate() override;
    void OnClose(int result) override;
    using GUI::ControllerC::Close;

    // Requests (radians).
    void setBothangles(double hz, double v);
    // Turn to V (Hz) keeping the current other angle.
    void setVangle(double v);
    void setHzangle(double hz);
    void measDistance();
    void positionAndMeasDistance(double hz, double v);
    // Turn to V keeping the current Hz, and measure.
    void positionVAndMeasDistance(double v);
    // Stops the instrument; the distance is no longer pending, a positioning still is until the
    // request's end arrives.
    void stopAll();
    // The instrument's current measurement record.
    TPI::MeasDataC getCurrentMeasData() const;

    // Measurement configuration: each reads the instrument's current one, changes it, keeps it as
    // the one set by this controller and activates it.
    void setReflector(const StringC& name);
    void setReflectorHeight(double height);
    // An EDM mode the instrument refuses is tried once more with its replacement (1 → 2, 2 → 1,
    // 3 → 4); the reflector height becomes 0.
    void setMeasConfig(int edmType, int edmMode, int thirdValue, bool on, int fifthValue);
    // Reflectorless tracking (EDM type and mode both 3) sets the instrument interface to mode 2,
    // anything else to 0; then the configuration is activated.
    void activateMeasConfig();
    void backupMeasConfig();
    void restoreMeasConfig();

    int getPendingKind() const { return m_nPendingKind; }
    bool isPositioningPending() const { return m_bPositioningPending; }
    bool isDistancePending() const { return m_bDistancePending; }
    const TPI::MeasConfigC& getCurMeasConfig() const { return m_CurMeasConfig; }
    GUI::TimerC& getTimer() { return m_Timer; }

protected:
    // Shows an application text on the active dialog, when there is one.
    void showMessage(int textNumber);

    GUI::TimerC m_Timer;
    OBS::ObserverC<CMeasControllerBase>* m_pTimerObserver;
    TPI::MeasConfigC m_CurMeasConfig;

private:
    void createTimerObserver();
    void deleteTimerObserver();
    void startRequest(const TBL::MeasRequestC& request, double hz, double v);
    // Wraps the angles into [0, 2π) and adds the positioning of their face, switched on.
    static void beginPositioning(TBL::MeasRequestC& request, double& hz, double& v);

    int m_nPendingKind;
    bool m_bPositioningPending;
    bool m_bDistancePending;
    // Whether this instance ended its one-instance period (OnClose ran).
    bool m_bClosed;

    static bool m_bOnce;
};

} // namespace ORXApplications
