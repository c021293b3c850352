// Applying a station record: the instrument takes the station point's coordinate and turns its circle so
// the backsight reads its azimuth.

#include "AblStation.h"
#include "GuiDateTime.h"
#include "InstrumentFixture.h"
#include "JobSupport.h"
#include "OdmJobDatabase.h"
#include "TblAngles.h"

using namespace tps_test;

namespace {

class StationTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        m_scene = baseScene(); // ω = 30 gon, nothing known
        const auto add = [&](const char* id, double azimuth, double zenith, double distance) {
            const SIM::Vec3 p = polarPoint(m_scene, azimuth, zenith, distance);
            m_scene.prisms.push_back({id, p.x, p.y, p.z});
        };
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

    // The 17-field observation with the backsight read at `hz`.
    static TPI::StationObservationC observation(double hz) {
        TPI::StationObservationC o;
        o.AppendInt(1);
        o.AppendInt(0);
        o.AppendInt(3);
        o.AppendInt(2);
        o.AppendText(StringC(L"Rerez Circ Prism"));
        o.AppendInt(2);
        o.AppendInt(0);
        o.AppendInt(0);
        o.AppendInt(0);
        o.AppendDateTime(GUI::GetCurrentDateTime());
        o.AppendDouble(hz);
        o.AppendBool(false);
        o.AppendDouble(kPi / 2);
        o.AppendBool(false);
        o.AppendInt(0);
        o.AppendInt(0);
        o.AppendInt(0);
        return o;
    }

    static ABL::StationRecordC record(double hz, double azimuth, const ODM::DbTechnicalPointRefC& point) {
        ABL::StationRecordC r;
        r.SetMethod(1);
        r.SetBacksightPointId(StringC(L"B"));
        r.SetObservation(observation(hz));
        r.SetBacksightAzimuth(azimuth);
        r.SetStationPoint(point);
        r.SetFlag(0);
        return r;
    }

    SIM::Scene m_scene;
};

TEST_F(StationTest, StationFromTheTruePoseMakesHzReadAzimuths) {
    Probe probe;
    ASSERT_TRUE(driver().aimAtPrism("B"));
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
    }
    SIM::Hooks::refuseStation(false);
    EXPECT_TRUE(ABL::ApplyStation(record(1.0, 2.0, point)));
}

TEST_F(StationTest, FillingOrderIsJournalled) {
    const std::uint64_t mark = PLT::Journal::mark();
    record(1.0, 2.0, ODM::DbTechnicalPointRefC());
    EXPECT_EQ(PLT::Journal::sequence("StationRecordC", mark),
              (std::vector<std::string>{
                  "StationRecordC::SetMethod(1)", "StationRecordC::SetBacksightPointId(\"B\")",
                  "StationRecordC::SetObservation(17, 1)", "StationRecordC::SetBacksightAzimuth(2)",
                  "StationRecordC::SetStationPoint(null)", "StationRecordC::SetFlag(0)"}));
}

} // namespace
