#pragma once

// Point sources and profiles for the tests of the profile morph inside the library.

#include "ProfileTestSupport.h"
#include "morph/IProfilePointSource.h"
#include "morph/MorphPolyline.h"

#include <cmath>
#include <vector>

namespace calculations_test {

constexpr double kPi = 3.141592653589793;
// Tolerances: rounding of a few operations, and of a chain of them.
constexpr double kClose = 1e-12;
constexpr double kTight = 1e-9;

// The points of a profile as given, each with the radius of the segment that ends in it.
class PointListSource : public ORX::Calculations::ProfilePointSourceBase {
public:
    explicit PointListSource(std::vector<Vertex> points) : m_Points(std::move(points)) {}

    int count() const override { return static_cast<int>(m_Points.size()); }
    bool getPoint(int index, double& x, double& y, double& radius) const override {
        if (index < 0 || index >= count()) {
            return false;
        }
        x = m_Points[index].x;
        y = m_Points[index].y;
        radius = m_Points[index].radius;
        return true;
    }

private:
    std::vector<Vertex> m_Points;
};

// The vertices closed back to the first, as a source of n + 1 points.
inline PointListSource ClosedSource(std::vector<Vertex> vertices, double closingRadius = 0.0) {
    vertices.push_back({vertices.front().x, vertices.front().y, closingRadius});
    vertices.front().radius = 0.0;
    return PointListSource(std::move(vertices));
}

// The outline moved by (dx, dy).
inline std::vector<Vertex> Moved(std::vector<Vertex> vertices, double dx, double dy) {
    for (Vertex& v : vertices) {
        v.x += dx;
        v.y += dy;
    }
    return vertices;
}

// The rectangle [x0, x1] x [y0, y1], anticlockwise from its lower left corner.
inline std::vector<Vertex> Rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

// A flat bottom from (-2, 0) to (2, 0), straight walls up to y = 2 and an arc of radius 2.5 over
// the top, anticlockwise.
inline std::vector<Vertex> Horseshoe() {
    return {{-2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {-2, 2, -2.5}};
}

// The half circle of radius r over the diameter from (-r, 0) to (r, 0), turned anticlockwise by
// the angle about the origin: the diameter, then the arc back over the top (clockwise given).
inline std::vector<Vertex> HalfDisc(double r, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {{-r * c, -r * s, 0}, {r * c, r * s, r}};
}

// Whether the polyline's vertices are the expected ones, one for one from some vertex on, each
// within the tolerance in x, y and radius.
inline ::testing::AssertionResult SameVerticesFromSomeStart(const ORX::Calculations::MorphPolyline& polyline,
                                                            const std::vector<Vertex>& expected,
                                                            double tolerance) {
    const int n = static_cast<int>(expected.size());
    if (polyline.count() != n) {
        return ::testing::AssertionFailure() << polyline.count() << " vertices, expected " << n;
    }
    for (int offset = 0; offset < n; ++offset) {
        bool same = true;
        for (int k = 0; k < n && same; ++k) {
            const ORX::Calculations::MorphVertex& v = polyline.vertex(k);
            const Vertex& e = expected[(k + offset) % n];
            same = std::fabs(v.x - e.x) <= tolerance && std::fabs(v.y - e.y) <= tolerance &&
                   std::fabs(v.radius - e.radius) <= tolerance;
        }
        if (same) {
            return ::testing::AssertionSuccess();
        }
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "vertices differ:";
    for (int k = 0; k < polyline.count(); ++k) {
        const ORX::Calculations::MorphVertex& v = polyline.vertex(k);
        failure << " (" << v.x << ", " << v.y << ", " << v.radius << ")";
    }
    return failure;
}

} // namespace calculations_test
