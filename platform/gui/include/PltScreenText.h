#pragma once

// The screen as text: what is shown, turned into rows of UTF-8 text. The terminal draws these rows, the
// headless host prints them and the golden tests compare them, so all see the same screen. Top to bottom:
//
//   Scan settings                   09:07:03          title (dialog, else controller), clock, " BUSY"
//   Select the target                                 caption, when the dialog has one
//   [Meas] Axis Map                                   tabs of a tabbed dialog, the current one in brackets
//   ----------------------------------------
//   > 1 Profile scanning                              menu entries, the active one marked
//   >* Tolerance: 0.050 m                             one row per line, in dialog order: '>' before the
//    = Reflector: Circular                            focused line, then its mode (· inactive, blank
//    · Points: ---                                    display-only, = read-only, * editable), then
//      Info: 6.8 (2020-03-03)                         "label: value" ("label:" for an emptied value)
//        Job    | Use                                 lists: the title row, then rows, "> " marking the
//      > Scan   | measurement                         current one (at most ScreenOptions::listRows, with
//        Tunnel |                                     "(rows 11-20 of 57)" when not all fit)
//      [drawing 320x116: 14 lines, 1 text]            a drawing or map as one summary row
//   +-- [6864] type 3 Title                           a modal message: number, type (its frame), title,
//   | text                                            text lines, the answers it takes (buttons and
//   | answers: 2 ESC, 4 YES, 5 NO                     active function keys with their labels)
//   +--
//   ----------------------------------------
//   Status message                                    the status line (message, else the last assertion)
//   >F1 CONT   F2        F3        F4 INFO ...        function keys, the active level marked '>',
//    S1        S2        S3 ZOOM+  S4 ZOOM- ...       inactive keys without label
//
// Rows carry no trailing blanks. Reading the state makes no journal entries, and rendering never throws:
// whatever cannot be read shows as "(screen incomplete)".

#include "PlatformApi.h"

#include <string>
#include <vector>

namespace GUI {
class BaseCtrlC;
class DrawCtrlC;
} // namespace GUI

namespace PLT {

struct PLATFORM_API ScreenOptions {
    // The host shows the SHIFT level of the function keys (its key row is marked).
    bool shiftLevel = false;
    // Rows of a list shown at most; the window follows the current row.
    int listRows = 10;
    // The open message box among the rows, after the page's lines; a host that draws the box over the
    // page itself leaves it out and takes messageBoxRows().
    bool messageBox = true;
};

struct PLATFORM_API ScreenRow {
    std::string text;
    // The drawing control (a draw control or a map view) whose summary the row is, else null: a host
    // draws the control's canvas in its place.
    const GUI::DrawCtrlC* drawing = nullptr;
};

PLATFORM_API std::vector<ScreenRow> screenRows(const ScreenOptions& options = {});
PLATFORM_API std::vector<std::string> screenLines(const ScreenOptions& options = {});
// The rows, each ended by a line feed.
PLATFORM_API std::string screenText(const ScreenOptions& options = {});

// The rows one line of a dialog gives, marks included.
PLATFORM_API std::vector<std::string> lineRows(const GUI::BaseCtrlC& line, bool focused,
                                               const ScreenOptions& options = {});
// The rows of the open message box (as among the screen rows), none when no box is open.
PLATFORM_API std::vector<std::string> messageBoxRows();
// The drawing controls of the shown page, then of the shown dialog, in line order.
PLATFORM_API std::vector<GUI::DrawCtrlC*> shownDrawings();

} // namespace PLT
