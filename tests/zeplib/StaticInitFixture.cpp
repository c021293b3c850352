/*
 * Copies the library's constants and a few slope and angle conversions into one record while this
 * library loads, then hands callers a reference to that stored copy without reading anything
 * again.
 */
#include "StaticInitFixture.h"

#include "zeplib.h"

namespace {

SeenAtLoad ReadNow() {
    using namespace zeplib;
    return SeenAtLoad{CZPi,
                      CZPimul2,
                      CZPidiv2,
                      CZPi3div2,
                      CZSlope::UserValue(0.1, SLOPE_RATIO),
                      CZSlope::BaseValue(0.5, SLOPE_RATIO),
                      CZAngle(-CZPidiv2).Double()};
}

// Initialised dynamically, while this library is loaded.
const SeenAtLoad seen = ReadNow();

} // namespace

const SeenAtLoad& ValuesSeenAtLoad() {
    return seen;
}
