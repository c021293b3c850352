/*
 * Turns the JSON text of a scene into a Scene for the simulated instrument, converting angles from
 * gon to radians. loadScene checks and reads the file and hands its text to parseScene, which lets
 * one reading function per section fill the same Scene in turn. The first missing or bad field
 * throws a FieldError carrying its path; parseScene turns that into a failed result with an empty
 * scene, so a half-read scene does not get out. The fault functions further down keep the names,
 * codes and validity rules of faults, and the reading of the faults section relies on them.
 */
#include "SimScene.h"

#include "HalUnicode.h"
#include "PltTrace.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <new>
#include <set>
#include <sstream>

namespace SIM {
namespace {

constexpr const char* SOURCE = "SIM_Scene";
constexpr double kPi = 3.141592653589793;
// Radians per gon: 200 gon are π. Angles are multiplied by it when read and divided by it when a
// stored default goes back through Reader in gon.
constexpr double kGon = kPi / 200.0;

using nlohmann::json;

// A field that is missing or bad; the message names the field's path.
struct FieldError {
    // The full path from the root, such as mesh.cylinders[2].radius, built with child and item.
    std::string field;
    std::string what;
};

// The root has the empty path, so its keys come out without a leading dot: "station", but
// "station.east" one level down.
std::string child(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
std::string item(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Type and range checks on JSON values. The checks are static and report by throwing FieldError;
// an instance is needed just for checkKeys, whose trace names the file.
class Reader {
public:
    explicit Reader(std::string file) : m_file(std::move(file)) {}

    // Traces the keys of an object that are not among the known ones.
    void checkKeys(const json& object, const std::string& path,
                   std::initializer_list<const char*> known) const {
        // An unknown key does not fail the load. A misspelt optional key therefore leaves its
        // default in force, and this trace is the sign of it.
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found = false;
            for (const char* key : known) {
                found = found || it.key() == key;
            }
            if (!found) {
                PLT::Trace::write(SOURCE, __LINE__, 2, "%s: unknown key %s ignored\n", m_file.c_str(),
                                  child(path, it.key()).c_str());
            }
        }
    }

    // Hands back the reference it was given, so a caller can check and bind in one step. The JSON
    // value must outlive that reference; parseScene keeps the root alive while the sections are
    // read.
    static const json& object(const json& value, const std::string& path) {
        if (!value.is_object()) {
            throw FieldError{path, "expected an object"};
        }
        return value;
    }
    static const json& array(const json& value, const std::string& path) {
        if (!value.is_array()) {
            throw FieldError{path, "expected an array"};
        }
        return value;
    }
    static double number(const json& value, const std::string& path) {
        // Integers pass as well and are converted to double.
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            throw FieldError{path, "expected a number"};
        }
        return value.get<double>();
    }
    static double required(const json& object, const char* key, const std::string& path) {
        // Tested before at(), so that an absent key is reported with its path instead of as an
        // exception of the JSON library.
        if (!object.contains(key)) {
            throw FieldError{child(path, key), "missing"};
        }
        return number(object.at(key), child(path, key));
    }
    // The value under the key, the default when it is absent; `check` refuses a value out of range.
    template <typename Check>
    static double optional(const json& object, const char* key, const std::string& path, double fallback,
                           Check check, const char* range) {
        // The fallback is returned without being checked. A key holding null counts as present and
        // is refused by number.
        if (!object.contains(key)) {
            return fallback;
        }
        const double value = number(object.at(key), child(path, key));
        if (!check(value)) {
            throw FieldError{child(path, key), std::string("expected ") + range};
        }
        return value;
    }
    static double optional(const json& object, const char* key, const std::string& path, double fallback) {
        return optional(
            object, key, path, fallback, [](double) { return true; }, "");
    }
    // A number written as 2.0 is refused, because it is not stored as an integer. The upper bound
    // of 1000000000 keeps the cast to int in range.
    static int integer(const json& value, const std::string& path, int minimum) {
        if (!value.is_number_integer() || value.get<long long>() < minimum ||
            value.get<long long>() > 1000000000LL) {
            throw FieldError{path, "expected an integer of at least " + std::to_string(minimum)};
        }
        return static_cast<int>(value.get<long long>());
    }
    // Both bounds are inclusive, and the maximum being an int keeps the cast in range.
    static int integer(const json& value, const std::string& path, int minimum, int maximum) {
        if (!value.is_number_integer() || value.get<long long>() < minimum ||
            value.get<long long>() > maximum) {
            throw FieldError{path, "expected an integer of " + std::to_string(minimum) + " to " +
                                       std::to_string(maximum)};
        }
        return static_cast<int>(value.get<long long>());
    }
    static std::string text(const json& value, const std::string& path) {
        if (!value.is_string()) {
            throw FieldError{path, "expected a text"};
        }
        return value.get<std::string>();
    }
    static Vec3 point(const json& value, const std::string& path) {
        // The size is checked before the elements are indexed. A bad element is then named by its
        // own index, such as mesh.cylinders[0].start[2].
        if (!value.is_array() || value.size() != 3) {
            throw FieldError{path, "expected [east, north, height]"};
        }
        return {number(value[0], item(path, 0)), number(value[1], item(path, 1)),
                number(value[2], item(path, 2))};
    }

    const std::string& file() const { return m_file; }

private:
    std::string m_file;
};

// The longest duration a scene may give: a day, far beyond any instrument's, and well inside the
// milliseconds of the clock.
constexpr double kMaxDurationSeconds = 86400.0;
// The slowest and fastest turning of the telescope (gon/s): half a turn then takes at most a day.
constexpr double kMinTurnRate = 0.01;
constexpr double kMaxTurnRate = 100000.0;
// The largest scene file read.
constexpr std::uintmax_t kMaxSceneBytes = 64u * 1024u * 1024u;

bool positive(double v) {
    return v > 0.0;
}
bool notNegative(double v) {
    return v >= 0.0;
}
// Rounds to the nearest millisecond: 0.0004 s gives 0 and 0.0006 s gives 1.
std::int64_t milliseconds(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

// The station is the one section a scene must have, and its three coordinates have no defaults.
void readStation(const Reader& r, const json& root, Scene& scene) {
    if (!root.contains("station")) {
        throw FieldError{"station", "missing"};
    }
    const json& s = Reader::object(root.at("station"), "station");
    r.checkKeys(s, "station", {"east", "north", "height", "instrumentHeight", "orientation"});
    scene.station.east = Reader::required(s, "east", "station");
    scene.station.north = Reader::required(s, "north", "station");
    scene.station.height = Reader::required(s, "height", "station");
    scene.station.instrumentHeight = Reader::optional(s, "instrumentHeight", "station", 0.0);
    scene.station.orientation = Reader::optional(s, "orientation", "station", 0.0) * kGon;
}

void readKnown(const json& root, Scene& scene) {
    if (!root.contains("known")) {
        return;
    }
    // The value is a text, so the JSON literal true is refused; it has to be written in quotes.
    const std::string known = Reader::text(root.at("known"), "known");
    if (known != "none" && known != "true") {
        throw FieldError{"known", "expected \"none\" or \"true\""};
    }
    scene.knownTrue = known == "true";
}

void readTelescope(const Reader& r, const json& root, Scene& scene) {
    if (!root.contains("telescope")) {
        return;
    }
    const json& t = Reader::object(root.at("telescope"), "telescope");
    r.checkKeys(t, "telescope", {"hz", "v"});
    // The default is held in radians, so it is divided into gon for the call and multiplied back
    // with the result. A missing key thus keeps the previous direction, apart from rounding.
    scene.telescopeHz = Reader::optional(t, "hz", "telescope", scene.telescopeHz / kGon) * kGon;
    scene.telescopeV = Reader::optional(t, "v", "telescope", scene.telescopeV / kGon) * kGon;
}

// Loads one OBJ file. The folder must be empty or end in a slash, since the name is simply put
// behind it.
Mesh readObjMesh(const std::string& name, const std::string& folder, const std::string& path) {
    // This also catches the empty name, so reading name[0] below is valid.
    if (name.find_first_not_of(" \t") == std::string::npos) {
        throw FieldError{path, "expected the name of an OBJ file"};
    }
    // With the folder "scenes/", "pipe.obj" becomes "scenes/pipe.obj", while "/data/pipe.obj"
    // stays as it is.
    const std::string file = name[0] == '/' ? name : folder + name;
    ObjResult obj = loadObj(file);
    if (!obj.ok) {
        throw FieldError{path, obj.error};
    }
    // The mesh is a member of a local object, so without the explicit move it would be copied.
    return std::move(obj.mesh);
}

// Adds a part to the scene's mesh when the whole stays within the mesh limits.
void appendPart(Mesh& mesh, const Mesh& part, const std::string& path) {
    // Tested before anything is appended, so a refused part leaves the mesh unchanged. Reaching a
    // limit exactly is accepted.
    if (mesh.vertices.size() + part.vertices.size() > kMaxMeshVertices ||
        mesh.triangles.size() + part.triangles.size() > kMaxMeshTriangles) {
        throw FieldError{path, "the mesh would hold more than " + std::to_string(kMaxMeshVertices) +
                                   " vertices or " + std::to_string(kMaxMeshTriangles) + " triangles"};
    }
    mesh.append(part);
}

void readMesh(const Reader& r, const json& root, const std::string& folder, Scene& scene) {
    if (!root.contains("mesh")) {
        return;
    }
    const json& m = root.at("mesh");
    // A plain text is the short form for a mesh made of one OBJ file.
    if (m.is_string()) {
        scene.mesh = readObjMesh(m.get<std::string>(), folder, "mesh");
        return;
    }
    Reader::object(m, "mesh");
    r.checkKeys(m, "mesh", {"obj", "cylinders", "quads"});
    // The three kinds of parts add up in one mesh, so the limits in appendPart apply to their sum,
    // and the part that crosses a limit is the one reported.
    if (m.contains("obj")) {
        appendPart(scene.mesh, readObjMesh(Reader::text(m.at("obj"), "mesh.obj"), folder, "mesh.obj"),
                   "mesh.obj");
    }
    if (m.contains("cylinders")) {
        const json& list = Reader::array(m.at("cylinders"), "mesh.cylinders");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = item("mesh.cylinders", i);
            const json& c = Reader::object(list[i], path);
            r.checkKeys(c, path, {"start", "end", "radius", "facets"});
            // When both ends are missing, start is the one named.
            if (!c.contains("start") || !c.contains("end")) {
                throw FieldError{child(path, c.contains("start") ? "end" : "start"), "missing"};
            }
            const Vec3 start = Reader::point(c.at("start"), child(path, "start"));
            const Vec3 end = Reader::point(c.at("end"), child(path, "end"));
            // An absent radius yields the fallback 0, which skips the check for a positive value.
            // The contains test that follows must therefore stay ahead of the building of the
            // tube.
            const double radius = Reader::optional(c, "radius", path, 0.0, positive, "a radius above 0");
            if (!c.contains("radius")) {
                throw FieldError{child(path, "radius"), "missing"};
            }
            const int facets = c.contains("facets") ? Reader::integer(c.at("facets"), child(path, "facets"),
                                                                      3, kMaxCylinderFacets)
                                                    : 256;
            Mesh tube = Mesh::cylinder(start, end, radius, facets);
            // Radius and facets have passed their checks by now, so an empty tube is put down to
            // start and end coinciding.
            if (tube.empty()) {
                throw FieldError{path, "start and end must differ"};
            }
            appendPart(scene.mesh, tube, path);
        }
    }
    if (m.contains("quads")) {
        const json& list = Reader::array(m.at("quads"), "mesh.quads");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = item("mesh.quads", i);
            const json& q = Reader::array(list[i], path);
            if (q.size() != 4) {
                throw FieldError{path, "expected four corners"};
            }
            // Paths nest by index: a bad north value in the third corner of the first quad is
            // reported as mesh.quads[0][2][1].
            appendPart(scene.mesh,
                       Mesh::quad(Reader::point(q[0], item(path, 0)), Reader::point(q[1], item(path, 1)),
                                  Reader::point(q[2], item(path, 2)), Reader::point(q[3], item(path, 3))),
                       path);
        }
    }
}

void readPrisms(const Reader& r, const json& root, Scene& scene) {
    if (!root.contains("prisms")) {
        return;
    }
    const json& list = Reader::array(root.at("prisms"), "prisms");
    // The ids met so far; a prism's id must be unique within the scene.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = item("prisms", i);
        const json& p = Reader::object(list[i], path);
        r.checkKeys(p, path, {"id", "east", "north", "height"});
        if (!p.contains("id")) {
            throw FieldError{child(path, "id"), "missing"};
        }
        Prism prism;
        prism.id = Reader::text(p.at("id"), child(path, "id"));
        // The empty id is tested first and so is not inserted. For a duplicate, insert reports
        // false and the later of the two prisms is the one named.
        if (prism.id.empty() || !ids.insert(prism.id).second) {
            throw FieldError{child(path, "id"), prism.id.empty() ? "empty" : "used twice"};
        }
        prism.east = Reader::required(p, "east", path);
        prism.north = Reader::required(p, "north", path);
        prism.height = Reader::required(p, "height", path);
        scene.prisms.push_back(prism);
    }
}

