// The parallel helper: the series of targets by interval and from the stationing list, counted and
// walked on one or both sides, set-up changes during a scan, the stationing list file, the dead zone, and
// the absolute mode's fallbacks. Aiming on the simulated instrument: ProfileScanSimulatorTest.

#include "ProfileScanTestSupport.h"

#include "ORX_MainModel.h"
#include "ORX_ParallelHelper.h"

#include "PltJournal.h"
#include "UtlTrace.h"

#include "ProjectHelper.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using ORXApplications::CMainModel;
using ORXApplications::CParallelHelper;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace app_test {
namespace {

constexpr double kStation = 100.0; // stationing of the station's tunnel point
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The targets as a parallel scan walks them: the current one, then on until the last of the last side.
std::vector<double> walk(CParallelHelper& helper) {
    std::vector<double> targets{helper.getTarget()};
    for (int n = 0; n < 1000; ++n) {
        if (!helper.isLastTarget()) {
            helper.stepToNextTarget();
        } else if (helper.hasOtherSide()) {
            helper.switchSides();
        } else {
            break;
        }
        targets.push_back(helper.getTarget());
    }
    return targets;
}

class ParallelHelperTest : public ProfileScanTest {
protected:
    CMainModel m_model;

    // A relative scan of a vertical profile.
    CParallelHelper relative(double start, double end, double interval) {
        CParallelHelper helper(&m_model);
        helper.initialise(start, end, interval, 0.4, 0.0, false, kStation, false, false, 0.0, false);
        return helper;
    }
    // An absolute scan from the stationing list; `found` gets the result of initialise.
    CParallelHelper fromList(double start, double end, bool* found = nullptr) {
        CParallelHelper helper(&m_model);
        const bool result =
            helper.initialise(start, end, 1.0, 0.4, 0.0, true, kStation, false, false, 0.0, true);
        if (found) {
            *found = result;
        }
        return helper;
    }
    void writeList(const std::string& contents) { writeFile("orx/stationing_list.txt", contents); }
    static std::vector<double> listOf(const CParallelHelper& helper) {
        std::vector<double> values;
        for (int i = 0; i < helper.getStationingCount(); ++i) {
            values.push_back(helper.getStationingAt(i));
        }
        return values;
    }
};

TEST_F(ParallelHelperTest, TargetsRunFromTheStationOutwardsOnEachSide) {
    struct Case {
        double start, end, interval;
        std::vector<double> targets;
    };
    const Case cases[] = {
        {1, 5, 1, {1, 2, 3, 4, 5}},
        {5, 1, 1, {1, 2, 3, 4, 5}},
        {0, 4, 1.5, {1.5, 3, 4}},
        {0, 4, -1.5, {1.5, 3, 4}},
        {-1, -5, 1, {-1, -2, -3, -4, -5}},
        {2.5, -3, 1, {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, -3}},
        {-2, 3, 1, {1, 2, 3, -1, -2}},
        {-2.5, 3, 1, {0.5, 1.5, 2.5, 3, -0.5, -1.5, -2.5}},
        {2, 2, 1, {2}},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::to_string(c.start) + " to " + std::to_string(c.end) + " by " + std::to_string(c.interval);
        CParallelHelper helper = relative(c.start, c.end, c.interval);
        EXPECT_EQ(helper.countTargets(), static_cast<int>(c.targets.size())) << name;
        const std::vector<double> walked = walk(helper);
        ASSERT_EQ(walked.size(), c.targets.size()) << name;
        for (std::size_t n = 0; n < walked.size(); ++n) {
            EXPECT_NEAR(walked[n], c.targets[n], 1e-12) << name << ", target " << n;
        }
    }
}

TEST_F(ParallelHelperTest, AnIntervalOfZeroOrNoNumberGoesStraightToEachSidesEnd) {
    struct Case {
        double start, end, interval;
        std::vector<double> targets;
    };
    const Case cases[] = {
        {1, 5, 0, {1, 5}},         {0, 4, 0, {4}},       {2.5, -3, 0, {2.5, -3}},
        {-2, 3, 0, {3, -2}},       {1, 5, kNaN, {1, 5}}, {2.5, -3, kInf, {2.5, -3}},
        {-1, -4, -kInf, {-1, -4}},
    };
    for (const Case& c : cases) {
        CParallelHelper helper = relative(c.start, c.end, c.interval);
        EXPECT_EQ(helper.countTargets(), static_cast<int>(c.targets.size())) << c.start << " " << c.interval;
        EXPECT_THAT(walk(helper), ElementsAreArray(c.targets)) << c.start << " " << c.interval;
    }
    // A range that is no number never reaches its end: the count stops at its bound.
    EXPECT_EQ(relative(1, kNaN, 1).countTargets(), CParallelHelper::c_nMaxTargets);
}

TEST_F(ParallelHelperTest, ChangedRangesKeepTheSidesSigns) {
    // Scanning 2.5 towards the far end; the new range keeps that side positive and the other negative.
    CParallelHelper twoSided = relative(2.5, -3, 1);
    twoSided.stepToNextTarget();
    twoSided.setRange(-4, 6, 1, 0.2);
    EXPECT_THAT(walk(twoSided), ElementsAre(1.5, 2.5, 3.5, 4, -0.5, -1.5, -2.5, -3.5, -4.5, -5.5, -6));

    // A zero end stays zero; a negative interval steps by its size.
    CParallelHelper oneSided = relative(0, 4, 1);
    oneSided.setRange(3, 6, -1.5, 0.2);
    EXPECT_THAT(walk(oneSided), ElementsAre(1, 2.5, 4, 5.5, 6));
}

TEST_F(ParallelHelperTest, ListTargetsAreTheListedStationingsInTheRange) {
    struct Case {
        const char* name;
        std::string file; // stationings; the station stands at 100
        double start, end;
        bool found;
        std::vector<double> targets;
    };
    const Case cases[] = {
        {"values 2, 4, 6 in 1 to 5", "98\n96\n94\n", 1, 5, true, {2, 4}},
        {"values -2, -4 in -1 to -5", "102\n104\n", -1, -5, true, {-2, -4}},
        {"both sides", "97.5\n101\n99\n130\n", 3, -3, true, {1, 2.5, -1}},
        {"only the other side", "101\n102.5\n", 3, -3, true, {-1, -2.5}},
        {"nothing in the range: interval stepping", "50\n", 1, 3, false, {1, 2, 3}},
        {"no value on either side: interval stepping", "10\n", 2, -2, false, {1, 2, -1, -2}},
    };
    for (const Case& c : cases) {
        writeList(c.file);
        bool found = false;
        CParallelHelper helper = fromList(c.start, c.end, &found);
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(helper.countTargets(), static_cast<int>(c.targets.size())) << c.name;
        EXPECT_THAT(walk(helper), ElementsAreArray(c.targets)) << c.name;
    }
}

TEST_F(ParallelHelperTest, TheStationingListIsReadLineByLineAndSortedByParallelDistance) {
    const std::string longLine = "10" + std::string(297, ' ') + "       20.5"; // 310 characters
    struct Case {
        const char* name;
        std::string file;
        std::vector<double> values; // station 100 minus each stationing, ascending
    };
    const Case cases[] = {
        {"LF", "98\n96\n", {2, 4}},
        {"CR", "99\r98\r97", {1, 2, 3}},
        {"CR LF, the last line without an end", "96\r\n99\r\n97.25", {1, 2.75, 4}},
        {"lines without a number", "abc\n95.5\n\n-\n  \n", {4.5}},
        {"a line of 310 characters splits after 299", longLine + "\n", {79.5, 90}},
        {"numbers that are none", "nan\ninf\n1e400\n-inf\n42\n", {58}},
        {"garbage",
         std::string("\x01\xff\x80 7\n") + std::string(5000, 'x') + std::string("\n\0\n80\n", 6) +
             "103e0junk\n",
         {-3, 20}},
    };
    for (const Case& c : cases) {
        writeList(c.file);
        EXPECT_THAT(listOf(fromList(1, 5)), ElementsAreArray(c.values)) << c.name;
    }
}

TEST_F(ParallelHelperTest, WithoutAListFileTheScanStepsByInterval) {
    bool found = true;
    CParallelHelper helper = fromList(1, 3, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(helper.getStationingCount(), 0);
    EXPECT_THAT(walk(helper), ElementsAre(1, 2, 3));
    // A relative scan has no list and does not look for one.
    writeList("98\n");
    const auto mark = PLT::Journal::mark();
    CParallelHelper plain(&m_model);
    EXPECT_TRUE(plain.initialise(1, 5, 1, 0.4, 0.0, false, kStation, false, false, 0.0, true));
    EXPECT_EQ(plain.getStationingCount(), 0);
    EXPECT_THAT(steps(mark, "OpenFile"), IsEmpty());
}

TEST_F(ParallelHelperTest, AHugeListIsReadUpToItsBound) {
    std::string file;
    for (int n = 0; n < CParallelHelper::c_nMaxStationings + 50; ++n) {
        file += std::to_string(n % 1000) + "\n";
    }
    writeList(file);
    EXPECT_EQ(fromList(1, 5).getStationingCount(), CParallelHelper::c_nMaxStationings);
}

TEST_F(ParallelHelperTest, TheDeadZoneBelowTheInstrumentIsNotAimedAt) {
    CParallelHelper helper(&m_model);
    const double low = 2 * kPi / 400 * 162;
    const double high = 2 * kPi / 400 * 238;
    struct Case {
        double v;
        bool allowed;
    };
    const Case cases[] = {{low, true},          {high, true},        {low + 1e-9, false},
                          {high - 1e-9, false}, {gon(200.0), false}, {0.0, true},
                          {gon(100.0), true},   {gon(300.0), true},  {2 * kPi - 1e-12, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(helper.isAngleAllowed(c.v), c.allowed) << c.v;
    }
}

TEST_F(ParallelHelperTest, AHorizontalProfileInATubeIsNeverAbsolute) {
    m_model.setProject(straightTunnel());
    m_model.setStationPosition(zeplib::CZ3DCoordinate(kTunnelEast, kTunnelNorth + 50.0, kTunnelHeight));
    writeList("98\n");
    CParallelHelper helper(&m_model);
    const auto mark = PLT::Journal::mark();
    helper.initialise(1, 3, 1, 0.4, 0.0, true, 50.0, true, true, 0.1, true);
    EXPECT_THAT(steps(mark, "OpenFile"), IsEmpty()) << "no list without the absolute mode";
    EXPECT_TRUE(helper.calcAnglesFromMeasurement({gon(100.0), gon(30.0), 2.5}));
    EXPECT_FALSE(helper.isAbsolute());
    EXPECT_THAT(PLT::Journal::sequence("UTL_Trace", mark),
                ::testing::Contains(::testing::HasSubstr("calcAnglesWith RELATIVE")));
    // The target is the measured point's horizontal position, one metre above the instrument.
    const double horizontal = 2.5 * std::sin(gon(100.0));
    EXPECT_NEAR(helper.getTargetHz(), gon(30.0), 1e-12);
    EXPECT_NEAR(helper.getTargetV(), std::atan2(horizontal, 1.0), 1e-12);
    EXPECT_NEAR(helper.getTargetDisplayValue(), 1.0, 1e-12);
}

TEST_F(ParallelHelperTest, AbsoluteAimsWithoutAxisValuesFallBackAndNeverUseOldOnes) {
    m_model.setProject(straightTunnel());
    const zeplib::CZ3DCoordinate station(kTunnelEast + 0.5, kTunnelNorth + 50.0, kTunnelHeight - 0.5);
    m_model.setStationPosition(station);
    CParallelHelper helper(&m_model);
    helper.initialise(2, 2, 1, 0.05, gon(100.0), true, 50.0, false, false, 0.0, false);
    // A point on the wall 2.5 m up at the station's own section: aimed at 2 m before it.
    TPI::ObservationC wall;
    wall.SetEast(kTunnelEast + 1.5);
    wall.SetNorth(kTunnelNorth + 50.0);
    wall.SetHeight(kTunnelHeight + 2.5);
    // Seen from the station: 1 m east, 3 m up.
    const double hz = gon(100.0);
    const double v = std::atan2(1.0, 3.0);
    const double d = std::sqrt(10.0);
    ASSERT_TRUE(helper.calcAnglesFromMeasurement({v, hz, d}));
    ASSERT_TRUE(helper.isAbsolute());
    EXPECT_NEAR(helper.getTargetDisplayValue(), 48.0, 1e-9);

    // A point of the wanted section is in tolerance; 0.1 m further it is not.
    TPI::ObservationC measured = wall;
    measured.SetNorth(kTunnelNorth + 48.1);
    EXPECT_FALSE(helper.isCurrentInTolerance(d, measured));
    measured.SetNorth(kTunnelNorth + 48.0);
    EXPECT_TRUE(helper.isCurrentInTolerance(d, measured));

    // A point off the axis (beyond its end) has no parallel distance: out of tolerance, not judged by
    // the values of the point before.
    measured.SetNorth(kTunnelNorth + 150.0);
    CParallelHelper before(helper);
    EXPECT_FALSE(helper.isCurrentInTolerance(d, measured));
    // The re-aim is that from the last aim and the distance measured, not the old point's cross-section
    // position carried to the target.
    ASSERT_TRUE(helper.calcNextTargetAngles(7.0));
    before.calcAnglesWith(before.getTargetHz(), before.getTargetV(), 7.0);
    EXPECT_EQ(helper.getTargetHz(), before.getTargetHz());
    EXPECT_EQ(helper.getTargetV(), before.getTargetV());
    EXPECT_EQ(helper.isAbsolute(), before.isAbsolute());
}

TEST_F(ParallelHelperTest, TheDisplayedTargetIsThePlainValueWithoutAProject) {
    CParallelHelper absolute(&m_model);
    absolute.initialise(2, 2, 1, 0.4, 0.0, true, 30.0, false, false, 0.0, false);
    EXPECT_EQ(absolute.getTargetDisplayValue(), 28.0);
    EXPECT_EQ(relative(-2, -2, 1).getTargetDisplayValue(), -2.0);
}

} // namespace
} // namespace app_test
