#pragma once

// Helpers shared by the calculation library's tests: tolerances, comparisons of value types and a
// seeded random source whose seed is printed (CALCULATIONS_TEST_SEED replays it).

#include "CalculationTypes.h"
#include "SeededRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <string>

namespace calculations_test {

constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A few libm calls on values of some units.
constexpr double kClose = 1e-12;
// The figures of the stationing map, given to the micrometre.
constexpr double kMicrometre = 5e-7;

inline ::testing::AssertionResult Near3(double a, double b, double c, double x, double y, double z,
                                        double tolerance) {
    if (std::fabs(a - x) <= tolerance && std::fabs(b - y) <= tolerance && std::fabs(c - z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a << ", " << b << ", " << c << ") is not within "
                                         << tolerance << " of (" << x << ", " << y << ", " << z << ")";
}

inline ::testing::AssertionResult NearPoint(const ORX::Calculations::Point3D& p, double x, double y, double z,
                                            double tolerance = kClose) {
    return Near3(p.x, p.y, p.z, x, y, z, tolerance);
}

inline ::testing::AssertionResult NearPoint(const ORX::Calculations::AxisPoint& p, double s, double x,
                                            double y, double tolerance = kClose) {
    return Near3(p.stationing, p.x, p.y, s, x, y, tolerance);
}

// The random source of the randomised tests (CALCULATIONS_TEST_SEED replays a seed).
class Random : public test_support::SeededRandom {
public:
    Random() : SeededRandom("calculations", "CALCULATIONS_TEST_SEED") {}

    ORX::Calculations::Point3D Point(double extent) {
        const double x = Uniform(-extent, extent);
        const double y = Uniform(-extent, extent);
        return ORX::Calculations::Point3D(x, y, Uniform(-extent, extent));
    }
};

} // namespace calculations_test
