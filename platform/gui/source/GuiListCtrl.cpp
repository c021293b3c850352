/*
 * Keeps a table of text cells with column titles and a current row, and renders it as aligned
 * plain text. Each row holds exactly m_columns cells, which the rendering relies on when it
 * indexes them, so the column count is set first, then rows are inserted, then cells filled. The
 * current row is an index, or -1 for none, and is adjusted when rows are inserted or cleared. Only
 * a move by key notifies observers; SelectRow changes the row silently.
 */
#include "GuiListCtrl.h"

#include "GuiCall.h"
#include "GuiKeys.h"
#include "GuiLineSupport.h"
#include "HalAssert.h"
#include "HalUnicode.h"

#include <algorithm>

namespace GUI {

using detail::note;

namespace {

// Counts code points by skipping UTF-8 continuation bytes, whose top bits are 10. A degree sign
// takes two bytes but counts as 1, so padding by bytes would misalign its column.
std::size_t width(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// Needs a width for each cell, no smaller than the cell: the subtraction is unsigned and would
// wrap to a huge padding. Widths 4 and 1 turn "ab" and "c" into "ab   | c".
std::string joined(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            row += " | ";
        }
        row += cells[i];
        if (i + 1 < cells.size()) {
            row.append(widths[i] - width(cells[i]), ' ');
        }
    }
    // The last cell gets no padding, but an empty one leaves the blank of its separator behind.
    while (!row.empty() && row.back() == ' ') {
        row.pop_back();
    }
    return row;
}

} // namespace

ListMultiColCtrlC::ListMultiColCtrlC() {
    SetCtrlId(0);
}

ListMultiColCtrlC::~ListMultiColCtrlC() = default;

bool ListMultiColCtrlC::EnterCall(const char* method, const std::string& arguments,
                                  const std::string& result) const {
    const std::string name = detail::lineName(*this);
    return detail::enter("GUI", std::string("ListMultiColCtrlC::") + method,
                         arguments.empty() ? name : name + ", " + arguments, result);
}

// The caller's number goes into the assertion and tells which check failed.
bool ListMultiColCtrlC::ValidRow(int row, int line) const {
    if (row >= 0 && row < RowCount()) {
        return true;
    }
    HAL_Assert("row in range", row, RowCount(), "GUI_ListMultiColCtrl", line);
    return false;
}

bool ListMultiColCtrlC::ValidColumn(int column, int line) const {
    if (column >= 0 && column < m_columns) {
        return true;
    }
    HAL_Assert("column in range", column, m_columns, "GUI_ListMultiColCtrl", line);
    return false;
}

void ListMultiColCtrlC::SetColumnFormat(const ColumnFormatC&, int count) {
    if (!EnterCall("SetColumnFormat", PLT::journalText(count))) {
        return;
    }
    if (count < 1) {
        HAL_Assert("count > 0", count, 0, "GUI_ListMultiColCtrl", 1);
        return;
    }
    m_columns = count;
    m_titles.resize(static_cast<std::size_t>(count));
    // Existing rows follow the new count. Going from 4 columns to 2 discards the cells on the
    // right, and going back to 4 adds empty ones.
    for (auto& cells : m_rows) {
        cells.resize(static_cast<std::size_t>(count));
    }
    Invalidate();
}

void ListMultiColCtrlC::ApplySetting(int setting) {
    EnterCall("ApplySetting", PLT::journalText(setting));
}

void ListMultiColCtrlC::SetColumnTitle(int column, const StringC& title) {
    if (EnterCall("SetColumnTitle", PLT::journalArgs(column, title.StdString())) && ValidColumn(column, 2)) {
        // The titles can be fewer than m_columns until SetColumnFormat has run, so they are
        // brought to size before indexing.
        m_titles.resize(static_cast<std::size_t>(m_columns));
        m_titles[static_cast<std::size_t>(column)] = title;
        Invalidate();
    }
}

StringC ListMultiColCtrlC::GetColumnTitle(int column) const {
    return column >= 0 && column < static_cast<int>(m_titles.size())
               ? m_titles[static_cast<std::size_t>(column)]
               : StringC();
}

int ListMultiColCtrlC::InsertRow(int row) {
    // A row equal to RowCount() is valid and appends. The check runs before EnterCall so that the
    // journal entry can carry the result.
    const bool valid = row >= 0 && row <= RowCount();
    if (!EnterCall("InsertRow", PLT::journalText(row), PLT::journalText(valid ? row : -1))) {
        return -1;
    }
    if (!valid) {
        HAL_Assert("row in range", row, RowCount(), "GUI_ListMultiColCtrl", 3);
        return -1;
    }
    m_rows.insert(m_rows.begin() + row, std::vector<StringC>(static_cast<std::size_t>(m_columns)));
    // With row 2 current, an insert at 1 makes it 3 and an insert at 3 leaves it at 2. No current
    // row, -1, stays as it is because a valid row is at least 0.
    if (m_current >= row) {
        ++m_current; // the current row stays the same row
    }
    Invalidate();
    return row;
}

