// The point search behind the point determination: synthetic scenes from a station and an
// orientation (the seed is printed), the robust search leaving out a measurement that hit nothing,
// a second determination, the refusals, the cut-off on a grid with many equal distances, and the
// significance test of the best solution.

#include "CalculationsTestSupport.h"
#include "StationScene.h"

#include "station/PointDeterminationImpl.h"
#include "station/PointDeterminationSolver.h"

#include <string>
#include <vector>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

constexpr double kExactScore = 1e-12;

struct Scene {
    std::vector<NamedPoint3D> fixPoints;
    // The measurement ids and the fix point each one hit ("" for none).
    std::vector<NamedMeasurementPolar> measurements;
    std::vector<std::wstring> hit;
};

// Fix points scattered over 120 m, a station among them and targets measured exactly.
Scene RandomScene(Random& random, int fixCount, int targetCount) {
    Scene scene;
    for (int i = 0; i < fixCount; ++i) {
        scene.fixPoints.emplace_back(Id(L"P", 100 + i), Point3D(1000.0 + random.Uniform(-60.0, 60.0),
                                                                2000.0 + random.Uniform(-60.0, 60.0),
                                                                400.0 + random.Uniform(-5.0, 5.0)));
    }
    const Point3D station(1000.0 + random.Uniform(-20.0, 20.0), 2000.0 + random.Uniform(-20.0, 20.0), 401.5);
    const double kappa = random.Uniform(0.0, 2.0 * kPi);
    for (int t = 0; t < targetCount; ++t) {
        const NamedPoint3D& f = scene.fixPoints[static_cast<std::size_t>(t * 2)];
        scene.measurements.emplace_back(Id(L"M", t + 1),
                                        Measure(station, kappa, Point3D(f.X(), f.Y(), f.Z())));
        scene.hit.push_back(f.Name());
    }
    return scene;
}

void Fill(PointDeterminationImpl& impl, const Scene& scene) {
    for (const NamedMeasurementPolar& m : scene.measurements) {
        impl.addMeasurement(m.Name(), m.HorAngle(), m.VerAngle(), m.SlopeDist());
    }
    for (const NamedPoint3D& f : scene.fixPoints) {
        impl.addPoint(f.Name(), f.X(), f.Y(), f.Z());
    }
}

void ExpectAssignments(const PointDeterminationImpl& impl, const Scene& scene) {
    for (std::size_t i = 0; i < scene.measurements.size(); ++i) {
        EXPECT_EQ(impl.getFixPointIdForMeasurementId(scene.measurements[i].Name()), scene.hit[i])
            << "measurement " << i;
    }
}

