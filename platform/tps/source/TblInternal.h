#pragma once

// Internal helpers of the TBL classes: callbacks into application code and the error handlers.

#include "../../gui/source/GuiCall.h"
#include "PltEventQueue.h"
#include "PltJournal.h"

#include <functional>
#include <string>

namespace TBL::detail {

// One journal entry "Callback::<what>(<object>, args)" (area TBL), then the call in the barrier.
inline void callBack(const char* what, const std::string& arguments, const std::function<void()>& call) {
    if (PLT::Journal::enabled()) {
        PLT::Journal::record("TBL", (std::string("Callback::") + what).c_str(), arguments);
    }
    PLT::EventQueue::barrier(what, call);
}

// Tells the handler registered last of a measurement error (else the default handling).
void reportMeasError(int code);

} // namespace TBL::detail
