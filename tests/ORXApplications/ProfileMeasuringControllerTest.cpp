// The profile measuring controller and its state machine on the simulated instrument in the straight
// tunnel: starting where the telescope points, gaps for failed distances, the halted state and the keys,
// set-up changes, storing (and refused stores), measurement errors, the pause, the single point, the
// remark and the evaluation started from the scan. Evidence: the job as committed, the journal (requests,
// messages, message boxes, key bars), the state traces and the simulator's shot log.

#include "ProfileMeasuringTestSupport.h"

#include "ORX_MapDlgBase.h"
#include "ORX_MeasCache.h"
#include "ORX_PointCache.h"
#include "ORX_QuilletDirevalController.h"
#include "ORX_QuilletDlgRemark.h"
#include "ORX_QuilletDlgSinglePoint.h"
#include "ORX_QuilletMapDelegate.h"
#include "ORX_Stepper.h"

#include "GuiKeys.h"
#include "PltDbFaults.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using ORXApplications::CQuilletMeasController;
using ORXApplications::TMeasState;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace app_test {
namespace {

// Tolerance for angles in radians, about 6e-8 gon. It absorbs rounding from conversions and
// repeated steps but is far below the smallest step width used here, 2 gon.
constexpr double kAngle = 1e-9;

// The true line of sight of the telescope at Hz 100 gon and zenith angle V, as a fixed place of the scene.
SIM::Place placeAcross(double v, double window = gon(0.5)) {
    // A profile angle runs through the full circle, while a zenith angle ends at 200 gon. Beyond
    // that the same line of sight is described from the opposite side: 250 gon becomes Hz 300 gon
    // with a zenith angle of 150 gon.
    return v <= kPi ? SIM::Place{gon(100.0), v, window} : SIM::Place{gon(300.0), 2 * kPi - v, window};
}

// Common ground of the controller tests. A test brings the controller up, waits for the turn to
// the start direction, presses F1 and lets the simulation run until enough points are stored or
// the machine halts. Journal marks and cleared traces are set just before the action under test,
// so that the entries of the set-up do not count.
class ProfileControllerTest : public ProfileMeasuringTest {
protected:
    // Taken from the model. The tests compare it with the job separately, so a refused store shows
    // up as a count that did not grow.
    int storedCount() const { return quillet().getPointNumber(); }
    // Runs until `n` points of the current measurement are stored.
    bool runUntilStored(int n) {
        // The limit turns a scan that stalls into a false result, which the callers catch with
        // ASSERT_TRUE, instead of an endless loop.
        return advanceUntil([&] { return storedCount() >= n; }, 300000);
    }
    // Counts the key rearrangements of the controller alone: the journal records the call for
    // other receivers too, so the arguments must name the controller's base class.
    static std::size_t keyUpdates(std::uint64_t mark) {
        std::size_t n = 0;
        for (const PLT::JournalEntry& e : PLT::Journal::since(mark)) {
            n += e.call == "FunctionKeyI::UpdateFunctionKeys" &&
                         e.arguments.find("CQuilletMeasControllerProfBase") != std::string::npos
                     ? 1
                     : 0;
        }
        return n;
    }
};

// ---- the state machine ----

TEST_F(ProfileControllerTest, WithoutTheRangeLimitAScanStartsWhereTheTelescopePointsAndRunsUntilF1) {
    prepare();
    // The limit is lifted before activate(), so the controller already starts with the unlimited
    // range.
    configure([](ORXApplications::CQuilletModel& q) { q.setLimitRange(0, false); });
    activate();
    ASSERT_TRUE(turnToStart());
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), gon(100.0), kAngle) << "turned across the tunnel only";
    // 120 gon is deliberately not the start direction of 150 gon. A first request at 120 gon
    // therefore proves that the scan took the telescope's direction.
    driver().aim(gon(100.0), gon(120.0));

    PLT::Trace::clear();
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    EXPECT_FALSE(state()->isHalted());
    // Past the end angle of the set-up and on: 120 gon down to 0, round to 250 gon, over the dead zone.
    ASSERT_TRUE(runUntilStored(kProfilePoints + 10));
    EXPECT_FALSE(state()->isHalted());
    driver().press(GUI::KEY_F1);
    EXPECT_TRUE(state()->isState(TMeasState::Stopped));
    const int stored = storedCount();
    // Time has to pass here, because a request left running after F1 would store its point only
    // later.
    driver().advance(10000);
    EXPECT_EQ(storedCount(), stored) << "nothing measured after F1";

    const auto requests = distanceRequests(mark);
    ASSERT_GT(requests.size(), 2u);
    EXPECT_NEAR(requests[0].second, gon(120.0), kAngle) << "from the present direction";
    // The angles fall by the step of 5 gon: 120, then 115.
    EXPECT_NEAR(requests[1].second, gon(115.0), kAngle);
    for (const auto& r : requests) {
        // The borders at 162 and 238 gon are themselves permitted, so the forbidden range is
        // narrowed by the tolerance on both sides.
        EXPECT_FALSE(r.second > gon(162.0) + kAngle && r.second < gon(238.0) - kAngle) << r.second;
    }
    const std::vector<std::string> states = tracedStates();
    ASSERT_GE(states.size(), 3u);
    // Only the two ends of the trace are fixed. What lies between depends on how many points were
    // measured.
    EXPECT_THAT(std::vector<std::string>(states.begin(), states.begin() + 2),
                ElementsAre("Stopped", "ApplyDirection"));
    EXPECT_EQ(states.back(), "Stopped");
    for (const std::string& text : PLT::Trace::texts()) {
        if (text.find("MEAS_STATE") != std::string::npos) {
            // MatchesRegex compares the whole text, so the blank and the line feed at the end are
            // part of the expected format.
            EXPECT_THAT(text, testing::MatchesRegex("MEAS_STATE --------------> [A-Za-z]+ \n"));
        }
    }
}

