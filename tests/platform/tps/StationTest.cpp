// Applying a station record: the instrument takes the station point's coordinate and turns its circle so
// the backsight reads its azimuth; the record is journalled in full, kept as the applied station and stored
// in the measurement job; a fault at a fixed place of the scene stays where it is.

#include "AblStation.h"
#include "GmpDateTime.h"
#include "GuiDateTime.h"
#include "InstrumentFixture.h"
#include "JobSupport.h"
#include "OdmJobDatabase.h"
#include "PltTrace.h"
#include "StationSupport.h"
#include "TblAngles.h"

#include <cstdlib>

using namespace tps_test;
using PLT::test::JobHelpers;
using station_test::observation;
using station_test::record;

namespace {

// The tests index the rows by this column order: 0 is the point, 1 east, 3 height, 4 the
// backsight, 5 its azimuth, 6 the circle correction and 7 the time. Sorting by id puts the first
// applied station in rows[0].
constexpr const char* kStationsSql = "SELECT point, east, north, height, backsight, backsight_azimuth, "
                                     "circle_correction, time_ms FROM stations ORDER BY id";

// The start of the virtual date-time in every platform test, as milliseconds.
std::int64_t startOfTest() {
    std::int64_t value = 0;
    // A fatal ASSERT cannot stand in a function that returns a value, so a failed parse is
    // reported here and the caller goes on with whatever value holds.
    EXPECT_TRUE(PLT::parseDateTime("2020-03-05T09:07:03", value));
    return value;
}

// Gives each test an instrument in a scene with two prisms, B as the backsight and Q as a second
// target. The scene is turned by ω = 30 gon, so before a station is applied a circle reading is
// the true azimuth less 30 gon.
class StationTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        m_scene = baseScene(); // ω = 30 gon, nothing known
        const auto add = [&](const char* id, double azimuth, double zenith, double distance) {
            const SIM::Vec3 p = polarPoint(m_scene, azimuth, zenith, distance);
            m_scene.prisms.push_back({id, p.x, p.y, p.z});
        };
        // B is added first and Q second, so prisms[1] in the tests is Q. B lies at true azimuth
        // 77.7 gon and reads 47.7 on the circle that is not yet oriented.
        add("B", gon(77.7), gon(99.0), 80.0);
        add("Q", gon(311.1), gon(101.0), 45.0);
        setScene(m_scene);
        useEdmType(TPI::EDM_TYPE_PRISM);
    }

    // A technical point of the measurement job holding a coordinate.
    static ODM::DbTechnicalPointRefC stationPoint(double east, double north, double height) {
        ODM::DbDatabaseC* job = PLT::JobDatabases::open(PLT::JobDatabases::measurementJob());
        ODM::DbTechnicalPointRefC point = ODM::DbTechnicalPointRefC::Create(job);
        point.StoreObservation(PLT::test::JobHelpers::coordinate(east, north, height, 3));
        return point;
    }

    // A named point of the measurement job at the scene's instrument axis; its technical point.
    ODM::DbTechnicalPointRefC namedStationPoint(const wchar_t* name) const {
        // The point sits on the instrument axis itself, so its height needs no instrument height
        // on top. Its name is what the journal, the applied station and the stored row show as the
        // station.
        const SIM::Vec3 axis = axisOf(m_scene);
        return JobHelpers::addPoint(JobHelpers::job(PLT::JobDatabases::measurementJob()), name, axis.x,
                                    axis.y, axis.z, 3)
            .GetTechnicalPoint();
    }

    SIM::Scene m_scene;
};

