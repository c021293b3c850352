/*
 * Runs the simulated total station as one shared state driven by the event queue. Starting a
 * request copies the settings, decides the scripted faults, works out a duration and posts a
 * single event; when that event runs, the telescope turns, the distance is taken from the mesh or
 * a prism, the record, observation and shot log are filled, and the client is told last. One
 * request at most is pending, and a new one supersedes it. Setting up a scene must come before
 * measuring, so the functions that need a scene load it on first use. Displayed angles and true
 * directions differ by the station's orientation and the circle correction.
 */
#include "SimInstrument.h"

#include "GmpAngles.h"
#include "GmpCombineFaces.h"
#include "PltClock.h"
#include "PltConfig.h"
#include "PltEventQueue.h"
#include "PltJournal.h"
#include "PltRuntime.h"
#include "PltTrace.h"
#include "SimEngine.h"
#include "SimRandom.h"
#include "SimRayCaster.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace SIM {
namespace detail {
namespace {

constexpr const char* SOURCE = "SIM_Instrument";
constexpr double kPi = PLT::kPi;
constexpr double kTwoPi = PLT::kTwoPi;
// A surface nearer than the prism by more than this hides it.
constexpr double kOcclusionMargin = 0.05;
constexpr int CODE_NO_RETURN = 15;
constexpr int CODE_TOO_SHORT = 30;
constexpr int CODE_TARGET_NOT_FOUND = 20;
constexpr int CODE_POSITIONING_FAILED = 40;

// The one request in progress, with everything decided at its start. A null client means the
// instrument is idle, so resetting it to a default value is how a request is dropped.
struct Pending {
    RequestClient* client = nullptr;
    Request request;
    PLT::EventId event = 0;
    bool stopping = false; // the end 2 is posted
    // A copy taken at the start: settings changed while the request runs apply from the next one.
    TPI::MeasConfigC::Values config;
    int distanceFault = 0; // error code forced on the distance
    const char* distanceFaultName = nullptr;
    bool positioningFault = false;
    double offset = 0.0; // metres added to the distance by counted offsets
    bool offsetFault = false;
};

// A fault the instrument holds, with the uses left to one limited to a number of requests at its place.
struct ActiveFault {
    Fault fault;
    int left = -1; // windowed: requests aimed at the place it still acts on, -1 for every one
};

// Everything the instrument remembers. A platform reset replaces the whole of it, while a new
// scene resets the measuring part and leaves settings, hooks, laser and clients as they are.
struct State {
    bool sceneReady = false;
    Scene scene = Scene::emptyScene();
    std::unique_ptr<RayCaster> caster;
    std::string sceneError;
    Random random;
    // Added to every displayed Hz: displayed Hz = true azimuth − orientation + circle, in face 1.
    // When it equals the orientation, the circle reads azimuths.
    double circle = 0.0;
    StationRecord station;
    // The displayed reading, circle correction included, so it has to shift whenever the
    // correction does.
    double hz = 0.0;
    double v = kPi / 2;
    TPI::MeasDataC record;
    TPI::ObservationC observation;
    TPI::MeasConfigC::Values config;
    bool laser = false;
    std::vector<LaserChange> laserChanges;
    Pending pending;
    // The client that asked last. It stays set after its request has ended, because a target
    // search reports to it.
    RequestClient* current = nullptr;
    // Clients that have asked for work and still exist; posted events look a pointer up here
    // before they call it.
    std::vector<RequestClient*> clients;
    std::vector<ActiveFault> faults;
    // Distances started since the scene was set, whatever became of them. Counted faults compare
    // with this number.
    int distances = 0;
    int positionings = 0;
    std::vector<Shot> shots;
    bool shotsFull = false; // traced once
    HookState hooks;
};

// The state is built on first use, so static initialisers can reach it whatever order they run in.
State& state() {
    static State s;
    return s;
}

// Initialising this constant registers the hook at start-up. The fresh state has no scene ready,
// so the next use loads it again; the positioning command is updated afterwards because the hooks
// have just gone back to their defaults.
[[maybe_unused]] const int kResetHook = PLT::Runtime::addResetHook([] {
    state() = State{};
    updatePositioningCommand();
});

double wrap(double angle) {
    return PLT::wrapAngle(angle);
}

Vec3 origin() {
    const Pose& p = state().scene.station;
    return {p.east, p.north, p.height + p.instrumentHeight};
}

// The true direction (azimuth, zenith angle) the telescope at (hz, v) looks along.
void trueDirection(double hz, double v, double& azimuth, double& zenith) {
    const State& s = state();
    // A V above π means face 2, where the telescope is turned over and the horizontal circle is
    // half a turn off. V = 300 gon gives a zenith angle of 100 gon and an azimuth 200 gon from the
    // face 1 reading.
    if (v > kPi) {
        azimuth = wrap(hz + kPi + s.scene.station.orientation - s.circle);
        zenith = kTwoPi - v;
    } else {
        azimuth = wrap(hz + s.scene.station.orientation - s.circle);
        zenith = v;
    }
}

// Components in the order east, north, height: azimuth 100 gon with zenith 100 gon gives (1, 0,
// 0), due east and level. The result has length 1, as the ray caster requires.
Vec3 unit(double azimuth, double zenith) {
    return {std::sin(zenith) * std::sin(azimuth), std::sin(zenith) * std::cos(azimuth), std::cos(zenith)};
}

Vec3 lineOfSight() {
    double azimuth = 0.0;
    double zenith = 0.0;
    trueDirection(state().hz, state().v, azimuth, zenith);
    return unit(azimuth, zenith);
}

// The true direction from the instrument axis to a point.
void directionTo(const Vec3& target, const Vec3& o, double& azimuth, double& zenith) {
    const double dx = target.x - o.x;
    const double dy = target.y - o.y;
    // East comes first in the arctangent, so the angle runs clockwise from north: a point 10 m due
    // east gives 100 gon, not 0.
    azimuth = wrap(std::atan2(dx, dy));
    zenith = std::atan2(std::hypot(dx, dy), target.z - o.z);
}

// The displayed angles of a true position in a face.
void displayedAngles(const Vec3& target, int face, double& hz, double& v) {
    double azimuth = 0.0;
    double zenith = 0.0;
    directionTo(target, origin(), azimuth, zenith);
    // The inverse of trueDirection, and both must change together. With azimuth 50 gon,
    // orientation 12.5 gon and circle 0 the display reads 37.5 gon.
    hz = wrap(azimuth - state().scene.station.orientation + state().circle);
    v = zenith;
    if (face == 2) {
        hz = wrap(hz + kPi);
        v = kTwoPi - zenith;
    }
}

int faceOf(double v) {
    return v > kPi ? 2 : 1;
}

// A random value is drawn even for a sigma of 0, so setting one noise to zero leaves the values
// drawn for the other readings unchanged.
double noisy(double value, double sigma) {
    return value + sigma * state().random.gaussian();
}

// The record's angles read from the telescope's circles.
void readAngles(bool withNoise) {
    State& s = state();
    const double sigma = withNoise ? s.scene.noise.angle : 0.0;
    s.record.SetHz(wrap(noisy(s.hz, sigma)));
    s.record.SetV(wrap(noisy(s.v, sigma)));
    // A stored distance belongs to the old angles, so reading new ones makes it invalid. Code that
    // stores a distance must set its validity after this call.
    s.record.SetValidity((s.record.GetValidity() & ~TPI::VALID_DISTANCES) | TPI::VALID_ANGLES);
}

void clearDistance() {
    TPI::MeasDataC& r = state().record;
    // Only the validity flag goes; the old numbers stay in the record.
    r.SetValidity(r.GetValidity() & ~TPI::VALID_DISTANCES);
}

// Moves the telescope alone. The record keeps its old angles until readAngles is called, which
// callers do once the move is complete.
void pointTelescope(double hz, double v) {
    state().hz = wrap(hz);
    state().v = wrap(v);
}

const Prism* findPrism(const std::string& id) {
    for (const Prism& prism : state().scene.prisms) {
        if (prism.id == id) {
            return &prism;
        }
    }
    return nullptr;
}

Vec3 position(const Prism& prism) {
    return {prism.east, prism.north, prism.height};
}

std::optional<double> castFromStation(const Vec3& direction) {
    const State& s = state();
    // Before the first scene is set up there is no caster, and that counts as hitting nothing.
    return s.caster ? s.caster->cast(direction) : std::nullopt;
}

std::optional<RayCaster::Hit> hitFromStation(const Vec3& direction) {
    const State& s = state();
    return s.caster ? s.caster->hit(direction) : std::nullopt;
}

// 0 when the prism can be measured from the station, else the code of the distance.
int prismVisibility(const Prism& prism, double& distance) {
    // The distance is written even when a code is returned. Range limits come first, so a prism
    // out of range costs no ray.
    const State& s = state();
    const Vec3 o = origin();
    const Vec3 d = {prism.east - o.x, prism.north - o.y, prism.height - o.z};
    distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (distance < s.scene.ranges.minimum) {
        return CODE_TOO_SHORT;
    }
    if (distance > s.scene.ranges.prism) {
        return CODE_NO_RETURN;
    }
    const std::optional<double> hit = castFromStation({d.x / distance, d.y / distance, d.z / distance});
    // The margin lets a prism mounted on or just behind a surface be measured: at 100 m, a wall
    // hit at 99.97 m leaves it visible, one at 99.90 m hides it.
    if (hit && *hit < distance - kOcclusionMargin) {
        return CODE_NO_RETURN;
    }
    return 0;
}

// The prism nearest the line of sight within the beam tolerance.
const Prism* prismInBeam() {
    const State& s = state();
    const Vec3 los = lineOfSight();
    const Vec3 o = origin();
    const Prism* best = nullptr;
    // Starts at the tolerance, so the same comparison rejects prisms outside the beam and keeps
    // the nearest one inside it.
    double bestAngle = s.scene.beamTolerance;
    for (const Prism& prism : s.scene.prisms) {
        const Vec3 d = {prism.east - o.x, prism.north - o.y, prism.height - o.z};
        const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A prism exactly at the instrument axis has no direction and would divide by zero.
        if (!(length > 0.0)) {
            continue;
        }
        // Rounding can push the cosine of a perfectly aimed prism just above 1, for which acos
        // gives NaN and the prism would be missed.
        const double cosine = std::clamp((los.x * d.x + los.y * d.y + los.z * d.z) / length, -1.0, 1.0);
        const double angle = std::acos(cosine);
        if (angle <= bestAngle) {
            best = &prism;
            bestAngle = angle;
        }
    }
    return best;
}

// Whether a fault acts on the numbered distance (positioning) aimed along the true direction; a windowed
// fault of a limited number of requests uses one up.
bool takes(ActiveFault& active, int number, double azimuth, double zenith) {
    const Fault& f = active.fault;
    if (!f.windowed) {
        // The range is half open: at 3 with count 2 acts on numbers 3 and 4.
        return number >= f.at && number < f.at + f.count;
    }
    // The place is tested before the count goes down, so requests aimed elsewhere use nothing up.
    // A remaining count of −1 is never reduced and so lasts until the faults are cleared.
    if (active.left == 0 || !f.place.contains(azimuth, zenith)) {
        return false;
    }
    if (active.left > 0) {
        --active.left;
    }
    return true;
}

// The windowed offsets for a true line of sight; `acted` tells whether any window held it.
double windowedOffset(double azimuth, double zenith, bool& acted) {
    double offset = 0.0;
    acted = false;
    for (ActiveFault& active : state().faults) {
        // Overlapping windows add up. The number passed on is 0 because windowed faults do not
        // look at it.
        if (active.fault.kind == FaultKind::DistanceOffset && active.fault.windowed &&
            takes(active, 0, azimuth, zenith)) {
            offset += active.fault.value;
            acted = true;
        }
    }
    return offset;
}

// The truth of a reflectorless shot along the line of sight: what the beam meets, and the code the
// distance ends with unless a fault decides otherwise.
int castShot(Shot& shot) {
    const State& s = state();
    // Asked when the shot is taken, not when the request starts, so a hook that removes the
    // capability in between also affects a pending shot.
    if (!reflectorlessAvailable()) {
        return CODE_NO_RETURN;
    }
    const Vec3 los = lineOfSight();
    const std::optional<RayCaster::Hit> hit = hitFromStation(los);
    if (!hit) {
        return CODE_NO_RETURN;
    }
    const Vec3 o = origin();
    // The surface is noted before the range checks, so the log shows what the beam met even for a
    // shot that fails as too far or too near.
    shot.target = ShotTarget::Facet;
    shot.facet = hit->facet;
    shot.trueDistance = hit->distance;
    shot.east = o.x + hit->distance * los.x;
    shot.north = o.y + hit->distance * los.y;
    shot.height = o.z + hit->distance * los.z;
    if (hit->distance > s.scene.ranges.reflectorless) {
        return CODE_NO_RETURN;
    }
    return hit->distance < s.scene.ranges.minimum ? CODE_TOO_SHORT : 0;
}

// The truth of a prism shot: the prism nearest the line of sight, its centre, and the code.
int prismShot(Shot& shot, const Prism*& prism) {
    prism = prismInBeam();
    if (!prism) {
        return CODE_TARGET_NOT_FOUND;
    }
    double distance = 0.0;
    const int code = prismVisibility(*prism, distance);
    // The shot's direction becomes the one to the prism's centre, even if the prism cannot be
    // measured. Windowed distance offsets are then judged along this line, not along the
    // telescope's rougher aim.
    directionTo(position(*prism), origin(), shot.azimuth, shot.zenith);
    if (code == 0) {
        shot.target = ShotTarget::Prism;
        shot.prism = prism->id;
        shot.trueDistance = distance;
        shot.east = prism->east;
        shot.north = prism->north;
        shot.height = prism->height;
    }
    return code;
}

// Measures the distance along the line of sight; 0 on success (the record and observation updated),
// else the error code. The shot gets the truth and what was reported.
int measureDistance(const Pending& p, Shot& shot) {
    State& s = state();
    // Set before any early return, so that a failed shot also has its direction in the log.
    trueDirection(s.hz, s.v, shot.azimuth, shot.zenith);
    if (!s.scene.loaded) {
        return CODE_NO_RETURN;
    }
    const bool reflectorless = p.config.edmType == TPI::EDM_TYPE_REFLECTORLESS;
    const Prism* prism = nullptr;
    // The truth is worked out even when a fault will decide the result, so the shot can hold both
    // what the beam met and why it failed.
    const int code = reflectorless ? castShot(shot) : prismShot(shot, prism);
    // A scripted failure wins over the natural outcome, including a code the scene itself would
    // have given.
    if (p.distanceFault) {
        shot.fault = p.distanceFaultName;
        return p.distanceFault;
    }
    if (code) {
        return code;
    }
    if (prism) {
        // Fine aiming: the telescope turns onto the prism's centre.
        double hz = 0.0;
        double v = 0.0;
        // Aiming in the telescope's present face keeps a face 2 measurement in face 2.
        displayedAngles(position(*prism), faceOf(s.v), hz, v);
        pointTelescope(hz, v);
    }
    bool windowed = false;
    // This is reached only by distances that succeed, so a failed one uses up no windowed offset.
    double distance = shot.trueDistance + p.offset + windowedOffset(shot.azimuth, shot.zenith, windowed);
    if (p.offsetFault || windowed) {
        shot.fault = faultKindName(FaultKind::DistanceOffset);
    }
    const DistanceNoise& noise = reflectorless ? s.scene.noise.reflectorless : s.scene.noise.prism;
    // Sigma grows with the distance, offsets included: a = 1 mm and b = 1.5 ppm at 1000 m give
    // 0.001 + 0.0015 = 0.0025 m.
    distance = noisy(distance, noise.a + noise.b * std::fabs(distance));
    // This marks distances invalid, so it has to precede setting the validity below. The noisy
    // angles it stores are used for all derived values, which keeps record and observation
    // consistent.
    readAngles(true);
    const double hz = s.record.GetHz();
    const double v = s.record.GetV();
    const double reflectorHeight = p.config.reflectorHeight;
    s.record.SetSlopeDistance(distance);
    // In face 2 the sine of V is negative, and the horizontal distance must stay positive.
    s.record.SetHorizontalDistance(distance * std::fabs(std::sin(v)));
    // Counted from the tilting axis to the point below the reflector; the instrument height enters
    // only in the observation. A level sight to a reflector 1.5 m high gives −1.5 m.
    s.record.SetHeightDifference(distance * std::cos(v) - reflectorHeight);
    s.record.SetValidity(TPI::VALID_ANGLES | TPI::VALID_DISTANCES);
    shot.distance = distance;

    const StationRecord& st = s.station;
    TPI::ObservationC o;
    o.SetKind(3, 1, 2);
    o.SetFormat(15, 10);
    // No absolute value here: in face 2 the sine of V and the half turn in Hz both change the
    // sign, and the two cancel. The base is the station record, not the true pose, so a wrong
    // setup shows in the coordinates.
    o.SetEast(st.east + distance * std::sin(hz + st.orientation) * std::sin(v));
    o.SetNorth(st.north + distance * std::cos(hz + st.orientation) * std::sin(v));
    o.SetHeight(st.height + static_cast<double>(st.instrumentHeight) + distance * std::cos(v) -
                reflectorHeight);
    o.SetClass(2);
    s.observation = o;
    return 0;
}

void keepShot(const Shot& shot) {
    State& s = state();
    // The earliest shots are the ones kept. Beyond the limit measuring goes on as before, with a
    // single trace for the whole overflow.
    if (s.shots.size() < Instrument::kMaxShots) {
        s.shots.push_back(shot);
    } else if (!s.shotsFull) {
        s.shotsFull = true;
        PLT::Trace::write(SOURCE, __LINE__, 2, "Shot log full: later distances are not kept\n");
    }
}

std::int64_t turnDuration(const Request& r) {
    const State& s = state();
    if (!r.position) {
        return 0;
    }
    const std::int64_t settle = s.scene.timing.settleMs;
    // Angles that are not finite give no turn to time. The request still waits for the settling
    // time and then fails as a positioning.
    if (!std::isfinite(r.hz) || !std::isfinite(r.v) || !(s.scene.timing.turnRate > 0.0)) {
        return settle;
    }
    // Both axes turn at once, so the longer turn decides: 100 gon in Hz and 20 gon in V at 50
    // gon/s take 2000 ms, plus the settling time.
    const double turn =
        std::max(std::fabs(PLT::angleDifference(r.hz, s.hz)), std::fabs(PLT::angleDifference(r.v, s.v)));
    return settle + static_cast<std::int64_t>(std::llround(turn / s.scene.timing.turnRate * 1000.0));
}

std::int64_t distanceDuration(const Pending& p) {
    const Timing& t = state().scene.timing;
    if (!p.request.distance) {
        return 0;
    }
    // Needs the faults to be decided already. Other faults end after the normal time of the chosen
    // mode.
    if (p.distanceFault == faultCode(FaultKind::Timeout)) {
        return t.timeoutMs;
    }
    const bool fast = p.config.edmMode == 3;
    if (p.config.edmType == TPI::EDM_TYPE_REFLECTORLESS) {
        return fast ? t.reflectorlessFastMs : t.reflectorlessMs;
    }
    return fast ? t.prismFastMs : t.prismMs;
}

// The true direction a request will measure along: its positioning target, else where the telescope
// points. A prism's fine aiming may still move it by the beam tolerance.
void plannedDirection(const Request& r, double& azimuth, double& zenith) {
    const State& s = state();
    double hz = s.hz;
    double v = s.v;
    if (r.position) {
        hz = r.hz;
        v = wrap(r.v);
        // The target was given in the other face, so it is turned into the requested one: Hz 50, V
        // 100 gon asked for in face 2 becomes 250 and 300 gon. The true direction stays the same.
        if (faceOf(v) != r.face) {
            hz += kPi;
            v = kTwoPi - v;
        }
    }
    trueDirection(hz, v, azimuth, zenith);
}

// The scripted faults of the request about to start; windowed offsets are applied when the distance is
// measured, along the line of sight it then has.
void decideFaults(Pending& p) {
    State& s = state();
    double azimuth = 0.0;
    double zenith = 0.0;
    plannedDirection(p.request, azimuth, zenith);
    if (p.request.position) {
        // Incremented first, so the first positioning of a scene has number 1.
        const int number = ++s.positionings;
        for (ActiveFault& active : s.faults) {
            // Once one fault has failed the positioning, the others are not asked and so keep
            // their remaining uses.
            if (active.fault.kind == FaultKind::PositioningFailed && !p.positioningFault) {
                p.positioningFault = takes(active, number, azimuth, zenith);
            }
        }
    }
    if (p.request.distance) {
        const int number = ++s.distances;
        for (ActiveFault& active : s.faults) {
            const Fault& f = active.fault;
            // The call that may use up a fault comes last, after every reason to skip it. The
            // first matching failure in the list decides the code, while counted offsets add up.
            if (f.kind == FaultKind::PositioningFailed ||
                (f.kind == FaultKind::DistanceOffset && f.windowed) ||
                (f.kind != FaultKind::DistanceOffset && p.distanceFault) ||
                !takes(active, number, azimuth, zenith)) {
                continue;
            }
            if (f.kind == FaultKind::DistanceOffset) {
                p.offset += f.value;
                p.offsetFault = true;
            } else {
                p.distanceFault = faultCode(f.kind);
                p.distanceFaultName = faultKindName(f.kind);
            }
        }
    }
}

void endRequest() {
    State& s = state();
    const Pending p = s.pending;
    // Cleared before the client is called, so that the client may start its next request from
    // inside requestEnded.
    s.pending = Pending{};
    int result = 0;
    int code = 0;
    if (p.request.position) {
        // A failed positioning leaves the telescope and its angles where they were, and the
        // distance asked for with it is not measured.
        if (p.positioningFault || !std::isfinite(p.request.hz) || !std::isfinite(p.request.v)) {
            result = 1;
            code = CODE_POSITIONING_FAILED;
        } else {
            double hz = p.request.hz;
            double v = wrap(p.request.v);
            // The same change of face as in plannedDirection. The two must agree, or faults would
            // be decided for another direction than the one aimed at.
            if (faceOf(v) != p.request.face) {
                hz += kPi;
                v = kTwoPi - v;
            }
            pointTelescope(hz, v);
            readAngles(true);
        }
    }
    if (p.request.distance) {
        Shot shot;
        shot.timeMs = PLT::Clock::now();
        shot.edmType = p.config.edmType;
        if (result == 0) {
            code = measureDistance(p, shot);
            result = code ? 1 : 0;
        } else {
            trueDirection(s.hz, s.v, shot.azimuth, shot.zenith);
            if (p.positioningFault) {
                shot.fault = faultKindName(FaultKind::PositioningFailed);
            }
        }
        shot.code = code;
        // Read after the measurement: the noisy angles of a successful shot, or the last reading
        // when the distance failed.
        shot.hz = s.record.GetHz();
        shot.v = s.record.GetV();
        keepShot(shot);
    }
    if (result != 0) {
        clearDistance();
    }
    // Last of all, because the client may start new work that changes the state.
    if (p.client) {
        p.client->requestEnded(result, code);
    }
}

void dropPending(bool tellClient) {
    State& s = state();
    RequestClient* client = s.pending.client;
    if (!client) {
        return;
    }
    PLT::EventQueue::cancel(s.pending.event);
    // The pending slot is emptied before the client hears of it, so the client finds an idle
    // instrument.
    s.pending = Pending{};
    if (tellClient) {
        client->requestSuperseded();
    }
}

bool known(const RequestClient* client) {
    const auto& clients = state().clients;
    // Compares addresses without touching the object, so a pointer to a client already destroyed
    // may be asked about.
    return std::find(clients.begin(), clients.end(), client) != clients.end();
}

void setUp(const Scene& scene, const std::string& error) {
    registerFunctions();
    // The running request belongs to the old scene, and its event would otherwise fire into the
    // new one.
    dropPending(true);
    State& s = state();
    s.sceneReady = true;
    s.scene = scene;
    s.sceneError = error;
    // The origin is read from the state, so the new scene must be stored by now. The caster is
    // tied to this point; another station needs a new caster.
    const Vec3 o = origin();
    s.caster = std::make_unique<RayCaster>(s.scene.mesh, o);
    s.random.seed(s.scene.noise.seed);
    // With the circle at the true orientation, displayed Hz is already an azimuth, which is why
    // the station record below has orientation 0.
    s.circle = s.scene.knownTrue ? s.scene.station.orientation : 0.0;
    s.station = StationRecord{};
    if (s.scene.knownTrue) {
        const Pose& p = s.scene.station;
        s.station = {p.east, p.north, p.height, static_cast<float>(p.instrumentHeight), 0.0};
    }
    s.faults.clear();
    for (Fault f : s.scene.faults) {
        // The counters start again at 0, so "from the next one" means number 1 here. Without this,
        // at 0 with count 1 would cover only number 0, which never occurs.
        f.at = std::max(f.at, 1);
        s.faults.push_back({f, f.windowed && f.count > 0 ? f.count : -1});
    }
    s.distances = 0;
    s.positionings = 0;
    s.shots.clear();
    s.shotsFull = false;
    s.record = TPI::MeasDataC{};
    s.observation = TPI::ObservationC{};
    pointTelescope(s.scene.telescopeHz, s.scene.telescopeV);
    // The first reading is exact, so a fresh scene shows the telescope angles it was given.
    readAngles(false);
}

} // namespace

RequestClient::~RequestClient() {
    // By now the derived part of the client is gone, so its request has to be dropped without a
    // callback.
    forgetClient(*this);
}

void ensureScene() {
    // Setting up marks the scene ready even after a failed load, so a bad file is not read again
    // on every call.
    if (!state().sceneReady) {
        Instrument::loadScene();
    }
}

void startRequest(RequestClient& client, const Request& request) {
    ensureScene();
    State& s = state();
    dropPending(true);
    // Each client is listed once, however many requests it makes.
    if (!known(&client)) {
        s.clients.push_back(&client);
    }
    s.current = &client;
    Pending p;
    p.client = &client;
    p.request = request;
    p.config = s.config;
    // Must come before the duration, which depends on a timeout fault, and counts the request even
    // if it is later stopped or superseded.
    decideFaults(p);
    // The old distance turns invalid at the start, so nobody takes it for the result while the new
    // one is under way.
    if (request.distance) {
        clearDistance();
    }
    // Turn and distance follow one another: a 50 gon turn at 50 gon/s, 200 ms settling and a 1000
    // ms prism distance end after 2200 ms. Until then the telescope keeps its old angles.
    const std::int64_t duration = turnDuration(request) + distanceDuration(p);
    p.event = PLT::EventQueue::postAfter(duration, "instrument request", [] { endRequest(); });
    s.pending = p;
}

bool stopRequest() {
    State& s = state();
    if (!s.pending.client || s.pending.stopping) {
        return false;
    }
    PLT::EventQueue::cancel(s.pending.event);
    // The request stays pending until the posted end runs, so a second stop is refused, and a new
    // request can still cancel that end through the stored event.
    s.pending.stopping = true;
    s.pending.event = PLT::EventQueue::post("instrument stopped", [] {
        State& st = state();
        RequestClient* client = st.pending.client;
        // Emptied first, as in endRequest, so the client can ask again from its callback.
        st.pending = Pending{};
        if (client) {
            client->requestEnded(2, 0);
        }
    });
    return true;
}

void cancelRequest(const RequestClient& client) {
    if (state().pending.client == &client) {
        // The client is not told, since it gave up the request itself or is being destroyed.
        dropPending(false);
    }
}

bool isPending(const RequestClient& client) {
    return state().pending.client == &client;
}

void forgetClient(const RequestClient& client) {
    State& s = state();
    cancelRequest(client);
    s.clients.erase(std::remove(s.clients.begin(), s.clients.end(), &client), s.clients.end());
    if (s.current == &client) {
        s.current = nullptr;
    }
}

const TPI::MeasDataC& record() {
    ensureScene();
    // A reference into the live state: its contents change with the next reading, so a caller that
    // needs a fixed value must copy it.
    return state().record;
}

const TPI::ObservationC& observation() {
    ensureScene();
    return state().observation;
}

StationRecord station() {
    ensureScene();
    return state().station;
}

void setStation(const StationRecord& record) {
    ensureScene();
    state().station = record;
}

void turnCircle(double delta) {
    ensureScene();
    State& s = state();
    // Correction and reading move by the same amount, so their difference, and with it the true
    // direction, stays. From circle 0 and Hz 100 gon, a turn of 30 gon gives 30 and 130.
    s.circle = wrap(s.circle + delta);
    s.hz = wrap(s.hz + delta);
    s.record.SetHz(wrap(s.record.GetHz() + delta));
}

void setTruePose() {
    ensureScene();
    State& s = state();
    const Pose& p = s.scene.station;
    s.station = {p.east, p.north, p.height, static_cast<float>(p.instrumentHeight), 0.0};
    // The circle then stands at the true orientation and reads azimuths, matching the orientation
    // of 0 in the record.
    turnCircle(PLT::angleDifference(p.orientation, s.circle));
}

TPI::MeasConfigC::Values config() {
    return state().config;
}

void setConfig(const TPI::MeasConfigC::Values& values) {
    state().config = values;
}

bool refusesEdmMode(int edmType, int edmMode) {
    ensureScene();
    for (const auto& [type, mode] : state().scene.refusedEdmModes) {
        if (type == edmType && mode == edmMode) {
            return true;
        }
    }
    return false;
}

bool reflectorlessAvailable() {
    ensureScene();
    // Either the scene or the hook can take the capability away; neither can restore what the
    // other removed.
    return state().scene.reflectorless && !state().hooks.noReflectorless;
}

bool laser() {
    return state().laser;
}

void setLaser(bool on) {
    State& s = state();
    // Switching to the state it already has leaves no entry, so the list holds real changes.
    if (s.laser != on) {
        s.laser = on;
        s.laserChanges.push_back({PLT::Clock::now(), on});
    }
}

bool searchNextPrism() {
    ensureScene();
    State& s = state();
    const int face = faceOf(s.v);
    // The start lies a little past the present Hz, so a prism already aimed at is not found again
    // straight away.
    const double start = s.hz + s.scene.search.startOffset;
    const Prism* best = nullptr;
    double bestHz = 0.0;
    double bestV = 0.0;
    double bestStep = kTwoPi;
    for (const Prism& prism : s.scene.prisms) {
        double hz = 0.0;
        double v = 0.0;
        displayedAngles(position(prism), face, hz, v);
        double distance = 0.0;
        if (std::fabs(v - s.v) > s.scene.search.vWindow || prismVisibility(prism, distance) != 0) {
            continue;
        }
        // The way to turn in increasing Hz. From 100 gon with an offset of 0.5, a prism at 150 is
        // 49.5 away and the one at 100 is 399.5 away, so the present prism is taken only when no
        // other qualifies.
        const double step = wrap(hz - start);
        if (step < bestStep) {
            best = &prism;
            bestStep = step;
            bestHz = hz;
            bestV = v;
        }
    }
    if (!best) {
        PLT::Trace::write(SOURCE, __LINE__, 6, "Target search: no prism found\n");
        return false;
    }
    PLT::Trace::write(SOURCE, __LINE__, 6, "Target search: prism %s\n", best->id.c_str());
    pointTelescope(bestHz, bestV);
    readAngles(true);
    if (RequestClient* client = s.current) {
        // The client may be destroyed before this event runs, so it is looked up again there
        // before being called.
        PLT::EventQueue::post("target search update", [client] {
            if (known(client)) {
                client->measurementUpdated();
            }
        });
    }
    return true;
}

HookState& hooks() {
    return state().hooks;
}

} // namespace detail

