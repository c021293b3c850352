// One profile of an interpolated section: getMorphedProfile between two profiles of 30 segments.
// Of the same structure (a flat bottom, then straights and arcs in turn round a horseshoe), which
// the morph pairs segment for segment; and of different structure (a horseshoe of straights only
// with a niche in its right wall, against the horseshoe of straights and arcs), which the morph
// matches by direction through its general path. The time per iteration is the time per request;
// each scan point of an interpolated section runs one.

#include "MorphBenchProfiles.h"
#include "ThProfileCalculator.h"
#include "ThProfileMorpher.h"

#include <benchmark/benchmark.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <cstddef>
#include <random>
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

// One morph as a scan point of an interpolated section asks for it: the morpher built on the two
// profiles of different structure, and the profile at the section's middle.
void BM_MorphWithConstructionGeneralPath(benchmark::State& state) {
    const boost::shared_ptr<const ThProfileDefinition> start = NicheHorseshoe(4.0);
    const boost::shared_ptr<const ThProfileDefinition> end = Horseshoe(4.5);
    unsigned int segments = 0;
    {
        ThProfileMorpher morpher(start, end, 100.0, 140.0);
        const boost::shared_ptr<const ThProfileDefinition> profile = morpher.getMorphedProfile(120.0);
        segments = profile ? profile->getNumSegments() : 0;
    }
    if (segments < static_cast<unsigned int>(kSegments)) {
        state.SkipWithError("the morph at the middle does not give a whole profile");
        return;
    }
    for (auto _ : state) {
        ThProfileMorpher morpher(start, end, 100.0, 140.0);
        const boost::shared_ptr<const ThProfileDefinition> profile = morpher.getMorphedProfile(120.0);
        benchmark::DoNotOptimize(profile);
    }
    state.counters["segments"] = segments;
}
BENCHMARK(BM_MorphWithConstructionGeneralPath)->Unit(benchmark::kMicrosecond);

// The signed distance of cross-section points to a closed profile of 40 segments, straights and
// arcs in turn round a horseshoe of 4.5 m over a flat bottom; the points scattered within 1 m of
// it, inside and outside. The time per iteration is the time per point.
void BM_DistanceToProfile(benchmark::State& state) {
    const boost::shared_ptr<const ThProfileDefinition> profile = Horseshoe(4.5, 40);
    ThProfileCalculator calculator(profile);
    std::mt19937_64 engine(20240612u);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi), radius(3.5, 5.5);
    std::vector<ProfilePoint> points;
    for (int i = 0; i < 1024; ++i) {
        const double a = angle(engine), r = radius(engine);
        points.emplace_back(r * std::cos(a), 1.0 + r * std::sin(a));
    }
    // The centre lies inside, a point 10 m above the crown outside.
    if (profile->getNumSegments() != 40u ||
        !(calculator.calcDistanceToProfile(ProfilePoint(0.0, 1.0)) < 0.0) ||
        !(calculator.calcDistanceToProfile(ProfilePoint(0.0, 15.5)) > 0.0)) {
        state.SkipWithError("the distances to the profile do not have the expected signs");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculator.calcDistanceToProfile(points[i++ % points.size()]));
    }
}
BENCHMARK(BM_DistanceToProfile)->Unit(benchmark::kMicrosecond);

} // namespace