TEST_F(StationTest, StationFromTheTruePoseMakesHzReadAzimuths) {
    Probe probe;
    ASSERT_TRUE(driver().aimAtPrism("B"));
    // h is read before the station is applied, because the same pointing reads 77.7 gon
    // afterwards.
    const double h = probe.data().GetHz();
    EXPECT_NEAR(h, gon(47.7), kAngle) << "unoriented: azimuth less ω";
    // A backsight azimuth a resection might give: orientation + reading, not wrapped.
    const double orientation = gon(30.0) + 2 * kPi;
    const SIM::Vec3 axis = axisOf(m_scene);
    ASSERT_TRUE(ABL::ApplyStation(record(h, orientation + h, stationPoint(axis.x, axis.y, axis.z))));

    const TBL::StationC station = probe.GetSurveyModel()->GetStationRecord();
    EXPECT_DOUBLE_EQ(station.GetEast(), axis.x);
    EXPECT_DOUBLE_EQ(station.GetHeight(), axis.z);
    EXPECT_FLOAT_EQ(station.GetInstrumentHeight(), 0.0f);
    // The orientation stays 0 because the circle itself is turned by 30 gon: Hz already is an
    // azimuth, and the conversions checked below pass 311.1 gon through unchanged.
    EXPECT_DOUBLE_EQ(station.GetOrientation(), 0.0);
    EXPECT_NEAR(probe.data().GetHz(), gon(77.7), kAngle) << "the backsight reads its azimuth at once";

    // Another prism: its Hz is its azimuth, and its measured coordinate is where it is.
    ASSERT_TRUE(driver().aimAtPrism("Q"));
    EXPECT_NEAR(probe.data().GetHz(), gon(311.1), kAngle);
    EXPECT_DOUBLE_EQ(TBL::ComputedToInstrumentHz(gon(311.1)), gon(311.1));
    EXPECT_DOUBLE_EQ(TBL::InstrumentHzToComputed(gon(311.1)), gon(311.1));
    probe.measure();
    settle();
    const TPI::ObservationC q = probe.GetSurveyModel()->GetCoordinateObservation();
    EXPECT_NEAR(q.GetEast(), m_scene.prisms[1].east, kMm);
    EXPECT_NEAR(q.GetNorth(), m_scene.prisms[1].north, kMm);
    EXPECT_NEAR(q.GetHeight(), m_scene.prisms[1].height, kMm);
}