using detail::state;

bool Instrument::start() {
    const nlohmann::json& document = PLT::Config::document();
    // The positioning application is there unless the configuration plainly says false; a value of
    // the wrong type is traced and changes nothing.
    bool available = true;
    if (document.is_object() && document.contains("instrument") && document["instrument"].is_object()) {
        const nlohmann::json& instrument = document["instrument"];
        if (instrument.contains("positioningApplication")) {
            if (instrument["positioningApplication"].is_boolean()) {
                available = instrument["positioningApplication"].get<bool>();
            } else {
                PLT::Trace::write(
                    detail::SOURCE, __LINE__, 2,
                    "platform.json: instrument.positioningApplication: expected true or false\n");
            }
        }
    }
    // Stored before the command is updated, which depends on it. The return value tells only how
    // the scene load went.
    detail::hooks().positioningRemovedByConfig = !available;
    detail::updatePositioningCommand();
    return loadScene();
}

bool Instrument::loadScene() {
    const std::string folder = PLT::Runtime::dataDirectory();
    // The parts are joined without a separator, so the data directory has to end with one.
    return loadScene(folder + "scene/scene.json");
}

bool Instrument::loadScene(const std::string& path) {
    PLT::Journal::record("SIM", "Instrument::loadScene", PLT::journalText(path));
    SceneLoadResult result = SIM::loadScene(path);
    // Also done after a failed load: the instrument then runs with the empty scene and keeps the
    // error text for sceneError.
    detail::setUp(result.scene, result.error);
    return result.ok;
}

