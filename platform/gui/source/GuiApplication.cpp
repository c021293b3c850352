/*
 * Starts an application under a number, keeps it in the shared list of running ones and takes it
 * down again. StartApplication fills in the state through Lifecycle, lists the object and runs
 * OnStart in a dispatch. Every end shown here comes down to Terminate, which first takes the
 * application out of sight and then hands sub-controllers, model and the object itself to the
 * event queue for deletion. The shared flag m_alive outlives the object and tells those late steps
 * whether it still exists.
 */
#include "GuiApplication.h"

#include "GuiInternal.h"
#include "GuiKeys.h"
#include "PltTrace.h"

#include <algorithm>

namespace GUI {

using detail::argsOf;
using detail::enter;
using detail::nameOf;

ApplicationC::ApplicationC() : m_alive(std::make_shared<bool>(true)) {}

ApplicationC::~ApplicationC() {
    *m_alive = false;
    detail::forgetApplication(this);
    // Swapped into a local first, so m_release is already empty while the function runs.
    if (m_release) {
        std::function<void()> release;
        release.swap(m_release);
        release();
    }
}

std::string ApplicationC::OwnerName() const {
    return nameOf(*this);
}

void ApplicationC::RegisterApplication(int number, ModelHandlerC* handler) {
    if (enter("GUI", "ApplicationC::RegisterApplication",
              argsOf(nameOf(*this), number, detail::named(handler)))) {
        m_number = number;
        m_handler = handler;
    }
}

void ApplicationC::OnStart(bool flag) {
    if (!enter("GUI", "ApplicationC::OnStart", argsOf(nameOf(*this), flag))) {
        return;
    }
    // Sub-controller 0 is the default start, used only when no other one is active yet.
    if (!m_activeChild && m_children.count(0)) {
        ActivateSubController(0);
    }
}

void ApplicationC::OnExit() {
    if (enter("GUI", "ApplicationC::OnExit", nameOf(*this))) {
        Terminate(-1, 0);
    }
}

void ApplicationC::Terminate(int a, int b) {
    if (!enter("GUI", "ApplicationC::Terminate", argsOf(nameOf(*this), a, b)) || m_terminated) {
        return;
    }
    // Set before the child is ended, so a nested Terminate returns at the check above.
    m_terminated = true;
    if (m_activeChild) {
        Lifecycle::endQuietly(*m_activeChild, RESULT_ABORT);
        m_activeChild = nullptr;
    }
    m_running = false;
    detail::concealApplication(*this);
    auto& running = detail::applications();
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    // The sub-controllers go first (their destructors may still use the model), then the model, then the
    // application.
    std::map<int, ControllerC*> children;
    children.swap(m_children);
    // Outside a dispatch deleteLater may delete at once, so the loop walks a local map and
    // m_children is already empty.
    for (auto& entry : children) {
        ControllerC* child = entry.second;
        child->m_owner = nullptr;
        child->m_id = -1;
        PLT::EventQueue::deleteLater([child] { delete child; });
    }
    const std::shared_ptr<bool> alive = m_alive;
    ModelHandlerC* handler = m_handler;
    PLT::EventQueue::deleteLater([alive, handler] {
        if (*alive && handler) {
            handler->ReleaseModel();
        }
    });
    detail::refreshDisplay();
    // This deletion must stay the last step: it may run at once, and no member can be touched
    // after it.
    ApplicationC* self = this;
    PLT::EventQueue::deleteLater([alive, self] {
        if (*alive) {
            delete self;
        }
    });
}

OBS::SubjectC* ApplicationC::GetSubject() {
    return &m_subject;
}

void Lifecycle::childEndedApplication(ApplicationC& application) {
    if (application.m_activeChild || !application.m_running) {
        return;
    }
    const std::shared_ptr<bool> alive = application.m_alive;
    callPart("OnExit", application, [&application] { application.OnExit(); });
    // OnExit may already have terminated and deleted the application, so the flag is tested before
    // any member is read.
    if (*alive && !application.m_terminated) {
        application.Terminate(-1, 0);
    }
}

namespace detail {

bool StartApplication(ApplicationC* application, int number, std::function<void()> release) {
    // On refusal nothing is changed and `release` is not called.
    if (!application || FindRunningApplication(number)) {
        return false;
    }
    Lifecycle::running(*application) = true;
    int& registered = Lifecycle::number(*application);
    if (registered != number && registered != 0) {
        PLT::Trace::write("GUI_Application", __LINE__, 2,
                          "StartApplication: application registered as %d started as %d\n", registered,
                          number);
    }
    registered = number;
    Lifecycle::release(*application) = std::move(release);
    // Listed before OnStart runs, so that FindRunningApplication already finds it there.
    applications().push_back(application);
    PLT::EventQueue::dispatch("start application", [application] {
        callPart(
            "OnStart", *application, [application] { application->OnStart(true); }, true);
    });
    // True even when OnStart has terminated the application, so the caller cannot rely on the
    // pointer afterwards.
    return true;
}

ApplicationC* FindRunningApplication(int number) {
    for (ApplicationC* application : applications()) {
        if (application->GetNumber() == number && application->IsRunning()) {
            return application;
        }
    }
    return nullptr;
}

std::vector<ApplicationC*> RunningApplications() {
    // A copy, so a caller can end applications while walking the result.
    return applications();
}

} // namespace detail
} // namespace GUI
