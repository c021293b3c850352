#pragma once

// The assertion routine of the application code: it records the report, traces
// "ASSERT <expression> (<source>:<line>)" and returns, so execution goes on.

#include "PlatformApi.h"

#include <cstdint>
#include <string>
#include <vector>

PLATFORM_API void HAL_Assert(const char* expression, int a, int b, const char* source, int line);

namespace PLT {

struct PLATFORM_API AssertionRecord {
    std::string expression; // null pointers are kept as "(null)"
    int a = 0;
    int b = 0;
    std::string source;
    int line = 0;
    std::int64_t timeMs = 0; // virtual clock
};

class PLATFORM_API Assertions {
public:
    // Every report since the last clear, oldest first.
    static std::vector<AssertionRecord> all();
    static std::size_t count();
    static void clear();
};

} // namespace PLT
