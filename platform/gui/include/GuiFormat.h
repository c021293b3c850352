#pragma once

// Number formatting in the configured display units (PLT::Config): distances in metres with 3 decimals
// or in feet (0.3048 m) with 4, angles (given in radians) in gon or degrees with 4. A value that is not
// finite reads "---". No negative zero is shown: -0.0004 m reads "0.000".

#include "HalString.h"
#include "PlatformApi.h"

namespace GUI {

// Kind of FormatValueEx for an angle; every other kind is a distance.
constexpr int VALUE_KIND_ANGLE = -1;

// A distance in metres: flag 0 the number only ("1.000"), flag 1 with the unit ("1.000 m", "3.2808 ft").
PLATFORM_API StringC FormatDistance(double metres, int flag);
// An angle in radians (kind VALUE_KIND_ANGLE) or a distance in metres (any other kind), with the unit when
// `withUnit` is not 0.
PLATFORM_API StringC FormatValueEx(double value, int kind, int withUnit);

} // namespace GUI
