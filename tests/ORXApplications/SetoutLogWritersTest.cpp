// The setting-out log writers, on a main model of their own with the fixture project on stage CS2
// (SetoutTestSupport.h). Evidence: the bytes of orx/setout.log. The clock stands, so every line carries
// the same stamp.

#include "SetoutTestSupport.h"

#include "ORX_LogWriters.h"
#include "ORX_SetoutMeasJob.h"

#include <gmock/gmock.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CMainModel;
using ORXApplications::CSetoutModel;
using ORXApplications::CSOMeasJob;
using zeplib::CZ3DCoordinate;
using namespace ORXApplicationsData;

// The stamp is compared byte for byte and then cut off by its length of 30 characters, so the
// padding blanks and the blank after the tag belong to it.
const std::string kStamp = " 5- 3-2020  9: 7: 3 <UNKNOWN> ";

// Gives the coordinate that the job relates back to these same stage values: absolute(41.0, 3.0,
// 1.0) is logged again as 41.000, 3.000 and 1.000.
CZ3DCoordinate absolute(double stationing, double x, double y) {
    return setout_test::onStage2(stationing, x, y);
}

// Each test sets the setting-out data, lets a writer append to the log and compares what
// newLines() returns. Google Test makes a new fixture object for each test, so m_read starts at 0
// every time.
class SetoutLogWritersTest : public setout_test::StageModelTest {
protected:
    void useStationingMode(int mode) {
        setout().setStationingMode(mode);
        // The mode is held by the setting-out model and by the project helper. Both are set before
        // the label provider is updated, so that the labels are built for the new mode.
        model().getProjectHelper()->setCurrentStationingCalculationMode(
            ORXApplicationsBusiness::StationingCalculationMode(mode));
        model().updateLabelProvider();
    }

    // A job of the task type measured at the point.
    std::unique_ptr<CSOMeasJob> measuredJob(int type, const CZ3DCoordinate& point) {
        // The type must be in the model before initialize(), because the job is handed only the
        // model and has no other source for it.
        setout().setTaskType(type);
        auto job = std::make_unique<CSOMeasJob>();
        job->initialize(&model());
        job->setMeasuredPoint(point);
        return job;
    }
    // The lines written since the last call, without their stamp and tag (which are checked).
    std::vector<std::string> newLines() {
        // The whole file is read again and the first m_read bytes are skipped. The log may
        // therefore only grow during a test: if it became shorter than m_read, substr would throw.
        const std::string log = readFile("orx/setout.log");
        std::istringstream in(log.substr(m_read));
        m_read = log.size();
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.compare(0, kStamp.size(), kStamp), 0) << line;
            // getline removes the line feed only, so the carriage return of the line end is still
            // the last character here.
            EXPECT_EQ(line.back(), '\r') << line;
            // Drops the 30 characters of the stamp and the final carriage return: a line of 51
            // characters leaves a text of 20.
            lines.push_back(line.substr(kStamp.size(), line.size() - kStamp.size() - 1));
        }
        return lines;
    }
    // Builds the expected coordinate line with three decimals. The prism height comes in as
    // finished text, so a test states the exact characters it expects.
    static std::string coordinates(const CZ3DCoordinate& p, const std::string& prismHeight) {
        char text[256];
        std::snprintf(text, sizeof text, "%s: %.3f; %s: %.3f; %s: %.3f; P-Hi: %s", appText(166).c_str(),
                      p.East().Double(), appText(165).c_str(), p.North().Double(), appText(5443).c_str(),
                      p.Elevation().Double(), prismHeight.c_str());
        return text;
    }

private:
    std::size_t m_read = 0;
};

