/*
 * Keeps the scripted database faults of a test in one process-wide state and lets the database
 * code run into them. Tests arm faults through DbFaults; injectFault counts each call it is given
 * and throws when one is due, while the take functions hand out one-shot faults. Unavailable kinds
 * stay set until reset, which also clears the call count.
 */
#include "PltDbFaults.h"

#include "OdmStore.h"

#include <set>

namespace PLT {
namespace {

struct FaultState {
    long long calls = 0;
    int failAt = 0; // counted calls to go until the fault; 0 disarmed
    std::string namedCall;
    int namedCount = 0;
    std::set<int> unavailable;
    bool failCreateAttachment = false;
    bool failOpen = false;
};

FaultState& state() {
    static FaultState s;
    return s;
}

bool sameCall(const std::string& wanted, const char* call) {
    const std::string name = call;
    if (wanted == name) {
        return true;
    }
    // The wanted name may omit the scope: "Commit" matches "DbTransactionC::Commit", as does the
    // full name.
    const std::size_t scope = name.rfind("::");
    return scope != std::string::npos && wanted == name.substr(scope + 2);
}

} // namespace

void DbFaults::failCall(int n) {
    state().failAt = n > 0 ? n : 0;
}

void DbFaults::failNamed(const std::string& call, int count) {
    state().namedCall = call;
    state().namedCount = count > 0 ? count : 0;
}

void DbFaults::failAvailability(int kind) {
    state().unavailable.insert(kind);
}

void DbFaults::failCreateAttachment() {
    state().failCreateAttachment = true;
}

void DbFaults::failOpen() {
    state().failOpen = true;
}

bool DbFaults::unavailable(int kind) {
    return state().unavailable.count(kind) != 0;
}

long long DbFaults::callCount() {
    return state().calls;
}

void DbFaults::reset() {
    state() = FaultState();
}

} // namespace PLT

namespace ODM::detail {

void injectFault(const char* area, const char* call, const std::string& arguments) {
    PLT::FaultState& s = PLT::state();
    ++s.calls;
    bool fail = false;
    // Counts down to zero and stays disarmed there: after failCall(3) two calls pass, the third
    // fails and later ones pass again.
    if (s.failAt > 0 && --s.failAt == 0) {
        fail = true;
    }
    if (s.namedCount > 0 && PLT::sameCall(s.namedCall, call)) {
        --s.namedCount;
        fail = true;
    }
    if (fail) {
        const DbErrorC error(DB_ERROR_INJECTED, std::string("injected fault in ") + call);
        recordError(area, call, arguments, error);
        throw error;
    }
}

bool takeOpenFault() {
    PLT::FaultState& s = PLT::state();
    // Reading the flag also clears it, so one armed fault fails one open.
    const bool fail = s.failOpen;
    s.failOpen = false;
    return fail;
}

bool takeCreateAttachmentFault() {
    PLT::FaultState& s = PLT::state();
    const bool fail = s.failCreateAttachment;
    s.failCreateAttachment = false;
    return fail;
}

} // namespace ODM::detail