// Both lists in a new random order; the hit list follows the measurements.
void Reorder(Random& random, Scene& scene) {
    Shuffle(random, scene.fixPoints);
    std::vector<std::size_t> order(scene.measurements.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    Shuffle(random, order);
    Scene reordered;
    for (const std::size_t i : order) {
        reordered.measurements.push_back(scene.measurements[i]);
        reordered.hit.push_back(scene.hit[i]);
    }
    scene.measurements = reordered.measurements;
    scene.hit = reordered.hit;
}

TEST(PointDeterminationSearch, StrictAssignsEveryMeasurementWhateverTheOrder) {
    Random random;
    for (int sample = 0; sample < 10; ++sample) {
        Scene scene = RandomScene(random, 14, 3 + sample % 4);
        for (int order = 0; order < 4; ++order) {
            Reorder(random, scene);
            PointDeterminationImpl impl;
            Fill(impl, scene);
            ASSERT_TRUE(impl.determineMeasuredPointsStrict()) << "sample " << sample;
            ExpectAssignments(impl, scene);
            EXPECT_LT(impl.solutions().front().score[0], kExactScore);
            EXPECT_EQ(impl.solutions().front().score[1], 0.0);
            EXPECT_EQ(impl.solutions().front().score[2], 0.0);
            EXPECT_EQ(impl.getFixPointIdForMeasurementId(L"never added"), L"");
        }
    }
}

TEST(PointDeterminationSearch, RobustLeavesOutTheMeasurementThatHitNoFixPoint) {
    Random random;
    for (int sample = 0; sample < 8; ++sample) {
        Scene scene = RandomScene(random, 12, 3);
        // A target half a kilometre from every fix point: no fix distance comes near its distances.
        scene.measurements.emplace_back(L"X", MeasurementPolar(random.Uniform(0.0, 6.0), 1.2, 500.0));
        scene.hit.push_back(L"");
        Reorder(random, scene);

        PointDeterminationImpl impl;
        Fill(impl, scene);
        EXPECT_FALSE(impl.determineMeasuredPointsStrict());
        EXPECT_EQ(impl.getFixPointIdForMeasurementId(L"X"), L"");
        ASSERT_TRUE(impl.determineMeasuredPointsRobust()) << "sample " << sample;
        ExpectAssignments(impl, scene);
    }
}

TEST(PointDeterminationSearch, ASecondDeterminationReplacesTheSolutionsOfTheFirst) {
    Random random;
    const Scene scene = RandomScene(random, 12, 4);
    PointDeterminationImpl impl;
    Fill(impl, scene);
    ASSERT_TRUE(impl.determineMeasuredPointsStrict());
    const std::size_t count = impl.solutions().size();
    ASSERT_TRUE(impl.determineMeasuredPointsRobust());
    EXPECT_EQ(impl.solutions().size(), count);
    // A determination that finds nothing leaves no solution of an earlier one to read.
    impl.setToleranceDistanceDifference(0.0);
    EXPECT_FALSE(impl.determineMeasuredPointsStrict());
    EXPECT_TRUE(impl.solutions().empty());
    EXPECT_EQ(impl.getFixPointIdForMeasurementId(scene.measurements.front().Name()), L"");
}

TEST(PointDeterminationSearch, TooFewPointsAreRefusedWithoutEnumeration) {
    Random random;
    const Scene scene = RandomScene(random, 6, 3);
    PointDeterminationSolver solver;
    std::vector<NamedPoint3D> measured;
    for (const NamedMeasurementPolar& m : scene.measurements) {
        measured.emplace_back(m.Name(), Utilities::convertToLocalCoordinates(
                                            MeasurementPolar(m.HorAngle(), m.VerAngle(), m.SlopeDist())));
    }
    solver.setMeasuredPoints(measured);
    solver.setFixPoints({scene.fixPoints[0], scene.fixPoints[2]});
    EXPECT_FALSE(solver.solve());
    EXPECT_EQ(solver.assignmentsTested(), 0u);
    EXPECT_EQ(solver.assignmentsWithoutCutOff(), 0.0);

    solver.setFixPoints(scene.fixPoints);
    solver.setMeasuredPoints({measured[0], measured[1]});
    EXPECT_FALSE(solver.solve());
    EXPECT_EQ(solver.assignmentsTested(), 0u);

    // With every point, the same solver finds them; with a distance tolerance of 0 nothing
    // passes the strict candidate test.
    solver.setMeasuredPoints(measured);
    EXPECT_TRUE(solver.solve());
    solver.setToleranceDistanceDifference(0.0);
    EXPECT_FALSE(solver.solve());
    EXPECT_EQ(solver.assignmentsTested(), 0u);
}

TEST(PointDeterminationSearch, AGridOfEqualDistancesIsSearchedWithoutTryingEveryCombination) {
    // 6 x 6 x 3 fix points 5 m apart; ten of them around the middle measured exactly from a
    // levelled instrument, with the station setup's tolerances.
    Scene scene;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            for (int k = 0; k < 3; ++k) {
                scene.fixPoints.emplace_back(Id(L"G", 100 * i + 10 * j + k),
                                             Point3D(5.0 * i, 5.0 * j, 5.0 * k));
            }
        }
    }
    const Point3D station(12.3, 8.9, 6.1);
    const int chosen[] = {46, 25, 61, 39, 47, 22, 63, 49, 80, 27};
    std::vector<NamedPoint3D> measured;
    for (const int c : chosen) {
        const NamedPoint3D& f = scene.fixPoints[static_cast<std::size_t>(c)];
        measured.emplace_back(L"M" + f.Name().substr(1), Utilities::convertToLocalCoordinates(Measure(
                                                             station, 0.8, Point3D(f.X(), f.Y(), f.Z()))));
    }
    PointDeterminationSolver solver;
    solver.setToleranceDistanceDifference(0.1);
    solver.setToleranceHeightDifference(0.05);
    solver.setToleranceTilt(1.0);
    solver.setFixPoints(scene.fixPoints);
    solver.setMeasuredPoints(measured);
    ASSERT_TRUE(solver.solve());
    // Every combination of the candidate lists would be tens of billions of estimates.
    EXPECT_GT(solver.assignmentsWithoutCutOff(), 1e10);
    EXPECT_LT(solver.assignmentsTested(), 1000u);
    // The grid's turns about the vertical and its shifts fit as exactly as the true assignment,
    // which is among the solutions.
    bool foundTrue = false;
    for (const PointDeterminationSolver::DeterminationSolution& s : solver.solutions()) {
        bool isTrue = true;
        for (const auto& entry : s.assignment) {
            isTrue = isTrue && entry.second.Name() == L"G" + entry.first.Name().substr(1);
        }
        foundTrue = foundTrue || isTrue;
        EXPECT_LT(s.score[0], kExactScore);
    }
    EXPECT_TRUE(foundTrue);
}

