/*
 * Carries out platform functions 26 and 604 and application 10070 on top of the simulator. The
 * target search is done within the call, while the other two leave an application running that
 * ends later from a queued event: it notifies its number with 1 or 0 through its subject and then
 * terminates. Queued work checks first that its application still lives. The open selection and
 * the prompt handler are shared through selection(), and the simulator side at the end registers
 * the functions and answers the selection.
 */
#include "AblFunctions.h"

#include "../../gui/source/GuiInternal.h"
#include "../../sim/source/SimEngine.h"
#include "AblCommand.h"
#include "AblLookup.h"
#include "GuiManager.h"
#include "HalUnicode.h"
#include "PltEventQueue.h"
#include "PltJournal.h"
#include "PltRuntime.h"
#include "PltTrace.h"

#include <algorithm>

namespace ABL {
namespace {

constexpr const char* SOURCE = "ABL_Functions";
constexpr int FUNCTION_TARGET_SEARCH = 26;
constexpr int FUNCTION_REFLECTOR_SELECTION = 604;
constexpr int APPLICATION_POSITIONING = 10070;
constexpr std::int64_t POSITIONING_MS = 500;

// What a platform function leaves running: an application under the function's number with a controller
// and a dialog registered under it, all three sharing the application's subject, so each way of finding
// it reaches the same notifier. Its controller and dialog are in no tree and never shown.
class FunctionApplicationC : public GUI::ApplicationC {
public:
    // The two members receive the application while it is still being built, which works because
    // they only keep the reference. The controller is registered here already, before the
    // application is started.
    explicit FunctionApplicationC(int number) : m_number(number), m_handle(*this), m_dialog(*this) {
        GUI::detail::registerController(number, &m_handle);
    }
    // The registered pointer leads to a member, so it is taken back here, before that member is
    // destroyed.
    ~FunctionApplicationC() override { GUI::detail::unregisterController(m_number); }

    void OnStart(bool) override {}

    // Notifies (number, value), then ends.
    void finish(int value) {
        // An observer may destroy the application while it is being notified. The token is taken
        // beforehand and read first afterwards, so no member is touched once the object is gone;
        // IsRunning covers an application that was ended but still exists.
        const std::shared_ptr<bool> alive = GUI::Lifecycle::alive(*this);
        PLT::Journal::record("ABL", "Callback::Notify", PLT::journalArgs(m_number, value));
        PLT::EventQueue::barrier("function notify", [this, value] { GetSubject()->Notify(m_number, value); });
        if (*alive && IsRunning()) {
            Terminate(-1, 0);
        }
    }

protected:
    // A separate step because only the reflector selection has its dialog registered; the
    // positioning application does without.
    void registerDialog() { GUI::GetGuiManager().RegisterDialog(m_number, &m_dialog); }

private:
    // A controller or dialog whose notifier is the application's.
    template <typename Base> class Forwarding : public Base {
    public:
        explicit Forwarding(GUI::ApplicationC& owner) : m_owner(owner) {}
        // Asks the application at each call, so an observer attached through the controller or the
        // dialog hears what finish sends.
        OBS::SubjectC* GetSubject() override { return m_owner.GetSubject(); }

    private:
        GUI::ApplicationC& m_owner;
    };

    int m_number;
    Forwarding<GUI::ControllerC> m_handle;
    Forwarding<GUI::BaseDialogC> m_dialog;
};

// ---- 604 ----

class ReflectorSelectionC : public FunctionApplicationC {
public:
    ReflectorSelectionC() : FunctionApplicationC(FUNCTION_REFLECTOR_SELECTION) { registerDialog(); }
};

// The open pointer does not own the application. It is set once the start has succeeded and
// cleared by the callback given to the start or by the platform reset.
struct SelectionState {
    ReflectorSelectionC* open = nullptr;
    std::function<void()> prompt;
};

SelectionState& selection() {
    static SelectionState s;
    return s;
}

bool runReflectorSelection(int) {
    // A second run while a selection is open counts as started: the open one stays and no second
    // prompt is posted.
    if (selection().open) {
        return true;
    }
    auto* application = new ReflectorSelectionC();
    // When the start fails the application still belongs to this function, which deletes it.
    if (!GUI::detail::StartApplication(application, FUNCTION_REFLECTOR_SELECTION,
                                       [] { selection().open = nullptr; })) {
        delete application;
        PLT::Trace::write(SOURCE, __LINE__, 2, "Function 604 could not start\n");
        return false;
    }
    selection().open = application;
    if (selection().prompt) {
        // The copy keeps the queued call independent of the handler being replaced or reset before
        // the event runs.
        const std::function<void()> prompt = selection().prompt;
        PLT::EventQueue::post("reflector prompt", [prompt] { prompt(); });
    }
    return true;
}

// Answers the open selection from a posted event (it may have gone by then).
bool answerSelection(const char* what, const std::wstring& name, bool chosen) {
    ReflectorSelectionC* open = selection().open;
    if (!open) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "%s: no reflector selection is open\n", what);
        return false;
    }
    const std::shared_ptr<bool> alive = GUI::Lifecycle::alive(*open);
    PLT::EventQueue::post(what, [open, alive, name, chosen] {
        // The token is tested before the pointer is used. The second test drops an answer whose
        // selection is no longer the open one, such as the later of two queued answers once the
        // first has ended the selection.
        if (!*alive || selection().open != open) {
            return;
        }
        if (chosen) {
            // The whole configuration is read and written back with only the reflector changed.
            // This happens before finish, so an observer that is notified already finds the new
            // reflector.
            TPI::MeasConfigC::Values values = SIM::detail::config();
            values.reflector = name;
            SIM::detail::setConfig(values);
        }
        open->finish(chosen ? 1 : 0);
    });
    return true;
}

