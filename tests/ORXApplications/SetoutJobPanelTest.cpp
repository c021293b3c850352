// The job panel of setting-out and a setting-out run on the simulator, under a minimal measuring
// controller of the test on the real measuring-controller base: the panel is its page 0, it aims with
// the job and measures, and logs a point that is set out. The instrument knows its station, a vertical
// wall stands parallel to the fixture project's axis 3 m to its right, and the stage is CS2
// (SetoutTestSupport.h). Evidence: the shown lines, the simulator's shot log, orx/setout.log.

#include "SetoutTestSupport.h"

#include "ORX_LogWriters.h"
#include "ORX_MainModel.h"
#include "ORX_MeasControllerBase.h"
#include "ORX_SetoutDlgJobMeasPanel.h"
#include "ORX_SetoutMeasJob.h"
#include "ORX_SetoutModel.h"

#include "GuiTabbedDialog.h"
#include "TblMeasurement.h"

#include "ProjectHelper.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CMainModel;
using ORXApplications::CMeasControllerBase;
using ORXApplications::CSetoutDlgJobMeasPanel;
using ORXApplications::CSetoutModel;
using ORXApplications::CSOMeasJob;
using namespace ORXApplicationsData;

// The smallest measuring controller that runs a job: the panel as page 0, an aim-and-measure request,
// and the job fed with every measured point; a point within tolerance is logged.
class TestSetoutController : public CMeasControllerBase {
public:
    // The job is only referred to. It belongs to the fixture and has to outlive this controller
    // and its panel.
    TestSetoutController(CMainModel* model, CSOMeasJob* job) : CMeasControllerBase(model), m_job(job) {}

    // Measures reflectorless, as a job without a prism does.
    void OnActivate() override {
        // The base class is activated first, then the measuring configuration is set. The job
        // takes over the station here, before any aim can be requested.
        CMeasControllerBase::OnActivate();
        setMeasConfig(3, 1, 0, true, 1);
        m_job->updateStation();
    }
    void start() override {
        // The panel is created on the first start only; a later start shows the same one again.
        // Its pages are built before it is added as page 0.
        if (!m_panel) {
            m_panel = new CSetoutDlgJobMeasPanel(getMainModel(), m_job);
            m_panel->rebuildPages();
            AddPage(0, m_panel);
        }
        ShowPage(0);
    }
    // True when the aim could be computed and the request started.
    bool aimAndMeasure() {
        // calcTargetPolar fills all three values, but only the two angles go into the request, as
        // the distance is what will be measured. If it fails, nothing is started and the
        // instrument stays where it is.
        double hz = 0.0;
        double v = 0.0;
        double distance = 0.0;
        if (!m_job->calcTargetPolar(hz, v, distance)) {
            return false;
        }
        // One request turns and measures; the result arrives later in onDistanceDone.
        positionAndMeasDistance(hz, v);
        return true;
    }
    void onDistanceDone(int code) override {
        // The order of the conditions matters: the point is handed to the job only after a
        // successful measurement, and the tolerance is asked about only when the job has accepted
        // that point. A failed measurement thus cannot log a point by way of an older result.
        if (code == TBL::RC_OK && m_job->setMeasuredPoint(getMainModel()->getMeasuredPoint()) &&
            m_job->isWithinTolerance()) {
            ORXApplications::logSetoutPoint(*getMainModel(), *m_job, false);
        }
        // The panel is refreshed whatever the code, including failures and points out of
        // tolerance.
        refresh();
    }
    // Nothing happens between turning and measuring, since the distance belongs to the same
    // request.
    void onPositioningDone(int) override {}
    bool usePositioningOption() override { return false; }
    bool useDistanceOption() override { return true; }
    void OnMeasurementUpdate() override { refresh(); }

    void refresh() {
        // No dialog may be active, in which case there is nothing to refresh.
        if (GUI::BaseDialogC* dialog = GetActiveDialog()) {
            dialog->RefreshValues();
        }
    }
    // Null until start() has run.
    CSetoutDlgJobMeasPanel* panel() const { return m_panel; }

private:
    CSOMeasJob* m_job;
    // start() relies on the null to tell the first call from later ones.
    CSetoutDlgJobMeasPanel* m_panel = nullptr;
};

