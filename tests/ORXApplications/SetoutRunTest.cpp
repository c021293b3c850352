// Setting-out runs from the main menu on the simulator: the job defined in the job data, started from the
// job initialisation, run by the measuring-job controller on the job panel. Evidence: orx/setout.log line
// by line, the messages and requests in the journal, the simulator's shot log and laser switches, the keys.

#include "SetoutRunSupport.h"

#include "ORX_SetoutModel.h"

#include "GuiKeys.h"
#include "PltClock.h"
#include "SimInstrument.h"
#include "TpiFacade.h"
#include "TpiMeasConfig.h"

#include "CSetoutJobConfig.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CSetoutModel;
using ORXApplicationsData::TControlMode;
using ORXApplicationsData::TEdmKind;
using ORXApplicationsData::TOperationMode;

// In metres. Looser than the 1e-6 used elsewhere; it applies only to the point that automatic
// operation moves on to.
constexpr double kTolerance = 0.02;

// Texts of the point messages: 45 after a miss with an iteration still to come, 46 once the point
// is within tolerance, 44 when the last iteration has missed too.
const std::vector<int> kPointTexts = {44, 45, 46};

// Labels of F1 to F6 while nothing runs. F4 and F5 are labelled only if the job has a stationing
// step, so `steps` must match the job: true after setStationingStep(5.0), false for the plain wall
// job.
std::vector<std::string> idleKeys(bool steps) {
    return {appText(96), appText(5454), appText(5350), steps ? appText(128) : "", steps ? appText(126) : "",
            ""};
}
const std::vector<std::string> kRunningKeys = {appText(5458), "", "", "", "", ""};

// Requests the job controller started since the mark: "1" turn, "3" distance.
std::vector<std::string> requestsSince(std::uint64_t mark) {
    std::vector<std::string> kinds;
    for (const PLT::JournalEntry& entry : PLT::Journal::since(mark)) {
        // rfind at position 0 matches only the start of the arguments, so requests of other
        // controllers are left out.
        if (entry.call == "MeasurementC::StartMeasurement" &&
            entry.arguments.rfind("CSetoutMeasControllerJob, request[", 0) == 0) {
            // The prefix up to and including "request[" is 34 characters long. In "...request[3]"
            // the bracket stands at 35, so 35 - 34 = 1 character is taken, the "3".
            kinds.push_back(entry.arguments.substr(34, entry.arguments.find(']') - 34));
        }
    }
    return kinds;
}

// Laser switches in [from, to) of virtual time.
std::vector<SIM::LaserChange> laserBetween(std::int64_t from, std::int64_t to) {
    std::vector<SIM::LaserChange> changes;
    for (const SIM::LaserChange& change : SIM::Instrument::laserChanges()) {
        // A switch exactly at `to` belongs to the next window, so windows laid end to end do not
        // count it twice.
        if (change.timeMs >= from && change.timeMs < to) {
            changes.push_back(change);
        }
    }
    return changes;
}

