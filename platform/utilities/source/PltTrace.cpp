/*
 * Turns printf-style trace calls into timed records and hands each to the current sink: a list in
 * memory, a file or nothing. Trace::write and writeV go straight to the sink, while UTL_Trace also
 * feeds the journal and skips formatting when neither wants the text. Sink, list and file handle
 * form one state behind one mutex.
 */
#include "PltTrace.h"
#include "UtlTrace.h"

#include "PltClock.h"
#include "PltJournal.h"

#include <cstdio>
#include <mutex>

namespace PLT {
namespace {

struct TraceState {
    std::mutex mutex;
    TraceSink sink = TraceSink::Memory;
    std::vector<TraceRecord> records;
    // Not null whenever sink is File: openFile sets both under the lock, and setSink and reset
    // close the file and change the sink under one lock.
    std::FILE* file = nullptr;
};

TraceState& state() {
    static TraceState s;
    return s;
}

void closeFile(TraceState& s) {
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

// The formatted text of a printf format; "(null)" for a null format. A format the C library cannot carry
// out (a wide text that does not convert) leaves the format itself, marked, so the message is not lost.
std::string formatText(const char* format, va_list args) {
    if (!format) {
        return "(null)";
    }
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        return std::string("(unformattable) ") + format;
    }
    // The measured length leaves out the terminating zero that vsnprintf writes. For "%d" with 42,
    // needed is 2, the buffer holds 3 and the resize below cuts it back to 2.
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<std::size_t>(needed));
    return text;
}

TraceRecord makeRecord(const char* source, int line, int level, const char* format, va_list args) {
    TraceRecord record;
    record.timeMs = Clock::now();
    record.source = source ? source : "(null)";
    record.line = line;
    record.level = level;
    record.text = formatText(format, args);
    return record;
}

void emit(TraceRecord record) {
    TraceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    switch (s.sink) {
        case TraceSink::Memory:
            s.records.push_back(std::move(record));
            break;
        case TraceSink::File: {
            std::fprintf(s.file, "%lld %s:%d [%d] %s", static_cast<long long>(record.timeMs),
                         record.source.c_str(), record.line, record.level, record.text.c_str());
            // A text that brings its own newline gets no second one; the empty check comes first
            // because back() needs a character.
            if (record.text.empty() || record.text.back() != '\n') {
                std::fputc('\n', s.file);
            }
            std::fflush(s.file);
            break;
        }
        // Reached by Trace::write, which does not ask for the sink beforehand, and by UTL_Trace
        // when only the journal is on.
        case TraceSink::None:
            break;
    }
}

} // namespace

void Trace::write(const char* source, int line, int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeV(source, line, level, format, args);
    va_end(args);
}

void Trace::writeV(const char* source, int line, int level, const char* format, va_list args) {
    emit(makeRecord(source, line, level, format, args));
}

TraceSink Trace::sink() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().sink;
}

void Trace::setSink(TraceSink sink) {
    if (sink == TraceSink::File) {
        return; // a file sink needs a file: openFile
    }
    std::lock_guard<std::mutex> lock(state().mutex);
    closeFile(state());
    state().sink = sink;
}

bool Trace::openFile(const std::string& path) {
    // Opened before the old file is closed, so a failure leaves the current sink and file as they
    // were. Mode "w" empties an existing file.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        return false;
    }
    std::lock_guard<std::mutex> lock(state().mutex);
    closeFile(state());
    state().file = file;
    state().sink = TraceSink::File;
    return true;
}

std::vector<TraceRecord> Trace::records() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().records;
}

std::vector<std::string> Trace::texts() {
    std::vector<std::string> texts;
    // Walks the copy that records() makes under the lock. Taking the mutex here as well would lock
    // it twice in one thread, which std::mutex does not allow.
    for (const TraceRecord& r : records()) {
        texts.push_back(r.text);
    }
    return texts;
}

std::size_t Trace::count(const std::string& part) {
    std::size_t n = 0;
    for (const TraceRecord& r : records()) {
        if (r.text.find(part) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void Trace::clear() {
    // Empties only the list in memory; sink and open file stay, unlike in reset().
    std::lock_guard<std::mutex> lock(state().mutex);
    state().records.clear();
}

void Trace::reset() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().records.clear();
    closeFile(state());
    state().sink = TraceSink::Memory;
}

} // namespace PLT

void UTL_Trace(const char* source, int line, int level, const char* format, ...) {
    // Nothing is formatted for a trace that nobody keeps: the applications trace every step of a scan.
    const bool journal = PLT::Journal::enabled();
    if (!journal && PLT::Trace::sink() == PLT::TraceSink::None) {
        return;
    }
    va_list args;
    va_start(args, format);
    PLT::TraceRecord record = PLT::makeRecord(source, line, level, format, args);
    va_end(args);
    if (journal) {
        // Must come before emit, since the record is moved away there and its text would be gone.
        PLT::Journal::record("UTL", "UTL_Trace", PLT::journalArgs(source, line, level, record.text));
    }
    PLT::emit(std::move(record));
}