TEST_F(ProfileControllerTest, AFailedDistanceLeavesAGapAndTheScanGoesOn) {
    startMeasuring();
    // The failure is tied to a place and not to a shot number, so it meets the direction at 50 gon
    // whenever the scan gets there.
    ASSERT_TRUE(driver().fault("noReturn", placeAcross(gon(50.0)), 0.0, 0));
    ASSERT_TRUE(scanProfile());
    EXPECT_TRUE(state()->isState(TMeasState::Finished));

    const std::vector<SIM::Shot> all = shots();
    // The shot log also holds the failed distance, so it has one entry for each direction, while
    // the job has one point fewer.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kProfilePoints));
    // The scan starts at 150 gon and falls by 5 gon, so shot k looks at 150 - 5k gon: shot 20 is
    // at 50 gon.
    EXPECT_EQ(all[20].code, 15) << "the direction at 50 gon";
    const std::vector<StoredPoint> points = storedPoints();
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kProfilePoints - 1));
    const int position = quillet().getPositionNumber();
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(points[k].name, "ZEP_" + std::to_string(position) + "_1_" + std::to_string(k + 1));
        // Points are numbered without a gap, but shots are not. Up to point index 19 both run
        // together; point index 20 belongs to shot 21, at 45 gon, because shot 20 stored nothing.
        const SIM::Shot& shot = all[k < 20 ? k : k + 1];
        EXPECT_NEAR(points[k].height, shot.height, kMm) << points[k].name;
    }
    EXPECT_EQ(quillet().getPointCache().getCount(), kProfilePoints - 1);
    EXPECT_EQ(quillet().getMeasCache().getCount(), kProfilePoints - 1);
}

TEST_F(ProfileControllerTest, TheMachineHaltsExactlyWhenARunEndsAndTheKeysAreArrangedAnew) {
    startMeasuring();
    ASSERT_TRUE(turnToStart());
    // Key 3 is missing from this list because no point is stored yet. The list at the end of the
    // run has it, with text 161.
    const auto halted = keyTexts({{0, 4668}, {1, 194}, {2, 363}, {7, 193}, {11, 131}});
    EXPECT_EQ(keys(), halted);

    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    EXPECT_FALSE(state()->isHalted());
    EXPECT_EQ(keys(), keyTexts({{0, 5458}, {1, 47}}));
    ASSERT_TRUE(runUntilStored(30));
    EXPECT_FALSE(state()->isHalted()) << "halted only when a run ends";
    // Thirty points have been stored by now, so an update for each point would show as a count far
    // above one.
    EXPECT_EQ(keyUpdates(mark), 1u) << "arranged when the run began, not at every point";
    ASSERT_TRUE(runUntilHalted());
    EXPECT_TRUE(state()->isState(TMeasState::Finished));
    // One update from the start of the run and one from its end.
    EXPECT_EQ(keyUpdates(mark), 2u);
    EXPECT_EQ(keys(), keyTexts({{0, 4668}, {1, 194}, {2, 363}, {3, 161}, {7, 193}, {11, 131}}));
}

TEST_F(ProfileControllerTest, ASetupChangeAfterAStoredPointKeepsTheStepperAngleBeforeOneRestartsWithInit) {
    startMeasuring();
    ASSERT_TRUE(turnToStart());

    // Before any point: a new start, turning to the start direction.
    driver().aim(gon(100.0), gon(90.0));
    // Cleared after the first turn, so that the trace compared below holds just what the set-up
    // change causes.
    PLT::Trace::clear();
    auto mark = PLT::Journal::mark();
    markTurn();
    configure([](ORXApplications::CQuilletModel& q) { q.setAngleStep(0, gon(10.0)); });
    inHandler([&] { controller()->onSetupChanged(); });
    EXPECT_THAT(tracedStates(), ElementsAre("Stopped"));
    // Text 68 is the message shown when a turn begins. As the first message after the change it
    // shows that the turn was started anew.
    EXPECT_EQ(messages(mark).front(), appText(68));
    ASSERT_TRUE(turnToStart());
    // The telescope stood at 90 gon when the set-up changed. Being back at 150 gon shows that the
    // start direction was used again and not the direction found.
    EXPECT_NEAR(SIM::Instrument::telescopeV(), gon(150.0), kAngle);
    EXPECT_NEAR(quillet().getCurrentStepAngle(), gon(10.0), kAngle);

    // After points: the stepper keeps its place and takes the new step.
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(runUntilStored(3));
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(state()->isHalted());
    // Read while halted, so nothing moves the stepper between here and the comparison. That is why
    // the comparison can be exact.
    const double angle = state()->getStepper()->getCurrentAngle();
    const int positionings = SIM::Instrument::positioningCount();
    PLT::Trace::clear();
    mark = PLT::Journal::mark();
    configure([](ORXApplications::CQuilletModel& q) { q.setAngleStep(0, gon(2.0)); });
    inHandler([&] { controller()->onSetupChanged(); });
    EXPECT_THAT(tracedStates(), ElementsAre("Stopped"));
    // The message alone would not prove that nothing turned, so the simulator's count of
    // positionings is compared as well.
    EXPECT_EQ(SIM::Instrument::positioningCount(), positionings) << "no turn";
    EXPECT_EQ(state()->getStepper()->getCurrentAngle(), angle);
    EXPECT_NEAR(state()->getStepWidth(), gon(2.0), kAngle);
    EXPECT_NEAR(quillet().getCurrentStepAngle(), gon(2.0), kAngle);
    EXPECT_THAT(messages(mark), Not(Contains(appText(68))));
}

