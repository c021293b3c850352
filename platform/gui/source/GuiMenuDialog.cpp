/*
 * Keeps a menu's entries sorted by index and tracks the active one by that index, not by its
 * position. Arrow keys move the active entry, while Enter or a digit chooses one and runs
 * StoreValues, which notifies the subject with the chosen index. Negative values mean no entry
 * throughout, so entry indices should be zero or more.
 */
#include "GuiMenuDialog.h"

#include "GuiInternal.h"
#include "GuiKeys.h"
#include "HalTexts.h"

namespace GUI {

using detail::argsOf;
using detail::boolText;
using detail::enter;
using detail::nameOf;

MenuDialogC::MenuDialogC() {
    // F1 confirms the active entry; its handler passes the key on, so the controller decides.
    FunctionKeyI::SetFunctionKey(0, FunctionKeyC(StringC(L"CONT"), true));
}

MenuDialogC::~MenuDialogC() = default;

void MenuDialogC::AddEntry(int index, int textNumber) {
    AddEntry(index, HAL_GetText(15700, textNumber));
}

void MenuDialogC::AddEntry(int index, const StringC& text) {
    if (!enter("GUI", "MenuDialogC::AddEntry", argsOf(nameOf(*this), index, text.StdString()))) {
        return;
    }
    // A known index only gets new text. A new one goes before the first larger index: adding 20 to
    // 10 and 30 puts it between them.
    const int at = PositionOf(index);
    if (at >= 0) {
        m_entries[at].text = text;
    } else {
        auto it = m_entries.begin();
        while (it != m_entries.end() && it->index < index) {
            ++it;
        }
        m_entries.insert(it, Entry{index, text});
    }
    // The first entry added becomes active, even if one with a lower index follows.
    if (m_active < 0) {
        m_active = index;
    }
    MarkInvalid();
}

void MenuDialogC::RemoveAllEntries() {
    if (enter("GUI", "MenuDialogC::RemoveAllEntries", nameOf(*this))) {
        m_entries.clear();
        m_active = -1;
        MarkInvalid();
    }
}

int MenuDialogC::GetEntryIndex(int position) const {
    return position >= 0 && position < GetEntryCount() ? m_entries[position].index : -1;
}

StringC MenuDialogC::GetEntryText(int position) const {
    return position >= 0 && position < GetEntryCount() ? m_entries[position].text : StringC();
}

int MenuDialogC::GetActiveEntry() const {
    enter("GUI", "MenuDialogC::GetActiveEntry", nameOf(*this), PLT::journalText(m_active));
    return m_active;
}

// Returns whether the index exists, even when enter stops the change from being made.
bool MenuDialogC::SetActiveEntry(int index) {
    const bool known = PositionOf(index) >= 0;
    if (enter("GUI", "MenuDialogC::SetActiveEntry", argsOf(nameOf(*this), index), boolText(known)) && known) {
        m_active = index;
        MarkInvalid();
    }
    return known;
}

void MenuDialogC::StoreValues() {
    if (!enter("GUI", "MenuDialogC::StoreValues", nameOf(*this)) || m_active < 0) {
        return;
    }
    GetSubject()->Notify(MENU_CHOSEN, m_active);
}

int MenuDialogC::PositionOf(int index) const {
    for (int i = 0; i < GetEntryCount(); ++i) {
        if (m_entries[i].index == index) {
            return i;
        }
    }
    return -1;
}

bool MenuDialogC::HandleKey(int code) {
    if (m_entries.empty()) {
        return false;
    }
    const int at = PositionOf(m_active);
    if (code == KEY_UP || code == KEY_DOWN) {
        // Moving past either end leaves the active entry alone, without wrapping, yet the key
        // still counts as handled.
        const int next = at + (code == KEY_UP ? -1 : 1);
        if (next >= 0 && next < GetEntryCount()) {
            m_active = m_entries[next].index;
            MarkInvalid();
        }
        return true;
    }
    int chosen = -1;
    if (code == KEY_ENTER) {
        chosen = m_active;
    } else if (IsDigitKey(code) && code != KEY_DIGIT_0) {
        // Digit n chooses the n-th entry as the menu numbers them.
        chosen = GetEntryIndex(code - KEY_DIGIT_0 - 1);
    }
    if (chosen < 0) {
        return false;
    }
    m_active = chosen;
    MarkInvalid();
    callPart("StoreValues", *this, [this] { StoreValues(); });
    return true;
}

} // namespace GUI
