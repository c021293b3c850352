// A vertical profile measured by the profile measuring controller on the simulated instrument in the
// straight tunnel, whose surface lies 0.10 m outside the design circle: the turn to the start direction,
// the scan from 150 gon through the zenith to 250 gon, the stored points and records in the job, the
// caches, with and without noise of the distances. Evidence: the job as committed, the journal (requests,
// messages), the state traces and the simulator's shot log (the true points hit).

#include "ProfileMeasuringTestSupport.h"

#include "ORX_PointCache.h"

#include "CalculationResults.h"
#include "ProjectHelper.h"
#include "QuilletCalculatorHelper.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace app_test {
namespace {

constexpr double kExact = 1e-6;
constexpr double kAngle = 1e-9;

class VerticalProfileTest : public ProfileMeasuringTest {
protected:
    // The profile distance of a stored coordinate through the project's profile-scan calculator.
    static double calculatorDistance(const StoredPoint& point) {
        const auto& calculator = projectHelper().quilletCalculatorHelper();
        ORXApplicationsBusiness::AxisPointCalculationResults axis;
        ORXApplicationsBusiness::ProfileCalculationResults profile;
        const bool done = calculator.tryCalculateAxisPointFullResults(
                              ORXApplicationsBusiness::AbsoluteCoordinates(
                                  zeplib::CZ3DCoordinate(point.east, point.north, point.height)),
                              axis) &&
                          calculator.tryCalculateToProfile(axis, profile);
        EXPECT_TRUE(done) << point.name;
        return done ? profile.distance : NAN;
    }
};

TEST_F(VerticalProfileTest, AProfileAcrossTheTunnelStoresSixtyOnePointsOfOnePositionAndMeasurement) {
    startMeasuring();
    const int position = quillet().getPositionNumber();
    ASSERT_GE(position, 1);
    ASSERT_TRUE(mainModel()->getStationTunnelPoint().isAxisValid());
    showTab(ORXApplications::CQuilletDlgMeasPanelBase::c_nAxisTabIndex);
    ASSERT_TRUE(controller()->isCalcPointResults()) << "the axis tab computes the results";

    // The first tick announces the turn and turns across the tunnel to 150 gon; the arrival is told once.
    const auto start = PLT::Journal::mark();
    ASSERT_TRUE(turnToStart());
    const std::vector<std::string> shown = messages(start);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), appText(68));
    EXPECT_EQ(countOf(shown, appText(67)), 1u);
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), gon(100.0), kAngle);
    EXPECT_NEAR(SIM::Instrument::telescopeV(), gon(150.0), kAngle);
    driver().advance(5000);
    EXPECT_EQ(countOf(messages(start), appText(67)), 1u) << "told once";

    PLT::Trace::clear();
    const auto scan = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(runUntilHalted());
    EXPECT_TRUE(state()->isState(ORXApplications::TMeasState::Finished));
    const std::vector<std::string> states = tracedStates();
    ASSERT_GE(states.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(states.end() - 3, states.end()),
                ElementsAre("ApplyStep", "StepsFinished", "Finished"));

    // From 150 gon through the zenith to 250 gon by 5 gon, at Hz 100 gon.
    const auto requests = distanceRequests(scan);
    ASSERT_EQ(requests.size(), static_cast<std::size_t>(kProfilePoints));
    for (int k = 0; k < kProfilePoints; ++k) {
        const double v = k <= 30 ? gon(150.0 - 5.0 * k) : gon(400.0 - 5.0 * (k - 30));
        EXPECT_NEAR(requests[k].first, gon(100.0), kAngle) << k;
        EXPECT_NEAR(std::remainder(requests[k].second - v, 2 * kPi), 0.0, kAngle) << k;
    }

    // The points: named by position, measurement and number, each at its shot's true hit point, 0.10 m
    // outside the design circle by its coordinates and by the profile-scan calculator.
    const std::vector<StoredPoint> points = storedPoints();
    const std::vector<SIM::Shot> all = shots();
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kProfilePoints));
    ASSERT_EQ(all.size(), points.size());
    for (int k = 0; k < kProfilePoints; ++k) {
        const StoredPoint& p = points[k];
        EXPECT_EQ(p.name, "ZEP_" + std::to_string(position) + "_1_" + std::to_string(k + 1));
        EXPECT_NEAR(p.east, all[k].east, kExact) << p.name;
        EXPECT_NEAR(p.north, all[k].north, kExact) << p.name;
        EXPECT_NEAR(p.height, all[k].height, kExact) << p.name;
        EXPECT_NEAR(p.north, kTunnelNorth + kScanStationing, kExact) << p.name;
        EXPECT_NEAR(circleDistance(p.east, p.height), kOverbreak, kMm) << p.name;
        EXPECT_NEAR(calculatorDistance(p), kOverbreak, kMm) << p.name;
    }

    // The records: one position, one measurement, 61 points of measurement 1, all under the
    // application reference; the job keeps the position number.
    const std::vector<JobResult> positions = results("QUIlletPosInfo");
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].point, points.front().name);
    EXPECT_EQ(positions[0].fields,
              (std::map<std::string, std::string>{{"PosNumber", std::to_string(position)},
                                                  {"PosMethod", "Rerez_Positioning"},
                                                  {"Comment", ""},
                                                  {"MeasMethod", "Vertical_Profile"},
                                                  {"Surveyor", "-----"},
                                                  {"IsPattern", "0"}}));
    const std::vector<JobResult> measurements = results("QUIlletMeasInfo");
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements[0].fields,
              (std::map<std::string, std::string>{{"MeasNumber", "1"}, {"Comment", ""}}));
    const std::vector<JobResult> pointRecords = results("QUIlletPoint_B");
    ASSERT_EQ(pointRecords.size(), static_cast<std::size_t>(kProfilePoints));
    EXPECT_TRUE(results("QUIlletPoint_C").empty());
    for (int k = 0; k < kProfilePoints; ++k) {
        EXPECT_EQ(pointRecords[k].point, points[k].name);
        EXPECT_EQ(pointRecords[k].fields,
                  (std::map<std::string, std::string>{{"MeasNo", "1"},
                                                      {"PointNo", std::to_string(k + 1)},
                                                      {"Comment", ""},
                                                      {"IsSingle", "0"},
                                                      {"CorrType", "2"},
                                                      {"CorrVal", "0.0"}}))
            << k;
    }
    for (const auto& records : {positions, measurements, pointRecords}) {
        for (const JobResult& r : records) {
            EXPECT_EQ(r.application, "ORXApplications 2 15000 393224") << r.id;
        }
    }
    EXPECT_EQ(keptPositionNumber(), position);

    // The caches: every point with its results, 0.10 m outside the profile; every direction measured.
    const ORXApplications::CPointCache& cache = quillet().getPointCache();
    ASSERT_EQ(cache.getCount(), kProfilePoints);
    for (int k = 0; k < kProfilePoints; ++k) {
        const ORXApplications::CTunnelPoint& t = *cache.getTunnelPointAt(k);
        ASSERT_TRUE(t.isAxisValid() && t.isProfileValid()) << k;
        EXPECT_NEAR(t.getProfileDistance(), kOverbreak, kMm) << k;
        EXPECT_NEAR(t.getStationing(), kScanStationing, kMm) << k;
    }
    EXPECT_EQ(quillet().getMeasCache().getCount(), kProfilePoints);
}