// ---- storing ----

TEST_F(ProfileControllerTest, TheFirstPointWritesPositionMeasurementAndPointRecordsTheSecondOnlyItsPoint) {
    startMeasuring();
    ASSERT_TRUE(turnToStart());
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(runUntilStored(1));
    EXPECT_EQ(results("QUIlletPosInfo").size(), 1u);
    EXPECT_EQ(results("QUIlletMeasInfo").size(), 1u);
    EXPECT_EQ(results("QUIlletPoint_B").size(), 1u);
    // The second point is the first one that could repeat the position or measurement record, so
    // the counts are taken once more.
    ASSERT_TRUE(runUntilStored(2));
    EXPECT_EQ(results("QUIlletPosInfo").size(), 1u);
    EXPECT_EQ(results("QUIlletMeasInfo").size(), 1u);
    EXPECT_EQ(results("QUIlletPoint_B").size(), 2u);
    EXPECT_EQ(results("QUIlletPoint_B")[1].point,
              "ZEP_" + std::to_string(quillet().getPositionNumber()) + "_1_2");
}

TEST_F(ProfileControllerTest, ARefusedStoreAddsNothingAndTheNextStoredPointTakesItsNameAndRecords) {
    startMeasuring();
    ASSERT_TRUE(turnToStart());
    const std::string prefix = "ZEP_" + std::to_string(quillet().getPositionNumber()) + "_1_";

    // The first point of the position cannot be stored: no record, no cache entry, no parallel key yet.
    PLT::DbFaults::failNamed("DbTechnicalPointRefC::StoreObservation");
    // The refusal is armed before F1, so it meets the very first store of the position. It is used
    // up by that one store, since the points after it are stored again.
    driver().press(GUI::KEY_F1);
    // Waiting for a stored point would not work, as this one is refused. The shot is awaited
    // instead, and the idle run then lets the attempt to store it finish.
    ASSERT_TRUE(advanceUntil([] { return shots().size() >= 1; }, 10000));
    driver().runUntilIdle();
    EXPECT_TRUE(storedPoints().empty());
    EXPECT_EQ(quillet().getPointCache().getCount(), 0);
    EXPECT_EQ(quillet().getMeasCache().getCount(), 0);
    EXPECT_EQ(storedCount(), 0);
    EXPECT_FALSE(controller()->isPointStored());
    EXPECT_NE(keys()[3], appText(161));

    // The scan goes on; the next point is the position's first, with its position and measurement.
    ASSERT_TRUE(runUntilStored(4));
    // A second refusal, now with four points in the job, covers the case in which position and
    // measurement records already exist.
    PLT::DbFaults::failNamed("DbTechnicalPointRefC::StoreObservation");
    ASSERT_TRUE(runUntilHalted());
    const std::vector<StoredPoint> points = storedPoints();
    // Two refused stores, one at the start and one in mid-scan, leave two points fewer than
    // directions.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kProfilePoints - 2));
    for (std::size_t k = 0; k < points.size(); ++k) {
        // A number is used up only by a point that was stored: the point after a refused one gets
        // the number the refused one would have had.
        EXPECT_EQ(points[k].name, prefix + std::to_string(k + 1));
    }
    const std::vector<JobResult> positions = results("QUIlletPosInfo");
    ASSERT_EQ(positions.size(), 1u);
    // The records hang on the first point that was stored, which is the second one measured. Had
    // the refused store used up the first turn, the position would have no record at all.
    EXPECT_EQ(positions[0].point, prefix + "1");
    const std::vector<JobResult> measurements = results("QUIlletMeasInfo");
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements[0].point, prefix + "1");
    EXPECT_EQ(results("QUIlletPoint_B").size(), points.size());
    EXPECT_EQ(quillet().getPointCache().getCount(), kProfilePoints - 2);
    EXPECT_EQ(quillet().getMeasCache().getCount(), kProfilePoints - 2);
    EXPECT_EQ(keys()[3], appText(161));
}

