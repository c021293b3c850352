/*
 * Converts between stored values and the text of a line, and keeps the state of an edit being
 * typed. Values are metres and radians, and the display unit is read from the configuration at
 * each conversion, so a text must be parsed under the unit it was typed in. The parsers share one
 * character filter and leave the number's syntax to from_chars. LineEditor only collects
 * characters; whether they form a number is decided when the edit is over.
 */
#include "GuiLineSupport.h"

#include "GmpAngles.h"
#include "GuiFormat.h"
#include "GuiKeys.h"
#include "HalUnicode.h"
#include "PltConfig.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace GUI::detail {
namespace {

// Must equal the factor FormatDistance divides by, or a shown distance typed back in would change
// its value.
constexpr double kMetresPerFoot = 0.3048;

// The text without surrounding blanks, narrowed; nothing when it holds characters no number has.
std::optional<std::string> numberCharacters(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) {
        return std::nullopt;
    }
    const std::size_t last = text.find_last_not_of(L" \t");
    std::string narrow;
    for (std::size_t i = first; i <= last; ++i) {
        const wchar_t c = text[i];
        // Checks characters, not their order: "1-2" passes here and fails in from_chars, which
        // stops at the minus sign.
        if ((c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || c == L'e' || c == L'E') {
            narrow += static_cast<char>(c);
        } else if (c == L'.' || c == L',') {
            // A comma is a decimal mark, not a group separator: "1,234" reads as 1.234, and
            // "1.234,5" is refused for its second point.
            narrow += '.';
        } else {
            return std::nullopt;
        }
    }
    // from_chars takes no leading plus sign. A lone "+" leaves an empty string, which the parsers
    // refuse.
    if (!narrow.empty() && narrow[0] == '+') {
        narrow.erase(0, 1);
    }
    return narrow;
}

} // namespace

std::string lineName(const BaseCtrlC& line) {
    const int id = line.GetId();
    return nameOf(line) + (id >= 0 ? "#" + std::to_string(id) : std::string());
}

std::wstring distanceText(double metres, bool withUnit) {
    // Must live until the text is made, because FormatDistance records an entry while the journal
    // is on.
    QuietJournal quiet;
    return FormatDistance(metres, withUnit ? 1 : 0).StdString();
}

std::wstring angleText(double radians, bool withUnit) {
    QuietJournal quiet;
    return FormatValueEx(radians, VALUE_KIND_ANGLE, withUnit ? 1 : 0).StdString();
}

std::optional<double> parseNumber(const std::wstring& text) {
    const std::optional<std::string> narrow = numberCharacters(text);
    if (!narrow || narrow->empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* end = narrow->data() + narrow->size();
    const auto [at, error] = std::from_chars(narrow->data(), end, value);
    // The whole text must be used up, and a number too large for a double, such as "1e999", fails
    // as well.
    if (error != std::errc() || at != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Accepts whole numbers in plain digits only: "12.0" and "1e3" leave characters unread, and a
// value beyond int is an error.
std::optional<int> parseInteger(const std::wstring& text) {
    const std::optional<std::string> narrow = numberCharacters(text);
    if (!narrow || narrow->empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = narrow->data() + narrow->size();
    const auto [at, error] = std::from_chars(narrow->data(), end, value);
    if (error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseDistance(const std::wstring& text) {
    const std::optional<double> value = parseNumber(text);
    if (!value) {
        return std::nullopt;
    }
    return PLT::Config::distanceUnit() == PLT::DistanceUnit::Foot ? *value * kMetresPerFoot : *value;
}

std::optional<double> parseAngle(const std::wstring& text) {
    const std::optional<double> value = parseNumber(text);
    if (!value) {
        return std::nullopt;
    }
    // 90 degrees and 100 gon both give pi / 2.
    return PLT::Config::angleUnit() == PLT::AngleUnit::Degree ? *value * PLT::kPi / 180.0
                                                              : *value * PLT::kPi / 200.0;
}

wchar_t typedCharacter(int code) {
    // Digit keys come first because their codes lie within the key range rejected below.
    if (IsDigitKey(code)) {
        return static_cast<wchar_t>(L'0' + (code - KEY_DIGIT_0));
    }
    const bool keyCode = code >= KEY_LEFT && code <= KEY_DIGIT_9;
    if (code < 32 || code == 127 || keyCode || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return static_cast<wchar_t>(code);
}

} // namespace GUI::detail

namespace GUI::detail {

LineEditor::Step LineEditor::key(int code, const std::wstring& current) {
    if (code == KEY_ENTER || code == KEY_UP || code == KEY_DOWN) {
        // Finished leaves the edit open: editing() stays true and the text is kept until the
        // caller calls end().
        return m_editing ? Step::Finished : Step::Unused;
    }
    if (code == KEY_BACKSPACE) {
        const bool starting = !m_editing;
        if (starting) {
            m_editing = true;
            // Backspace edits the present text, so "12.5" becomes "12.", while a typed character
            // replaces it. An empty text stays empty, and the edit still starts.
            m_text = current;
        }
        if (!m_text.empty()) {
            m_text.pop_back();
        }
        return starting ? Step::Started : Step::Typed;
    }
    const wchar_t c = typedCharacter(code);
    if (c == 0) {
        return Step::Unused;
    }
    if (!m_editing) {
        m_editing = true;
        m_text = std::wstring(1, c);
        return Step::Started;
    }
    m_text += c;
    return Step::Typed;
}

std::wstring LineEditor::end() {
    m_editing = false;
    return std::exchange(m_text, std::wstring());
}

} // namespace GUI::detail
