/*
 * Collects call entries in one process-wide list and answers queries on it. record numbers,
 * timestamps and appends under a mutex; the queries take a copy through entries() and filter it
 * without the lock. A test takes a mark, runs some calls and asks since or sequence for what
 * followed. The journalText overloads turn arguments and results into the text that the entries
 * hold.
 */
#include "PltJournal.h"

#include "HalUnicode.h"
#include "PltClock.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <mutex>

namespace PLT {
namespace {

struct JournalState {
    std::mutex mutex;
    std::vector<JournalEntry> entries;
    std::uint64_t nextSequence = 1;
    // Atomic because enabled, setEnabled and the first test in record use it without the mutex.
    std::atomic<bool> enabled{true};
};

JournalState& state() {
    static JournalState s;
    return s;
}

std::string qualified(const JournalEntry& e) {
    return e.area + "::" + e.call;
}

bool startsWithScope(const std::string& name, const std::string& scope) {
    // Wants the scope, then "::", then at least one more character: "MeasConfigC" matches
    // "MeasConfigC::Get", but "Meas" does not, as "Co" follows it.
    return name.size() > scope.size() + 2 && name.compare(0, scope.size(), scope) == 0 &&
           name.compare(scope.size(), 2, "::") == 0;
}

bool matchesOne(const JournalEntry& e, const std::string& filter) {
    if (filter.empty()) {
        return true;
    }
    const std::string full = qualified(e);
    // The last test lets a filter carry the area as well, as in "TPI::MeasConfigC".
    return filter == e.area || filter == e.call || filter == full || startsWithScope(e.call, filter) ||
           startsWithScope(full, filter);
}

// Control characters are written as escapes, so every entry stays one line; all else is kept.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The unsigned cast matters where char is signed: bytes of UTF-8 letters would be
                // negative there and be escaped as control characters. Byte 0x1B becomes \x1B.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

template <typename Number> std::string numberText(Number value) {
    char buffer[64];
    // to_chars ignores the locale and writes a double in the shortest form that reads back
    // exactly, so 0.1 gives "0.1" and 3.0 gives "3".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace

std::string JournalEntry::text() const {
    return call + "(" + arguments + ")";
}

std::string JournalEntry::line() const {
    // A full line looks like "3 1250 TPI LaserPointer::IsOn() -> true"; the arrow is left out when
    // there is no result.
    std::string out = numberText(sequence) + " " + numberText(timeMs) + " " + area + " " + text();
    if (!result.empty()) {
        out += " -> " + result;
    }
    return out;
}

// Tries the alternatives between the bars from left to right and stops at the first match. An
// empty alternative matches everything, so a trailing bar as in "CPI|" lets every entry through.
bool JournalEntry::matches(const std::string& filter) const {
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = filter.find('|', start);
        if (matchesOne(*this,
                       filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start))) {
            return true;
        }
        if (bar == std::string::npos) {
            return false;
        }
        start = bar + 1;
    }
}

void Journal::record(const char* area, const char* call, std::string arguments, std::string result) {
    JournalState& s = state();
    // Switched off, no lock is taken (asked again under it, for a journal switched off meanwhile).
    if (!s.enabled) {
        return;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.enabled) {
        return;
    }
    JournalEntry e;
    // Numbered under the same lock as the append, so list order and sequence order agree, and a
    // call made while switched off uses up no number.
    e.sequence = s.nextSequence++;
    e.timeMs = Clock::now();
    e.area = area ? area : "";
    e.call = call ? call : "";
    e.arguments = std::move(arguments);
    e.result = std::move(result);
    s.entries.push_back(std::move(e));
}

bool Journal::enabled() {
    return state().enabled;
}

void Journal::setEnabled(bool on) {
    state().enabled = on;
}

void Journal::clear() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // nextSequence is left alone: after five entries a mark is 6, and the first entry made after
    // clear gets 6 and is still found by since(6).
    state().entries.clear();
}

void Journal::reset() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().entries.clear();
    // Marks taken before a reset no longer fit: an old mark of 6 would hide the first five new
    // entries.
    state().nextSequence = 1;
    state().enabled = true;
}

std::vector<JournalEntry> Journal::entries() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // Returns a copy made under the lock, so callers can walk it while other threads record.
    return state().entries;
}

std::size_t Journal::size() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().entries.size();
}

std::vector<JournalEntry> Journal::calls(const std::string& name) {
    std::vector<JournalEntry> found;
    for (const JournalEntry& e : entries()) {
        if (e.call == name || qualified(e) == name) {
            found.push_back(e);
        }
    }
    return found;
}

std::uint64_t Journal::mark() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // The number the next entry will get, which is why since compares with >=.
    return state().nextSequence;
}

std::vector<JournalEntry> Journal::since(std::uint64_t mark) {
    std::vector<JournalEntry> found;
    for (const JournalEntry& e : entries()) {
        if (e.sequence >= mark) {
            found.push_back(e);
        }
    }
    return found;
}

std::vector<std::string> Journal::sequence(const std::string& filter, std::uint64_t fromMark) {
    return sequenceIf([&filter](const JournalEntry& e) { return e.matches(filter); }, fromMark);
}

std::vector<std::string> Journal::sequenceIf(const std::function<bool(const JournalEntry&)>& filter,
                                             std::uint64_t fromMark) {
    std::vector<std::string> texts;
    for (const JournalEntry& e : since(fromMark)) {
        // An empty function keeps every entry. The filter runs without the lock, so it may call
        // the journal itself; the mutex is not recursive.
        if (!filter || filter(e)) {
            texts.push_back(e.text());
        }
    }
    return texts;
}

std::string Journal::dump() {
    std::string out;
    for (const JournalEntry& e : entries()) {
        out += e.line() + "\n";
    }
    return out;
}

std::string journalText(int value) {
    return numberText(value);
}
std::string journalText(unsigned int value) {
    return numberText(value);
}
std::string journalText(long value) {
    return numberText(value);
}
std::string journalText(unsigned long value) {
    return numberText(value);
}
std::string journalText(long long value) {
    return numberText(value);
}
std::string journalText(unsigned long long value) {
    return numberText(value);
}
std::string journalText(short value) {
    return numberText(value);
}
std::string journalText(double value) {
    // NaN is the one value unequal to itself; the fixed text hides its sign, which to_chars could
    // show as "-nan".
    if (value != value) {
        return "nan";
    }
    return numberText(value);
}
std::string journalText(bool value) {
    return value ? "true" : "false";
}
std::string journalText(char value) {
    // Reuses the escaping of quoted and swaps the double quotes for single ones, so a line feed
    // becomes '\n' written out.
    const std::string text = quoted(std::string(1, value));
    return "'" + text.substr(1, text.size() - 2) + "'";
}
// Without an overload for pointers, a text literal would choose the bool version, since pointer to
// bool ranks above a conversion to std::string. Null gives null without quotes, distinct from the
// empty text "".
std::string journalText(const char* value) {
    return value ? quoted(value) : "null";
}
std::string journalText(const std::string& value) {
    return quoted(value);
}
std::string journalText(const wchar_t* value) {
    return value ? quoted(NarrowUtf8(value)) : "null";
}
std::string journalText(const std::wstring& value) {
    return quoted(NarrowUtf8(value));
}

} // namespace PLT
