// The exported resection: ids and counts, the pairing of measurements with fix points, and the
// 2-D Helmert resection on exact, scaled, noisy (the seed is printed) and degenerate data.

#include "CalculationsTestSupport.h"
#include "StationScene.h"

#include "Resection.h"

#include <array>
#include <string>
#include <vector>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

// Doubles of a few hundred are spaced less than 1e-13 apart, so this leaves ample room for
// accumulated rounding while still catching any real error in the result.
constexpr double kExact = 1e-9;
using Outputs = ResectionOutputs<Resection>;

// Station (100, 200, 50), orientation 0.3, and the three fix points measured from it.
struct ThreePoints {
    Point3D station{100.0, 200.0, 50.0};
    double kappa = 0.3;
    std::vector<std::pair<std::wstring, Point3D>> fixPoints{
        {L"A", {150.0, 260.0, 52.0}}, {L"B", {40.0, 230.0, 49.0}}, {L"C", {120.0, 120.0, 55.0}}};

    // Measurement and fix point share the id, which is what pairs them. The measurement is added
    // first here, while other tests add the fix point first, so both orders are exercised. The
    // scale lengthens the slope distances only; the angles and the fix points stay as they are.
    void fill(Resection& r, double scale = 1.0) const {
        for (const auto& f : fixPoints) {
            const MeasurementPolar m = Measure(station, kappa, f.second, scale);
            r.addMeasurement(f.first, m.horAngle, m.verAngle, m.slopeDist);
            r.addFixPoint(f.first, f.second.x, f.second.y, f.second.z);
        }
    }
};

TEST(Resection, IdsAreRequiredAndCountsFollowTheMaps) {
    Resection r;
    EXPECT_FALSE(r.addFixPoint(L"", 1.0, 2.0, 3.0));
    EXPECT_FALSE(r.addMeasurement(L"", 0.1, 1.5, 10.0));
    EXPECT_EQ(r.getNumFixpoints(), 0);
    EXPECT_EQ(r.getNumFixPointMeasurements(), 0);
    EXPECT_TRUE(r.addFixPoint(L"A", 1.0, 2.0, 3.0));
    // The same id again replaces the entry, so the count stays at 1.
    EXPECT_TRUE(r.addFixPoint(L"A", 4.0, 5.0, 6.0));
    EXPECT_EQ(r.getNumFixpoints(), 1);
    EXPECT_TRUE(r.addMeasurement(L"A", 0.1, 1.5, 10.0));
    EXPECT_TRUE(r.addMeasurement(L"A", 0.1, 1.5, 10.0));
    // Measurements are counted one by one: the repeated id counts twice, and an id without a fix
    // point counts as well, which gives 3.
    EXPECT_TRUE(r.addMeasurement(L"nofix", 0.2, 1.5, 10.0));
    EXPECT_EQ(r.getNumFixPointMeasurements(), 3);
    r.reset();
    EXPECT_EQ(r.getNumFixpoints(), 0);
    EXPECT_EQ(r.getNumFixPointMeasurements(), 0);
    Outputs out;
    EXPECT_FALSE(out.calculate2d(r));
}

// Outputs 0 to 2 are the station and output 3 is the orientation. The last four are measures of
// misfit, which must vanish when the data agree exactly.
TEST(Resection, ExactMeasurementsGiveTheStationAndOrientation) {
    const ThreePoints scene;
    Resection r;
    scene.fill(r);
    Outputs out;
    ASSERT_TRUE(out.calculate2d(r));
    EXPECT_TRUE(Near3(out.v[0], out.v[1], out.v[2], 100.0, 200.0, 50.0, kExact));
    EXPECT_NEAR(out.v[3], 0.3, kExact);
    for (int i = 4; i < 8; ++i) {
        EXPECT_LT(std::fabs(out.v[i]), kExact) << "output " << i + 1;
    }
}

// The plan fit has to take up the scale itself. The centroid of the fix points is about (103.33,
// 203.33), 3.33 from the station on each axis, so a fit with its scale held at 1 would shift the
// station by about 0.033 on each axis. The height is not corrected by that scale, hence its
// different expected value.
TEST(Resection, DistancesOnePercentLongLeaveThePlanStationAndOrientation) {
    const ThreePoints scene;
    Resection r;
    scene.fill(r, 1.01);
    Outputs out;
    ASSERT_TRUE(out.calculate2d(r));
    EXPECT_NEAR(out.v[0], 100.0, kExact);
    EXPECT_NEAR(out.v[1], 200.0, kExact);
    EXPECT_NEAR(out.v[3], 0.3, kExact);
    // Mean height 52 minus the mean measured height difference 2.02.
    EXPECT_NEAR(out.v[2], 49.98, kExact);
}

