#pragma once

// The profiles of the morph benchmarks: horseshoes of 30 segments over a flat bottom.

#include "ThProfileDefinition.h"

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

namespace morph_bench {

using ORX::Calculations::ThProfileDefinition;

constexpr double kPi = 3.141592653589793;
constexpr int kSegments = 30;

struct Point {
    double x, y;
};

// One segment of an outline: a straight (radius 0) or an arc of that radius from `from` to `to`.
struct OutlineSegment {
    Point from, to;
    double radius;
};

// A horseshoe of the given radius over a flat bottom: the bottom, then the other segments round the
// circle above it, arcs of the circle and chords in turn, clockwise from the bottom's left end.
inline std::vector<OutlineSegment> HorseshoeOutline(double radius, int segments = kSegments) {
    // The bottom chord spans 60 degrees below the centre; the rest of the circle is split evenly.
    const double bottomStart = -kPi / 2.0 - kPi / 6.0;
    const double span = 2.0 * kPi - kPi / 3.0;
    std::vector<Point> points;
    for (int i = 0; i < segments; ++i) {
        const double angle = bottomStart - span * i / (segments - 1);
        points.push_back({radius * std::cos(angle), 1.0 + radius * std::sin(angle)});
    }
    std::vector<OutlineSegment> outline;
    for (int i = 0; i < segments; ++i) {
        const bool straight = i % 2 == 0 || i == segments - 1;
        outline.push_back({points[i], points[(i + 1) % segments], straight ? 0.0 : radius});
    }
    return outline;
}

// A horseshoe of straights only over a flat bottom, with a niche 0.5 m deep in its right wall
// in place of one chord: 30 segments, clockwise from the bottom's left end like HorseshoeOutline().
inline std::vector<OutlineSegment> NicheHorseshoeOutline(double radius) {
    const double bottomStart = -kPi / 2.0 - kPi / 6.0;
    const double span = 2.0 * kPi - kPi / 3.0;
    const int chords = kSegments - 2;
    std::vector<Point> points;
    for (int i = 0; i < chords; ++i) {
        const double angle = bottomStart - span * i / (chords - 1);
        points.push_back({radius * std::cos(angle), 1.0 + radius * std::sin(angle)});
    }
    // The niche replaces the chord on the right wall that crosses the centre's height, walked
    // clockwise (downwards): out by 0.5 m, down, and back in.
    std::vector<Point> corners;
    for (int i = 0; i < chords; ++i) {
        corners.push_back(points[i]);
        const Point& a = points[i];
        const Point& b = points[(i + 1) % chords];
        if (a.x > 0.0 && a.y > 1.0 && b.y <= 1.0) {
            corners.push_back({a.x + 0.5, a.y});
            corners.push_back({b.x + 0.5, b.y});
        }
    }
    std::vector<OutlineSegment> outline;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        outline.push_back({corners[i], corners[(i + 1) % corners.size()], 0.0});
    }
    return outline;
}

inline boost::shared_ptr<const ThProfileDefinition> ProfileOf(const std::vector<OutlineSegment>& outline) {
    boost::shared_ptr<ThProfileDefinition> profile(new ThProfileDefinition());
    for (const OutlineSegment& s : outline) {
        if (s.radius == 0.0) {
            profile->addSegmentStraight(s.from.x, s.from.y, s.to.x, s.to.y);
        } else {
            profile->addSegmentArc(s.from.x, s.from.y, s.to.x, s.to.y, s.radius);
        }
    }
    return profile;
}

inline boost::shared_ptr<const ThProfileDefinition> Horseshoe(double radius, int segments = kSegments) {
    return ProfileOf(HorseshoeOutline(radius, segments));
}

inline boost::shared_ptr<const ThProfileDefinition> NicheHorseshoe(double radius) {
    return ProfileOf(NicheHorseshoeOutline(radius));
}

} // namespace morph_bench