TEST_F(ProfileControllerTest, DirectionsThatHitNothingTimeOutOrCannotBeStoredAreSkippedAndTheJobStaysWhole) {
    // An opening in the roof right of the crown: the line of sight at 25 gon meets nothing.
    SIM::Mesh& mesh = scene().mesh;
    std::vector<SIM::Triangle> kept;
    // A triangle is placed by the direction of its centre of gravity seen from the tunnel point.
    // With the arguments in the order east, up, the angle is 0 at the crown and grows to the east:
    // 1 m east and 1 m up gives 50 gon.
    for (const SIM::Triangle& t : mesh.triangles) {
        const double east =
            (mesh.vertices[t.a].x + mesh.vertices[t.b].x + mesh.vertices[t.c].x) / 3 - kTunnelEast;
        const double up =
            (mesh.vertices[t.a].z + mesh.vertices[t.b].z + mesh.vertices[t.c].z) / 3 - kTunnelHeight;
        // Cuts a strip of 2 gon to either side of 25 gon. With a step of 5 gon, the neighbouring
        // directions at 20 and 30 gon still meet the wall.
        if (std::abs(std::atan2(east, up) - gon(25.0)) > gon(2.0)) {
            kept.push_back(t);
        }
    }
    // Guards the test itself: if no triangle had been removed, the direction at 25 gon would hit
    // the roof and the case would not be tested.
    ASSERT_LT(kept.size(), mesh.triangles.size());
    mesh.triangles = kept;
    startMeasuring();
    // The distance at 100 gon times out; the 41st point cannot be stored.
    ASSERT_TRUE(driver().fault("timeout", placeAcross(gon(100.0)), 0.0, 0));
    ASSERT_TRUE(turnToStart());
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(runUntilStored(40));
    // Armed with 40 points in the job, so it is the 41st measured point that is refused.
    PLT::DbFaults::failNamed("DbTechnicalPointRefC::StoreObservation");
    ASSERT_TRUE(runUntilHalted());
    EXPECT_TRUE(state()->isState(TMeasState::Finished));

    const std::vector<SIM::Shot> all = shots();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kProfilePoints));
    // With 150 - 5k gon, shot 10 looks at 100 gon and shot 25 at 25 gon.
    EXPECT_EQ(all[10].code, 21) << "100 gon";
    EXPECT_EQ(all[25].code, 15) << "25 gon";
    EXPECT_EQ(all[25].target, SIM::ShotTarget::Nothing);
    std::vector<SIM::Shot> measured;
    for (const SIM::Shot& shot : all) {
        // Keeps the shots that gave a distance. The timeout and the opening drop out here, which
        // makes two fewer than directions.
        if (shot.code == 0) {
            measured.push_back(shot);
        }
    }
    ASSERT_EQ(measured.size(), static_cast<std::size_t>(kProfilePoints - 2));
    // Index 40 is the 41st measured shot, the one whose store was refused. Without it the list
    // lines up with the stored points index by index.
    measured.erase(measured.begin() + 40);

    // Every point measured and stored before and after the skipped ones is in the job, numbered without a
    // gap, with its own point record; the position and the measurement with the first.
    const std::string prefix = "ZEP_" + std::to_string(quillet().getPositionNumber()) + "_1_";
    const std::vector<StoredPoint> points = storedPoints();
    const std::vector<JobResult> records = results("QUIlletPoint_B");
    ASSERT_EQ(points.size(), measured.size());
    ASSERT_EQ(records.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(points[k].name, prefix + std::to_string(k + 1));
        EXPECT_NEAR(points[k].east, measured[k].east, kMm) << points[k].name;
        EXPECT_NEAR(points[k].height, measured[k].height, kMm) << points[k].name;
        // Point records and points are compared in pairs, so a record written for a refused point,
        // or one missing for a stored point, would shift the rest of the list.
        EXPECT_EQ(records[k].point, points[k].name);
        EXPECT_EQ(records[k].fields.at("PointNo"), std::to_string(k + 1));
    }
    ASSERT_EQ(results("QUIlletPosInfo").size(), 1u);
    EXPECT_EQ(results("QUIlletPosInfo")[0].point, prefix + "1");
    ASSERT_EQ(results("QUIlletMeasInfo").size(), 1u);
    EXPECT_EQ(results("QUIlletMeasInfo")[0].point, prefix + "1");
    EXPECT_EQ(quillet().getPointCache().getCount(), static_cast<int>(points.size()));
    EXPECT_EQ(quillet().getMeasCache().getCount(), static_cast<int>(points.size()));
}

TEST_F(ProfileControllerTest, ThePanelSwitchesTheResultsByTabAndApplicationAndChoosesTheStepWidth) {
    startMeasuring();
    ASSERT_TRUE(turnToStart());
    struct Case {
        int application;
        int tab;
        bool computed;
    };
    // Results are computed in application 1 on tabs 3 and 4 and in none of the other pairs listed.
    // The last case returns to application 1 after the two cases in application 2.
    for (const Case& c : {Case{1, 3, true}, Case{1, 0, false}, Case{1, 4, true}, Case{2, 3, false},
                          Case{2, 4, false}, Case{1, 2, false}}) {
        mainModel()->setCurrentApplication(c.application);
        showTab(c.tab);
        EXPECT_EQ(controller()->isCalcPointResults(), c.computed) << c.application << " " << c.tab;
    }
    // Digit 5 chooses 2.5 gon and digit 0 brings back 5 gon. The stepper and the model must both
    // take the new width, or the scan and its set-up would disagree.
    driver().press(GUI::KEY_DIGIT_0 + 5);
    EXPECT_NEAR(state()->getStepWidth(), gon(2.5), kAngle);
    EXPECT_NEAR(quillet().getCurrentStepAngle(), gon(2.5), kAngle);
    driver().press(GUI::KEY_DIGIT_0);
    EXPECT_NEAR(quillet().getCurrentStepAngle(), gon(5.0), kAngle);
}

