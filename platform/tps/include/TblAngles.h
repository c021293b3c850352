#pragma once

// The conversion between a computed direction (an azimuth in the station's frame) and the instrument's
// horizontal angle, which every aiming computation applies after its polar computation:
// instrument Hz = wrap(azimuth − o), azimuth = wrap(Hz + o), o the station record's orientation. Once a
// station is set (o = 0, the circle reading azimuths) both are the identity. Journalled (area TBL).

#include "PlatformApi.h"

namespace TBL {

PLATFORM_API double ComputedToInstrumentHz(double azimuth);
PLATFORM_API double InstrumentHzToComputed(double hz);

} // namespace TBL