void Instrument::setScene(const Scene& scene) {
    PLT::Journal::record("SIM", "Instrument::setScene", {});
    detail::setUp(scene, {});
}

const Scene& Instrument::scene() {
    detail::ensureScene();
    return state().scene;
}

const std::string& Instrument::sceneError() {
    return state().sceneError;
}

void Instrument::turnByHand(double hz, double v) {
    PLT::Journal::record("SIM", "Instrument::turnByHand", PLT::journalArgs(hz, v));
    detail::ensureScene();
    // Checked before anything moves, since one NaN in the telescope's angles would spread to each
    // later direction.
    if (!std::isfinite(hz) || !std::isfinite(v)) {
        PLT::Trace::write(detail::SOURCE, __LINE__, 2,
                          "turnByHand: angles not finite; the telescope stays\n");
        return;
    }
    // Set without noise, so a test can rely on reading the angles it gave.
    detail::pointTelescope(hz, v);
    detail::readAngles(false);
}

bool Instrument::aimAtPrism(const std::string& id) {
    detail::ensureScene();
    const Prism* prism = detail::findPrism(id);
    PLT::Journal::record("SIM", "Instrument::aimAtPrism", PLT::journalText(id),
                         prism ? "aimed" : "no such prism");
    if (!prism) {
        PLT::Trace::write(detail::SOURCE, __LINE__, 2, "aimAtPrism: no prism \"%s\" in the scene\n",
                          id.c_str());
        return false;
    }
    double hz = 0.0;
    double v = 0.0;
    // The prism is aimed at in the present face, whether or not it is in range or hidden.
    detail::displayedAngles(detail::position(*prism), detail::faceOf(state().v), hz, v);
    detail::pointTelescope(hz, v);
    detail::readAngles(true);
    return true;
}