// Drives the job page and its panel by menu choices and keys and reads back panel lines and log.
// openJobPage needs the started application, startJob the open job page; runOnKnownStation does
// the whole sequence. A failed ASSERT in a helper leaves only that helper, and the test body goes
// on.
class SetoutJobRunTest : public SetoutRunTest {
protected:
    // The setting-out menu, then its entry 3 (the job without positioning): the job initialisation.
    void openJobPage() {
        // Menu entries count from 0, so choose(2) takes entry 3.
        choose(1);
        choose(2);
        ASSERT_EQ(setoutPage(), 3);
    }
    // F1 on the job initialisation: the job runs on its panel.
    void startJob() {
        ASSERT_EQ(setoutPage(), 3);
        driver().press(GUI::KEY_F1);
        ASSERT_NE(driver().shownDialog(), nullptr);
        ASSERT_EQ(driver().shownDialog()->GetController()->GetControllerId(), 0)
            << "the measuring-job controller";
    }
    // The application on a known station with the job open on its panel.
    void runOnKnownStation(const Prepare& prepare) {
        // The station is set up before the job is opened, because entry 3 does no positioning of
        // its own.
        knownStation(true);
        startOnStage2(prepare);
        openJobPage();
        startJob();
    }
    // The texts of the log lines after the last job start (its two lines follow "Log started").
    std::vector<std::string> pointLines() {
        const std::vector<std::string> lines = logLines();
        // Without a "Log started" line the index stays at the end and the result is empty.
        std::size_t first = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find("Log started") != std::string::npos) {
                // A later start overwrites an earlier one. With "Log started" at index 1, the
                // job's two lines are 2 and 3 and the first point line is 1 + 3 = 4.
                first = i + 3;
            }
        }
        std::vector<std::string> texts;
        for (std::size_t i = first; i < lines.size(); ++i) {
            const std::size_t tag = lines[i].find("<AutoLogin (A)> ");
            // "<AutoLogin (A)> " is 16 characters long, and cutting behind it drops the stamp. A
            // line without the tag is kept whole, so it shows up as a mismatch instead of
            // vanishing.
            texts.push_back(tag == std::string::npos ? lines[i] : lines[i].substr(tag + 16));
        }
        return texts;
    }
    // F1 to F6.
    std::vector<std::string> keys() {
        const std::vector<std::string> labels = driver().keyLabels();
        return std::vector<std::string>(labels.begin(), labels.begin() + 6);
    }
    std::string statusLine() { return driver().lines().at(1); }
    std::string titleLine() { return driver().lines().at(0); }
};

TEST_F(SetoutJobRunTest, AWallPointConvergesAfterOneIterationAndTheLogHoldsTheRunLineByLine) {
    startOnStage2([](CSetoutModel& m) { wallJob(m, 40.0, 1.0); });
    // Read just before the choice that opens the log, since "Log started" must carry exactly this
    // time.
    const std::int64_t chosenAt = PLT::Clock::now();
    choose(1);
    // Entry 2 positions through the platform's application, which sets the station; the job page follows.
    choose(1);
    ASSERT_TRUE(advanceUntil([this] { return setoutPage() == 3; }, 5000));
    const std::int64_t startedAt = PLT::Clock::now();
    startJob();
    EXPECT_EQ(keys(), idleKeys(false));

    aimAt(35.0, kWallX, 1.0); // on the wall, 5 m short of the target
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(keys(), kRunningKeys);
    ASSERT_TRUE(settle());

    // The first shot, at stationing 35, is 5 m from the target at 40 and gives 45; the shot after
    // the turn hits the target and gives 46.
    EXPECT_THAT(messagesSince(mark, kPointTexts), ElementsAre(45, 46));
    EXPECT_THAT(requestsSince(mark), ElementsAre("3", "1", "3")) << "measure, turn to the new aim, measure";
    ASSERT_EQ(shots().size(), 2u);
    double s = 0.0, x = 0.0, y = 0.0;
    axisOfPoint(shots()[0].east, shots()[0].north, shots()[0].height, s, x, y);
    EXPECT_NEAR(s, 35.0, 1e-6) << "measured where the telescope pointed";
    const SIM::Shot hit = shots()[1];
    // From here on s, x and y hold the second shot, which the expected log lines below print.
    axisOfPoint(hit.east, hit.north, hit.height, s, x, y);
    EXPECT_NEAR(s, 40.0, 1e-6) << "aimed at (S, c, y)";
    EXPECT_NEAR(x, kWallX, 1e-6);
    EXPECT_NEAR(y, 1.0, 1e-6);
    EXPECT_EQ(keys(), idleKeys(false)) << "the run stopped";

    const std::string tag = "AutoLogin (A)";
    // Matches the whole log in order, so a line for the first shot would fail. The point lines
    // carry the time of the shot, not that of the key press.
    EXPECT_THAT(
        logLines(),
        ElementsAre(std::string(74, '*'), stampAt(chosenAt, "SYSTEM") + "Log started 6.8",
                    stampAt(startedAt, tag) + appText(22) + " (" + appText(298) + " - " + appText(325) + ")",
                    stampAt(startedAt, tag) + "SetOut Configuration <> PositioningMode: RerezPositioning / " +
                        "StationingMode: " + appText(296) + " / ProjectionMode: " + appText(306) + " / ",
                    stampAt(hit.timeMs, tag) + appText(30),
                    stampAt(hit.timeMs, tag) + appText(298) + ": " + fixed3(s) + "; " + appText(308) + ": " +
                        fixed3(x) + "; " + appText(309) + ": " + fixed3(y),
                    stampAt(hit.timeMs, tag) + appText(166) + ": " + fixed3(hit.east) + "; " + appText(165) +
                        ": " + fixed3(hit.north) + "; " + appText(5443) + ": " + fixed3(hit.height) +
                        "; P-Hi: 0.000"));
}

