// The stepper and the parallel helper driving the simulated instrument through a measuring controller of
// the test on the real measuring-controller base: constant point spacing on a flat wall, and the
// parallel helper's relative and absolute aims in the straight tunnel. Evidence: the requests in the
// journal and the simulator's shot log (the true points hit).

#include "ProfileScanTestSupport.h"

#include "ORX_MainModel.h"
#include "ORX_ParallelHelper.h"
#include "ORX_Stepper.h"

#include "PltJournal.h"
#include "TpiMeasConfig.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using ORXApplications::CParallelHelper;
using ORXApplications::CPointCacheMeasurement;
using ORXApplications::CStepper;

namespace app_test {
namespace {

constexpr double kCm = 0.01;

double distanceBetween(const SIM::Shot& a, const SIM::Shot& b) {
    return std::sqrt((a.east - b.east) * (a.east - b.east) + (a.north - b.north) * (a.north - b.north) +
                     (a.height - b.height) * (a.height - b.height));
}

class ProfileScanSimulatorTest : public ProfileScanTest {
protected:
    void SetUp() override {
        ProfileScanTest::SetUp();
        knownStation(true); // the circle reads azimuths
    }
    // The measuring controller active on the scene, reflectorless.
    ScanTestController* begin(bool withProject) {
        ScanTestController* controller = startScanController(withProject);
        useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
        return controller;
    }
    // The point measured last: its direction and distance as reported.
    static CPointCacheMeasurement lastMeasurement(const ScanTestController* controller) {
        const TPI::MeasDataC data = controller->getCurrentMeasData();
        return CPointCacheMeasurement(data.GetV(), data.GetHz(), data.GetSlopeDistance());
    }
};

TEST_F(ProfileScanSimulatorTest, ConstantSpacingOnAFlatWallPutsTheHitsOneSpacingApart) {
    // Two walls facing the station: 10 m off to the east, 25 m off to the west.
    struct Wall {
        double azimuth, distance;
    };
    const Wall walls[] = {{gon(100.0), 10.0}, {gon(300.0), 25.0}};
    scene().mesh = wallAt(scene(), walls[0].azimuth, walls[0].distance);
    scene().mesh.append(wallAt(scene(), walls[1].azimuth, walls[1].distance));
    ScanTestController* controller = begin(false);

    for (const Wall& wall : walls) {
        // Upwards from the foot of the wall, 0.5 m a point; eighteen points.
        CStepper stepper(0.5, gon(1.0), gon(100.0), false, false, false, 0.0, true, true);
        std::vector<double> issued{stepper.getCurrentAngle()};
        bool done = false;
        controller->onDistance = [&](int code) {
            EXPECT_EQ(code, TBL::RC_OK);
            if (code != TBL::RC_OK || issued.size() == 18 ||
                !stepper.nextAngle(controller->getCurrentMeasData().GetSlopeDistance())) {
                done = true;
                return;
            }
            issued.push_back(stepper.getCurrentAngle());
            controller->measure(wall.azimuth, stepper.getCurrentAngle());
        };
        const auto mark = PLT::Journal::mark();
        const std::size_t shotsBefore = shots().size();
        inHandler([&] { controller->measure(wall.azimuth, stepper.getCurrentAngle()); });
        ASSERT_TRUE(advanceUntil([&] { return done; }, 120000)) << wall.distance;

        const auto requests = requestedAngles(mark);
        ASSERT_EQ(requests.size(), issued.size()) << wall.distance;
        for (std::size_t n = 0; n < issued.size(); ++n) {
            EXPECT_EQ(requests[n].first, wall.azimuth) << wall.distance << ", request " << n;
            EXPECT_EQ(requests[n].second, issued[n]) << wall.distance << ", request " << n;
        }
        const std::vector<SIM::Shot> all = shots();
        const std::vector<SIM::Shot> hits(all.begin() + static_cast<std::ptrdiff_t>(shotsBefore), all.end());
        ASSERT_EQ(hits.size(), issued.size()) << wall.distance;
        EXPECT_NEAR(hits[0].trueDistance, wall.distance, kMm) << "the first point is the wall's foot";
        // The first step comes from a made-up point at the same distance: it lands a little short.
        EXPECT_LT(distanceBetween(hits[0], hits[1]), 0.5) << wall.distance;
        EXPECT_GT(distanceBetween(hits[0], hits[1]), 0.5 - 2 * kMm) << wall.distance;
        for (std::size_t n = 2; n < hits.size(); ++n) {
            EXPECT_NEAR(distanceBetween(hits[n - 1], hits[n]), 0.5, kMm) << wall.distance << ", hit " << n;
            EXPECT_GT(hits[n].height, hits[n - 1].height) << "moving away from the foot";
        }
    }
}

TEST_F(ProfileScanSimulatorTest, ParallelAimsReachTheWantedProfilesInBothModes) {
    // Inside the straight tunnel at stationing 50, 0.4 m right of the axis, the circle reading azimuths.
    scene().station = {kTunnelEast + 0.4, kTunnelNorth + 50.0, kTunnelHeight - 1.7, 1.5, gon(30.0)};
    scene().mesh = straightTunnelMesh();
    ScanTestController* controller = begin(true);
    const ORXApplications::CTunnelPoint& station = mainModel()->getStationTunnelPoint();
    ASSERT_TRUE(station.isAxisValid());
    ASSERT_NEAR(station.getStationing(), 50.0, kMm);
    const double across = gon(100.0); // the profile plane: across the tunnel, to the right

    // Points of the station's own profile: up the right wall (face one) and the left wall (face two).
    struct Start {
        double hz, v;
    };
    for (const Start& start :
         {Start{across, gon(60.0)}, Start{across, gon(300.0)}, Start{across, gon(250.0)}}) {
        ASSERT_TRUE(measureAt(controller, start.hz, start.v));
        const CPointCacheMeasurement measured = lastMeasurement(controller);
        const SIM::Shot origin = shots().back();
        ASSERT_NEAR(origin.north, kTunnelNorth + 50.0, kMm);

        for (const bool absolute : {false, true}) {
            for (const double target : {1.0, 2.0, 3.0}) {
                const std::string name = std::string(absolute ? "absolute" : "relative") + " to " +
                                         std::to_string(target) + " from V " + std::to_string(start.v);
                CParallelHelper helper(mainModel());
                helper.initialise(target, target, 1.0, kCm, across, absolute, station.getStationing(), false,
                                  false, 0.0, false);
                ASSERT_TRUE(helper.calcAnglesFromMeasurement(measured)) << name;
                EXPECT_EQ(helper.isAbsolute(), absolute) << name;
                ASSERT_TRUE(measureAt(controller, helper.getTargetHz(), helper.getTargetV())) << name;
                const SIM::Shot hit = shots().back();
                // The same place across the tunnel, `target` metres towards the start of the axis.
                EXPECT_NEAR(hit.north, origin.north - target, kMm) << name;
                EXPECT_NEAR(hit.east, origin.east, kMm) << name;
                EXPECT_NEAR(hit.height, origin.height, kMm) << name;
                EXPECT_TRUE(helper.isCurrentInTolerance(controller->getCurrentMeasData().GetSlopeDistance(),
                                                        controller->observation()))
                    << name;
                // Judged against the next profile it is not.
                CParallelHelper next(helper);
                next.initialise(target + 0.5, target + 0.5, 1.0, kCm, across, absolute,
                                station.getStationing(), false, false, 0.0, false);
                next.calcAnglesFromMeasurement(measured);
                EXPECT_FALSE(next.isCurrentInTolerance(controller->getCurrentMeasData().GetSlopeDistance(),
                                                       controller->observation()))
                    << name;
            }
        }
    }
}

TEST_F(ProfileScanSimulatorTest, TheRelativeAimOfAPointsOwnAlongComponentGivesBackItsDirection) {
    scene().station = {kTunnelEast + 0.4, kTunnelNorth + 50.0, kTunnelHeight - 1.7, 1.5, gon(30.0)};
    scene().mesh = straightTunnelMesh();
    ScanTestController* controller = begin(false);
    const double refHz = gon(100.0);
    for (const double hz : {gon(120.0), gon(85.0), gon(320.0)}) {
        for (const double v : {gon(70.0), gon(280.0)}) {
            ASSERT_TRUE(measureAt(controller, hz, v));
            const CPointCacheMeasurement measured = lastMeasurement(controller);
            const SIM::Shot first = shots().back();
            const double along =
                measured.m_SlopeDistance * std::sin(measured.m_V) * std::sin(measured.m_Hz - refHz);
            CParallelHelper helper(mainModel());
            helper.initialise(along, along, 1.0, kCm, refHz, false, 0.0, false, false, 0.0, false);
            ASSERT_TRUE(helper.calcAnglesFromMeasurement(measured));
            // In face one: a face-two point comes back as Hz ± π and 2π − V.
            const bool faceTwo = measured.m_V > kPi;
            const double expectedHz = faceTwo ? std::fmod(measured.m_Hz + kPi, 2 * kPi) : measured.m_Hz;
            const double expectedV = faceTwo ? 2 * kPi - measured.m_V : measured.m_V;
            EXPECT_NEAR(std::remainder(helper.getTargetHz() - expectedHz, 2 * kPi), 0.0, 1e-9)
                << hz << " " << v;
            EXPECT_NEAR(helper.getTargetV(), expectedV, 1e-9) << hz << " " << v;
            // Aimed at, it is the same point of the wall.
            ASSERT_TRUE(measureAt(controller, helper.getTargetHz(), helper.getTargetV()));
            EXPECT_NEAR(distanceBetween(first, shots().back()), 0.0, kMm) << hz << " " << v;
        }
    }
}

} // namespace
} // namespace app_test
