#pragma once

// Profiles for the tests of the theoretical and measured profiles, built through the public
// interface, and a comparison of profile points.

#include "CalculationTypes.h"
#include "ThProfileDefinition.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <vector>

namespace calculations_test {

using ProfilePtr = boost::shared_ptr<ORX::Calculations::ThProfileDefinition>;

inline ::testing::AssertionResult NearProfilePoint(const ORX::Calculations::ProfilePoint& p, double x,
                                                   double y, double tolerance) {
    if (std::fabs(p.x - x) <= tolerance && std::fabs(p.y - y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not within " << tolerance
                                         << " of (" << x << ", " << y << ")";
}

// One vertex of a closed outline: its point and the radius of the segment that ends there (0 for
// a straight).
struct Vertex {
    double x;
    double y;
    double radius;
};

// The closed outline through the vertices in order, back to the first.
inline ProfilePtr Outline(const std::vector<Vertex>& vertices) {
    ProfilePtr profile(new ORX::Calculations::ThProfileDefinition());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& from = vertices[i];
        const Vertex& to = vertices[(i + 1) % vertices.size()];
        if (to.radius == 0.0) {
            profile->addSegmentStraight(from.x, from.y, to.x, to.y);
        } else {
            profile->addSegmentArc(from.x, from.y, to.x, to.y, to.radius);
        }
    }
    return profile;
}

// The unit square from (0, 0): up the left side first (clockwise) or along the bottom first
// (anticlockwise).
inline ProfilePtr UnitSquare(bool clockwise) {
    return clockwise ? Outline({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}})
                     : Outline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
}

// The circle of radius R about the origin as four quarter arcs from (0, R): clockwise through
// (R, 0), or anticlockwise through (-R, 0).
inline ProfilePtr Circle(double R, bool clockwise) {
    if (clockwise) {
        return Outline({{0, R, R}, {R, 0, R}, {0, -R, R}, {-R, 0, R}});
    }
    return Outline({{0, R, -R}, {-R, 0, -R}, {0, -R, -R}, {R, 0, -R}});
}

} // namespace calculations_test
