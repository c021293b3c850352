/*
 * Runs the built orx as a separate process and checks its job import and job export commands by
 * exit code, message and the files and databases they leave. The tests write CSV files,
 * configuration or whole jobs into the data directory, run orx on it, and then read the result as
 * text or through the platform's own database access. Where a test fills a job in its own process,
 * it closes all databases before orx opens them. Refused input is checked twice: the message must
 * name the cause, and the stored data must be as before.
 */
#include "HostTestSupport.h"

#include "HalUnicode.h"
#include "HostCsv.h"
#include "JobDbAccess.h"
#include "JobSupport.h"
#include "OdmJobDatabase.h"
#include "PltConfig.h"
#include "PltStations.h"
#include "SimInstrument.h"
#include "StationSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ::testing::HasSubstr;

using ToolRun = host_test::Run;

// Shared by the two tests that look at station files: one expects nothing but this header, the
// other eight fields in each row below it.
constexpr const char* kStationsHeader =
    "point,east,north,height,backsight,backsight_azimuth_gon,circle_correction_gon,time\n";

// Each test has a data directory of its own, so job names such as "Job" or "Fix" can be used
// freely.
class JobToolTest : public PLT::test::PlatformTest {
protected:
    // Runs orx with the arguments on this test's data directory.
    ToolRun orx(std::vector<std::string> arguments) const {
        // Appended to the caller's list, so tests name only the command and its options. A run
        // that needs a different data directory has to call host_test::runOrx itself.
        arguments.insert(arguments.end(), {"--data", dataDirectory()});
        return host_test::runOrx(arguments, dataDirectory());
    }

    static std::string fixture(const std::string& name) { return host_test::readText(fixturePath(name)); }
    static std::string fixturePath(const std::string& name) { return host_test::fixturePath(name); }

    static long long points(const std::string& job) {
        // The count comes back as text in a single row with a single column, also for a job
        // without points, so [0][0] is there whenever the job can be read.
        return std::stoll(PLT::JobDatabases::inspect(job, "SELECT count(*) FROM points")[0][0]);
    }
};

