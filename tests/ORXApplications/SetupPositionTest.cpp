// Setting the instrument's position from the computed station: the station id, the technical point of
// the measurement job, the station record the framework gets, and what a refusal or an error leaves.

#include "SetupTestSupport.h"

#include "GuiKeys.h"
#include "HalAssert.h"
#include "PltDbFaults.h"
#include "PltStations.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace app_test {
namespace {

using ORXApplications::CResectionResult;
using ORXApplications::CSetupController;

// Checks what setInstrumentPosition does with a station that is already computed. The tests open
// the setup, then write a resection result and one matched target straight into the shared setup
// model, so no target has to be measured or matched first. setPosition makes the call inside a
// handler, and the outcome is read from the journal, the measurement job, the applied station and
// the recorded assertions. The station id test needs none of this, as it calls a static method
// that depends on the clock alone.
class SetupPositionTest : public SetupTest {
protected:
    // A computed station at the scene's axis with the given orientation, MEAS_0 on P1 its one target.
    void computedStation(double orientation) {
        const SIM::Vec3 axis = axisOf(scene());
        CResectionResult& result = setupModel().getResectionResult();
        result.m_position = zeplib::CZ3DCoordinate(axis.x, axis.y, axis.z);
        result.m_orientation = orientation;
        // The record stays blank on purpose: the backsight azimuth is built from the reading the
        // instrument has at the call, as the 6.0 + 1.0 = 7.0 case below shows.
        setupModel().setMeasurement(StringC(L"MEAS_0"), TPI::MeasDataC());
        // The control point comes first and the measurement id second; this match is what makes P1
        // the backsight.
        setupModel().setMatchedControlPointId(StringC(L"P1"), StringC(L"MEAS_0"));
    }
    bool setPosition(CSetupController* setup) {
        bool set = false;
        inHandler([&] { set = setup->setInstrumentPosition(); });
        return set;
    }
    // The station points (class 25) of the measurement job: name and east of each, oldest first.
    static std::vector<std::vector<std::string>> technicalPoints() {
        measurementJob(); // made on first use
        // The inner joins drop a station point that has no observation. Values come back as text,
        // so [0][0] is the oldest point's name and [0][1] its east.
        return measurementRows(
            "SELECT p.name, o.east FROM technical_points t JOIN points p ON p.id = t.point_id "
            "JOIN observations o ON o.tp_id = t.id WHERE t.class_code = 25 ORDER BY t.id");
    }
    static std::vector<PLT::StationEntry> stations() { return PLT::listStations(measurementJob()); }
};

TEST_F(SetupPositionTest, TheStationIdRunsTheDateAndTimeTogetherWithoutLeadingZeros) {
    // Ids may repeat: 11 January and 1 November give the same one.
    struct Case {
        const char* dateTime;
        const char* id;
    };
    // First case: 2026, 3, 4, 5, 6, 7 joined give 202634567. The repeated id arises because
    // 2026|11|1|10|0|0 and 2026|1|11|10|0|0 join to the same digits.
    const Case cases[] = {{"2026-03-04T05:06:07", "202634567"},
                          {"2026-11-01T10:00:00", "20261111000"},
                          {"2026-01-11T10:00:00", "20261111000"},
                          {"2026-12-31T23:59:59", "20261231235959"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(writeConfig(std::string(R"({"startDateTime": ")") + c.dateTime + "\"}"));
        StringC id;
        CSetupController::makeStationIdFromTime(id);
        EXPECT_EQ(utf8(id), c.id) << c.dateTime;
    }
}

TEST_F(SetupPositionTest, TheFrameworkGetsTheWholeRecordWithTheBacksightAzimuthUnwrapped) {
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    // The observation takes its fourth to sixth fields from the instrument's configuration.
    TPI::MeasConfigC config;
    // These three settings return in the ApplyStation line below as field 4 (3), field 5 (the
    // reflector name) and field 6 (7).
    ASSERT_TRUE(config.Get());
    ASSERT_TRUE(config.SetEdmType(TPI::EDM_TYPE_REFLECTORLESS));
    ASSERT_TRUE(config.SetThirdValue(7));
    ASSERT_TRUE(config.SetReflector(StringC(L"Rerez Mini Prism")));
    ASSERT_TRUE(config.Activate());
    // Orientation 6.0 and a reading of 1.0: the backsight azimuth is 7.0, not 7.0 − 2π.
    computedStation(6.0);
    // The two angles reappear as fields 11 (1) and 13 (π/2) of the observation.
    driver().aim(1.0, gon(100.0));
    // Marked after the aiming, so the steps compared below come from the position call alone.
    const auto mark = PLT::Journal::mark();
    ASSERT_TRUE(setPosition(setup));

    // ElementsAre also fixes the order: the record is filled completely before it is applied. Only
    // the point's handle number is left open. The id is the start time 2020-03-05 09:07:03 run
    // together.
    EXPECT_THAT(
        steps(mark, "StationRecordC|ApplyStation"),
        ElementsAre("StationRecordC::SetMethod(1)", "StationRecordC::SetBacksightPointId(\"P1\")",
                    "StationRecordC::SetObservation(17, 1)", "StationRecordC::SetBacksightAzimuth(7)",
                    HasSubstr("StationRecordC::SetStationPoint(technicalPoint#"),
                    "StationRecordC::SetFlag(0)",
                    "ApplyStation(method 1, backsight \"P1\", fields [1: 1, 2: 0, 3: 3, 4: 3, "
                    "5: \"Rerez Mini Prism\", 6: 7, 7: 0, 8: 0, 9: 0, 10: 2020-03-05 09:07:03, 11: 1, "
                    "12: false, 13: 1.5707963267948966, 14: false, 15: 0, 16: 0, 17: 0], azimuth 7, "
                    "station \"202035973\" (601000, 5201000, 401.5))"));
    ASSERT_EQ(stations().size(), 1u);
    // Exact comparison works because 6.0 + 1.0 has no rounding error in a double.
    EXPECT_EQ(stations()[0].backsightAzimuth, 7.0);
    EXPECT_EQ(appliedStation()->backsightAzimuth, 7.0);
}

TEST_F(SetupPositionTest, ARefusedStationTellsTheUserAndKeepsTheStoredPoint) {
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    computedStation(1.0);
    SIM::Hooks::refuseStation(true);
    // The answer is given beforehand because the message opens while setInstrumentPosition is
    // still running.
    driver().answer(GUI::MSGRES_OK);
    EXPECT_FALSE(setPosition(setup));

    ASSERT_EQ(driver().modals().size(), 1u);
    const PLT::Driver::Modal& shown = driver().modals()[0];
    EXPECT_EQ(shown.type, 0);
    EXPECT_EQ(shown.number, 6802);
    EXPECT_EQ(shown.buttons, 2);
    EXPECT_EQ(shown.text, "Setting position failed. Instrument is not positioned!");
    EXPECT_EQ(driver().message(), "Position not set!");
    // The point is stored before the station is applied, so a refusal leaves one point but no
    // station.
    EXPECT_EQ(technicalPoints().size(), 1u);
    EXPECT_TRUE(stations().empty());
    EXPECT_FALSE(appliedStation());
}

TEST_F(SetupPositionTest, AFailureBeforeTheApplyIsReportedWhereItHappenedAndAppliesNothing) {
    struct Case {
        const char* what;
        std::function<void()> inject;
        int line;
        std::size_t pointsAdded;
    };
    // The cases follow the order of the steps: store, find, read the configuration. Hence only the
    // first adds no point. The numbers 960, 968 and 979 are source lines of the controller's
    // assertions and must follow when code above them moves.
    const Case cases[] = {
        {"the point cannot be stored",
         [] { PLT::DbFaults::failNamed("DbTechnicalPointRefC::StoreObservation"); }, 960, 0},
        {"the point cannot be found", [] { PLT::DbFaults::failNamed("DbPointQueryC::Run"); }, 968, 1},
        {"the configuration cannot be read", [] { SIM::Hooks::failConfigGet(true); }, 979, 1},
    };
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    computedStation(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one job, so points pile up (0, 1, then 2 after the three cases) and only
        // the difference is compared.
        const std::size_t pointsBefore = technicalPoints().size();
        // Without this, back() could return an assertion from the case before.
        PLT::Assertions::clear();
        c.inject();
        EXPECT_FALSE(setPosition(setup));
        // This failure is a switch and must be turned off by hand. The named database failures are
        // not reset here, yet later cases get past those steps.
        SIM::Hooks::failConfigGet(false);
        ASSERT_FALSE(PLT::Assertions::all().empty());
        EXPECT_EQ(PLT::Assertions::all().back().source, "ORX_SetupController");
        EXPECT_EQ(PLT::Assertions::all().back().line, c.line);
        EXPECT_EQ(technicalPoints().size(), pointsBefore + c.pointsAdded);
        EXPECT_TRUE(stations().empty());
        EXPECT_FALSE(appliedStation());
    }
}

TEST_F(SetupPositionTest, TwoStationsInOneSecondShareTheIdAndTheSecondTakesItsOwnPoint) {
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    computedStation(1.0);
    ASSERT_TRUE(setPosition(setup));
    const SIM::Vec3 axis = axisOf(scene());
    // Moved 2 m east with no virtual time run in between, so only the position tells the two
    // stations apart.
    setupModel().getResectionResult().m_position = zeplib::CZ3DCoordinate(axis.x + 2.0, axis.y, axis.z);
    ASSERT_TRUE(setPosition(setup));

    const auto points = technicalPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0][0], "202035973");
    EXPECT_EQ(points[1][0], "202035973");
    ASSERT_EQ(stations().size(), 2u);
    // A lookup by name alone could return the first point, whose east is 2 m less.
    EXPECT_EQ(stations()[1].east, axis.x + 2.0);
    EXPECT_EQ(appliedStation()->east, axis.x + 2.0);
}

} // namespace
} // namespace app_test
