// The morph engine alone, without building the result's definition: one morph and one profile at a
// stationing between the 30-segment profiles of the morpher's benchmark, through the general path
// (the horseshoe with a niche against the horseshoe of straights and arcs), keeping whole segments
// as the morpher does, and resampled at 360 steps by rays along the silhouettes.

#include "MorphBenchProfiles.h"
#include "morph/ProfileMorphEngine.h"
#include "morph/ThProfilePointSource.h"

#include <benchmark/benchmark.h>

using namespace ORX::Calculations;
using namespace morph_bench;

namespace {

void BM_EngineGeneralPath(benchmark::State& state) {
    ThProfilePointSource start(NicheHorseshoe(4.0));
    ThProfilePointSource end(Horseshoe(4.5));
    const int preferSegments = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ProfileMorphEngine engine;
        engine.setOptions(31, 7, preferSegments);
        if (engine.morph(100.0, 140.0, start, end, 0) != 0 || engine.results().segmentsMatched ||
            engine.profileAt(120.0) == nullptr) {
            state.SkipWithError("the profiles did not morph through the general path");
            break;
        }
        benchmark::DoNotOptimize(engine.result().count());
    }
}
BENCHMARK(BM_EngineGeneralPath)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
