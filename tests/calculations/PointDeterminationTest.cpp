// The exported point determination as the station setup uses it: defaults, ids, tolerances and
// the minimum count, a station-setup scene (the seed is printed), reset, and input that is not a
// number.

#include "CalculationsTestSupport.h"
#include "StationScene.h"

#include "PointDetermination.h"

#include <string>
#include <vector>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

// Checks how measurements taken from one station are assigned to known fix points. A typical test
// fills a PointDetermination through addPoint and addMeasurement, sets its tolerances, runs the
// strict or the robust determination and asks for the fix point behind each measurement id.
// StationSetup derives its measurements from known targets, so the right assignment is known
// beforehand. ExpectDefaults serves the new and the reset object alike, which holds both to the
// same state.
void ExpectDefaults(const PointDetermination& pd) {
    EXPECT_EQ(pd.getNumPoints(), 0u);
    EXPECT_EQ(pd.getNumMeasurements(), 0u);
    EXPECT_EQ(pd.getToleranceDistanceDifference(), 0.05);
    EXPECT_EQ(pd.getToleranceHeightDifference(), 0.02);
    EXPECT_EQ(pd.getToleranceTilt(), 80.0);
    EXPECT_EQ(pd.getMinNumberOfFixPointMeasurementsRequired(), 3);
    // After a reset this also shows that the old assignment is gone, since M1 took part in a
    // successful determination before.
    EXPECT_EQ(pd.getFixPointIdForMeasurementId(L"M1"), L"");
    EXPECT_FALSE(pd.isBestSolutionSignificantlyBetter());
}

// Six fix points around a station at (2000, 5000, 300) with orientation 1.9, and which of them
// the four measurements M1 to M4 hit.
struct StationSetup {
    Point3D station{2000.0, 5000.0, 300.0};
    double kappa = 1.9;
    std::vector<std::pair<std::wstring, Point3D>> fixPoints{
        {L"FP1", {2031.2, 5012.7, 301.4}}, {L"FP2", {1985.3, 5040.1, 298.2}},
        {L"FP3", {1962.8, 4981.6, 303.9}}, {L"FP4", {2010.4, 4955.3, 299.1}},
        {L"FP5", {2050.6, 4990.2, 305.5}}, {L"FP6", {1990.1, 5075.8, 296.7}}};
    // The numbers differ within each pair, so an assignment by list order would fail. FP2 and FP5
    // are hit by no measurement and have to be left over.
    std::vector<std::pair<std::wstring, std::wstring>> hits{
        {L"M1", L"FP3"}, {L"M2", L"FP1"}, {L"M3", L"FP6"}, {L"M4", L"FP4"}};

    // Looks the id up by a linear search. An unknown id gives the station itself, which would turn
    // a mistyped hit into a measurement of no length, so each id in hits must also stand in
    // fixPoints. The reference lives only as long as this object.
    const Point3D& place(const std::wstring& id) const {
        for (const auto& f : fixPoints) {
            if (f.first == id) {
                return f.second;
            }
        }
        return station;
    }

    // As the station setup does: all measurements first, then all fix points.
    void fill(PointDetermination& pd) const {
        for (const auto& h : hits) {
            // The station and kappa go into the measured values only; pd never receives them and
            // has to find the targets from the measurements alone.
            const MeasurementPolar m = Measure(station, kappa, place(h.second));
            pd.addMeasurement(h.first, m.horAngle, m.verAngle, m.slopeDist);
        }
        for (const auto& f : fixPoints) {
            pd.addPoint(f.first, f.second.x, f.second.y, f.second.z);
        }
    }
};

TEST(PointDetermination, ANewObjectHoldsNothingAndTheDefaults) {
    const PointDetermination pd;
    ExpectDefaults(pd);
}

TEST(PointDetermination, IdsMustBeGivenAndUniqueWithinEachList) {
    PointDetermination pd;
    EXPECT_FALSE(pd.addPoint(L"", 1.0, 2.0, 3.0));
    EXPECT_TRUE(pd.addPoint(L"A", 1.0, 2.0, 3.0));
    EXPECT_FALSE(pd.addPoint(L"A", 4.0, 5.0, 6.0));
    EXPECT_EQ(pd.getNumPoints(), 1u);
    EXPECT_FALSE(pd.addMeasurement(L"", 0.1, 1.5, 10.0));
    // The same id once in each list.
    EXPECT_TRUE(pd.addMeasurement(L"A", 0.1, 1.5, 10.0));
    // A refused duplicate must not count: of the four calls only A and B are taken, hence the
    // count of two below.
    EXPECT_FALSE(pd.addMeasurement(L"A", 0.2, 1.5, 11.0));
    EXPECT_TRUE(pd.addMeasurement(L"B", 0.2, 1.5, 11.0));
    EXPECT_EQ(pd.getNumMeasurements(), 2u);
    EXPECT_EQ(pd.getNumPoints(), 1u);
}

