#pragma once

// Helpers shared by the quantity tests: ulp comparison and a guard for the process-wide units.

#include "zeplib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace zeplib_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Results that pass through libm are compared within a few units in the last place.
constexpr int kLibmUlps = 2;

inline ::testing::AssertionResult WithinUlps(double actual, double expected, int ulps = kLibmUlps) {
    if (std::isnan(actual) && std::isnan(expected)) {
        return ::testing::AssertionSuccess();
    }
    double below = expected;
    double above = expected;
    for (int i = 0; i < ulps; ++i) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
    }
    if (below <= actual && actual <= above) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << ulps
                                         << " ulp of " << ::testing::PrintToString(expected);
}

// Bit-for-bit equality, with NaN equal to NaN and -0.0 different from 0.0.
inline bool SameBits(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// One row of a table test: exact to the bit, or within kLibmUlps where libm is involved.
struct Row {
    const char* what;
    double actual;
    double expected;
    bool libm = false;
};

inline void ExpectRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        if (row.libm) {
            EXPECT_TRUE(WithinUlps(row.actual, row.expected)) << row.what;
        } else {
            EXPECT_TRUE(SameBits(row.actual, row.expected))
                << row.what << ": " << ::testing::PrintToString(row.actual) << " instead of "
                << ::testing::PrintToString(row.expected);
        }
    }
}

// A test may change the display units; this puts back the ones the library starts with.
class UnitsGuard {
public:
    UnitsGuard() = default;
    UnitsGuard(const UnitsGuard&) = delete;
    UnitsGuard& operator=(const UnitsGuard&) = delete;
    ~UnitsGuard() {
        zeplib::CZLength::SetUnits(zeplib::CZLength::Metre);
        zeplib::CZAngle::SetUnits(zeplib::ANG_GON);
        zeplib::CZSlope::SetSlopeUnits(zeplib::SLOPE_PERCENT, 1.0);
    }
};

} // namespace zeplib_test
