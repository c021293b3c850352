// One profile of an interpolated section: getMorphedProfile between two profiles of 30 segments.
// Of the same structure (a flat bottom, then straights and arcs in turn round a horseshoe), which
// the morph pairs segment for segment; and of different structure (a horseshoe of straights only
// with a niche in its right wall, against the horseshoe of straights and arcs), which the morph
// matches by direction through its general path. The time per iteration is the time per request;
// each scan point of an interpolated section runs one.

#include "MorphBenchProfiles.h"
#include "ThProfileMorpher.h"

#include <benchmark/benchmark.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

using namespace ORX::Calculations;
using namespace morph_bench;

namespace {

void BM_MorphedProfileGeneralPath(benchmark::State& state) {
    const boost::shared_ptr<const ThProfileDefinition> start = NicheHorseshoe(4.0);
    if (start->getNumSegments() != static_cast<unsigned int>(kSegments)) {
        state.SkipWithError("the profile with the niche does not have 30 segments");
        return;
    }
    ThProfileMorpher morpher(start, Horseshoe(4.5), 100.0, 140.0);
    double stationing = 100.0;
    for (auto _ : state) {
        const boost::shared_ptr<const ThProfileDefinition> profile = morpher.getMorphedProfile(stationing);
        if (!profile) {
            state.SkipWithError("the profiles did not morph");
            break;
        }
        benchmark::DoNotOptimize(profile);
        stationing = stationing >= 139.0 ? 100.0 : stationing + 1.0;
    }
}
BENCHMARK(BM_MorphedProfileGeneralPath)->Unit(benchmark::kMicrosecond);

void BM_MorphedProfile(benchmark::State& state) {
    ThProfileMorpher morpher(Horseshoe(4.0), Horseshoe(5.0), 100.0, 140.0);
    double stationing = 100.0;
    for (auto _ : state) {
        const boost::shared_ptr<const ThProfileDefinition> profile = morpher.getMorphedProfile(stationing);
        if (!profile || profile->getNumSegments() != static_cast<unsigned int>(kSegments)) {
            state.SkipWithError("the profiles did not morph segment for segment");
            break;
        }
        benchmark::DoNotOptimize(profile);
        stationing = stationing >= 139.0 ? 100.0 : stationing + 1.0;
    }
}
BENCHMARK(BM_MorphedProfile)->Unit(benchmark::kMicrosecond);

} // namespace
