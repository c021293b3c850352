#pragma once

// The menu dialog: numbered entries, one of them active. Enter, a digit 1 to 9 (the n-th entry) or
// StoreValues chooses the active entry: the menu's subject notifies (MENU_CHOSEN, entry index). F1 is
// labelled "CONT" and active; its handler passes the key on to the controller. A menu never closes itself.

#include "GuiDialog.h"
#include "PlatformApi.h"

#include <vector>

namespace GUI {

constexpr int MENU_CHOSEN = 7;

class PLATFORM_API MenuDialogC : public StandardDialogC {
public:
    MenuDialogC();
    ~MenuDialogC() override;

    // An entry with a text of table 15700 (or a ready text) under an index; an index already used gets
    // the new text. The first entry added becomes the active one.
    void AddEntry(int index, int textNumber);
    void AddEntry(int index, const StringC& text);
    void RemoveAllEntries();
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // Index and text of the entry at a position (in index order); −1 and empty outside.
    int GetEntryIndex(int position) const;
    StringC GetEntryText(int position) const;

    // −1 when the menu has no entries.
    int GetActiveEntry() const;
    // False (active entry unchanged) for an index without entry.
    bool SetActiveEntry(int index);

    // Notifies the active entry (nothing without entries).
    void StoreValues() override;
    bool HandleKey(int code) override;

private:
    struct Entry {
        int index;
        StringC text;
    };
    int PositionOf(int index) const;

    std::vector<Entry> m_entries;
    int m_active = -1;
};

} // namespace GUI
