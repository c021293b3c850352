#pragma once

// Internal helpers of the controls: their journal names, reading without journal entries, and the
// number texts and input parsing of value lines.

#include "GuiCall.h"
#include "GuiControl.h"
#include "HalString.h"
#include "PltJournal.h"

#include <optional>
#include <string>

namespace GUI::detail {

// "ComboLineCtrlC#3", "CListCtrl": the dynamic class name and the control id when it has one.
std::string lineName(const BaseCtrlC& line);

// Switches the journal off while it lives (renderers and descriptions read through journalling calls).
class QuietJournal {
public:
    QuietJournal() : m_was(PLT::Journal::enabled()) { PLT::Journal::setEnabled(false); }
    ~QuietJournal() { PLT::Journal::setEnabled(m_was); }
    QuietJournal(const QuietJournal&) = delete;
    QuietJournal& operator=(const QuietJournal&) = delete;

private:
    bool m_was;
};

// Display texts in the configured units, without journal entries: a distance in metres, an angle in
// radians; "---" for values that are not finite.
std::wstring distanceText(double metres, bool withUnit);
std::wstring angleText(double radians, bool withUnit);

// Typed input: a number as the user types it ('.' or ',' as decimal mark, blanks around it ignored),
// in the display unit, converted back to metres or radians; nothing for text that is no finite number.
std::optional<double> parseNumber(const std::wstring& text);
std::optional<int> parseInteger(const std::wstring& text);
std::optional<double> parseDistance(const std::wstring& text);
std::optional<double> parseAngle(const std::wstring& text);

// The character a raw key types into an editable line: digits 630 to 639 and printable code points;
// 0 for keys that type nothing (arrows, Enter, Backspace …).
wchar_t typedCharacter(int code);

} // namespace GUI::detail

namespace GUI::detail {

// The typing of an editable line: the first typed character (or Backspace) starts an edit, Enter ends it
// and so do Up and Down (the focus moves on).
class LineEditor {
public:
    enum class Step { Unused, Started, Typed, Finished };

    // A raw key; `current` is the text an edit that starts with Backspace begins from.
    Step key(int code, const std::wstring& current);
    bool editing() const { return m_editing; }
    const std::wstring& text() const { return m_text; }
    // Ends the edit and gives its text.
    std::wstring end();

private:
    bool m_editing = false;
    std::wstring m_text;
};

} // namespace GUI::detail
