#pragma once

// The busy indicator: shown on the screen while at least one BusyIndicatorC lives. Scoped and nestable.

#include "PlatformApi.h"

namespace GUI {

class PLATFORM_API BusyIndicatorC {
public:
    BusyIndicatorC();
    ~BusyIndicatorC();
    BusyIndicatorC(const BusyIndicatorC&) = delete;
    BusyIndicatorC& operator=(const BusyIndicatorC&) = delete;

    // How many indicators live now (0: not busy).
    static int Depth();
};

} // namespace GUI
