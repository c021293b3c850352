// The plug-in's job-database access writes with the plug-in's words.

#include "AppTestSupport.h"
#include "JobTest.h"

#include "ORX_DbAccess.h"

#include "OdmQueries.h"

#include <gmock/gmock.h>

namespace app_test {
namespace {

class PluginDbAccessTest : public PLT::test::JobTest {
protected:
    static std::string attribute(const char* key) {
        const auto rows = PLT::JobDatabases::inspect(
            kJob, std::string("SELECT tval FROM attributes WHERE key = '") + key + "'");
        // Gives the value only when exactly one row has the key. Otherwise the text tells the
        // count, such as "(0 rows)", and shows up in the failed comparison.
        return rows.size() == 1 ? rows[0].at(0) : "(" + std::to_string(rows.size()) + " rows)";
    }
};

TEST_F(PluginDbAccessTest, AStringPositionIsStoredWithTheWordStringProfile) {
    // The access object is given no job name, so the measurement job is set to the same job that
    // attribute() reads.
    PLT::JobDatabases::setMeasurementJob(kJob);
    ORXApplications::CDbAccess access;
    access.setApplicationInstance(ODM::DbApplicationRefC("ORXApplications", 2, 15000, 0x60008));
    ODM::DbTechnicalPointRefC point = addPoint(job(kJob), L"ZEP_1_1_1", 1.0, 2.0, 3.0, 2).GetTechnicalPoint();
    // Both methods are passed as 2, but each type has its own words: the position method comes
    // first, the measurement method second.
    ASSERT_TRUE(access.storePosInfoAttributes(point, 1, ORXApplicationsData::TPosMethod::Type(2),
                                              StringC(L""), ORXApplicationsData::TMeasMethod::Type(2),
                                              StringC(L""), false));
    EXPECT_EQ(attribute("MeasMethod"), "String_Profile");
    EXPECT_EQ(attribute("PosMethod"), "Rerez_Positioning");
}

} // namespace
} // namespace app_test
