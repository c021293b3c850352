// Parallel series set up through the parallel set-up page, from the profile-scan menu, in the straight
// tunnel (its surface 0.10 m outside the design circle, the instrument on the axis at stationing 50): an
// absolute series by interval, one from the stationing list file, and the what-next dialog's way to a
// further series. Evidence: the job as committed (records and the coordinates of the stored points, whose
// stationing along this axis is their north less 2000), the message boxes.

#include "ProfileScanAppTestSupport.h"

#include "GuiMessageDialog.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace app_test {
namespace {

using ORXApplications::CQuilletMeasController;
using ORXApplications::CQuilletModel;

constexpr double kTolerance = 0.05;

class ProfileScanParallelTest : public ProfileScanAppTest {
protected:
    // A first profile measured without positioning, then the parallel set-up of a new series (F4).
    void measureFirstProfile() {
        openProfileScanning([](CQuilletModel& q) {
            q.setSetupMode(1);
            q.setParallelMode(0, 0);
            q.setUseStartOffset(0, false);
        });
        markTurn();
        choose(2);
        ASSERT_NE(profileController(), nullptr);
        ASSERT_TRUE(scanProfile());
        driver().setModalListener(
            [this](const GUI::MessageDialogC& box) { m_boxes.push_back(box.GetNumber()); });
    }
    // The set-up page of a series: the mode stepped to from relative, then the lines typed as the user sees
    // them (in an absolute mode start and end are the stationings they reach).
    void setUpSeries(int mode, const std::wstring& start, const std::wstring& end,
                     const std::wstring& interval) {
        ASSERT_EQ(measuringPage(), CQuilletMeasController::PageParallelSetup);
        EXPECT_EQ(driver().title(), appText(79));
        stepRight(2, mode);
        enter(3, start);
        enter(4, end);
        if (!interval.empty()) {
            enter(5, interval);
        }
        enter(6, L"0.05");
        driver().press(GUI::KEY_F1);
        ASSERT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
        ASSERT_TRUE(quillet().getParallelActive());
    }
    // Runs until the what-next dialog has been shown `count` times.
    bool runUntilWhatNext(std::size_t count) {
        return advanceUntil([&] { return m_boxes.size() >= count; }, 1800000);
    }
    // The stationings of the stored points of a measurement (their records are of the later-measurement
    // type), from their coordinates.
    static std::vector<double> stationingsOf(int measurement) {
        std::map<std::string, double> north;
        for (const StoredPoint& p : storedPoints()) {
            north[p.name] = p.north;
        }
        std::vector<double> found;
        for (const JobResult& r : results("QUIlletPoint_C")) {
            if (std::stoi(r.fields.at("MeasNo")) == measurement) {
                found.push_back(north.at(r.point) - kTunnelNorth);
            }
        }
        return found;
    }
    static void expectProfileAt(int measurement, double stationing) {
        const std::vector<double> found = stationingsOf(measurement);
        EXPECT_EQ(found.size(), static_cast<std::size_t>(kProfilePoints)) << "measurement " << measurement;
        for (const double s : found) {
            EXPECT_NEAR(s, stationing, kTolerance) << "measurement " << measurement;
        }
    }
    static std::vector<std::string> measurementNumbers() {
        std::vector<std::string> numbers;
        for (const JobResult& r : results("QUIlletMeasInfo")) {
            numbers.push_back(r.fields.at("MeasNumber"));
        }
        return numbers;
    }

    std::vector<int> m_boxes;
};

TEST_F(ProfileScanParallelTest, AnAbsoluteSeriesByIntervalPutsItsProfilesAtTheStationingsSetUp) {
    ASSERT_NO_FATAL_FAILURE(measureFirstProfile());
    driver().press(GUI::KEY_F4);
    // From stationing 49 to 47 by 1 m: parallel distances 1 to 3.
    ASSERT_NO_FATAL_FAILURE(setUpSeries(1, L"49", L"47", L"1"));
    EXPECT_EQ(quillet().getParallelMode(0), 1);
    EXPECT_EQ(quillet().getParallelStart(0), 1.0);
    EXPECT_EQ(quillet().getParallelEnd(0), 3.0);

    // The what-next dialog's F3 leads to the set-up page of a further series; leaving it starts none.
    driver().answer(GUI::MSGRES_F3);
    ASSERT_TRUE(runUntilWhatNext(1));
    driver().runUntilIdle();
    EXPECT_THAT(m_boxes, ElementsAre(6806));
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageParallelSetup);
    EXPECT_EQ(lineIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    driver().back();
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);

    EXPECT_THAT(measurementNumbers(), ElementsAre("1", "2", "3", "4"));
    EXPECT_EQ(results("QUIlletPosInfo").size(), 1u);
    EXPECT_EQ(results("QUIlletPoint_B").size(), static_cast<std::size_t>(kProfilePoints));
    for (int m = 2; m <= 4; ++m) {
        expectProfileAt(m, kScanStationing - (m - 1));
    }
}

TEST_F(ProfileScanParallelTest, AListSeriesPutsItsProfilesAtTheListsStationingsWithinTheRange) {
    // Two stationings within the range 49 to 47, one beyond it, a line without a number.
    writeFile("orx/stationing_list.txt", "48.5\r\n40\nnone\n47.25");
    ASSERT_NO_FATAL_FAILURE(measureFirstProfile());
    driver().press(GUI::KEY_F4);
    ASSERT_NO_FATAL_FAILURE(setUpSeries(2, L"49", L"47", L""));
    driver().answer(GUI::MSGRES_F1);
    ASSERT_TRUE(runUntilWhatNext(1));
    driver().runUntilIdle();
    ASSERT_EQ(quilletPage(), 0) << "F1 ended measuring";

    EXPECT_THAT(measurementNumbers(), ElementsAre("1", "2", "3"));
    expectProfileAt(2, 48.5);
    expectProfileAt(3, 47.25);
}

} // namespace
} // namespace app_test
