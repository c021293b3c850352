#pragma once

// The list of rows with one or more columns, shown by a table dialog (TableDialogC::SetList) or held as a
// line of a standard dialog. Filling, as the application does it:
//
//   list->SetColumnFormat(GUI::ColumnFormatC(), 1);   // one column with the default format
//   list->ApplySetting(0);
//   list->SetColumnTitle(0, StringC(L"Project"));
//   for (…) { int row = list->InsertRow(n); list->SetCell(row, 0, text); }
//   list->FinishUpdate();
//   list->SelectRow(kept);                            // −1 selects none
//   list->ApplyDisplaySetting(3);
//
// The list takes the focus; Up and Down move the current row (from none, Down takes the first row and Up
// the last). A row or column index out of range reports an assertion and changes nothing. The settings
// (ApplySetting, FinishUpdate, ApplyDisplaySetting) are only journalled. A new list has the control id 0,
// so a dialog can focus it.

#include "GuiControl.h"
#include "HalString.h"
#include "ObsSubject.h"
#include "PlatformApi.h"

#include <string>
#include <vector>

namespace GUI {

// The format of the list's columns; the defaults are all this platform has.
class PLATFORM_API ColumnFormatC {
public:
    ColumnFormatC() = default;
};

// Notification of the list's subject when the user moves the current row: (1, row).
constexpr int LIST_ROW_CHANGED = 1;

class PLATFORM_API ListMultiColCtrlC : public BaseCtrlC {
public:
    ListMultiColCtrlC();
    ~ListMultiColCtrlC() override;

    // The columns: `count` of them (at least 1); existing rows keep their first cells.
    void SetColumnFormat(const ColumnFormatC& format, int count);
    int GetColumnCount() const { return m_columns; }
    void ApplySetting(int setting);
    void SetColumnTitle(int column, const StringC& title);
    StringC GetColumnTitle(int column) const;

    // Inserts an empty row before position `row` (the row count appends); the row's index, or −1.
    int InsertRow(int row);
    void SetCell(int row, int column, const StringC& text);
    StringC GetCell(int row, int column) const;
    int GetRowCount() const;
    void ClearRows();
    void FinishUpdate();

    // −1 selects none.
    void SelectRow(int row);
    // The current row, −1 when none.
    int GetCurrentRow() const;
    // The same without a journal entry (renderers).
    int CurrentRow() const { return m_current; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    void ApplyDisplaySetting(int setting);
    int GetDisplaySetting() const { return m_displaySetting; }

    OBS::SubjectC* GetSubject() { return &m_subject; }

    bool IsFocusable() const override { return true; }
    bool OnKeyEvent(int code) override;
    // Rows as text, cells padded to the widest of the column among the titles and all rows, joined by
    // " | ": the title row (empty when no column has a title) and rows `first` to `first + count − 1`,
    // the current one marked "> ", the others "  ".
    std::string TitleRow() const;
    std::vector<std::string> TextRows(int first, int count) const;
    // A row above the list (a label); empty for none.
    virtual std::string LabelRow() const { return {}; }
    // The label row, the title row and every row, one a line.
    std::string Describe() const override;

protected:
    // A journal entry of a call on this list ("ListMultiColCtrlC::InsertRow(CListCtrl#0, 2)").
    bool EnterCall(const char* method, const std::string& arguments = {},
                   const std::string& result = {}) const;

private:
    bool ValidRow(int row, int line) const;
    bool ValidColumn(int column, int line) const;
    // The widest cell of each column among its title and all rows, in characters.
    std::vector<std::size_t> ColumnWidths() const;

    int m_columns = 1;
    std::vector<StringC> m_titles;
    std::vector<std::vector<StringC>> m_rows;
    int m_current = -1;
    int m_displaySetting = 0;
    OBS::SubjectC m_subject;
};

} // namespace GUI