bool Instrument::addFault(const Fault& fault) {
    detail::ensureScene();
    const std::string error = faultError(fault);
    std::string arguments = PLT::journalArgs(faultKindName(fault.kind), fault.count, fault.value);
    if (fault.windowed) {
        arguments = PLT::journalArgs(faultKindName(fault.kind), fault.count, fault.value, fault.place.azimuth,
                                     fault.place.zenith, fault.place.window);
    }
    // Recorded before the refusal below, so the journal also shows faults that were not taken.
    PLT::Journal::record("SIM", "Instrument::addFault", arguments, error.empty() ? "added" : error);
    if (!error.empty()) {
        PLT::Trace::write(detail::SOURCE, __LINE__, 2, "addFault: %s fault refused: %s\n",
                          faultKindName(fault.kind), error.c_str());
        return false;
    }
    Fault f = fault;
    if (f.at <= 0) {
        // Counted from the present: after 3 distances the fault starts at number 4, and with count
        // 2 it covers 4 and 5. Positioning faults follow their own counter.
        f.at = (f.kind == FaultKind::PositioningFailed ? state().positionings : state().distances) + 1;
    }
    state().faults.push_back({f, f.windowed && f.count > 0 ? f.count : -1});
    return true;
}

namespace detail {
namespace {
// A fault given by the name of its kind; false (traced) for an unknown name.
bool addNamedFault(const std::string& kind, Fault fault) {
    if (!faultKindFromName(kind, fault.kind)) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "addFault: unknown fault \"%s\"\n", kind.c_str());
        return false;
    }
    return Instrument::addFault(fault);
}
} // namespace
} // namespace detail