// Applies five records that must be refused and checks after each that the circle, the station in
// the survey model, the applied station and the job are as before. The valid record at the end
// shows that the same point and values are accepted once nothing stands in the way.
TEST_F(StationTest, RefusedRecordsChangeNothing) {
    const SIM::Vec3 axis = axisOf(m_scene);
    const ODM::DbTechnicalPointRefC point = stationPoint(axis.x, axis.y, axis.z);
    const double circle = SIM::Instrument::circleCorrection();

    ABL::StationRecordC noObservation;
    noObservation.SetMethod(1);
    noObservation.SetBacksightAzimuth(1.0);
    noObservation.SetStationPoint(point);
    TPI::StationObservationC shortObservation = observation(1.0);
    shortObservation.AppendInt(99); // 18 fields
    ABL::StationRecordC overlong = record(1.0, 2.0, point);
    overlong.SetObservation(shortObservation);
    ODM::DbDatabaseC* job = PLT::JobDatabases::open(PLT::JobDatabases::measurementJob());
    const ODM::DbTechnicalPointRefC withoutCoordinate = ODM::DbTechnicalPointRefC::Create(job);

    struct Case {
        const char* what;
        ABL::StationRecordC record;
        bool hook;
    };
    // The last case holds the same reading, azimuth and point as the accepted record at the end of
    // the test, so the hook alone causes its refusal.
    const Case cases[] = {
        {"incomplete", noObservation, false},
        {"observation of 18 fields", overlong, false},
        {"null point", record(1.0, 2.0, ODM::DbTechnicalPointRefC()), false},
        {"point without a coordinate", record(1.0, 2.0, withoutCoordinate), false},
        {"refused by the hook", record(1.0, 2.0, point), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SIM::Hooks::refuseStation(c.hook);
        EXPECT_FALSE(ABL::ApplyStation(c.record));
        EXPECT_DOUBLE_EQ(SIM::Instrument::circleCorrection(), circle);
        Probe probe;
        EXPECT_DOUBLE_EQ(probe.GetSurveyModel()->GetStationRecord().GetEast(), 0.0);
        EXPECT_FALSE(ABL::GetAppliedStation());
        // The schema is queried, not the rows, since a SELECT on a table that does not exist would
        // fail. A refused record must not even create the table.
        EXPECT_EQ(PLT::JobDatabases::inspect(PLT::JobDatabases::measurementJob(),
                                             "SELECT count(*) FROM sqlite_master WHERE name = 'stations'"),
                  (std::vector<std::vector<std::string>>{{"0"}}))
            << "nothing stored";
    }
    SIM::Hooks::refuseStation(false);
    EXPECT_TRUE(ABL::ApplyStation(record(1.0, 2.0, point)));
}

TEST_F(StationTest, FillingOrderIsJournalled) {
    // Taken before record() runs, so entries from the set-up stay out of the comparison. Nothing
    // is applied here, which is why a null station point will do.
    const std::uint64_t mark = PLT::Journal::mark();
    record(1.0, 2.0, ODM::DbTechnicalPointRefC());
    EXPECT_EQ(PLT::Journal::sequence("StationRecordC", mark),
              (std::vector<std::string>{
                  "StationRecordC::SetMethod(1)", "StationRecordC::SetBacksightPointId(\"B\")",
                  "StationRecordC::SetObservation(17, 1)", "StationRecordC::SetBacksightAzimuth(2)",
                  "StationRecordC::SetStationPoint(null)", "StationRecordC::SetFlag(0)"}));
}

TEST_F(StationTest, AnAppliedStationIsJournalledKeptAndStoredOncePerApply) {
    EXPECT_FALSE(ABL::GetAppliedStation()) << "nothing applied since the reset";
    ASSERT_TRUE(ABL::ApplyStation(record(0.75, 2.5, namedStationPoint(L"2020357903"))));

    const std::vector<PLT::JournalEntry> journal = PLT::Journal::calls("ApplyStation");
    ASSERT_FALSE(journal.empty());
    // The whole argument text is compared, so a field that is dropped or written in another format
    // fails. Field 11 carries the reading 0.75, and field 10 the virtual start time, as the clock
    // has not been advanced.
    EXPECT_EQ(
        journal.back().arguments,
        "method 1, backsight \"B\", fields [1: 1, 2: 0, 3: 3, 4: 2, 5: \"Rerez Circ Prism\", 6: 2, 7: 0, "
        "8: 0, 9: 0, 10: 2020-03-05 09:07:03, 11: 0.75, 12: false, 13: 1.5707963267948966, 14: false, "
        "15: 0, 16: 0, 17: 0], azimuth 2.5, station \"2020357903\" (601000, 5201000, 401.5)");
    EXPECT_EQ(journal.back().result, "true");

    const std::optional<ABL::AppliedStation> applied = ABL::GetAppliedStation();
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->method, 1);
    EXPECT_EQ(applied->backsightPointId.StdString(), L"B");
    EXPECT_EQ(applied->observation.GetFieldCount(), 17);
    EXPECT_EQ(applied->observation.GetHz(), 0.75);
    EXPECT_EQ(applied->observation.GetText(5).StdString(), L"Rerez Circ Prism");
    EXPECT_EQ(applied->backsightAzimuth, 2.5);
    EXPECT_EQ(applied->stationPointId.StdString(), L"2020357903");
    EXPECT_EQ(applied->east, 601000.0);
    EXPECT_EQ(applied->height, 401.5);
    // 2.5 − 0.75 = 1.75. The next line then asks for exact equality, since the kept value must be
    // the one the instrument holds.
    EXPECT_NEAR(applied->circleCorrection, 1.75, kAngle) << "from 0 by B − h";
    EXPECT_EQ(applied->circleCorrection, SIM::Instrument::circleCorrection());
    EXPECT_EQ(applied->dateTime, startOfTest());

    // A second apply five seconds later adds a row; a refused one adds none and keeps the last applied.
    driver().advance(5000);
    // Turns the circle by a further 1.5 − 1.0 = 0.5, so the stored correction is the running total
    // 2.25 and not the turn of this apply.
    ASSERT_TRUE(ABL::ApplyStation(record(1.0, 1.5, namedStationPoint(L"2020357908"))));
    SIM::Hooks::refuseStation(true);
    EXPECT_FALSE(ABL::ApplyStation(record(1.0, 3.0, namedStationPoint(L"2020357909"))));
    SIM::Hooks::refuseStation(false);
    EXPECT_EQ(ABL::GetAppliedStation()->stationPointId.StdString(), L"2020357908");

    const auto rows = PLT::JobDatabases::inspect(PLT::JobDatabases::measurementJob(), kStationsSql);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "2020357903");
    EXPECT_EQ(std::stod(rows[0][1]), 601000.0);
    EXPECT_EQ(std::stod(rows[0][3]), 401.5);
    EXPECT_EQ(rows[0][4], "B");
    EXPECT_EQ(std::stod(rows[0][5]), 2.5);
    EXPECT_NEAR(std::stod(rows[0][6]), 1.75, 1e-12);
    EXPECT_EQ(std::stoll(rows[0][7]), startOfTest());
    EXPECT_EQ(rows[1][0], "2020357908");
    EXPECT_NEAR(std::stod(rows[1][6]), 1.75 + 0.5, 1e-12) << "the circle turned again by B − h";
    EXPECT_EQ(std::stoll(rows[1][7]), startOfTest() + 5000);
}