DistanceNoise readDistanceNoise(const Reader& r, const json& noise, const char* key) {
    DistanceNoise result;
    if (!noise.contains(key)) {
        return result;
    }
    const std::string path = child("noise", key);
    const json& d = Reader::object(noise.at(key), path);
    r.checkKeys(d, path, {"a", "b"});
    // The file's numbers are scaled on reading: 2 is stored as 0.002 for a and as 0.000002 for b.
    // A key left out gives 0.
    result.a = Reader::optional(d, "a", path, 0.0, notNegative, "a value of at least 0") * 1e-3;
    result.b = Reader::optional(d, "b", path, 0.0, notNegative, "a value of at least 0") * 1e-6;
    return result;
}

void readNoise(const Reader& r, const json& root, Scene& scene) {
    if (!root.contains("noise")) {
        return;
    }
    const json& n = Reader::object(root.at("noise"), "noise");
    r.checkKeys(n, "noise", {"seed", "angle", "prism", "reflectorless"});
    if (n.contains("seed")) {
        const json& seed = n.at("seed");
        // The unsigned test admits seeds up to the full 64-bit range, which Reader::integer with
        // its lower limit would refuse. The signed test covers integers held as signed that are
        // not negative.
        if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<long long>() >= 0)) {
            throw FieldError{"noise.seed", "expected an integer of at least 0"};
        }
        scene.noise.seed = seed.get<std::uint64_t>();
    }
    // Given in thousandths of a gon: 0.3 becomes 0.0003 gon, about 4.7e-6 rad.
    scene.noise.angle =
        Reader::optional(n, "angle", "noise", 0.0, notNegative, "a value of at least 0") * kGon * 1e-3;
    scene.noise.prism = readDistanceNoise(r, n, "prism");
    scene.noise.reflectorless = readDistanceNoise(r, n, "reflectorless");
}

