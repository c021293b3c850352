// Angle folding (near the range, and far values reduced by the remainder) and Azimuth.

#include "zeplib.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace zeplib;

namespace {

// Both ends are included, so the step is (to - from) / (count - 1); count must be at least 2, as 1
// would divide zero by zero.
std::vector<double> Spread(double from, double to, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        // Multiplying first stays finite even for the widest spread here: 2e300 * 1023 is about
        // 2e303.
        values.push_back(from + (to - from) * i / (count - 1));
    }
    return values;
}

void FoldValues(benchmark::State& state, const std::vector<double>& values, double lower) {
    for (auto _ : state) {
        for (double v : values) {
            // Keeps the otherwise unused result alive, so the compiler cannot drop the fold being
            // timed.
            benchmark::DoNotOptimize(CZAngle(v, lower).Double());
        }
    }
    // One item is one fold, not one pass over the values.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

void BM_FoldWithinATurn(benchmark::State& state) {
    // Reaches slightly past both 0 and 2 pi (about 6.283).
    FoldValues(state, Spread(-1.0, 7.0, 1024), 0.0);
}
void BM_FoldSymmetricWithinTwoTurns(benchmark::State& state) {
    FoldValues(state, Spread(-12.0, 12.0, 1024), -CZPi);
}
void BM_FoldSixtyTurns(benchmark::State& state) {
    // 377 is just over 60 * 2 pi (about 376.99).
    FoldValues(state, Spread(-377.0, 377.0, 1024), 0.0);
}
void BM_FoldFarValues(benchmark::State& state) {
    FoldValues(state, Spread(-1e12, 1e12, 1024), 0.0);
}
// The exact remainder of values near the top of the double range takes the longest.
void BM_FoldExtremeValues(benchmark::State& state) {
    FoldValues(state, Spread(-1e300, 1e300, 1024), 0.0);
}

void BM_Azimuth(benchmark::State& state) {
    std::vector<CZCoordinate> points;
    // Built before the timed loop, so the sines and cosines are not measured; 6.28 stops just
    // short of a full turn.
    for (double a : Spread(0.0, 6.28, 1024)) {
        points.emplace_back(100.0 * CZAngle(a).Sin(), 100.0 * CZAngle(a).Cos());
    }
    for (auto _ : state) {
        for (const CZCoordinate& p : points) {
            benchmark::DoNotOptimize(p.Azimuth().Double());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}

} // namespace

BENCHMARK(BM_FoldWithinATurn);
BENCHMARK(BM_FoldSymmetricWithinTwoTurns);
BENCHMARK(BM_FoldSixtyTurns);
BENCHMARK(BM_FoldFarValues);
BENCHMARK(BM_FoldExtremeValues);
BENCHMARK(BM_Azimuth);