TEST_F(SetoutLogWritersTest, AJobStartNamesTheTaskTypeAndTheConfiguration) {
    setout().setTaskType(2);
    ORXApplications::logSetoutJobStart(model());
    // Starting a job writes two lines, the task type's name made of two labels and then the
    // configuration.
    EXPECT_THAT(newLines(),
                ElementsAre(appText(22) + " (" + appText(298) + " - " + appText(324) + ")",
                            "SetOut Configuration <> PositioningMode: RerezPositioning / StationingMode: " +
                                appText(296) + " / ProjectionMode: " + appText(306) + " / "));
    struct Case {
        int positioning;
        int stationing;
        const wchar_t* stage;
        std::string line;
    };
    // Positioning modes 1 and 2 share one name while 0 has its own. The stationing mode picks
    // label 296 or 297, and the stage picks 306 for CS2 or 307 for CS1.
    const Case cases[] = {
        {2, 0, L"CS2", "ORXSetup / StationingMode: " + appText(296) + " / ProjectionMode: " + appText(306)},
        {1, 1, L"CS2", "ORXSetup / StationingMode: " + appText(297) + " / ProjectionMode: " + appText(306)},
        {0, 0, L"CS1",
         "RerezPositioning / StationingMode: " + appText(296) + " / ProjectionMode: " + appText(307)},
    };
    for (const Case& c : cases) {
        // Stage, positioning and stationing mode are all set in each pass, so no case depends on
        // what the one before it left behind.
        useStage(c.stage);
        setout().setPositioningMode(c.positioning);
        useStationingMode(c.stationing);
        ORXApplications::logSetoutConfiguration(model(), setout());
        EXPECT_THAT(newLines(), ElementsAre("SetOut Configuration <> PositioningMode: " + c.line + " / "));
    }
}

TEST_F(SetoutLogWritersTest, WithoutAProjectTheConfigurationLineIsLeftOutAndNothingThrows) {
    model().resetProject();
    setout().setTaskType(4);
    EXPECT_NO_THROW(ORXApplications::logSetoutConfiguration(model(), setout()));
    EXPECT_THAT(newLines(), IsEmpty());
    // The job start still writes its task type line without a project; only the configuration line
    // that would follow is missing.
    EXPECT_NO_THROW(ORXApplications::logSetoutJobStart(model()));
    EXPECT_THAT(newLines(), ElementsAre(appText(22) + " (" + appText(315) + " - " + appText(316) + ")"));
}

TEST_F(SetoutLogWritersTest, AStoredTaskTypeWithoutANameIsLoggedAsUnknown) {
    setout().setTaskType(6);
    EXPECT_NO_THROW(ORXApplications::logSetoutJobStart(model()));
    const std::vector<std::string> lines = newLines();
    // A fatal check, because lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], appText(22) + " (*HC* Unknown Type)");
}