TEST_F(StationTest, AStationTheMeasurementJobCannotStoreIsNotApplied) {
    PLT::JobDatabases::closeAll(); // no connection crosses the fork
    const double circle = SIM::Instrument::circleCorrection();
    // Starts as true, so the later EXPECT_FALSE passes only if the second function ran and
    // ApplyStation returned false.
    bool applied = true;
    ASSERT_TRUE(JobHelpers::whileChildHolds(
        [] {
            // Left open on purpose: the other program holds the measurement job until it is killed.
            auto* transaction = new ODM::DbTransactionC(JobHelpers::job(PLT::JobDatabases::measurementJob()));
            transaction->Begin(1, 0);
        },
        [&] {
            // The point lives in another job, so making it needs no write to the measurement job
            // that the child holds; the apply itself is the first to meet the lock.
            ODM::DbTechnicalPointRefC point = ODM::DbTechnicalPointRefC::Create(JobHelpers::job("Elsewhere"));
            point.StoreObservation(JobHelpers::coordinate(601000.0, 5201000.0, 401.5, 3));
            applied = ABL::ApplyStation(record(1.0, 2.0, point));
        }));
    EXPECT_FALSE(applied);
    EXPECT_EQ(PLT::Trace::count("the measurement job cannot store the station"), 1u);
    EXPECT_DOUBLE_EQ(SIM::Instrument::circleCorrection(), circle) << "the instrument did not take it";
    EXPECT_FALSE(ABL::GetAppliedStation());
    EXPECT_TRUE(ABL::ApplyStation(record(1.0, 2.0, namedStationPoint(L"S1")))) << "free again";
    // One row: the failed attempt left nothing behind in the job.
    EXPECT_EQ(JobHelpers::rows("stations", PLT::JobDatabases::measurementJob()), 1);
}

TEST_F(StationTest, AFaultAtAFixedPlaceStaysOnTheWallWhenTheStationTurnsTheCircle) {
    m_scene.mesh = wallAt(m_scene, gon(130.0), 10.0);
    setScene(m_scene);
    useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
    ASSERT_TRUE(driver().fault("distanceOffset", SIM::Place{gon(130.0), gon(100.0), gon(1.0)}, 0.5));
    Probe probe;
    // Aims at a displayed Hz, measures and returns how much longer the shot is than the true
    // distance. It also checks that the shot names the fault exactly when it was lengthened.
    const auto lengthening = [&](double hzGon) {
        probe.positionAndMeasure(gon(hzGon), gon(100.0));
        settle();
        const SIM::Shot shot = SIM::Instrument::shots().back();
        EXPECT_EQ(shot.fault, shot.distance > shot.trueDistance ? "distanceOffset" : "");
        return shot.distance - shot.trueDistance;
    };
    EXPECT_NEAR(lengthening(100.0), 0.5, 1e-12) << "Hz 100 looks along true azimuth 130 (ω 30 gon)";

    // The backsight read at 1 rad gets the azimuth 1 rad + 50 gon: the circle turns by 50 gon.
    ASSERT_TRUE(ABL::ApplyStation(record(1.0, 1.0 + gon(50.0), namedStationPoint(L"S1"))));
    // Before the apply the true azimuth was the displayed Hz plus 30 gon; after the turn by 50 it
    // is the displayed Hz less 20. So 150 meets the faulty spot at 130, and 130 looks past it at
    // 110.
    EXPECT_NEAR(lengthening(150.0), 0.5, 1e-12) << "true azimuth 130, the same spot of the wall";
    EXPECT_NEAR(lengthening(130.0), 0.0, 1e-12) << "displayed 130 now looks along true 110";
    EXPECT_NEAR(SIM::Instrument::shots().back().azimuth, gon(110.0), kAngle);
}

} // namespace
