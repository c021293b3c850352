// Absolute to axis coordinates, in 2-D and in 3-D with the transverse slope, on generated axes of
// 50, 500 and 5000 horizontal elements (straights, clothoids and arcs of both senses in turn, over
// a grade line rounded by circles and parabolas in turn and a changing transverse slope), for
// points within 10 m of the axis along its whole length. The time per point is reported as the
// time per iteration, one point each.

#include "GeneratedAxis.h"

#include <benchmark/benchmark.h>

#include <boost/shared_ptr.hpp>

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

const GeneratedAxis& AxisOf(int elements) {
    static std::map<int, std::unique_ptr<GeneratedAxis>> axes;
    std::unique_ptr<GeneratedAxis>& axis = axes[elements];
    if (!axis) {
        axis.reset(new GeneratedAxis());
        double length = 0.0;
        const boost::shared_ptr<AxisDefinition> d = axis_fixture::Generate(elements, length);
        axis->definition = d;
        AxisCalculator calculator(axis->definition);
        std::mt19937_64 engine(20240611u + static_cast<std::uint64_t>(elements));
        std::uniform_real_distribution<double> along(1.0, length - 1.0), offset(-10.0, 10.0);
        while (static_cast<int>(axis->points.size()) < kPoints) {
            Point p{};
            if (calculator.axisCoordsToAbsCoords2d(along(engine), offset(engine), offset(engine), p.east,
                                                   p.north, p.height)) {
                axis->points.push_back(p);
            }
        }
    }
    return *axis;
}

void AbsToAxis(benchmark::State& state, bool use3d) {
    const GeneratedAxis& axis = AxisOf(static_cast<int>(state.range(0)));
    AxisCalculator calculator(axis.definition);
    // Every point back to absolute coordinates within 1 mm before timing.
    for (const Point& p : axis.points) {
        double s = 0.0, x = 0.0, y = 0.0, east = 0.0, north = 0.0, height = 0.0;
        const bool ok = calculator.absCoordsToAxisCoords(p.east, p.north, p.height, s, x, y, use3d, true) &&
                        calculator.axisCoordsToAbsCoords(s, x, y, east, north, height, use3d, true);
        if (!ok || std::hypot(std::hypot(east - p.east, north - p.north), height - p.height) > 0.001) {
            state.SkipWithError("a point does not convert back to where it was");
            return;
        }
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

} // namespace

BENCHMARK(BM_AbsToAxis2d)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_AbsToAxis3d)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity();