TEST_F(SetoutJobRunTest, AnUnreachableTargetFailsAfterItsIterationsAndTheLaserBlinksUntilTheUserActs) {
    // Stationing 40, axis X 4: 1 m behind the wall, so every hit misses it by about a metre.
    const Prepare unreachable = [](CSetoutModel& m) {
        wallJob(m, 40.0, 1.0);
        m.setTaskType(2);
        m.setTargetAxisX(kWallX + 1.0);
        // The step gives F4 and F5 their function, which the action "the next point" needs.
        m.setStationingStep(5.0);
    };
    struct Action {
        const char* what;
        std::function<void()> act;
    };
    // The actions are only stored here; each runs later on a newly started application whose laser
    // is blinking.
    const Action actions[] = {
        {"F1", [this] { driver().press(GUI::KEY_F1); }},
        {"F2", [this] { driver().press(GUI::KEY_F2); }},
        {"the next point", [this] { driver().press(GUI::KEY_F5); }},
        {"closing the controller", [this] { driver().back(); }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.what);
        runOnKnownStation(unreachable);
        aimAt(40.0, kWallX, 1.0);
        const auto mark = PLT::Journal::mark();
        driver().press(GUI::KEY_F1);
        ASSERT_TRUE(settle());
        // One message a shot: the first measurement and the first iteration miss with 45, the
        // second iteration is the last and misses with 44.
        EXPECT_THAT(messagesSince(mark, kPointTexts), ElementsAre(45, 45, 44));
        EXPECT_EQ(shots().size(), 3u) << "the first measurement and one per iteration";
        EXPECT_THAT(pointLines(), ElementsAre(appText(30), appText(29))) << "logged once, out of tolerance";
        EXPECT_EQ(keys(), idleKeys(true));

        // Five switches a second, alternating.
        const std::int64_t failedAt = PLT::Clock::now();
        driver().advance(2000);
        const std::vector<SIM::LaserChange> blinking = laserBetween(failedAt, failedAt + 2000);
        ASSERT_EQ(blinking.size(), 10u);
        for (std::size_t i = 1; i < blinking.size(); ++i) {
            EXPECT_NE(blinking[i].on, blinking[i - 1].on);
        }
        // Half the window must hold half the switches, which rules out ten of them bunched
        // together.
        EXPECT_EQ(laserBetween(failedAt, failedAt + 1000).size(), 5u);

        // Read before acting, so that the switch made by the action itself falls into the window:
        // at most one, to steady light or to off.
        const std::int64_t actedAt = PLT::Clock::now();
        action.act();
        driver().advance(1000);
        const std::vector<SIM::LaserChange> after = laserBetween(actedAt, actedAt + 1000);
        EXPECT_LE(after.size(), 1u) << "no more blinking";
        // Closing the controller undoes the job's settings: laser off and the earlier distance
        // type back. After the other actions the panel stays open and the laser burns steadily.
        if (std::string(action.what) == "closing the controller") {
            EXPECT_FALSE(TPI::LaserPointer::IsOn());
            TPI::MeasConfigC config;
            ASSERT_TRUE(config.Get());
            EXPECT_EQ(config.GetEdmType(), TPI::EDM_TYPE_PRISM) << "the configuration before the job";
            EXPECT_EQ(setoutPage(), 3) << "back on the job initialisation";
        } else {
            EXPECT_TRUE(TPI::LaserPointer::IsOn());
        }
        // The action may have started a measurement, as F1 does; it comes to rest before the
        // application is ended.
        settle();
        end();
    }
}

