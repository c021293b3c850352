#pragma once

// Helpers shared by the geometry tests. The same test sources are built against the geometry
// library and against the calculation library's own build of it; kCalcBuild tells them apart.

#include "zepmath.h"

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

// A random source for the invariant tests. The seed comes from ZEPMATH_TEST_SEED when set, else
// from the system; it is printed and recorded so that a failure can be replayed.
class Random {
public:
    Random() : m_Seed(ChooseSeed()), m_Engine(m_Seed) {
        std::cout << "zepmath random seed: " << m_Seed << " (replay with ZEPMATH_TEST_SEED=" << m_Seed
                  << ")\n";
        ::testing::Test::RecordProperty("seed", std::to_string(m_Seed));
    }

    std::uint64_t Seed() const { return m_Seed; }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_Engine); }
    // Spread evenly over the orders of magnitude between lo and hi (both positive).
    double LogUniform(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }
    double Sign() { return Uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0; }
    zeplib::CZCoordinate Point(double extent) {
        const double x = Uniform(-extent, extent);
        return zeplib::CZCoordinate(x, Uniform(-extent, extent));
    }

private:
    // A fixed seed unless the environment names one, so that every run of the suite draws the
    // same cases; "random" draws a fresh seed for a wider search (printed, so a failure replays).
    static std::uint64_t ChooseSeed() {
        if (const char* text = std::getenv("ZEPMATH_TEST_SEED")) {
            if (std::string(text) == "random") {
                return (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
            }
            return std::strtoull(text, nullptr, 10);
        }
        return 20261227u;
    }

    std::uint64_t m_Seed;
    std::mt19937_64 m_Engine;
};

} // namespace zepmath_test
