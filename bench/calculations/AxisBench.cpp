// Absolute to axis coordinates, in 2-D and in 3-D with the transverse slope, on generated axes of
// 50, 500 and 5000 horizontal elements (straights, clothoids and arcs of both senses in turn, over
// a grade line rounded by circles and parabolas in turn and a changing transverse slope), for
// points within 10 m of the axis along its whole length. The time per point is reported as the
// time per iteration, one point each.
//
// The same in 2-D on a mixed axis of 500 elements drawn from a seed (straights, arcs of 30 m to
// 2 km radius, clothoids between them, tight ones of 60 m and 120 m among them), where some points
// cost far more than most: besides the mean (the time per iteration), the median, the 99th
// percentile and the maximum over the points are reported (counters p50_us, p99_us, max_us and
// mean_us of the same per-point times), each point's time being the least of three conversions of
// it alone.

#include "GeneratedAxis.h"

#include <benchmark/benchmark.h>

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace ORX::Calculations;

namespace {

constexpr int kPoints = 512;

struct Point {
    double east, north, height;
};

struct GeneratedAxis {
    boost::shared_ptr<const AxisDefinition> definition;
    std::vector<Point> points;
};

// The points of an axis: the given number within 10 m of it, drawn from the seed.
std::unique_ptr<GeneratedAxis> WithPoints(const boost::shared_ptr<AxisDefinition>& d, double length,
                                          int points, std::uint64_t seed) {
    std::unique_ptr<GeneratedAxis> axis(new GeneratedAxis());
    axis->definition = d;
    AxisCalculator calculator(axis->definition);
    std::mt19937_64 engine(seed);
    std::uniform_real_distribution<double> along(1.0, length - 1.0), offset(-10.0, 10.0);
    while (static_cast<int>(axis->points.size()) < points) {
        Point p{};
        if (calculator.axisCoordsToAbsCoords2d(along(engine), offset(engine), offset(engine), p.east, p.north,
                                               p.height)) {
            axis->points.push_back(p);
        }
    }
    return axis;
}

const GeneratedAxis& AxisOf(int elements) {
    static std::map<int, std::unique_ptr<GeneratedAxis>> axes;
    std::unique_ptr<GeneratedAxis>& axis = axes[elements];
    if (!axis) {
        double length = 0.0;
        const boost::shared_ptr<AxisDefinition> d = axis_fixture::Generate(elements, length);
        axis = WithPoints(d, length, kPoints, 20240611u + static_cast<std::uint64_t>(elements));
    }
    return *axis;
}

constexpr int kMixedPoints = 2000;
constexpr std::uint64_t kMixedSeed = 20250301u;

const GeneratedAxis& MixedAxisOf(int elements) {
    static std::map<int, std::unique_ptr<GeneratedAxis>> axes;
    std::unique_ptr<GeneratedAxis>& axis = axes[elements];
    if (!axis) {
        double length = 0.0;
        const boost::shared_ptr<AxisDefinition> d = axis_fixture::GenerateMixed(elements, kMixedSeed, length);
        axis = WithPoints(d, length, kMixedPoints, kMixedSeed + 1u);
    }
    return *axis;
}

// Every point back to absolute coordinates within 1 mm; false, with the benchmark skipped, when
// one is not.
bool ConvertBack(benchmark::State& state, AxisCalculator& calculator, const GeneratedAxis& axis, bool use3d) {
    for (const Point& p : axis.points) {
        double s = 0.0, x = 0.0, y = 0.0, east = 0.0, north = 0.0, height = 0.0;
        const bool ok = calculator.absCoordsToAxisCoords(p.east, p.north, p.height, s, x, y, use3d, true) &&
                        calculator.axisCoordsToAbsCoords(s, x, y, east, north, height, use3d, true);
        if (!ok || std::hypot(std::hypot(east - p.east, north - p.north), height - p.height) > 0.001) {
            state.SkipWithError("a point does not convert back to where it was");
            return false;
        }
    }
    return true;
}

void AbsToAxis(benchmark::State& state, bool use3d) {
    const GeneratedAxis& axis = AxisOf(static_cast<int>(state.range(0)));
    AxisCalculator calculator(axis.definition);
    if (!ConvertBack(state, calculator, axis, use3d)) {
        return;
    }
    std::size_t i = 0;
    std::int64_t failures = 0;
    for (auto _ : state) {
        const Point& p = axis.points[i++ % axis.points.size()];
        double s = 0.0, x = 0.0, y = 0.0;
        if (!calculator.absCoordsToAxisCoords(p.east, p.north, p.height, s, x, y, use3d, true)) {
            ++failures;
        }
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
    state.SetComplexityN(state.range(0));
    state.counters["elements"] = static_cast<double>(state.range(0));
    state.counters["failed"] = static_cast<double>(failures);
}

void BM_AbsToAxis2d(benchmark::State& state) {
    AbsToAxis(state, false);
}
void BM_AbsToAxis3d(benchmark::State& state) {
    AbsToAxis(state, true);
}

// The time of one 2-D conversion of each point alone, in microseconds: the least of three, so
// that work elsewhere on the machine does not count.
std::vector<double> TimesPerPoint(AxisCalculator& calculator, const GeneratedAxis& axis) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    times.reserve(axis.points.size());
    for (const Point& p : axis.points) {
        double least = 1e300;
        for (int k = 0; k < 3; ++k) {
            double s = 0.0, x = 0.0, y = 0.0;
            const Clock::time_point start = Clock::now();
            calculator.absCoordsToAxisCoords(p.east, p.north, p.height, s, x, y, false, true);
            benchmark::DoNotOptimize(s);
            const std::chrono::duration<double, std::micro> taken = Clock::now() - start;
            least = std::min(least, taken.count());
        }
        times.push_back(least);
    }
    return times;
}

void BM_MixedAxis2d(benchmark::State& state) {
    const GeneratedAxis& axis = MixedAxisOf(static_cast<int>(state.range(0)));
    AxisCalculator calculator(axis.definition);
    if (!ConvertBack(state, calculator, axis, false)) {
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Point& p = axis.points[i++ % axis.points.size()];
        double s = 0.0, x = 0.0, y = 0.0;
        calculator.absCoordsToAxisCoords(p.east, p.north, p.height, s, x, y, false, true);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
    std::vector<double> times = TimesPerPoint(calculator, axis);
    std::sort(times.begin(), times.end());
    double sum = 0.0;
    for (const double t : times) {
        sum += t;
    }
    const std::size_t n = times.size();
    state.counters["p50_us"] = times[n / 2];
    state.counters["p99_us"] = times[(99 * n + 99) / 100 - 1];
    state.counters["max_us"] = times.back();
    state.counters["mean_us"] = sum / static_cast<double>(n);
    state.counters["elements"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(BM_AbsToAxis2d)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_AbsToAxis3d)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_MixedAxis2d)->Arg(500)->Unit(benchmark::kMicrosecond);
