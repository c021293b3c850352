#include "ZNumeric.h"

#include <cmath>
#include <limits>

ZEPLIB_NAMESPACE_BEGIN
namespace detail {

namespace {

// Open bounds of the doubles whose truncation fits an int32.
constexpr double kInt32Above = 2147483648.0;
constexpr double kInt32Below = -2147483649.0;

// Within this many turns of the range a value is folded by plain stepping.
constexpr double kSteppingReach = 64.0 * kPiMul2;

// Stepping never needs more than 66 turns after the reduction; the bound only matters when the
// range is so far out that a turn is lost in rounding.
constexpr int kMaxSteps = 128;

bool FitsInt32(double x) {
    return x > kInt32Below && x < kInt32Above;
}

} // namespace

int ToInt32(double x) {
    if (FitsInt32(x)) {
        return static_cast<int>(x);
    }
    if (std::isnan(x)) {
        return 0;
    }
    return x > 0.0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

double TruncateInt32(double x) {
    return FitsInt32(x) ? static_cast<double>(ToInt32(x)) : std::trunc(x);
}

void FoldAngle(double& v, double lower) {
    if (!std::isfinite(v) || !std::isfinite(lower)) {
        return;
    }
    const double upper = lower + kPiMul2;
    if (lower - v > kSteppingReach || v - upper > kSteppingReach) {
        // The remainder of a double by a double is exact. Taken of v itself it keeps full
        // precision; a range far from zero needs the remainder of the distance to it instead.
        v = std::fabs(lower) <= kSteppingReach ? std::fmod(v, kPiMul2)
                                               : lower + std::fmod(v - lower, kPiMul2);
        if (!std::isfinite(v)) {
            v = lower;
            return;
        }
    }
    int steps = 0;
    if (v < lower) {
        while (v < lower && steps++ < kMaxSteps) {
            v += kPiMul2;
        }
        if (v < lower) {
            v = lower;
        }
    } else {
        while (v > lower + kPiMul2 && steps++ < kMaxSteps) {
            v -= kPiMul2;
        }
        if (v > upper) {
            v = upper;
        }
    }
}

} // namespace detail
ZEPLIB_NAMESPACE_END
