// The multi-column list: filling, selection and its bounds, and Up and Down in a table dialog.

#include "ControlsFixture.h"
#include "GuiKeys.h"
#include "GuiListCtrl.h"
#include "GuiTableDialog.h"
#include "HalAssert.h"

#include <gmock/gmock.h>

using namespace gui_test;
using ::testing::ElementsAre;

namespace {

// Fills a one-column list the way the application's lists do and selects the last row equal to `current`.
void fill(GUI::ListMultiColCtrlC& list, const std::vector<const wchar_t*>& rows, const wchar_t* current) {
    list.SetColumnFormat(GUI::ColumnFormatC(), 1);
    list.ApplySetting(0);
    list.SetColumnTitle(0, StringC(L"Project"));
    // Stays -1 when no row matches, and SelectRow takes -1 as no selection.
    int kept = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = list.InsertRow(static_cast<int>(i));
        list.SetCell(row, 0, StringC(rows[i]));
        // There is no break, so a later match replaces an earlier one and the last of several
        // equal rows is selected.
        if (std::wstring(rows[i]) == current) {
            kept = row;
        }
    }
    list.FinishUpdate();
    list.SelectRow(kept);
    list.ApplyDisplaySetting(3);
}

struct Table : GUI::TableDialogC {
    // The list exists as soon as the table does, so a test can fill it and attach observers before
    // the table is shown.
    GUI::ListMultiColCtrlC* list = new GUI::ListMultiColCtrlC();
    Table() { SetList(list); }
};

class ListCtrlTest : public ControlsTest {};

TEST_F(ListCtrlTest, RowsAreFilledInOrderAndTheChosenRowIsSelected) {
    GUI::ListMultiColCtrlC list;
    fill(list, {L"a.qv7mm", L"b.qv7mm", L"a.qv7mm"}, L"a.qv7mm");
    EXPECT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(list.GetCurrentRow(), 2); // the later of two equal rows
    EXPECT_EQ(list.GetCell(1, 0), StringC(L"b.qv7mm"));
    EXPECT_EQ(list.Describe(), "  Project\n  a.qv7mm\n  b.qv7mm\n> a.qv7mm");

    // Filling again adds to the rows there are; the application clears them first.
    fill(list, {}, L"none");
    // No rows were passed, so the three old ones remain; the selection is gone because nothing
    // equals "none".
    EXPECT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(list.GetCurrentRow(), -1);
    list.ClearRows();
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(list.GetCurrentRow(), -1);
    // Clearing the selection is allowed even on an empty list and raises no assertion, unlike the
    // -2 in the next test.
    list.SelectRow(-1);
    EXPECT_EQ(PLT::Assertions::count(), 0u);
}

TEST_F(ListCtrlTest, RowsAndColumnsOutOfRangeAreReportedAndChangeNothing) {
    GUI::ListMultiColCtrlC list;
    fill(list, {L"x", L"y"}, L"y");
    // With two rows and one column, each of the next six calls is just outside what is allowed,
    // and each adds one assertion to the count of 6 below.
    list.SelectRow(2);
    list.SelectRow(-2);
    list.SetCell(5, 0, StringC(L"z"));
    list.SetCell(0, 1, StringC(L"z"));
    EXPECT_EQ(list.InsertRow(4), -1);
    list.SetColumnFormat(GUI::ColumnFormatC(), 0);
    EXPECT_EQ(PLT::Assertions::count(), 6u);
    EXPECT_EQ(list.GetCurrentRow(), 1);
    EXPECT_EQ(list.GetRowCount(), 2);
    EXPECT_EQ(list.GetColumnCount(), 1);
    EXPECT_EQ(list.GetCell(0, 0), StringC(L"x"));
}

TEST_F(ListCtrlTest, InsertingBeforeTheCurrentRowKeepsItsRow) {
    GUI::ListMultiColCtrlC list;
    fill(list, {L"x", L"y"}, L"y");
    // The new row 0 moves "y" from row 1 to row 2, and the current row moves along with it.
    list.SetCell(list.InsertRow(0), 0, StringC(L"w"));
    EXPECT_EQ(list.GetCurrentRow(), 2);
    EXPECT_EQ(list.GetCell(2, 0), StringC(L"y"));
}

TEST_F(ListCtrlTest, UpAndDownMoveTheCurrentRowOfATableDialog) {
    auto* table = new Table();
    // No row is empty, so the table starts without a current row.
    fill(*table->list, {L"one", L"two", L"three"}, L"");
    Listener listener;
    // Attached after the filling, so the selection made by fill() is not among the notifications
    // counted.
    table->list->GetSubject()->Attach(&listener.observer);
    show(table);
    struct Step {
        int key;
        int row;
    };
    // From none, Down takes the first row; the ends hold.
    const Step steps[] = {{GUI::KEY_DOWN, 0}, {GUI::KEY_DOWN, 1}, {GUI::KEY_DOWN, 2}, {GUI::KEY_DOWN, 2},
                          {GUI::KEY_UP, 1},   {GUI::KEY_UP, 0},   {GUI::KEY_UP, 0}};
    for (const Step& s : steps) {
        driver().press(s.key);
        EXPECT_EQ(table->list->GetCurrentRow(), s.row);
    }
    // Seven presses, but the third Down and the third Up hit an end and change nothing, so only
    // five notify.
    EXPECT_EQ(listener.seen.size(), 5u);
    EXPECT_EQ(table->GetList(), table->list);
}

TEST_F(ListCtrlTest, ATableDialogReplacesItsListAndRefusesOneHeldElsewhere) {
    auto* table = new Table();
    auto* second = new GUI::ListMultiColCtrlC();
    // The new list takes the place of the first one, which is why the line count stays at 1.
    EXPECT_TRUE(table->SetList(second));
    EXPECT_EQ(table->GetList(), second);
    EXPECT_EQ(table->GetLineCount(), 1);
    GUI::TableDialogC other;
    // The list already sits in the first table, and a refused call leaves it there.
    EXPECT_FALSE(other.SetList(second));
    EXPECT_FALSE(other.SetList(nullptr));
    show(table);
    EXPECT_EQ(table->GetFocusedLine(), second);
}

} // namespace
