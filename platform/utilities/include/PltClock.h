#pragma once

// Virtual clock of the platform in milliseconds. Nothing in the platform reads the wall clock: time moves
// only when the host or a test sets or advances it, so every run is repeatable.

#include "PlatformApi.h"

#include <cstdint>
#include <functional>

namespace PLT {

class PLATFORM_API Clock {
public:
    // Runs the timed work between now and `targetMs` (the event queue installs one). It moves the clock
    // with `set` to each due time in order; when it returns, the clock stands at the target.
    using AdvanceHandler = std::function<void(std::int64_t targetMs)>;

    static std::int64_t now();
    // Puts the clock at a time, forwards or back, without running anything.
    static void set(std::int64_t ms);
    // Moves the clock forward by `ms` (negative values are refused with a trace), through the advance
    // handler when one is installed. An advance from inside the handler is refused with a trace: the
    // outer advance is already delivering everything that falls due.
    static void advance(std::int64_t ms);
    // Installs (or, with an empty function, removes) the advance handler.
    static void setAdvanceHandler(AdvanceHandler handler);
    static bool advancing();
    // Back to 0 ms; the handler stays installed.
    static void reset();
};

} // namespace PLT