void readLimits(const Reader& r, const json& root, Scene& scene) {
    // This key sits at the root, hence the empty path. The default makes the same trip through gon
    // as the telescope's angles.
    scene.beamTolerance =
        Reader::optional(root, "beamTolerance", "", scene.beamTolerance / kGon, positive, "a value above 0") *
        kGon;
    if (root.contains("search")) {
        const json& s = Reader::object(root.at("search"), "search");
        r.checkKeys(s, "search", {"vWindow", "startOffset"});
        scene.search.vWindow = Reader::optional(s, "vWindow", "search", scene.search.vWindow / kGon, positive,
                                                "a value above 0") *
                               kGon;
        // Unlike the window, the offset may be 0.
        scene.search.startOffset =
            Reader::optional(s, "startOffset", "search", scene.search.startOffset / kGon, notNegative,
                             "a value of at least 0") *
            kGon;
    }
    if (root.contains("ranges")) {
        const json& g = Reader::object(root.at("ranges"), "ranges");
        r.checkKeys(g, "ranges", {"minimum", "reflectorless", "prism"});
        Ranges& ranges = scene.ranges;
        // The minimum has to be read first, because the check of the two ranges below compares
        // with the value stored here.
        ranges.minimum =
            Reader::optional(g, "minimum", "ranges", ranges.minimum, notNegative, "a value of at least 0");
        // The comparison is strict: with a minimum of 2, a range of 2 is refused. It applies to
        // ranges given in the file; defaults are not checked.
        auto aboveMinimum = [&](double v) { return v > ranges.minimum; };
        ranges.reflectorless = Reader::optional(g, "reflectorless", "ranges", ranges.reflectorless,
                                                aboveMinimum, "a range above the minimum");
        ranges.prism =
            Reader::optional(g, "prism", "ranges", ranges.prism, aboveMinimum, "a range above the minimum");
    }
}