TEST(PointDetermination, ToleranceSettersKeepTheOldValueForNoTolerance) {
    using Set = void (PointDetermination::*)(double);
    using Get = double (PointDetermination::*)() const;
    // The setter and getter are member pointers, so one loop covers all three tolerances. Zero is
    // a valid tolerance and is stored; negative values, NaN and infinity leave the previous value
    // in place.
    struct Case {
        Set set;
        Get get;
        double value;
        double expected;
    };
    // Differs from the defaults 0.05, 0.02 and 80.0 and from each value tried, so a setter that
    // fell back to its default or stored the bad value would be noticed.
    const double before = 0.5;
    const Case cases[] = {
        {&PointDetermination::setToleranceDistanceDifference,
         &PointDetermination::getToleranceDistanceDifference, -1.0, before},
        {&PointDetermination::setToleranceDistanceDifference,
         &PointDetermination::getToleranceDistanceDifference, 0.0, 0.0},
        {&PointDetermination::setToleranceDistanceDifference,
         &PointDetermination::getToleranceDistanceDifference, 0.1, 0.1},
        {&PointDetermination::setToleranceDistanceDifference,
         &PointDetermination::getToleranceDistanceDifference, kNaN, before},
        {&PointDetermination::setToleranceHeightDifference, &PointDetermination::getToleranceHeightDifference,
         -0.01, before},
        {&PointDetermination::setToleranceHeightDifference, &PointDetermination::getToleranceHeightDifference,
         0.0, 0.0},
        {&PointDetermination::setToleranceHeightDifference, &PointDetermination::getToleranceHeightDifference,
         kInf, before},
        {&PointDetermination::setToleranceTilt, &PointDetermination::getToleranceTilt, -5.0, before},
        {&PointDetermination::setToleranceTilt, &PointDetermination::getToleranceTilt, 0.0, 0.0},
        {&PointDetermination::setToleranceTilt, &PointDetermination::getToleranceTilt, 1.0, 1.0},
        {&PointDetermination::setToleranceTilt, &PointDetermination::getToleranceTilt, kNaN, before},
    };
    for (const Case& c : cases) {
        PointDetermination pd;
        (pd.*c.set)(before);
        (pd.*c.set)(c.value);
        EXPECT_EQ((pd.*c.get)(), c.expected) << "value " << c.value;
    }
}

TEST(PointDetermination, TheMinimumCountIsAtLeastThree) {
    // Pairs of the value set and the value read back. Each case starts from the default of 3, so 1
    // and -7 end at 3, while 5 is taken as given.
    const int cases[][2] = {{1, 3}, {-7, 3}, {3, 3}, {5, 5}};
    for (const auto& c : cases) {
        PointDetermination pd;
        pd.setMinNumberOfFixPointMeasurementsRequired(c[0]);
        EXPECT_EQ(pd.getMinNumberOfFixPointMeasurementsRequired(), c[1]) << c[0];
    }
}

TEST(PointDetermination, TwoMeasurementsOfTwoFixPointsAreNotEnough) {
    PointDetermination pd;
    pd.addPoint(L"A", 0.0, 10.0, 0.0);
    pd.addPoint(L"B", 10.0, 0.0, 0.0);
    // Seen from the origin both measurements hit exactly: angle 0 and distance 10 lead to A, a
    // quarter turn and distance 10 to B. The refusal therefore comes from the count, two against
    // the minimum of three, and not from a poor fit.
    pd.addMeasurement(L"1", 0.0, kPi / 2.0, 10.0);
    pd.addMeasurement(L"2", kPi / 2.0, kPi / 2.0, 10.0);
    EXPECT_FALSE(pd.determineMeasuredPointsStrict());
    EXPECT_FALSE(pd.determineMeasuredPointsRobust());
    EXPECT_EQ(pd.getFixPointIdForMeasurementId(L"1"), L"");
}