TEST(Resection, TheOrientationLiesInOneTurn) {
    // Angles above pi are the ones an arctangent returns as negative: 3.5 would come out as about
    // -2.783 without folding. The last two values sit at the ends of the range, where rounding
    // could push a result below 0 or up to a full turn.
    for (const double kappa : {5.0, 3.5, 2.0 * kPi - 1e-7, 0.0}) {
        ThreePoints scene;
        scene.kappa = kappa;
        Resection r;
        scene.fill(r);
        Outputs out;
        ASSERT_TRUE(out.calculate2d(r));
        EXPECT_GE(out.v[3], 0.0);
        EXPECT_LT(out.v[3], 2.0 * kPi);
        // Compared as a folded difference, because for kappa 0 a result just below 2 pi is also
        // correct.
        EXPECT_NEAR(AngleDifference(out.v[3], kappa), 0.0, kExact) << kappa;
    }
}

// The height follows from plain means whatever the noise, so it is held to 1e-9, whereas the
// station is only expected within the 0.05 that the noise allows. At the largest plan distance,
// about 113, an angle error of 1e-4 moves a target by about 0.011, similar to the distance noise
// of 0.01.
TEST(Resection, NoisyMeasurementsGiveTheHeightAndItsAccuracyFromMeans) {
    Random random;
    for (int sample = 0; sample < 50; ++sample) {
        const Point3D station(random.Uniform(-1e3, 1e3), random.Uniform(-1e3, 1e3),
                              random.Uniform(0.0, 500.0));
        const double kappa = random.Uniform(0.0, 2.0 * kPi);
        // Runs through 3 to 7 points, starting at the smallest number the fit accepts.
        const int count = 3 + sample % 5;
        Resection r;
        std::vector<double> heights;
        std::vector<double> differences;
        for (int i = 0; i < count; ++i) {
            const Point3D fix(station.x + random.Uniform(-80.0, 80.0),
                              station.y + random.Uniform(-80.0, 80.0),
                              station.z + random.Uniform(-10.0, 10.0));
            MeasurementPolar m = Measure(station, kappa, fix);
            m.horAngle += random.Uniform(-1e-4, 1e-4);
            m.verAngle += random.Uniform(-1e-4, 1e-4);
            m.slopeDist += random.Uniform(-0.01, 0.01);
            r.addFixPoint(Id(L"P", i), fix.x, fix.y, fix.z);
            r.addMeasurement(Id(L"P", i), m.horAngle, m.verAngle, m.slopeDist);
            heights.push_back(fix.z);
            // Taken from the noisy measurement, not from the true heights, since this is the
            // height difference the resection itself works with.
            differences.push_back(Utilities::convertToLocalCoordinates(m).z);
        }
        Outputs out;
        ASSERT_TRUE(out.calculate2d(r));
        double meanZ = 0.0;
        double meanDz = 0.0;
        for (int i = 0; i < count; ++i) {
            meanZ += heights[i] / count;
            meanDz += differences[i] / count;
        }
        double residual = 0.0;
        for (int i = 0; i < count; ++i) {
            // The height accuracy is the mean of the absolute residuals, not a root mean square,
            // so it has to be summed after the height is known.
            residual += std::fabs(heights[i] - out.v[2] - differences[i]) / count;
        }
        EXPECT_NEAR(out.v[2], meanZ - meanDz, 1e-9);
        EXPECT_NEAR(out.v[6], residual, 1e-9);
        // Exact equality is intended: both plan outputs carry one common value.
        EXPECT_EQ(out.v[4], out.v[5]);
        EXPECT_TRUE(Near3(out.v[0], out.v[1], out.v[2], station.x, station.y, station.z, 0.05))
            << "sample " << sample;
        EXPECT_NEAR(AngleDifference(out.v[3], kappa), 0.0, 1e-3);
    }
}