TEST_F(SetoutJobRunTest, AutomaticOperationWaitsTheWaitTimeThenSetsOutTheNextPoint) {
    struct Case {
        int waitTime;
        std::int64_t delayMs; // from the point set out to the turn to the next one
    };
    // A wait time of 0 or below still costs one second: 0 and -3 both give 1000 ms, while 5 gives
    // 5 x 1000.
    for (const Case c : {Case{5, 5000}, Case{0, 1000}, Case{-3, 1000}}) {
        SCOPED_TRACE("wait time " + std::to_string(c.waitTime));
        runOnKnownStation([&c](CSetoutModel& m) {
            wallJob(m, 40.0, 1.0);
            m.setStationingStep(5.0);
            m.getJobConfig().setOperationMode(TOperationMode::Automatic);
            m.getJobConfig().setWaitTime(c.waitTime);
        });
        aimAt(40.0, kWallX, 1.0);
        const auto mark = PLT::Journal::mark();
        driver().press(GUI::KEY_F1);
        // Waits for the first distance only, not for the run to settle, because the delay is
        // counted from this moment and the run goes on by itself.
        ASSERT_TRUE(advanceUntil([] { return !SIM::Instrument::isMeasuring(); }, 5000, 10));
        ASSERT_THAT(messagesSince(mark, kPointTexts), ElementsAre(46));
        const std::int64_t setOutAt = PLT::Clock::now();
        EXPECT_EQ(keys(), kRunningKeys) << "the run goes on";
        if (c.waitTime == 5) {
            // "5s" shows as soon as the point is set out and "1s" four seconds later; the fifth
            // advance completes the wait.
            for (int left = 5; left >= 1; --left) {
                EXPECT_EQ(statusLine(), appText(35) + " - " + std::to_string(left) + "s");
                driver().advance(1000);
            }
            // The last tick showed 0 before the next point started.
            bool zeroShown = false;
            // The panel has moved on by now, so the 0 is looked for in the journal.
            for (const PLT::JournalEntry& e : PLT::Journal::since(mark)) {
                zeroShown = zeroShown || e.arguments.find(appText(35) + " - 0s") != std::string::npos;
            }
            EXPECT_TRUE(zeroShown);
        }
        // The second request is the turn: the first point was hit with its first distance, so no
        // turn came before it.
        ASSERT_TRUE(advanceUntil([&] { return requestsSince(mark).size() >= 2; }, 10000, 10));
        std::int64_t turnedAt = -1;
        for (const PLT::JournalEntry& e : PLT::Journal::since(mark)) {
            if (e.call == "MeasurementC::StartMeasurement" &&
                e.arguments.find("request[1]") != std::string::npos) {
                turnedAt = e.timeMs;
                break;
            }
        }
        EXPECT_EQ(turnedAt - setOutAt, c.delayMs);
        ASSERT_TRUE(settle());
        // The next point (45, 0, 1) lies in front of the wall again: measured there, then on the wall.
        ASSERT_EQ(shots().size(), 3u);
        // The first 46 belongs to the point at 40, which the telescope already faced; 45 and 46
        // belong to the two measurements for the point at 45.
        EXPECT_THAT(messagesSince(mark, kPointTexts), ElementsAre(46, 45, 46));
        double s = 0.0, x = 0.0, y = 0.0;
        axisOfPoint(shots()[2].east, shots()[2].north, shots()[2].height, s, x, y);
        EXPECT_NEAR(s, 45.0, kTolerance) << "the next point, stationing + 5";
        EXPECT_NEAR(y, 1.0, kTolerance);

        // Stopped and closed: the advanced target goes back into the job data and shows on the job page.
        driver().press(GUI::KEY_F1);
        driver().back();
        ASSERT_EQ(setoutPage(), 3);
        EXPECT_EQ(driver().lines().at(1), appText(298) + ": 45.000 m");
        EXPECT_DOUBLE_EQ(setout().getTargetStationing(), 45.0);
        end();
    }
}

