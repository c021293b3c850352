// The library's point search against the plain reference (every combination enumerated, the
// robust queue with its repeats): on small random, symmetric and grid layouts, strict and robust
// with one and two outliers, both give the same success, the same solutions in the same order and
// the same scores. The scenes are random; the seed is printed.

#include "CalculationsTestSupport.h"
#include "ReferencePointSearch.h"
#include "StationScene.h"

#include "station/PointDeterminationImpl.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

using Solutions = std::vector<PointDeterminationImpl::DeterminationSolution>;

// The most assignments the plain enumeration may hand to the estimate in one scene.
constexpr std::uint64_t kBudget = 2500;

std::vector<Point3D> RandomLayout(Random& random) {
    std::vector<Point3D> points;
    for (int i = 0; i < 30; ++i) {
        points.emplace_back(random.Uniform(-40.0, 40.0), random.Uniform(-40.0, 40.0),
                            random.Uniform(-4.0, 4.0));
    }
    return points;
}

// Two hexagons one above the other and the point between their centres: six turns about the
// vertical carry the layout onto itself.
std::vector<Point3D> SymmetricLayout(Random&) {
    std::vector<Point3D> points;
    for (const double z : {0.0, 4.0}) {
        for (int k = 0; k < 6; ++k) {
            points.emplace_back(15.0 * std::sin(k * kPi / 3.0), 15.0 * std::cos(k * kPi / 3.0), z);
        }
    }
    points.emplace_back(0.0, 0.0, 2.0);
    return points;
}

// A grid of 3 x 3 x 2 points, 5 m apart: many equal distances.
std::vector<Point3D> GridLayout(Random&) {
    std::vector<Point3D> points;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 2; ++k) {
                points.emplace_back(5.0 * i, 5.0 * j, 5.0 * k);
            }
        }
    }
    return points;
}

struct Scene {
    std::vector<NamedPoint3D> fixPoints;
    std::vector<NamedMeasurementPolar> measurements;
};

// Measures `targets` fix points (each coordinate off by up to the noise) and `outliers` places that
// are none, in random order, from a random station whose instrument leans by the tilt; ids are numbered so
// that their order differs from the order of the lists.
Scene MakeScene(Random& random, const std::vector<Point3D>& layout, int targets, int outliers, double noise,
                double tilt) {
    Scene scene;
    std::vector<int> numbers(layout.size());
    std::iota(numbers.begin(), numbers.end(), 10);
    Shuffle(random, numbers);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        scene.fixPoints.emplace_back(Id(L"F", numbers[i]), layout[i]);
    }
    const Point3D station(random.Uniform(-10.0, 10.0), random.Uniform(-10.0, 10.0), random.Uniform(0.0, 3.0));
    const double kappa = random.Uniform(0.0, 2.0 * kPi);

    std::vector<std::size_t> chosen(layout.size());
    std::iota(chosen.begin(), chosen.end(), std::size_t(0));
    Shuffle(random, chosen);
    std::vector<Point3D> places;
    for (int t = 0; t < targets; ++t) {
        const Point3D& p = layout[chosen[static_cast<std::size_t>(t)]];
        places.emplace_back(p.x + random.Uniform(-noise, noise), p.y + random.Uniform(-noise, noise),
                            p.z + random.Uniform(-noise, noise));
    }
    for (int o = 0; o < outliers; ++o) {
        const Point3D& p = layout[chosen[static_cast<std::size_t>(targets + o)]];
        places.emplace_back(p.x + random.Uniform(1.0, 3.0) * random.Sign(), p.y + random.Uniform(1.0, 3.0),
                            p.z + random.Uniform(-1.0, 1.0));
    }
    Shuffle(random, places);
    std::vector<int> ids(places.size());
    std::iota(ids.begin(), ids.end(), 1);
    Shuffle(random, ids);
    for (std::size_t i = 0; i < places.size(); ++i) {
        scene.measurements.emplace_back(Id(L"M", ids[i]), MeasureTilted(station, kappa, tilt, places[i]));
    }
    return scene;
}

::testing::AssertionResult SameSolutions(const Solutions& found, const Solutions& expected) {
    if (found.size() != expected.size()) {
        return ::testing::AssertionFailure() << found.size() << " solutions, expected " << expected.size();
    }
    for (std::size_t s = 0; s < found.size(); ++s) {
        if (found[s].score != expected[s].score ||
            found[s].assignment.size() != expected[s].assignment.size()) {
            return ::testing::AssertionFailure() << "solution " << s << ": score " << found[s].score[0]
                                                 << ", expected " << expected[s].score[0];
        }
        auto e = expected[s].assignment.begin();
        for (const auto& entry : found[s].assignment) {
            const bool same = entry.first.Name() == e->first.Name() &&
                              entry.first.HorAngle() == e->first.HorAngle() &&
                              entry.first.VerAngle() == e->first.VerAngle() &&
                              entry.first.SlopeDist() == e->first.SlopeDist() &&
                              entry.second.Name() == e->second.Name() && entry.second.X() == e->second.X() &&
                              entry.second.Y() == e->second.Y() && entry.second.Z() == e->second.Z();
            if (!same) {
                return ::testing::AssertionFailure()
                       << "solution " << s << " differs at measurement "
                       << std::string(entry.first.Name().begin(), entry.first.Name().end());
            }
            ++e;
        }
    }
    return ::testing::AssertionSuccess();
}

