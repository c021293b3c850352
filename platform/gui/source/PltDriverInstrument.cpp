#include "AblFunctions.h"
#include "HalUnicode.h"
#include "PltDriver.h"
#include "PltEventQueue.h"
#include "SimInstrument.h"

#include <memory>

namespace PLT {
namespace {

// Runs an act of the user as a posted event, then until idle; answers the act's result (false while it
// has not run, inside a dispatch or a modal run).
template <typename Act> bool asUserAct(const char* what, Act act) {
    auto result = std::make_shared<bool>(false);
    EventQueue::post(what, [result, act] { *result = act(); });
    EventQueue::runUntilIdle();
    return *result;
}

} // namespace

void Driver::aim(double hz, double v) {
    asUserAct("turn by hand", [hz, v] {
        SIM::Instrument::turnByHand(hz, v);
        return true;
    });
}

bool Driver::aimAtPrism(const std::string& id) {
    return asUserAct("aim at prism", [id] { return SIM::Instrument::aimAtPrism(id); });
}

bool Driver::fault(const std::string& kind, int n, double value) {
    return SIM::Instrument::addFault(kind, n, value);
}

bool Driver::fault(const std::string& kind, const SIM::Place& place, double value, int n) {
    return SIM::Instrument::addFault(kind, place, value, n);
}

bool Driver::chooseReflector(const std::string& name) {
    const bool accepted = SIM::ReflectorSelection::choose(WidenUtf8(name));
    runUntilIdle();
    return accepted;
}

bool Driver::cancelReflector() {
    const bool accepted = SIM::ReflectorSelection::cancel();
    runUntilIdle();
    return accepted;
}

} // namespace PLT
