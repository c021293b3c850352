/*
 * Checks the text that distances and angles are given in the configured units, from fixed tables
 * and by comparison with printf. The unit is shared configuration, so each case sets it before
 * formatting. Values that are not finite become "---" in the cases below, with or without a unit
 * requested.
 */
#include "PlatformTest.h"

#include "GuiFormat.h"
#include "PltConfig.h"
#include "PltJournal.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using PLT::AngleUnit;
using PLT::Config;
using PLT::DistanceUnit;

class FormatTest : public PLT::test::PlatformTest {};

constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A negative value that rounds to zero loses its sign: -0.0004 gives "0.000", while -0.0006 rounds
// to "-0.001". Metres show three decimals and feet four, with 1 m giving 1 / 0.3048 = 3.2808.
TEST_F(FormatTest, DistancesInTheConfiguredUnit) {
    struct Case {
        DistanceUnit unit;
        double metres;
        int flag;
        std::wstring text;
    };
    const Case cases[] = {
        {DistanceUnit::Metre, 1.0, 0, L"1.000"},
        {DistanceUnit::Metre, 1.0, 1, L"1.000 m"},
        {DistanceUnit::Metre, 12.34567, 0, L"12.346"},
        {DistanceUnit::Metre, -0.0004, 0, L"0.000"},
        {DistanceUnit::Metre, -0.0006, 1, L"-0.001 m"},
        {DistanceUnit::Metre, 1e20, 0, L"100000000000000000000.000"},
        {DistanceUnit::Foot, 1.0, 0, L"3.2808"},
        {DistanceUnit::Foot, 0.3048, 1, L"1.0000 ft"},
        {DistanceUnit::Foot, -1.0, 1, L"-3.2808 ft"},
        {DistanceUnit::Metre, kNaN, 0, L"---"},
        {DistanceUnit::Metre, kInf, 1, L"---"},
        {DistanceUnit::Foot, -kInf, 1, L"---"},
    };
    for (const Case& c : cases) {
        Config::setDistanceUnit(c.unit);
        EXPECT_EQ(GUI::FormatDistance(c.metres, c.flag).StdString(), c.text) << c.metres;
        // The general formatter must give the same text as FormatDistance for each case, including
        // the unit suffix and the dashes.
        EXPECT_EQ(GUI::FormatValueEx(c.metres, 9, c.flag).StdString(), c.text) << c.metres;
    }
}

// The digits are those printf writes with "%.3f" and "%.4f", ties and long numbers included.
TEST_F(FormatTest, DistanceDigitsArePrintfs) {
    std::vector<double> values = {0.0005,
                                  0.0015,
                                  0.0025,
                                  1.0005,
                                  2.5e-4,
                                  0.125,
                                  0.1 + 0.2,
                                  1e-300,
                                  123456.78949999,
                                  9.9995,
                                  1e15 + 0.5,
                                  1e300,
                                  4503599627370496.5,
                                  0.30479999999999996};
    // A fixed seed repeats the same values from run to run, so a failure can be reproduced.
    std::mt19937_64 random(20261228);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 25);
    for (int i = 0; i < 20000; ++i) {
        // Scales a fraction between -1 and 1 by a power of two from 2^-12 to 2^25, which spreads
        // the values from fractions of a millimetre to about 33 million metres.
        values.push_back(std::ldexp(mantissa(random), exponent(random)));
    }
    for (const DistanceUnit unit : {DistanceUnit::Metre, DistanceUnit::Foot}) {
        Config::setDistanceUnit(unit);
        for (const double metres : values) {
            // Divides by 0.3048 rather than multiplying by a rounded reciprocal, since a different
            // last bit could change the digits of a long number.
            const double shown = unit == DistanceUnit::Foot ? metres / 0.3048 : metres;
            // The longest text comes from 1e300, which has 301 digits before the point and so fits
            // easily.
            char text[512];
            std::snprintf(text, sizeof text, "%.*f", unit == DistanceUnit::Foot ? 4 : 3, shown);
            std::string expected = text;
            // printf writes "-0.000" for a small negative value. If the text holds nothing but
            // sign, zeros and point, the sign is dropped; "-0.001" contains a 1 and keeps it.
            if (expected[0] == '-' && expected.find_first_not_of("-0.") == std::string::npos) {
                expected.erase(0, 1);
            }
            // ASSERT stops at the first mismatch, because one wrong rounding rule could otherwise
            // fail thousands of the values.
            ASSERT_EQ(GUI::FormatDistance(metres, 0).StdString(),
                      std::wstring(expected.begin(), expected.end()))
                << metres;
        }
    }
}

// Half a turn, pi, is 200 gon or 180 degrees. The small case is pi / 2000, which gives 0.1 gon and
// shows that four decimals are kept.
TEST_F(FormatTest, AnglesInTheConfiguredUnit) {
    struct Case {
        AngleUnit unit;
        double radians;
        int withUnit;
        std::wstring text;
    };
    const Case cases[] = {
        {AngleUnit::Gon, kPi, 0, L"200.0000"},
        {AngleUnit::Gon, kPi / 2, 1, L"100.0000 gon"},
        {AngleUnit::Gon, 0.0015707963267948967, 0, L"0.1000"},
        {AngleUnit::Degree, kPi, 1, L"180.0000 \u00B0"},
        {AngleUnit::Degree, -kPi / 4, 0, L"-45.0000"},
        {AngleUnit::Gon, kNaN, 1, L"---"},
    };
    for (const Case& c : cases) {
        Config::setAngleUnit(c.unit);
        EXPECT_EQ(GUI::FormatValueEx(c.radians, GUI::VALUE_KIND_ANGLE, c.withUnit).StdString(), c.text)
            << c.radians;
    }
}

// One metre starts with 1 only when shown in metres: "1.000" against "3.2808" in feet. The first
// character therefore reveals the configured unit.
TEST_F(FormatTest, MetricTestReadsTheLeadingOne) {
    ASSERT_TRUE(writeConfig(R"({"units": {"distance": "m"}})"));
    EXPECT_EQ(GUI::FormatDistance(1.0, 0).Data()[0], L'1');
    ASSERT_TRUE(writeConfig(R"({"units": {"distance": "ft"}})"));
    EXPECT_NE(GUI::FormatDistance(1.0, 0).Data()[0], L'1');
    // The journal holds the arguments as passed, not the formatted result, and writes 1.0 as "1".
    EXPECT_EQ(PLT::Journal::calls("FormatDistance").back().text(), "FormatDistance(1, 0)");
}

} // namespace
