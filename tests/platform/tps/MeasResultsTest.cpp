// Storing the current measurement as a point of the measurement job.

#include "InstrumentFixture.h"
#include "OdmJobDatabase.h"
#include "PltDbFaults.h"

using namespace tps_test;

namespace {

// Measures through a Probe, stores the result as a named point and checks it from two sides: the
// reference that MeasResultsC hands back, and the row count read from the job database. The
// fixture prepares a wall scene and the reflectorless distance type before each test. A point
// needs a measured distance and a non-empty id, so the tests set the id on the survey model and
// let a measurement settle before they expect Store to succeed.
class MeasResultsTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        SIM::Scene scene = wallScene();
        scene.knownTrue = true;
        setScene(scene);
        useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
    }
    static long long rows(const char* table) {
        return std::stoll(PLT::JobDatabases::inspect(PLT::JobDatabases::measurementJob(),
                                                     std::string("SELECT count(*) FROM ") + table)
                              .at(0)
                              .at(0));
    }
};

TEST_F(MeasResultsTest, StoreWritesTheNamedPointWithItsObservation) {
    Probe probe;
    probe.measure();
    settle();
    // The qualified name calls MeasurementC's own Store, bypassing virtual dispatch.
    EXPECT_TRUE(probe.TBL::MeasurementC::Store());
    probe.GetSurveyModel()->SetPointId(StringC(L"ZEP_1_1_1"));
    TBL::MeasResultsC* results = probe.GetMeasResults();
    results->SetSystemValue(0);
    results->SetApplication(130, ODM::DbApplicationRefC("ORXApplications", 2, 15000, 0x60008));
    results->SetDateTime(1234567);
    // Null here proves that the reference read further down comes from this Store and not from an
    // earlier one.
    EXPECT_TRUE(results->GetTechnicalPoint().IsNull());
    ASSERT_TRUE(results->Store());
    results->Finish();

    const ODM::DbTechnicalPointRefC stored = results->GetTechnicalPoint();
    ASSERT_FALSE(stored.IsNull());
    EXPECT_EQ(stored.GetPoint().GetName().StdString(), L"ZEP_1_1_1");
    EXPECT_EQ(stored.GetTimeStamp(), 1234567);
    EXPECT_EQ(stored.GetApplication().GetName().StdString(), L"ORXApplications");
    const TPI::ObservationC o = stored.GetObservation();
    const TPI::ObservationC measured = probe.GetSurveyModel()->GetCoordinateObservation();
    EXPECT_EQ(o.GetClass(), 2);
    EXPECT_DOUBLE_EQ(o.GetEast(), measured.GetEast());
    EXPECT_DOUBLE_EQ(o.GetHeight(), measured.GetHeight());
    EXPECT_EQ(rows("points"), 1);
}

TEST_F(MeasResultsTest, StoreRefusesWithoutDistanceIdOrDatabase) {
    Probe probe;
    TBL::MeasResultsC* results = probe.GetMeasResults();
    probe.GetSurveyModel()->SetPointId(StringC(L"P"));
    EXPECT_FALSE(probe.TBL::MeasurementC::Store()) << "only angles so far";
    EXPECT_FALSE(results->Store());

    probe.measure();
    settle();
    // The distance is valid by now, so the empty id alone causes the refusal.
    probe.GetSurveyModel()->SetPointId(StringC());
    EXPECT_FALSE(results->Store()) << "empty point id";

    probe.GetSurveyModel()->SetPointId(StringC(L"P"));
    // The fault strikes one call: the first Store fails and leaves 0 rows, the repeat with
    // unchanged id and measurement succeeds and leaves 1.
    PLT::DbFaults::failNamed("DbTechnicalPointRefC::StoreObservation");
    EXPECT_FALSE(results->Store());
    EXPECT_EQ(rows("points"), 0) << "nothing half stored";
    EXPECT_TRUE(results->Store());
    EXPECT_EQ(rows("points"), 1);
}

} // namespace
