/*
 * These tests cover date-times held as milliseconds since 1970-01-01T00:00:00, from building and
 * splitting to formatting and parsing. MakeDateTime carries fields that are out of range into
 * their neighbours and only then checks the year, while parseDateTime rejects such fields
 * outright. The current time is the configured start plus the virtual clock, so it moves only when
 * a test advances the clock or changes the start.
 */
#include "PlatformTest.h"

#include "GmpDateTime.h"
#include "GuiDateTime.h"
#include "PltClock.h"
#include "PltConfig.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <climits>

namespace {

struct Parts {
    int y, mo, d, h, mi, s;
    bool operator==(const Parts& o) const {
        return y == o.y && mo == o.mo && d == o.d && h == o.h && mi == o.mi && s == o.s;
    }
};

// Lets the test framework print the six fields when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Parts& p) {
    return out << p.y << "-" << p.mo << "-" << p.d << " " << p.h << ":" << p.mi << ":" << p.s;
}

class DateTimeTest : public PLT::test::PlatformTest {
protected:
    // SplitDateTime returns its results through six references, gathered here into one comparable
    // value.
    static Parts split(std::int64_t value) {
        Parts p{};
        GMP::SplitDateTime(value, p.y, p.mo, p.d, p.h, p.mi, p.s);
        return p;
    }
    static std::int64_t make(const Parts& p) { return GMP::MakeDateTime(p.y, p.mo, p.d, p.h, p.mi, p.s); }
};

TEST_F(DateTimeTest, ValuesSplitBackIntoTheirSixParts) {
    // The cases include a leap day in 2000, the first of March in 1900, which had no leap day, and
    // both ends of the range of years.
    const Parts cases[] = {
        {2020, 3, 5, 9, 7, 3}, {1970, 1, 1, 0, 0, 0},      {2000, 2, 29, 23, 59, 59}, {1900, 3, 1, 12, 0, 0},
        {1, 1, 1, 0, 0, 0},    {9999, 12, 31, 23, 59, 59}, {2024, 12, 31, 0, 0, 1},
    };
    for (const Parts& p : cases) {
        EXPECT_EQ(split(make(p)), p);
    }
    EXPECT_EQ(make({2020, 3, 5, 9, 7, 3}), 1583399223000);
    EXPECT_EQ(make({1970, 1, 1, 0, 0, 0}), 0);
    EXPECT_EQ(GMP::MakeDateTimeAsDouble(2020, 3, 5, 9, 7, 3), 1583399223000.0);
    // Milliseconds are dropped, also before 1970.
    EXPECT_EQ(split(1583399223999), (Parts{2020, 3, 5, 9, 7, 3}));
    // Rounding goes down and not towards zero: one millisecond before 1970 belongs to the last
    // second of 1969.
    EXPECT_EQ(split(-1), (Parts{1969, 12, 31, 23, 59, 59}));
}

TEST_F(DateTimeTest, FieldsOutsideTheirRangeCarryOver) {
    struct Case {
        Parts given;
        Parts normal;
    };
    // Month 0 is December of the year before and day 0 the last day of the month before, so
    // 2000-00-00 becomes 1999-11-30. For 25:61:61, the 61 seconds give 1 and carry a minute, the
    // then 62 minutes give 2 and carry an hour, and the then 26 hours give 2 on the next day.
    const Case cases[] = {
        {{2000, 0, 0, 0, 0, 0}, {1999, 11, 30, 0, 0, 0}}, // the project file's "2000-00-00T00:00:00"
        {{2000, 1, 0, 0, 0, 0}, {1999, 12, 31, 0, 0, 0}}, {{2000, 13, 1, 0, 0, 0}, {2001, 1, 1, 0, 0, 0}},
        {{2001, 2, 29, 0, 0, 0}, {2001, 3, 1, 0, 0, 0}},  {{2020, 3, 5, 25, 61, 61}, {2020, 3, 6, 2, 2, 1}},
        {{2020, 3, 5, -1, 0, 0}, {2020, 3, 4, 23, 0, 0}}, {{2020, -12, 1, 0, 0, 0}, {2018, 12, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(make(c.given)), c.normal) << c.given;
    }
    EXPECT_TRUE(PLT::Trace::records().empty());
}

TEST_F(DateTimeTest, YearsOutsideOneToNineThousandNineHundredNinetyNineGiveZero) {
    // The range applies after carrying: second -1 of year 1 falls into year 0, and second 60 at
    // the end of 9999 into year 10000. The extreme integers must end in the same refusal, without
    // overflow on the way.
    const Parts cases[] = {
        {0, 12, 31, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0},
        {1, 1, 1, 0, 0, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {9999, 12, 31, 23, 59, 60},
    };
    for (const Parts& p : cases) {
        EXPECT_EQ(make(p), 0) << p;
    }
    // Zero is also the valid value of 1970-01-01T00:00:00, so the trace is what tells a refusal
    // from that date.
    EXPECT_EQ(PLT::Trace::count("lies outside the years 1 to 9999"), 6u);
}

TEST_F(DateTimeTest, NowIsTheConfiguredStartPlusVirtualTime) {
    EXPECT_EQ(GUI::GetCurrentDateTime(), 1583399223000);
    // 61 seconds turn 09:07:03 into 09:08:04.
    PLT::Clock::advance(61000);
    EXPECT_EQ(split(GUI::GetCurrentDateTime()), (Parts{2020, 3, 5, 9, 8, 4}));
    ASSERT_TRUE(writeConfig(R"({"startDateTime": "2020-03-03T00:00:00"})"));
    // A new start replaces only the base; the 61 seconds of virtual time already passed still
    // count.
    EXPECT_EQ(GUI::GetCurrentDateTime(), 1583193600000 + 61000);
    EXPECT_EQ(PLT::Journal::calls("GetCurrentDateTime").size(), 3u);
}

TEST_F(DateTimeTest, DatesFormatWithLeadingZeros) {
    const std::int64_t release = GMP::MakeDateTime(2020, 3, 3, 0, 0, 0);
    EXPECT_EQ(GUI::FormatDate(release), StringC(L"2020-03-03"));
    EXPECT_EQ(GUI::FormatDateTime(release), StringC(L"2020-03-03 00:00:00"));
    EXPECT_EQ(GUI::FormatDateTime(GMP::MakeDateTime(2020, 3, 5, 9, 7, 3)), StringC(L"2020-03-05 09:07:03"));
    // The year is padded to four digits as well.
    EXPECT_EQ(GUI::FormatDate(GMP::MakeDateTime(1, 1, 1, 0, 0, 0)), StringC(L"0001-01-01"));
}

TEST_F(DateTimeTest, ParsingTheConfigurationFormIsStrict) {
    std::int64_t value = 0;
    EXPECT_TRUE(PLT::parseDateTime("2020-03-05T09:07:03", value));
    EXPECT_EQ(value, 1583399223000);
    // Each text misses the form in one respect: separator, leading zeros, range, a day that does
    // not exist, a suffix or no date at all. "now" is refused here too, although the configuration
    // accepts it as a start time.
    for (const char* bad :
         {"2020-03-05 09:07:03", "2020-3-5T9:7:3", "2020-13-05T09:07:03", "2021-02-29T00:00:00",
          "2020-03-05T24:00:00", "2020-03-05T09:07:03Z", "", "now"}) {
        EXPECT_FALSE(PLT::parseDateTime(bad, value)) << bad;
    }
}

} // namespace
