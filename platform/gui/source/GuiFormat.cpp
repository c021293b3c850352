#include "GuiFormat.h"

#include "GmpAngles.h"
#include "PltConfig.h"
#include "PltJournal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double kMetresPerFoot = 0.3048;

// The number with its decimals; a result that rounds to zero loses its minus sign. The digits are
// printf's "%.*f", which to_chars gives without parsing a format (values are shown at every refresh).
std::wstring fixed(double value, int decimals) {
    char text[512]; // room for the largest double in fixed notation
    const std::to_chars_result made =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, decimals);
    if (made.ec == std::errc()) {
        *made.ptr = '\0';
    } else {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    }
    std::string s = text;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) {
        s.erase(0, 1);
    }
    return std::wstring(s.begin(), s.end());
}

std::wstring distanceText(double metres, bool withUnit) {
    if (!std::isfinite(metres)) {
        return L"---";
    }
    if (PLT::Config::distanceUnit() == PLT::DistanceUnit::Foot) {
        return fixed(metres / kMetresPerFoot, 4) + (withUnit ? L" ft" : L"");
    }
    return fixed(metres, 3) + (withUnit ? L" m" : L"");
}

std::wstring angleText(double radians, bool withUnit) {
    if (!std::isfinite(radians)) {
        return L"---";
    }
    if (PLT::Config::angleUnit() == PLT::AngleUnit::Degree) {
        return fixed(radians * 180.0 / PLT::kPi, 4) + (withUnit ? L" \u00B0" : L"");
    }
    return fixed(radians * 200.0 / PLT::kPi, 4) + (withUnit ? L" gon" : L"");
}

} // namespace

namespace GUI {

StringC FormatDistance(double metres, int flag) {
    StringC text(distanceText(metres, flag != 0));
    if (PLT::Journal::enabled()) {
        PLT::Journal::record("GUI", "FormatDistance", PLT::journalArgs(metres, flag),
                             PLT::journalText(text.Data()));
    }
    return text;
}

StringC FormatValueEx(double value, int kind, int withUnit) {
    StringC text(kind == VALUE_KIND_ANGLE ? angleText(value, withUnit != 0)
                                          : distanceText(value, withUnit != 0));
    if (PLT::Journal::enabled()) {
        PLT::Journal::record("GUI", "FormatValueEx", PLT::journalArgs(value, kind, withUnit),
                             PLT::journalText(text.Data()));
    }
    return text;
}

} // namespace GUI
