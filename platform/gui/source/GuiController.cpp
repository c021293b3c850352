/*
 * Runs a tree of controllers that own dialog pages, sub controllers and guards, and decides which
 * page is displayed. Each owner has at most one active child, so an active chain leads from an
 * application down to an innermost controller. Close defers its work to the event queue; Lifecycle
 * then ends the descendants, calls OnClose, tells the owner and may bring it back to a page. That
 * fallback runs only if the owner's action counter did not change during its callback. Callbacks
 * can delete controllers, so a shared alive flag is copied before them and tested afterwards.
 */
#include "GuiController.h"

#include "GuiApplication.h"
#include "GuiInternal.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "HalTexts.h"
#include "PltTrace.h"

#include <algorithm>

namespace GUI {

using detail::argsOf;
using detail::boolText;
using detail::enter;
using detail::nameOf;
using detail::note;

namespace {

constexpr const char* SOURCE = "GUI_Controller";

// The flag is shared, so a copy stays readable after the controller is gone. The destructor sets
// it to false, which is what a waiting job then sees.
bool isAlive(const std::shared_ptr<bool>& alive) {
    return alive && *alive;
}

} // namespace

// ---- ControllerOwnerC ----

ControllerOwnerC::ControllerOwnerC() = default;

// The derived part of the owner is already destroyed here, so children must not reach back into
// it. Swapping the map out and clearing m_owner keeps a child's destructor from searching and
// erasing in the map during the loop.
ControllerOwnerC::~ControllerOwnerC() {
    std::map<int, ControllerC*> children;
    children.swap(m_children);
    m_activeChild = nullptr;
    for (auto& [id, child] : children) {
        child->m_owner = nullptr;
        child->m_id = -1;
        delete child;
    }
}

// Ownership passes to this object only when true is returned. A null, a duplicate id, a controller
// that already has an owner and the object itself are refused and stay with the caller. Adding
// does not activate the controller.
bool ControllerOwnerC::AddSubController(int id, ControllerC* controller) {
    const bool accepted = controller && !m_children.count(id) && !controller->m_owner &&
                          controller != dynamic_cast<const ControllerC*>(this);
    // The outcome is worked out first so that it can be handed to enter. When enter returns false,
    // the call ends before any state has changed; other methods here follow the same pattern.
    if (!enter("GUI", "ControllerOwnerC::AddSubController",
               argsOf(OwnerName(), id, detail::named(controller)), boolText(accepted))) {
        return false;
    }
    if (!accepted) {
        HAL_Assert("AddSubController", id, 0, SOURCE, 1);
        return false;
    }
    controller->m_owner = this;
    controller->m_id = id;
    m_children[id] = controller;
    return true;
}

bool ControllerOwnerC::ActivateSubController(int id) {
    return Lifecycle::activate(*this, id);
}

bool ControllerOwnerC::RemoveSubController(int id) {
    auto found = m_children.find(id);
    const bool known = found != m_children.end();
    if (!enter("GUI", "ControllerOwnerC::RemoveSubController", argsOf(OwnerName(), id), boolText(known))) {
        return false;
    }
    if (!known) {
        HAL_Assert("RemoveSubController", id, 0, SOURCE, 2);
        return false;
    }
    ControllerC* child = found->second;
    // An active child still gets its OnClose, but this owner is not notified, since it asked for
    // the removal itself.
    if (child == m_activeChild) {
        Lifecycle::endQuietly(*child, RESULT_ABORT);
        m_activeChild = nullptr;
    }
    m_children.erase(found);
    child->m_owner = nullptr;
    child->m_id = -1;
    // Deletion is queued so that a child can be removed from code it is itself running. Its owner
    // link is already cleared, so the destructor will not look for it in the map.
    PLT::EventQueue::deleteLater([child] { delete child; });
    return true;
}

ControllerC* ControllerOwnerC::GetSubController(int id) const {
    auto found = m_children.find(id);
    ControllerC* child = found == m_children.end() ? nullptr : found->second;
    enter("GUI", "ControllerOwnerC::GetSubController", argsOf(OwnerName(), id), nameOf(child));
    return child;
}

bool ControllerOwnerC::HasActiveSubController() const {
    enter("GUI", "ControllerOwnerC::HasActiveSubController", OwnerName(), boolText(m_activeChild != nullptr));
    return m_activeChild != nullptr;
}

std::vector<int> ControllerOwnerC::GetSubControllerIds() const {
    std::vector<int> ids;
    for (const auto& [id, child] : m_children) {
        ids.push_back(id);
    }
    return ids;
}

// ---- ControllerC ----

ControllerC::ControllerC() : m_alive(std::make_shared<bool>(true)) {}

ControllerC::~ControllerC() {
    *m_alive = false;
    // An owner that is still set means the controller was deleted directly and not through its
    // owner, so it has to take itself out of the owner's tables.
    if (m_owner) {
        // Guards are kept in m_guards under ids of their own. Looking in m_children instead could
        // hit a sub controller with the same id.
        if (auto* ownerController = dynamic_cast<ControllerC*>(m_owner); ownerController && m_guard) {
            ownerController->m_guards.erase(m_id);
        } else {
            auto found = m_owner->m_children.find(m_id);
            if (found != m_owner->m_children.end() && found->second == this) {
                m_owner->m_children.erase(found);
            }
            if (m_owner->m_activeChild == this) {
                m_owner->m_activeChild = nullptr;
            }
        }
    }
    detail::forgetController(this);
    std::map<int, BaseDialogC*> pages;
    pages.swap(m_pages);
    for (auto& [index, page] : pages) {
        // The back pointer is cleared first so that the page's destructor cannot reach a
        // controller that is being destroyed.
        DialogAccess::controller(*page) = nullptr;
        delete page;
    }
    std::map<int, ControllerC*> guards;
    guards.swap(m_guards);
    for (auto& [id, guard] : guards) {
        guard->m_owner = nullptr;
        delete guard;
    }
}

std::string ControllerC::OwnerName() const {
    return nameOf(*this);
}

void ControllerC::RegisterApplication(int number) {
    if (enter("GUI", "ControllerC::RegisterApplication", argsOf(nameOf(*this), number))) {
        m_applicationNumber = number;
    }
}

void ControllerC::SetTitle(const StringC& title) {
    if (enter("GUI", "ControllerC::SetTitle", argsOf(nameOf(*this), title.StdString()))) {
        m_title = title;
        PLT::EventQueue::requestRepaint();
    }
}

void ControllerC::SetTitle(int textNumber) {
    SetTitle(HAL_GetText(15700, textNumber));
}

// A successful call makes this controller the owner of the page but displays nothing. A dialog
// that already belongs to a controller or a tabbed owner is refused, because two owners would both
// delete it.
bool ControllerC::AddPage(int index, BaseDialogC* dialog, int flag) {
    const bool accepted =
        dialog && !m_pages.count(index) && !dialog->GetController() && !dialog->GetTabbedOwner();
    if (!enter("GUI", "ControllerC::AddPage", argsOf(nameOf(*this), index, detail::named(dialog), flag),
               boolText(accepted))) {
        return false;
    }
    if (!accepted) {
        HAL_Assert("AddPage", index, 0, SOURCE, 3);
        return false;
    }
    m_pages[index] = dialog;
    DialogAccess::controller(*dialog) = this;
    DialogAccess::pageIndex(*dialog) = index;
    return true;
}

// True means the page is now the current one, not that it is on screen. While an active descendant
// has a current page, only the choice is recorded.
bool ControllerC::ShowPage(int index) {
    const bool known = m_pages.count(index) > 0;
    if (!enter("GUI", "ControllerC::ShowPage", argsOf(nameOf(*this), index), boolText(known))) {
        return false;
    }
    if (!known) {
        HAL_Assert("ShowPage", index, 0, SOURCE, 4);
        return false;
    }
    // The counter tells Lifecycle that a callback picked the next step itself. If it stands at 4
    // before OnDialogResult and at 5 afterwards, the automatic page choice is skipped.
    ++m_actions;
    Lifecycle::showPage(*this, index);
    return true;
}

bool ControllerC::RemovePage(int index) {
    auto found = m_pages.find(index);
    const bool known = found != m_pages.end();
    if (!enter("GUI", "ControllerC::RemovePage", argsOf(nameOf(*this), index), boolText(known))) {
        return false;
    }
    if (!known) {
        HAL_Assert("RemovePage", index, 0, SOURCE, 5);
        return false;
    }
    BaseDialogC* page = found->second;
    m_pages.erase(found);
    // The index leaves the history as well. With a shown order of 1, 2, 3, removing page 3 leaves
    // 1, 2, and page 2 becomes the one to fall back to.
    m_shownOrder.erase(std::remove(m_shownOrder.begin(), m_shownOrder.end(), index), m_shownOrder.end());
    if (m_currentPage == index) {
        m_currentPage = -1;
    }
    // The page is concealed while it still knows its controller, and deleted later, so a page can
    // be removed from within one of its own handlers.
    detail::conceal(*page);
    DialogAccess::controller(*page) = nullptr;
    DialogAccess::pageIndex(*page) = -1;
    PLT::EventQueue::deleteLater([page] { delete page; });
    return true;
}

void ControllerC::RemoveAllPages() {
    if (!enter("GUI", "ControllerC::RemoveAllPages", nameOf(*this))) {
        return;
    }
    // The map, history and current index are emptied before the first page is concealed, so code
    // reached from there no longer finds pages that are about to be deleted.
    std::map<int, BaseDialogC*> pages;
    pages.swap(m_pages);
    m_shownOrder.clear();
    m_currentPage = -1;
    for (auto& entry : pages) {
        BaseDialogC* page = entry.second;
        detail::conceal(*page);
        DialogAccess::controller(*page) = nullptr;
        DialogAccess::pageIndex(*page) = -1;
        PLT::EventQueue::deleteLater([page] { delete page; });
    }
}

int ControllerC::GetCurrentPageIndex() const {
    enter("GUI", "ControllerC::GetCurrentPageIndex", nameOf(*this), PLT::journalText(m_currentPage));
    return m_currentPage;
}

BaseDialogC* ControllerC::GetPage(int index) const {
    auto found = m_pages.find(index);
    return found == m_pages.end() ? nullptr : found->second;
}

std::vector<int> ControllerC::GetPageIndices() const {
    std::vector<int> indices;
    for (const auto& [index, page] : m_pages) {
        indices.push_back(index);
    }
    return indices;
}

// The displayed dialog is returned when it is a page of this controller. An active controller that
// has no pages gets whatever is displayed; one with pages gets null when the dialog belongs
// elsewhere.
BaseDialogC* ControllerC::GetActiveDialog() const {
    BaseDialogC* shown = detail::displayed();
    BaseDialogC* dialog = nullptr;
    if (shown && shown->GetController() == this) {
        dialog = shown;
    } else if (m_active && m_pages.empty()) {
        dialog = shown;
    }
    enter("GUI", "ControllerC::GetActiveDialog", PLT::ifJournalled([&] { return nameOf(*this); }),
          PLT::ifJournalled([&] { return nameOf(dialog); }));
    return dialog;
}

// Only requests the end. The work runs as a deferred job, so the controller still exists when this
// returns, and further requests are ignored while m_closing is set, so the first result counts.
void ControllerC::Close(int result) {
    if (!enter("GUI", "ControllerC::Close", argsOf(nameOf(*this), result))) {
        return;
    }
    if (m_closing) {
        note("GUI", "Ignored::Close", argsOf(nameOf(*this), result), "closing already");
        return;
    }
    // Lifecycle activates only entries of m_children, so a guard does not become active. Testing
    // m_active first would drop its request.
    if (m_guard) {
        m_closing = true;
        const std::shared_ptr<bool> alive = m_alive;
        PLT::EventQueue::defer("guard end", [this, alive, result] {
            if (isAlive(alive)) {
                Lifecycle::closeGuard(*this, result);
            }
        });
        return;
    }
    if (!m_active) {
        note("GUI", "Ignored::Close", argsOf(nameOf(*this), result), "not active");
        return;
    }
    m_closing = true;
    ++m_actions;
    const std::shared_ptr<bool> alive = m_alive;
    PLT::EventQueue::defer("controller end", [this, alive, result] {
        // The controller may have been deleted between the request and this job, so the raw
        // pointer is used only after the flag has been tested.
        if (isAlive(alive)) {
            Lifecycle::end(*this, result);
        }
    });
}

bool ControllerC::AddGuardController(int id, ControllerC* guard) {
    const bool accepted = guard && !guard->m_owner && !m_guards.count(id) && guard != this &&
                          !PLT::GuiHooks::guardControllersRefused();
    if (!enter("GUI", "ControllerC::AddGuardController", argsOf(nameOf(*this), id, detail::named(guard)),
               boolText(accepted))) {
        return false;
    }
    if (!accepted) {
        // A refused guard without an owner is deleted here, so the caller must not use the pointer
        // after this. A guard held by another controller, or this controller itself, is left
        // alone.
        if (guard && !guard->m_owner && guard != this) {
            delete guard;
        }
        return false;
    }
    guard->m_owner = this;
    guard->m_id = id;
    guard->m_guard = true;
    m_guards[id] = guard;
    return true;
}

ControllerC* ControllerC::GetGuardController(int id) const {
    auto found = m_guards.find(id);
    return found == m_guards.end() ? nullptr : found->second;
}

ControllerC* ControllerC::GetOwnerController() const {
    return dynamic_cast<ControllerC*>(m_owner);
}

ApplicationC* ControllerC::GetApplication() const {
    return Lifecycle::applicationOf(*this);
}

OBS::SubjectC* ControllerC::GetSubject() {
    return &m_subject;
}

// Displays the current page if one is set. activate marks the controller active and links it to
// its owner beforehand, without which isDisplayOwner would keep the page off the screen.
void ControllerC::OnActivate() {
    if (enter("GUI", "ControllerC::OnActivate", nameOf(*this)) && m_currentPage >= 0) {
        Lifecycle::showPage(*this, m_currentPage);
    }
}

void ControllerC::OnClose(int result) {
    if (enter("GUI", "ControllerC::OnClose", argsOf(nameOf(*this), result))) {
        detail::concealBelow(*this);
    }
}

void ControllerC::OnDialogResult(int page, int result) {
    enter("GUI", "ControllerC::OnDialogResult", argsOf(nameOf(*this), page, result));
}

void ControllerC::OnSubControllerClosed(int id, int result) {
    enter("GUI", "ControllerC::OnSubControllerClosed", argsOf(nameOf(*this), id, result));
}

// Null when there is no foreground application or when it has no active child.
ControllerC* GetActiveController() {
    ApplicationC* application = detail::foregroundApplication();
    ControllerC* active = application ? Lifecycle::innermostActive(*application) : nullptr;
    enter("GUI", "GetActiveController", {}, nameOf(active));
    return active;
}

// ---- Lifecycle ----

ApplicationC* Lifecycle::applicationOf(const ControllerC& controller) {
    // Climbs the owner links until an application is met; a detached subtree gives null. Any owner
    // that is not an application is cast to a controller unchecked, so these must remain the only
    // two kinds of owner.
    const ControllerOwnerC* owner = controller.m_owner;
    while (owner) {
        if (auto* application = dynamic_cast<const ApplicationC*>(owner)) {
            return const_cast<ApplicationC*>(application);
        }
        owner = static_cast<const ControllerC*>(owner)->m_owner;
    }
    return nullptr;
}

// Returns the deepest controller of the active chain, or null when nothing is active below the
// owner. The owner itself is not a candidate.
ControllerC* Lifecycle::innermostActive(ControllerOwnerC& owner) {
    ControllerC* active = owner.m_activeChild;
    while (active && active->m_activeChild) {
        active = active->m_activeChild;
    }
    return active;
}

// Stops a controller from covering a page of an active descendant. In a chain A, B, C where A and
// B have a current page and C has none, B may display and A may not.
bool Lifecycle::isDisplayOwner(const ControllerC& controller) {
    if (!controller.m_active || applicationOf(controller) != detail::foregroundApplication()) {
        return false;
    }
    for (const ControllerC* below = controller.m_activeChild; below; below = below->m_activeChild) {
        if (below->m_currentPage >= 0) {
            return false;
        }
    }
    return true;
}

// Records the page even when it cannot be displayed now. It does not touch m_actions, so fallbacks
// that come through here are not mistaken for a decision made by a callback.
void Lifecycle::showPage(ControllerC& controller, int index) {
    auto found = controller.m_pages.find(index);
    if (found == controller.m_pages.end()) {
        return;
    }
    controller.m_currentPage = index;
    auto& order = controller.m_shownOrder;
    // The index moves to the end, which keeps the history free of duplicates and sorted by last
    // showing: showing 1 after 1, 2, 3 gives 2, 3, 1.
    order.erase(std::remove(order.begin(), order.end(), index), order.end());
    order.push_back(index);
    if (isDisplayOwner(controller)) {
        detail::display(*found->second);
    }
}

bool Lifecycle::activate(ControllerOwnerC& owner, int id) {
    auto found = owner.m_children.find(id);
    ControllerC* child = found == owner.m_children.end() ? nullptr : found->second;
    auto* ownerController = dynamic_cast<ControllerC*>(&owner);
    auto* ownerApplication = dynamic_cast<ApplicationC*>(&owner);
    // For an application, running takes the place of being active. An owner that is neither kind
    // counts as inactive.
    const bool ownerActive =
        ownerController ? ownerController->m_active : (ownerApplication && ownerApplication->m_running);
    const bool accepted = child && ownerActive;
    if (!enter("GUI", "ControllerOwnerC::ActivateSubController", argsOf(owner.OwnerName(), id),
               boolText(accepted))) {
        return false;
    }
    if (!child) {
        HAL_Assert("ActivateSubController", id, 0, SOURCE, 6);
        return false;
    }
    if (!ownerActive) {
        HAL_Assert("ActivateSubController: owner not active", id, 0, SOURCE, 7);
        return false;
    }
    ++owner.m_actions;
    // Ending the other controllers below runs their callbacks, which may delete this child, so its
    // flag is copied first.
    const std::shared_ptr<bool> alive = child->m_alive;
    if (owner.m_activeChild && owner.m_activeChild != child) {
        // One active child at a time: the sibling ends first, and its owner hears of it.
        ControllerC& sibling = *owner.m_activeChild;
        endDescendants(sibling, true);
        endOne(sibling, RESULT_ABORT, true, false);
    } else if (owner.m_activeChild == child) {
        // Activating the child that is already active ends only what is below it. The child gets
        // another OnActivate without an OnClose in between.
        endDescendants(*child, true);
    }
    // The callbacks may have deleted the child or detached it from this owner. The flag has to be
    // tested first, because m_owner can be read only while the child exists.
    if (!isAlive(alive) || child->m_owner != &owner) {
        return false;
    }
    // The state is set before the callback so that OnActivate can show a page or activate a sub
    // controller, both of which depend on m_active.
    child->m_active = true;
    child->m_closing = false;
    owner.m_activeChild = child;
    callPart("OnActivate", *child, [child] { child->OnActivate(); });
    return true;
}

// Ends the chain from the bottom up: with A, B, C below the controller, C goes first and A last.
// The loop advances because endOne, or the destructor of a child deleted in OnClose, clears the
// owner's m_activeChild. The return rule stays off, so owners about to end themselves do not show
// a page in between.
void Lifecycle::endDescendants(ControllerC& controller, bool notifyOwners) {
    while (controller.m_activeChild) {
        ControllerC* innermost = innermostActive(controller);
        endOne(*innermost, RESULT_ABORT, notifyOwners, false);
    }
}

void Lifecycle::end(ControllerC& controller, int result) {
    // The controller may have been ended after Close queued this job, for instance because a
    // sibling was activated. The end must not be reported twice.
    if (!controller.m_active) {
        controller.m_closing = false;
        note("GUI", "Ignored::End", argsOf(nameOf(controller), result), "not active");
        return;
    }
    endDescendants(controller, true);
    endOne(controller, result, true, true);
}

// OnClose still runs for the controller and its active descendants, but no owner in the chain
// receives OnSubControllerClosed and no page is brought back.
void Lifecycle::endQuietly(ControllerC& controller, int result) {
    endDescendants(controller, false);
    endOne(controller, result, false, false);
}

// Expects the active descendants to have ended already. notifyOwner controls the report to the
// owner, and returnRule whether an owner that does not react is brought back to a page.
void Lifecycle::endOne(ControllerC& controller, int result, bool notifyOwner, bool returnRule) {
    // Owner and id are read before OnClose, so the report uses the values the controller had when
    // its end began.
    ControllerOwnerC* owner = controller.m_owner;
    const int id = controller.m_id;
    const std::shared_ptr<bool> alive = controller.m_alive;
    callPart(
        "OnClose", controller, [&controller, result] { controller.OnClose(result); }, result);
    // If OnClose deleted the controller, its destructor has already unlinked it. None of its
    // members may be touched, and the owner gets no report.
    if (!isAlive(alive)) {
        return;
    }
    // Concealing is repeated here because an override of OnClose need not call the base version.
    detail::concealBelow(controller);
    controller.m_active = false;
    controller.m_closing = false;
    // The link is cleared before the owner is told, so an owner that activates another child in
    // its callback does not end this one a second time.
    if (owner && owner->m_activeChild == &controller) {
        owner->m_activeChild = nullptr;
    }
    if (!notifyOwner || !owner) {
        return;
    }
    // An application is informed through its own function; the counter and the return rule apply
    // to controllers only.
    if (auto* application = dynamic_cast<ApplicationC*>(owner)) {
        childEndedApplication(*application);
        return;
    }
    auto& ownerController = static_cast<ControllerC&>(*owner);
    const std::shared_ptr<bool> ownerAlive = ownerController.m_alive;
    const int before = ownerController.m_actions;
    callPart(
        "OnSubControllerClosed", ownerController,
        [&ownerController, id, result] { ownerController.OnSubControllerClosed(id, result); }, id, result);
    // ShowPage, ActivateSubController and an accepted Close on an active controller raise the
    // counter, so each of them prevents the fallback. RemovePage does not, so an owner that only
    // removes a page is still brought back to another one. The flag comes first because the other
    // tests read the owner.
    if (returnRule && isAlive(ownerAlive) && ownerController.m_actions == before &&
        ownerController.m_active && !ownerController.m_closing) {
        returnToPage(ownerController, result);
    }
}

// The guard stays registered with its owner, and m_closing is reset first, so it can close and
// report again later. The owner is then treated as after the end of a sub controller.
void Lifecycle::closeGuard(ControllerC& guard, int result) {
    guard.m_closing = false;
    auto* owner = dynamic_cast<ControllerC*>(guard.m_owner);
    callPart(
        "OnClose", guard, [&guard, result] { guard.OnClose(result); }, result);
    if (!owner) {
        return;
    }
    const int id = guard.m_id;
    const std::shared_ptr<bool> ownerAlive = owner->m_alive;
    const int before = owner->m_actions;
    callPart(
        "OnSubControllerClosed", *owner, [owner, id, result] { owner->OnSubControllerClosed(id, result); },
        id, result);
    if (isAlive(ownerAlive) && owner->m_actions == before && owner->m_active && !owner->m_closing) {
        returnToPage(*owner, result);
    }
}

// Searches from the newest entry back and skips indices that have no registered page. Returns -1
// when there is nothing to go back to.
int Lifecycle::mostRecentPage(const ControllerC& controller) {
    for (auto it = controller.m_shownOrder.rbegin(); it != controller.m_shownOrder.rend(); ++it) {
        if (controller.m_pages.count(*it)) {
            return *it;
        }
    }
    return -1;
}

// Prefers the current page and otherwise takes the one shown last. With no page left, the owner
// closes with the same result, so an end can travel up the tree level by level.
void Lifecycle::returnToPage(ControllerC& owner, int result) {
    int page = owner.m_currentPage >= 0 && owner.m_pages.count(owner.m_currentPage) ? owner.m_currentPage
                                                                                    : mostRecentPage(owner);
    if (page < 0) {
        note("GUI", "Return::End", argsOf(nameOf(owner), result), "no page left");
        owner.Close(result);
        return;
    }
    BaseDialogC* dialog = owner.m_pages[page];
    // A page that is still displayed and open stays as it is. One that has been closed is shown
    // again.
    if (dialog->IsDisplayed() && !dialog->IsClosed()) {
        return;
    }
    note("GUI", "Return::ShowPage", argsOf(nameOf(owner), page));
    showPage(owner, page);
}

void Lifecycle::deliverDialogResult(ControllerC& controller, int page, int result) {
    if (!controller.m_active) {
        note("GUI", "Ignored::DialogResult", argsOf(nameOf(controller), page, result), "not active");
        return;
    }
    const std::shared_ptr<bool> alive = controller.m_alive;
    const int before = controller.m_actions;
    callPart(
        "OnDialogResult", controller,
        [&controller, page, result] { controller.OnDialogResult(page, result); }, page, result);
    // Whatever the callback decided takes precedence over the default below. The alive flag must
    // be tested before the controller's members are read.
    if (!isAlive(alive) || controller.m_actions != before || controller.m_closing || !controller.m_active) {
        return;
    }
    // Whether the handler removed the page selects the default. With pages 1 and 2 shown in that
    // order and 2 closing, leaving 2 registered closes the controller with that result, while
    // removing it brings back page 1.
    if (controller.m_pages.count(page)) {
        note("GUI", "PageResult::End", argsOf(nameOf(controller), page, result), "page still registered");
        controller.Close(result);
        return;
    }
    const int remaining = mostRecentPage(controller);
    if (remaining < 0) {
        note("GUI", "PageResult::End", argsOf(nameOf(controller), page, result), "no page left");
        controller.Close(result);
        return;
    }
    note("GUI", "PageResult::ShowPage", argsOf(nameOf(controller), remaining));
    showPage(controller, remaining);
}

} // namespace GUI
