#pragma once

// Limits shared by the sources of the alignment geometry library (internal).

#include "ZepmathApi.h"

#include <cmath>
#include <initializer_list>

ZEPLIB_NAMESPACE_BEGIN

// Divisors and extents whose magnitude lies below the smallest normal single-precision value
// (2^-126) count as zero.
constexpr double kTinyMagnitude = 1.1754943508222875e-38;

inline bool IsTinyMagnitude(double value) {
    return value < kTinyMagnitude && value > -kTinyMagnitude;
}

// Whether every value is a finite number.
inline bool AllFinite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

ZEPLIB_NAMESPACE_END
