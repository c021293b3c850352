#include "PlatformTest.h"

#include "GuiFormat.h"
#include "PltConfig.h"
#include "PltJournal.h"

#include <limits>

namespace {

using PLT::AngleUnit;
using PLT::Config;
using PLT::DistanceUnit;

class FormatTest : public PLT::test::PlatformTest {};

constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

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
        EXPECT_EQ(GUI::FormatValueEx(c.metres, 9, c.flag).StdString(), c.text) << c.metres;
    }
}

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

TEST_F(FormatTest, MetricTestReadsTheLeadingOne) {
    ASSERT_TRUE(writeConfig(R"({"units": {"distance": "m"}})"));
    EXPECT_EQ(GUI::FormatDistance(1.0, 0).Data()[0], L'1');
    ASSERT_TRUE(writeConfig(R"({"units": {"distance": "ft"}})"));
    EXPECT_NE(GUI::FormatDistance(1.0, 0).Data()[0], L'1');
    EXPECT_EQ(PLT::Journal::calls("FormatDistance").back().text(), "FormatDistance(1, 0)");
}

} // namespace