// The job is fed with absolute points, while the tests think in stationing, axis X and axis Y.
// Stationing 40, X 3, Y 1 becomes (2003, 5040, 401.4).
zeplib::CZ3DCoordinate absoluteOf(double stationing, double x, double y) {
    return setout_test::onStage2(stationing, x, y);
}

// Each run() pairs a new job with a new controller, and the tests read the result from the shown
// lines. Assertions reported on the way fail the test unless it announces them.
class SetoutJobPanelTest : public KitTest {
protected:
    static constexpr int kControllerId = 1;

    void SetUp() override {
        KitTest::SetUp();
        knownStation(true);
        // The instrument axis at (1999, 5030, 401): 1 m left of the axis, 30 m along it.
        scene().station = {1999.0, 5030.0, 399.5, 1.5, gon(30.0)};
        // The wall has the constant east 2003, so whatever the direction, a hit on it has axis X
        // 3. Its 120 m length and 40 m height also catch aims that miss the target widely.
        scene().mesh = SIM::Mesh::quad({2003.0, 4990.0, 380.0}, {2003.0, 5110.0, 380.0},
                                       {2003.0, 5110.0, 420.0}, {2003.0, 4990.0, 420.0});
    }
    void TearDown() override {
        // An assertion that was not announced fails the test. The reverse is not checked here: a
        // test that expects one has to count it itself.
        for (const auto& a : PLT::Assertions::all()) {
            if (a.expression != m_expectedAssertion && m_expectedAssertion != "(any)") {
                ADD_FAILURE() << "assertion " << a.expression << " (" << a.source << ")";
            }
        }
        KitTest::TearDown();
        // The jobs go last, after the base has taken down the application whose panels refer to
        // them.
        m_jobs.clear();
    }

    // The application with the fixture project on stage CS2, as setting-out sees it.
    void startOnTheTunnel() {
        // The scene is in place before the application starts, and the tunnel is loaded before its
        // stage is chosen. The labels are updated at the end, when stage and application are both
        // set.
        useScene();
        startWithOwner();
        loadTunnel();
        projectHelper().setCurrentConstructionStageById(L"CS2");
        mainModel()->setCurrentApplication(2);
        mainModel()->updateLabelProvider();
    }
    // Needs a running application, so startOnTheTunnel() comes first.
    CSetoutModel& setout() { return *mainModel()->getSetoutModel(); }

    // A job of the setting-out model's job data, shown in a new test controller below the owner; the
    // controller of the previous run is closed first.
    TestSetoutController* run(bool initialized = true) {
        if (m_controller) {
            // Closing the old controller does not free its job, which stays in m_jobs.
            inHandler([this] { m_controller->Close(0); });
        }
        // The vector holds pointers, so the jobs keep their addresses when it grows and earlier
        // panels still find theirs.
        m_jobs.push_back(std::make_unique<CSOMeasJob>());
        if (initialized) {
            m_jobs.back()->initialize(mainModel());
        }
        auto* controller = new TestSetoutController(mainModel(), m_jobs.back().get());
        // The number of jobs so far serves as the controller's id, giving 1, 2, 3 for successive
        // runs, so no id is used twice within a test.
        const int id = static_cast<int>(m_jobs.size());
        inHandler([&] {
            owner()->AddSubController(id, controller);
            owner()->ActivateSubController(id);
        });
        m_controller = controller;
        return controller;
    }
    // Sets all three target values whichever type is chosen; a type makes use of those it needs.
    // Targets given as coordinates or line offsets are set separately by the test.
    void jobOfType(int type, double stationing, double x, double y) {
        setout().setTaskType(type);
        setout().setTargetStationing(stationing);
        setout().setTargetAxisX(x);
        setout().setTargetAxisY(y);
    }
    CSOMeasJob& job() { return *m_jobs.back(); }
    void measureAtTarget(TestSetoutController* controller) {
        // The outcome is carried out of the handler and asserted outside it. The assertion ends
        // only this helper, so the calling test goes on after a failure.
        bool aimed = false;
        inHandler([&] { aimed = controller->aimAndMeasure(); });
        ASSERT_TRUE(aimed);
        // The request has merely been started at this point; advancing the simulator lets it turn,
        // measure and report back.
        driver().advance(20000);
    }
    void select(TestSetoutController* controller, int tab) {
        inHandler([&] { controller->panel()->selectPage(tab); });
    }
    void act(TestSetoutController* controller, const std::function<void()>& change) {
        // Changing the job does not by itself redraw the panel, so the refresh follows within the
        // same handler and the lines read next show the new state.
        inHandler([&] {
            change();
            controller->refresh();
        });
    }
    // The shown page's lines from the third on (the title and the status line come first).
    std::vector<std::string> valueLines() {
        const std::vector<std::string> all = driver().lines();
        // The size check keeps begin() + 2 within the list when a page shows just a title and a
        // status line.
        return all.size() > 2 ? std::vector<std::string>(all.begin() + 2, all.end())
                              : std::vector<std::string>();
    }
    std::string statusLine() { return driver().lines().at(1); }
    std::string titleLine() { return driver().lines().at(0); }

