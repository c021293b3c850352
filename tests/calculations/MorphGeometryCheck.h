#pragma once

// Geometric checks of morphed profiles: distances to an outline of straights and arcs, the
// Hausdorff distance of two outlines, simplicity, and the invariants that every successful morph
// leaves in the engine's matched and offset polylines.

#include "MorphTestSupport.h"
#include "ProfileMorphEngineAccess.h"
#include "morph/ProfileMorphEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace calculations_test {

using ORX::Calculations::MorphPolyline;
using ORX::Calculations::MorphVertex;

struct Point2 {
    double x;
    double y;
};

inline std::wstring Text(const wchar_t* text) {
    return std::wstring(text);
}

// Morphs the two outlines (closed sources) over the range 100 to 200.
inline int Morph(ORX::Calculations::ProfileMorphEngine& engine, const std::vector<Vertex>& start,
                 const std::vector<Vertex>& end, int modes = 31, int shiftOptions = 7, int preferSegments = 1,
                 int steps = 0, double from = 100.0, double to = 200.0) {
    engine.setOptions(modes, shiftOptions, preferSegments);
    PointListSource startSource = ClosedSource(start);
    PointListSource endSource = ClosedSource(end);
    return engine.morph(from, to, startSource, endSource, steps);
}

// The closed outline loaded as a polyline; the first vertex's radius is the closing segment's.
inline std::unique_ptr<MorphPolyline> Loaded(const std::vector<Vertex>& vertices) {
    std::unique_ptr<MorphPolyline> polyline(new MorphPolyline());
    PointListSource source = ClosedSource(vertices, vertices.front().radius);
    EXPECT_EQ(polyline->load(source), 1);
    return polyline;
}

// The point at the share of the segment that starts at vertex i, in index order.
inline Point2 PointOnSegment(const MorphPolyline& p, int i, double share) {
    Point2 q{0.0, 0.0};
    p.pointAlong(i, p.orientation(), share, q.x, q.y);
    return q;
}

inline double DistanceToSegment(const MorphPolyline& p, int i, double x, double y) {
    const MorphVertex& v = p.vertex(i);
    const MorphVertex& w = p.vertex(v.next);
    if (v.turn != 0 && v.bounds[0].valueAt(x, y) >= 0.0 && v.bounds[1].valueAt(x, y) >= 0.0) {
        return std::fabs(std::hypot(x - v.centreX, y - v.centreY) - v.radiusMagnitude);
    }
    if (v.turn != 0) {
        return std::min(std::hypot(x - v.x, y - v.y), std::hypot(x - w.x, y - w.y));
    }
    const double dx = w.x - v.x, dy = w.y - v.y;
    const double s = std::min(1.0, std::max(0.0, ((x - v.x) * dx + (y - v.y) * dy) / (dx * dx + dy * dy)));
    return std::hypot(x - v.x - s * dx, y - v.y - s * dy);
}

inline double DistanceToOutline(const MorphPolyline& p, double x, double y) {
    double distance = 1e300;
    for (int i = 0; i < p.count(); ++i) {
        distance = std::min(distance, DistanceToSegment(p, i, x, y));
    }
    return distance;
}

// Every vertex and points at most `spacing` apart along every segment.
inline std::vector<Point2> Samples(const MorphPolyline& p, double spacing) {
    std::vector<Point2> samples;
    for (int i = 0; i < p.count(); ++i) {
        const int pieces =
            std::max(1, static_cast<int>(std::ceil(p.lengthAlong(i, p.orientation()) / spacing)));
        for (int k = 0; k < pieces; ++k) {
            samples.push_back(PointOnSegment(p, i, static_cast<double>(k) / pieces));
        }
    }
    return samples;
}

// Both ways, from samples (every vertex, and points `spacing` apart) to the exact other outline.
inline double HausdorffDistance(const MorphPolyline& a, const MorphPolyline& b, double spacing = 2e-3) {
    double distance = 0.0;
    for (const auto& pair : {std::make_pair(&a, &b), std::make_pair(&b, &a)}) {
        for (const Point2& s : Samples(*pair.first, spacing)) {
            distance = std::max(distance, DistanceToOutline(*pair.second, s.x, s.y));
        }
    }
    return distance;
}

