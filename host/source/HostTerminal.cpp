/*
 * Shows the application on a curses screen and feeds it keys and time. A round of Terminal::run()
 * draws the platform's screen, waits briefly for a key, posts it and moves the virtual clock on by
 * the real time that has passed. Message boxes arrive through the modal handler askModal(), which
 * draws and reads in a loop of its own until it can return an answer. Ctrl-K leads to prompt(),
 * which runs one script command. Both waits hold the clock by setting m_last to the present when
 * they end.
 */
#include "HostTerminal.h"

#include "GuiDrawCtrl.h"
#include "GuiKeys.h"
#include "GuiManager.h"
#include "GuiMessageDialog.h"
#include "HalUnicode.h"
#include "HostScript.h"
#include "HostSvg.h"
#include "PltDriver.h"
#include "PltEventQueue.h"
#include "PltScreenText.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstring>
#include <sstream>

// The platform's key codes, taken before curses defines macros of the same names.
namespace {
// Once curses.h is included, GUI::KEY_UP would be rewritten by the macro and no longer compile.
// Names that curses does not define, such as KEY_BACK and KEY_F1, are used directly further down.
constexpr int kKeyUp = GUI::KEY_UP;
constexpr int kKeyDown = GUI::KEY_DOWN;
constexpr int kKeyLeft = GUI::KEY_LEFT;
constexpr int kKeyRight = GUI::KEY_RIGHT;
constexpr int kKeyPageDown = GUI::KEY_PAGE_DOWN;
constexpr int kKeyPageUp = GUI::KEY_PAGE_UP;
constexpr int kKeyEnter = GUI::KEY_ENTER;
constexpr int kKeyBackspace = GUI::KEY_BACKSPACE;
} // namespace

#include <curses.h>
#include <langinfo.h>

