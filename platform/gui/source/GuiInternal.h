#pragma once

// Internal parts of the GUI framework shared by its sources: the display, the controller lifecycle and
// calls into application code.

#include "GuiApplication.h"
#include "GuiCall.h"
#include "GuiController.h"
#include "GuiDialog.h"
#include "GuiMessageDialog.h"
#include "GuiTabbedDialog.h"
#include "PltEventQueue.h"

#include <functional>
#include <string>

namespace GUI {

// Calls a virtual of application code: one journal entry "Callback::<what>(<object>, args)", then the call
// in the barrier.
template <typename T, typename... Args>
void callPart(const char* what, T& object, const std::function<void()>& call, const Args&... args) {
    detail::callback(what, detail::argsOf(detail::nameOf(object), args...));
    PLT::EventQueue::barrier(what, call);
}

// Reaches into dialogs for the display and the key routing.
struct DialogAccess {
    static bool& closed(BaseDialogC& d) { return d.m_closed; }
    static bool& created(BaseDialogC& d) { return d.m_created; }
    static bool& displayed(BaseDialogC& d) { return d.m_displayed; }
    static bool& invalid(BaseDialogC& d) { return d.m_invalid; }
    static void markInvalid(BaseDialogC& d) { d.MarkInvalid(); }
    static StringC& message(BaseDialogC& d) { return d.m_message; }
    static ControllerC*& controller(BaseDialogC& d) { return d.m_controller; }
    static int& pageIndex(BaseDialogC& d) { return d.m_pageIndex; }
    static TabbedDialogC*& tabbed(BaseDialogC& d) { return d.m_tabbed; }
    static std::shared_ptr<bool> alive(const BaseDialogC& d) { return d.m_alive; }
    static bool takesRawKeys(const BaseDialogC& d) { return d.TakesRawKeys(); }
    static int callOnKey(BaseDialogC& d, int code, bool pressed) { return d.CallOnKey(code, pressed); }
    static bool moveFocus(BaseDialogC& d, int step) { return d.MoveFocus(step); }
    static void focus(BaseDialogC& d, BaseCtrlC& line) { d.ApplyFocus(line); }
    static const std::vector<BaseCtrlC*>& lines(const BaseDialogC& d) { return d.m_lines; }
    static BaseDialogC* currentTab(BaseDialogC& d);
    static void unlinkTab(TabbedDialogC& tabbed, BaseDialogC* page) { tabbed.Unlink(page); }
};

// The controller tree's rules (GuiController.h).
struct Lifecycle {
    static bool activate(ControllerOwnerC& owner, int id);
    static void end(ControllerC& controller, int result);
    static void closeGuard(ControllerC& guard, int result);
    static void deliverDialogResult(ControllerC& controller, int page, int result);
    static void showPage(ControllerC& controller, int index);
    static bool isDisplayOwner(const ControllerC& controller);
    static ControllerC* innermostActive(ControllerOwnerC& owner);
    static ApplicationC* applicationOf(const ControllerC& controller);
    // Ends the controller's active descendants and the controller without telling its owner.
    static void endQuietly(ControllerC& controller, int result);
    static void childEndedApplication(ApplicationC& application);
    static std::shared_ptr<bool> alive(const ControllerC& c) { return c.m_alive; }
    static std::shared_ptr<bool> alive(const ApplicationC& a) { return a.m_alive; }
    static bool& running(ApplicationC& a) { return a.m_running; }
    static std::function<void()>& release(ApplicationC& a) { return a.m_release; }
    static int& number(ApplicationC& a) { return a.m_number; }

private:
    static void endOne(ControllerC& controller, int result, bool notifyOwner, bool returnRule);
    static void endDescendants(ControllerC& controller, bool notifyOwners);
    static void returnToPage(ControllerC& owner, int result);
    static int mostRecentPage(const ControllerC& controller);

public:
    // A page deleted by someone else than its controller leaves the controller's pages.
    static void forgetPage(ControllerC& controller, int index, const BaseDialogC* page);
    static BaseDialogC* currentPage(const ControllerC& controller) {
        return controller.GetPage(controller.m_currentPage);
    }
};

namespace detail {

// The displayed dialog (a registered page, never a tab page), or null.
BaseDialogC* displayed();
// Shows a dialog in place of the displayed one (OnHide there; CreateControls on the first show, OnShow,
// RefreshValues on later ones). The displayed dialog again: re-opened (OnShow, RefreshValues) when closed.
void display(BaseDialogC& dialog);
// Hides the dialog if it is displayed.
void conceal(BaseDialogC& dialog);
// Makes a tab page visible or hidden inside a displayed tabbed dialog.
void presentPage(BaseDialogC& page);
void concealPage(BaseDialogC& page);
// Hides the displayed dialog when it belongs to the controller or a controller below it.
void concealBelow(const ControllerC& controller);
// Hides the displayed dialog when it belongs to the application.
void concealApplication(const ApplicationC& application);
// Shows the page the foreground application's active controllers call for, when it differs from the
// displayed one.
void refreshDisplay();
// Drops every reference to an object being destroyed (no callbacks).
void forgetDialog(BaseDialogC* dialog);
void forgetController(ControllerC* controller);
void forgetApplication(ApplicationC* application);

// Running applications, in the order started.
std::vector<ApplicationC*>& applications();
ApplicationC* foregroundApplication();

// A dialog ends with a result (the back key, the driver, BaseDialogC::Close).
void closeDialog(BaseDialogC& dialog, int result);
// A dialog handler that was not overridden hands the key to the next member of the key chain.
void passFunctionKey(FunctionKeyI& from, int key);

// A controller registered under a platform function number (ABL look-ups), and its removal.
void registerController(int number, ControllerC* controller);
void unregisterController(int number);
ControllerC* registeredController(int number);

// The message dialog running modally, and who answers it.
void setModalDialog(MessageDialogC* dialog);
int askModalHandler(MessageDialogC& dialog, bool& answered);
int& busyDepth();

// Everything the GUI keeps, back to its start (part of the platform reset).
void resetGui();

} // namespace detail
} // namespace GUI