// Checks the import from the reader's side: what the tool stores must be what the station setup
// looks for in a control job, not just what the export prints.
TEST_F(JobToolTest, ImportedRowsAreFixPointsThatTheControlJobReadAccepts) {
    // Neither a header nor a class column: rows that name no class are stored as fix points.
    writeFile("fix.csv", "FP1,100.5,200.25,10\nFP2,101.5,201.25,11\nFP3,102.5,202.25,12\n");
    const ToolRun run = orx({"job", "import", "--job", "Fix", "--csv", dataPath("fix.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The message gives the file's name without its folder, although the full path was passed.
    EXPECT_THAT(run.out, HasSubstr("3 points from fix.csv into job \"Fix\""));

    // Read by the station setup's own control-job query.
    writeConfig(R"({"jobs": {"control": "Fix"}})");
    std::map<StringC, ORX::Calculations::Point3D> fixPoints;
    ASSERT_TRUE(ORXApplicationsData::JobDbAccess().readAllPointsFromControlJob(fixPoints));
    ASSERT_EQ(fixPoints.size(), 3u);
    const ORX::Calculations::Point3D& first = fixPoints.at(StringC(L"FP1"));
    // East, north and height arrive as x, y and z. The values are exact binary fractions, so they
    // can be compared without a tolerance.
    EXPECT_EQ(std::make_tuple(first.x, first.y, first.z), std::make_tuple(100.5, 200.25, 10.0));
    const ORX::Calculations::Point3D& third = fixPoints.at(StringC(L"FP3"));
    EXPECT_EQ(std::make_tuple(third.x, third.y, third.z), std::make_tuple(102.5, 202.25, 12.0));
    // A class the setup does not take as a fix point stays out.
    writeFile("measured.csv", "M1,1,2,3,2\n");
    // The fifth field is the class. With M1 in it the job has four points, of which the setup may
    // see only three.
    ASSERT_EQ(orx({"job", "import", "--job", "Fix", "--csv", dataPath("measured.csv")}).exitCode, 0);
    // Emptied first, so that the counts below come from the second read and not from entries of
    // the first.
    fixPoints.clear();
    ASSERT_TRUE(ORXApplicationsData::JobDbAccess().readAllPointsFromControlJob(fixPoints));
    EXPECT_EQ(fixPoints.count(StringC(L"M1")), 0u);
    EXPECT_EQ(fixPoints.size(), 3u);
}

TEST_F(JobToolTest, ImportThenExportGivesTheExpectedFile) {
    ASSERT_EQ(orx({"job", "import", "--job", "Control", "--csv", fixturePath("control.csv")}).exitCode, 0);
    const ToolRun run = orx({"job", "export", "--job", "Control", "--csv", dataPath("out.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile("out.csv"), fixture("control-expected.csv"));
    // The results file is written only on request, and this export has no --results.
    EXPECT_FALSE(fileExists("out-results.csv"));

    // A second import of the same ids is refused, naming the first row the job holds already.
    const ToolRun again =
        orx({"job", "import", "--job", "Control", "--csv", fixturePath("control.csv"), "--class", "2"});
    // Another class does not make the row a new point: the id alone decides. The line in the
    // message counts from the top of the file.
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_THAT(again.err, HasSubstr("control.csv:2: id \"FP1\" is in the job already; nothing imported"));
    EXPECT_EQ(points("Control"), 4);
}

TEST_F(JobToolTest, AnExportedFileImportsBackAsTheSamePointsWithTheirTimes) {
    // One row with a class and one without, so that both a given class and the default one have to
    // survive the round trip.
    writeFile("a.csv", "A1,1.5,2.5,3.5,3\nA2,10,20,30\n");
    ASSERT_EQ(orx({"job", "import", "--job", "First", "--csv", dataPath("a.csv")}).exitCode, 0);
    // Moves the start time only after the first import, so a 2021 time in either export would show
    // that the stored time was replaced by the current one.
    writeConfig(R"({"units": {"distance": "m", "angle": "gon"}, "startDateTime": "2021-06-01T12:00:00"})");
    ASSERT_EQ(orx({"job", "export", "--job", "First", "--csv", dataPath("first.csv")}).exitCode, 0);

    // Another day: the import takes the times of the exported file, not its own.
    const ToolRun run = orx({"job", "import", "--job", "Second", "--csv", dataPath("first.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(orx({"job", "export", "--job", "Second", "--csv", dataPath("second.csv")}).exitCode, 0);
    EXPECT_EQ(readFile("second.csv"), readFile("first.csv"));
    // Comparing the two files alone would miss a mistake that both exports make, so the text is
    // also fixed here.
    EXPECT_EQ(readFile("second.csv"), "id,east,north,height,class,time\n"
                                      "A1,1.5,2.5,3.5,3,2020-03-05 09:07:03\n"
                                      "A2,10,20,30,1,2020-03-05 09:07:03\n");
}

// A file with bare CR line ends must not be taken as one long line, and its line numbers must
// still be right.
TEST_F(JobToolTest, LinesEndedByCrAloneAreReadLineByLine) {
    writeFile("mac.csv", "id,east,north,height\rP1,1,2,3\rP2,4,5,6\r\rP3,7,8,x\r");
    const ToolRun bad = orx({"job", "import", "--job", "Mac", "--csv", dataPath("mac.csv")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_THAT(bad.err, HasSubstr("mac.csv:5: height \"x\" is not a number"));
    // Lone CRs, one CRLF and a last row without a line end in the same file. The job name can be
    // used again because the refused import stored nothing.
    writeFile("mac.csv", "id,east,north,height\rP1,1,2,3\rP2,4,5,6\r\nP3,7,8,9");
    ASSERT_EQ(orx({"job", "import", "--job", "Mac", "--csv", dataPath("mac.csv")}).exitCode, 0);
    // Sorted by the database's own id and joined into one cell, which shows the order of storing
    // as well as the names.
    EXPECT_EQ(PLT::JobDatabases::inspect(
                  "Mac", "SELECT group_concat(name, ' ') FROM (SELECT name FROM points ORDER BY id)")[0][0],
              "P1 P2 P3");
}

// The job is built through the database classes and not by an import, because the import offers no
// way to store results, attachments or points without coordinates.
TEST_F(JobToolTest, ExportOfAFixtureJobGivesTheExpectedFiles) {
    {
        ODM::DbDatabaseC* db = PLT::JobDatabases::open("Scan");
        const ODM::DbApplicationRefC application("ORXApplications", 2, 15000, 0x60008);
        // Stores a named point with one technical point that holds its coordinates, class and
        // time. The technical point is returned because results are linked to it and not to the
        // named point.
        const auto addPoint = [&](const wchar_t* name, double e, double n, double h, int pointClass,
                                  std::int64_t time) {
            ODM::DbPointRefC p = ODM::DbPointRefC::Create(db);
            p.SetName(StringC(name));
            ODM::DbTechnicalPointRefC t = ODM::DbTechnicalPointRefC::Create(db);
            t.LinkPoint(p);
            t.SetTimeStamp(time);
            TPI::ObservationC o;
            o.SetEast(e);
            o.SetNorth(n);
            o.SetHeight(h);
            o.SetClass(pointClass);
            t.StoreObservation(o);
            return t;
        };
        // The time is in milliseconds since 1970: 1583399223000 is 2020-03-05 09:07:03 UTC, and
        // the next point is one second later.
        const ODM::DbTechnicalPointRefC first =
            addPoint(L"ZEP_12_1_1", 2600001.0625, 1200002.5, 431.0, 2, 1583399223000);
        // A comma and quotes in the name force the export to quote the field; the negative and the
        // very small value try its number format.
        addPoint(L"Stn, \"A\"", 0.1, -0.2, 1e-7, 3, 1583399224000);
        // Has no technical point and so no coordinates, yet it must be exported: the count of 3
        // points below includes it.
        ODM::DbPointRefC::Create(db).SetName(StringC(L"Ohne Koordinate"));

        // Wraps a setter call so that a filled variant can be passed as an argument. It is
        // generic, so each call can pick the setter of its own type.
        const auto variant = [](auto set) {
            ODM::DbVariantC v;
            set(v);
            return v;
        };
        // The three results differ in what they hang on: this one has a technical point and an
        // application, the next one only a technical point, and the last one belongs to a job
        // attachment. Their attributes cover integer, text, boolean, short and double values.
        ODM::DbGenericResultC* posInfo = ODM::DbGenericResultC::Create(db);
        posInfo->LinkTechnicalPoint(first);
        posInfo->SetTypeName("QUIlletPosInfo");
        posInfo->SetApplication(application);
        posInfo->WriteAttribute("PosNumber", variant([](auto& v) { v.SetInt(12); }));
        posInfo->WriteAttribute("PosMethod", variant([](auto& v) { v.SetText(StringC(L"Unknown")); }));
        // Comma, quotes and letters outside ASCII in one value, to try quoting and UTF-8 output
        // together.
        posInfo->WriteAttribute("Comment",
                                variant([](auto& v) { v.SetText(StringC(L"Firste, \"nass\" – ä")); }));
        posInfo->WriteAttribute("IsPattern", variant([](auto& v) { v.SetBool(false); }));
        ODM::DbGenericResultC* measured = ODM::DbGenericResultC::Create(db);
        measured->LinkTechnicalPoint(first);
        measured->SetTypeName("QUIlletPoint_B");
        measured->WriteAttribute("CorrType", variant([](auto& v) { v.SetShort(2); }));
        measured->WriteAttribute("CorrVal", variant([](auto& v) { v.SetDouble(-0.125); }));
        ODM::DbJobAttachmentC* attachment = ODM::DbJobAttachmentC::Create(db);
        attachment->SetName(StringC(L"ORX_MPNI"));
        attachment->GetGenericResult("ORXQuilletJobMaxPosInfo")
            ->WriteAttribute("MaxPosNumber", variant([](auto& v) { v.SetInt(12); }));
        // orx reads the job from another process, so everything has to be written and released
        // before it starts.
        PLT::JobDatabases::closeAll();
    }
    const ToolRun run = orx({"job", "export", "--job", "Scan", "--csv", dataPath("scan.csv"), "--results"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile("scan.csv"), fixture("scan-expected.csv"));
    EXPECT_EQ(readFile("scan-results.csv"), fixture("scan-expected-results.csv"));
    EXPECT_THAT(run.out, HasSubstr("3 points of job \"Scan\" to scan.csv"));
    EXPECT_THAT(run.out, HasSubstr("3 results to scan-results.csv"));
    // With --results the stations file is written even when there are no stations, with the header
    // as its only line.
    EXPECT_EQ(readFile("scan-stations.csv"), std::string(kStationsHeader)) << "a job that never kept one";
}

// Follows stations from the instrument through the job into the CSV file, then compares the file
// with the stored entries and with the values that went in.
TEST_F(JobToolTest, ResultsExportWritesTheStationsTheInstrumentTookAndTheyReadBack) {
    // Radians in one gon. The job keeps angles in radians and the file in gon: 2.5 rad is written
    // as about 159.155.
    constexpr double kGon = 3.141592653589793 / 200.0;
    PLT::JobDatabases::setMeasurementJob("Setup");
    ODM::DbDatabaseC* db = PLT::JobDatabases::open("Setup");
    const auto stationPoint = [db](const wchar_t* name) {
        return PLT::test::JobHelpers::addPoint(db, name, 601000.125, 5201000.5, 401.5, 3).GetTechnicalPoint();
    };
    // Kept so that the second station's time can be set relative to the first: 61500 ms later is 1
    // minute and 1.5 seconds, which turns 09:07:03.000 into 09:08:04.500.
    const std::int64_t start = PLT::Config::startDateTime();
    ASSERT_TRUE(ABL::ApplyStation(station_test::record(0.75, 2.5, stationPoint(L"2020357903"), L"B, \"1\"")));
    PLT::Config::setStartDateTime(start + 61500);
    ASSERT_TRUE(ABL::ApplyStation(station_test::record(1.0, 1.5, stationPoint(L"S2"))));
    // A station the instrument refuses must not be recorded, so the third call adds nothing and
    // the export reports two stations.
    SIM::Hooks::refuseStation(true);
    EXPECT_FALSE(ABL::ApplyStation(station_test::record(1.0, 3.0, stationPoint(L"S3"))));
    // Read while the database is still open, as `db` must not be used after closeAll().
    const std::vector<PLT::StationEntry> stored = PLT::listStations(db);
    PLT::JobDatabases::closeAll();

    const ToolRun run = orx({"job", "export", "--job", "Setup", "--csv", dataPath("setup.csv"), "--results"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("2 stations to setup-stations.csv"));
    std::istringstream csv(readFile("setup-stations.csv"));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line + "\n", kStationsHeader);
    std::vector<std::vector<std::string>> rows;
    while (std::getline(csv, line)) {
        std::string error;
        // A line that cannot be split becomes a row with the error text as its only field, which
        // then fails the check for eight fields.
        rows.push_back(HOST::splitCsvLine(line, error).value_or(std::vector<std::string>{error}));
    }
    ASSERT_EQ(rows.size(), 2u);
    // The loop uses one index for both lists, so both sizes must be certain before it starts.
    ASSERT_EQ(stored.size(), 2u);
    // Text that is no number becomes NAN, which equals nothing and is near nothing, so the
    // comparison fails without a check of its own.
    const auto number = [](const std::string& text) { return HOST::parseNumber(text).value_or(NAN); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(rows[i].size(), 8u);
        EXPECT_EQ(rows[i][0], PLT::NarrowUtf8(stored[i].point.StdString()));
        // Coordinates must read back as exactly the same double. The angles get a small tolerance,
        // since they are converted to gon and back.
        EXPECT_EQ(number(rows[i][1]), stored[i].east);
        EXPECT_EQ(number(rows[i][2]), stored[i].north);
        EXPECT_EQ(number(rows[i][3]), stored[i].height);
        EXPECT_EQ(rows[i][4], PLT::NarrowUtf8(stored[i].backsight.StdString()));
        EXPECT_NEAR(number(rows[i][5]) * kGon, stored[i].backsightAzimuth, 1e-12);
        EXPECT_NEAR(number(rows[i][6]) * kGon, stored[i].circleCorrection, 1e-12);
    }
    // What went in: the station points, the backsights, B − h added up on the circle, the virtual time.
    EXPECT_EQ(rows[0][0], "2020357903");
    EXPECT_EQ(number(rows[0][1]), 601000.125);
    EXPECT_EQ(rows[0][4], "B, \"1\"");
    EXPECT_NEAR(number(rows[0][5]) * kGon, 2.5, 1e-12);
    // The correction is backsight azimuth minus circle reading, on top of the correction so far:
    // 2.5 - 0.75 = 1.75 for the first station, and 1.75 + (1.5 - 1.0) = 2.25 for the second.
    EXPECT_NEAR(number(rows[0][6]) * kGon, 1.75, 1e-12);
    EXPECT_EQ(rows[0][7], "2020-03-05 09:07:03.000");
    EXPECT_EQ(rows[1][0], "S2");
    EXPECT_NEAR(number(rows[1][6]) * kGon, 2.25, 1e-12);
    EXPECT_EQ(rows[1][7], "2020-03-05 09:08:04.500");
}

TEST_F(JobToolTest, BadRowIsRefusedWithFileAndLineAndNothingIsStored) {
    // One point is stored beforehand: it provides an id to collide with, and every refused import
    // must leave the count at exactly 1.
    writeFile("good.csv", "P1,1,2,3\n");
    ASSERT_EQ(orx({"job", "import", "--job", "Job", "--csv", dataPath("good.csv")}).exitCode, 0);
    struct Case {
        // A std::string and not a literal pointer, because one case has a zero byte in the middle
        // and needs its length of 10 given.
        std::string csv;
        const char* message;
    };
    const Case cases[] = {
        {"P2,1,2,3\nP3,1,2\n", "bad.csv:2: missing height"},
        {"id,east,north,height\nP2,1,2,3\n\nP3,1,x,3\n", "bad.csv:4: north \"x\" is not a number"},
        {"P2,1,2,3\n,1,2,3\n", "bad.csv:2: missing id"},
        {"P2,1,2,3\nP3,1,,3\n", "bad.csv:2: missing north"},
        {"P2,1,2,3,4\n", "bad.csv:1: class \"4\" is not 1, 2 or 3"},
        {"P2,1,2,3,1,2020-03-05 09:07:03,9\n", "bad.csv:1: 7 fields"},
        {"P2,1,2,3,1,yesterday\n", "bad.csv:1: time \"yesterday\" is not YYYY-MM-DD HH:MM:SS"},
        {"P2,1,2,3\nP3,1,2,3\nP2,4,5,6\n", "bad.csv:3: id \"P2\" is given twice (line 1)"},
        {"P3,1,2,3\nP1,1,2,3\n", "bad.csv:2: id \"P1\" is in the job already"},
        {std::string("P\0X,1,2,3\n", 10), "bad.csv:1: the id holds the control character U+0000"},
        {"\"P\x1b[2J\",1,2,3\n", "bad.csv:1: the id holds the control character U+001B"},
        {"P\xC2\x85,1,2,3\n", "bad.csv:1: the id holds the control character U+0085"},
        {"P2,1.5e,2,3\n", "bad.csv:1: east \"1.5e\" is not a number"},
        {"P2,1,2,nan\n", "bad.csv:1: height \"nan\" is not a number"},
        {"P2,\"1,5\",2,3\n", "bad.csv:1: east \"1,5\" is not a number"},
        {"\"P2,1,2,3\n", "bad.csv:1: a quoted field is not closed"},
        {"P\xE9,1,2,3\n", "bad.csv:1: not UTF-8 text"},
        {"", "holds no points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        writeFile("bad.csv", c.csv);
        const ToolRun run = orx({"job", "import", "--job", "Job", "--csv", dataPath("bad.csv")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr(c.message));
        // Checked after each case, because a P2 left by one of them would change the outcome of
        // those that follow.
        EXPECT_EQ(points("Job"), 1);
    }
    // bad.csv still holds the last case, the empty file. For a job that does not exist yet, a
    // refusal must not create it.
    const ToolRun fresh = orx({"job", "import", "--job", "New", "--csv", dataPath("bad.csv")});
    EXPECT_EQ(fresh.exitCode, 2);
    EXPECT_FALSE(fileExists("jobs/New.job"));
}

TEST_F(JobToolTest, RefusalsAndOtherCommandsExitWithTheirCodes) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* message;
    };
    // Has the name of a job but no database content. It must be refused, and the last check wants
    // it back unchanged.
    writeFile("jobs/Broken.job", std::string(1024, 'x'));
    // No x.csv is prepared, so a message about the job name or an option shows that this was
    // checked before the file was read.
    const Case cases[] = {
        {{"job", "export", "--job", "Nowhere", "--csv", "x.csv"}, 2, "no job \"Nowhere\""},
        {{"job", "export", "--job", "Broken", "--csv", "x.csv"}, 2, "not a job database"},
        {{"job", "import", "--csv", "x.csv"}, 2, "--job is required"},
        {{"job", "import", "--job", "J", "--csv", "missing.csv"}, 2, "cannot read missing.csv"},
        {{"job", "import", "--job", "a/b", "--csv", "x.csv"}, 2, "is not a job name"},
        {{"job", "import", "--job", "J", "--csv", "x.csv", "--class", "4"}, 2, "--class"},
        {{"job", "export", "--job", "J", "--csv", "x.csv", "--resultz"}, 2, "--resultz"},
        {{"job"}, 2, "subcommand"},
        {{"--headless"}, 2, "--headless needs --script FILE"},
    };
    for (const Case& c : cases) {
        // The last argument is enough to tell most cases apart in a failure report.
        SCOPED_TRACE(c.arguments.back());
        const ToolRun run = orx(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_THAT(run.err, HasSubstr(c.message));
    }
    EXPECT_EQ(readFile("jobs/Broken.job"), std::string(1024, 'x'));
}

TEST_F(JobToolTest, JobNamesThatMakeNoFileNameAndAMissingDataFolderAreRefusedCreatingNothing) {
    // A valid file, so that a refused import can only be due to the job name or the data folder.
    writeFile("p.csv", "P1,1,2,3\n");
    struct Case {
        std::string name;
        const char* message;
    };
    // The limit of 243 leaves room for the names beside the job: 243 bytes, 4 for ".job" and 8 for
    // "-journal" make 255, the usual limit for a file name. The first case is one byte over it.
    const Case cases[] = {
        {std::string(244, 'j'), "it is longer than 243 bytes"},
        {std::string(300, 'j'), "it is longer than 243 bytes"},
        {"Tunnel\xE9", "it is not UTF-8 text"},
        {"   ", "it is blank"},
        {"", "it is empty"},
        {"a\x01b", "it holds a control character"},
        {"new\nline", "it holds a control character"},
        {"..", "it names a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Import and export have to refuse a name in the same words, with only the command in
        // front differing.
        for (const char* command : {"import", "export"}) {
            const ToolRun run = orx({"job", command, "--job", c.name, "--csv", dataPath("p.csv")});
            EXPECT_EQ(run.exitCode, 2) << command;
            EXPECT_THAT(run.err, HasSubstr(std::string("orx job ") + command + ": \"" + c.name +
                                           "\" is not a job name: " + c.message));
        }
    }
    // Has to come before the import with the longest name below, which succeeds and creates the
    // folder.
    EXPECT_FALSE(fileExists("jobs")) << "no job file, not even the folder";
    // The longest name whose job file and its journal beside it are file names works.
    const std::string longest(243, 'j');
    EXPECT_EQ(orx({"job", "import", "--job", longest, "--csv", dataPath("p.csv")}).exitCode, 0);
    EXPECT_TRUE(fileExists("jobs/" + longest + ".job"));

    // A data folder that does not exist is refused by both commands; nothing is made.
    for (const char* command : {"import", "export"}) {
        // Calls runOrx directly, because orx() would add the existing data directory as a second
        // --data.
        const ToolRun run = host_test::runOrx(
            {"job", command, "--job", "J", "--csv", dataPath("p.csv"), "--data", dataPath("missing")},
            dataDirectory());
        EXPECT_EQ(run.exitCode, 2) << command;
        EXPECT_THAT(run.err, HasSubstr("the data directory \"" + dataPath("missing") + "\" does not exist"));
    }
    // Neither command may create the folder it was pointed at, as a mistyped path would otherwise
    // turn into a new, empty data directory.
    EXPECT_FALSE(fileExists("missing"));
}

} // namespace
