// The station setup walked through its pages as a surveyor walks it, from the main menu to the position
// set: the targets aimed at by hand or found by the automatic search, in one or both faces, on a scene
// whose circle is far from oriented. Evidence: the station the framework took and the job keeps, what the
// telescope reads afterwards, the shot log and the setup log.

#include "SetupTestSupport.h"

#include "GuiKeys.h"
#include "HalAssert.h"

#include <gmock/gmock.h>

#include <cstdint>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::StartsWith;

namespace app_test {
namespace {

constexpr double kMm = 1e-3;
constexpr double kMgon = kPi / 200.0 * 1e-3;

struct Walk {
    const char* name;
    bool automatic;
    bool twoFaces;
};

// The walk by its name in test listings, instead of the bytes of the struct.
void PrintTo(const Walk& walk, std::ostream* os) {
    *os << walk.name;
}

class SetupWizardTest : public SetupTest {
protected:
    // From the menu: Start, then the four targets by hand (P1 to P4) or by the search, ending on page 4.
    void measureAll(const Walk& run) {
        setupModel().setAutomaticMode(run.automatic);
        setupModel().setTwoFacesMode(run.twoFaces);
        choose(1);
        if (run.automatic) {
            searchTargets();
        } else {
            for (const char* prism : {"P1", "P2", "P3", "P4"}) {
                measureByHand(prism);
            }
        }
    }

    // The station computed lies at the scene's instrument axis, its circle oriented, and the framework
    // took it with the last target as backsight, so that the instrument reads every prism's grid azimuth.
    void expectStationSet(const std::string& backsight, double plan, double height, double orientation) {
        const ORXApplications::CResectionResult& result = setupModel().getResectionResult();
        const SIM::Vec3 axis = axisOf(scene());
        EXPECT_LT(std::hypot(result.m_position.East().Double() - axis.x,
                             result.m_position.North().Double() - axis.y),
                  plan);
        EXPECT_NEAR(result.m_position.Elevation().Double(), axis.z, height);
        EXPECT_NEAR(angleDifference(result.m_orientation, omega()), 0.0, orientation);

        const std::optional<ABL::AppliedStation> applied = appliedStation();
        ASSERT_TRUE(applied);
        EXPECT_EQ(utf8(applied->backsightPointId), backsight);
        const SIM::Prism& target = prism(backsight);
        EXPECT_NEAR(angleDifference(applied->backsightAzimuth, azimuthTo(scene(), target.east, target.north)),
                    0.0, orientation);
        for (const SIM::Prism& p : scene().prisms) {
            double hz = 0.0;
            double v = 0.0;
            SIM::Instrument::anglesTo(p.east, p.north, p.height, hz, v);
            EXPECT_NEAR(angleDifference(hz, azimuthTo(scene(), p.east, p.north)), 0.0, orientation) << p.id;
        }
    }

    const SIM::Prism& prism(const std::string& id) const {
        for (const SIM::Prism& p : m_prisms) {
            if (p.id == id) {
                return p;
            }
        }
        ADD_FAILURE() << "no prism " << id;
        return m_prisms.front();
    }