// ---- measurement errors ----

TEST_F(ProfileControllerTest, MeasurementErrorsAreSilencedToleratedOrLeftToThePlatform) {
    // The three outcomes exclude each other: no message at all, the application's own message, or
    // the platform's default handling. Each case checks both signs, so a second reaction to the
    // same error is noticed.
    enum class Shown { Nothing, TooShort, Platform };
    struct Case {
        const char* fault;
        int code;
        bool ignore;
        Shown shown;
    };
    // The ignore flag silences codes 15 and 16 and nothing else. A distance that is too short gets
    // its own message with or without the flag, and a timeout goes to the platform even with the
    // flag set.
    const Case cases[] = {
        {"noReturn", 15, true, Shown::Nothing},   {"strongSignal", 16, true, Shown::Nothing},
        {"noReturn", 15, false, Shown::Platform}, {"strongSignal", 16, false, Shown::Platform},
        {"tooShort", 30, false, Shown::TooShort}, {"tooShort", 30, true, Shown::TooShort},
        {"timeout", 21, true, Shown::Platform},
    };
    startMeasuring();
    ASSERT_TRUE(turnToStart());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fault << " " << c.ignore);
        quillet().setIgnoreMeasErrors(c.ignore);
        // Points and shots pile up over the cases, so each case counts from where the one before
        // it ended.
        const int before = storedCount();
        const std::size_t shotsBefore = shots().size();
        const auto mark = PLT::Journal::mark();
        // The next distance fails: the first of a scan started now.
        ASSERT_TRUE(driver().fault(c.fault, 1));
        driver().press(GUI::KEY_F1);
        ASSERT_TRUE(advanceUntil([&] { return storedCount() > before; }, 30000));
        EXPECT_FALSE(state()->isHalted()) << "the scan goes on";
        // Stops the scan, because F1 in the next case has to start a run and not end one.
        driver().press(GUI::KEY_F1);
        const std::vector<SIM::Shot> all = shots();
        ASSERT_GE(all.size(), shotsBefore + 2) << "the direction skipped, the next one stored";
        EXPECT_EQ(all[shotsBefore].code, c.code);
        EXPECT_EQ(all[shotsBefore + 1].code, 0);
        // Exactly one message is expected for the one failed distance, so a repeated message fails
        // as well.
        const bool tooShort = countOf(messages(mark), "Distance too short ignored!") == 1;
        const bool platform = !PLT::Journal::sequence("MeasErrorHandlerC::DefaultHandling", mark).empty();
        EXPECT_EQ(tooShort, c.shown == Shown::TooShort);
        EXPECT_EQ(platform, c.shown == Shown::Platform);
    }
}

// ---- keys, pause and evaluation ----

struct KeyCase {
    // The three inputs that decide about the evaluation key, followed by the expected answer.
    int application;
    int scanKind;
    bool shaft;
    bool evaluation;
};

// The case by its fields in test listings, instead of the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "application " << c.application << ", kind " << c.scanKind << (c.shaft ? ", shaft" : ", tube")
        << (c.evaluation ? ", evaluation" : "");
}

// Repeats the test below for each KeyCase on the same fixture, with a new controller each time.
class HaltedKeysTest : public ProfileControllerTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(HaltedKeysTest, TheEvaluationKeyFollowsTheApplicationTheScanKindAndTheHeading) {
    const KeyCase& c = GetParam();
    // The project is loaded and changed by the test itself, so it has to be set before activate()
    // lets the controller read it.
    prepare(false);
    // The fixture project, with its shaft heading first for the shaft: the first heading is current.
    auto project = ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm");
    ASSERT_TRUE(project);
    if (c.shaft) {
        const auto headings = project->sites()[0]->headings();
        // The current heading is the first of the site, so exchanging the two makes the shaft
        // current without a second project file.
        project->sites()[0]->headings({headings[1], headings[0]});
    }
    mainModel()->setProject(project);
    // Without this check a changed fixture project could turn the shaft cases into tube cases
    // unnoticed.
    ASSERT_EQ(projectHelper().currentHeadingType(),
              c.shaft ? ORXApplicationsBusiness::HeadingTypeShaft : ORXApplicationsBusiness::HeadingTypeTube);
    configure([&](ORXApplications::CQuilletModel& q) { q.setScanKind(c.scanKind); });
    mainModel()->setCurrentApplication(c.application);
    activate();
    ASSERT_TRUE(turnToStart());
    // These keys are the same for every case. Only key 11 depends on the parameters, and comparing
    // the full list also catches a key too many.
    std::map<int, int> expected{{0, 4668}, {1, 194}, {2, 363}, {7, 193}};
    if (c.evaluation) {
        expected[11] = 131;
    }
    EXPECT_EQ(keys(), keyTexts(expected));
}

