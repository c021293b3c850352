#pragma once

// The simulated surroundings of the total station: its true pose, what is known of it at start, the
// telescope's first direction, the surfaces a reflectorless distance hits, the prisms, the noise of the
// readings, the instrument's limits and timing, scripted faults and the instrument's options. Inside a
// Scene every angle is in radians, every length in metres and every duration in milliseconds; the file
// form (scene/scene.json, read by loadScene) uses gon, metres and seconds:
//
//   {
//     "station": {"east": 1000.0, "north": 2000.0, "height": 400.0,      // required
//                 "instrumentHeight": 1.6, "orientation": 12.5},          // ω: azimuth of circle zero
//     "known": "none" | "true",        // what the station record holds at start (default "none")
//     "telescope": {"hz": 0.0, "v": 100.0},
//     "mesh": "tunnel.obj"             // beside scene.json, or
//     "mesh": {"obj": "tunnel.obj",
//              "cylinders": [{"start": [e, n, h], "end": [e, n, h], "radius": 5.0, "facets": 1024}],
//              "quads": [[[e, n, h], [e, n, h], [e, n, h], [e, n, h]]]},
//     "prisms": [{"id": "P1", "east": 1010.0, "north": 2000.0, "height": 401.5}],
//     "noise": {"seed": 42, "angle": 0.3,                           // σ of an angle reading, mgon
//               "prism": {"a": 1.0, "b": 1.5},                      // σ = a mm + b ppm of the distance
//               "reflectorless": {"a": 2.0, "b": 2.0}},
//     "beamTolerance": 0.3,
//     "search": {"vWindow": 20.0, "startOffset": 0.5},
//     "ranges": {"minimum": 0.5, "reflectorless": 500.0, "prism": 3000.0},
//     "timing": {"turnRate": 50.0, "settle": 0.2, "prism": 1.0, "reflectorless": 1.5,
//                "prismFast": 0.3, "reflectorlessFast": 0.4, "timeout": 10.0},
//     "faults": [{"kind": "noReturn", "count": 2, "at": 3},
//                {"kind": "distanceOffset", "value": 0.5, "azimuth": 130.0, "zenith": 95.0, "window": 1.0},
//                {"kind": "noReturn", "azimuth": 250.0, "zenith": 80.0, "window": 0.5}],
//     "refusedEdmModes": [[3, 3]],     // (EDM type, EDM mode) pairs the instrument refuses
//     "capabilities": {"reflectorless": true},
//     "reflectors": ["Rerez Circ Prism", "Rerez Mini Prism"]
//   }
//
// Every key but "station" may be left out (the defaults are those of a default Scene, no noise). An unknown
// key is traced; a missing or bad field, a file that cannot be read or parsed and a mesh that cannot be read
// fail the load with a message naming the file and the field, and the instrument then has the empty scene.

#include "PlatformApi.h"
#include "SimMesh.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace SIM {

struct PLATFORM_API Pose {
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;           // of the station mark
    double instrumentHeight = 0.0; // of the tilting axis above the mark
    double orientation = 0.0;      // ω: the true azimuth the raw horizontal circle reads 0 in
};

struct PLATFORM_API Prism {
    std::string id;
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
};

// σ of a distance: a + b · d.
struct PLATFORM_API DistanceNoise {
    double a = 0.0; // metres
    double b = 0.0; // per metre (1 ppm = 1e-6)
};

struct PLATFORM_API Noise {
    std::uint64_t seed = 1;
    double angle = 0.0; // σ of an angle reading, radians
    DistanceNoise prism;
    DistanceNoise reflectorless;
};

struct PLATFORM_API Search {
    double vWindow = 0.0;     // half width around the telescope's V (20 gon)
    double startOffset = 0.0; // the search starts this far past the displayed Hz (0.5 gon)
    Search();
};

struct PLATFORM_API Ranges {
    double minimum = 0.5;
    double reflectorless = 500.0;
    double prism = 3000.0;
};

