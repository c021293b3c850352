/*
 * Keeps the virtual time in one process-wide state and moves it on request. An advance computes
 * its target, lets the installed handler run the work due on the way, and then makes sure the
 * target is reached. From 1000, advance(250) ends at 1250.
 */
#include "PltClock.h"

#include "PltTrace.h"

namespace PLT {
namespace {

struct ClockState {
    std::int64_t now = 0;
    Clock::AdvanceHandler handler;
    bool advancing = false;
};

ClockState& state() {
    static ClockState s;
    return s;
}

} // namespace

std::int64_t Clock::now() {
    return state().now;
}

void Clock::set(std::int64_t ms) {
    state().now = ms;
}

void Clock::advance(std::int64_t ms) {
    ClockState& s = state();
    if (ms < 0) {
        Trace::write("PLT_Clock", __LINE__, 2, "PLT::Clock::advance: negative step %lld ms refused\n",
                     static_cast<long long>(ms));
        return;
    }
    if (s.advancing) {
        Trace::write("PLT_Clock", __LINE__, 2, "PLT::Clock::advance: refused inside an advance\n");
        return;
    }
    const std::int64_t target = s.now + ms;
    if (s.handler) {
        // Clears the flag on every way out, also when the handler throws; otherwise all later
        // advances would be refused.
        struct Advancing {
            bool& flag;
            explicit Advancing(bool& f) : flag(f) { flag = true; }
            ~Advancing() { flag = false; }
        } advancing(s.advancing);
        // A copy, so the handler may replace itself while it runs.
        AdvanceHandler handler = s.handler;
        handler(target);
    }
    // Covers a missing handler or one that stopped early, and does not pull back a clock the
    // handler has set beyond the target.
    if (s.now < target) {
        s.now = target;
    }
}

void Clock::setAdvanceHandler(AdvanceHandler handler) {
    state().handler = std::move(handler);
}

bool Clock::advancing() {
    return state().advancing;
}

void Clock::reset() {
    state().now = 0;
    state().advancing = false;
}

} // namespace PLT