// The evaluation key is offered in application 1 for scan kind 0 in the tube and for kind 1 in the
// shaft. It is missing in application 2 and for kind 1 in the tube.
INSTANTIATE_TEST_SUITE_P(ByCase, HaltedKeysTest,
                         testing::Values(KeyCase{1, 0, false, true}, KeyCase{2, 0, false, false},
                                         KeyCase{1, 1, false, false}, KeyCase{1, 1, true, true}),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             // Test names must be unique and made of letters and digits, for
                             // example "Application1Kind1Shaft". The expected answer is left out,
                             // as the three inputs already tell the cases apart.
                             return "Application" + std::to_string(info.param.application) + "Kind" +
                                    std::to_string(info.param.scanKind) +
                                    (info.param.shaft ? "Shaft" : "Tube");
                         });

TEST_F(ProfileControllerTest, TheMapPageTakesTheRemarkKeyOnlyWhileHalted) {
    startMeasuring();
    ASSERT_TRUE(turnToStart());
    ORXApplications::CMapDlgBase* map = panel()->getMapPage();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(controller()->getMapDelegate()->getMapDialog(), map);
    // Gives state and text together, because the map page keeps a key active with an empty label,
    // which is not the same as a key that is switched off.
    const auto label = [&](int key) {
        const GUI::FunctionKeyC k = map->GetFunctionKey(key);
        return std::make_pair(k.active, utf8(k.label));
    };
    EXPECT_EQ(label(7), std::make_pair(true, appText(193)));
    EXPECT_EQ(label(9), std::make_pair(true, std::string()));
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(label(7), std::make_pair(true, std::string()));
    EXPECT_EQ(label(9), std::make_pair(true, std::string()));
    // On the map tab the map's SHIFT F2 is the controller's: while running it does nothing.
    showTab(ORXApplications::CQuilletDlgMeasPanelBase::c_nMapTabIndex);
    driver().press(GUI::KEY_F2, true);
    EXPECT_EQ(controller()->GetCurrentPageIndex(), CQuilletMeasController::PageMeasPanel);
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(label(7), std::make_pair(true, appText(193)));
    // The same key as before, now halted, opens the remark page. This shows that the run blocked
    // it earlier and not a missing connection.
    driver().press(GUI::KEY_F2, true);
    EXPECT_EQ(controller()->GetCurrentPageIndex(), CQuilletMeasController::PageRemark);
}

TEST_F(ProfileControllerTest, F2WhileRunningPausesWithItsMessageAndRestartsWhereTheTelescopePoints) {
    startMeasuring();
    ASSERT_TRUE(turnToStart());
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(runUntilStored(3));
    PLT::Trace::clear();
    const auto mark = PLT::Journal::mark();
    // The answer is queued before the key is pressed, because the message box is modal and needs
    // it while F2 is still being handled.
    driver().answer(GUI::MSGRES_OK);
    driver().press(GUI::KEY_F2);
    ASSERT_EQ(driver().modals().size(), 1u);
    const PLT::Driver::Modal& pause = driver().modals()[0];
    EXPECT_EQ(pause.type, 3);
    EXPECT_EQ(pause.number, 6824);
    EXPECT_EQ(pause.buttons, 2);
    EXPECT_EQ(pause.text, appText(143));
    EXPECT_FALSE(state()->isHalted()) << "measuring again";
    const std::vector<std::string> states = tracedStates();
    EXPECT_THAT(states, Contains("Stopped"));
    EXPECT_EQ(states.back(), "ApplyDirection");
    const auto requests = distanceRequests(mark);
    // No time has passed since the restart, so there is exactly the one request that begins the
    // new run, and its direction is the starting point.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NEAR(requests[0].second, SIM::Instrument::telescopeV(), kAngle)
        << "from where the telescope points";
    ASSERT_TRUE(runUntilStored(6));
}

TEST_F(ProfileControllerTest, LeavingAnEvaluationStartedFromTheScanTurnsTheTelescopeBack) {
    startMeasuring();
    ASSERT_TRUE(scanProfile());
    // 110 and 80 gon differ from the set-up's own directions, so a return to them can come only
    // from the direction held when the evaluation was started.
    driver().aim(gon(110.0), gon(80.0));
    driver().press(GUI::KEY_F6, true);
    auto* evaluation = dynamic_cast<ORXApplications::CQuilletDirevalController*>(
        controller()->GetSubController(Controller::c_nEvaluationId));
    ASSERT_NE(evaluation, nullptr);
    ASSERT_TRUE(evaluation->IsActive());
    driver().advance(500);
    // The telescope is moved away during the evaluation. Without that it would already stand in
    // the right direction, and the turn back would prove nothing.
    driver().aim(gon(300.0), gon(100.0));

    const auto mark = PLT::Journal::mark();
    markTurn();
    driver().back();
    driver().runUntilIdle();
    // The evaluation controller is removed and not just inactive, so a later start needs a new
    // one.
    EXPECT_EQ(controller()->GetSubController(Controller::c_nEvaluationId), nullptr);
    EXPECT_THAT(messages(mark), Contains(appText(68)));
    ASSERT_TRUE(turnToStart());
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), gon(110.0), kAngle);
    EXPECT_NEAR(SIM::Instrument::telescopeV(), gon(80.0), kAngle);
    // Text 68 appears when the turn begins and text 67 when it has ended, which is why 67 is
    // looked for after the wait.
    EXPECT_THAT(messages(mark), Contains(appText(67)));
    EXPECT_EQ(driver().shownDialog(), panel());
}

