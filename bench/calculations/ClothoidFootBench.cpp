// The foot of the perpendicular on one clothoid element out of a straight (CMathClothoid::Lot in
// the calculation library's build), for the shapes R 300 m over L 100 m and R 30 m over L 60 m:
// 10 000 points within 10 m to either side of the element, at lengths along it spread evenly. The
// time per iteration is the time per point.

#include "MathClothoid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace {

constexpr int kPoints = 10000;

// The element from (1000, 2000) with the azimuth 0.3 and its stationing from 500 on, turning right
// into the radius.
zeplib::CAxisComplexSpec Element(double radius, double length) {
    const zeplib::CZCoordinate start(1000.0, 2000.0);
    zeplib::CZCoordinate end;
    zeplib::CZAzimuth endAzimuth;
    zeplib::CZLength endRadius;
    zeplib::CMathClothoid::Kleinpunkt(start, zeplib::CZAzimuth(0.3), zeplib::CZLength(0.0),
                                      zeplib::CZLength(radius), zeplib::CZLength(length),
                                      zeplib::CZLength(length), end, endAzimuth, endRadius);
    zeplib::CAxisComplexSpec spec;
    spec.m_Parameter = zeplib::CZLength(std::sqrt(radius * length));
    spec.m_StartPoint.m_Coordinate = start;
    spec.m_StartPoint.m_Length = zeplib::CZLength(500.0);
    spec.m_StartPoint.m_Radius = zeplib::CZLength(0.0);
    spec.m_EndPoint.m_Coordinate = end;
    spec.m_EndPoint.m_Length = zeplib::CZLength(500.0 + length);
    spec.m_EndPoint.m_Radius = zeplib::CZLength(radius);
    zeplib::CMathComplexShape::GetComplextype(&spec);
    return spec;
}

void BM_ClothoidFoot(benchmark::State& state) {
    const double radius = static_cast<double>(state.range(0));
    const double length = static_cast<double>(state.range(1));
    const zeplib::CAxisComplexSpec spec = Element(radius, length);
    // Each point lies off the element at a right angle to its tangent, so its foot is known.
    struct Case {
        zeplib::CZCoordinate point;
        double along, offset;
    };
    std::vector<Case> cases;
    std::mt19937_64 engine(20250302u);
    std::uniform_real_distribution<double> along(0.0, length), offset(-10.0, 10.0);
    for (int i = 0; i < kPoints; ++i) {
        const double l = along(engine), d = offset(engine);
        zeplib::CAxisPointSpec at;
        zeplib::CMathClothoid::Kleinpunkt(spec, zeplib::CZLength(500.0 + l), &at);
        const double a = at.m_Azimuth.Double();
        const zeplib::CZCoordinate right(std::cos(a), -std::sin(a));
        cases.push_back(Case{at.m_Coordinate + right * d, l, d});
    }
    // Before timing: every foot found on the element lies within 1 mm of where its point was made.
    int onElement = 0;
    for (const Case& c : cases) {
        zeplib::CAxisPointSpec foot;
        if (zeplib::CMathClothoid::Lot(spec, c.point, &foot) != zeplib::TPointMathResult::OnElement) {
            continue;
        }
        ++onElement;
        if (std::fabs(foot.m_Length.Double() - 500.0 - c.along) > 0.001) {
            state.SkipWithError("a foot is not where its point was made");
            return;
        }
    }
    if (onElement < kPoints * 9 / 10) {
        state.SkipWithError("fewer than nine in ten points have a foot on the element");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        zeplib::CAxisPointSpec foot;
        benchmark::DoNotOptimize(zeplib::CMathClothoid::Lot(spec, cases[i++ % cases.size()].point, &foot));
        benchmark::DoNotOptimize(foot);
    }
    state.counters["on_element"] = onElement;
}

} // namespace

BENCHMARK(BM_ClothoidFoot)->Args({300, 100})->Args({30, 60})->Unit(benchmark::kMicrosecond);
