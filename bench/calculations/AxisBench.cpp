// Absolute to axis coordinates, in 2-D and in 3-D with the transverse slope, on generated axes of
// 50, 500 and 5000 horizontal elements (straights, clothoids and arcs of both senses in turn, over
// a grade line rounded by circles and parabolas in turn and a changing transverse slope), for
// points within 10 m of the axis along its whole length. The time per point is reported as the
// time per iteration, one point each.

#include "AxisCalculator.h"
#include "AxisDefinition.h"

#include <benchmark/benchmark.h>

#include <boost/shared_ptr.hpp>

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

// Straight, clothoid into the arc, arc, clothoid out of it: the arcs turn right and left in turn.
boost::shared_ptr<AxisDefinition> Generate(int elements, double& length) {
    boost::shared_ptr<AxisDefinition> d(AxisDefinitionFactory::createHoralVeralAxis());
    const double pieceLength = 35.0;
    length = pieceLength * elements;
    // The grade line: intersection points every 200 m, the grade changing between +1 % and -1 %,
    // rounded by circles and parabolas in turn.
    const int grades = static_cast<int>(length / 200.0) + 2;
    d->addVeralPointKink(-10.0, 500.0);
    for (int i = 1; i < grades; ++i) {
        const double height = 500.0 + (i % 2 == 1 ? 2.0 : 0.0);
        if (i % 2 == 1) {
            d->addVeralPointArc(200.0 * i, height, 3000.0);
        } else {
            d->addVeralPointParabola(200.0 * i, height, 3000.0);
        }
    }
    d->addVeralPointKink(200.0 * grades, 500.0 + (grades % 2 == 1 ? 2.0 : 0.0));
    for (double s = 0.0; s < length; s += 100.0) {
        d->addTransSlopeSegmentLinear(s, s + 100.0, 2.5, -2.5);
    }

    AxisCalculator calculator(d);
    double s = 0.0, east = 10000.0, north = 50000.0, azimuth = 0.4;
    for (int i = 0; i < elements; ++i) {
        const double radius = (i / 4) % 2 == 0 ? 400.0 : -400.0;
        switch (i % 4) {
            case 0:
                d->addHoralSegmentStraight(s, east, north, azimuth, pieceLength);
                break;
            case 1:
                d->addHoralSegmentClothoid(s, east, north, azimuth, 0.0, radius, pieceLength);
                break;
            case 2:
                d->addHoralSegmentArc(s, east, north, azimuth, radius, pieceLength);
                break;
            default:
                d->addHoralSegmentClothoid(s, east, north, azimuth, radius, 0.0, pieceLength);
                break;
        }
        s += pieceLength;
        double height = 0.0;
        calculator.axisCoordsToAbsCoords2d(s, 0.0, 0.0, east, north, height);
        calculator.azimuthAtStng2dRad(s, azimuth);
    }
    return d;
}

const GeneratedAxis& AxisOf(int elements) {
    static std::map<int, std::unique_ptr<GeneratedAxis>> axes;
    std::unique_ptr<GeneratedAxis>& axis = axes[elements];
    if (!axis) {
        axis.reset(new GeneratedAxis());
        double length = 0.0;
        const boost::shared_ptr<AxisDefinition> d = Generate(elements, length);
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

BENCHMARK(BM_AbsToAxis2d)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AbsToAxis3d)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
