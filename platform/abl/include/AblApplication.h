#pragma once

// The framework's start call and controller switch, and the look-up of running applications.

#include "GuiApplication.h"
#include "PlatformApi.h"

namespace ABL {

// Decides whether an application may start.
class PLATFORM_API ExecuteTesterC {
public:
    ExecuteTesterC();
    virtual ~ExecuteTesterC();
    ExecuteTesterC(const ExecuteTesterC&) = delete;
    ExecuteTesterC& operator=(const ExecuteTesterC&) = delete;

    // Default: always.
    virtual bool CanExecute(int number);
};

// Allows every start.
class PLATFORM_API DefaultExecuteTesterC : public ExecuteTesterC {
public:
    bool CanExecute(int number) override;
};

// Starts an application under a number: asks the tester, records the application as running and runs its
// OnStart(true) as one dispatch (in the barrier). The platform owns both objects from then on and deletes
// them when the application has ended. Returns 0 when started; −1 with an assertion for a null application
// or tester, 1 when the tester refuses or an application of that number runs already. Unless it returns 0
// it takes nothing over. The arguments a and b are journalled only.
PLATFORM_API int StartApplication(GUI::ApplicationC* application, ExecuteTesterC* tester, int number, int a,
                                  int b);

// The controller switch: ends the calling controller (the innermost active one) after its handler has
// returned, with result GUI::RESULT_SWITCHED (0), so its closing step runs and its owner gets
// OnSubControllerClosed(id, 0). `number` names the owner's own id (0 profile scanning, 1 setting-out); a
// mismatch is traced. The flag is journalled only. False when no controller is active.
PLATFORM_API bool SwitchController(int number, bool flag);

// The running application of a number (a platform application such as 10070 included), or null.
PLATFORM_API GUI::ApplicationC* FindRunningApplication(int number);

} // namespace ABL