// --- The significance test of the best solution -------------------------------------------------

struct Place {
    double x;
    double y;
    double z;
};

struct Entry {
    const wchar_t* measurement;
    const wchar_t* fix;
    Place place;
};

PointDeterminationImpl::DeterminationSolution Solution(double score, const std::vector<Entry>& entries) {
    PointDeterminationImpl::DeterminationSolution solution;
    solution.score[0] = score;
    for (const Entry& e : entries) {
        solution.assignment.emplace(NamedMeasurementPolar(e.measurement, MeasurementPolar()),
                                    NamedPoint3D(e.fix, Point3D(e.place.x, e.place.y, e.place.z)));
    }
    return solution;
}

TEST(PointDeterminationSignificance, FollowsItsStepsInOrder) {
    const Place a{0.0, 0.0, 0.0};
    const Place b{10.0, 0.0, 0.0};
    const Place c{0.0, 10.0, 0.0};
    const Place cNear{0.0, 10.0009, 0.0};
    const Place cFar{0.0, 10.002, 0.0};
    const auto best = Solution(0.0, {{L"1", L"A", a}, {L"2", L"B", b}, {L"3", L"C", c}});
    struct Case {
        const char* name;
        std::vector<PointDeterminationImpl::DeterminationSolution> solutions;
        bool significant;
    };
    const Case cases[] = {
        {"no solution", {}, false},
        {"the best assigns nothing", {Solution(0.0, {})}, false},
        {"a single solution", {best}, true},
        {"the second scores worse by more than 0.01", {best, Solution(0.0101, {{L"1", L"B", b}})}, true},
        {"the second scores worse by exactly 0.01, elsewhere",
         {best, Solution(0.01, {{L"1", L"B", b}, {L"2", L"A", a}, {L"3", L"C", c}})},
         false},
        {"close scores, the same assignment",
         {best, best, Solution(0.004, {{L"1", L"A", a}, {L"2", L"B", b}, {L"3", L"C", c}})},
         true},
        {"close scores, other ids at the same places",
         {best, Solution(0.001, {{L"1", L"A2", a}, {L"2", L"B2", b}, {L"3", L"C2", cNear}})},
         true},
        {"close scores, one fix point 2 mm away",
         {best, Solution(0.001, {{L"1", L"A", a}, {L"2", L"B", b}, {L"3", L"C", cFar}})},
         false},
        {"close scores, a measurement fewer",
         {best, Solution(0.001, {{L"1", L"A", a}, {L"2", L"B", b}})},
         false},
        {"close scores, another measurement",
         {best, Solution(0.001, {{L"1", L"A", a}, {L"2", L"B", b}, {L"4", L"C", c}})},
         false},
        {"the third solution differs",
         {best, best, Solution(0.002, {{L"1", L"C", c}, {L"2", L"B", b}, {L"3", L"A", a}})},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointDeterminationImpl::isSignificantlyBetter(c.solutions), c.significant) << c.name;
    }
    // Without fix points (and so without solutions) the answer is false.
    EXPECT_FALSE(PointDeterminationImpl().isBestSolutionSignificantlyBetter());
}

TEST(PointDeterminationSignificance, ASymmetricLayoutHasNoSignificantlyBetterSolution) {
    // A square of fix points measured from its centre: four turns fit equally well.
    PointDeterminationImpl impl;
    const Point3D corners[] = {
        {10.0, 10.0, 0.0}, {10.0, -10.0, 0.0}, {-10.0, -10.0, 0.0}, {-10.0, 10.0, 0.0}};
    for (int i = 0; i < 4; ++i) {
        impl.addPoint(Id(L"S", i), corners[i].x, corners[i].y, corners[i].z);
        const MeasurementPolar m = Measure(Point3D(0.0, 0.0, 1.0), 0.25, corners[i]);
        impl.addMeasurement(Id(L"M", i), m.horAngle, m.verAngle, m.slopeDist);
    }
    ASSERT_TRUE(impl.determineMeasuredPointsStrict());
    EXPECT_EQ(impl.solutions().size(), 4u);
    EXPECT_FALSE(impl.isBestSolutionSignificantlyBetter());
}

} // namespace
