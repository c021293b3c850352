#pragma once

// Controllers form a tree below an application. Each has pages (dialogs) by index and sub-controllers by
// id, both owned by it once registered. The rules the platform keeps, on the GUI thread:
//
// - ActivateSubController(id) makes the child active and runs its OnActivate inside the call; a sibling
//   that was active is ended first (result 3). OnActivate runs only on activation, never when a child
//   returns.
// - ShowPage(index) makes the page current; it is displayed when the controller is active and no active
//   descendant has a page of its own (the old dialog gets OnHide, the new one CreateControls on its first
//   show, OnShow, and RefreshValues on later shows). A controller without pages leaves the last displayed
//   dialog up.
// - Close(result) of a dialog or controller arrives after the running handler; removed pages and
//   sub-controllers are unlinked at once and deleted after the dispatch.
// - After OnDialogResult(page, result), unless the controller showed a page, activated a child or closed
//   itself: a page still registered ends the controller with the result; if the page was removed, the most
//   recently shown remaining page is shown; with none left the controller ends.
// - Ending a controller: its active descendants end first, innermost first, with result 3; then its
//   OnClose(result); its owner becomes active again (without OnActivate) and gets
//   OnSubControllerClosed(id, result). Unless that handler showed a page, activated a child or closed the
//   owner, the owner's current page is shown again (OnShow and RefreshValues only if it is not displayed);
//   an owner left without a page ends with the child's result. An ended child stays registered until
//   removed.
// - Guard controllers (AddGuardController) idle beside the tree; when one ends, its owner gets
//   OnSubControllerClosed(guard id, result) as for a child.
//
// Showing, activating or removing an unregistered page or sub-controller reports an assertion and changes
// nothing.

#include "GuiDialog.h"
#include "GuiFunctionKeys.h"
#include "GuiModel.h"
#include "HalString.h"
#include "ObsSubject.h"
#include "PlatformApi.h"

#include <map>
#include <memory>
#include <vector>

namespace GUI {

class ControllerC;
class ApplicationC;

// What applications and controllers share: sub-controllers by id, at most one of them active.
class PLATFORM_API ControllerOwnerC {
public:
    ControllerOwnerC();
    virtual ~ControllerOwnerC();
    ControllerOwnerC(const ControllerOwnerC&) = delete;
    ControllerOwnerC& operator=(const ControllerOwnerC&) = delete;

    // Takes the controller over; false (with an assertion, nothing taken) for null, an id in use or a
    // controller registered elsewhere.
    bool AddSubController(int id, ControllerC* controller);
    bool ActivateSubController(int id);
    // Unlinks the sub-controller (an active one is ended first, result 3, without telling this owner)
    // and deletes it after the dispatch.
    bool RemoveSubController(int id);
    ControllerC* GetSubController(int id) const;
    bool HasActiveSubController() const;
    ControllerC* GetActiveSubController() const { return m_activeChild; }
    std::vector<int> GetSubControllerIds() const;

private:
    friend struct Lifecycle;
    friend class ControllerC;
    friend class ApplicationC;
    virtual std::string OwnerName() const = 0;

    std::map<int, ControllerC*> m_children;
    ControllerC* m_activeChild = nullptr;
    int m_actions = 0; // pages shown, children activated, closes asked for (the "acted" test)
};

class PLATFORM_API ControllerC : public ControllerOwnerC, public ModelHandlerC, public FunctionKeyI {
public:
    ControllerC();
    ~ControllerC() override;

    void RegisterApplication(int number);
    int GetApplicationNumber() const { return m_applicationNumber; }

    void SetTitle(const StringC& title);
    // A text of table 15700.
    void SetTitle(int textNumber);
    const StringC& GetTitle() const { return m_title; }

    // Registers a page (owned); the flag (0 or 1) is only journalled. False (with an assertion) for null,
    // an index in use or a dialog registered elsewhere.
    bool AddPage(int index, BaseDialogC* dialog, int flag = 0);
    bool ShowPage(int index);
    // Unlinks the page (hidden first when displayed) and deletes it after the dispatch.
    bool RemovePage(int index);
    void RemoveAllPages();
    // −1 when no page is current.
    int GetCurrentPageIndex() const;
    BaseDialogC* GetPage(int index) const;
    std::vector<int> GetPageIndices() const;
    // The displayed dialog when it is this controller's current page; for an active controller without
    // pages the dialog it leaves displayed; otherwise null.
    BaseDialogC* GetActiveDialog() const;

    // Ends the controller with a result after the running handler; a second Close is ignored.
    void Close(int result);
    bool IsActive() const { return m_active; }
    bool IsClosing() const { return m_closing; }

    // A guard controller (owned) under an id; it never ends by itself. False (the guard deleted) for a
    // null guard, an id in use or when the test hook refuses.
    bool AddGuardController(int id, ControllerC* guard);
    ControllerC* GetGuardController(int id) const;
    bool IsGuard() const { return m_guard; }

    // The owner (application or controller), the owning controller (null below an application) and the
    // id under which the owner holds this controller (−1 when not registered).
    ControllerOwnerC* GetOwner() const { return m_owner; }
    ControllerC* GetOwnerController() const;
    ApplicationC* GetApplication() const;
    int GetControllerId() const { return m_id; }

    // The controller's notifier.
    virtual OBS::SubjectC* GetSubject();

    // Default: shows the current page.
    virtual void OnActivate();
    // Default: hides the controller's displayed page.
    virtual void OnClose(int result);
    virtual void OnDialogResult(int page, int result);
    virtual void OnSubControllerClosed(int id, int result);

private:
    friend struct Lifecycle;
    friend class ControllerOwnerC;
    friend class ApplicationC;
    std::string OwnerName() const override;

    int m_applicationNumber = 0;
    StringC m_title;
    std::map<int, BaseDialogC*> m_pages;
    std::vector<int> m_shownOrder; // page indices, most recently shown last
    int m_currentPage = -1;
    std::map<int, ControllerC*> m_guards;
    ControllerOwnerC* m_owner = nullptr;
    int m_id = -1;
    bool m_active = false;
    bool m_closing = false;
    bool m_guard = false;
    OBS::SubjectC m_subject;
    std::shared_ptr<bool> m_alive;
};

// The innermost active controller of the foreground application, or null.
PLATFORM_API ControllerC* GetActiveController();

} // namespace GUI
