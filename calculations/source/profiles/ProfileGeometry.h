#pragma once

// Conversions between the library's profile points and the geometry's plane coordinates
// (internal): x is the coordinate's east, y its north.

#include "CalculationTypes.h"

#include "ZCoordinate.h"

namespace ORX {
namespace Calculations {

inline zeplib::CZCoordinate ToCoordinate(const ProfilePoint& p) {
    return zeplib::CZCoordinate(p.x, p.y);
}

inline ProfilePoint ToProfilePoint(const zeplib::CZCoordinate& c) {
    return ProfilePoint(c.X().Double(), c.Y().Double());
}

} // namespace Calculations
} // namespace ORX
