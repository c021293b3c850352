// The station setup on the simulated instrument: four prisms aimed at by hand and measured through the
// controller, the station computed by resection and set, with the job, the station the framework took,
// the telescope's readings afterwards and the setup log as evidence.

#include "SetupTestSupport.h"

#include "ORX_SetupLogWriters.h"

#include "AblGuard.h"
#include "HalAssert.h"
#include "PltStations.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace app_test {
namespace {

using ORXApplications::CResectionResult;
using ORXApplications::CSetupController;

// Runs the station setup from the measured prisms to the oriented instrument and compares the
// outcome with the simulated scene, whose true position and orientation are known. Targets
// measured by hand go into the setup model, calculateStation matches them to control points and
// computes the resection, and setInstrumentPosition turns that result into the instrument's
// station, so the calls must come in this order. One test checks the numbers, the job and the
// circle, another compares the complete log of the same run. The last needs no application and
// writes the options block from a model of its own.
class SetupStationTest : public SetupTest {};

TEST_F(SetupStationTest, FourPrismsMeasuredByHandGiveTheStationWhichTheInstrumentThenTakes) {
    // Starts the count at zero, so the check at the end covers this test's whole run, including
    // the opening of the setup.
    PLT::Assertions::clear();
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_NE(dynamic_cast<ABL::MeasStartControllerC*>(
                  setup->GetGuardController(ORXApplications::TSetupControllerId::SetupController)),
              nullptr);
    const auto measuring = PLT::Journal::mark();
    measureTargets(setup, {"P1", "P2", "P3", "P4"});
    // Each distance carries the negation of the controller's distance option (false).
    EXPECT_THAT(steps(measuring, "MeasRequestC::SetDistanceOption"),
                ElementsAreArray(std::vector<std::string>(4, "MeasRequestC::SetDistanceOption(true)")));

    bool calculated = false;
    inHandler([&] { calculated = setup->calculateStation(); });
    ASSERT_TRUE(calculated);
    EXPECT_TRUE(setup->isStationValid());
    // MEAS_0 must match P1, MEAS_1 P2 and so on; the decoys D1 and D2 are in the control job too
    // and must not be picked.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(utf8(setupModel().getMatchedControlPointId(StringC(L"MEAS_" + std::to_wstring(i)))),
                  "P" + std::to_string(i + 1));
    }
    const CResectionResult& result = setupModel().getResectionResult();
    const SIM::Vec3 axis = axisOf(scene());
    EXPECT_NEAR(result.m_position.East().Double(), axis.x, kTenthMm);
    EXPECT_NEAR(result.m_position.North().Double(), axis.y, kTenthMm);
    EXPECT_NEAR(result.m_position.Elevation().Double(), axis.z, kTenthMm);
    // Compared through angleDifference, so that two directions on either side of the zero
    // direction still count as close.
    EXPECT_NEAR(angleDifference(result.m_orientation, omega()), 0.0, gon(1e-5));
    EXPECT_EQ(result.m_scale, 1.0);
    EXPECT_EQ(result.m_scaleStdDev, 0.0);

    // Taken after the measuring, which moves the virtual clock on, and just before the call that
    // makes the id from the same clock.
    const std::string stationId = stationIdNow();
    bool set = false;
    inHandler([&] { set = setup->setInstrumentPosition(); });
    ASSERT_TRUE(set);
    EXPECT_EQ(driver().message(), appText(256));

    // The station as a technical point of class 25 named by the station id.
    const auto points = measurementRows("SELECT p.name, t.class_code, o.east, o.north, o.height "
                                        "FROM technical_points t JOIN points p ON p.id = t.point_id "
                                        "JOIN observations o ON o.tp_id = t.id");
    // The query has no class filter, so a single row also shows that the four targets were not
    // stored as technical points.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0][0], stationId);
    EXPECT_EQ(points[0][1], "25");
    EXPECT_NEAR(std::stod(points[0][2]), axis.x, kTenthMm);
    EXPECT_NEAR(std::stod(points[0][3]), axis.y, kTenthMm);
    EXPECT_NEAR(std::stod(points[0][4]), axis.z, kTenthMm);
    // That point is the station the framework took and the job keeps, with the last target as backsight.
    const std::optional<ABL::AppliedStation> applied = appliedStation();
    // Stops the test here when no station was applied, since the lines below dereference the
    // optional.
    ASSERT_TRUE(applied);
    EXPECT_EQ(utf8(applied->stationPointId), stationId);
    EXPECT_EQ(utf8(applied->backsightPointId), "P4");
    // The whole table is compared, so a second station row would fail as well.
    EXPECT_EQ(measurementRows("SELECT point, backsight FROM stations"),
              (std::vector<std::vector<std::string>>{{stationId, "P4"}}));
    // The circle now reads grid azimuths.
    for (const SIM::Prism& prism : scene().prisms) {
        double hz = 0.0;
        double v = 0.0;
        SIM::Instrument::anglesTo(prism.east, prism.north, prism.height, hz, v);
        // Before the station was set, P1 at azimuth 20 gon read 20 − 137.25 + 400 = 282.75 gon;
        // now it must read 20.
        EXPECT_NEAR(angleDifference(hz, azimuthTo(scene(), prism.east, prism.north)), 0.0, gon(1e-4))
            << prism.id;
    }
    EXPECT_EQ(PLT::Assertions::count(), 0u);
}

