#pragma once

// The interactive terminal of orx (ncursesw): draws the screen text of the shown state, turns the
// terminal's keys into the platform's and drives the virtual clock from real time (a tick per 10 ms).
//
//   F1-F6, Shift+F1-F6 (F13-F18) or F7 toggling SHIFT · ESC back · Enter · arrows · Page Up/Down ·
//   Tab (next tab) · digits and text · Ctrl-K a prompt for script commands (aim, fault, choose …)
//
// Message boxes wait for the user's answer (Enter or 1 OK, 4 or y Yes, 5 or n No, ESC, F1-F6). A terminal
// smaller than 40 × 12 shows a request for a larger one instead of the screen.

#include "HostSession.h"

#include <string>
#include <vector>

namespace HOST {

constexpr int MIN_COLUMNS = 40;
constexpr int MIN_ROWS = 12;

// Runs the started application until it ends; the exit code.
int runTerminal(Session& session);

// The function key code of the terminal's F-key number (1-based; 13-18 are Shift F1-F6) with the SHIFT
// toggle (kept until F7 again), or 0 when it is none (F7 toggles and gives 0).
int functionKeyCode(int number, bool& shiftToggle, bool& shift);

} // namespace HOST
