#pragma once

// Date-time values: milliseconds since 1970-01-01 00:00:00 as an int64, civil time without a zone. The
// double form is the same count (exact below 2^53 ms).

#include "PlatformApi.h"

#include <cstdint>
#include <string>

namespace GMP {

// Never throws, and carries any integers over into the next larger field: month 0 is December of the year
// before, day 0 the last day of the month before, 25 hours the next day 01:00. A result outside the years
// 1 to 9999 gives 0, traced.
PLATFORM_API std::int64_t MakeDateTime(int year, int month, int day, int hour, int minute, int second);
PLATFORM_API double MakeDateTimeAsDouble(int year, int month, int day, int hour, int minute, int second);
// The six civil fields of a value (milliseconds dropped).
PLATFORM_API void SplitDateTime(std::int64_t value, int& year, int& month, int& day, int& hour, int& minute,
                                int& second);

} // namespace GMP

namespace PLT {

struct PLATFORM_API DateTimeParts {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The platform's own date arithmetic, neither journalled nor traced.
// Composes with carrying as MakeDateTime; false when the result lies outside the years 1 to 9999.
PLATFORM_API bool composeDateTime(int year, int month, int day, int hour, int minute, int second,
                                  std::int64_t& value);
PLATFORM_API DateTimeParts splitDateTime(std::int64_t value);
// Reads "YYYY-MM-DDTHH:MM:SS" with every field in its range; false for anything else.
PLATFORM_API bool parseDateTime(const std::string& text, std::int64_t& value);
// "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS".
PLATFORM_API std::string dateText(std::int64_t value);
PLATFORM_API std::string dateTimeText(std::int64_t value);
// The host's local civil time now (the start of the virtual date-time when none is configured).
PLATFORM_API std::int64_t wallClockNow();

} // namespace PLT