bool Instrument::addFault(const std::string& kind, int count, double value) {
    Fault fault;
    // The start is left at 0, so a fault added this way begins with the next request.
    fault.count = count;
    fault.value = value;
    return detail::addNamedFault(kind, fault);
}

bool Instrument::addFault(const std::string& kind, const Place& place, double value, int count) {
    Fault fault;
    fault.count = count;
    fault.windowed = true;
    fault.place = place;
    fault.value = value;
    return detail::addNamedFault(kind, fault);
}

void Instrument::clearFaults() {
    // A failure already decided for the running request still happens, but a windowed offset is
    // looked up at measuring time and no longer applies.
    state().faults.clear();
}

std::vector<Shot> Instrument::shots() {
    return state().shots;
}

double Instrument::telescopeHz() {
    detail::ensureScene();
    return state().hz;
}

double Instrument::telescopeV() {
    detail::ensureScene();
    return state().v;
}

double Instrument::circleCorrection() {
    detail::ensureScene();
    return state().circle;
}

bool Instrument::isMeasuring() {
    // Stays true after a stop until the posted end has run.
    return state().pending.client != nullptr;
}

int Instrument::distanceCount() {
    return state().distances;
}

int Instrument::positioningCount() {
    return state().positionings;
}

std::vector<LaserChange> Instrument::laserChanges() {
    // Setting a new scene keeps this list; it is emptied by the platform reset.
    return state().laserChanges;
}

