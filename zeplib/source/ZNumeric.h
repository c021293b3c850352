#pragma once

// Numeric helpers shared by the quantity sources. Not part of the public interface: nothing
// here is exported from the library.

#include "ZeplibApi.h"

ZEPLIB_NAMESPACE_BEGIN
namespace detail {

// The constants as compile-time values, so the exported constants are initialised before any
// code runs and the sources can use them in constant expressions.
constexpr double kPi = 3.141592653589793;
constexpr double kPiMul2 = kPi * 2.0;
constexpr double kPiDiv2 = kPi / 2.0;
constexpr double kPi3Div2 = (3.0 * kPi) / 2.0;

// Truncation toward zero as through a 32-bit signed integer. Where x fits an int32 the result
// is exactly that of the integer conversion; beyond it the truncation is done in double, so NaN
// and the infinities come back unchanged. Never undefined.
double TruncateInt32(double x);

// The same truncation as an int: saturates at the int32 limits, NaN gives 0.
int ToInt32(double x);

// Folds v into [lower, lower + 2pi], both ends kept, by stepping whole turns. Values more than
// 64 turns away are first reduced with the exact remainder; non-finite values (or a non-finite
// lower bound) are left as they are.
void FoldAngle(double& v, double lower);

} // namespace detail
ZEPLIB_NAMESPACE_END
