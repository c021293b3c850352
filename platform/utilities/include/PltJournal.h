#pragma once

// Call journal of the platform: every call the application code makes into the platform leaves one entry
// (sequence number, virtual time, area, call, arguments, result), so tests can check what was called and in
// which order. Value types (strings, records) do not journal.

#include "PlatformApi.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace PLT {

struct PLATFORM_API JournalEntry {
    std::uint64_t sequence = 0; // 1, 2, 3 … since the last reset
    std::int64_t timeMs = 0;    // virtual clock when the call was made
    std::string area;           // "HAL", "UTL", "CPI", "GMP", "GUI" …
    std::string call;           // "HAL_GetText", "ConfigSetArchiveC::Commit" …
    std::string arguments;      // the arguments as text, ", " between them
    std::string result;         // the result as text, empty for calls without one

    // "call(arguments)", the form `Journal::sequence` lists.
    std::string text() const;
    // One line with every field, as the host writes the journal.
    std::string line() const;
    // Whether the entry matches a filter: an area ("CPI"), a call ("HAL_GetText"), a class prefix
    // ("ConfigSetArchiveC"), a qualified name ("CPI::ConfigSetArchiveC::Commit"), or several of these
    // separated by '|'. An empty filter matches every entry.
    bool matches(const std::string& filter) const;
};

class PLATFORM_API Journal {
public:
    // Records one entry (nothing while the journal is switched off).
    static void record(const char* area, const char* call, std::string arguments, std::string result = {});

    static bool enabled();
    // Switched off (benchmarks) the journal records nothing; the entries already there stay.
    static void setEnabled(bool on);

    // Drops the entries; sequence numbers go on, so marks taken before stay meaningful.
    static void clear();
    // Drops the entries and starts the numbering again at 1 (between tests).
    static void reset();

    static std::vector<JournalEntry> entries();
    static std::size_t size();
    // Entries whose call is `name`, qualified ("CPI::OpenFile") or not ("OpenFile").
    static std::vector<JournalEntry> calls(const std::string& name);
    // A mark before the next entry: `since(mark())` later gives exactly the entries made after it.
    static std::uint64_t mark();
    static std::vector<JournalEntry> since(std::uint64_t mark);
    // "call(arguments)" of the entries matching the filter (see JournalEntry::matches), from a mark on.
    static std::vector<std::string> sequence(const std::string& filter = {}, std::uint64_t fromMark = 0);
    static std::vector<std::string> sequenceIf(const std::function<bool(const JournalEntry&)>& filter,
                                               std::uint64_t fromMark = 0);
    // Every entry as one line each (JournalEntry::line).
    static std::string dump();
};

// Argument texts: numbers in their shortest exact form, texts in double quotes (wide texts as UTF-8), null
// pointers as null, bools as true/false.
PLATFORM_API std::string journalText(int value);
PLATFORM_API std::string journalText(unsigned int value);
PLATFORM_API std::string journalText(long value);
PLATFORM_API std::string journalText(unsigned long value);
PLATFORM_API std::string journalText(long long value);
PLATFORM_API std::string journalText(unsigned long long value);
PLATFORM_API std::string journalText(short value);
PLATFORM_API std::string journalText(double value);
PLATFORM_API std::string journalText(bool value);
PLATFORM_API std::string journalText(char value);
PLATFORM_API std::string journalText(const char* value);
PLATFORM_API std::string journalText(const std::string& value);
PLATFORM_API std::string journalText(const wchar_t* value);
PLATFORM_API std::string journalText(const std::wstring& value);

// The text `make` gives, made only while the journal records (else empty): for the arguments of calls an
// application makes at every measured point or redraw, whose texts would cost more than the calls.
template <typename Make> std::string ifJournalled(const Make& make) {
    return Journal::enabled() ? std::string(make()) : std::string();
}

// The arguments joined with ", ".
template <typename... Args> std::string journalArgs(const Args&... args) {
    std::string text;
    ((text += (text.empty() ? "" : ", ") + journalText(args)), ...);
    return text;
}
inline std::string journalArgs() {
    return {};
}

} // namespace PLT