inline bool SegmentsCross(const Point2& a, const Point2& b, const Point2& c, const Point2& d) {
    const auto cross = [](const Point2& o, const Point2& p, const Point2& q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// No two non-adjacent pieces of the outline (arcs cut into chords of at most 5 cm) cross.
inline ::testing::AssertionResult IsSimple(const MorphPolyline& p) {
    const std::vector<Point2> ring = Samples(p, 0.05);
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;
            }
            if (SegmentsCross(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n])) {
                return ::testing::AssertionFailure()
                       << "pieces from (" << ring[i].x << ", " << ring[i].y << ") and (" << ring[j].x << ", "
                       << ring[j].y << ") cross";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The matched polylines and both offset polylines have one count; consecutive matched points
// differ by more than 1e-3 in x or y; and (unless only these are asked for) every matched point
// plus its offset lies on its profile (the input polyline, in the start profile's frame), and every
// arc from the point before to it (the radius the point carries) runs along the profile.
inline ::testing::AssertionResult MorphInvariantsHold(ORX::Calculations::ProfileMorphEngine& engine,
                                                      double tolerance = 1e-6, bool onProfile = true) {
    using ORX::Calculations::kMorphEnd;
    using ORX::Calculations::kMorphStart;
    const int n = engine.matched(kMorphStart).count();
    if (n < 3 || engine.matched(kMorphEnd).count() != n || engine.offsets(kMorphStart).count() != n ||
        engine.offsets(kMorphEnd).count() != n) {
        return ::testing::AssertionFailure()
               << "counts " << n << ", " << engine.matched(kMorphEnd).count() << ", "
               << engine.offsets(kMorphStart).count() << ", " << engine.offsets(kMorphEnd).count();
    }
    for (const auto side : {kMorphStart, kMorphEnd}) {
        const MorphPolyline& matched = engine.matched(side);
        const MorphPolyline& offsets = engine.offsets(side);
        const MorphPolyline& profile = engine.input(side);
        for (int k = 0; k < n; ++k) {
            const MorphVertex& v = matched.vertex(k);
            const MorphVertex& before = matched.vertex((k + n - 1) % n);
            if (std::fabs(v.x - before.x) <= 1e-3 && std::fabs(v.y - before.y) <= 1e-3) {
                return ::testing::AssertionFailure()
                       << "side " << side << ": points " << k << " and the one before "
                       << "lie within 1e-3";
            }
            const MorphVertex& o = offsets.vertex(k);
            if (!onProfile) {
                continue;
            }
            const double distance = DistanceToOutline(profile, v.x + o.x, v.y + o.y);
            if (distance > tolerance) {
                return ::testing::AssertionFailure()
                       << "side " << side << ": point " << k << " (" << v.x + o.x << ", " << v.y + o.y
                       << ") lies " << distance << " off";
            }
            if (v.radius != 0.0 && o.x == 0.0 && o.y == 0.0) {
                // The middle of the arc from the point before to this one.
                const double mx = 0.5 * (v.x + before.x), my = 0.5 * (v.y + before.y);
                const double half = 0.5 * std::hypot(v.x - before.x, v.y - before.y);
                const double r = std::fabs(v.radius);
                const double height = r - std::sqrt(std::max(0.0, r * r - half * half));
                // The normal to the right of travel; a positive (clockwise) arc bulges to the left.
                const double nx = (v.y - before.y) / (2.0 * half), ny = -(v.x - before.x) / (2.0 * half);
                const double bulge = v.radius > 0.0 ? -1.0 : 1.0;
                const double arc =
                    DistanceToOutline(profile, mx + bulge * height * nx, my + bulge * height * ny);
                if (arc > tolerance) {
                    return ::testing::AssertionFailure() << "side " << side << ": the arc into point " << k
                                                         << " leaves the profile by " << arc;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace calculations_test