    // The labels of the shown page's value lines (the text before the colon).
    std::vector<std::string> valueLabels() {
        std::vector<std::string> labels;
        for (const std::string& line : valueLines()) {
            // A line without a colon is kept whole, because find then returns npos and substr
            // takes everything.
            labels.push_back(line.substr(0, line.find(':')));
        }
        return labels;
    }

private:
    // Every job of the test lives to its end: a closed controller's panel still refers to its job.
    std::vector<std::unique_ptr<CSOMeasJob>> m_jobs;
    TestSetoutController* m_controller = nullptr;

protected:
    // The one assertion a test expects to be reported, if any ("(any)": whatever is reported).
    std::string m_expectedAssertion = "(none)";
};

TEST_F(SetoutJobPanelTest, AWallPointIsSetOutInOneIterationAndLoggedWithItsValues) {
    startOnTheTunnel();
    // On the wall at stationing 40, axis Y 1; the first aim goes to axis X 0, in front of the wall.
    jobOfType(0, 40.0, 0.0, 1.0);
    // The 2 iterations set here reappear as the second number of the status [0/2] below.
    setout().getJobConfig().setTolerance(0.02);
    setout().getJobConfig().setNumberOfIterations(2);
    TestSetoutController* controller = run();

    ASSERT_EQ(driver().shownDialog(), controller->panel());
    EXPECT_EQ(driver().title(), appText(298) + " - " + appText(325));
    EXPECT_EQ(statusLine(), appText(33));
    // No value before a measurement: the label alone.
    const std::string delta = appText(312);
    EXPECT_THAT(valueLines(),
                ElementsAre(delta + appText(298) + ":", delta + appText(309) + ":", appText(308) + ":"));
    select(controller, 1);
    EXPECT_EQ(statusLine(), appText(33));
    EXPECT_THAT(valueLines(), ElementsAre(appText(298) + ":", appText(308) + ":", appText(309) + ":"));
    // Back to the first page, so that the rest of the test reads the page on which it began.
    select(controller, 0);

    measureAtTarget(controller);
    ASSERT_EQ(shots().size(), 1u);
    const SIM::Shot first = shots().back();
    EXPECT_NEAR(first.east, 2003.0, 1e-6) << "the wall";
    // The aim goes 1 m east and 10 m north, to axis X 0. The ray continues to the wall, 4 m east
    // of the instrument, and gets there 40 m north, at 5070 instead of 5040.
    EXPECT_GT(std::fabs(first.north - 5040.0), 1.0) << "off target";
    EXPECT_EQ(statusLine(), appText(36) + "[0/2]");
    // The controller logs only within tolerance, and this hit is about 30 m off in stationing.
    EXPECT_EQ(readFile("orx/setout.log"), "") << "nothing logged out of tolerance";

    // The next aim takes the wall's axis X: (40, 3, 1) at (2003, 5040, 401.4), seen from (1999, 5030, 401).
    const auto mark = PLT::Journal::mark();
    inHandler([&] { job().nextIteration(); });
    measureAtTarget(controller);
    ASSERT_EQ(shots().size(), 2u);
    const SIM::Shot hit = shots().back();
    // From the instrument axis the target is 4 m east, 10 m north and 0.4 m up. The horizontal
    // distance is √(16 + 100) = √116, which gives the zenith angle in the next check.
    EXPECT_NEAR(hit.azimuth, std::atan2(4.0, 10.0), 1e-9);
    EXPECT_NEAR(hit.zenith, std::atan2(std::sqrt(116.0), 0.4), 1e-9);
    EXPECT_THAT(steps(mark, "MeasurementC::StartMeasurement"),
                ElementsAre(::testing::StartsWith(
                    "MeasurementC::StartMeasurement(TestSetoutController, request[1, 3], ")))
        << "one request that turns and measures";
    EXPECT_EQ(statusLine(), appText(35));

    // The tunnel values are worked out from the simulator's hit alone, independently of the job:
    // the axis starts at north 5000, runs along east 2000 and rises 1 % from height 400. At
    // stationing 40 it is at 400.4, so a hit at 401.4 has Y 1.
    const double s = hit.north - 5000.0;
    const double x = hit.east - 2000.0;
    const double y = hit.height - (400.0 + 0.01 * s);
    EXPECT_NEAR(s, 40.0, 0.02);
    EXPECT_NEAR(y, 1.0, 0.02);
    std::istringstream log(readFile("orx/setout.log"));
    std::vector<std::string> texts;
    // The text after the stamp is captured, while minutes and seconds may vary. The pattern ends
    // with a carriage return because getline removes only the line feed.
    const std::regex stamped(R"(^ 5- 3-2020  9:[ 0-9]\d:[ 0-9]\d <SYSTEM> (.*)\r$)");
    for (std::string line; std::getline(log, line);) {
        std::smatch m;
        // Every line has to carry the stamp, so a stray or broken line fails the test instead of
        // being skipped.
        ASSERT_TRUE(std::regex_match(line, m, stamped)) << line;
        texts.push_back(m[1]);
    }
    // A point yields three lines: a heading, the tunnel values and the absolute coordinates. They
    // are compared with the actual hit, not with the target, since the log records what was
    // measured.
    EXPECT_THAT(texts, ElementsAre(appText(30),
                                   appText(298) + ": " + fixed3(s) + "; " + appText(308) + ": " + fixed3(x) +
                                       "; " + appText(309) + ": " + fixed3(y),
                                   appText(166) + ": " + fixed3(hit.east) + "; " + appText(165) + ": " +
                                       fixed3(hit.north) + "; " + appText(5443) + ": " + fixed3(hit.height) +
                                       "; P-Hi: 0.000"));
}