void readTiming(const Reader& r, const json& root, Scene& scene) {
    if (!root.contains("timing")) {
        return;
    }
    const json& t = Reader::object(root.at("timing"), "timing");
    r.checkKeys(
        t, "timing",
        {"turnRate", "settle", "prism", "reflectorless", "prismFast", "reflectorlessFast", "timeout"});
    Timing& timing = scene.timing;
    // At the slowest rate of 0.01 gon/s, half a turn of 200 gon takes 20000 s, within the day that
    // bounds the durations.
    timing.turnRate = Reader::optional(
                          t, "turnRate", "timing", timing.turnRate / kGon,
                          [](double v) { return v >= kMinTurnRate && v <= kMaxTurnRate; },
                          "a turn rate of 0.01 to 100000 gon/s") *
                      kGon;
    // The member is both default and target: 1500 ms goes in as 1.5 s and, when the key is absent,
    // comes back as 1500. The limit is checked in seconds, before the conversion to an integer.
    auto seconds = [&](const char* key, std::int64_t& ms) {
        ms = milliseconds(Reader::optional(
            t, key, "timing", static_cast<double>(ms) / 1000.0,
            [](double v) { return v >= 0.0 && v <= kMaxDurationSeconds; }, "a duration of 0 to 86400 s"));
    };
    seconds("settle", timing.settleMs);
    seconds("prism", timing.prismMs);
    seconds("reflectorless", timing.reflectorlessMs);
    seconds("prismFast", timing.prismFastMs);
    seconds("reflectorlessFast", timing.reflectorlessFastMs);
    seconds("timeout", timing.timeoutMs);
}

