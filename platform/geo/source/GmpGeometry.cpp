/*
 * Implements the map geometries: their lifetime by reference count, their outlines and their
 * descriptions. The arc does its work in the constructor, which settles radius, centre, start
 * angle and signed sweep; PointAt and Outline only evaluate these. A sweep of 0 marks an arc
 * without a turn, for which the centre is not used.
 */
#include "GmpGeometry.h"

#include "PltTrace.h"

#include <algorithm>
#include <cstdio>

namespace GMP {
namespace {

std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string plan(const Point3DC& p) {
    return number(p.GetX()) + ", " + number(p.GetY());
}

} // namespace

GeometryC::~GeometryC() = default;

// Deletes the object when the last reference goes, so an object handed to a Ptr must come from
// new. Points held by value in a line or arc are not counted this way.
void GeometryC::Release() const {
    if (--m_references <= 0) {
        delete this;
    }
}

// ---- Point3DC ----

Point3DC::Point3DC(double x, double y, double height) : m_x(x), m_y(y), m_height(height) {}

std::vector<PlanPointC> Point3DC::Outline(double) const {
    return {Plan()};
}

std::string Point3DC::Describe() const {
    return "point(" + plan(*this) + (HasHeight() ? "; h " + number(m_height) : std::string()) + ")";
}

// ---- LineC ----

LineC::LineC(const Point3DC& start, const Point3DC& end) : m_start(start), m_end(end) {}

// Length in the plane; heights play no part.
double LineC::GetLength() const {
    return std::hypot(m_end.GetX() - m_start.GetX(), m_end.GetY() - m_start.GetY());
}

std::vector<PlanPointC> LineC::Outline(double) const {
    return {m_start.Plan(), m_end.Plan()};
}

std::string LineC::Describe() const {
    return "line(" + plan(m_start) + "; " + plan(m_end) + ")";
}

// ---- CircularArcC ----

CircularArcC::CircularArcC(const Point3DC& start, const Point3DC& end, double radius, bool clockwise)
    : m_start(start), m_end(end), m_radius(radius), m_clockwise(clockwise) {
    const double dx = end.GetX() - start.GetX();
    const double dy = end.GetY() - start.GetY();
    const double chord = std::hypot(dx, dy);
    const double half = chord / 2.0;
    // Written as a negation so that a NaN radius, for which every comparison is false, is raised
    // too.
    if (!(m_radius >= half)) {
        PLT::Trace::write("GMP_Geometry", __LINE__, 2,
                          "CircularArcC: radius %g below half the chord %g, raised to it\n", radius, half);
        m_radius = half;
    }
    if (!(chord > 0.0) || !std::isfinite(chord)) {
        // Start and end coincide (or are not numbers): an arc without sweep at the start point.
        m_centre = start.Plan();
        m_sweep = 0.0;
        return;
    }
    // The centre lies on the chord's perpendicular bisector, right of the chord for a clockwise arc and
    // left of it for an anticlockwise one, so the arc is the minor one.
    const double offset = std::sqrt(std::max(0.0, m_radius * m_radius - half * half));
    const double side = clockwise ? 1.0 : -1.0;
    // From (0, 0) to (6, 0) with radius 5 the offset is 4: clockwise puts the centre at (3, −4),
    // anticlockwise at (3, 4).
    m_centre.x = start.GetX() + dx / 2.0 + side * offset * dy / chord;
    m_centre.y = start.GetY() + dy / 2.0 - side * offset * dx / chord;
    m_startAngle = std::atan2(start.GetY() - m_centre.y, start.GetX() - m_centre.x);
    // Half the chord over the radius is the sine of half the sweep: 3 / 5 gives 1.287 radians. An
    // infinite radius gives 0.
    const double sweep = 2.0 * std::asin(std::min(1.0, half / m_radius));
    m_sweep = clockwise ? -sweep : sweep;
}

PlanPointC CircularArcC::PointAt(double t) const {
    // The ends are returned as stored, not computed from the angle, so an outline meets its end
    // points without rounding error.
    if (t <= 0.0) {
        return m_start.Plan();
    }
    if (t >= 1.0) {
        return m_end.Plan();
    }
    if (m_sweep == 0.0) {
        // No turn (an infinite radius): the straight way from start to end.
        return {m_start.GetX() + t * (m_end.GetX() - m_start.GetX()),
                m_start.GetY() + t * (m_end.GetY() - m_start.GetY())};
    }
    const double angle = m_startAngle + t * m_sweep;
    return {m_centre.x + m_radius * std::cos(angle), m_centre.y + m_radius * std::sin(angle)};
}

std::vector<PlanPointC> CircularArcC::Outline(double maxStep) const {
    // Steps that are tiny, zero, negative or NaN become 0.001, which keeps the division below
    // finite.
    const double step = maxStep > 1e-3 ? maxStep : 1e-3;
    // A quarter turn at step 0.1 needs 15.7, so 16 pieces and 17 points. The cap of 720 takes over
    // on a half turn for steps below about 0.0044. Without a sweep one piece is left, giving just
    // the two ends.
    const int pieces =
        m_sweep == 0.0 ? 1 : std::clamp(static_cast<int>(std::ceil(std::fabs(m_sweep) / step)), 1, 720);
    std::vector<PlanPointC> points;
    points.reserve(static_cast<std::size_t>(pieces) + 1);
    for (int i = 0; i <= pieces; ++i) {
        points.push_back(PointAt(static_cast<double>(i) / pieces));
    }
    return points;
}

// Shows the stored radius, which is the raised one if the constructor had to correct it.
std::string CircularArcC::Describe() const {
    return "arc(" + plan(m_start) + "; " + plan(m_end) + "; r " + number(m_radius) +
           (m_clockwise ? ", cw)" : ", ccw)");
}

} // namespace GMP
