/*
 * Groups dialogs as tab pages of which one is current, and presents or conceals them as the
 * selection changes while the tabbed dialog is displayed. Added pages belong to the tabbed dialog
 * until they are removed. Between BeginPageUpdate and EndPageUpdate only the list and current
 * position change; the display catches up when the outermost update ends. Keys other than the tab
 * switch go to the current page.
 */
#include "GuiTabbedDialog.h"

#include "GuiInternal.h"
#include "GuiKeys.h"
#include "GuiTableDialog.h"
#include "PltTrace.h"

#include <algorithm>

namespace GUI {

using detail::argsOf;
using detail::boolText;
using detail::enter;
using detail::nameOf;

// Gives null for a plain dialog as well as for a tabbed one without pages, so callers can use it
// on any dialog.
BaseDialogC* DialogAccess::currentTab(BaseDialogC& d) {
    auto* tabbed = dynamic_cast<TabbedDialogC*>(&d);
    return tabbed ? tabbed->GetCurrentPageDialog() : nullptr;
}

TabbedDialogC::TabbedDialogC(int style) {
    enter("GUI", "TabbedDialogC::TabbedDialogC", PLT::journalText(style));
}

TabbedDialogC::~TabbedDialogC() {
    // Pages still added when the tabbed dialog goes are deleted with it; removed ones are their adder's.
    std::vector<Page> pages;
    // The list is emptied and each back link cleared before the delete, so a page being destroyed
    // has no owner left to unlink from.
    pages.swap(m_pages);
    for (Page& page : pages) {
        DialogAccess::tabbed(*page.dialog) = nullptr;
        delete page.dialog;
    }
}

bool TabbedDialogC::AddPage(BaseDialogC* page, const StringC& tab) {
    // A page can have one holder only: one already in a tabbed dialog or owned by a controller is
    // refused, as is the dialog itself.
    const bool accepted = page && page != this && !page->GetTabbedOwner() && !page->GetController();
    if (!enter("GUI", "TabbedDialogC::AddPage", argsOf(nameOf(*this), detail::named(page), tab.StdString()),
               boolText(accepted))) {
        return false;
    }
    if (!accepted) {
        PLT::Trace::write("GUI_Dialog", __LINE__, 2,
                          "TabbedDialogC::AddPage: null page or one held elsewhere\n");
        return false;
    }
    DialogAccess::tabbed(*page) = this;
    m_pages.push_back(Page{page, tab});
    // The first page becomes current by itself, but is presented now only if no page update is
    // open.
    if (m_current < 0) {
        m_current = 0;
        if (!IsUpdatingPages()) {
            SwitchDisplayedPage(nullptr);
        }
    }
    MarkInvalid();
    return true;
}

bool TabbedDialogC::RemovePage(int position) {
    const bool valid = position >= 0 && position < GetPageCount();
    if (!enter("GUI", "TabbedDialogC::RemovePage", argsOf(nameOf(*this), position), boolText(valid)) ||
        !valid) {
        return false;
    }
    BaseDialogC* page = m_pages[position].dialog;
    const bool wasCurrent = position == m_current;
    if (DialogAccess::displayed(*page)) {
        detail::concealPage(*page);
    }
    DialogAccess::tabbed(*page) = nullptr;
    m_pages.erase(m_pages.begin() + position);
    // Keeps the same page current when an earlier one goes: with three pages and the last current,
    // removing position 0 turns 2 into 1. Removing the current last page moves to the one before
    // it; removing a current middle page lets the next one take its place.
    if (position < m_current || m_current >= GetPageCount()) {
        --m_current;
    }
    if (m_pages.empty()) {
        m_current = -1;
    }
    // Only losing the current page brings up another one and reports a change; a mere shift of
    // position does not.
    if (wasCurrent && m_current >= 0 && !IsUpdatingPages()) {
        SwitchDisplayedPage(nullptr);
        callPart(
            "OnPageChanged", *this, [this] { OnPageChanged(m_current); }, m_current);
    }
    MarkInvalid();
    return true;
}

int TabbedDialogC::GetPageCount() const {
    enter("GUI", "TabbedDialogC::GetPageCount", nameOf(*this),
          PLT::journalText(static_cast<int>(m_pages.size())));
    return static_cast<int>(m_pages.size());
}

int TabbedDialogC::GetCurrentPage() const {
    enter("GUI", "TabbedDialogC::GetCurrentPage", nameOf(*this), PLT::journalText(m_current));
    return m_current;
}

BaseDialogC* TabbedDialogC::GetPage(int position) const {
    return position >= 0 && position < static_cast<int>(m_pages.size()) ? m_pages[position].dialog : nullptr;
}

BaseDialogC* TabbedDialogC::GetCurrentPageDialog() const {
    return GetPage(m_current);
}

StringC TabbedDialogC::GetPageTitle(int position) const {
    return position >= 0 && position < static_cast<int>(m_pages.size()) ? m_pages[position].tab : StringC();
}

bool TabbedDialogC::SelectPage(int position) {
    const int count = static_cast<int>(m_pages.size());
    const bool updating = IsUpdatingPages();
    // During an update any position is accepted as long as there are pages, and is clamped below:
    // 5 with three pages selects 2. Outside an update it is refused.
    const bool valid = count > 0 && (updating || (position >= 0 && position < count));
    if (!enter("GUI", "TabbedDialogC::SelectPage", argsOf(nameOf(*this), position), boolText(valid)) ||
        !valid) {
        return false;
    }
    BaseDialogC* previous = GetCurrentPageDialog();
    m_current = std::clamp(position, 0, count - 1);
    if (updating) {
        return true;
    }
    SwitchDisplayedPage(previous);
    const int current = m_current;
    callPart(
        "OnPageChanged", *this, [this, current] { OnPageChanged(current); }, current);
    return true;
}

// Does nothing while the tabbed dialog itself is hidden; present brings up the current page when
// the dialog is shown. The displayed checks keep a page from being hidden or shown twice.
void TabbedDialogC::SwitchDisplayedPage(BaseDialogC* previous) {
    BaseDialogC* page = GetCurrentPageDialog();
    if (!IsDisplayed()) {
        return;
    }
    if (previous && previous != page && DialogAccess::displayed(*previous)) {
        detail::concealPage(*previous);
    }
    DialogAccess::message(*this) = StringC();
    if (page && !DialogAccess::displayed(*page)) {
        detail::presentPage(*page);
    }
    MarkInvalid();
}

void TabbedDialogC::BeginPageUpdate() {
    if (enter("GUI", "TabbedDialogC::BeginPageUpdate", nameOf(*this))) {
        ++m_updates;
    }
}

void TabbedDialogC::EndPageUpdate() {
    if (!enter("GUI", "TabbedDialogC::EndPageUpdate", nameOf(*this)) || m_updates == 0) {
        return;
    }
    // Updates nest, and only the outermost end acts. The current position is clamped again because
    // pages may have come and gone meanwhile. OnPageChanged is not called here.
    if (--m_updates == 0) {
        m_current = m_pages.empty() ? -1 : std::clamp(m_current, 0, static_cast<int>(m_pages.size()) - 1);
        SwitchDisplayedPage(nullptr);
    }
}

void TabbedDialogC::OnPageChanged(int position) {
    enter("GUI", "TabbedDialogC::OnPageChanged", argsOf(nameOf(*this), position));
}

int TabbedDialogC::OnKey(int code, bool pressed) {
    enter("GUI", "TabbedDialogC::OnKey", argsOf(nameOf(*this), code, pressed));
    return 1;
}

int TabbedDialogC::CallOnKey(int code, bool pressed) {
    return OnKey(code, pressed);
}

// The tab switch is consumed even without pages and wraps, so with three pages position 2 leads to
// 0. The base handling applies only when there is no current page.
bool TabbedDialogC::HandleKey(int code) {
    if (code == KEY_NEXT_TAB) {
        if (!m_pages.empty()) {
            SelectPage((m_current + 1) % static_cast<int>(m_pages.size()));
        }
        return true;
    }
    BaseDialogC* page = GetCurrentPageDialog();
    return page ? page->HandleKey(code) : BaseDialogC::HandleKey(code);
}

// Corrects the position as RemovePage does, but without hiding the page, showing another or
// calling OnPageChanged. It is reached from forgetDialog, where the page is being given up.
void TabbedDialogC::Unlink(BaseDialogC* page) {
    auto at =
        std::find_if(m_pages.begin(), m_pages.end(), [page](const Page& p) { return p.dialog == page; });
    if (at == m_pages.end()) {
        return;
    }
    const int position = static_cast<int>(at - m_pages.begin());
    m_pages.erase(at);
    if (position < m_current || m_current >= static_cast<int>(m_pages.size())) {
        --m_current;
    }
    if (m_pages.empty()) {
        m_current = -1;
    }
}

TableDialogC::TableDialogC() = default;
TableDialogC::~TableDialogC() = default;

int TableDialogC::OnKey(int code, bool pressed) {
    enter("GUI", "TableDialogC::OnKey", argsOf(nameOf(*this), code, pressed));
    return 1;
}

int TableDialogC::CallOnKey(int code, bool pressed) {
    return OnKey(code, pressed);
}

} // namespace GUI