TEST_F(SetupStationTest, TheSetupLogHoldsEveryBlockInWholeStampedLines) {
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    // Two stamps are needed because measuring moves the clock: this one for the lines written
    // before it, the one below for those written after it.
    const std::string opened = stampNow();
    // What the menu writes when a setup begins.
    ORXApplications::logSetupSeparator(setupModel());
    ORXApplications::logSetupOptions(setupModel());
    measureTargets(setup, {"P1", "P2", "P3", "P4"});
    const std::string calculated = stampNow();
    const std::string stationId = stationIdNow();
    bool set = false;
    // The && keeps the position from being set when the calculation fails. Both run in one
    // handler, and their lines are expected with the same stamp.
    inHandler([&] { set = setup->calculateStation() && setup->setInstrumentPosition(); });
    ASSERT_TRUE(set);

    const std::string stars(74, '*');
    const SIM::Vec3 axis = axisOf(scene());
    // The text starts with a space of its own, so a label ending in a space, such as "D1 ", is
    // followed by two.
    const auto coordinate = [](double east, double north, double height) {
        return " " + appText(166) + ": " + fixed3(east) + " " + appText(165) + ": " + fixed3(north) + " " +
               appText(164) + ": " + fixed3(height);
    };
    std::vector<std::string> expected = {stars,
                                         opened + "ORX SetUp started. Version 6.8",
                                         stars,
                                         opened + "Automatic mode: Manual Aiming",
                                         opened + "Meas mode: Reflector",
                                         opened + "Reflector: Rerez Circ Prism",
                                         opened + "Number of points: 4",
                                         opened + "Measure Two Faces: No",
                                         opened + "Coord tolerance: 0.010",
                                         opened + "Ori tolerance: 0.002",
                                         calculated + "Control points from Control Job"};
    // The decoys are expected ahead of the prisms although fillControlJob adds them last, so the
    // log does not follow the order of adding.
    const SIM::Vec3 d1 = polarPoint(scene(), gon(60.0), gon(100.0), 35.0);
    const SIM::Vec3 d2 = polarPoint(scene(), gon(270.0), gon(99.0), 45.0);
    expected.push_back(calculated + "D1 " + coordinate(d1.x, d1.y, d1.z));
    expected.push_back(calculated + "D2 " + coordinate(d2.x, d2.y, d2.z));
    for (const SIM::Prism& p : scene().prisms) {
        expected.push_back(calculated + p.id + " " + coordinate(p.east, p.north, p.height));
    }
    expected.push_back(calculated + "Measurements");
    const std::vector<SIM::Shot> shot = shots();
    // The count is checked first because the loop and the tail index the shots up to 3.
    ASSERT_EQ(shot.size(), 4u);
    // Expected values come from the instrument's own shots: Hz is the raw circle reading, not yet
    // a grid azimuth.
    for (int i = 0; i < 4; ++i) {
        expected.push_back(calculated + "MEAS_" + std::to_string(i) + " Hz: " + fixed3(shot[i].hz) +
                           " V: " + fixed3(shot[i].v) + " D: " + fixed3(shot[i].distance));
    }
    expected.push_back(calculated + "Matching results: MeasId, CpId");
    for (int i = 0; i < 4; ++i) {
        expected.push_back(calculated + "MEAS_" + std::to_string(i) + " -> P" + std::to_string(i + 1));
    }
    // P4, the last target, is the backsight, hence shot[3]. Its circle reading is 330 − 137.25 =
    // 192.75 gon, and adding ω gives the azimuth to set, 330 gon; the log shows both in radians.
    const std::vector<std::string> tail = {
        calculated + "Resection results: ",
        calculated + "Position: " + coordinate(axis.x, axis.y, axis.z),
        calculated + "Pos stdv: " + coordinate(0.0, 0.0, 0.0),
        calculated + "Orentation: " + fixed3(omega()),
        calculated + "Ori stdv: 0.000",
        calculated + "Scale: 1.000",
        calculated + "Scale stdv: 0.000",
        calculated + "Backsight set: ",
        calculated + "Station Id: " + stationId,
        calculated + "Station: " + coordinate(axis.x, axis.y, axis.z),
        calculated + "Meas azi: " + fixed3(shot[3].hz),
        calculated + "Set azi: " + fixed3(omega() + shot[3].hz),
    };
    expected.insert(expected.end(), tail.begin(), tail.end());
    // The whole file is compared, so an extra, missing or reordered line fails, and nothing may be
    // logged before the separator.
    EXPECT_THAT(logLines(), ElementsAreArray(expected));
}

