/*
 * Keeps the platform's process-wide settings (distance and angle unit, start date-time and the
 * parsed platform.json) in one shared ConfigState. Config::load resets that state, parses the file
 * and lets the read helpers overwrite only the values they understand, so a bad entry costs a
 * trace and not the whole load. The getters and setters work straight on the same state. A setter
 * therefore leaves the stored document as it was read, and the next load or reset discards what
 * was set.
 */
#include "PltConfig.h"

#include "CpiFileSystem.h"
#include "GmpDateTime.h"
#include "PltTrace.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

namespace PLT {
namespace {

struct ConfigState {
    DistanceUnit distance = DistanceUnit::Metre;
    AngleUnit angle = AngleUnit::Gon;
    std::int64_t start = wallClockNow();
    nlohmann::json document = nlohmann::json::object();
};

// Built at the first call, so the initial start value is the wall clock at first use.
ConfigState& state() {
    static ConfigState s;
    return s;
}

void traceBad(const char* key, const nlohmann::json& value) {
    Trace::write("PLT_Config", __LINE__, 2,
                 "PLT::Config: platform.json: %s = %s is not understood, default kept\n", key,
                 value.dump().c_str());
}

// Sets `target` from the word under `key` when it is one of `choices`; traces any other value.
template <typename Unit>
void readChoice(const nlohmann::json& units, const char* key, const char* name,
                std::initializer_list<std::pair<const char*, Unit>> choices, Unit& target) {
    // A missing key is no error: the target keeps its value and nothing is traced.
    if (!units.contains(key)) {
        return;
    }
    const nlohmann::json& value = units[key];
    for (const auto& [word, unit] : choices) {
        // A value of another JSON type, such as a number, compares unequal to the word instead of
        // throwing, and so ends in the trace.
        if (value == word) {
            target = unit;
            return;
        }
    }
    traceBad(name, value);
}

void readUnits(ConfigState& s, const nlohmann::json& units) {
    if (!units.is_object()) {
        traceBad("units", units);
        return;
    }
    readChoice(units, "distance", "units.distance", {{"m", DistanceUnit::Metre}, {"ft", DistanceUnit::Foot}},
               s.distance);
    readChoice(units, "angle", "units.angle", {{"gon", AngleUnit::Gon}, {"deg", AngleUnit::Degree}}, s.angle);
}

void readStart(ConfigState& s, const nlohmann::json& start) {
    std::int64_t value = 0;
    if (start == "now") {
        // Reads the clock again, so "now" means the moment this entry is handled.
        s.start = wallClockNow();
    } else if (start.is_string() && parseDateTime(start.get<std::string>(), value)) {
        s.start = value;
    } else {
        traceBad("startDateTime", start);
    }
}

} // namespace

bool Config::load() {
    // Comes first so that each early return leaves plain defaults and nothing from an earlier
    // load.
    reset();
    const std::string path = DataDirectory::get() + "platform.json";
    std::ifstream in(path, std::ios::binary);
    // With an empty data directory the path would be a bare "platform.json" in the working
    // directory; the test keeps such a file from being used.
    if (DataDirectory::get().empty() || !in) {
        Trace::write("PLT_Config", __LINE__, 2, "PLT::Config: cannot read %s, defaults used\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments turn exceptions off, so a syntax error comes back as a discarded
    // value, and allow comments in the file.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (document.is_discarded() || !document.is_object()) {
        Trace::write("PLT_Config", __LINE__, 2, "PLT::Config: %s is no JSON object, defaults used\n",
                     path.c_str());
        return false;
    }
    ConfigState& s = state();
    if (document.contains("units")) {
        readUnits(s, document["units"]);
    }
    if (document.contains("startDateTime")) {
        readStart(s, document["startDateTime"]);
    }
    // The move comes last because the units and the start value are read from the local document
    // before it.
    s.document = std::move(document);
    return true;
}

void Config::reset() {
    ConfigState& s = state();
    s.distance = DistanceUnit::Metre;
    s.angle = AngleUnit::Gon;
    s.start = wallClockNow();
    s.document = nlohmann::json::object();
}

DistanceUnit Config::distanceUnit() {
    return state().distance;
}
void Config::setDistanceUnit(DistanceUnit unit) {
    state().distance = unit;
}
AngleUnit Config::angleUnit() {
    return state().angle;
}
void Config::setAngleUnit(AngleUnit unit) {
    state().angle = unit;
}
std::int64_t Config::startDateTime() {
    return state().start;
}
void Config::setStartDateTime(std::int64_t value) {
    state().start = value;
}
// Refers to the live state, so load and reset change what a kept reference shows.
const nlohmann::json& Config::document() {
    return state().document;
}

} // namespace PLT
