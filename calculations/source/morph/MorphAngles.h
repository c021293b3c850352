#pragma once

// The two angle conventions that meet in the profile morph (internal). Directions of the profile
// plane are measured from +y (up) towards +x (right), as the theoretical profile measures them;
// the morph's own angles are the mathematical ones, atan2(dy, dx), anticlockwise from +x, so that
// straight down is 3 pi / 2 and the lower right quarter is [3 pi / 2, 2 pi).

#include <cmath>

namespace ORX {
namespace Calculations {

constexpr double kMorphPi = 3.141592653589793;
constexpr double kMorphTwoPi = 2.0 * kMorphPi;

// The direction of (dx, dy) in the profile plane, from +y towards +x, in (-pi, pi].
inline double profilePlaneDirection(double dx, double dy) {
    return std::atan2(dx, dy);
}

// The morph's angle of (dx, dy), anticlockwise from +x, in (-pi, pi].
inline double morphAngle(double dx, double dy) {
    return std::atan2(dy, dx);
}

// An angle of (-pi, pi] brought into [0, 2 pi).
inline double angleFromZero(double angle) {
    return angle < 0.0 ? angle + kMorphTwoPi : angle;
}

// An angle of (-pi, pi] brought into (0, 2 pi]: a non-positive angle gets 2 pi added.
inline double angleAboveZero(double angle) {
    return angle <= 0.0 ? angle + kMorphTwoPi : angle;
}

} // namespace Calculations
} // namespace ORX
