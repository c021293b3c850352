/*
 * Starts functions by number from a table of runners kept here, and passes controller registration
 * on to the GUI layer. A controller lookup prefers a registered one and falls back to the
 * innermost active controller of a running application with that number.
 */
#include "AblLookup.h"

#include "../../gui/source/GuiInternal.h"
#include "AblApplication.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <map>

namespace ABL {
namespace {

std::map<int, FunctionRunner>& functions() {
    // Built on first use, so registrations made during static initialisation don't depend on file
    // order.
    static std::map<int, FunctionRunner> registered;
    return registered;
}

} // namespace

void RegisterFunction(int number, FunctionRunner run) {
    // An empty runner removes the number, so each stored runner can be called; registering a
    // number again replaces its runner.
    if (run) {
        functions()[number] = std::move(run);
    } else {
        functions().erase(number);
    }
}

void UnregisterFunction(int number) {
    functions().erase(number);
}

bool RunFunction(int number) {
    auto found = functions().find(number);
    const bool known = found != functions().end();
    PLT::Journal::record("ABL", "RunFunction", PLT::journalText(number), known ? "started" : "absent");
    if (!known) {
        PLT::Trace::write("ABL_Lookup", __LINE__, 2, "RunFunction: no function %d\n", number);
        return false;
    }
    // Copied first, so a runner may unregister or replace its own number without destroying the
    // function object being executed.
    const FunctionRunner run = found->second;
    return run(number);
}

void RegisterController(int number, GUI::ControllerC* controller) {
    PLT::Journal::record("ABL", "RegisterController", PLT::journalText(number));
    GUI::detail::registerController(number, controller);
}

void UnregisterController(int number) {
    PLT::Journal::record("ABL", "UnregisterController", PLT::journalText(number));
    GUI::detail::unregisterController(number);
}

GUI::ControllerC* FindController(int number) {
    GUI::ControllerC* controller = GUI::detail::registeredController(number);
    if (!controller) {
        if (GUI::ApplicationC* application = GUI::detail::FindRunningApplication(number)) {
            controller = GUI::Lifecycle::innermostActive(*application);
        }
    }
    PLT::Journal::record("ABL", "FindController", PLT::journalText(number), controller ? "found" : "null");
    return controller;
}

} // namespace ABL
