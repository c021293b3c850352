/*
 * Answers questions about the instrument and switches its laser pointer, journalling each public
 * call. Laser state and the reflectorless capability live in the simulation, while number and
 * version come from the loaded platform.json document. Nothing is cached here, so a configuration
 * loaded again shows at the next GetInstrumentInfo.
 */
#include "TpiFacade.h"

#include "../../gui/source/GuiCall.h"
#include "../../sim/source/SimEngine.h"
#include "HalUnicode.h"
#include "PltConfig.h"
#include "PltTrace.h"

#include <nlohmann/json.hpp>

namespace TPI {
namespace {

constexpr const char* SOURCE = "TPI_Facade";

using GUI::detail::boolText;
using GUI::detail::enter;

// The version field of platform.json's instrument record; the default when absent or bad (traced).
std::uint16_t versionPart(const nlohmann::json& version, const char* key, std::uint16_t fallback) {
    // The key must be known to exist before the lookup below, because operator[] on a const json
    // object may not be used with a missing key.
    if (!version.contains(key)) {
        return fallback;
    }
    const nlohmann::json& value = version[key];
    // The type is tested first, as get would throw on a text. 65535 passes, while 65536, -1 and
    // 2.0 (a floating-point number in JSON) fall back.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 65535) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "platform.json: instrument.version.%s: expected 0 to 65535\n",
                          key);
        return fallback;
    }
    return static_cast<std::uint16_t>(value.get<long long>());
}

// Starts from number "0" and version 1.0 and replaces each part on its own, so one bad entry does
// not discard the others: a version holding just minor 5 gives 1.5.
InstrumentInfoC readInstrumentInfo() {
    StringC numberText(L"0");
    std::uint16_t major = 1;
    std::uint16_t minor = 0;
    const nlohmann::json& document = PLT::Config::document();
    if (document.is_object() && document.contains("instrument") && document["instrument"].is_object()) {
        const nlohmann::json& instrument = document["instrument"];
        if (instrument.contains("numberText")) {
            if (instrument["numberText"].is_string()) {
                numberText = StringC(PLT::WidenUtf8(instrument["numberText"].get<std::string>()));
            } else {
                PLT::Trace::write(SOURCE, __LINE__, 2,
                                  "platform.json: instrument.numberText: expected a text\n");
            }
        }
        if (instrument.contains("version") && instrument["version"].is_object()) {
            major = versionPart(instrument["version"], "major", major);
            minor = versionPart(instrument["version"], "minor", minor);
        }
    }
    return InstrumentInfoC(numberText, VersionC(major, minor));
}

} // namespace

void LaserPointer::SwitchOn() {
    // The laser is left as it was when enter answers false.
    if (enter("TPI", "LaserPointer::SwitchOn", {})) {
        SIM::detail::setLaser(true);
    }
}

void LaserPointer::SwitchOff() {
    if (enter("TPI", "LaserPointer::SwitchOff", {})) {
        SIM::detail::setLaser(false);
    }
}

bool LaserPointer::IsOn() {
    const bool on = SIM::detail::laser();
    enter("TPI", "LaserPointer::IsOn", {}, boolText(on));
    return on;
}

bool HasCapability(int capability) {
    // Any code other than CAPABILITY_REFLECTORLESS answers false without asking the simulation.
    const bool has = capability == CAPABILITY_REFLECTORLESS && SIM::detail::reflectorlessAvailable();
    enter("TPI", "HasCapability", PLT::journalText(capability), boolText(has));
    return has;
}

InstrumentInfoC GetInstrumentInfo() {
    const InstrumentInfoC info = readInstrumentInfo();
    enter("TPI", "GetInstrumentInfo", {},
          PLT::journalArgs(info.GetNumberText().StdString(), static_cast<int>(info.GetVersion().GetMajor()),
                           static_cast<int>(info.GetVersion().GetMinor())));
    return info;
}

} // namespace TPI