TEST_F(SetoutJobRunTest, TheJobControllerSetsTheMeasurementConfigurationOfItsKind) {
    struct Case {
        const char* what;
        TEdmKind::Type kind;
        TControlMode::Type control;
        int edmType, edmMode, thirdValue;
        float reflectorHeight;
    };
    const Case cases[] = {
        {"prism, active control", TEdmKind::Infrared, TControlMode::Active, 2, 3, 2, 1.6f},
        {"prism, passive control", TEdmKind::Infrared, TControlMode::Passive, 2, 3, 2, 0.0f},
        {"reflectorless", TEdmKind::Reflectorless, TControlMode::Active, 3, 1, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runOnKnownStation([&c](CSetoutModel& m) {
            wallJob(m, 40.0, 1.0);
            m.getJobConfig().setMeasKind(c.kind);
            m.getJobConfig().setControlMode(c.control);
            // Set in all three cases, so the expected 0 in two of them shows that the height is
            // passed on only for a prism under active control.
            m.setPrismHeight(1.6);
        });
        // Read before F1 is pressed on the panel: opening the job is enough to set the
        // configuration and switch on the laser.
        TPI::MeasConfigC config;
        ASSERT_TRUE(config.Get());
        EXPECT_EQ(config.GetEdmType(), c.edmType);
        EXPECT_EQ(config.GetEdmMode(), c.edmMode);
        EXPECT_EQ(config.GetThirdValue(), c.thirdValue);
        EXPECT_TRUE(config.GetSwitch());
        EXPECT_EQ(config.GetFifthValue(), 1);
        EXPECT_FLOAT_EQ(config.GetReflectorHeight(), c.reflectorHeight);
        EXPECT_TRUE(TPI::LaserPointer::IsOn());
        end();
    }
}

// Adds a prism to the scene and a job that measures to it. Such a run measures on and on until a
// key stops it, so the tests let time pass or wait for a shot, and press F1 before they settle.
class SetoutPrismRunTest : public SetoutJobRunTest {
protected:
    void SetUp() override {
        SetoutJobRunTest::SetUp();
        // The prism stands 0.1 m in front of the wall. With the wall at axis X 3 that is X 2.9,
        // hence east 2002.9, north 5040 and height 400 + 0.4 + 1 = 401.4.
        const zeplib::CZ3DCoordinate p = setout_test::onStage2(40.0, kWallX - 0.1, 1.0);
        scene().prisms.push_back({"T", p.East().Double(), p.North().Double(), p.Elevation().Double()});
    }
    void runWithPrism() {
        runOnKnownStation([](CSetoutModel& m) {
            wallJob(m, 40.0, 1.0);
            m.setStationingStep(5.0);
            m.getJobConfig().setMeasKind(TEdmKind::Infrared);
            m.getJobConfig().setControlMode(TControlMode::Active);
            m.setPrismHeight(1.6);
        });
        ASSERT_TRUE(driver().aimAtPrism("T"));
    }
};

TEST_F(SetoutPrismRunTest, F1MeasuresContinuouslyWithoutTestLogOrTurnUntilF1StopsIt) {
    runWithPrism();
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    // A fixed time instead of settle, since the run does not end before F1 is pressed.
    driver().advance(5500);
    EXPECT_EQ(keys(), kRunningKeys);
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(keys(), idleKeys(true));

    std::size_t measured = 0;
    for (const SIM::Shot& shot : shots()) {
        measured += shot.prism == "T" ? 1 : 0;
    }
    EXPECT_GE(measured, 4u) << "a distance a second and more";
    const std::vector<std::string> finished = steps(mark, "Callback::OnMeasurementFinished");
    EXPECT_EQ(std::count(finished.begin(), finished.end(),
                         "Callback::OnMeasurementFinished(CSetoutMeasControllerJob, 0)"),
              static_cast<long>(measured))
        << "one callback for each measured point";
    const std::vector<std::string> requests = requestsSince(mark);
    // Compares with a list of the same length filled with "3", so a single turn among the requests
    // fails.
    EXPECT_EQ(requests, std::vector<std::string>(requests.size(), "3")) << "no turn";
    // Each finished distance starts the next, and the one under way when F1 is pressed gives no
    // shot: five shots mean six requests.
    EXPECT_EQ(requests.size(), measured + 1) << "the last one stopped";
    EXPECT_THAT(messagesSince(mark, kPointTexts), IsEmpty());
    EXPECT_THAT(pointLines(), IsEmpty());
}

TEST_F(SetoutPrismRunTest, F4AndF5MoveTheTargetWithoutTurningAndF3LogsThePointInFull) {
    runWithPrism();
    const double hz = SIM::Instrument::telescopeHz();
    const auto mark = PLT::Journal::mark();
    // F5 adds the stationing step, 40 + 5 = 45, and F4 takes it off again. Both also start a run,
    // hence the running keys, so F1 stops it after each move.
    driver().press(GUI::KEY_F5);
    EXPECT_EQ(titleLine(), appText(298) + ": 45.000 / " + appText(309) + ": 1.000");
    EXPECT_EQ(keys(), kRunningKeys);
    driver().press(GUI::KEY_F1);
    driver().press(GUI::KEY_F4);
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(titleLine(), appText(298) + ": 40.000 / " + appText(309) + ": 1.000");
    EXPECT_THAT(requestsSince(mark), IsEmpty());
    EXPECT_EQ(SIM::Instrument::telescopeHz(), hz);

    // F2 starts measuring, which goes on with a prism; F1 takes it over as a run and F1 again stops it.
    driver().press(GUI::KEY_F2);
    ASSERT_TRUE(advanceUntil([] { return !shots().empty(); }, 5000, 10));
    driver().press(GUI::KEY_F1);
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(settle());
    driver().press(GUI::KEY_F3);
    // The instrument gives the point the prism stands on: its centre less the reflector height.
    const SIM::Shot shot = shots().back();
    // 1.6 is the prism height set in runWithPrism. With the prism centre at axis Y 1.0, the logged
    // point lies at about 1.0 - 1.6 = -0.6.
    const double height = shot.height - 1.6;
    double s = 0.0, x = 0.0, y = 0.0;
    axisOfPoint(shot.east, shot.north, height, s, x, y);
    EXPECT_THAT(pointLines(), ElementsAre(appText(30),
                                          appText(298) + ": " + fixed3(s) + "; " + appText(308) + ": " +
                                              fixed3(x) + "; " + appText(309) + ": " + fixed3(y),
                                          appText(166) + ": " + fixed3(shot.east) + "; " + appText(165) +
                                              ": " + fixed3(shot.north) + "; " + appText(5443) + ": " +
                                              fixed3(height) + "; P-Hi: 1.600"));
}

TEST_F(SetoutJobRunTest, F2WithoutAPrismMeasuresOnceAndShowsTheDeviationOnly) {
    runOnKnownStation([](CSetoutModel& m) { wallJob(m, 40.0, 1.0); });
    aimAt(35.0, kWallX, 1.0);
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F2);
    EXPECT_EQ(keys(), idleKeys(false)) << "F2 leaves the keys as they are";
    ASSERT_TRUE(settle());
    // Leaves time for a second distance to show up, should the measurement go on as it does with a
    // prism.
    driver().advance(3000);
    EXPECT_THAT(requestsSince(mark), ElementsAre("3"));
    EXPECT_THAT(messagesSince(mark, kPointTexts), IsEmpty());
    EXPECT_THAT(pointLines(), IsEmpty());
    // The deviation is target less measured point: 40 - 35 = 5 in stationing and 1 - 1 = 0 in axis
    // Y.
    EXPECT_EQ(driver().lines().at(2), appText(312) + appText(298) + ": 5.000 m");
    EXPECT_EQ(driver().lines().at(3), appText(312) + appText(309) + ": 0.000 m");
}

