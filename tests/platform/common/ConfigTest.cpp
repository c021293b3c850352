/*
 * These tests run the platform configuration through its static interface. A test usually writes
 * JSON text with the fixture's writeConfig, whose result tells whether the text was accepted, and
 * then reads the units and start time back from Config. Trace records show which complaint was
 * made and how often. Config and Trace are shared static state, so loops clear the trace before
 * each case. A file that cannot be used as a whole resets everything, while a single bad value
 * costs only that value.
 */
#include "PlatformTest.h"

#include "GmpDateTime.h"
#include "PltConfig.h"
#include "PltTrace.h"

#include <nlohmann/json.hpp>

namespace {

using PLT::AngleUnit;
using PLT::Config;
using PLT::DistanceUnit;

class ConfigTest : public PLT::test::PlatformTest {};

constexpr std::int64_t kStart = 1583399223000; // 2020-03-05T09:07:03

TEST_F(ConfigTest, ReadsUnitsAndStartDateTime) {
    EXPECT_EQ(Config::distanceUnit(), DistanceUnit::Metre);
    EXPECT_EQ(Config::angleUnit(), AngleUnit::Gon);
    EXPECT_EQ(Config::startDateTime(), kStart);

    ASSERT_TRUE(writeConfig(R"({
        // comments are allowed
        "units": {"distance": "ft", "angle": "deg"},
        "startDateTime": "2020-03-03T00:00:00",
        "instrument": {"number": 123456}
    })"));
    EXPECT_EQ(Config::distanceUnit(), DistanceUnit::Foot);
    EXPECT_EQ(Config::angleUnit(), AngleUnit::Degree);
    // Midnight of 2020-03-03 lies 205,623,000 ms before kStart, which is two days, 9 hours, 7
    // minutes and 3 seconds.
    EXPECT_EQ(Config::startDateTime(), 1583193600000);
    // Keys of later areas stay readable.
    EXPECT_EQ(Config::document()["instrument"]["number"], 123456);
    EXPECT_TRUE(PLT::Trace::records().empty());
}

TEST_F(ConfigTest, StartNowIsTheHostsTime) {
    const std::int64_t before = PLT::wallClockNow();
    ASSERT_TRUE(writeConfig(R"({"startDateTime": "now"})"));
    // The host's clock moves on during the test, so the value is bracketed between two readings
    // instead of compared exactly.
    EXPECT_GE(Config::startDateTime(), before);
    EXPECT_LE(Config::startDateTime(), PLT::wallClockNow());
}

TEST_F(ConfigTest, MissingOrMalformedFileIsTracedAndLeavesTheDefaults) {
    // The second text is valid JSON but has an array at the top, so parsing alone is not enough
    // for acceptance.
    const char* bad[] = {"{\"units\": ", "[1, 2]", "", "not json"};
    for (const char* text : bad) {
        // Foot differs from the default, so reading Metre afterwards proves that the failed load
        // reset the unit.
        Config::setDistanceUnit(DistanceUnit::Foot);
        PLT::Trace::clear();
        EXPECT_FALSE(writeConfig(text)) << text;
        EXPECT_EQ(Config::distanceUnit(), DistanceUnit::Metre);
        EXPECT_EQ(Config::angleUnit(), AngleUnit::Gon);
        EXPECT_TRUE(Config::document().empty());
        EXPECT_EQ(PLT::Trace::count("defaults used"), 1u) << text;
    }
    std::filesystem::remove(dataPath("platform.json"));
    PLT::Trace::clear();
    const std::int64_t before = PLT::wallClockNow();
    EXPECT_FALSE(Config::load());
    EXPECT_GE(Config::startDateTime(), before); // "now"
    EXPECT_EQ(PLT::Trace::count("cannot read"), 1u);
}

TEST_F(ConfigTest, ValuesNotUnderstoodKeepTheirDefaultsEach) {
    struct Case {
        const char* json;
        const char* traced;
    };
    // Each case holds one value that is not understood: an unknown word, a wrong JSON type, a day
    // that does not exist or a space in place of the T. The trace must name the key concerned, and
    // when "units" is not an object that is the whole key.
    const Case cases[] = {
        {R"({"units": {"distance": "yard", "angle": "deg"}})", "units.distance"},
        {R"({"units": {"distance": "ft", "angle": 3}})", "units.angle"},
        {R"({"units": "metric"})", "units"},
        {R"({"startDateTime": "2020-02-30T00:00:00"})", "startDateTime"},
        {R"({"startDateTime": "2020-03-05 09:07:03"})", "startDateTime"},
        {R"({"startDateTime": 1583399223000})", "startDateTime"},
    };
    for (const Case& c : cases) {
        PLT::Trace::clear();
        // A value that is not understood does not fail the load, unlike a malformed file.
        EXPECT_TRUE(writeConfig(c.json)) << c.json;
        EXPECT_EQ(PLT::Trace::count(std::string("platform.json: ") + c.traced + " = "), 1u) << c.json;
    }
    // The good angle next to the bad distance must still take effect.
    writeConfig(R"({"units": {"distance": "yard", "angle": "deg"}})");
    EXPECT_EQ(Config::distanceUnit(), DistanceUnit::Metre);
    EXPECT_EQ(Config::angleUnit(), AngleUnit::Degree);
}

} // namespace
