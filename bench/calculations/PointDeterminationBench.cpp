// Point determination as the station setup runs it (tolerances 0.1 m, 0.05 m, 1 degree), on fix
// points in a regular 3-D grid 5 m apart, the hard case: many equal distances and many exact
// solutions. Exact measurements from a levelled instrument. Counters: the assignments handed to
// the transformation estimate, and (strict cases) how many a plain enumeration of every
// combination of the candidate lists would hand.

#include "PointDetermination.h"
#include "Resection.h"
#include "Utilities.h"
#include "station/PointDeterminationImpl.h"
#include "station/PointDeterminationSolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The scene into a point determination (the exported class or its implementation), with the
// distance and height tolerances given and a tilt tolerance of 1 degree.
template <class Determination>
void Fill(Determination& impl, const Scene& scene, double distanceTolerance = 0.1,
          double heightTolerance = 0.05) {
    impl.setToleranceDistanceDifference(distanceTolerance);
    impl.setToleranceHeightDifference(heightTolerance);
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

// A tunnel-like strip: fix points on both walls and the crown of a bore 12 m wide and 400 m long,
// rings every few metres; the station on the axis; `targets` of the points within 80 m measured
// with realistic noise (1 mgon in angle, 2 mm in distance), drawn with a fixed seed.
Scene StripScene(int fixPoints, int targets, std::uint64_t seed) {
    Scene scene;
    std::mt19937_64 engine(seed);
    std::uniform_real_distribution<double> along(0.0, 400.0), jitter(-0.3, 0.3);
    for (int i = 0; i < fixPoints; ++i) {
        const double s = along(engine);
        const int place = i % 3; // left wall, crown, right wall
        const double x = place == 0 ? -6.0 : place == 2 ? 6.0 : jitter(engine);
        const double z = place == 1 ? 7.5 : 2.0 + 3.0 * (jitter(engine) + 0.3);
        scene.fixPoints.emplace_back(L"F" + std::to_wstring(i + 1), Point3D(x + jitter(engine), s, z));
    }
    const Point3D station(0.4, 200.0, 1.6);
    const double kappa = 1.1;
    std::normal_distribution<double> angleNoise(0.0, 1e-3 * 3.141592653589793 / 200.0),
        distanceNoise(0.0, 0.002);
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < scene.fixPoints.size(); ++i) {
        if (std::fabs(scene.fixPoints[i].Y() - station.y) < 80.0) {
            near.push_back(i);
        }
    }
    std::shuffle(near.begin(), near.end(), engine);
    for (int t = 0; t < targets && t < static_cast<int>(near.size()); ++t) {
        const NamedPoint3D& f = scene.fixPoints[near[static_cast<std::size_t>(t)]];
        const MeasurementPolar m = Measure(station, kappa, f.X(), f.Y(), f.Z());
        scene.measurements.emplace_back(f.Name(), MeasurementPolar(m.horAngle + angleNoise(engine),
                                                                   m.verAngle + angleNoise(engine),
                                                                   m.slopeDist + distanceNoise(engine)));
    }
    return scene;
}

// Strict point determination through the exported interface; the measurements are named after
// the fix points they aim at, so the expected assignment is checked before timing.
void DetermineOnStrip(benchmark::State& state, int fixPoints, int targets) {
    const Scene scene = StripScene(fixPoints, targets, 20240613u + static_cast<std::uint64_t>(fixPoints));
    const auto fill = [&scene](PointDetermination& pd) { Fill(pd, scene, 0.05, 0.02); };
    {
        PointDetermination pd;
        fill(pd);
        if (static_cast<int>(scene.measurements.size()) != targets || !pd.determineMeasuredPointsStrict()) {
            state.SkipWithError("the strip's measurements were not determined");
            return;
        }
        for (const NamedMeasurementPolar& m : scene.measurements) {
            if (pd.getFixPointIdForMeasurementId(m.Name()) != m.Name()) {
                state.SkipWithError("a measurement was assigned to the wrong fix point");
                return;
            }
        }
    }
    for (auto _ : state) {
        PointDetermination pd;
        fill(pd);
        benchmark::DoNotOptimize(pd.determineMeasuredPointsStrict());
    }
}

void BM_StrictStrip8Of200(benchmark::State& state) {
    DetermineOnStrip(state, 200, 8);
}
void BM_StrictStrip20Of1000(benchmark::State& state) {
    DetermineOnStrip(state, 1000, 20);
}

// A 2-D resection on 10 fix points of the strip, measured with the same noise; the station is
// checked within 1 mm (plan) before timing.
void BM_ResectionHelmert2d10(benchmark::State& state) {
    const Scene scene = StripScene(300, 10, 20240614u);
    const auto fill = [&scene](Resection& r) {
        for (const NamedPoint3D& f : scene.fixPoints) {
            r.addFixPoint(f.Name(), f.X(), f.Y(), f.Z());
        }
        for (const NamedMeasurementPolar& m : scene.measurements) {
            r.addMeasurement(m.Name(), m.HorAngle(), m.VerAngle(), m.SlopeDist());
        }
    };
    double x = 0.0, y = 0.0, z = 0.0, o = 0.0, sx = 0.0, sy = 0.0, sz = 0.0, so = 0.0;
    {
        Resection r;
        fill(r);
        if (scene.measurements.size() != 10u || !r.calculateResectionHelmert2d(x, y, z, o, sx, sy, sz, so) ||
            std::hypot(x - 0.4, y - 200.0) > 0.001) {
            state.SkipWithError("the resection does not find the station within 1 mm");
            return;
        }
    }
    Resection r;
    fill(r);
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.calculateResectionHelmert2d(x, y, z, o, sx, sy, sz, so));
    }
}

} // namespace

BENCHMARK(BM_StrictStrip8Of200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrictStrip20Of1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResectionHelmert2d10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Strict8Of200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strict20Of1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Robust8PlusOneOutlierOf200)->Unit(benchmark::kMillisecond);
