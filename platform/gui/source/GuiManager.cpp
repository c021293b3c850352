/*
 * Keeps track of the one dialog on show and routes keys, focus changes and repaints to it. Keys
 * and focus requests are queued and find their target only when they run; function keys then
 * travel a chain from tab page to dialog to controller, while other keys go to the dialog. Showing
 * a dialog hides the previous one, and closing one marks it and defers the result to its
 * controller. Everything shares a single GuiState of raw pointers, from which the forget functions
 * must strip an object before it is destroyed.
 */
#include "GuiManager.h"

#include "GuiInternal.h"
#include "GuiKeys.h"
#include "GuiModel.h"
#include "PltRuntime.h"
#include "PltTrace.h"

#include <algorithm>
#include <map>

namespace GUI {

using detail::argsOf;
using detail::enter;
using detail::nameOf;
using detail::note;

namespace {

// The chain a function key travels and the key, while its handler runs (for passing it on).
struct KeyContext {
    // An entry whose dialog or controller is forgotten becomes null instead of being erased, so
    // the order stays intact and passing on can step over the gap.
    std::vector<FunctionKeyI*> chain;
    int key = -1;
};

struct GuiState {
    // A tab page on show is not recorded here; it is reached through currentTab of this dialog.
    BaseDialogC* displayed = nullptr;
    MessageDialogC* modal = nullptr;
    // Searched from the back, so later entries take precedence as foreground. resetGui deletes
    // whatever is still listed.
    std::vector<ApplicationC*> applications;
    std::map<int, BaseDialogC*> dialogs;
    std::map<int, ControllerC*> controllers;
    GuiManagerC::ModalHandler modalHandler;
    // Used as a stack: a handler may cause another function key to be delivered before it returns,
    // and the innermost delivery is at the back.
    std::vector<KeyContext> keyContexts;
    // A nesting depth that callers change through busyDepth; any value above zero counts as busy.
    int busy = 0;
};

// Created on first use, so it exists however early another static initialiser asks for it.
GuiState& state() {
    static GuiState s;
    return s;
}

// Labels handed to callPart. Their order must match the index computed in handleKey: the plain
// keys first, then the shifted ones.
const char* const HANDLER_NAMES[FUNCTION_KEY_COUNT] = {
    "OnF1Pressed",      "OnF2Pressed",      "OnF3Pressed",      "OnF4Pressed",
    "OnF5Pressed",      "OnF6Pressed",      "OnShiftF1Pressed", "OnShiftF2Pressed",
    "OnShiftF3Pressed", "OnShiftF4Pressed", "OnShiftF5Pressed", "OnShiftF6Pressed"};

// First show: CreateControls, OnShow, then the focus; later shows: OnShow, RefreshValues.
void showContent(BaseDialogC& dialog) {
    // The shared flag can still be read after a handler has deleted the dialog, when the reference
    // itself is no longer usable.
    const std::shared_ptr<bool> alive = DialogAccess::alive(dialog);
    DialogAccess::message(dialog) = StringC();
    if (!DialogAccess::created(dialog)) {
        // Set before the call, so a nested show from inside CreateControls takes the later-show
        // branch and does not create the controls twice.
        DialogAccess::created(dialog) = true;
        callPart("CreateControls", dialog, [&dialog] { dialog.CreateControls(); });
        if (!*alive) {
            return;
        }
        callPart("OnShow", dialog, [&dialog] { dialog.OnShow(); });
        if (!*alive) {
            return;
        }
        // OnShow may have chosen a focus line already; only when it has not does the first
        // focusable line get the focus.
        if (dialog.GetFocusLine() < 0) {
            for (BaseCtrlC* line : DialogAccess::lines(dialog)) {
                if (line->IsFocusable()) {
                    DialogAccess::focus(dialog, *line);
                    break;
                }
            }
        }
        // Read again because the loop may just have set it. It stays negative when no line is
        // focusable, and SetParameter is then not called.
        const int id = dialog.GetFocusLine();
        if (id >= 0) {
            callPart(
                "SetParameter", dialog, [&dialog, id] { dialog.SetParameter(id); }, id);
        }
    } else {
        callPart("OnShow", dialog, [&dialog] { dialog.OnShow(); });
        if (*alive) {
            callPart("RefreshValues", dialog, [&dialog] { dialog.RefreshValues(); });
        }
    }
    DialogAccess::markInvalid(dialog);
}

// Records the dialog as displayed before running its handlers, so a handler that asks for the
// shown dialog already gets this one.
void present(BaseDialogC& dialog) {
    GuiState& s = state();
    s.displayed = &dialog;
    DialogAccess::displayed(dialog) = true;
    DialogAccess::closed(dialog) = false;
    const std::shared_ptr<bool> alive = DialogAccess::alive(dialog);
    showContent(dialog);
    // A handler may have deleted this dialog or displayed another one; going on to the tab page
    // would then touch a dead or hidden dialog.
    if (!*alive || s.displayed != &dialog) {
        return;
    }
    // A page added during CreateControls is presented by AddPage, since its owner already counts
    // as displayed; the check keeps it from being shown a second time.
    if (BaseDialogC* page = DialogAccess::currentTab(dialog); page && !page->IsDisplayed()) {
        detail::presentPage(*page);
    }
}

// Lists who may handle a function key, innermost first: tab page, dialog, controller. A closed
// dialog drops out together with its page, but its controller stays. With no dialog on show, the
// innermost active controller of the foreground application stands alone, and the chain is empty
// if there is none.
std::vector<FunctionKeyI*> keyChain() {
    std::vector<FunctionKeyI*> chain;
    BaseDialogC* shown = state().displayed;
    ControllerC* controller = nullptr;
    if (shown) {
        if (!shown->IsClosed()) {
            if (BaseDialogC* page = DialogAccess::currentTab(*shown)) {
                chain.push_back(page);
            }
            chain.push_back(shown);
        }
        controller = shown->GetController();
    } else if (ApplicationC* application = detail::foregroundApplication()) {
        controller = Lifecycle::innermostActive(*application);
    }
    if (controller) {
        chain.push_back(controller);
    }
    return chain;
}

// The key also indexes HANDLER_NAMES, so it must lie between 0 and FUNCTION_KEY_COUNT - 1.
void callKeyHandler(FunctionKeyI& owner, int key) {
    callPart(HANDLER_NAMES[key], owner, [&owner, key] { owner.DeliverFunctionKey(key); });
}

void deliverFunctionKey(int key) {
    GuiState& s = state();
    const std::vector<FunctionKeyI*> chain = keyChain();
    // Only the first owner that has the key active is called; owners after it see the key only if
    // that handler passes it on.
    auto first = std::find_if(chain.begin(), chain.end(),
                              [key](const FunctionKeyI* owner) { return owner->IsFunctionKeyActive(key); });
    if (first == chain.end()) {
        note("GUI", "Key::Ignored", PLT::journalArgs(key), "inactive");
        return;
    }
    // The whole chain is stored, including owners that were skipped, because passFunctionKey finds
    // the sender's place in it. The context must be popped once the handler returns, or a later
    // pass-on would find a stale key.
    s.keyContexts.push_back(KeyContext{chain, key});
    callKeyHandler(**first, key);
    s.keyContexts.pop_back();
}

// A dialog that takes raw keys gets OnKey for the press, then HandleKey, then OnKey for the
// release. Returning 0 from the press suppresses HandleKey but not the release. Other dialogs get
// HandleKey alone.
void rawKey(int code) {
    BaseDialogC* shown = state().displayed;
    if (!shown || shown->IsClosed()) {
        note("GUI", "Key::Ignored", PLT::journalArgs(code), "no open dialog");
        return;
    }
    const std::shared_ptr<bool> alive = DialogAccess::alive(*shown);
    if (!DialogAccess::takesRawKeys(*shown)) {
        PLT::EventQueue::barrier("key", [shown, code] { shown->HandleKey(code); });
        return;
    }
    // Starts as 1 so that normal handling still follows if the handler never gets to return a
    // value.
    int handling = 1;
    callPart(
        "OnKey", *shown, [shown, code, &handling] { handling = DialogAccess::callOnKey(*shown, code, true); },
        code, true);
    // The press handler may delete or close the dialog. The flag is tested first because IsClosed
    // would otherwise read a deleted object; the same holds before the release below.
    if (*alive && handling != 0 && !shown->IsClosed()) {
        PLT::EventQueue::barrier("key", [shown, code] { shown->HandleKey(code); });
    }
    if (*alive && !shown->IsClosed()) {
        callPart(
            "OnKey", *shown, [shown, code] { DialogAccess::callOnKey(*shown, code, false); }, code, false);
    }
}

// The focused line, taken from the tab page if there is one, can consume the key by returning true
// from OnBackKey. Otherwise the whole displayed dialog is closed as cancelled, not just the page.
void backKey() {
    BaseDialogC* shown = state().displayed;
    if (!shown || shown->IsClosed()) {
        note("GUI", "Key::Ignored", PLT::journalArgs(KEY_BACK), "no open dialog");
        return;
    }
    BaseDialogC* page = DialogAccess::currentTab(*shown);
    BaseCtrlC* line = (page ? page : shown)->GetFocusedLine();
    if (line && line->OnBackKey()) {
        return;
    }
    note("GUI", "Key::Back", nameOf(*shown));
    detail::closeDialog(*shown, RESULT_CANCEL);
}

// Shift shows only in function key names: KEY_F1 + 2 gives F3 or SHIFT F3, while any other code
// reads the same with or without shift.
std::string keyName(int code, bool shift) {
    if (IsFunctionKey(code)) {
        return (shift ? "SHIFT F" : "F") + std::to_string(code - KEY_F1 + 1);
    }
    if (code == KEY_BACK) {
        return "BACK";
    }
    return std::to_string(code);
}

void handleKey(int code, bool shift) {
    note("GUI", "Key", keyName(code, shift));
    if (IsFunctionKey(code)) {
        // F1 becomes 0, and shift adds half the key count: with twelve keys, Shift F2 is 1 + 6 =
        // 7.
        deliverFunctionKey(code - KEY_F1 + (shift ? FUNCTION_KEY_COUNT / 2 : 0));
    } else if (code == KEY_BACK) {
        backKey();
    } else {
        rawKey(code);
    }
}

// Looks the id up on the page shown when the event runs, which may differ from the one shown when
// it was posted. An unknown or unfocusable id leaves the focus where it is.
void focusLine(int id) {
    BaseDialogC* page = GetGuiManager().GetShownPage();
    BaseCtrlC* line = page ? page->FindLine(id) : nullptr;
    if (!line || !line->IsFocusable()) {
        note("GUI", "Focus::Ignored", PLT::journalArgs(id), "no focusable line");
        return;
    }
    note("GUI", "Focus", argsOf(nameOf(*page), id));
    // The line has the focus already, so SetParameter is not repeated for it.
    if (page->GetFocusLine() == id) {
        return;
    }
    DialogAccess::focus(*page, *line);
    callPart(
        "SetParameter", *page, [page, id] { page->SetParameter(id); }, id);
}

// Repaints: the displayed dialog's lines (and its tab page's) paint, then the host redraws.
std::function<void()>& hostPaint() {
    // Lives outside GuiState, so resetGui has to clear it separately.
    static std::function<void()> paint;
    return paint;
}

void repaint() {
    BaseDialogC* shown = state().displayed;
    std::vector<BaseDialogC*> visible;
    if (shown) {
        visible.push_back(shown);
        if (BaseDialogC* page = DialogAccess::currentTab(*shown)) {
            visible.push_back(page);
        }
    }
    for (BaseDialogC* dialog : visible) {
        for (BaseCtrlC* line : DialogAccess::lines(*dialog)) {
            PLT::EventQueue::barrier("paint", [line] { line->Paint(); });
        }
        // Cleared only after the lines have painted, so a mark set by one of their Paint calls
        // ends with this pass too.
        DialogAccess::invalid(*dialog) = false;
    }
    if (hostPaint()) {
        hostPaint()();
    }
}

// These two constants exist for their initialisers, which register the reset hook and the repaint
// handler during static initialisation; their values are never read.
[[maybe_unused]] const int resetHook = PLT::Runtime::addResetHook([] { detail::resetGui(); });
[[maybe_unused]] const bool repaintInstalled = [] {
    PLT::EventQueue::setRepaintHandler(repaint);
    return true;
}();

} // namespace

// ---- GuiManagerC ----

BaseDialogC* GuiManagerC::GetDialog(int number) const {
    // The number is tried as a registered dialog, then as a registered controller, then as a
    // running application. The last two yield the current page of the controller found, which may
    // be null.
    GuiState& s = state();
    BaseDialogC* dialog = nullptr;
    if (auto found = s.dialogs.find(number); found != s.dialogs.end()) {
        dialog = found->second;
    } else {
        ControllerC* controller = detail::registeredController(number);
        if (!controller) {
            if (ApplicationC* application = detail::FindRunningApplication(number)) {
                controller = Lifecycle::innermostActive(*application);
            }
        }
        if (controller) {
            dialog = Lifecycle::currentPage(*controller);
        }
    }
    enter("GUI", "GuiManagerC::GetDialog", PLT::journalText(number), nameOf(dialog));
    return dialog;
}

// A second registration under a number replaces the first, and a null dialog removes it. When
// enter returns false the map stays as it is, the pattern the other recorded setters follow too.
void GuiManagerC::RegisterDialog(int number, BaseDialogC* dialog) {
    if (enter("GUI", "GuiManagerC::RegisterDialog", argsOf(std::to_string(number), detail::named(dialog)))) {
        if (dialog) {
            state().dialogs[number] = dialog;
        } else {
            state().dialogs.erase(number);
        }
    }
}

void GuiManagerC::UnregisterDialog(int number) {
    if (enter("GUI", "GuiManagerC::UnregisterDialog", PLT::journalText(number))) {
        state().dialogs.erase(number);
    }
}

BaseDialogC* GuiManagerC::GetShownDialog() const {
    return state().displayed;
}

BaseDialogC* GuiManagerC::GetShownPage() const {
    BaseDialogC* shown = state().displayed;
    if (!shown) {
        return nullptr;
    }
    BaseDialogC* page = DialogAccess::currentTab(*shown);
    return page ? page : shown;
}

// The dialog's own title wins over its controller's. If there is no dialog, or it has no
// controller, the innermost active controller of the foreground application supplies the title;
// failing that it is empty.
StringC GuiManagerC::GetScreenTitle() const {
    BaseDialogC* shown = state().displayed;
    if (shown && !shown->GetTitle().IsEmpty()) {
        return shown->GetTitle();
    }
    ControllerC* controller = shown ? shown->GetController() : nullptr;
    if (!controller) {
        if (ApplicationC* application = detail::foregroundApplication()) {
            controller = Lifecycle::innermostActive(*application);
        }
    }
    return controller ? controller->GetTitle() : StringC();
}

std::vector<FunctionKeyC> GuiManagerC::GetKeyBar() const {
    std::vector<FunctionKeyC> bar(FUNCTION_KEY_COUNT);
    // While a message is modal its keys alone fill the bar, inactive ones included; the chain
    // beneath is not consulted.
    if (MessageDialogC* modal = state().modal) {
        for (int key = 0; key < FUNCTION_KEY_COUNT; ++key) {
            bar[key] = modal->GetFunctionKey(key);
        }
        return bar;
    }
    const std::vector<FunctionKeyI*> chain = keyChain();
    // Uses the same chain and first-active rule as deliverFunctionKey, so the bar shows the key of
    // the owner that would handle it. A key active nowhere keeps its default entry.
    for (int key = 0; key < FUNCTION_KEY_COUNT; ++key) {
        for (const FunctionKeyI* owner : chain) {
            if (owner->IsFunctionKeyActive(key)) {
                bar[key] = owner->GetFunctionKey(key);
                break;
            }
        }
    }
    return bar;
}

MessageDialogC* GuiManagerC::GetModalDialog() const {
    return state().modal;
}

bool GuiManagerC::IsBusy() const {
    return state().busy > 0;
}

void GuiManagerC::PostKey(int code, bool shift) {
    PLT::EventQueue::post("key", [code, shift] { handleKey(code, shift); });
}

void GuiManagerC::PostFocus(int id) {
    PLT::EventQueue::post("focus", [id] { focusLine(id); });
}

void GuiManagerC::SetModalHandler(ModalHandler handler) {
    state().modalHandler = std::move(handler);
}

void GuiManagerC::SetPaintHandler(std::function<void()> handler) {
    hostPaint() = std::move(handler);
}

GuiManagerC& GetGuiManager() {
    static GuiManagerC manager;
    return manager;
}

// ---- Lifecycle pieces that live with the display ----

void Lifecycle::forgetPage(ControllerC& controller, int index, const BaseDialogC* page) {
    // Acts only if the slot still holds this very page, so forgetting a replaced page leaves its
    // successor at the same index alone.
    auto found = controller.m_pages.find(index);
    if (found != controller.m_pages.end() && found->second == page) {
        controller.m_pages.erase(found);
        auto& order = controller.m_shownOrder;
        order.erase(std::remove(order.begin(), order.end(), index), order.end());
        if (controller.m_currentPage == index) {
            controller.m_currentPage = -1;
        }
    }
}

namespace detail {

BaseDialogC* displayed() {
    return state().displayed;
}

// A dialog already on show is only reopened if it was closed, with OnShow and RefreshValues but no
// OnHide or CreateControls. Any other dialog replaces the current one, which is concealed first.
void display(BaseDialogC& dialog) {
    GuiState& s = state();
    if (s.displayed == &dialog) {
        if (dialog.IsClosed()) {
            DialogAccess::closed(dialog) = false;
            callPart("OnShow", dialog, [&dialog] { dialog.OnShow(); });
            callPart("RefreshValues", dialog, [&dialog] { dialog.RefreshValues(); });
        }
        return;
    }
    if (s.displayed) {
        conceal(*s.displayed);
    }
    present(dialog);
    PLT::EventQueue::requestRepaint();
}

// The displayed pointer is cleared first, so the OnHide handlers already find nothing on show, and
// the tab page hides before its owner. A dialog that is not the displayed one is hidden only if it
// is a tab page on show.
void conceal(BaseDialogC& dialog) {
    GuiState& s = state();
    if (s.displayed != &dialog) {
        if (dialog.GetTabbedOwner() && dialog.IsDisplayed()) {
            concealPage(dialog);
        }
        return;
    }
    s.displayed = nullptr;
    if (BaseDialogC* page = DialogAccess::currentTab(dialog); page && page->IsDisplayed()) {
        concealPage(*page);
    }
    DialogAccess::displayed(dialog) = false;
    callPart("OnHide", dialog, [&dialog] { dialog.OnHide(); });
    PLT::EventQueue::requestRepaint();
}

// Runs the same first-show or later-show steps as a dialog, but leaves GuiState::displayed
// pointing at the tabbed owner.
void presentPage(BaseDialogC& page) {
    DialogAccess::displayed(page) = true;
    showContent(page);
}

void concealPage(BaseDialogC& page) {
    DialogAccess::displayed(page) = false;
    callPart("OnHide", page, [&page] { page.OnHide(); });
}

// Climbs from the shown dialog's controller through its owners and hides the dialog if the given
// controller is among them, that first controller included.
void concealBelow(const ControllerC& controller) {
    BaseDialogC* shown = state().displayed;
    if (!shown) {
        return;
    }
    for (const ControllerC* c = shown->GetController(); c; c = c->GetOwnerController()) {
        if (c == &controller) {
            conceal(*shown);
            return;
        }
    }
}

void concealApplication(const ApplicationC& application) {
    BaseDialogC* shown = state().displayed;
    if (shown && shown->GetController() &&
        Lifecycle::applicationOf(*shown->GetController()) == &application) {
        conceal(*shown);
    }
}

// Shows the first current page found from the innermost active controller outwards, so a
// sub-controller without a page leaves its owner's page visible. If no controller has one, the
// display stays unchanged.
void refreshDisplay() {
    ApplicationC* application = foregroundApplication();
    if (!application) {
        return;
    }
    for (ControllerC* c = Lifecycle::innermostActive(*application); c; c = c->GetOwnerController()) {
        if (BaseDialogC* page = Lifecycle::currentPage(*c)) {
            if (page != state().displayed) {
                note("GUI", "Return::ShowPage", argsOf(nameOf(*c), page->GetPageIndex()));
                display(*page);
            }
            return;
        }
    }
}

// Drops the dialog from the shared state, its tabbed owner and its controller without running
// OnHide. The pointer must be non-null and the object still readable, since its links are looked
// up at the end.
void forgetDialog(BaseDialogC* dialog) {
    GuiState& s = state();
    if (s.displayed == dialog) {
        s.displayed = nullptr;
    }
    for (auto it = s.dialogs.begin(); it != s.dialogs.end();) {
        // One dialog may be registered under several numbers, so the whole map is scanned; erase
        // returns the iterator to continue from.
        it = it->second == dialog ? s.dialogs.erase(it) : std::next(it);
    }
    for (KeyContext& context : s.keyContexts) {
        std::replace(context.chain.begin(), context.chain.end(), static_cast<FunctionKeyI*>(dialog),
                     static_cast<FunctionKeyI*>(nullptr));
    }
    if (TabbedDialogC* tabbed = DialogAccess::tabbed(*dialog)) {
        DialogAccess::unlinkTab(*tabbed, dialog);
    }
    if (ControllerC* controller = DialogAccess::controller(*dialog)) {
        Lifecycle::forgetPage(*controller, DialogAccess::pageIndex(*dialog), dialog);
    }
}

void forgetController(ControllerC* controller) {
    GuiState& s = state();
    for (auto it = s.controllers.begin(); it != s.controllers.end();) {
        it = it->second == controller ? s.controllers.erase(it) : std::next(it);
    }
    for (KeyContext& context : s.keyContexts) {
        std::replace(context.chain.begin(), context.chain.end(), static_cast<FunctionKeyI*>(controller),
                     static_cast<FunctionKeyI*>(nullptr));
    }
}

void forgetApplication(ApplicationC* application) {
    auto& running = state().applications;
    running.erase(std::remove(running.begin(), running.end(), application), running.end());
}

std::vector<ApplicationC*>& applications() {
    return state().applications;
}

// Prefers the latest running application with an active sub-controller. If A has one and the later
// B does not, A is returned; if neither has one, B is.
ApplicationC* foregroundApplication() {
    const auto& running = state().applications;
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        if ((*it)->IsRunning() && (*it)->GetActiveSubController()) {
            return *it;
        }
    }
    return running.empty() ? nullptr : running.back();
}

// A tab page hands the request to its tabbed owner. The dialog is only marked closed here and
// stays displayed; what happens next is up to the controller once it gets the deferred result.
void closeDialog(BaseDialogC& dialog, int result) {
    if (TabbedDialogC* tabbed = DialogAccess::tabbed(dialog)) {
        closeDialog(*tabbed, result);
        return;
    }
    if (dialog.IsClosed()) {
        note("GUI", "Ignored::Close", argsOf(nameOf(dialog), result), "closed already");
        return;
    }
    DialogAccess::closed(dialog) = true;
    ControllerC* controller = dialog.GetController();
    if (!controller) {
        note("GUI", "Ignored::Close", argsOf(nameOf(dialog), result), "not a page");
        return;
    }
    const int page = dialog.GetPageIndex();
    const std::shared_ptr<bool> alive = Lifecycle::alive(*controller);
    // Captures the page number instead of the dialog, and checks the controller's flag, because
    // either object may be gone by the time this runs.
    PLT::EventQueue::defer("dialog result", [controller, alive, page, result] {
        if (*alive) {
            Lifecycle::deliverDialogResult(*controller, page, result);
        }
    });
}

// Works only while a handler for the same key is running, judged by the innermost context. From
// the page in a chain of page, dialog and controller, the dialog is next. Unlike the first
// delivery, it does not ask whether the next owner has the key active.
void passFunctionKey(FunctionKeyI& from, int key) {
    GuiState& s = state();
    if (s.keyContexts.empty() || s.keyContexts.back().key != key) {
        return;
    }
    // A copy: the handler may deliver keys of its own.
    const std::vector<FunctionKeyI*> chain = s.keyContexts.back().chain;
    auto at = std::find(chain.begin(), chain.end(), &from);
    if (at == chain.end()) {
        return;
    }
    for (auto next = at + 1; next != chain.end(); ++next) {
        if (*next) {
            note("GUI", "Key::PassOn", argsOf(nameOf(from), key), nameOf(**next));
            callKeyHandler(**next, key);
            return;
        }
    }
}

void registerController(int number, ControllerC* controller) {
    if (controller) {
        state().controllers[number] = controller;
    } else {
        state().controllers.erase(number);
    }
}

void unregisterController(int number) {
    state().controllers.erase(number);
}

ControllerC* registeredController(int number) {
    auto found = state().controllers.find(number);
    return found == state().controllers.end() ? nullptr : found->second;
}

void setModalDialog(MessageDialogC* dialog) {
    state().modal = dialog;
}

// Sets answered to whether a handler is installed; when it is false, the returned 0 is no answer
// and must be ignored.
int askModalHandler(MessageDialogC& dialog, bool& answered) {
    GuiState& s = state();
    answered = static_cast<bool>(s.modalHandler);
    if (!answered) {
        return 0;
    }
    // The copy keeps the callable alive if the handler installs another one or clears itself while
    // running.
    const GuiManagerC::ModalHandler handler = s.modalHandler;
    return handler(dialog);
}

int& busyDepth() {
    return state().busy;
}

void resetGui() {
    GuiState& s = state();
    // Running applications go without their lifecycle (no OnClose, no OnExit); their destructors run.
    std::vector<ApplicationC*> running;
    // Emptied before the deletions, so forgetApplication cannot alter the list being walked.
    running.swap(s.applications);
    s.displayed = nullptr;
    s.modal = nullptr;
    s.keyContexts.clear();
    for (ApplicationC* application : running) {
        PLT::EventQueue::barrier("reset", [application] { delete application; });
    }
    // Cleared again in case something was displayed while the applications were being deleted. The
    // queue is reset after them too, so that it also covers events their destructors post.
    s.displayed = nullptr;
    PLT::EventQueue::reset();
    s.dialogs.clear();
    s.controllers.clear();
    s.modalHandler = nullptr;
    hostPaint() = nullptr;
    s.busy = 0;
    PLT::GuiHooks::reset();
}

} // namespace detail
} // namespace GUI