// ---- single point and remark ----

TEST_F(ProfileControllerTest, ASinglePointIsStoredWithItsRemarkOnlyWhenItsDistanceWasMeasured) {
    struct Case {
        bool fail;
        bool measure;
    };
    startMeasuring();
    ASSERT_TRUE(scanProfile());
    const int position = quillet().getPositionNumber();
    int expectedPoints = kProfilePoints;
    // Measured, measured without success, and not measured at all. The first adds a point, so the
    // expected number grows once, by one, over the three rounds.
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.fail << " " << c.measure);
        driver().aim(gon(100.0), gon(60.0));
        driver().press(GUI::KEY_F2);
        ORXApplications::CQuilletDlgSinglePoint* page = controller()->getSinglePointPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(driver().shownDialog(), page);
        EXPECT_EQ(keys(), keyTexts({{0, 5194}, {1, 278}})) << "the page's own keys only";
        // Turned by hand: the angles, no distance.
        const auto shown = [&](int label) { return shownValue(labelledLine(page, label)); };
        EXPECT_NEAR(shown(177), gon(60.0), kAngle);
        EXPECT_NEAR(shown(176), gon(100.0), kAngle);
        // NaN stands for a distance that is not there. It is unequal to itself, hence the test
        // with isnan and not a comparison.
        EXPECT_TRUE(std::isnan(shown(175)));
        driver().focus(ORXApplications::CQuilletDlgSinglePoint::c_nRemarkLineId);
        driver().type(L"crack");
        if (c.fail) {
            ASSERT_TRUE(driver().fault("noReturn", 1));
        }
        if (c.measure) {
            const std::size_t before = shots().size();
            driver().press(GUI::KEY_F2);
            // The shot is awaited and not a point, since nothing is stored before F1 and a failed
            // distance stores nothing at all.
            ASSERT_TRUE(advanceUntil([&] { return shots().size() > before; }, 10000));
            driver().runUntilIdle();
        }
        EXPECT_EQ(page->wasMeasured(), c.measure) << "a failed measurement counts as taken";
        EXPECT_NEAR(shown(177), gon(60.0), kAngle);
        if (c.measure && !c.fail) {
            EXPECT_NEAR(shown(175), shots().back().distance, 1e-9);
        } else {
            EXPECT_TRUE(std::isnan(shown(175)));
        }
        EXPECT_TRUE(state()->isHalted()) << "the page's distance is not the scan's";
        driver().press(GUI::KEY_F1);
        EXPECT_EQ(driver().shownDialog(), panel());
        // Checked in every round, so an unwanted point is reported in the case that caused it and
        // not just in the final total.
        expectedPoints += c.measure && !c.fail ? 1 : 0;
        EXPECT_EQ(storedPoints().size(), static_cast<std::size_t>(expectedPoints));
    }
    const std::vector<JobResult> records = results("QUIlletPoint_B");
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kProfilePoints + 1));
    const JobResult& single = records.back();
    EXPECT_EQ(single.point, "ZEP_" + std::to_string(position) + "_1_" + std::to_string(kProfilePoints + 1));
    EXPECT_EQ(single.fields.at("Comment"), "crack");
    EXPECT_EQ(single.fields.at("IsSingle"), "1");
    EXPECT_EQ(records.front().fields.at("IsSingle"), "0");
    EXPECT_EQ(utf8(quillet().getComment()), "") << "the remark went with that point only";
    EXPECT_FALSE(quillet().getSinglePoint());
    // Index kProfilePoints is the first shot after the scan, the successful one of the first
    // round. The last shot in the log is the failed one of the second round.
    EXPECT_NEAR(storedPoints().back().height, shots()[kProfilePoints].height, kMm);
}

TEST_F(ProfileControllerTest, ARemarkBeingTypedSurvivesArrivingValues) {
    startMeasuring();
    ASSERT_TRUE(scanProfile());
    driver().press(GUI::KEY_F2);
    ORXApplications::CQuilletDlgSinglePoint* page = controller()->getSinglePointPage();
    ASSERT_NE(page, nullptr);
    driver().focus(ORXApplications::CQuilletDlgSinglePoint::c_nRemarkLineId);
    // The measurement is started first and the text typed while its distance is still on the way.
    driver().press(GUI::KEY_F2);
    // The letters are pressed one by one without Enter, so the line is still being edited when the
    // distance comes in.
    for (const wchar_t c : std::wstring(L"wet")) {
        driver().press(static_cast<int>(c));
    }
    // The distance arrives while the remark is typed: the page is not refreshed over it.
    ASSERT_TRUE(advanceUntil([] { return shots().size() > kProfilePoints; }, 10000));
    driver().runUntilIdle();
    auto* remark = static_cast<GUI::ComboLineCtrlC*>(
        page->FindLine(ORXApplications::CQuilletDlgSinglePoint::c_nRemarkLineId));
    ASSERT_NE(remark, nullptr);
    EXPECT_TRUE(remark->IsEditing());
    // The displayed text is checked, as the page takes over the remark only with Enter.
    EXPECT_THAT(driver().lines(), Contains(HasSubstr("wet")));
    driver().press(GUI::KEY_ENTER);
    EXPECT_EQ(utf8(page->getRemark()), "wet");
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(results("QUIlletPoint_B").back().fields.at("Comment"), "wet");
}