void readFaults(const Reader& r, const json& root, Scene& scene) {
    if (!root.contains("faults")) {
        return;
    }
    const json& list = Reader::array(root.at("faults"), "faults");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = item("faults", i);
        const json& f = Reader::object(list[i], path);
        r.checkKeys(f, path, {"kind", "count", "at", "value", "azimuth", "zenith", "window", "hz", "v"});
        if (!f.contains("kind")) {
            throw FieldError{child(path, "kind"), "missing"};
        }
        Fault fault;
        if (!faultKindFromName(Reader::text(f.at("kind"), child(path, "kind")), fault.kind)) {
            throw FieldError{child(path, "kind"), "unknown fault"};
        }
        // The displayed angles of older files would now name another place; they are refused rather than
        // read as a count.
        for (const char* key : {"hz", "v"}) {
            if (f.contains(key)) {
                throw FieldError{child(path, key), "a fixed place is given by azimuth, zenith and window"};
            }
        }
        // Any one of the three keys marks a fixed place. The other two are then required below, so
        // an incomplete place is refused with the name of the missing key.
        fault.windowed = f.contains("azimuth") || f.contains("zenith") || f.contains("window");
        if (fault.windowed) {
            if (f.contains("at")) {
                throw FieldError{child(path, "at"),
                                 "a fault at a fixed place acts on the requests aimed there"};
            }
            // Without a count it acts on every request at the place.
            fault.count = f.contains("count") ? Reader::integer(f.at("count"), child(path, "count"), 1) : 0;
            fault.place.azimuth = Reader::required(f, "azimuth", path) * kGon;
            fault.place.zenith = Reader::required(f, "zenith", path) * kGon;
            fault.place.window = Reader::required(f, "window", path) * kGon;
        } else {
            // Without a place the fault acts once unless a count is given. A file can give `at`
            // from 1 upwards, so 0 tells that it was left out.
            fault.count = f.contains("count") ? Reader::integer(f.at("count"), child(path, "count"), 1) : 1;
            fault.at = f.contains("at") ? Reader::integer(f.at("at"), child(path, "at"), 1) : 0;
        }
        // An offset without a length would have no meaning, so it is required here. It is taken in
        // metres, without scaling.
        if (fault.kind == FaultKind::DistanceOffset) {
            fault.value = Reader::required(f, "value", path);
        }
        // The rules are kept in faultError, which checks the finished fault with its angles in
        // radians.
        const std::string error = faultError(fault);
        if (!error.empty()) {
            // Splits "zenith: expected …" into the key and the reason, giving the path
            // faults[0].zenith. Each message of faultError must keep the form "field: text",
            // because the separator is not searched for a second time.
            const std::size_t colon = error.find(": ");
            throw FieldError{child(path, error.substr(0, colon)), error.substr(colon + 2)};
        }
        scene.faults.push_back(fault);
    }
}