struct Method {
    const char* name;
    int outliers;
    bool robust;
};

// Exact, noisy, slightly tilted and tilted beyond one degree.
struct Variant {
    int measurements;
    double noise;
    double tilt;
};

struct Tolerances {
    double distance;
    double height;
    double tilt;
};

using LayoutMaker = std::vector<Point3D> (*)(Random&);

// Scenes on one kind of layout, every method with both sets of tolerances and every variant.
void CompareWithThePlainEnumeration(const char* layoutName, LayoutMaker makeLayout, int mostMeasurements) {
    Random random;
    const struct {
        const char* name;
        LayoutMaker make;
    } layouts[] = {{layoutName, makeLayout}};
    const Method methods[] = {
        {"strict", 0, false}, {"robust, one outlier", 1, true}, {"robust, two outliers", 2, true}};
    const Tolerances tolerances[] = {{0.05, 0.02, 80.0}, {0.1, 0.05, 1.0}};
    const Variant variants[] = {
        {4, 0.0, 0.0}, {5, 0.01, 0.0}, {6, 0.0, 0.5 * kPi / 180.0}, {5, 0.0, 2.0 * kPi / 180.0}};

    int scenes = 0;
    int solved = 0;
    int several = 0;
    int redrawn = 0;
    for (const auto& layout : layouts) {
        for (const Method& method : methods) {
            for (const Tolerances& t : tolerances) {
                for (const Variant& variant : variants) {
                    const int total =
                        std::min(std::max(variant.measurements, 3 + method.outliers), mostMeasurements);
                    const ReferenceSettings settings{t.distance, t.height, t.tilt, 3, kBudget};
                    // A scene whose plain enumeration is too long for a unit test is drawn again.
                    Scene scene;
                    ReferenceResult expected;
                    for (int draw = 0; draw < 10; ++draw) {
                        scene = MakeScene(random, layout.make(random), total - method.outliers,
                                          method.outliers, variant.noise, variant.tilt);
                        expected = method.robust
                                       ? ReferenceRobust(settings, scene.fixPoints, scene.measurements)
                                       : ReferenceStrict(settings, scene.fixPoints, scene.measurements);
                        if (!expected.overBudget) {
                            break;
                        }
                        ++redrawn;
                    }
                    ASSERT_FALSE(expected.overBudget);

                    PointDeterminationImpl impl;
                    impl.setToleranceDistanceDifference(t.distance);
                    impl.setToleranceHeightDifference(t.height);
                    impl.setToleranceTilt(t.tilt);
                    for (const NamedPoint3D& f : scene.fixPoints) {
                        impl.addPoint(f.Name(), f.X(), f.Y(), f.Z());
                    }
                    for (const NamedMeasurementPolar& m : scene.measurements) {
                        impl.addMeasurement(m.Name(), m.HorAngle(), m.VerAngle(), m.SlopeDist());
                    }
                    const bool found = method.robust ? impl.determineMeasuredPointsRobust()
                                                     : impl.determineMeasuredPointsStrict();
                    SCOPED_TRACE(std::string(layout.name) + ", " + method.name + ", tolerance " +
                                 std::to_string(t.distance) + ", " + std::to_string(total) + " measurements");
                    ASSERT_EQ(found, expected.solved);
                    ASSERT_TRUE(SameSolutions(impl.solutions(), expected.solutions));
                    EXPECT_LE(impl.assignmentsTested(), expected.assignments);
                    ++scenes;
                    solved += found ? 1 : 0;
                    several += impl.solutions().size() > 1 ? 1 : 0;
                }
            }
        }
    }
    // The scenes did test something: most were solved, and (apart from random layouts) many had
    // several solutions to order.
    EXPECT_GT(solved, scenes / 2);
    if (std::string(layoutName) != "random") {
        EXPECT_GT(several, scenes / 4);
    }
    EXPECT_LT(redrawn, scenes / 3);
}

TEST(PointDeterminationReference, RandomLayoutsGiveTheSameSolutionsAsThePlainEnumeration) {
    CompareWithThePlainEnumeration("random", RandomLayout, 6);
}

TEST(PointDeterminationReference, SymmetricLayoutsGiveTheSameSolutionsAsThePlainEnumeration) {
    CompareWithThePlainEnumeration("symmetric", SymmetricLayout, 6);
}

// On the grid, five measurements already make plain enumerations of thousands of assignments.
TEST(PointDeterminationReference, GridLayoutsGiveTheSameSolutionsAsThePlainEnumeration) {
    CompareWithThePlainEnumeration("grid", GridLayout, 5);
}

} // namespace
