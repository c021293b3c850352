// Point determination as the station setup runs it (tolerances 0.1 m, 0.05 m, 1 degree), on fix
// points in a regular 3-D grid 5 m apart, the hard case: many equal distances and many exact
// solutions. Exact measurements from a levelled instrument. Counters: the assignments handed to
// the transformation estimate, and (strict cases) how many a plain enumeration of every
// combination of the candidate lists would hand.

#include "PointDeterminationImpl.h"
#include "PointDeterminationSolver.h"
#include "Utilities.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace ORX::Calculations;

namespace {

struct Scene {
    std::vector<NamedPoint3D> fixPoints;
    std::vector<NamedMeasurementPolar> measurements;
};

// The polar measurement of the target from the station with the orientation kappa.
MeasurementPolar Measure(const Point3D& station, double kappa, double x, double y, double z) {
    const double dx = x - station.x;
    const double dy = y - station.y;
    const double dz = z - station.z;
    return MeasurementPolar(Utilities::getAngleAsZeroToTwoPi(std::atan2(dx, dy) - kappa),
                            std::atan2(std::hypot(dx, dy), dz), std::sqrt(dx * dx + dy * dy + dz * dz));
}

// An nx x ny x nz grid of fix points; `targets` of them, drawn with a fixed seed, measured from a
// station inside it, then `outliers` places between the grid points.
Scene GridScene(int nx, int ny, int nz, int targets, int outliers) {
    Scene scene;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            for (int k = 0; k < nz; ++k) {
                scene.fixPoints.emplace_back(L"G" + std::to_wstring(scene.fixPoints.size() + 1000),
                                             Point3D(5.0 * i, 5.0 * j, 5.0 * k));
            }
        }
    }
    std::vector<std::size_t> order(scene.fixPoints.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::shuffle(order.begin(), order.end(), std::mt19937(20240611));
    const Point3D station(2.5 * nx - 1.3, 2.5 * ny + 0.7, 2.5 * nz - 0.4);
    const double kappa = 2.2;
    for (int t = 0; t < targets; ++t) {
        const NamedPoint3D& f = scene.fixPoints[order[static_cast<std::size_t>(t)]];
        scene.measurements.emplace_back(L"M" + std::to_wstring(t + 1),
                                        Measure(station, kappa, f.X(), f.Y(), f.Z()));
    }
    for (int o = 0; o < outliers; ++o) {
        const NamedPoint3D& f = scene.fixPoints[order[static_cast<std::size_t>(targets + o)]];
        scene.measurements.emplace_back(L"X" + std::to_wstring(o + 1),
                                        Measure(station, kappa, f.X() + 1.7, f.Y() + 2.3, f.Z() + 0.9));
    }
    return scene;
}

void Fill(PointDeterminationImpl& impl, const Scene& scene) {
    impl.setToleranceDistanceDifference(0.1);
    impl.setToleranceHeightDifference(0.05);
    impl.setToleranceTilt(1.0);
    for (const NamedMeasurementPolar& m : scene.measurements) {
        impl.addMeasurement(m.Name(), m.HorAngle(), m.VerAngle(), m.SlopeDist());
    }
    for (const NamedPoint3D& f : scene.fixPoints) {
        impl.addPoint(f.Name(), f.X(), f.Y(), f.Z());
    }
}

// The count a plain enumeration of the strict determination would reach.
double WithoutCutOff(const Scene& scene) {
    PointDeterminationSolver solver;
    solver.setToleranceDistanceDifference(0.1);
    solver.setToleranceHeightDifference(0.05);
    solver.setToleranceTilt(1.0);
    solver.setFixPoints(scene.fixPoints);
    std::vector<NamedPoint3D> local;
    for (const NamedMeasurementPolar& m : scene.measurements) {
        local.emplace_back(m.Name(), Utilities::convertToLocalCoordinates(
                                         MeasurementPolar(m.HorAngle(), m.VerAngle(), m.SlopeDist())));
    }
    solver.setMeasuredPoints(local);
    solver.solve();
    return solver.assignmentsWithoutCutOff();
}

void Determine(benchmark::State& state, const Scene& scene, bool robust) {
    std::uint64_t tested = 0;
    std::size_t solutions = 0;
    bool found = false;
    for (auto _ : state) {
        PointDeterminationImpl impl;
        Fill(impl, scene);
        found = robust ? impl.determineMeasuredPointsRobust() : impl.determineMeasuredPointsStrict();
        tested = impl.assignmentsTested();
        solutions = impl.solutions().size();
        benchmark::DoNotOptimize(found);
    }
    if (!found) {
        state.SkipWithError("no assignment found");
    }
    state.counters["assignments"] = static_cast<double>(tested);
    state.counters["solutions"] = static_cast<double>(solutions);
    if (!robust) {
        state.counters["withoutCutOff"] = WithoutCutOff(scene);
    }
}

void BM_Strict8Of200(benchmark::State& state) {
    Determine(state, GridScene(8, 5, 5, 8, 0), false);
}
void BM_Strict20Of1000(benchmark::State& state) {
    Determine(state, GridScene(10, 10, 10, 20, 0), false);
}
// The outlier is measured last, so the robust search leaves out every other target first.
void BM_Robust8PlusOneOutlierOf200(benchmark::State& state) {
    Determine(state, GridScene(8, 5, 5, 8, 1), true);
}

} // namespace

BENCHMARK(BM_Strict8Of200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strict20Of1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Robust8PlusOneOutlierOf200)->Unit(benchmark::kMillisecond);
