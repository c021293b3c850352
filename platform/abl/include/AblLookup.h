#pragma once

// Look-ups of platform functions and applications by number: functions run synchronously (26 the
// automatic target search, 604 the reflector selection), and what they leave running is found by number
// (FindController, FindRunningApplication in AblApplication.h, GUI::GetGuiManager().GetDialog) and
// observed through its GetSubject(). A missing one is absent: RunFunction answers false, the finds null.
//
// The platform's own functions register here; function registrations stay across the platform reset,
// controller registrations do not.

#include "GuiController.h"
#include "PlatformApi.h"

#include <functional>

namespace ABL {

// Runs a function; true when it started.
using FunctionRunner = std::function<bool(int number)>;
PLATFORM_API void RegisterFunction(int number, FunctionRunner run);
PLATFORM_API void UnregisterFunction(int number);
PLATFORM_API bool RunFunction(int number);

// A controller a function leaves running under its number (deleting the controller unregisters it).
PLATFORM_API void RegisterController(int number, GUI::ControllerC* controller);
PLATFORM_API void UnregisterController(int number);
// The controller registered under the number, else the active controller of the running application of
// that number, else null.
PLATFORM_API GUI::ControllerC* FindController(int number);

} // namespace ABL
