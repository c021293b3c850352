/*
 * Passes the number of points committed to a job on to a single listener, which each registration
 * replaces and a platform reset removes.
 */
#include "PltJobEvents.h"

#include "PltRuntime.h"
#include "PltTrace.h"

#include <exception>

namespace PLT {
namespace {

JobEvents::PointsCommitted& listener() {
    static JobEvents::PointsCommitted l;
    return l;
}

[[maybe_unused]] const int kResetHook = Runtime::addResetHook([] { listener() = nullptr; });

} // namespace

void JobEvents::setPointsCommittedListener(PointsCommitted l) {
    listener() = std::move(l);
}

void JobEvents::pointsCommitted(const std::string& job, long long points) {
    if (!listener() || points <= 0) {
        return;
    }
    // A copy: the listener may replace itself while it runs.
    const PointsCommitted current = listener();
    // A std::exception from the listener is traced and goes no further, so it does not disturb the
    // caller that reported the points.
    try {
        current(job, points);
    } catch (const std::exception& e) {
        Trace::write("PLT_JobEvents", __LINE__, 2, "PLT::JobEvents: the listener failed: %s\n", e.what());
    }
}

} // namespace PLT
