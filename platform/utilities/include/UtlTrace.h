#pragma once

// The trace call of the application code: source file, line, level and a printf format with its
// arguments. It journals itself and writes to the trace sink (PltTrace.h).

#include "PlatformApi.h"

PLATFORM_API void UTL_Trace(const char* source, int line, int level, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
