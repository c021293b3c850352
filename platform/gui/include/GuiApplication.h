#pragma once

// An application: the root of a controller tree. The framework's start call (ABL::StartApplication) takes
// it over, makes it running and calls OnStart(true). When its last active sub-controller ends, the platform
// calls OnExit and, unless OnExit did, Terminate: the sub-controllers are deleted, the model is released and
// the application itself is deleted after the dispatch.

#include "GuiController.h"
#include "GuiModel.h"
#include "ObsSubject.h"
#include "PlatformApi.h"

#include <functional>

namespace GUI {

class PLATFORM_API ApplicationC : public ControllerOwnerC {
public:
    ApplicationC();
    ~ApplicationC() override;

    // The application number and the handler that holds its model.
    void RegisterApplication(int number, ModelHandlerC* handler);
    int GetNumber() const { return m_number; }
    ModelHandlerC* GetModelHandler() const { return m_handler; }

    // Default: activates sub-controller 0 when none is active.
    virtual void OnStart(bool flag);
    // Default: Terminate(−1, 0).
    virtual void OnExit();
    // Ends the application (active controllers end with result 3 first).
    void Terminate(int a, int b);

    bool IsRunning() const { return m_running; }
    bool IsTerminated() const { return m_terminated; }

    // The application's notifier.
    virtual OBS::SubjectC* GetSubject();

private:
    friend struct Lifecycle;
    std::string OwnerName() const override;

    int m_number = 0;
    ModelHandlerC* m_handler = nullptr;
    bool m_running = false;
    bool m_terminated = false;
    std::function<void()> m_release; // deletes what the start call took over besides the application
    OBS::SubjectC m_subject;
    std::shared_ptr<bool> m_alive;
};

} // namespace GUI

namespace GUI::detail {

// The start of an application as the framework's start call does it: the application becomes running
// under its number and OnStart(true) runs as one dispatch. `release` runs when the application is deleted.
// False (nothing started) when an application of that number runs already.
PLATFORM_API bool StartApplication(ApplicationC* application, int number, std::function<void()> release);
// The running application of a number, or null.
PLATFORM_API ApplicationC* FindRunningApplication(int number);
PLATFORM_API std::vector<ApplicationC*> RunningApplications();

} // namespace GUI::detail