namespace HOST {

namespace {

// A control key sends its letter's place in the alphabet, and K is the eleventh.
constexpr int kCtrlK = 11;
constexpr int kEsc = 27;
// How long getch waits for a key, milliseconds; also the host's loop period.
constexpr int kKeyWaitMs = 20;
// Rows a drawing takes on the terminal at most.
constexpr int kDrawingRows = 12;
// Where a message box is drawn: below the title and its rule, a little in from the left.
constexpr int kBoxTop = 2;
constexpr int kBoxLeft = 2;

using Clock = std::chrono::steady_clock;

// Terminal columns of a UTF-8 text: one per character.
std::size_t columnsOf(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx and are not counted, so "ä" with its two bytes is
    // one column. A character that the terminal shows two columns wide still counts as one.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Holds the session by reference, so the session has to outlive it.
class Terminal {
public:
    explicit Terminal(Session& session) : m_session(session) {}

    int run();

private:
    void draw();
    void drawRows(const std::vector<PLT::ScreenRow>& rows);
    void drawMessageBox(const std::vector<std::string>& rows);
    bool handleKey(wint_t key, bool isKeyCode);
    void prompt();
    int askModal(GUI::MessageDialogC& dialog);
    void advanceClock();

    Session& m_session;
    PLT::Driver m_driver; // the acts of the Ctrl-K prompt
    bool m_utf8 = false;
    // The shift level for F1 to F6. F7 flips it, and it stays until F7 comes again.
    bool m_shift = false;
    std::string m_note; // the answer of the last prompt
    // The real time up to which the virtual clock has been moved.
    Clock::time_point m_last = Clock::now();
};

int Terminal::run() {
    // Comes first because both nl_langinfo and curses go by the locale. In the default "C" locale
    // the UTF-8 test below would fail and accented keys could not be read as characters.
    setlocale(LC_ALL, "");
    m_utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    initscr();
    // Raw mode hands over Ctrl-C and its like as plain characters instead of turning them into
    // signals.
    raw();
    noecho();
    keypad(stdscr, TRUE);
    // curses waits this many milliseconds to tell a lone ESC from the start of a key sequence, so
    // the ESC key answers without a noticeable delay.
    set_escdelay(25);
    curs_set(0);
    timeout(kKeyWaitMs);
    // The handler captures `this`, so it is taken out again below before run() returns and the
    // object goes away.
    GUI::GetGuiManager().SetModalHandler([this](GUI::MessageDialogC& dialog) { return askModal(dialog); });
    m_last = Clock::now();
    while (m_session.running()) {
        draw();
        wint_t key = 0;
        const int kind = get_wch(&key);
        // ERR is the normal result when no key came within the wait. The round then goes on, so
        // the clock moves without input.
        if (kind != ERR) {
            handleKey(key, kind == KEY_CODE_YES);
        }
        advanceClock();
    }
    GUI::GetGuiManager().SetModalHandler(nullptr);
    endwin();
    return EXIT_OK;
}

void Terminal::advanceClock() {
    const Clock::time_point now = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_last).count();
    // The clock moves in whole ticks of 10 ms; the rest waits for the next round.
    const long long ticks = elapsed / 10;
    // After 27 ms there are 2 ticks: the virtual clock and m_last move by 20 ms, and the other 7
    // ms count in the next round.
    if (ticks > 0) {
        // Moved before advance(), because a message box opened in there sets m_last to the present
        // itself. Adding the ticks afterwards would put it ahead of the real time.
        m_last += std::chrono::milliseconds(ticks * 10);
        PLT::EventQueue::advance(ticks * 10);
    }
    // Runs even when no tick was due, so a key posted in this round takes effect before the next
    // drawing.
    PLT::EventQueue::runUntilIdle();
}

void Terminal::draw() {
    erase();
    // Only the hint is drawn on a small terminal, but run() goes on reading keys and moving the
    // clock.
    if (COLS < MIN_COLUMNS || LINES < MIN_ROWS) {
        mvaddstr(0, 0, "Enlarge the terminal");
        std::ostringstream size;
        size << "to at least " << MIN_COLUMNS << " x " << MIN_ROWS;
        mvaddstr(1, 0, size.str().c_str());
        refresh();
        return;
    }
    PLT::ScreenOptions options;
    options.shiftLevel = m_shift;
    // A list gets what the terminal has beyond 16 rows, but at least 3: 24 lines give 8.
    options.listRows = std::max(3, LINES - 16);
    // Left out of the page because drawMessageBox() lays the box over it afterwards.
    options.messageBox = false;
    drawRows(PLT::screenRows(options));
    drawMessageBox(PLT::messageBoxRows());
    if (!m_note.empty()) {
        mvaddnstr(LINES - 1, 0, m_note.c_str(), COLS - 1);
    }
    refresh();
}

void Terminal::drawRows(const std::vector<PLT::ScreenRow>& rows) {
    int y = 0;
    // The bottom row is kept free for the note and the prompt.
    const int last = LINES - 1;
    for (std::size_t i = 0; i < rows.size() && y < last; ++i) {
        const PLT::ScreenRow& row = rows[i];
        if (row.drawing) {
            // The drawing leaves one row for each entry that follows it. With 24 lines, starting
            // at row 2 with 12 entries to come, it gets 23 - 2 - 12 = 9 rows; with 8 to come it
            // would be 13, which the limit cuts to 12.
            const int left = static_cast<int>(rows.size() - i - 1);
            const int height = std::max(1, std::min(kDrawingRows, last - y - left));
            for (const std::string& cells :
                 canvasToBraille(row.drawing->GetCanvas(), COLS - 1, height, m_utf8)) {
                mvaddstr(y++, 0, cells.c_str());
            }
            continue;
        }
        // A '>' in the first column marks the focused line, which is shown in reverse.
        const bool focused = !row.text.empty() && row.text[0] == '>';
        if (focused) {
            attron(A_REVERSE);
        }
        mvaddnstr(y++, 0, row.text.c_str(), COLS - 1);
        if (focused) {
            attroff(A_REVERSE);
        }
    }
}

// The open message box over the page's lines, just below the title, on a blank field a column wider on
// each side: in sight whatever the page holds until it is answered, with the key rows (the box's keys)
// left free below it where there is room.
void Terminal::drawMessageBox(const std::vector<std::string>& rows) {
    if (rows.empty()) {
        return;
    }
    std::size_t width = 0;
    for (const std::string& row : rows) {
        width = std::max(width, columnsOf(row));
    }
    const int boxWidth = std::min(static_cast<int>(width) + 2, COLS - 1);
    const int boxHeight = std::min(static_cast<int>(rows.size()), LINES - 1);
    // The box moves up when it would reach the bottom row. On 24 lines a box of 8 rows stands at
    // row 2, one of 22 rows at 23 - 22 = 1.
    const int top = std::min(kBoxTop, std::max(0, LINES - 1 - boxHeight));
    const int left = std::min(kBoxLeft, std::max(0, COLS - 1 - boxWidth));
    attron(A_BOLD);
    for (int i = 0; i < boxHeight; ++i) {
        const std::string& row = rows[static_cast<std::size_t>(i)];
        // Padded to the widest row, so that no text of the page shows through beside a shorter
        // one. The padding counts columns and not bytes, or rows with accented letters would come
        // out too short.
        const std::string line = " " + row + std::string(width - columnsOf(row), ' ') + " ";
        mvaddnstr(top + i, left, line.c_str(), COLS - left - 1);
    }
    attroff(A_BOLD);
}

// Posts the platform's code for one key and tells whether the key had a meaning. A posted key is
// worked off later, in advanceClock().
bool Terminal::handleKey(wint_t key, bool isKeyCode) {
    GUI::GuiManagerC& gui = GUI::GetGuiManager();
    // The answer of the last prompt stays in view until the next key. It is cleared before the key
    // is handled, so that prompt() can leave a new one.
    m_note.clear();
    if (isKeyCode) {
        if (key >= static_cast<wint_t>(KEY_F(1)) && key <= static_cast<wint_t>(KEY_F(18))) {
            bool shift = false;
            const int code = functionKeyCode(static_cast<int>(key - KEY_F0), m_shift, shift);
            // 0 means there is nothing to post, as for F7, which has changed m_shift.
            if (code) {
                gui.PostKey(code, shift);
            }
            return true;
        }
        switch (key) {
            case KEY_UP:
                gui.PostKey(kKeyUp);
                return true;
            case KEY_DOWN:
                gui.PostKey(kKeyDown);
                return true;
            case KEY_LEFT:
                gui.PostKey(kKeyLeft);
                return true;
            case KEY_RIGHT:
                gui.PostKey(kKeyRight);
                return true;
            case KEY_NPAGE:
                gui.PostKey(kKeyPageDown);
                return true;
            case KEY_PPAGE:
                gui.PostKey(kKeyPageUp);
                return true;
            case KEY_ENTER:
                gui.PostKey(kKeyEnter);
                return true;
            case KEY_BACKSPACE:
                gui.PostKey(kKeyBackspace);
                return true;
            default:
                return false;
        }
    }
    switch (key) {
        case kEsc:
            gui.PostKey(GUI::KEY_BACK);
            return true;
        case '\n':
        case '\r':
            gui.PostKey(kKeyEnter);
            return true;
        case '\t':
            gui.PostKey(GUI::KEY_NEXT_TAB);
            return true;
        // Terminals differ in what Backspace sends: 127, 8 or the key code handled above.
        case 127:
        case 8:
            gui.PostKey(kKeyBackspace);
            return true;
        case kCtrlK:
            prompt();
            return true;
        default:
            break;
    }
    // Digits have platform codes of their own, while other printable characters are posted below
    // under their character code.
    if (key >= L'0' && key <= L'9') {
        gui.PostKey(GUI::KEY_DIGIT_0 + static_cast<int>(key - L'0'));
        return true;
    }
    if (key >= 0x20) {
        gui.PostKey(static_cast<int>(key));
        return true;
    }
    return false;
}

// Reads one script command on the bottom row and runs it.
void Terminal::prompt() {
    std::wstring text;
    // Reading blocks from here on, so the application stands still while a command is typed.
    timeout(-1);
    curs_set(1);
    for (;;) {
        const std::string shown = "> " + PLT::NarrowUtf8(text);
        move(LINES - 1, 0);
        clrtoeol();
        mvaddnstr(LINES - 1, 0, shown.c_str(), COLS - 1);
        refresh();
        wint_t key = 0;
        const int kind = get_wch(&key);
        if (kind == ERR) {
            continue;
        }
        if (kind != KEY_CODE_YES && (key == '\n' || key == '\r')) {
            break;
        }
        // ESC empties the text, which makes the prompt end below without running anything.
        if (kind != KEY_CODE_YES && key == kEsc) {
            text.clear();
            break;
        }
        // `kind` has to be asked too, because key codes and characters share one range of numbers:
        // in ncurses KEY_BACKSPACE is 263, which is also the character ć.
        if ((kind == KEY_CODE_YES && key == KEY_BACKSPACE) ||
            (kind != KEY_CODE_YES && (key == 127 || key == 8))) {
            if (!text.empty()) {
                text.pop_back();
            }
        } else if (kind != KEY_CODE_YES && key >= 0x20) {
            text += static_cast<wchar_t>(key);
        }
    }
    curs_set(0);
    timeout(kKeyWaitMs);
    m_last = Clock::now(); // the clock does not run while the user types
    if (text.empty()) {
        return;
    }
    ScriptCommand command;
    std::string error;
    if (!parseScriptLine(PLT::NarrowUtf8(text), 1, command, error)) {
        m_note = error;
        return;
    }
    if (command.name == "quit") {
        m_note = "quit: press ESC until the application ends";
        return;
    }
    // The runner below lives for a single command, whereas a kill has to stay armed over the
    // commands after it.
    if (command.name == "kill") {
        m_note = "kill: only in headless scripts";
        return;
    }
    // The runner's output goes into strings, since text written straight to the terminal would
    // spoil the curses screen.
    std::ostringstream out;
    std::ostringstream err;
    ScriptOptions options;
    options.quiet = true;
    ScriptRunner runner(m_driver, options, out, err);
    runner.run(command);
    std::string message = err.str();
    // The note has one row, so a longer message is cut at its first line break.
    m_note = message.empty() ? "ok: " + command.source : message.substr(0, message.find('\n'));
}

// Called by the platform when a message box opens, and returns the answer it waits for. It draws
// by itself because run() is held up until then, and blocks on the keyboard so that the clock
// stands.
int Terminal::askModal(GUI::MessageDialogC& dialog) {
    timeout(-1);
    int answer = -1;
    while (answer < 0) {
        draw();
        wint_t key = 0;
        const int kind = get_wch(&key);
        if (kind == ERR) {
            continue;
        }
        int wanted = -1;
        if (kind == KEY_CODE_YES && key >= static_cast<wint_t>(KEY_F(1)) &&
            key <= static_cast<wint_t>(KEY_F(6))) {
            // The platform's results for F1 to F6 follow each other, so F3 gives MSGRES_F1 + 2.
            wanted = GUI::MSGRES_F1 + static_cast<int>(key - KEY_F(1));
        } else if (kind == KEY_CODE_YES && key == KEY_ENTER) {
            wanted = GUI::MSGRES_OK;
        } else if (kind != KEY_CODE_YES) {
            switch (key) {
                case kEsc:
                    wanted = GUI::MSGRES_CANCEL;
                    break;
                case '\n':
                case '\r':
                case '1':
                    wanted = GUI::MSGRES_OK;
                    break;
                case 'y':
                case 'Y':
                case '4':
                    wanted = GUI::MSGRES_YES;
                    break;
                case 'n':
                case 'N':
                case '5':
                    wanted = GUI::MSGRES_NO;
                    break;
                default:
                    break;
            }
        }
        // A key whose result this box does not accept is dropped and the box stays open.
        if (wanted >= 0 && dialog.Accepts(wanted)) {
            answer = wanted;
        }
    }
    // Puts back the short wait that run() relies on. prompt() has restored it as well before it
    // runs its command.
    timeout(kKeyWaitMs);
    m_last = Clock::now(); // the clock stood while the box was open
    return answer;
}

} // namespace

// Translates a terminal's function key number and returns 0 when there is nothing to post. F3
// gives KEY_F1 + 2 with the toggle's shift level; F7 flips the toggle; F8 to F12 do nothing.
// `shift` is set on every path, so the caller need not prepare it.
int functionKeyCode(int number, bool& shiftToggle, bool& shift) {
    shift = false;
    if (number == 7) {
        shiftToggle = !shiftToggle;
        return 0;
    }
    if (number >= 1 && number <= 6) {
        shift = shiftToggle;
        return GUI::KEY_F1 + number - 1;
    }
    // Many terminals send Shift+F1 to Shift+F6 as F13 to F18. These are shifted whatever the
    // toggle says: F15 gives KEY_F1 + 2 with shift.
    if (number >= 13 && number <= 18) {
        shift = true;
        return GUI::KEY_F1 + number - 13;
    }
    return 0;
}

// Returns when the application has ended; closing the session is left to the caller.
int runTerminal(Session& session) {
    Terminal terminal(session);
    return terminal.run();
}

} // namespace HOST
