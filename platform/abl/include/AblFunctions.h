#pragma once

// The platform functions and applications around the instrument. Functions 26 and 604 are registered with
// the framework once the instrument is set up (SIM::Instrument::start, loadScene, setScene or its first
// use) and go with the platform reset; command 10070 is registered when the library loads:
//
// - Function 26, the automatic target search (ABL::RunFunction(26), synchronous): from the displayed Hz
//   plus the search's start offset, in increasing Hz, the telescope turns onto the next prism it can
//   measure within the V window of its present V, in its face, and the measurement object that started
//   the last request hears OnMeasurementUpdate from a posted event. Past the last prism it comes round to
//   the first again. Without one the telescope stays, so the next prism distance fails.
// - Function 604, the reflector selection: it stays open until answered, found by number as
//   ABL::FindController(604), ABL::FindRunningApplication(604) and GUI::GetGuiManager().GetDialog(604),
//   each with the same GetSubject(). A choice sets the instrument configuration's reflector and notifies
//   (604, 1), a cancel notifies (604, 0); then the selection goes away. Running 604 while one is open
//   keeps that one.
// - Application 10070, the platform's positioning, a command of ABL::GetCommandRegistry() started through
//   ABL::StartApplication: found as FindController(10070) and FindRunningApplication(10070). After 0.5 s of
//   virtual time it sets the station record to the true pose with the circle reading azimuths, notifies
//   (10070, 1) and ends (SIM::Hooks::setPositioning: fail, never finish, absent).
//
// The host and the scripted driver answer the reflector selection here.

#include "PlatformApi.h"

#include <functional>
#include <string>
#include <vector>

namespace SIM {

class PLATFORM_API ReflectorSelection {
public:
    static bool isOpen();
    // The reflectors offered (the scene's list).
    static std::vector<std::wstring> choices();
    // Answers the open selection from a posted event; false (traced) when none is open or the name is not
    // offered.
    static bool choose(const std::wstring& name);
    static bool cancel();
    // Called from a posted event each time a selection opens (the host asks the user then).
    static void setPromptHandler(std::function<void()> handler);
};

} // namespace SIM