TEST_F(ProfileControllerTest, TheRemarkReplacesTheCommentOfTheLastPositionOrMeasurement) {
    struct Case {
        int entry;
        const char* type;
        const char* other;
    };
    startMeasuring();
    ASSERT_TRUE(scanProfile());
    for (const Case& c :
         {Case{1, "QUIlletPosInfo", "QUIlletMeasInfo"}, Case{0, "QUIlletMeasInfo", "QUIlletPosInfo"}}) {
        // Read anew in each round. In the second round the position already carries "remark 1"
        // from the first, and the remark for the measurement must leave it there.
        const std::string before = results(c.other).at(0).fields.at("Comment");
        driver().press(GUI::KEY_F2, true);
        ORXApplications::CQuilletDlgRemark* page = controller()->getRemarkPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(driver().shownDialog(), page);
        EXPECT_EQ(keys(), keyTexts({{0, 5194}}));
        driver().focus(ORXApplications::CQuilletDlgRemark::c_nRemarkLineId);
        driver().type(StringC::Format(L"remark %d", c.entry).StdString());
        driver().focus(ORXApplications::CQuilletDlgRemark::c_nChoiceLineId);
        // The entry number is the number of steps to the right from the first choice: none selects
        // the measurement, one the position.
        for (int i = 0; i < c.entry; ++i) {
            driver().press(GUI::KEY_RIGHT);
        }
        driver().press(GUI::KEY_F1);
        EXPECT_EQ(driver().shownDialog(), panel());
        EXPECT_EQ(results(c.type).at(0).fields.at("Comment"), "remark " + std::to_string(c.entry)) << c.type;
        EXPECT_EQ(results(c.other).at(0).fields.at("Comment"), before) << c.other;
    }
}

// ---- lifecycle ----

TEST_F(ProfileControllerTest, ActivatedAgainTheControllerOpensANewPositionWithAFreshStateMachine) {
    startMeasuring();
    ASSERT_TRUE(scanProfile());
    const int first = quillet().getPositionNumber();
    // Closed through a handler, after which the idle run lets the closing finish before the
    // controller is activated again.
    inHandler([&] { controller()->Close(Controller::c_nResultEnd); });
    driver().runUntilIdle();
    ASSERT_FALSE(controller()->IsActive());

    // A new machine; the first one is deleted (the test build's leak checker would report it).
    activateAgain();
    ASSERT_TRUE(controller()->IsActive());
    EXPECT_EQ(quillet().getPositionNumber(), first + 1);
    EXPECT_TRUE(state()->isState(TMeasState::Stopped));
    // The cache must start empty, or points of the first position would be counted with the
    // second.
    EXPECT_EQ(quillet().getPointCache().getCount(), 0);
    EXPECT_EQ(assertionsOf("!m_bOnce"), 0u);
    ASSERT_TRUE(scanProfile());
    ASSERT_EQ(results("QUIlletPosInfo").size(), 2u);
    EXPECT_EQ(results("QUIlletPosInfo")[1].fields.at("PosNumber"), std::to_string(first + 1));
    // The kept number must follow the new position, otherwise the next one would be given the same
    // number again.
    EXPECT_EQ(keptPositionNumber(), first + 1);
}

TEST_F(ProfileControllerTest, ARebuiltPanelWithoutAMapLeavesTheMapDelegateWithoutAPage) {
    startMeasuring();
    ASSERT_TRUE(turnToStart());
    ASSERT_NE(controller()->getMapDelegate()->getMapDialog(), nullptr);
    // The remark page shown and left: the panel is rebuilt, now for a horizontal profile in the tube.
    driver().press(GUI::KEY_F2, true);
    // Changed while the remark page covers the panel, so the panel built on the way back is the
    // first to see the new scan kind.
    quillet().setScanKind(1);
    driver().back();
    ASSERT_EQ(driver().shownDialog(), panel());
    EXPECT_EQ(panel()->GetPageCount(), 3);
    EXPECT_EQ(panel()->getMapPage(), nullptr);
    // The delegate must let go of the old page together with the panel, because its pointer would
    // otherwise outlive the page it refers to.
    EXPECT_EQ(controller()->getMapDelegate()->getMapDialog(), nullptr);
    // Keys and drawing after the rebuild reach no page.
    quillet().setScanKind(0);
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(runUntilStored(2));
    driver().press(GUI::KEY_F1);
    // The controller's own remark key still gets its text on halting, although there is no map
    // page to pass it on to.
    EXPECT_EQ(keys()[7], appText(193));
}

} // namespace
} // namespace app_test
