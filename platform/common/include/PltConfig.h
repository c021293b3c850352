#pragma once

// The platform's configuration, read from <data directory>/platform.json:
//   { "units": { "distance": "m" | "ft", "angle": "gon" | "deg" },
//     "startDateTime": "2020-03-05T09:07:03" | "now" }
// The date-time of the platform is the start plus the virtual clock. Later areas keep their keys in the same
// file and read them from document(). A missing file, a file that does not parse or a value of the wrong
// kind is traced and leaves the default (metre, gon, start "now").

#include "PlatformApi.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace PLT {

enum class DistanceUnit { Metre, Foot };
enum class AngleUnit { Gon, Degree };

class PLATFORM_API Config {
public:
    // Defaults first, then the file; false when it was missing or malformed.
    static bool load();
    // Defaults only (start "now"), an empty document.
    static void reset();

    static DistanceUnit distanceUnit();
    static void setDistanceUnit(DistanceUnit unit);
    static AngleUnit angleUnit();
    static void setAngleUnit(AngleUnit unit);
    // Start of the virtual date-time (GMP date-time value).
    static std::int64_t startDateTime();
    static void setStartDateTime(std::int64_t value);

    // The whole file as read; an empty object when there was none.
    static const nlohmann::json& document();
};

} // namespace PLT