void readOptions(const Reader& r, const json& root, Scene& scene) {
    if (root.contains("refusedEdmModes")) {
        const json& list = Reader::array(root.at("refusedEdmModes"), "refusedEdmModes");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = item("refusedEdmModes", i);
            const json& pair = Reader::array(list[i], path);
            if (pair.size() != 2) {
                throw FieldError{path, "expected [EDM type, EDM mode]"};
            }
            // Pairs are stored in the order of the file, type first; both numbers must be at least
            // 0.
            scene.refusedEdmModes.emplace_back(Reader::integer(pair[0], item(path, 0), 0),
                                               Reader::integer(pair[1], item(path, 1), 0));
        }
    }
    if (root.contains("capabilities")) {
        const json& c = Reader::object(root.at("capabilities"), "capabilities");
        r.checkKeys(c, "capabilities", {"reflectorless"});
        if (c.contains("reflectorless")) {
            // Just true and false are accepted, not 0 and 1. Without the key the scene's default
            // stands.
            if (!c.at("reflectorless").is_boolean()) {
                throw FieldError{"capabilities.reflectorless", "expected true or false"};
            }
            scene.reflectorless = c.at("reflectorless").get<bool>();
        }
    }
    if (root.contains("reflectors")) {
        const json& list = Reader::array(root.at("reflectors"), "reflectors");
        // The constructor has filled in default names. Clearing them makes the list replace the
        // defaults instead of extending them, and an empty list leaves no reflector.
        scene.reflectors.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string name = Reader::text(list[i], item("reflectors", i));
            if (name.empty()) {
                throw FieldError{item("reflectors", i), "empty"};
            }
            scene.reflectors.push_back(PLT::WidenUtf8(name));
        }
    }
}

