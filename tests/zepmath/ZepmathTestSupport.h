#pragma once

// Helpers shared by the geometry tests. The same test sources are built against the geometry
// library and against the calculation library's own build of it; kCalcBuild tells them apart.

#include "zepmath.h"

#include "SeededRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <string>

namespace zepmath_test {

#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
constexpr bool kCalcBuild = true;
#else
constexpr bool kCalcBuild = false;
#endif

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

// Tolerances: results of a few libm calls on coordinates of some metres, and the invariants of the
// random tests on coordinates and radii of some thousand metres.
constexpr double kClose = 1e-12;
constexpr double kInvariant = 1e-9;

inline ::testing::AssertionResult NearPoint(const zeplib::CZCoordinate& c, double x, double y,
                                            double tolerance = kClose) {
    const double dx = c.East().Double() - x;
    const double dy = c.North().Double() - y;
    if (std::fabs(dx) <= tolerance && std::fabs(dy) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << c.East().Double() << ", " << c.North().Double() << ") is not within " << tolerance
           << " of (" << x << ", " << y << ")";
}

inline ::testing::AssertionResult NearPoint(const zeplib::CZCoordinate& c,
                                            const zeplib::CZCoordinate& expected, double tolerance = kClose) {
    return NearPoint(c, expected.East().Double(), expected.North().Double(), tolerance);
}

// Both components exactly as given (NaN equal to NaN).
inline ::testing::AssertionResult SamePoint(const zeplib::CZCoordinate& c, double x, double y) {
    const double e = c.East().Double();
    const double n = c.North().Double();
    const bool sameE = e == x || (std::isnan(e) && std::isnan(x));
    const bool sameN = n == y || (std::isnan(n) && std::isnan(y));
    if (sameE && sameN) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << e << ", " << n << ") instead of (" << x << ", " << y << ")";
}

inline bool IsNaNPoint(const zeplib::CZCoordinate& c) {
    return std::isnan(c.East().Double()) || std::isnan(c.North().Double());
}

// An output record filled with values no function computes, so a member left unwritten shows.
inline zeplib::CAxisPointSpec Sentinel() {
    zeplib::CAxisPointSpec spec;
    spec.m_Length = -777.0;
    spec.m_Azimuth = zeplib::CZAzimuth(1.25);
    spec.m_Radius = -999.0;
    spec.m_Coordinate = zeplib::CZCoordinate(-555.0, -666.0);
    return spec;
}

// The random source of the invariant tests (ZEPMATH_TEST_SEED replays a seed).
class Random : public test_support::SeededRandom {
public:
    Random() : SeededRandom("zepmath", "ZEPMATH_TEST_SEED") {}

    zeplib::CZCoordinate Point(double extent) {
        const double x = Uniform(-extent, extent);
        return zeplib::CZCoordinate(x, Uniform(-extent, extent));
    }
};

} // namespace zepmath_test