TEST_F(SetoutJobPanelTest, TheStatusFollowsTheJobThroughIterationsAndTheCountdown) {
    startOnTheTunnel();
    jobOfType(0, 40.0, 0.0, 1.0);
    // The countdown shows only in automatic mode with steps, so the job needs a step width; the
    // assertion after run() makes sure that it has one.
    setout().setStationingStep(5.0);
    setout().getJobConfig().setNumberOfIterations(2);
    setout().getJobConfig().setWaitTime(5);
    TestSetoutController* controller = run();
    ASSERT_TRUE(job().hasSteps());
    const auto mode = [this](TOperationMode::Type m) { setout().getJobConfig().setOperationMode(m); };
    // Points are handed over directly, without the instrument. Their axis X is 3 although the
    // target has 0, which does no harm: this task type is judged by stationing and axis Y.
    const auto measure = [this](double stationing) {
        job().setMeasuredPoint(absoluteOf(stationing, 3.0, 1.0));
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        std::string status;
    };
    // The steps build on one another and must stay in this order: mode, iteration and countdown
    // carry over from each to the next.
    const Step steps[] = {
        {"not measured", [] {}, appText(33)},
        {"within, manual", [&] { measure(40.0); }, appText(35)},
        {"within, automatic with steps",
         [&] {
             mode(TOperationMode::Automatic);
             // Loads the configured wait time, so the status starts at 5 s.
             job().resetWaitTime();
         },
         appText(35) + " - 5s"},
        {"the countdown runs", [&] { job().decrementWaitTime(); }, appText(35) + " - 4s"},
        {"off, an iteration left",
         [&] {
             // Manual mode hides the countdown without resetting it. Stationing 41 is 1 m off, and
             // the first of two iterations is in use, hence [1/2].
             mode(TOperationMode::Manual);
             job().nextIteration();
             measure(41.0);
         },
         appText(36) + "[1/2]"},
        {"off, none left, manual",
         [&] {
             // The second iteration uses up the allowance, and the text changes from the one with
             // a counter to the final one.
             job().nextIteration();
             measure(41.0);
         },
         appText(34)},
        {"off, none left, automatic with steps", [&] { mode(TOperationMode::Automatic); },
         appText(34) + " - 4s"},
        {"a point the axis does not reach",
         [&] { job().setMeasuredPoint(zeplib::CZ3DCoordinate(9000.0, 9000.0, 400.0)); },
         appText(34) + " - 4s"},
    };
    for (const Step& step : steps) {
        act(controller, step.change);
        EXPECT_EQ(statusLine(), step.status) << step.what;
    }
    // Every page shows the same status; nothing is shown for the axis values of that point.
    select(controller, 1);
    EXPECT_EQ(statusLine(), appText(34) + " - 4s");
    EXPECT_THAT(valueLines(), ElementsAre(appText(298) + ":", appText(308) + ":", appText(309) + ":"));
}