// ---- 10070 ----

class PositioningApplicationC : public FunctionApplicationC {
public:
    PositioningApplicationC() : FunctionApplicationC(APPLICATION_POSITIONING) {}
    // The queued event captures this object, so it is cancelled when the application goes before
    // the time is up.
    ~PositioningApplicationC() override { PLT::EventQueue::cancel(m_event); }

    void OnStart(bool) override {
        // The behaviour is read once at the start; changing the hook later does not affect this
        // run. With NeverFinish no event is posted and the application runs until something else
        // ends it.
        const SIM::Hooks::Positioning behaviour = SIM::detail::hooks().positioning;
        if (behaviour == SIM::Hooks::Positioning::NeverFinish) {
            return;
        }
        const std::shared_ptr<bool> alive = GUI::Lifecycle::alive(*this);
        m_event = PLT::EventQueue::postAfter(POSITIONING_MS, "positioning done", [this, alive, behaviour] {
            if (!*alive) {
                return;
            }
            // Cleared before finish, which may lead to the destructor; that would otherwise cancel
            // the event now running.
            m_event = 0;
            const bool ok = behaviour != SIM::Hooks::Positioning::Fail;
            if (ok) {
                SIM::detail::setTruePose();
            }
            finish(ok ? 1 : 0);
        });
    }

private:
    PLT::EventId m_event = 0;
};

// The registry keeps only a pointer to this object's command, so the object has to last as long as
// the registration.
ApplicationCommandFactoryC<PositioningApplicationC, APPLICATION_POSITIONING, 2, 10070, 10070, 0>
    s_positioning;

// True says that the search ran, not that it found a prism; the outcome goes to the journal only.
bool runTargetSearch(int) {
    PLT::Journal::record("ABL", "Function::TargetSearch", {},
                         SIM::detail::searchNextPrism() ? "found" : "none");
    return true;
}

// After a reset RunFunction no longer knows 26 and 604 until registerFunctions is called again.
// The open selection is forgotten here, not deleted.
[[maybe_unused]] const int kResetHook = PLT::Runtime::addResetHook([] {
    selection() = SelectionState{};
    UnregisterFunction(FUNCTION_TARGET_SEARCH);
    UnregisterFunction(FUNCTION_REFLECTOR_SELECTION);
});

} // namespace
} // namespace ABL

namespace SIM {

void detail::registerFunctions() {
    ABL::RegisterFunction(ABL::FUNCTION_TARGET_SEARCH, ABL::runTargetSearch);
    ABL::RegisterFunction(ABL::FUNCTION_REFLECTOR_SELECTION, ABL::runReflectorSelection);
}

void detail::updatePositioningCommand() {
    ABL::CommandRegistryC& registry = ABL::GetCommandRegistry();
    ABL::ApplicationCommandBaseC& command = ABL::s_positioning.GetCommand();
    // Only Absent or the configuration takes the command away; with Fail or NeverFinish it stays
    // registered and the difference shows when it runs.
    const bool wanted =
        hooks().positioning != Hooks::Positioning::Absent && !hooks().positioningRemovedByConfig;
    // Read through GetNumbers because Find would write a journal line.
    const std::vector<int> numbers = registry.GetNumbers();
    const bool registered =
        std::find(numbers.begin(), numbers.end(), ABL::APPLICATION_POSITIONING) != numbers.end();
    if (wanted == registered) {
        return;
    }
    // The platform's own change, not a call of the application: kept out of the journal.
    const bool journal = PLT::Journal::enabled();
    PLT::Journal::setEnabled(false);
    if (wanted) {
        registry.Register(&command);
    } else {
        registry.Unregister(&command);
    }
    PLT::Journal::setEnabled(journal);
}

bool ReflectorSelection::isOpen() {
    return ABL::selection().open != nullptr;
}

std::vector<std::wstring> ReflectorSelection::choices() {
    return Instrument::scene().reflectors;
}

// True means that the answer is queued; the reflector changes when the event runs. The name must
// equal one of the offered names exactly.
bool ReflectorSelection::choose(const std::wstring& name) {
    PLT::Journal::record("SIM", "ReflectorSelection::choose", PLT::journalText(name));
    const std::vector<std::wstring> offered = choices();
    if (std::find(offered.begin(), offered.end(), name) == offered.end()) {
        PLT::Trace::write(ABL::SOURCE, __LINE__, 2, "Reflector \"%s\" is not offered\n",
                          PLT::NarrowUtf8(name).c_str());
        return false;
    }
    return ABL::answerSelection("reflector chosen", name, true);
}

bool ReflectorSelection::cancel() {
    PLT::Journal::record("SIM", "ReflectorSelection::cancel", {});
    return ABL::answerSelection("reflector selection cancelled", {}, false);
}

// Applies from the next selection opened; an empty handler means no prompt, and a platform reset
// drops the handler.
void ReflectorSelection::setPromptHandler(std::function<void()> handler) {
    ABL::selection().prompt = std::move(handler);
}

} // namespace SIM
