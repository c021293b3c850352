#pragma once

// Helpers for the tests of guidance vectors, blocks and the axis mapper: a top-down shaft, axis
// points in absolute coordinates and comparisons of offsets.

#include "AxisCalculator.h"
#include "AxisDefinition.h"
#include "CalculationTypes.h"

#include "CalculationsTestSupport.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

namespace calculations_test {

using AxisPtr = boost::shared_ptr<const ORX::Calculations::AxisDefinition>;

// Guidance results, within a micrometre.
constexpr double kMicron = 1e-6;

// A top-down shaft at (1000, 2000) from height 100 down to 40, stationing 0 to 60.
inline AxisPtr TopDownShaft() {
    return AxisPtr(
        ORX::Calculations::AxisDefinitionFactory::createShaftAxis(1000.0, 2000.0, 100.0, 40.0, 0.0));
}

// The absolute position of an axis point, with the transverse slope; fails the test when the axis
// cannot convert it.
inline ORX::Calculations::Point3D Absolute(const AxisPtr& axis, const ORX::Calculations::AxisPoint& p,
                                           bool use3d) {
    ORX::Calculations::AxisCalculator calculator(axis);
    ORX::Calculations::Point3D q;
    EXPECT_TRUE(calculator.axisCoordsToAbsCoords(p.stationing, p.x, p.y, q.x, q.y, q.z, use3d, true))
        << "axis point " << p.stationing << ", " << p.x << ", " << p.y;
    return q;
}

inline ::testing::AssertionResult NearOffsets(const ORX::Calculations::GuidanceOffsets& o, double forward,
                                              double right, double up, double tolerance) {
    return Near3(o.forward, o.right, o.up, forward, right, up, tolerance);
}

inline bool IsZero(const ORX::Calculations::GuidanceOffsets& o) {
    return o.forward == 0.0 && o.right == 0.0 && o.up == 0.0;
}

inline bool IsZero(const ORX::Calculations::Point3D& p) {
    return p.x == 0.0 && p.y == 0.0 && p.z == 0.0;
}

} // namespace calculations_test
