/*
 * Converts between civil date-time fields, millisecond counts and text. Both directions go through
 * a day count: composeDateTime builds it with daysFromCivil, splitDateTime undoes it with
 * civilFromDays. Parsing checks the fields strictly before composing, whereas composing itself
 * carries excess over. The GMP functions wrap this arithmetic with journal entries, and
 * MakeDateTime also traces a result out of range.
 */
#include "GmpDateTime.h"

#include "PltJournal.h"
#include "PltTrace.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Rounds towards minus infinity where plain division truncates towards zero, so values before 1970
// land in the right day: −1 ms belongs to day −1, not day 0.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12), after H. Hinnant's days_from_civil.
constexpr std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // lets one formula serve the other months.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Days before the month, counted from March: for May, (153 × 2 + 2) / 5 = 61, which is 31 +
    // 30.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 moves day 0 from 1 March of year 0 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

// The inverse, after H. Hinnant's civil_from_days.
void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365; otherwise the last day of the 400 years,
    // 146096, would give year 400 instead of 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March start: January and February go back to the following civil year.
    y = yoe + era * 400 + (m <= 2);
}

constexpr std::int64_t kFirst = daysFromCivil(1, 1, 1) * kMsPerDay;
// Exclusive end: the first millisecond of year 10000.
constexpr std::int64_t kEnd = daysFromCivil(10000, 1, 1) * kMsPerDay;

// The month must already be 1 to 12, as it indexes the table unchecked.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

namespace PLT {

bool composeDateTime(int year, int month, int day, int hour, int minute, int second, std::int64_t& value) {
    // Year and month become one month count so that any month carries: month 0 of 2024 is 24287,
    // which splits into year 2023 and month 12.
    const std::int64_t months = static_cast<std::int64_t>(year) * 12 + (static_cast<std::int64_t>(month) - 1);
    const std::int64_t y = floorDiv(months, 12);
    const int m = static_cast<int>(months - y * 12) + 1;
    // Beyond this no day count (an int) can carry the date back into range; the bound keeps the
    // arithmetic below far from overflow.
    constexpr std::int64_t kYearBound = 6000000;
    if (y < -kYearBound || y > kYearBound) {
        return false;
    }
    // The day is added as an offset to the first of the month, so day 0 of March 2024 gives 29
    // February.
    const std::int64_t days = daysFromCivil(y, m, 1) + (static_cast<std::int64_t>(day) - 1);
    const std::int64_t seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
    const std::int64_t ms = seconds * 1000;
    // The range is tested on the finished sum, so fields may leave it on the way: year 10000,
    // month 1, day 0 is 9999-12-31 and accepted. `value` is written on success only.
    if (ms < kFirst || ms >= kEnd) {
        return false;
    }
    value = ms;
    return true;
}

DateTimeParts splitDateTime(std::int64_t value) {
    DateTimeParts p;
    const std::int64_t days = floorDiv(value, kMsPerDay);
    // Lies between 0 and 86399999 even for negative values: −1 splits into 1969-12-31
    // 23:59:59.999.
    std::int64_t rest = value - days * kMsPerDay;
    std::int64_t year = 0;
    civilFromDays(days, year, p.month, p.day);
    p.year = static_cast<int>(year);
    p.hour = static_cast<int>(rest / 3600000);
    rest %= 3600000;
    p.minute = static_cast<int>(rest / 60000);
    rest %= 60000;
    p.second = static_cast<int>(rest / 1000);
    p.millisecond = static_cast<int>(rest % 1000);
    return p;
}

bool parseDateTime(const std::string& text, std::int64_t& value) {
    int y, mo, d, h, mi, s, used = 0;
    // %n stores the number of characters read and does not count among the six results. Comparing
    // it with the size rejects trailing text, and the length of 19 rejects short forms such as
    // "2024-1-5T1:2:3".
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
        static_cast<std::size_t>(used) != text.size() || text.size() != 19) {
        return false;
    }
    // Needed because composeDateTime would carry 30 February over into March. The month is tested
    // before daysInMonth uses it as an index.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 59) {
        return false;
    }
    return composeDateTime(y, mo, d, h, mi, s, value);
}

std::string dateText(std::int64_t value) {
    const DateTimeParts p = splitDateTime(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
    return text;
}

std::string dateTimeText(std::int64_t value) {
    const DateTimeParts p = splitDateTime(value);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return text;
}

std::int64_t wallClockNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::int64_t value = 0;
    // tm counts years from 1900 and months from 0. The local fields are composed as they stand, so
    // the count includes the host's offset from UTC and has whole seconds only.
    composeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec, value);
    return value;
}

} // namespace PLT

namespace GMP {

// The 0 given for a failure is also the value of 1970-01-01 00:00:00; the trace tells them apart.
std::int64_t MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    std::int64_t value = 0;
    if (!PLT::composeDateTime(year, month, day, hour, minute, second, value)) {
        PLT::Trace::write("GMP_DateTime", __LINE__, 2,
                          "GMP::MakeDateTime: %d-%d-%d %d:%d:%d lies outside the years 1 to 9999, 0 given\n",
                          year, month, day, hour, minute, second);
        value = 0;
    }
    PLT::Journal::record("GMP", "MakeDateTime", PLT::journalArgs(year, month, day, hour, minute, second),
                         PLT::journalText(static_cast<long long>(value)));
    return value;
}

double MakeDateTimeAsDouble(int year, int month, int day, int hour, int minute, int second) {
    // Journalled through MakeDateTime and under that name.
    return static_cast<double>(MakeDateTime(year, month, day, hour, minute, second));
}

void SplitDateTime(std::int64_t value, int& year, int& month, int& day, int& hour, int& minute, int& second) {
    const PLT::DateTimeParts p = PLT::splitDateTime(value);
    year = p.year;
    month = p.month;
    day = p.day;
    hour = p.hour;
    minute = p.minute;
    second = p.second;
    PLT::Journal::record("GMP", "SplitDateTime", PLT::journalText(static_cast<long long>(value)),
                         PLT::journalArgs(year, month, day, hour, minute, second));
}

} // namespace GMP
