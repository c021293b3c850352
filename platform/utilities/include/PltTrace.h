#pragma once

// Trace output of the platform. Application code traces through UTL_Trace (UtlTrace.h); the platform's own
// messages go through Trace::write, which is not journalled. Texts are printf-formatted UTF-8 and kept as
// given, line ends included. The sink is memory (tests read the records), a file (the host's --trace) or
// none.

#include "PlatformApi.h"

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

namespace PLT {

enum class TraceSink { Memory, File, None };

struct PLATFORM_API TraceRecord {
    std::int64_t timeMs = 0; // virtual clock
    std::string source;
    int line = 0;
    int level = 0;
    std::string text;
};

class PLATFORM_API Trace {
public:
    // A platform message; a null format is written as "(null)".
    static void write(const char* source, int line, int level, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    static void writeV(const char* source, int line, int level, const char* format, va_list args);

    static TraceSink sink();
    // Memory or none; the file sink is chosen by openFile.
    static void setSink(TraceSink sink);
    // Truncates or creates the file and makes it the sink; false (sink unchanged) when it cannot be opened.
    static bool openFile(const std::string& path);

    // Records kept by the memory sink, oldest first.
    static std::vector<TraceRecord> records();
    static std::vector<std::string> texts();
    // How many kept texts contain `part`.
    static std::size_t count(const std::string& part);
    static void clear();
    // Clears the records, closes a trace file and goes back to the memory sink.
    static void reset();
};

} // namespace PLT