TEST_F(SetupStationTest, TheOptionsBlockNamesTheChosenModes) {
    struct Case {
        bool automatic;
        int measMode;
        bool twoFaces;
        std::vector<std::string> lines;
    };
    // Mode 1 alone gives "Reflectorless"; 0 and 2 both give "Reflector".
    const Case cases[] = {
        {false, 0, false, {"Automatic mode: Manual Aiming", "Meas mode: Reflector", "Measure Two Faces: No"}},
        {true,
         1,
         true,
         {"Automatic mode: Automatic Target Search", "Meas mode: Reflectorless", "Measure Two Faces: Yes"}},
        {false, 2, false, {"Automatic mode: Manual Aiming", "Meas mode: Reflector", "Measure Two Faces: No"}},
    };
    ORXApplications::CSetupModel model;
    model.setReflector(StringC(L"Rerez Mini Prism"));
    model.setNumberOfPoints(12);
    model.setCoordTolerance(0.004);
    // Has a fourth decimal to show the rounding: 0.0031 is logged as 0.003.
    model.setOriTolerance(0.0031);
    for (const Case& c : cases) {
        model.setAutomaticMode(c.automatic);
        model.setMeasMode(c.measMode);
        model.setTwoFacesMode(c.twoFaces);
        // The log keeps growing over the cases, seven lines for each block, so the lines already
        // there are counted and skipped in the comparison.
        const std::size_t first = logLines().size();
        ORXApplications::logSetupOptions(model);
        // Can be taken after the writing because no virtual time runs in between.
        const std::string s = stampNow();
        const std::vector<std::string> lines = logLines();
        EXPECT_THAT(std::vector<std::string>(lines.begin() + static_cast<long>(first), lines.end()),
                    ElementsAre(s + c.lines[0], s + c.lines[1], s + "Reflector: Rerez Mini Prism",
                                s + "Number of points: 12", s + c.lines[2], s + "Coord tolerance: 0.004",
                                s + "Ori tolerance: 0.003"))
            << c.measMode;
    }
}

} // namespace
} // namespace app_test