void Instrument::anglesTo(double east, double north, double height, double& hz, double& v) {
    detail::ensureScene();
    // Face 1 angles in the circle's present reading, with no check that the point can be seen.
    // They become outdated once the circle turns.
    detail::displayedAngles({east, north, height}, 1, hz, v);
}

void Hooks::failConfigGet(bool fail) {
    detail::hooks().failConfigGet = fail;
}

void Hooks::failConfigActivate(bool fail) {
    detail::hooks().failConfigActivate = fail;
}

void Hooks::removeReflectorless(bool remove) {
    detail::hooks().noReflectorless = remove;
}

void Hooks::refuseStation(bool refuse) {
    detail::hooks().refuseStation = refuse;
}

void Hooks::setPositioning(Positioning behaviour) {
    detail::hooks().positioning = behaviour;
    detail::updatePositioningCommand();
}

Hooks::Positioning Hooks::positioning() {
    return detail::hooks().positioning;
}

void Hooks::reset() {
    // This flag comes from platform.json and is read only at start, so it is carried over;
    // otherwise resetting the hooks would bring back a command the configuration had removed.
    const bool removedByConfig = detail::hooks().positioningRemovedByConfig;
    detail::hooks() = detail::HookState{};
    detail::hooks().positioningRemovedByConfig = removedByConfig;
    detail::updatePositioningCommand();
}

} // namespace SIM