TEST_F(SetoutJobRunTest, BadInputEndsOrShortensTheRunAndKeepsJobDataAndLog) {
    struct Case {
        const char* what;
        int iterations;
        const char* fault;      // scripted for the first distance, or empty
        double aimStationing;   // where the telescope points at F1
        std::vector<int> texts; // point messages shown
        std::vector<int> logged;
        bool message92;
    };
    const Case cases[] = {
        {"negative iterations: no further iteration", -2, "", 35.0, {44}, {30, 29}, false},
        {"a failed distance ends the run quietly", 2, "noReturn", 35.0, {}, {}, false},
        {"a point the axis does not reach", 2, "", -5.0, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runOnKnownStation([&c](CSetoutModel& m) {
            wallJob(m, 40.0, 1.0);
            // A count of -2 acts like none: the only shot, at 35, misses the target at 40 and the
            // point fails with 44 straight away.
            m.getJobConfig().setNumberOfIterations(c.iterations);
        });
        aimAt(c.aimStationing, kWallX, 1.0);
        // Scripted before F1, because the fault has to meet the first distance of the run.
        if (*c.fault) {
            ASSERT_TRUE(driver().fault(c.fault, 1));
        }
        if (c.message92) {
            // The answer must be waiting before the key is pressed, since the message box opens
            // during the run.
            driver().answer(GUI::MSGRES_OK);
        }
        const std::size_t modals = driver().modals().size();
        const auto mark = PLT::Journal::mark();
        driver().press(GUI::KEY_F1);
        ASSERT_TRUE(settle());
        EXPECT_EQ(messagesSince(mark, kPointTexts), c.texts);
        std::vector<std::string> logged;
        for (int n : c.logged) {
            logged.push_back(appText(n));
        }
        EXPECT_EQ(pointLines(), logged);
        // An ASSERT, because modals().back() below needs an entry; the count taken before F1
        // leaves out boxes of earlier passes.
        ASSERT_EQ(driver().modals().size(), modals + (c.message92 ? 1u : 0u));
        if (c.message92) {
            EXPECT_EQ(driver().modals().back().number, 6803);
            EXPECT_EQ(driver().modals().back().text, appText(92));
        }
        EXPECT_EQ(keys(), idleKeys(false)) << "the run ended";
        EXPECT_EQ(requestsSince(mark).size(), 1u) << "one distance, no aim";

        // The job data keep their target (no step, no iteration taken back) and the log its lines.
        const std::vector<std::string> before = logLines();
        // The job data are checked after the panel is left, the moment at which an advanced target
        // would be handed back to them.
        driver().back();
        ASSERT_EQ(setoutPage(), 3);
        EXPECT_DOUBLE_EQ(setout().getTargetStationing(), 40.0);
        EXPECT_DOUBLE_EQ(setout().getTargetAxisY(), 1.0);
        EXPECT_EQ(logLines(), before);
        end();
    }
}

} // namespace
} // namespace app_test