// The common way out for failures. It starts a fresh result instead of using the partly filled
// one, and does not set ok, which parseScene sets after a full read.
SceneLoadResult failed(const std::string& message) {
    PLT::Trace::write(SOURCE, __LINE__, 2, "Scene not loaded: %s\n", message.c_str());
    SceneLoadResult result;
    result.scene = Scene::emptyScene();
    result.error = message;
    return result;
}

} // namespace

// The defaults are 20 gon and 0.5 gon, stored in radians.
Search::Search() : vWindow(20.0 * kGon), startOffset(0.5 * kGon) {}

// 50 gon/s, which makes half a turn take 4 s.
Timing::Timing() : turnRate(50.0 * kGon) {}

// The telescope starts at a V of 100 gon, a quarter circle. The reflector names hold until a scene
// gives its own list.
Scene::Scene()
    : telescopeV(100.0 * kGon),
      beamTolerance(0.3 * kGon), reflectors{L"Rerez Circ Prism", L"Rerez Mini Prism", L"Rerez 360 Prism",
                                            L"Reflective Tape"} {}

// A scene with the defaults and loaded cleared, so a caller can tell it from one that was read.
Scene Scene::emptyScene() {
    Scene scene;
    scene.loaded = false;
    return scene;
}

// The codes are the ones a measurement error handler receives, so they must agree with the list in
// TblMeasErrorHandler.h.
int faultCode(FaultKind kind) {
    switch (kind) {
        case FaultKind::NoReturn:
            return 15;
        case FaultKind::StrongSignal:
            return 16;
        case FaultKind::TargetNotFound:
            return 20;
        case FaultKind::Timeout:
            return 21;
        case FaultKind::TooShort:
            return 30;
        case FaultKind::PositioningFailed:
            return 40;
        // An offset has no error code of its own; 0 stands for none.
        case FaultKind::DistanceOffset:
            return 0;
    }
    // Reached for a value outside the enumeration. The switch has no default branch, which lets a
    // compiler warn when a new kind is not handled.
    return 0;
}

namespace {
struct FaultName {
    FaultKind kind;
    const char* name;
};
// One table serves both directions of the lookup. A new kind needs a row here as well as a case in
// faultCode; without the row, scene files cannot name it.
constexpr FaultName kFaultNames[] = {
    {FaultKind::NoReturn, "noReturn"},
    {FaultKind::StrongSignal, "strongSignal"},
    {FaultKind::TargetNotFound, "targetNotFound"},
    {FaultKind::Timeout, "timeout"},
    {FaultKind::TooShort, "tooShort"},
    {FaultKind::PositioningFailed, "positioningFailed"},
    {FaultKind::DistanceOffset, "distanceOffset"},
};
} // namespace