    void SetUp() override {
        SetupTest::SetUp();
        m_prisms = scene().prisms;
    }

private:
    std::vector<SIM::Prism> m_prisms;
};

class SetupWizardRunTest : public SetupWizardTest, public ::testing::WithParamInterface<Walk> {};

// The setup log of one run: its start, the options chosen, the four calculation blocks and the backsight.
std::vector<Matcher<std::string>> walkLog(const Walk& run, const std::vector<std::string>& targets) {
    const std::string stars(74, '*');
    std::vector<Matcher<std::string>> lines = {
        stars,
        "ORX SetUp started. Version 6.8",
        stars,
        std::string("Automatic mode: ") + (run.automatic ? "Automatic Target Search" : "Manual Aiming"),
        "Meas mode: Reflector",
        "Reflector: Rerez Circ Prism",
        "Number of points: 4",
        std::string("Measure Two Faces: ") + (run.twoFaces ? "Yes" : "No"),
        "Coord tolerance: 0.010",
        "Ori tolerance: 0.002",
        "Control points from Control Job"};
    for (const char* id : {"D1", "D2", "P1", "P2", "P3", "P4"}) {
        lines.push_back(StartsWith(std::string(id) + " "));
    }
    lines.push_back("Measurements");
    for (std::size_t i = 0; i < targets.size(); ++i) {
        lines.push_back(StartsWith("MEAS_" + std::to_string(i) + " Hz: "));
    }
    lines.push_back("Matching results: MeasId, CpId");
    for (std::size_t i = 0; i < targets.size(); ++i) {
        lines.push_back("MEAS_" + std::to_string(i) + " -> " + targets[i]);
    }
    for (const char* line :
         {"Resection results: ", "Position: ", "Pos stdv: ", "Orentation: ", "Ori stdv: ", "Scale: 1.000",
          "Scale stdv: 0.000", "Backsight set: ", "Station Id: ", "Station: ", "Meas azi: ", "Set azi: "}) {
        lines.push_back(StartsWith(line));
    }
    return lines;
}

TEST_P(SetupWizardRunTest, FromTheMainMenuToThePositionSet) {
    const Walk run = GetParam();
    PLT::Assertions::clear();
    ASSERT_NE(openSetup(), nullptr);
    EXPECT_EQ(shownPage(), 0);
    measureAll(run);

    ASSERT_EQ(shownPage(), 4);
    EXPECT_THAT(driver().lines(), ElementsAre(appText(247) + " " + appText(365), "4 / 4 " + appText(235)));
    const std::vector<std::string> targets = prismsMeasured(shots());
    ASSERT_EQ(targets.size(), 4u);
    if (!run.automatic) {
        EXPECT_THAT(targets, ElementsAre("P1", "P2", "P3", "P4"));
    }
    // Each target measured once, twice in two faces; the search's last target was the first one again.
    EXPECT_EQ(shots().size(), (run.twoFaces ? 2u : 1u) * (run.automatic ? 5u : 4u));

    driver().press(GUI::KEY_F1);
    ASSERT_EQ(shownPage(), 7) << "the station is valid";
    EXPECT_THAT(driver().lines(), ElementsAre(appText(240), appText(241) + " " + appText(5261)));
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(shownPage(), 8);
    EXPECT_THAT(driver().lines(),
                ElementsAre(appText(242) + " " + targets.back(), appText(239) + " " + appText(5261)));
    ASSERT_TRUE(settle());
    // The telescope points at the last target, whose id the page shows.
    const SIM::Prism& last = prism(targets.back());
    double hz = 0.0;
    double v = 0.0;
    SIM::Instrument::anglesTo(last.east, last.north, last.height, hz, v);
    double telescopeHz = SIM::Instrument::telescopeHz();
    double telescopeV = SIM::Instrument::telescopeV();
    faceOne(telescopeHz, telescopeV);
    EXPECT_NEAR(angleDifference(telescopeHz, hz), 0.0, kMgon);
    EXPECT_NEAR(telescopeV, v, kMgon);

    driver().press(GUI::KEY_F1);
    ASSERT_EQ(shownPage(), 9);
    const std::string stationId = stationIdNow();
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(setupModel().getNumberOfMeasurements(), 0) << "finishing clears the targets";

    expectStationSet(targets.back(), 2 * kMm, 2 * kMm, kMgon);
    EXPECT_EQ(measurementRows("SELECT p.name FROM technical_points t JOIN points p ON p.id = t.point_id "
                              "WHERE t.class_code = 25"),
              (std::vector<std::vector<std::string>>{{stationId}}));
    EXPECT_EQ(measurementRows("SELECT point, backsight FROM stations"),
              (std::vector<std::vector<std::string>>{{stationId, targets.back()}}));
    EXPECT_THAT(logTexts(), ElementsAreArray(walkLog(run, targets)));
    EXPECT_EQ(PLT::Assertions::count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SetupWizardRunTest,
    ::testing::Values(Walk{"ByHandOneFace", false, false}, Walk{"ByHandTwoFaces", false, true},
                      Walk{"SearchOneFace", true, false}, Walk{"SearchTwoFaces", true, true}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

// With noisy readings (angles σ 0.5 mgon, prism distances σ 2 mm + 2 ppm) and the default tolerances the
// station stays within 5 mm in plan, 2 mm in height and 3 mgon, each seed walking one of the four runs.
TEST_F(SetupWizardTest, NoisyReadingsStillGiveAStationWithinMillimetres) {
    SIM::Scene& s = scene();
    s.noise.angle = gon(0.0005);
    s.noise.prism = {0.002, 2e-6};
    const Walk runs[] = {{"ByHandOneFace", false, false},
                         {"ByHandTwoFaces", false, true},
                         {"SearchOneFace", true, false},
                         {"SearchTwoFaces", true, true}};
    fillControlJob();
    ASSERT_TRUE(start());
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Walk& run = runs[seed % 4];
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + run.name);
        s.noise.seed = seed;
        useScene();
        choose(2); // the station setup, from the main menu
        ASSERT_EQ(shownPage(), 0);
        measureAll(run);
        ASSERT_EQ(shownPage(), 4);
        const std::string last = prismsMeasured(shots()).back();
        confirmStation();
        expectStationSet(last, 5 * kMm, 2 * kMm, 3 * kMgon);
        driver().back(); // to the main menu
    }
    EXPECT_EQ(measurementRows("SELECT COUNT(*) FROM stations"),
              (std::vector<std::vector<std::string>>{{"20"}}));
}

} // namespace
} // namespace app_test
