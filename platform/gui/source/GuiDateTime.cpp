/*
 * Supplies the current time and formats times as text. Now is the configured start plus the clock
 * value, so both must use the same unit.
 */
#include "GuiDateTime.h"

#include "GmpDateTime.h"
#include "PltClock.h"
#include "PltConfig.h"
#include "PltJournal.h"

namespace GUI {

std::int64_t GetCurrentDateTime() {
    const std::int64_t now = PLT::Config::startDateTime() + PLT::Clock::now();
    PLT::Journal::record("GUI", "GetCurrentDateTime", {}, PLT::journalText(static_cast<long long>(now)));
    return now;
}

StringC FormatDate(std::int64_t dateTime) {
    const std::string text = PLT::dateText(dateTime);
    PLT::Journal::record("GUI", "FormatDate", PLT::journalText(static_cast<long long>(dateTime)),
                         PLT::journalText(text));
    // Each byte becomes one wide character without decoding, so this is correct for ASCII text but
    // not for multi-byte characters.
    return StringC(std::wstring(text.begin(), text.end()));
}

StringC FormatDateTime(std::int64_t dateTime) {
    const std::string text = PLT::dateTimeText(dateTime);
    PLT::Journal::record("GUI", "FormatDateTime", PLT::journalText(static_cast<long long>(dateTime)),
                         PLT::journalText(text));
    return StringC(std::wstring(text.begin(), text.end()));
}

} // namespace GUI