TEST(Resection, PairsAreMeasurementsWhoseIdHasAFixPoint) {
    const ThreePoints scene;
    const MeasurementPolar toA = Measure(scene.station, scene.kappa, scene.fixPoints[0].second);
    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, so the measurement to A
        // is handed in as a parameter.
        void (*extra)(Resection&, const MeasurementPolar&);
        int fixpoints;
        int measurements;
        // Whether the fit stays exact: the station as given, no residual.
        bool exact;
    };
    const Case cases[] = {
        {"empty ids are refused",
         [](Resection& r, const MeasurementPolar& m) {
             r.addFixPoint(L"", 0.0, 0.0, 0.0);
             r.addMeasurement(L"", m.horAngle, m.verAngle, m.slopeDist);
         },
         3, 3, true},
        {"a fix point given again replaces its coordinates",
         [](Resection& r, const MeasurementPolar&) {
             // Were the first coordinates kept, A would lie at the origin and the fit could not
             // stay exact.
             r.addFixPoint(L"A", 0.0, 0.0, 0.0);
             r.addFixPoint(L"A", 150.0, 260.0, 52.0);
         },
         3, 3, true},
        {"a second measurement of one id takes part",
         [](Resection& r, const MeasurementPolar& m) {
             // The extra distance of 1.0 contradicts the first measurement of A. If the second one
             // were ignored or replaced the first without effect, the result would not show it; a
             // lost exact fit proves that it was used.
             r.addMeasurement(L"A", m.horAngle, m.verAngle, m.slopeDist + 1.0);
         },
         3, 4, false},
        {"a measurement without fix point is counted and ignored",
         [](Resection& r, const MeasurementPolar&) { r.addMeasurement(L"Z", 1.0, 1.0, 77.0); }, 3, 4, true},
    };
    for (const Case& c : cases) {
        Resection r;
        scene.fill(r);
        c.extra(r, toA);
        EXPECT_EQ(r.getNumFixpoints(), c.fixpoints) << c.name;
        EXPECT_EQ(r.getNumFixPointMeasurements(), c.measurements) << c.name;
        Outputs out;
        ASSERT_TRUE(out.calculate2d(r)) << c.name;
        EXPECT_EQ(Near3(out.v[0], out.v[1], out.v[2], 100.0, 200.0, 50.0, kExact), c.exact) << c.name;
        // The station and the plan residual are tested separately, so an expected misfit has to
        // show in both.
        EXPECT_EQ(out.v[4] < kExact, c.exact) << c.name;
    }

    // Two pairs are not enough: false, the outputs untouched.
    Resection r;
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& f = scene.fixPoints[i];
        const MeasurementPolar m = Measure(scene.station, scene.kappa, f.second);
        r.addFixPoint(f.first, f.second.x, f.second.y, f.second.z);
        r.addMeasurement(f.first, m.horAngle, m.verAngle, m.slopeDist);
    }
    // C has no fix point here, so three measurements are counted but only two pairs exist. The
    // refusal must therefore depend on the pairs, not on the count.
    r.addMeasurement(L"C", 1.0, 1.0, 50.0);
    EXPECT_EQ(r.getNumFixPointMeasurements(), 3);
    Outputs out;
    EXPECT_FALSE(out.calculate2d(r));
    EXPECT_TRUE(out.untouched());
}

TEST(Resection, GeometryThatDeterminesNoStationIsRefused) {
    const ThreePoints scene;
    const MeasurementPolar toA = Measure(scene.station, scene.kappa, scene.fixPoints[0].second);
    struct Case {
        const char* name;
        void (*fill)(Resection&, const MeasurementPolar&);
    };
    const Case cases[] = {
        {"one point measured three times",
         [](Resection& r, const MeasurementPolar& m) {
             r.addFixPoint(L"A", 150.0, 260.0, 52.0);
             // Gives three pairs, so the 2-D fit cannot refuse them for their number. They all
             // fall on one spot, which leaves the orientation open.
             for (int i = 0; i < 3; ++i) {
                 r.addMeasurement(L"A", m.horAngle, m.verAngle, m.slopeDist);
             }
         }},
        {"three targets straight above the station",
         [](Resection& r, const MeasurementPolar&) {
             for (int i = 0; i < 3; ++i) {
                 r.addFixPoint(Id(L"Z", i), 100.0, 200.0, 60.0 + i);
                 // With a vertical angle of 0 the horizontal part of each distance is 0, so all
                 // three targets coincide in plan. The heights do agree with a station at 50: 60 -
                 // 10, 61 - 11 and 62 - 12. In space the points lie on one vertical line, and the
                 // rotation about it stays open.
                 r.addMeasurement(Id(L"Z", i), 0.0, 0.0, 10.0 + i);
             }
         }},
        {"a measurement that is not a number",
         [](Resection& r, const MeasurementPolar&) {
             // The three good pairs would be enough on their own, so the refusal shows that a bad
             // fourth pair is not silently left out.
             ThreePoints().fill(r);
             r.addFixPoint(L"N", 1.0, 2.0, 3.0);
             r.addMeasurement(L"N", kNaN, 1.0, 10.0);
         }},
        {"a fix height that is not a number",
         [](Resection& r, const MeasurementPolar&) {
             ThreePoints().fill(r);
             // Replaces B and spoils its height only. The plan coordinates are still usable, yet
             // the 2-D resection must refuse as well, because it also returns a height.
             r.addFixPoint(L"B", 40.0, 230.0, kNaN);
         }},
    };
    for (const Case& c : cases) {
        Resection r;
        c.fill(r, toA);
        Outputs out;
        EXPECT_FALSE(out.calculate2d(r)) << c.name;
        EXPECT_TRUE(out.untouched()) << c.name;
        // The same outputs serve both calls, since the check before has shown that the first one
        // wrote nothing.
        EXPECT_FALSE(out.calculate3d(r)) << c.name;
        EXPECT_TRUE(out.untouched()) << c.name;
    }
}

} // namespace