TEST(PointDetermination, TheStationSetupSceneIsIdentified) {
    const StationSetup setup;
    PointDetermination pd;
    // Wider than the defaults for distance and height but much tighter for the tilt, 1.0 instead
    // of 80.0.
    pd.setToleranceDistanceDifference(0.1);
    pd.setToleranceHeightDifference(0.05);
    pd.setToleranceTilt(1.0);
    setup.fill(pd);
    ASSERT_TRUE(pd.determineMeasuredPointsStrict());
    for (const auto& h : setup.hits) {
        EXPECT_EQ(pd.getFixPointIdForMeasurementId(h.first), h.second);
    }
    // FP1 is a fix point that was hit, but not a measurement id; the lookup goes by measurement
    // ids only.
    EXPECT_EQ(pd.getFixPointIdForMeasurementId(L"FP1"), L"");
    EXPECT_TRUE(pd.isBestSolutionSignificantlyBetter());
}

TEST(PointDetermination, ResetRestoresANewObject) {
    const StationSetup setup;
    PointDetermination pd;
    setup.fill(pd);
    pd.setToleranceDistanceDifference(0.2);
    pd.setToleranceHeightDifference(0.1);
    pd.setToleranceTilt(2.0);
    // Equal to the number of measurements in the scene, so the success below needs all four of
    // them. The setters run after fill here, which shows that settings may follow the data.
    pd.setMinNumberOfFixPointMeasurementsRequired(4);
    ASSERT_TRUE(pd.determineMeasuredPointsStrict());
    pd.reset();
    ExpectDefaults(pd);
    // The points and measurements went with the reset, so there is nothing left to determine.
    EXPECT_FALSE(pd.determineMeasuredPointsStrict());
}

TEST(PointDetermination, ValuesThatAreNotNumbersMatchNothingAndEnd) {
    // One value of one target spoilt: a measurement value, or the height of the fix point it hit.
    enum Field { HorAngle, VerAngle, SlopeDist, FixHeight };
    struct Case {
        std::size_t target;
        Field field;
        double value;
    };
    // Each of the four targets is spoilt at least once, so the outcome does not hang on the
    // position of the bad one in the list.
    const Case cases[] = {{0, HorAngle, kNaN},
                          {1, VerAngle, kNaN},
                          {2, SlopeDist, kNaN},
                          {1, SlopeDist, kInf},
                          {3, FixHeight, kNaN}};
    for (const Case& c : cases) {
        // Field is an unscoped enum and converts to a number here, from 0 for HorAngle to 3 for
        // FixHeight.
        SCOPED_TRACE("target " + std::to_string(c.target) + ", field " + std::to_string(c.field));
        const StationSetup setup;
        PointDetermination pd;
        for (std::size_t i = 0; i < setup.hits.size(); ++i) {
            MeasurementPolar m = Measure(setup.station, setup.kappa, setup.place(setup.hits[i].second));
            // The conditional picks the member to overwrite. For FixHeight it ends at slopeDist
            // and assigns that value to itself, so the measurement stays intact and only the fix
            // point is spoilt further down.
            if (i == c.target) {
                (c.field == HorAngle   ? m.horAngle
                 : c.field == VerAngle ? m.verAngle
                                       : m.slopeDist) = c.field == FixHeight ? m.slopeDist : c.value;
            }
            pd.addMeasurement(setup.hits[i].first, m.horAngle, m.verAngle, m.slopeDist);
        }
        for (const auto& f : setup.fixPoints) {
            // For target 3 this is FP4, the point M4 hit; its plan coordinates stay valid.
            const bool spoilt = c.field == FixHeight && f.first == setup.hits[c.target].second;
            pd.addPoint(f.first, f.second.x, f.second.y, spoilt ? c.value : f.second.z);
        }
        // A single unusable target makes the strict method fail as a whole. Three good ones
        // remain, exactly the default minimum, which is why the robust method can still succeed on
        // the same object.
        EXPECT_FALSE(pd.determineMeasuredPointsStrict());
        // The robust method leaves the spoilt target out and identifies the others.
        ASSERT_TRUE(pd.determineMeasuredPointsRobust());
        for (std::size_t i = 0; i < setup.hits.size(); ++i) {
            EXPECT_EQ(pd.getFixPointIdForMeasurementId(setup.hits[i].first),
                      i == c.target ? L"" : setup.hits[i].second)
                << "measurement " << i;
        }
    }
}

} // namespace