// The match is exact, including case. When no name matches, kind keeps its value.
bool faultKindFromName(const std::string& name, FaultKind& kind) {
    for (const FaultName& entry : kFaultNames) {
        if (name == entry.name) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

// The returned text is a literal, so the caller neither frees it nor has to copy it.
const char* faultKindName(FaultKind kind) {
    for (const FaultName& entry : kFaultNames) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    return "?";
}

bool Place::contains(double trueAzimuth, double trueZenith) const {
    // Brings the difference into the range from −π to π, so a window may reach across the zero
    // direction. For a place at 399 gon and an aim at 1 gon, −398 gon becomes 2 gon, which lies
    // inside a window of 3 gon.
    const double azimuthDifference = std::remainder(trueAzimuth - azimuth, 2.0 * kPi);
    // Both limits are inclusive. The zenith needs no wrapping, as faultError keeps a place between
    // 0 and half a turn.
    return std::fabs(azimuthDifference) <= window && std::fabs(trueZenith - zenith) <= window;
}

// Empty for a valid fault, otherwise "field: text" for the first rule broken. Angles are expected
// in radians.
std::string faultError(const Fault& fault) {
    if (fault.kind == FaultKind::DistanceOffset && !std::isfinite(fault.value)) {
        return "value: expected a finite length in metres";
    }
    // A fault without a place needs a count of at least 1, and its place is not looked at. With a
    // place, 0 is allowed and means no limit.
    if (!fault.windowed) {
        return fault.count >= 1 ? std::string() : "count: expected a count of at least 1";
    }
    if (fault.count < 0) {
        return "count: expected a count of at least 0";
    }
    const Place& p = fault.place;
    // 200 gon given in gon may come out a rounding above π.
    const double halfTurn = kPi * (1.0 + 1e-12);
    // Any finite azimuth will do, negative or beyond a full turn, because contains reduces the
    // difference.
    if (!std::isfinite(p.azimuth)) {
        return "azimuth: expected a finite angle";
    }
    if (!std::isfinite(p.zenith) || p.zenith < 0.0 || p.zenith > halfTurn) {
        return "zenith: expected an angle of 0 to 200 gon";
    }
    // A window of half a turn already covers all azimuths, so a larger one would add nothing.
    if (!std::isfinite(p.window) || !(p.window > 0.0) || p.window > halfTurn) {
        return "window: expected a window above 0 and at most 200 gon";
    }
    return {};
}

// The file name is used in messages and traces; the folder is where relative OBJ names are looked
// up.
SceneLoadResult parseScene(const std::string& text, const std::string& file, const std::string& folder) {
    // The arguments mean no callback, no exceptions and comments allowed. A syntax error therefore
    // gives a discarded value, tested next, and scene files may contain comments.
    const json root = json::parse(text, nullptr, false, true);
    if (root.is_discarded()) {
        return failed(file + ": not valid JSON");
    }
    if (!root.is_object()) {
        return failed(file + ": expected an object");
    }
    Reader reader(file);
    reader.checkKeys(root, "",
                     {"station", "known", "telescope", "mesh", "prisms", "noise", "beamTolerance", "search",
                      "ranges", "timing", "faults", "refusedEdmModes", "capabilities", "reflectors"});
    SceneLoadResult result;
    // The sections are read in this fixed order, so with several bad fields the one reported is
    // the first in this order, not the first in the text.
    try {
        readStation(reader, root, result.scene);
        readKnown(root, result.scene);
        readTelescope(reader, root, result.scene);
        readMesh(reader, root, folder, result.scene);
        readPrisms(reader, root, result.scene);
        readNoise(reader, root, result.scene);
        readLimits(reader, root, result.scene);
        readTiming(reader, root, result.scene);
        readFaults(reader, root, result.scene);
        readOptions(reader, root, result.scene);
    } catch (const FieldError& e) {
        return failed(file + ": " + e.field + ": " + e.what);
    } catch (const json::exception& e) {
        // Covers errors raised by the JSON library itself; these carry no field path.
        return failed(file + ": " + e.what());
    } catch (const std::bad_alloc&) {
        return failed(file + ": the scene does not fit in memory");
    }
    // Set after all sections have been read without an error.
    result.ok = true;
    return result;
}

SceneLoadResult loadScene(const std::string& path) {
    std::error_code error;
    // With the error code passed in, a missing file or a folder gives false instead of an
    // exception.
    if (!std::filesystem::is_regular_file(path, error)) {
        return failed(path + ": cannot be read");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The error is tested first, because the size is meaningless after a failure. A file of
    // exactly 64 MiB is still read.
    if (error || size > kMaxSceneBytes) {
        return failed(path + (error ? ": cannot be read" : ": larger than any scene (64 MiB)"));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return failed(path + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::size_t slash = path.rfind('/');
    // The folder keeps its slash, as readObjMesh needs: "scenes/a.json" gives "scenes/". A bare
    // "a.json" gives an empty folder, so OBJ names are then relative to the working directory.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // Copying the text and parsing the JSON happen outside the try block of parseScene, so running
    // out of memory there is caught here.
    try {
        return parseScene(text.str(), path, folder);
    } catch (const std::bad_alloc&) {
        return failed(path + ": the scene does not fit in memory");
    }
}

} // namespace SIM