void ListMultiColCtrlC::SetCell(int row, int column, const StringC& text) {
    // The checks run left to right and stop at the first failure, so the cell is reached only with
    // both indexes in range.
    if (EnterCall("SetCell", PLT::journalArgs(row, column, text.StdString())) && ValidRow(row, 4) &&
        ValidColumn(column, 5)) {
        m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
        Invalidate();
    }
}

// Unlike SetCell, gives an empty text for a bad index without an assertion or a journal entry.
StringC ListMultiColCtrlC::GetCell(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_columns) {
        return StringC();
    }
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int ListMultiColCtrlC::GetRowCount() const {
    EnterCall("GetRowCount", {}, PLT::journalText(RowCount()));
    return RowCount();
}

void ListMultiColCtrlC::ClearRows() {
    if (EnterCall("ClearRows")) {
        m_rows.clear();
        m_current = -1;
        Invalidate();
    }
}

void ListMultiColCtrlC::FinishUpdate() {
    EnterCall("FinishUpdate");
}

void ListMultiColCtrlC::SelectRow(int row) {
    if (!EnterCall("SelectRow", PLT::journalText(row))) {
        return;
    }
    // -1 is allowed and means that no row is current.
    if (row != -1 && !ValidRow(row, 6)) {
        return;
    }
    m_current = row;
    Invalidate();
}

int ListMultiColCtrlC::GetCurrentRow() const {
    EnterCall("GetCurrentRow", {}, PLT::journalText(m_current));
    return m_current;
}

void ListMultiColCtrlC::ApplyDisplaySetting(int setting) {
    if (EnterCall("ApplyDisplaySetting", PLT::journalText(setting))) {
        m_displaySetting = setting;
    }
}

bool ListMultiColCtrlC::OnKeyEvent(int code) {
    if ((code != KEY_UP && code != KEY_DOWN) || m_rows.empty()) {
        return false;
    }
    const int last = RowCount() - 1;
    int next = 0;
    // Without a current row, Down enters at the first row and Up at the last.
    if (m_current < 0) {
        next = code == KEY_DOWN ? 0 : last;
    } else {
        // Stops at the ends without wrapping: in a list of 5 rows, Down on row 4 stays on 4. The
        // key still counts as used, but nothing is redrawn or notified.
        next = std::clamp(m_current + (code == KEY_DOWN ? 1 : -1), 0, last);
    }
    if (next != m_current) {
        m_current = next;
        note("GUI", "Input::Row", detail::argsOf(detail::lineName(*this), next));
        Invalidate();
        // Sent after m_current is set, so an observer that calls GetCurrentRow gets the new row.
        m_subject.Notify(LIST_ROW_CHANGED, next);
    }
    return true;
}

// Measures the titles and all rows, not just those being shown, so the columns keep their places
// whichever part TextRows returns.
std::vector<std::size_t> ListMultiColCtrlC::ColumnWidths() const {
    std::vector<std::size_t> widths(static_cast<std::size_t>(m_columns), 0);
    for (int c = 0; c < m_columns; ++c) {
        std::size_t w = width(PLT::NarrowUtf8(GetColumnTitle(c).StdString()));
        for (const auto& cells : m_rows) {
            w = std::max(w, width(PLT::NarrowUtf8(cells[static_cast<std::size_t>(c)].StdString())));
        }
        widths[static_cast<std::size_t>(c)] = w;
    }
    return widths;
}

std::string ListMultiColCtrlC::TitleRow() const {
    std::vector<std::string> titles;
    bool any = false;
    for (int c = 0; c < m_columns; ++c) {
        titles.push_back(PLT::NarrowUtf8(GetColumnTitle(c).StdString()));
        any = any || !titles.back().empty();
    }
    // The two blanks match the row mark that TextRows puts in front, keeping titles above their
    // columns. With no title set the result is empty, and Describe leaves the line out.
    return any ? "  " + joined(titles, ColumnWidths()) : std::string();
}

std::vector<std::string> ListMultiColCtrlC::TextRows(int first, int count) const {
    const std::vector<std::size_t> widths = ColumnWidths();
    std::vector<std::string> rows;
    // The sum is made in long long so that a large count cannot overflow. With 10 rows, first 8
    // and count 5 give 13, cut to 10, so rows 8 and 9 are returned. A negative first uses up part
    // of the count: -2 and 5 give rows 0 to 2.
    const int end =
        static_cast<int>(std::min<long long>(RowCount(), static_cast<long long>(first) + std::max(count, 0)));
    for (int r = std::max(first, 0); r < end; ++r) {
        std::vector<std::string> cells;
        for (const StringC& cell : m_rows[static_cast<std::size_t>(r)]) {
            cells.push_back(PLT::NarrowUtf8(cell.StdString()));
        }
        rows.push_back((r == m_current ? "> " : "  ") + joined(cells, widths));
    }
    return rows;
}

std::string ListMultiColCtrlC::Describe() const {
    std::string text = LabelRow();
    const std::string titles = TitleRow();
    if (!titles.empty()) {
        text += (text.empty() ? "" : "\n") + titles;
    }
    for (const std::string& row : TextRows(0, RowCount())) {
        // The line break goes in front of a part only when text precedes it, so a missing label or
        // title row leaves no blank line.
        text += (text.empty() ? "" : "\n") + row;
    }
    return text;
}

} // namespace GUI
