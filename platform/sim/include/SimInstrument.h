#pragma once

// The simulated total station: one instrument whose live state (telescope, circle, station record,
// measurement record, configuration, laser pointer) every measurement object and survey model reads. The
// application reaches it only through TBL::, TPI:: and ABL::; this interface is for the host and tests:
// the scene, the user turning the telescope by hand, scripted faults and what the instrument did.
//
//   SIM::Scene scene;                                   // or SIM::Instrument::loadScene(path)
//   scene.station = {1000.0, 2000.0, 400.0, 1.6, 0.0};
//   scene.prisms.push_back({"P1", 1010.0, 2000.0, 401.6});
//   scene.mesh = SIM::Mesh::cylinder({990, 2000, 401.6}, {1100, 2000, 401.6}, 5.0, 1024);
//   SIM::Instrument::setScene(scene);
//   SIM::Instrument::addFault("noReturn", 1);           // the next distance fails with code 15
//
// Angles (radians) as the telescope shows them: the displayed Hz of a true azimuth A is
// wrap(A − ω + c), ω the scene's orientation, c the circle correction (0 at start, ω when the scene's
// station is known, changed by the station apply and the positioning application 10070). The telescope at
// (Hz, V) looks along azimuth Hz + ω − c at zenith angle V; with V > π (face two) along (Hz + π, 2π − V).
//
// Until a scene is set or loaded after the platform reset, the first use of the instrument loads
// <data directory>/scene/scene.json (a missing file gives the empty scene, traced).

#include "PlatformApi.h"
#include "SimScene.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace SIM {

struct PLATFORM_API LaserChange {
    std::int64_t timeMs = 0; // virtual clock
    bool on = false;
};

// What the beam of a distance met.
enum class ShotTarget { Nothing, Facet, Prism };

// One distance the instrument measured or failed, with the truth of the scene beside what it reported, so
// a run can be compared with what the application stored. Angles in radians, lengths in metres.
struct PLATFORM_API Shot {
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    std::int64_t timeMs = 0; // virtual clock when the distance ended
    int edmType = 0;         // of the request's configuration (TPI::EDM_TYPE_PRISM, _REFLECTORLESS)
    // The true line of sight from the instrument axis (scene frame: azimuth clockwise from grid north,
    // zenith angle from the vertical); towards the prism's centre when one was aimed at.
    double azimuth = 0.0;
    double zenith = 0.0;
    ShotTarget target = ShotTarget::Nothing;
    std::size_t facet = 0; // index of the mesh triangle hit (ShotTarget::Facet)
    std::string prism;     // id of the prism hit (ShotTarget::Prism)
    // The true point hit and its distance from the instrument axis; NaN when nothing was hit.
    double east = kNaN;
    double north = kNaN;
    double height = kNaN;
    double trueDistance = kNaN;
    // What the instrument reported: the record's Hz and V as displayed, with noise, and the distance after
    // noise and faults (NaN when the distance failed).
    double hz = kNaN;
    double v = kNaN;
    double distance = kNaN;
    int code = 0;      // the error code, 0 when the distance was measured
    std::string fault; // the kind of the scripted fault that acted ("distanceOffset", "noReturn" …), or empty
};

class PLATFORM_API Instrument {
public:
    // The host's start after the runtime: the instrument keys of platform.json ("instrument":
    // {"positioningApplication": false} removes application 10070), then <data>/scene/scene.json. False
    // when the scene could not be loaded (sceneError() says why; the instrument has the empty scene).
    static bool start();
    // <data directory>/scene/scene.json, or the file; false (empty scene) on failure.
    static bool loadScene();
    static bool loadScene(const std::string& path);
    // Sets the instrument up in a scene: station record, circle, telescope, noise sequence, faults and
    // counters start afresh; a pending request is dropped without result. Configuration and laser stay.
    static void setScene(const Scene& scene);
    static const Scene& scene();
    // Why the last load failed; empty after a successful load or setScene.
    static const std::string& sceneError();

    // The user turns the telescope to (hz, v): the telescope and the record's angles take the direction
    // at once (bits 1 and 2), the distance bits are cleared; no request, no callback, a pending request is
    // left alone. Journalled (area SIM) with the virtual time.
    static void turnByHand(double hz, double v);
    // The same, aimed at the centre of a prism in the telescope's face, the angles read with noise; false
    // (traced, nothing moves) for an unknown id.
    static bool aimAtPrism(const std::string& id);

    // A scripted fault; `at` 0 means from the next distance (positioning) on. False, traced with what
    // faultError says, for a fault the instrument does not take.
    static bool addFault(const Fault& fault);
    // By name ("noReturn", "strongSignal", "targetNotFound", "timeout", "tooShort", "positioningFailed",
    // "distanceOffset" with the value in metres) for the next `count` distances (positionings); false for
    // an unknown name or a count below 1.
    static bool addFault(const std::string& kind, int count, double value = 0.0);
    // By name at a fixed place of the scene, for the next `count` requests aimed there (0: every one);
    // false for an unknown name or a place or count faultError refuses.
    static bool addFault(const std::string& kind, const Place& place, double value = 0.0, int count = 0);
    static void clearFaults();

    // Every distance measured or failed since the scene was set, oldest first (at most kMaxShots; later
    // ones are traced and not kept).
    static std::vector<Shot> shots();
    static constexpr std::size_t kMaxShots = 1000000;

    static double telescopeHz();
    static double telescopeV();
    static double circleCorrection();
    // Whether a request is pending.
    static bool isMeasuring();
    // Distances and positionings started since the scene was set.
    static int distanceCount();
    static int positioningCount();
    // Every switch of the laser pointer, oldest first.
    static std::vector<LaserChange> laserChanges();
    // The displayed face-one angles under which the telescope sees a true position (an aiming aid for
    // tests and the host).
    static void anglesTo(double east, double north, double height, double& hz, double& v);
};

// Test hooks of the instrument and of the framework functions around it; all off after the platform reset.
class PLATFORM_API Hooks {
public:
    static void failConfigGet(bool fail);
    static void failConfigActivate(bool fail);
    // The instrument loses reflectorless measuring (TPI::HasCapability(4) false).
    static void removeReflectorless(bool remove);
    // ABL::ApplyStation refuses every station.
    static void refuseStation(bool refuse);

    enum class Positioning {
        Normal,      // after 0.5 s the station is set to the true pose, notification (10070, 1)
        Fail,        // after 0.5 s notification (10070, 0), the station unchanged
        NeverFinish, // runs and never notifies
        Absent       // command 10070 is not registered
    };
    static void setPositioning(Positioning behaviour);
    static Positioning positioning();

    static void reset();
};

} // namespace SIM