TEST_F(VerticalProfileTest, WithNoisyDistancesEveryPointLiesWithinFiveSigmaAndTheMeanWithinAMillimetre) {
    constexpr double kSigma = 0.003;
    scene().noise.seed = 20200303;
    scene().noise.reflectorless = {kSigma, 0.0};
    startMeasuring();
    showTab(ORXApplications::CQuilletDlgMeasPanelBase::c_nAxisTabIndex);
    ASSERT_TRUE(scanProfile());

    // From the axis every line of sight meets the wall at right angles: the profile distance takes the
    // whole distance noise.
    const std::vector<StoredPoint> points = storedPoints();
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kProfilePoints));
    double sum = 0.0;
    double spread = 0.0;
    for (const StoredPoint& p : points) {
        const double d = circleDistance(p.east, p.height);
        EXPECT_NEAR(d, kOverbreak, 5 * kSigma) << p.name;
        sum += d;
        spread = std::max(spread, std::abs(d - kOverbreak));
    }
    EXPECT_NEAR(sum / kProfilePoints, kOverbreak, kMm);
    EXPECT_GT(spread, kSigma / 10) << "the noise reached the points";
    const ORXApplications::CPointCache& cache = quillet().getPointCache();
    ASSERT_EQ(cache.getCount(), kProfilePoints);
    for (int k = 0; k < kProfilePoints; ++k) {
        EXPECT_NEAR(cache.getTunnelPointAt(k)->getProfileDistance(),
                    circleDistance(points[k].east, points[k].height), kMm)
            << k;
    }
}

} // namespace
} // namespace app_test