struct PLATFORM_API Timing {
    double turnRate = 0.0; // radians per second (50 gon/s)
    std::int64_t settleMs = 200;
    std::int64_t prismMs = 1000;
    std::int64_t reflectorlessMs = 1500;
    std::int64_t prismFastMs = 300;         // EDM mode 3
    std::int64_t reflectorlessFastMs = 400; // EDM mode 3
    std::int64_t timeoutMs = 10000;
    Timing();
};

enum class FaultKind {
    NoReturn,
    StrongSignal,
    TargetNotFound,
    Timeout,
    TooShort,
    PositioningFailed,
    DistanceOffset
};

// The error code a fault gives (0 for the distance offset, which succeeds).
PLATFORM_API int faultCode(FaultKind kind);
// "noReturn", "strongSignal", "targetNotFound", "timeout", "tooShort", "positioningFailed",
// "distanceOffset"; false for another word.
PLATFORM_API bool faultKindFromName(const std::string& name, FaultKind& kind);
PLATFORM_API const char* faultKindName(FaultKind kind);

// A fixed place of the scene: a true direction from the instrument axis, the azimuth clockwise from grid
// north and the zenith angle from the vertical (0 to π), and a window, the largest difference of either
// angle that still counts as the place. Being the scene's own frame, it stays on the same spot of a wall
// however the instrument's circle is turned or its station set.
struct PLATFORM_API Place {
    double azimuth = 0.0;
    double zenith = 0.0;
    double window = 0.0;

    // Whether a true direction lies in the window.
    bool contains(double azimuth, double zenith) const;
};

// A scripted fault: for `count` distances (positionings for PositioningFailed) from the `at`-th one
// counted since the scene was set (0: from the next one). A windowed fault instead acts on the requests
// aimed at its place, `count` of them or, with a count of 0, every one (`at` is not used): a failure kind
// fails each distance whose line of sight the request sets in the window (positioningFailed each
// positioning whose target lies in it), decided when the request starts; a distance offset lengthens each
// distance measured along a line of sight in the window.
struct PLATFORM_API Fault {
    FaultKind kind = FaultKind::NoReturn;
    int count = 1; // windowed: 0 for every request at the place
    int at = 0;
    double value = 0.0; // metres added to the distance (DistanceOffset)
    bool windowed = false;
    Place place;
};

// What is wrong with a fault, naming the field ("window: expected a window above 0 and at most 200 gon");
// empty when the instrument takes it. A windowed fault needs finite angles, a zenith of 0 to 200 gon, a
// window above 0 and at most 200 gon and a count of at least 0; a counted fault a count of at least 1; a
// distance offset a finite value.
PLATFORM_API std::string faultError(const Fault& fault);

struct PLATFORM_API Scene {
    // False for the empty scene a failed load leaves: every distance fails with code 15.
    bool loaded = true;
    Pose station;
    bool knownTrue = false; // the station record starts as the true pose and the circle reads azimuths
    double telescopeHz = 0.0;
    double telescopeV = 0.0; // 100 gon
    Mesh mesh;
    std::vector<Prism> prisms;
    Noise noise;
    double beamTolerance = 0.0; // 0.3 gon
    Search search;
    Ranges ranges;
    Timing timing;
    std::vector<Fault> faults;
    std::vector<std::pair<int, int>> refusedEdmModes;
    bool reflectorless = true;
    std::vector<std::wstring> reflectors;

    Scene();
    // The scene of a failed load: nothing to measure, station at the origin.
    static Scene emptyScene();
};

struct PLATFORM_API SceneLoadResult {
    Scene scene; // the empty scene unless ok
    bool ok = false;
    std::string error; // "<file>: <field>: <what>"
};

// Reads a scene file; meshes named in it are read relative to its folder.
PLATFORM_API SceneLoadResult loadScene(const std::string& path);
// The same for a JSON text; `file` names it in messages, `folder` is where its meshes are.
PLATFORM_API SceneLoadResult parseScene(const std::string& text, const std::string& file,
                                        const std::string& folder);

} // namespace SIM
