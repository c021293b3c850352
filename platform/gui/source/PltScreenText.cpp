/*
 * Renders the current screen as rows of text: title, dialog lines, message box, status and
 * function keys. Each row is built from the state of the GUI manager and the shown dialogs at the
 * moment of the call, and rows of a drawing also carry a pointer to it. The public functions build
 * on each other, from rows with pointers to plain lines to one string. An exception while
 * rendering the screen or the message box becomes a row that says so.
 */
#include "PltScreenText.h"

#include "GmpDateTime.h"
#include "GuiDrawCtrl.h"
#include "GuiEditableLine.h"
#include "GuiInternal.h"
#include "GuiKeys.h"
#include "GuiLineSupport.h"
#include "GuiListCtrl.h"
#include "GuiManager.h"
#include "GuiMenuDialog.h"
#include "GuiMessageDialog.h"
#include "HalAssert.h"
#include "HalUnicode.h"
#include "PltClock.h"
#include "PltConfig.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace PLT {
namespace {

constexpr const char* kRule = "----------------------------------------";
constexpr std::size_t kTitleWidth = 32;
constexpr std::size_t kKeySlot = 10;

std::string utf8(const StringC& text) {
    return NarrowUtf8(text.StdString());
}

std::size_t columns(const std::string& text) {
    // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 means code points: a
    // two-byte letter such as 0xC3 0xA9 counts once. Padding by size() would shift the columns
    // after such a letter.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string trimmed(std::string row) {
    while (!row.empty() && (row.back() == ' ' || row.back() == '\r')) {
        row.pop_back();
    }
    return row;
}

std::string padded(const std::string& text, std::size_t width) {
    const std::size_t used = columns(text);
    // Text that fills or exceeds the width still gets one space, so neighbours do not run
    // together. At width 10, "F1 Store" gets two spaces, and a label of 12 columns gets one.
    return used >= width ? text + " " : text + std::string(width - used, ' ');
}

// The text split at line feeds.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // The part after the last line feed is kept even when empty: "a\n" gives "a" and "", and
        // an empty text gives one empty part. So a line without content still takes up a row.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

const char* modeMark(const GUI::BaseCtrlC& line) {
    const auto* editable = dynamic_cast<const GUI::EditableLineC*>(&line);
    // Lines that cannot be edited, like unknown modes, get a blank, which keeps the contents
    // aligned.
    if (!editable) {
        return " ";
    }
    switch (editable->GetLineMode()) {
        case GUI::LINE_INACTIVE:
            return "\u00B7";
        case GUI::LINE_READ_ONLY:
            return "=";
        case GUI::LINE_EDITABLE:
            return "*";
        default:
            return " ";
    }
}

// The content rows of a line, without marks.
std::vector<std::string> contentRows(const GUI::BaseCtrlC& line, const ScreenOptions& options) {
    const auto* list = dynamic_cast<const GUI::ListMultiColCtrlC*>(&line);
    if (!list) {
        return split(line.Describe());
    }
    std::vector<std::string> rows;
    if (const std::string label = list->LabelRow(); !label.empty()) {
        rows.push_back(label);
    }
    if (const std::string titles = list->TitleRow(); !titles.empty()) {
        rows.push_back(titles);
    }
    const int count = list->RowCount();
    // At least one row is shown, even if the options ask for none.
    const int shown = std::max(options.listRows, 1);
    const int current = list->CurrentRow();
    // The window starts at the top until the current row would fall out of it, then keeps that row
    // last. With 5 rows shown and current row 7, first is 3 and the rows 3 to 7 appear.
    const int first = current < shown ? 0 : current - shown + 1;
    for (const std::string& row : list->TextRows(first, shown)) {
        rows.push_back(row);
    }
    // Only a list longer than the window gets this footer. It counts from 1, so the window from
    // row 3 in a list of 20 reads "(rows 4-8 of 20)".
    if (count > shown) {
        rows.push_back("(rows " + std::to_string(first + 1) + "-" +
                       std::to_string(std::min(count, first + shown)) + " of " + std::to_string(count) + ")");
    }
    return rows;
}

std::string timeText() {
    // The time is the configured start plus the program's clock, so it moves only as that clock
    // does.
    const DateTimeParts t = splitDateTime(Config::startDateTime() + Clock::now());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

void titleRows(std::vector<ScreenRow>& rows, GUI::BaseDialogC* shown) {
    const GUI::GuiManagerC& manager = GUI::GetGuiManager();
    std::string title = padded(utf8(manager.GetScreenTitle()), kTitleWidth) + timeText();
    if (manager.IsBusy()) {
        title += " BUSY";
    }
    rows.push_back({title});
    if (const auto* standard = dynamic_cast<const GUI::StandardDialogC*>(shown);
        standard && !standard->GetCaption().IsEmpty()) {
        rows.push_back({utf8(standard->GetCaption())});
    }
    if (const auto* tabbed = dynamic_cast<const GUI::TabbedDialogC*>(shown)) {
        std::string tabs;
        const GUI::BaseDialogC* current = tabbed->GetCurrentPageDialog();
        // A null page ends the loop. The current page stands in brackets, so two tabs with the
        // second one current read "A [B]".
        for (int i = 0; const GUI::BaseDialogC* page = tabbed->GetPage(i); ++i) {
            const std::string tab = utf8(tabbed->GetPageTitle(i));
            tabs += (i > 0 ? " " : "") + (page == current ? "[" + tab + "]" : tab);
        }
        rows.push_back({tabs});
    }
}

void menuRows(std::vector<ScreenRow>& rows, const GUI::BaseDialogC* dialog) {
    const auto* menu = dynamic_cast<const GUI::MenuDialogC*>(dialog);
    if (!menu) {
        return;
    }
    const int active = menu->GetActiveEntry();
    for (int i = 0; i < menu->GetEntryCount(); ++i) {
        // The active entry is found by its entry index, whereas the number printed is the position
        // in the menu, counted from 1.
        rows.push_back({std::string(menu->GetEntryIndex(i) == active ? "> " : "  ") + std::to_string(i + 1) +
                        " " + utf8(menu->GetEntryText(i))});
    }
}

void dialogLineRows(std::vector<ScreenRow>& rows, const GUI::BaseDialogC* dialog,
                    const ScreenOptions& options) {
    if (!dialog) {
        return;
    }
    menuRows(rows, dialog);
    const GUI::BaseCtrlC* focused = dialog->GetFocusedLine();
    for (int i = 0; i < dialog->GetLineCount(); ++i) {
        const GUI::BaseCtrlC* line = dialog->GetLine(i);
        if (!line) {
            continue;
        }
        // Null for a line that is not a drawing; otherwise all rows of the line carry the pointer,
        // so a reader of the rows can find the drawing they belong to.
        const auto* drawing = dynamic_cast<const GUI::DrawCtrlC*>(line);
        for (const std::string& text : lineRows(*line, line == focused, options)) {
            rows.push_back({text, drawing});
        }
    }
}

std::string answerName(int answer, const GUI::MessageDialogC& dialog) {
    switch (answer) {
        case GUI::MSGRES_OK:
            return "1 OK";
        case GUI::MSGRES_CANCEL:
            return "2 ESC";
        case GUI::MSGRES_YES:
            return "4 YES";
        case GUI::MSGRES_NO:
            return "5 NO";
        default:
            break;
    }
    // The remaining answers are taken as function keys, counted from MSGRES_F1: MSGRES_F1 + 2
    // gives key 2 and is printed as F3, followed by its label if it has one.
    const int key = answer - GUI::MSGRES_F1;
    const std::string label = utf8(dialog.GetFunctionKey(key).label);
    return std::to_string(answer) + " F" + std::to_string(key + 1) + (label.empty() ? "" : " " + label);
}

std::vector<std::string> boxRows() {
    const GUI::MessageDialogC* modal = GUI::GetGuiManager().GetModalDialog();
    if (!modal) {
        return {};
    }
    std::vector<std::string> rows;
    const std::string title = utf8(modal->GetTitle());
    rows.push_back("+-- [" + std::to_string(modal->GetNumber()) + "] type " +
                   std::to_string(modal->GetType()) + (title.empty() ? "" : " " + title));
    for (const std::string& part : split(utf8(modal->GetText()))) {
        // Trimming turns an empty text row into a bare "|", so blank rows inside a message stay
        // visible.
        rows.push_back(trimmed("| " + part));
    }
    std::string answers;
    for (int answer : modal->GetAcceptedAnswers()) {
        answers += (answers.empty() ? "" : ", ") + answerName(answer, *modal);
    }
    rows.push_back("| answers: " + answers);
    rows.push_back("+--");
    return rows;
}

std::string statusText(const GUI::BaseDialogC* shown, const GUI::BaseDialogC* page) {
    // The page's message comes first, then that of the dialog around it; the last recorded
    // assertion appears only when both are empty.
    if (page && !page->GetMsg().IsEmpty()) {
        return utf8(page->GetMsg());
    }
    if (shown && !shown->GetMsg().IsEmpty()) {
        return utf8(shown->GetMsg());
    }
    const std::vector<AssertionRecord> assertions = Assertions::all();
    if (assertions.empty()) {
        return {};
    }
    const AssertionRecord& last = assertions.back();
    return "ASSERT " + last.expression + " (" + last.source + ":" + std::to_string(last.line) + ")";
}

void keyRows(std::vector<ScreenRow>& rows, const ScreenOptions& options) {
    const std::vector<GUI::FunctionKeyC> bar = GUI::GetGuiManager().GetKeyBar();
    for (int level = 0; level < 2; ++level) {
        // The marker stands before the level that the options select, the shifted one if
        // shiftLevel is set.
        std::string row = (level == 1) == options.shiftLevel ? ">" : " ";
        for (int key = 0; key < GUI::FUNCTION_KEY_COUNT / 2; ++key) {
            // The shifted keys take the second half of the bar. If FUNCTION_KEY_COUNT were 12, S1
            // would be at 1 * 12 / 2 + 0 = 6.
            const std::size_t at = static_cast<std::size_t>(level * GUI::FUNCTION_KEY_COUNT / 2 + key);
            const std::string name = (level == 0 ? "F" : "S") + std::to_string(key + 1);
            // A key that is inactive, or beyond the end of a short bar, shows its bare name, so
            // both rows keep their slots.
            const std::string label = at < bar.size() && bar[at].active ? utf8(bar[at].label) : std::string();
            row += padded(label.empty() ? name : name + " " + label, kKeySlot);
        }
        rows.push_back({trimmed(row)});
    }
}

std::vector<ScreenRow> render(const ScreenOptions& options) {
    std::vector<ScreenRow> rows;
    GUI::BaseDialogC* shown = GUI::GetGuiManager().GetShownDialog();
    GUI::BaseDialogC* page = GUI::GetGuiManager().GetShownPage();
    titleRows(rows, shown);
    rows.push_back({kRule});
    if (!shown) {
        rows.push_back({"(no dialog)"});
    } else {
        dialogLineRows(rows, shown, options);
        // Without a separate page both pointers are the same, and the lines must not appear twice.
        // A null page adds nothing.
        if (page != shown) {
            dialogLineRows(rows, page, options);
        }
    }
    if (options.messageBox) {
        for (std::string& row : boxRows()) {
            rows.push_back({std::move(row)});
        }
    }
    rows.push_back({kRule});
    // Added even when the status is empty, so the key rows keep their distance from the rule.
    rows.push_back({trimmed(statusText(shown, page))});
    keyRows(rows, options);
    return rows;
}

} // namespace

std::vector<std::string> lineRows(const GUI::BaseCtrlC& line, bool focused, const ScreenOptions& options) {
    GUI::detail::QuietJournal quiet;
    std::vector<std::string> rows;
    // Focus mark, mode mark and a space make three columns, the same as the indent of the rows
    // that follow, so the content lines up.
    const std::string marks = std::string(focused ? ">" : " ") + modeMark(line) + " ";
    for (const std::string& content : contentRows(line, options)) {
        rows.push_back(trimmed((rows.empty() ? marks : std::string("   ")) + content));
    }
    return rows;
}

std::vector<ScreenRow> screenRows(const ScreenOptions& options) {
    GUI::detail::QuietJournal quiet;
    try {
        return render(options);
    } catch (const std::exception& e) {
        // Rows finished before the exception are lost with it; the caller gets this single row in
        // place of half a screen.
        return {{std::string("(screen incomplete: ") + e.what() + ")"}};
    } catch (...) {
        return {{"(screen incomplete)"}};
    }
}

std::vector<std::string> screenLines(const ScreenOptions& options) {
    std::vector<std::string> lines;
    for (ScreenRow& row : screenRows(options)) {
        lines.push_back(std::move(row.text));
    }
    return lines;
}

std::string screenText(const ScreenOptions& options) {
    std::string text;
    for (const std::string& line : screenLines(options)) {
        // Each row ends in a line feed, the last one too.
        text += line + "\n";
    }
    return text;
}

std::vector<std::string> messageBoxRows() {
    GUI::detail::QuietJournal quiet;
    try {
        return boxRows();
    } catch (...) {
        return {"(message incomplete)"};
    }
}

std::vector<GUI::DrawCtrlC*> shownDrawings() {
    std::vector<GUI::DrawCtrlC*> drawings;
    GUI::BaseDialogC* shown = GUI::GetGuiManager().GetShownDialog();
    GUI::BaseDialogC* page = GUI::GetGuiManager().GetShownPage();
    // The page goes first because Driver::paint takes the first drawing found.
    std::vector<GUI::BaseDialogC*> dialogs{page};
    if (shown != page) {
        dialogs.push_back(shown);
    }
    for (GUI::BaseDialogC* dialog : dialogs) {
        // Either dialog may be null; the test in the condition then skips it.
        for (int i = 0; dialog && i < dialog->GetLineCount(); ++i) {
            if (auto* drawing = dynamic_cast<GUI::DrawCtrlC*>(dialog->GetLine(i))) {
                drawings.push_back(drawing);
            }
        }
    }
    return drawings;
}

} // namespace PLT
