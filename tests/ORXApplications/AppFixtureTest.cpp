// The joint fixture of the application tests: both start ways, fix points the plug-in reads from the
// control job, and a station the plug-in stores and the framework takes, seen through the fixture.

#include "AppFixture.h"

#include "ORX_DbAccess.h"

#include "AblJobAccess.h"
#include "GuiKeys.h"

#include <gmock/gmock.h>

#include <map>

using ::testing::HasSubstr;

namespace app_test {
namespace {

class AppFixtureTest : public AppFixture {};

TEST_F(AppFixtureTest, BothStartWaysShowTheMainMenuAndEndTheUsersWay) {
    // Both ways run in one test, so end() must have removed the first application; otherwise
    // running() would already be true for the second start. The screen is checked because
    // mainModel() serves only Start::Call.
    for (const Start way : {Start::Call, Start::Command}) {
        SCOPED_TRACE(way == Start::Call ? "start call" : "command 15700");
        ASSERT_TRUE(start(way));
        EXPECT_THAT(driver().screen(), HasSubstr(appText(352))) << "entry 0, profile scanning";
        end();
        EXPECT_FALSE(running());
    }
}

TEST_F(AppFixtureTest, FixPointsReachThePlugInsControlJobRead) {
    SIM::Scene& s = scene();
    addFixPoint(addPrism(s, "P1", gon(50.0), gon(99.0), 30.0));
    addFixPoint(addPrism(s, "P2", gon(250.0), gon(101.0), 45.0));
    // P3 has no prism in the scene: the control job alone makes a point readable.
    addFixPoint(L"P3", 1.0, 2.0, 3.0);
    useScene();

    std::map<StringC, ORX::Calculations::Point3D> points;
    ORXApplications::CDbAccess access;
    ASSERT_TRUE(access.readAllPointsFromControlJob(points));
    // Stops the test on a wrong count, because operator[] below would quietly insert a default
    // point for a missing id.
    ASSERT_EQ(points.size(), 3u);
    // East comes back as x and height as z, compared with the scene's own prism values.
    EXPECT_DOUBLE_EQ(points[StringC(L"P1")].x, s.prisms[0].east);
    EXPECT_DOUBLE_EQ(points[StringC(L"P2")].z, s.prisms[1].height);
    EXPECT_EQ(controlRows("SELECT name FROM points ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"P1"}, {"P2"}, {"P3"}}));
}

TEST_F(AppFixtureTest, AStationThePlugInStoresIsAppliedAndKeptInTheMeasurementJob) {
    useScene();
    const SIM::Vec3 axis = axisOf(scene());
    ORXApplications::CDbAccess access;
    ASSERT_TRUE(access.storeTechnicalPointPointForSimplifiedSetup(axis.x, axis.y, axis.z,
                                                                  StringC(L"202035973"), true));
    // Fetches the stored point back by its name, as the station record below needs a reference to
    // it.
    const ODM::DbTechnicalPointRefC point =
        access.findTechnicalPointForSimplifiedSetup(StringC(L"202035973"));
    ASSERT_FALSE(point.IsNull());
    // Storing the technical point alone hands no station to the framework; only ApplyStation below
    // does.
    EXPECT_FALSE(appliedStation()) << "nothing applied yet";

    ASSERT_TRUE(ABL::ApplyStation(station_test::record(1.0, gon(130.0) + 1.0, point, L"P1")));

    const std::optional<ABL::AppliedStation> applied = appliedStation();
    ASSERT_TRUE(applied);
    EXPECT_EQ(utf8(applied->stationPointId), "202035973");
    // The axis y passed to the store call returns as north, so the coordinates travelled through
    // the job into the applied station.
    EXPECT_DOUBLE_EQ(applied->north, axis.y);
    EXPECT_EQ(measurementRows("SELECT point, backsight FROM stations"),
              (std::vector<std::vector<std::string>>{{"202035973", "P1"}}));
}

} // namespace
} // namespace app_test
