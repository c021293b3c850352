// The profile comparison of a 1000-point scan inside one interpolated section: tryCalculateToProfile
// for 1000 points at 1000 different stationings between a horseshoe of straights with a niche and a
// horseshoe of straights and arcs (profiles of different structure, so every call morphs through the
// general path). The time per iteration is the whole scan.

#include "ConstructionStage.h"
#include "MorphBenchProfiles.h"
#include "ProjectModel.h"
#include "QuilletCalculatorHelper.h"
#include "TheoreticalProfile.h"

#include <benchmark/benchmark.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace ORXApplicationsBusiness;
using namespace morph_bench;

namespace {

constexpr double kSectionStart = 100.0;
constexpr double kSectionEnd = 140.0;
constexpr int kPoints = 1000;

boost::shared_ptr<TheoreticalProfile> ProfileOf(const ConstructionStage& stage, const std::wstring& id,
                                                const std::vector<OutlineSegment>& outline) {
    std::vector<boost::shared_ptr<TheoreticalProfileElement>> elements;
    for (const OutlineSegment& s : outline) {
        elements.push_back(boost::shared_ptr<TheoreticalProfileElement>(new TheoreticalProfileElement(
            s.radius == 0.0 ? TheoreticalProfileElementStraight : TheoreticalProfileElementArc, s.from.x,
            s.from.y, s.to.x, s.to.y, s.radius)));
    }
    boost::shared_ptr<TheoreticalProfile> profile(new TheoreticalProfile(stage));
    profile->name(id);
    profile->id(id);
    profile->elements(elements);
    return profile;
}

// A heading on a straight axis of 200 m with one stage: the section interpolated from 100 m to 140 m.
struct Scan {
    boost::shared_ptr<Heading> heading;
    boost::shared_ptr<ConstructionStage> stage;
    std::vector<AxisCoordinates> points;

    Scan() : heading(new Heading()) {
        heading->headingType(HeadingTypeTube);
        boost::shared_ptr<TubeAxis> axis(new TubeAxis());
        axis->name(L"axis");
        axis->horizontalAlignment(
            {boost::shared_ptr<HorizontalAlignmentElement>(new HorizontalAlignmentElement(
                HorizontalAlignmentStraight, 0.0, 2000.0, 5000.0, 0.6, 0.0, 0.0, 200.0))});
        axis->verticalAlignment({boost::shared_ptr<VerticalAlignmentElement>(
                                     new VerticalAlignmentElement(VerticalAlignmentKink, 0.0, 400.0, 0.0)),
                                 boost::shared_ptr<VerticalAlignmentElement>(new VerticalAlignmentElement(
                                     VerticalAlignmentKink, 200.0, 402.0, 0.0))});
        heading->axis(axis);
        stage.reset(new ConstructionStage(*heading, false));
        const boost::shared_ptr<TheoreticalProfile> from =
            ProfileOf(*stage, L"niche", NicheHorseshoeOutline(4.0));
        const boost::shared_ptr<TheoreticalProfile> to =
            ProfileOf(*stage, L"horseshoe", HorseshoeOutline(4.5));
        stage->theoreticalProfiles({from, to});
        stage->theoreticalSectionsDefinition(
            {boost::shared_ptr<TheoreticalSectionElement>(new TheoreticalSectionElement(
                TheoreticalSectionInterpolated, kSectionStart, kSectionEnd, from, to))});
        heading->constructionStages({stage});
        // The scan: stationings spread over the section's inside, each point within 1 m of the wall.
        std::mt19937_64 engine(20240614u);
        std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi), radius(3.3, 5.5);
        for (int i = 0; i < kPoints; ++i) {
            const double a = angle(engine), r = radius(engine);
            const double stationing = kSectionStart + (kSectionEnd - kSectionStart) * (i + 0.5) / kPoints;
            points.emplace_back(stationing, r * std::cos(a), 1.0 + r * std::sin(a));
        }
    }
};

void BM_InterpolatedSectionScan1000(benchmark::State& state) {
    const Scan scan;
    const QuilletCalculatorHelper helper(scan.stage, AxisCalculationModeVertical);
    // Every point compares; the section's middle axis point lies inside the morphed profile and a
    // point 10 m above the crown outside.
    ProfileCalculationResults result;
    for (const AxisCoordinates& point : scan.points) {
        if (!helper.tryCalculateToProfile(point, result) || !std::isfinite(result.distance)) {
            state.SkipWithError("a scan point does not compare with the interpolated profile");
            return;
        }
    }
    ProfileCalculationResults inside, outside;
    if (!helper.tryCalculateToProfile(AxisCoordinates(120.0, 0.0, 1.0), inside) ||
        !helper.tryCalculateToProfile(AxisCoordinates(120.0, 0.0, 15.0), outside) ||
        !(inside.distance < 0.0) || !(outside.distance > 0.0)) {
        state.SkipWithError("the distances to the interpolated profile do not have the expected signs");
        return;
    }
    for (auto _ : state) {
        for (const AxisCoordinates& point : scan.points) {
            helper.tryCalculateToProfile(point, result);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPoints);
}
BENCHMARK(BM_InterpolatedSectionScan1000)->Unit(benchmark::kMillisecond);

} // namespace
