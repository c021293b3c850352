// One profile of an interpolated section: getMorphedProfile between two profiles of 30 segments
// of the same structure (a flat bottom, then straights and arcs in turn round a horseshoe), which
// the morph pairs segment for segment. The time per iteration is the time per request; each scan
// point of an interpolated section runs one.

#include "ThProfileDefinition.h"
#include "ThProfileMorpher.h"

#include <benchmark/benchmark.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <vector>

using namespace ORX::Calculations;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kSegments = 30;

struct Point {
    double x, y;
};

// A horseshoe of the given radius over a flat bottom: the bottom, then 29 segments round the
// circle above it, arcs of the circle and chords in turn, clockwise from the bottom's left end.
boost::shared_ptr<const ThProfileDefinition> Horseshoe(double radius) {
    // The bottom chord spans 60 degrees below the centre; the rest of the circle is split evenly.
    const double bottomStart = -kPi / 2.0 - kPi / 6.0;
    const double span = 2.0 * kPi - kPi / 3.0;
    std::vector<Point> points;
    for (int i = 0; i < kSegments; ++i) {
        const double angle = bottomStart - span * i / (kSegments - 1);
        points.push_back({radius * std::cos(angle), 1.0 + radius * std::sin(angle)});
    }
    boost::shared_ptr<ThProfileDefinition> profile(new ThProfileDefinition());
    for (int i = 0; i < kSegments; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % kSegments];
        if (i % 2 == 0 || i == kSegments - 1) {
            profile->addSegmentStraight(a.x, a.y, b.x, b.y);
        } else {
            profile->addSegmentArc(a.x, a.y, b.x, b.y, radius);
        }
    }
    return profile;
}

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
