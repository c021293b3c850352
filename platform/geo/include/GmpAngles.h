#pragma once

// Angle helpers on radians. The full turn is 2 × 3.141592653589793, so wrapped values agree bit for bit
// with code that computes 2π that way.

#include "PlatformApi.h"

namespace GMP {

// The angle wrapped into [0, 2π): one turn is added or taken off near the range, fmod beyond it; 2π itself
// and −0 give 0. A non-finite angle gives NaN.
PLATFORM_API double AngleRange0To2Pi(double angle);
// Wraps the angle in place as AngleRange0To2Pi; false, with the value unchanged, for a non-finite angle.
PLATFORM_API bool NormalizeAngle(double& angle);
// Gon (400 to the turn) to radians.
PLATFORM_API double ConvertToRadians(double gon);

} // namespace GMP

namespace PLT {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;

// AngleRange0To2Pi without journalling, for the platform's own use.
PLATFORM_API double wrapAngle(double angle);

} // namespace PLT
