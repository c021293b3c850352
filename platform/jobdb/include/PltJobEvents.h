#pragma once

// What the jobs of this process commit, for hosts and tests that act at a given point of a run (the host's
// "kill after N points" script command). Points count when they become durable: at the commit of the
// outermost transaction that made them, or at once for a point made outside any transaction; points of a
// transaction or savepoint that is rolled back never count. Platform functions: not journalled, not
// counted by PLT::DbFaults. PLT::Runtime::reset removes the listener.

#include "PlatformApi.h"

#include <functional>
#include <string>

namespace PLT {

class PLATFORM_API JobEvents {
public:
    // Called after the commit with the job's name and the number of points it made durable (at least 1).
    // The listener runs inside the committing call and must not raise; it may end the process.
    using PointsCommitted = std::function<void(const std::string& job, long long points)>;
    // Replaces the listener; an empty function removes it.
    static void setPointsCommittedListener(PointsCommitted listener);
    // Tells the listener, if there is one (the job database's side).
    static void pointsCommitted(const std::string& job, long long points);
};

} // namespace PLT
