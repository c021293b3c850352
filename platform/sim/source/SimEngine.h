#pragma once

// The instrument's inside, shared by the simulator, the TBL and TPI classes and the framework functions:
// its state, the requests of measurement objects and the positioner, and the platform's own moves of the
// telescope and the circle.

#include "SimInstrument.h"
#include "TpiMeasConfig.h"
#include "TpiMeasData.h"
#include "TpiObservation.h"

#include <string>

namespace SIM::detail {

// The station record: where the instrument believes it stands.
struct StationRecord {
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    float instrumentHeight = 0.0f;
    double orientation = 0.0; // o, 0 before any setup
};

// What asks the instrument for work: a measurement object or the telescope positioner.
class RequestClient {
public:
    RequestClient() = default;
    virtual ~RequestClient();
    RequestClient(const RequestClient&) = delete;
    RequestClient& operator=(const RequestClient&) = delete;

    // The request ended: 0 done, 1 failed with the error code, 2 stopped. Runs in the event that ends it.
    virtual void requestEnded(int result, int errorCode) = 0;
    // A later request took the instrument over; no end follows. Must not call back into application code
    // before the running call returns (post instead).
    virtual void requestSuperseded() {}
    // The telescope moved by a platform function (the target search) for the client that asked last.
    virtual void measurementUpdated() {}
    // The name in the journal ("CSetupController").
    virtual std::string clientName() const = 0;
};

struct Request {
    bool position = false;
    int face = 1; // 1 or 2
    double hz = 0.0;
    double v = 0.0;
    bool distance = false;
};

// The scene is ready (loaded on first use after the reset).
void ensureScene();

// Starts a request, superseding a pending one (whose client hears requestSuperseded). It never calls the
// client back inside; the end comes from the event loop.
void startRequest(RequestClient& client, const Request& request);
// Stops the pending request of any client: its client hears the end 2 from a posted event. False when
// nothing is pending (or its stop is already on the way).
bool stopRequest();
// Drops the client's pending request without an end.
void cancelRequest(const RequestClient& client);
bool isPending(const RequestClient& client);
// The client goes away: its request is dropped and it is forgotten.
void forgetClient(const RequestClient& client);

const TPI::MeasDataC& record();
const TPI::ObservationC& observation();
StationRecord station();
void setStation(const StationRecord& record);
// Turns the circle by `delta`: every displayed Hz (telescope, record) changes with it.
void turnCircle(double delta);
// The station of the true pose with a circle reading azimuths (the positioning application).
void setTruePose();
TPI::MeasConfigC::Values config();
void setConfig(const TPI::MeasConfigC::Values& values);
// Whether the instrument refuses the EDM mode with the type.
bool refusesEdmMode(int edmType, int edmMode);
bool reflectorlessAvailable();
bool laser();
void setLaser(bool on);

// Function 26: aims at the next visible prism past the displayed Hz and posts the update to the client
// that asked last; false, the telescope left, when there is none.
bool searchNextPrism();

struct HookState {
    bool failConfigGet = false;
    bool failConfigActivate = false;
    bool noReflectorless = false;
    bool refuseStation = false;
    Hooks::Positioning positioning = Hooks::Positioning::Normal;
    bool positioningRemovedByConfig = false; // platform.json, read by Instrument::start
};
HookState& hooks();

// Registers or removes the positioning command as the hooks and platform.json say (framework side).
void updatePositioningCommand();
// Registers functions 26 and 604 (framework side): they are there once the instrument is set up, and
// go with the platform reset.
void registerFunctions();

} // namespace SIM::detail