TEST_F(SetoutJobPanelTest, EachTaskTypeShowsItsTargetAndItsLines) {
    startOnTheTunnel();
    // Task types 1 and 4 take their targets from this point; its elevation 401.750 and its
    // coordinates are expected below.
    setout().getTargetPoint() = zeplib::CZ3DCoordinate(2003.5, 5040.25, 401.75);
    setout().getSecondPoint() = zeplib::CZ3DCoordinate(2003.5, 5060.25, 401.75);
    // The offsets appear in the target line of task type 5 only.
    setout().setLineOffsetX(0.3);
    setout().setLineOffsetY(-0.2);
    const std::string d = appText(312);
    const std::string stationing = appText(298), x = appText(308), y = appText(309), elevation = appText(317),
                      east = appText(315), north = appText(316);
    struct Case {
        int type;
        std::string name;
        std::string target;
        std::vector<std::string> differences; // page 1
        std::vector<std::string> measured;    // page 2
    };
    const std::vector<std::string> axis = {stationing, x, y};
    const std::vector<std::string> coordinates = {east, north, elevation};
    // The first page lists the differences of the two values that make up the target, followed by
    // the remaining value without a difference label. Type 5 has no value lines there.
    const Case cases[] = {
        {0,
         stationing + " - " + appText(325),
         stationing + ": 40.000 / " + y + ": 1.250",
         {d + stationing, d + y, x},
         axis},
        {1,
         stationing + " - " + appText(317),
         stationing + ": 40.000 / " + elevation + ": 401.750",
         {d + stationing, d + elevation, x},
         axis},
        {2,
         stationing + " - " + appText(324),
         stationing + ": 40.000 / " + x + ": -0.500",
         {d + stationing, d + x, y},
         axis},
        {3,
         appText(325) + " - " + appText(324),
         x + ": -0.500 / " + y + ": 1.250",
         {d + x, d + y, stationing},
         axis},
        {4,
         appText(315) + " - " + appText(316),
         east + ": 2003.500 / " + north + ": 5040.250",
         {d + east, d + north, elevation},
         coordinates},
        {5, appText(355), appText(41) + ": 0.300 / " + appText(40) + ": -0.200", {}, axis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("task type " + std::to_string(c.type));
        jobOfType(c.type, 40.0, -0.5, 1.25);
        // Each pass closes the previous controller and builds a new panel, so the title and lines
        // come from the type just set.
        TestSetoutController* controller = run();
        EXPECT_EQ(driver().title(), c.name);
        GUI::TabbedDialogC* panel = controller->panel();
        // Checked before the titles are read, as the page indices 0 to 2 rely on it.
        ASSERT_EQ(panel->GetPageCount(), 3);
        // Joined into one string, so a failure shows all three titles at once.
        EXPECT_EQ(utf8(panel->GetPageTitle(0)) + "|" + utf8(panel->GetPageTitle(1)) + "|" +
                      utf8(panel->GetPageTitle(2)),
                  appText(32) + "|" + appText(31) + "|" + appText(159));
        EXPECT_EQ(titleLine(), c.target);
        EXPECT_EQ(valueLabels(), c.differences);
        select(controller, 1);
        EXPECT_EQ(valueLabels(), c.measured);
        // The third page shows the coordinates for every task type.
        select(controller, 2);
        EXPECT_EQ(valueLabels(), coordinates);
    }
}

TEST_F(SetoutJobPanelTest, ATaskTypeOutsideTheSixTitlesThePanelUnknownAndShowsNoLines) {
    startOnTheTunnel();
    // 9 lies outside the types 0 to 5 that the panel knows.
    jobOfType(9, 40.0, 0.0, 1.0);
    TestSetoutController* controller = run();
    ASSERT_EQ(driver().shownDialog(), controller->panel());
    EXPECT_EQ(driver().title(), "*HC* Unknown Type");
    EXPECT_EQ(titleLine(), "*HC* Unknown Type");
    EXPECT_THAT(valueLines(), IsEmpty());
    // The job reports the type it cannot relate a point for; the panel shows it out of tolerance.
    m_expectedAssertion = "false";
    act(controller, [this] { job().setMeasuredPoint(absoluteOf(40.0, 3.0, 1.0)); });
    EXPECT_EQ(assertionsOf("false"), 1u);
    // This test sets no number of iterations, so the 2 is the one already in the configuration.
    EXPECT_EQ(statusLine(), appText(36) + "[0/2]");
}

TEST_F(SetoutJobPanelTest, AnUninitialisedJobIsReportedAndThePanelShowsWhatItHolds) {
    startOnTheTunnel();
    // Two different expressions are reported, and a single expected one could not cover both, so
    // the teardown check is switched off and the counts are checked here.
    m_expectedAssertion = "(any)";
    // false leaves out initialize(), so the job never receives the main model.
    TestSetoutController* controller = run(false);
    ASSERT_EQ(driver().shownDialog(), controller->panel());
    EXPECT_EQ(assertionsOf("pMJ->isInitialized()"), 1u);
    EXPECT_EQ(assertionsOf("m_job&&m_job->isInitialized()"), 3u) << "one for each page";
    EXPECT_EQ(driver().title(), "*HC* Unknown Type") << "no task type without the model";
    EXPECT_EQ(statusLine(), appText(33));
}

TEST_F(SetoutJobPanelTest, ThePrismHeightShowsOnlyForAPrismUnderActiveControl) {
    startOnTheTunnel();
    jobOfType(0, 40.0, 0.0, 1.0);
    setout().setPrismHeight(1.5);
    struct Case {
        TControlMode::Type control;
        TEdmKind::Type kind;
        bool shown;
    };
    // The second and third cases each break just one of the two conditions, which shows that
    // neither is enough alone.
    const Case cases[] = {{TControlMode::Active, TEdmKind::Infrared, true},
                          {TControlMode::Passive, TEdmKind::Infrared, false},
                          {TControlMode::Active, TEdmKind::Reflectorless, false}};
    const std::string prismLine = appText(5675) + ": 1.500 m";
    for (const Case& c : cases) {
        setout().getJobConfig().setControlMode(c.control);
        setout().getJobConfig().setMeasKind(c.kind);
        // A new job and panel are made after each change of the configuration.
        TestSetoutController* controller = run();
        for (int tab : {0, 1, 2}) {
            select(controller, tab);
            const std::vector<std::string> lines = driver().lines();
            // The prism line, when shown, is the first one after title and status, hence index 2.
            // The size is checked first because a page may have fewer lines.
            EXPECT_EQ(lines.size() > 2 && lines[2] == prismLine, c.shown)
                << "control " << c.control << ", kind " << c.kind << ", tab " << tab;
        }
    }
}

TEST_F(SetoutJobPanelTest, InTunnelMetresTheStationingIsConvertedAndAxisXKeepsItsSign) {
    startOnTheTunnel();
    // The mode is set both in the setting-out model and in the project's calculation, and the
    // labels are updated afterwards so that the stationing gets its other name.
    setout().setStationingMode(1);
    projectHelper().setCurrentStationingCalculationMode(
        ORXApplicationsBusiness::StationingCalculationMode(1));
    mainModel()->updateLabelProvider();
    // The target is still given as 40 m along the axis in plan; only its display is converted, to
    // 40.002.
    jobOfType(2, 40.0, -1.5, 0.0);
    TestSetoutController* controller = run();
    // 40 m of the axis rising 1 %: 40 · √1.0001 m along it.
    EXPECT_EQ(titleLine(),
              appText(302) + ": " + fixed3(40.0 * std::sqrt(1.0001)) + " / " + appText(308) + ": -1.500");
    // The measured stationing goes through the same conversion as the target, and the value line
    // adds the unit that the title line lacks.
    act(controller, [this] { job().setMeasuredPoint(absoluteOf(40.0, -1.5, 0.5)); });
    select(controller, 1);
    EXPECT_EQ(valueLines().at(0), appText(302) + ": " + fixed3(40.0 * std::sqrt(1.0001)) + " m");
}

} // namespace
} // namespace app_test