TEST_F(SetoutLogWritersTest, APointIsLoggedWholeWhenSetOutOrForcedAndOnlyAsOutOfToleranceOtherwise) {
    // Task type 0 prescribes stationing and axis Y. The first point is 0.01 m off in stationing
    // and counts as set out, the second is 1 m off and does not; the axis X of 3.0 is free in
    // both.
    setout().setTargetStationing(40.0);
    setout().setTargetAxisY(1.0);
    const CZ3DCoordinate within = absolute(40.01, 3.0, 1.0);
    const CZ3DCoordinate off = absolute(41.0, 3.0, 1.0);
    const std::string axisLine =
        appText(298) + ": 41.000; " + appText(308) + ": 3.000; " + appText(309) + ": 1.000";
    struct Case {
        const char* what;
        CZ3DCoordinate point;
        bool force;
        std::vector<std::string> lines;
    };
    // Label 30 opens the entry in all three cases. Out of tolerance without force, label 29
    // replaces both value lines, so no coordinates of a missed point are written.
    const Case cases[] = {
        {"out of tolerance", off, false, {appText(30), appText(29)}},
        {"out of tolerance, forced", off, true, {appText(30), axisLine, coordinates(off, "0.000")}},
        {"set out",
         within,
         false,
         {appText(30), appText(298) + ": 40.010; " + appText(308) + ": 3.000; " + appText(309) + ": 1.000",
          coordinates(within, "0.000")}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CSOMeasJob> job = measuredJob(0, c.point);
        ORXApplications::logSetoutPoint(model(), *job, c.force);
        EXPECT_THAT(newLines(), ElementsAreArray(c.lines)) << c.what;
    }
}

TEST_F(SetoutLogWritersTest, TheTaskTypeChoosesTheAxisLineAndTheMeasurementKindThePrismHeight) {
    setout().setPrismHeight(1.5);
    // This line heads due north, so a difference in east is the offset X and one in elevation the
    // offset Y.
    setout().getTargetPoint() = CZ3DCoordinate(2003.0, 5040.0, 401.4);
    setout().getSecondPoint() = CZ3DCoordinate(2003.0, 5050.0, 401.4);
    const CZ3DCoordinate point(2003.25, 5045.0, 401.9);
    struct Case {
        int type;
        TEdmKind::Type kind;
        std::vector<std::string> lines;
    };
    // Task type 4 works on plain coordinates and gets no axis line. The prism height of 1.5 is
    // logged for an infrared measurement, while a reflectorless one shows 0.000 although the model
    // still holds 1.5.
    const Case cases[] = {
        {4, TEdmKind::Infrared, {appText(30), coordinates(point, "1.500")}},
        {4, TEdmKind::Reflectorless, {appText(30), coordinates(point, "0.000")}},
        // Along the line from the target point: 5 m, 0.25 m to its right, 0.5 m up.
        {5,
         TEdmKind::Infrared,
         {appText(30), appText(28) + ": 5.000; " + appText(308) + ": 0.250; " + appText(309) + ": 0.500",
          coordinates(point, "1.500")}},
    };
    for (const Case& c : cases) {
        setout().getJobConfig().setMeasKind(c.kind);
        std::unique_ptr<CSOMeasJob> job = measuredJob(c.type, point);
        // Forced, since for task type 4 the point lies 5 m north of its target and would otherwise
        // be logged only as out of tolerance.
        ORXApplications::logSetoutPoint(model(), *job, true);
        EXPECT_THAT(newLines(), ElementsAreArray(c.lines)) << "task type " << c.type << ", kind " << c.kind;
    }
}

// A project with a shaft 50 m deep: in tunnel metres its stationings show only within its depth.
const char* const kShaftProject = R"({
    "applicationversion": "Korvex Tunnel", "majorversion": 1, "minorversion": 2, "name": "Shaft",
    "savingdatetime": "2021-04-07T13:45:10",
    "sites": [{"name": "Site", "id": "S1", "headings": [{"name": "Shaft", "id": "H1", "type": "shaft",
        "axis": {"name": "Shaft axis", "shaftalignment": {"startstationing": 0.0, "starteast": 2050.0,
                 "startnorth": 5020.0, "startheight": 450.0, "endheight": 400.0}},
        "constructionstages": [{"name": "Lining", "id": "CS1", "theoreticalprofiles": [],
                                "theoreticalsection": [], "transverseslope": []}]}]}]
})";

TEST_F(SetoutLogWritersTest, AStationingTheTunnelMetreCannotShowIsLoggedAsMeasured) {
    writeFile("orx/Shaft.qv7mm", kShaftProject);
    model().setProject(ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Shaft.qv7mm"));
    ASSERT_TRUE(model().getProjectHelper()->projectIsSet());
    // Comes after the project is replaced, so that the mode reaches the helper while it works on
    // the shaft.
    useStationingMode(1);
    // A line of 1000 m: its own stationing of 500 m lies far below the shaft's depth.
    setout().getTargetPoint() = CZ3DCoordinate(3000.0, 9000.0, 400.0);
    setout().getSecondPoint() = CZ3DCoordinate(3000.0, 10000.0, 400.0);
    const CZ3DCoordinate point(3000.0, 9500.0, 400.0);
    std::unique_ptr<CSOMeasJob> job = measuredJob(5, point);
    // Guards the premise: the shaft runs from height 450 down to 400, so 500 m has no tunnel metre
    // and the conversion throws. If it did not, the checks below would pass without touching the
    // fallback.
    ASSERT_THROW(model().getProjectHelper()->tunnelmeterHelper().displayStngValue(500.0), std::exception)
        << "the case needs a stationing the conversion refuses";
    // The writer has to absorb that exception and print the unconverted value, 9500 - 9000 =
    // 500.000, instead of losing the line.
    EXPECT_NO_THROW(ORXApplications::logSetoutPoint(model(), *job, true));
    EXPECT_THAT(newLines(), ElementsAre(appText(30),
                                        appText(28) + ": 500.000; " + appText(310) + ": 0.000; " +
                                            appText(311) + ": 0.000",
                                        coordinates(point, "0.000")))
        << "the shaft's stage tilts: the tilted labels";
}

} // namespace
} // namespace app_test
