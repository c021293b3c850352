// The measuring job of setting-out on the fixture project's stage CS2 (SetoutTestSupport.h): measured
// points are made from the stage's plain geometry, so every expectation is too.

#include "SetoutTestSupport.h"

#include "ORX_SetoutMeasJob.h"

#include "HalAssert.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app_test {
namespace {

using ORXApplications::CMainModel;
using ORXApplications::CSetoutModel;
using ORXApplications::CSOMeasJob;
using zeplib::CZ3DCoordinate;

// Allows only for rounding in the geometry. It is far finer than the 0.02 m tolerances under test,
// so it cannot hide a wrong verdict.
constexpr double kExact = 1e-9;

CZ3DCoordinate absolute(double stationing, double x, double y) {
    return setout_test::onStage2(stationing, x, y);
}

// The values stand in the order stationing, x, y, on which the brace lists below rely. For task
// type 5 they mean the distance along the line and the two line offsets.
struct Axis {
    double stationing, x, y;
};

// Copies the three numbers, so a result taken before nextIteration() can still be compared after
// the job has changed.
Axis axisOf(const ORXApplications::CTunnelPoint& point) {
    return {point.getStationing(), point.getAxisX(), point.getAxisY()};
}

// The checks are not fatal: all three values are reported for a failing case, each with the text
// that names it.
void expectAxis(const Axis& actual, const Axis& expected, const std::string& what) {
    EXPECT_NEAR(actual.stationing, expected.stationing, kExact) << what;
    EXPECT_NEAR(actual.x, expected.x, kExact) << what;
    EXPECT_NEAR(actual.y, expected.y, kExact) << what;
}

// Tests first put steps, configuration and target point into the setting-out model, then call
// job() or lineJob(), which add the task type and target values and initialise a job from that
// model. What the job needs at its start must therefore be set before these calls.
class SetoutMeasJobTest : public setout_test::StageModelTest {
protected:
    // A job of the task type with the given target axis values, the job data otherwise as set before.
    std::unique_ptr<CSOMeasJob> job(int taskType, const Axis& target = {40.0, 0.0, 1.0}) {
        setout().setTaskType(taskType);
        setout().setTargetStationing(target.stationing);
        setout().setTargetAxisX(target.x);
        setout().setTargetAxisY(target.y);
        auto measJob = std::make_unique<CSOMeasJob>();
        // A fatal ASSERT cannot be used in a function that returns a value, hence EXPECT. The
        // result alone does not prove success, as initialize() also returns true for a null model.
        EXPECT_TRUE(measJob->initialize(&model()));
        return measJob;
    }
    // Task type 5 on the line from `from` to `to`, target offsets (line offsets) as given.
    std::unique_ptr<CSOMeasJob> lineJob(const CZ3DCoordinate& from, const CZ3DCoordinate& to, double offsetX,
                                        double offsetY) {
        // The line and its offsets must be in the model before job(5) initialises from it. The
        // default axis target that job() also sets plays no part: the target starts at 0 with the
        // line offsets.
        setout().getTargetPoint() = from;
        setout().getSecondPoint() = to;
        setout().setLineOffsetX(offsetX);
        setout().setLineOffsetY(offsetY);
        return job(5);
    }
};

TEST_F(SetoutMeasJobTest, EachTaskTypeTestsItsTwoValuesAgainstTheAbsoluteTolerance) {
    // d1 and d2: the two prescribed differences (target minus measured) of the task type; the value it
    // leaves free is measured far off the target, so that it cannot matter.
    struct Row {
        double d1, d2, tolerance;
        bool within;
    };
    // The values lie 0.1 mm to either side of the limit, so rounding in the axis conversion cannot
    // decide a row. One value outside is enough to fail. A negative tolerance acts by its amount:
    // -0.02 admits 0.0199 and refuses 0.0201.
    const std::vector<Row> nearRows = {{0.0199, -0.0199, 0.02, true},
                                       {0.0201, 0.0, 0.02, false},
                                       {0.0, -0.0201, 0.02, false},
                                       {-0.0199, 0.0199, -0.02, true},
                                       {0.0, 0.0201, -0.02, false}};
    // make builds the job for a row, and measured turns the two wanted differences into a point by
    // subtracting them from the target: 40.0 - 0.0199 gives a stationing of 39.9801.
    struct TaskType {
        int type;
        std::function<std::unique_ptr<CSOMeasJob>()> make;
        std::function<CZ3DCoordinate(double, double)> measured;
        std::vector<Row> rows;
    };
    // The limit itself counts as within. That can be checked only where no rounding enters, so
    // these rows are not given to task types 0 to 3.
    std::vector<Row> east = nearRows;
    // Task type 4 compares coordinates without any conversion: a difference of exactly the tolerance.
    east.insert(east.end(), {{0.02, -0.02, 0.02, true}, {-0.02, 0.02, -0.02, true}});
    // Only the first difference is put on the limit here; the second stays at 0.0199 or 0.0.
    std::vector<Row> line = nearRows;
    // Along a line heading north the offset X comes out exact too.
    line.insert(line.end(), {{0.02, 0.0199, 0.02, true}, {-0.02, 0.0, -0.02, true}});
    const TaskType types[] = {
        {0,
         [&] {
             // Stationing and axis Y are prescribed; axis X is the free value, measured at 2.5
             // against a target of 0.
             return job(0, {40.0, 0.0, 1.0});
         },
         [](double d1, double d2) { return absolute(40.0 - d1, 2.5, 1.0 - d2); }, nearRows},
        {1,
         [&] {
             // Only the elevation of this point matters, since task type 1 prescribes stationing
             // and height. On this stage north 5040 is stationing 40, so the measured north
             // carries the first difference.
             setout().getTargetPoint() = CZ3DCoordinate(0.0, 0.0, 401.4);
             return job(1, {40.0, 0.0, 0.0});
         },
         [](double d1, double d2) { return CZ3DCoordinate(2002.5, 5040.0 - d1, 401.4 - d2); }, nearRows},
        {2,
         [&] {
             // Stationing and axis X are prescribed; axis Y is free and measured 3 m off.
             return job(2, {40.0, 1.5, 0.0});
         },
         [](double d1, double d2) { return absolute(40.0 - d1, 1.5 - d2, 3.0); }, nearRows},
        {3,
         [&] {
             // Axis X and Y are prescribed; the stationing is free, measured at 35 against a
             // target of 0.
             return job(3, {0.0, 1.5, 1.0});
         },
         [](double d1, double d2) { return absolute(35.0, 1.5 - d1, 1.0 - d2); }, nearRows},
        {4,
         [&] {
             // With a target of zero the measured coordinate is just the negated difference, so
             // 0.02 comes back without rounding. The elevation is free and 5 m off.
             setout().getTargetPoint() = CZ3DCoordinate(0.0, 0.0, 0.0);
             return job(4);
         },
         [](double d1, double d2) { return CZ3DCoordinate(-d1, -d2, 5.0); }, east},
        {5, [&] { return lineJob(CZ3DCoordinate(0, 0, 0), CZ3DCoordinate(0, 10, 0), 0.0, 0.0); },
         [](double d1, double d2) { return CZ3DCoordinate(-d1, 4.0, -d2); }, line},
    };
    for (const TaskType& t : types) {
        for (const Row& r : t.rows) {
            // Set before make() initialises the job, so each row is judged by its own tolerance.
            setout().getJobConfig().setTolerance(r.tolerance);
            std::unique_ptr<CSOMeasJob> measJob = t.make();
            EXPECT_TRUE(measJob->setMeasuredPoint(t.measured(r.d1, r.d2)));
            EXPECT_EQ(measJob->isWithinTolerance(), r.within)
                << "task type " << t.type << ", differences " << r.d1 << ", " << r.d2 << ", tolerance "
                << r.tolerance;
        }
    }
}

TEST_F(SetoutMeasJobTest, TaskTypeFourComparesCoordinatesWhateverTheAxisFlagsSay) {
    setout().getTargetPoint() = CZ3DCoordinate(2003.0, 5040.0, 401.4);
    std::unique_ptr<CSOMeasJob> measJob = job(4);
    EXPECT_TRUE(measJob->isWithinTolerance()) << "no difference yet";
    // The point is 1 cm off in east and north and 11.4 m in elevation. The elevation is free for
    // this task type, so the point is within tolerance, even though the difference is not flagged
    // as valid.
    measJob->setMeasuredPoint(CZ3DCoordinate(2003.01, 5040.01, 390.0));
    EXPECT_FALSE(measJob->isDifferenceValid());
    EXPECT_TRUE(measJob->isWithinTolerance());
    const CZ3DCoordinate& difference = measJob->getDifferencePoint();
    // Differences are target minus measured: 401.4 - 390.0 = 11.4.
    EXPECT_NEAR(difference.Elevation().Double(), 11.4, kExact);
    measJob->setMeasuredPoint(CZ3DCoordinate(2003.0, 5040.05, 401.4));
    EXPECT_FALSE(measJob->isWithinTolerance());
}

TEST_F(SetoutMeasJobTest, APointThatCannotBeRelatedToTheAxisLeavesTheDifferenceInvalid) {
    std::unique_ptr<CSOMeasJob> measJob = job(0);
    // A good measurement comes first, so that validity left over from it would show up after the
    // failing one.
    ASSERT_TRUE(measJob->setMeasuredPoint(absolute(40.0, 0.0, 1.0)));
    ASSERT_TRUE(measJob->isWithinTolerance());
    // Far beyond the end of the axis.
    EXPECT_FALSE(measJob->setMeasuredPoint(CZ3DCoordinate(9000.0, 9000.0, 400.0)));
    // isMeasured() tells that a point has arrived, isMeasuredValid() that it could also be related
    // to the axis.
    EXPECT_TRUE(measJob->isMeasured());
    EXPECT_FALSE(measJob->isMeasuredValid());
    EXPECT_FALSE(measJob->isDifferenceValid());
    EXPECT_FALSE(measJob->isWithinTolerance());
    // Without a project no type that needs the axis relates a point, and none aims.
    model().resetProject();
    std::unique_ptr<CSOMeasJob> noProject = job(2);
    EXPECT_FALSE(noProject->setMeasuredPoint(absolute(40.0, 0.0, 0.0)));
    EXPECT_FALSE(noProject->isWithinTolerance());
    // The start values of -1 cannot be mistaken for a result: a refused aim has to leave hz and d
    // as the caller set them.
    double hz = -1.0;
    double v = -1.0;
    double d = -1.0;
    EXPECT_FALSE(noProject->calcTargetPolar(hz, v, d));
    EXPECT_EQ(hz, -1.0);
    EXPECT_EQ(d, -1.0);
}

TEST_F(SetoutMeasJobTest, StepsCountOnlyAboveATenthOfAMillimetreAndNeverForTaskTypeFour) {
    struct Case {
        int type;
        // Mind the order: axis Y stands before axis X in the rows below.
        double stationing, axisY, axisX, elevation, line1, line2;
        bool hasSteps;
    };
    // The first two rows enclose the limit of 0.0001 with 0.00005 and 0.0002, and a negative step
    // counts by its amount. Rows with 5.0 in foreign columns show that a type looks only at its
    // own steps, such as the line steps for task type 5.
    const Case cases[] = {
        {0, 0.00005, 0.0, 0.0, 0.0, 0.0, 0.0, false}, {0, 0.0002, 0.0, 0.0, 0.0, 0.0, 0.0, true},
        {0, 0.0, -0.0002, 0.0, 0.0, 0.0, 0.0, true},  {0, 0.0, 0.0, 5.0, 5.0, 5.0, 5.0, false},
        {1, 0.0, 5.0, 5.0, 0.0, 5.0, 5.0, false},     {1, 0.0, 0.0, 0.0, 0.5, 0.0, 0.0, true},
        {2, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, true},      {3, 5.0, 0.0, 0.0, 0.0, 0.0, 0.0, false},
        {3, 0.0, 0.5, 0.0, 0.0, 0.0, 0.0, true},      {4, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, false},
        {5, 5.0, 5.0, 5.0, 5.0, 0.0, 0.0, false},     {5, 0.0, 0.0, 0.0, 0.0, 0.0, -0.5, true},
    };
    for (const Case& c : cases) {
        setout().setStationingStep(c.stationing);
        setout().setAxisYStep(c.axisY);
        setout().setAxisXStep(c.axisX);
        setout().setElevationStep(c.elevation);
        setout().setLineStep1(c.line1);
        setout().setLineStep2(c.line2);
        EXPECT_EQ(job(c.type)->hasSteps(), c.hasSteps)
            << "task type " << c.type << " " << c.stationing << " " << c.axisY << " " << c.axisX << " "
            << c.elevation << " " << c.line1 << " " << c.line2;
    }
}

TEST_F(SetoutMeasJobTest, AnIterationTakesOverTheValueTheTaskTypeLeavesFree) {
    // Target and hit differ in all three values, so a value taken over wrongly, or one not taken
    // over, is noticed.
    const Axis target = {40.0, 0.5, 1.0};
    const Axis hit = {41.0, 2.5, 1.5};
    struct Case {
        int type;
        Axis expected;
    };
    // Task types 0 and 1 take the measured axis X, 2 takes axis Y and 3 the stationing; the
    // prescribed values stay on the target.
    const Case cases[] = {
        {0, {40.0, 2.5, 1.0}}, {1, {40.0, 2.5, 1.0}}, {2, {40.0, 0.5, 1.5}}, {3, {41.0, 0.5, 1.0}}};
    for (const Case& c : cases) {
        std::unique_ptr<CSOMeasJob> measJob = job(c.type, target);
        ASSERT_TRUE(measJob->setMeasuredPoint(absolute(hit.stationing, hit.x, hit.y)));
        measJob->nextIteration();
        expectAxis(axisOf(measJob->getTargetTunnelPoint()), c.expected,
                   "task type " + std::to_string(c.type));
        EXPECT_EQ(measJob->getIterationCount(), 1);
    }
    // Task type 4: the target point's elevation; east and north stay.
    setout().getTargetPoint() = CZ3DCoordinate(2003.0, 5040.0, 401.4);
    std::unique_ptr<CSOMeasJob> point = job(4);
    point->setMeasuredPoint(CZ3DCoordinate(2003.1, 5040.1, 399.0));
    point->nextIteration();
    // Exact comparison is right here, because the values are kept or copied without any axis
    // conversion.
    EXPECT_EQ(point->getTargetPoint().East().Double(), 2003.0);
    EXPECT_EQ(point->getTargetPoint().North().Double(), 5040.0);
    EXPECT_EQ(point->getTargetPoint().Elevation().Double(), 399.0);
}

TEST_F(SetoutMeasJobTest, TaskTypeFiveStartsAtTheLineStartAndIteratesAlongTheLine) {
    // A line heading north-east and rising: 3, 4 and 12 metres make 13.
    const CZ3DCoordinate from(2000.0, 5000.0, 400.0);
    const CZ3DCoordinate to(2003.0, 5004.0, 412.0);
    std::unique_ptr<CSOMeasJob> measJob = lineJob(from, to, 0.25, -0.5);
    // The job starts at distance 0 on the line, and the line offsets serve as the target's x and
    // y.
    expectAxis(axisOf(measJob->getTargetTunnelPoint()), {0.0, 0.25, -0.5}, "start");
    EXPECT_EQ(measJob->getLineOffsetX(), 0.25);
    EXPECT_EQ(measJob->getLineOffsetY(), -0.5);
    // The point 6.5 m along the line (its middle), lifted: its position along the line is taken over.
    const CZ3DCoordinate middle(2001.5, 5002.0, 406.0 + 0.3);
    ASSERT_TRUE(measJob->setMeasuredPoint(middle));
    // Taken before the iteration, so the new target is compared with what was measured at that
    // moment.
    const Axis measured = axisOf(measJob->getMeasuredTunnelPoint());
    measJob->nextIteration();
    EXPECT_NEAR(measJob->getTargetTunnelPoint().getStationing(), measured.stationing, kExact);
    // The line rises 12 m in 13, so a lift of 0.3 m adds 0.3 * 12 / 13 = 0.277 m along it, giving
    // about 6.777 instead of 6.5.
    EXPECT_NEAR(measured.stationing, 6.5 + 0.3 * 12.0 / 13.0, kExact) << "the lift's part along the line";
    expectAxis(axisOf(measJob->getTargetTunnelPoint()), {measured.stationing, 0.25, -0.5}, "after");
}

TEST_F(SetoutMeasJobTest, TheAimOfTaskTypeFiveMeasuredGivesBackItsLineValues) {
    const CZ3DCoordinate from(2000.0, 5000.0, 400.0);
    const CZ3DCoordinate to(2010.0, 5030.0, 405.0);
    std::unique_ptr<CSOMeasJob> measJob = lineJob(from, to, 0.4, -0.3);
    // A hit on the line 7.5 m from its start moves the target there.
    const double length = std::sqrt(10.0 * 10.0 + 30.0 * 30.0 + 5.0 * 5.0);
    // The fraction of the line covered: its length is about 32.016 m, so 7.5 m is about 0.234 of
    // each coordinate difference.
    const double along = 7.5 / length;
    ASSERT_TRUE(measJob->setMeasuredPoint(
        CZ3DCoordinate(2000.0 + 10.0 * along, 5000.0 + 30.0 * along, 400.0 + 5.0 * along)));
    measJob->nextIteration();
    double hz = 0.0;
    double v = 0.0;
    double d = 0.0;
    // This call also writes the aimed position into the target point, so it must come before
    // getTargetPoint() is measured below. Without it the round trip to the line values 7.5, 0.4
    // and -0.3 would not test the aim.
    ASSERT_TRUE(measJob->calcTargetPolar(hz, v, d));
    ASSERT_TRUE(measJob->setMeasuredPoint(measJob->getTargetPoint()));
    expectAxis(axisOf(measJob->getMeasuredTunnelPoint()), {7.5, 0.4, -0.3}, "the aim measured");
    EXPECT_TRUE(measJob->isWithinTolerance());
}

TEST_F(SetoutMeasJobTest, TheAimPointsFromTheStationAtTheTargetAndKeepsTaskOnesHeight) {
    knownStation(true); // the circle reads azimuths: the instrument's Hz is the computed direction
    useScene();
    model().setStationPosition(CZ3DCoordinate(1999.0, 5030.0, 401.0));
    // East and north are placeholders that the aim replaces with the position from stationing 40
    // and axis X 1; only the height of 402 is kept.
    setout().getTargetPoint() = CZ3DCoordinate(0.0, 0.0, 402.0);
    std::unique_ptr<CSOMeasJob> measJob = job(1, {40.0, 1.0, 0.0});
    double hz = 0.0;
    double v = 0.0;
    double d = 0.0;
    ASSERT_TRUE(measJob->calcTargetPolar(hz, v, d));
    const CZ3DCoordinate& target = measJob->getTargetPoint();
    EXPECT_NEAR(target.East().Double(), 2001.0, kExact);
    EXPECT_NEAR(target.North().Double(), 5040.0, kExact);
    EXPECT_EQ(target.Elevation().Double(), 402.0) << "the prescribed height, not the axis's";
    // From (1999, 5030, 401) to (2001, 5040, 402).
    EXPECT_NEAR(hz, std::atan2(2.0, 10.0), 1e-9);
    // The vertical angle counts from the zenith: a horizontal distance of sqrt(104) and a rise of
    // 1 m give about 1.473 rad, slightly above the horizon.
    EXPECT_NEAR(v, std::atan2(std::sqrt(104.0), 1.0), 1e-9);
    EXPECT_NEAR(d, std::sqrt(105.0), 1e-9);
}

TEST_F(SetoutMeasJobTest, TheTargetAdvancesByTheStepsBothWays) {
    // The steps differ in size and some are negative, so a step applied to the wrong value or with
    // the wrong sign changes the result.
    setout().setStationingStep(5.0);
    setout().setAxisYStep(0.5);
    setout().setAxisXStep(-0.25);
    setout().setElevationStep(0.2);
    setout().setLineStep1(1.5);
    setout().setLineStep2(-1.0);
    const Axis target = {40.0, 1.0, 2.0};
    struct Case {
        int type;
        int direction;
        Axis expected;
        double elevation; // of the target point, 401 at start
    };
    // Direction 1 adds the steps and 2 subtracts them. For task type 2 the axis X step of -0.25
    // turns 1.0 into 0.75 forward and 1.25 backward.
    const Case cases[] = {
        {0, 1, {45.0, 1.0, 2.5}, 401.0},  {0, 2, {35.0, 1.0, 1.5}, 401.0},  {1, 1, {45.0, 1.0, 2.0}, 401.2},
        {1, 2, {35.0, 1.0, 2.0}, 400.8},  {2, 1, {45.0, 0.75, 2.0}, 401.0}, {2, 2, {35.0, 1.25, 2.0}, 401.0},
        {3, 1, {40.0, 0.75, 2.5}, 401.0}, {3, 2, {40.0, 1.25, 1.5}, 401.0},
    };
    for (const Case& c : cases) {
        // Set again for each case, so that the elevation always starts from 401 before task type 1
        // adds or subtracts 0.2.
        setout().getTargetPoint() = CZ3DCoordinate(2001.0, 5040.0, 401.0);
        std::unique_ptr<CSOMeasJob> measJob = job(c.type, target);
        // Gives the job a result, so that the check for cleared results after the advance has
        // something to clear.
        measJob->setMeasuredPoint(absolute(40.0, 1.0, 2.0));
        ASSERT_TRUE(measJob->startNextPoint(c.direction));
        const std::string what =
            "task type " + std::to_string(c.type) + ", direction " + std::to_string(c.direction);
        expectAxis(axisOf(measJob->getTargetTunnelPoint()), c.expected, what);
        EXPECT_NEAR(measJob->getTargetPoint().Elevation().Double(), c.elevation, kExact) << what;
        EXPECT_FALSE(measJob->isMeasuredValid()) << what << ": results cleared";
        // Mode 0 keeps the direction.
        ASSERT_TRUE(measJob->startNextPoint(0));
        // Two equal advances are expected: from 40 to 45 and on to 50, or down to 35 and 30. Task
        // type 3 stays at 40.
        EXPECT_NEAR(measJob->getTargetTunnelPoint().getStationing(),
                    target.stationing + 2.0 * (c.expected.stationing - target.stationing), kExact)
            << what;
    }
    // Task type 5 moves its offsets.
    std::unique_ptr<CSOMeasJob> line = lineJob(CZ3DCoordinate(0, 0, 0), CZ3DCoordinate(0, 10, 0), 0.5, 0.5);
    ASSERT_TRUE(line->startNextPoint(2));
    // Backward subtracts the line steps from the offsets: 0.5 - 1.5 = -1.0 and 0.5 - (-1.0) = 1.5.
    // The position along the line stays 0.
    expectAxis(axisOf(line->getTargetTunnelPoint()), {0.0, -1.0, 1.5}, "task type 5 backward");
    EXPECT_EQ(line->getLineOffsetX(), -1.0);
    // Task type 4 has no next point and keeps its target.
    setout().getTargetPoint() = CZ3DCoordinate(2001.0, 5040.0, 401.0);
    std::unique_ptr<CSOMeasJob> point = job(4);
    EXPECT_FALSE(point->startNextPoint(1));
    EXPECT_EQ(point->getTargetPoint().North().Double(), 5040.0);
    EXPECT_EQ(point->getTargetPoint().Elevation().Double(), 401.0);
}

TEST_F(SetoutMeasJobTest, ANextPointBeforeInitialisingChangesNothing) {
    setout().setTaskType(0);
    setout().setStationingStep(5.0);
    setout().setTargetStationing(40.0);
    CSOMeasJob measJob;
    // The refused call must not remember its backward direction either, which the advance to 45
    // further down proves.
    EXPECT_FALSE(measJob.startNextPoint(2));
    EXPECT_EQ(measJob.getTargetTunnelPoint().getStationing(), 0.0);
    // The count is -1 until the job is initialised; after that it counts up from 0.
    EXPECT_EQ(measJob.getIterationCount(), -1);
    // Without a model it is reported and stays uninitialised.
    EXPECT_TRUE(measJob.initialize(nullptr));
    EXPECT_FALSE(measJob.isInitialized());
    // Assertions are looked up by the text of their expression, so renaming the checked parameter
    // would break this line.
    EXPECT_EQ(assertionsOf("pModel"), 1u);
    EXPECT_FALSE(measJob.startNextPoint(1));
    ASSERT_TRUE(measJob.initialize(&model()));
    // Mode 0 keeps the current direction, which is forward for a new job: 40 + 5 = 45.
    ASSERT_TRUE(measJob.startNextPoint(0));
    EXPECT_EQ(measJob.getTargetTunnelPoint().getStationing(), 45.0) << "still forward";
    // A direction mode of its own is reported and keeps the direction.
    EXPECT_TRUE(measJob.startNextPoint(7));
    EXPECT_EQ(measJob.getTargetTunnelPoint().getStationing(), 50.0);
    EXPECT_EQ(assertionsOf("false"), 1u);
}

TEST_F(SetoutMeasJobTest, TwoIterationsMeanThreeMeasurementsOfAPointThatStaysOff) {
    setout().getJobConfig().setNumberOfIterations(2);
    std::unique_ptr<CSOMeasJob> measJob = job(0);
    int measurements = 0;
    // Measure, check, then iterate: the count is 0, 1 and 2 at the three checks, and at 2 no
    // iteration is left. Checking before nextIteration() is what makes the measurements one more
    // than the iterations.
    for (;;) {
        ++measurements;
        // Always a metre off in stationing.
        measJob->setMeasuredPoint(absolute(41.0, 3.0, 1.0));
        if (measJob->isWithinTolerance() || !measJob->hasMoreIterations()) {
            break;
        }
        // Moves only the free axis X to the measured 3.0. The target stationing stays 40, so the
        // next point at 41 is again a metre off.
        measJob->nextIteration();
    }
    EXPECT_EQ(measurements, 3);
    EXPECT_EQ(measJob->getIterationCount(), 2);
    measJob->resetIterations();
    EXPECT_TRUE(measJob->hasMoreIterations());
}

TEST_F(SetoutMeasJobTest, WaitTimeAndAutomaticAdvanceFollowTheJobConfiguration) {
    setout().getJobConfig().setWaitTime(3);
    setout().setStationingStep(5.0);
    struct Case {
        ORXApplicationsData::TOperationMode::Type mode;
        int type;
        bool autoAdvance;
    };
    // Automatic advance needs both the automatic mode and a task type with steps; task type 4 has
    // none, so it stays off there.
    const Case cases[] = {{ORXApplicationsData::TOperationMode::Automatic, 0, true},
                          {ORXApplicationsData::TOperationMode::Manual, 0, false},
                          {ORXApplicationsData::TOperationMode::Automatic, 4, false}};
    for (const Case& c : cases) {
        setout().getJobConfig().setOperationMode(c.mode);
        std::unique_ptr<CSOMeasJob> measJob = job(c.type);
        EXPECT_EQ(measJob->isAutoAdvance(), c.autoAdvance) << c.type;
        EXPECT_EQ(measJob->isAxisIndependent(), c.type == 4) << c.type;
        // The reset returns the configured wait time and must run before the countdown, which then
        // goes from 3 to 2.
        EXPECT_EQ(measJob->resetWaitTime(), 3);
        measJob->decrementWaitTime();
        EXPECT_EQ(measJob->getWaitRemaining(), 2);
    }
}

} // namespace
} // namespace app_test
