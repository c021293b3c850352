// The derived geometry of a MorphPolyline: segments, area and centroid, bounding box, lengths and
// ray crossings.

#include "morph/MorphAngles.h"
#include "morph/MorphPolyline.h"

#include <algorithm>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// A chord may exceed the diameter by this share of r^2 (in h^2 = r^2 - chord^2 / 4) through
// rounding alone, as at the crown of a half circle; such an arc is the half circle.
constexpr double kHalfCircleSlack = 1e-9;

// The signed sweep of the arc from v to w (negative clockwise), at most a half turn.
double arcSweep(const MorphVertex& v, const MorphVertex& w) {
    const double halfChord = 0.5 * std::hypot(w.x - v.x, w.y - v.y);
    return -v.turn * 2.0 * std::atan2(halfChord, std::fabs(v.centreDistance));
}

} // namespace

int MorphPolyline::rebuild() {
    m_nOrientation = 1;
    m_dArea = 0.0;
    m_nArcCount = 0;
    m_nBoundingLines = m_bBothBoundingLines ? 2 : 1;
    for (int i = 0; i < m_nVertexCount; ++i) {
        const int result = segmentGeometry(i);
        if (result < 1) {
            return result;
        }
    }
    if (m_bOrientationPass) {
        double momentX = 0.0, momentY = 0.0;
        integrate(m_dArea, momentX, momentY);
        m_nOrientation = m_dArea >= 0.0 ? 1 : -1;
    }
    for (int i = 0; i < m_nVertexCount; ++i) {
        segmentBounds(i);
    }
    updateBox();
    return 1;
}

// Chord line, turn sign and centre of the segment from vertex i to its next vertex.
int MorphPolyline::segmentGeometry(int i) {
    MorphVertex& v = m_Vertices[i];
    const MorphVertex& w = m_Vertices[v.next];
    const double dx = w.x - v.x;
    const double dy = w.y - v.y;
    const double squaredChord = dx * dx + dy * dy;
    if (!(squaredChord >= m_dSquaredLengthTolerance)) {
        return kZeroChord;
    }
    const double chord = std::sqrt(squaredChord);
    v.chord.a = dy / chord;
    v.chord.b = -dx / chord;
    v.chord.c = -(v.chord.a * v.x + v.chord.b * v.y);
    v.chord.direction = morphAngle(dx, dy);
    v.radiusMagnitude = std::fabs(w.radius);
    v.turn = 0;
    v.centreX = v.centreY = v.centreDistance = 0.0;
    if (v.radiusMagnitude <= m_dRadiusTolerance) {
        v.radiusMagnitude = 0.0;
        return 1;
    }
    v.turn = w.radius > 0.0 ? 1 : -1;
    const double squaredRadius = w.radius * w.radius;
    double squaredHeight = squaredRadius - 0.25 * squaredChord;
    if (squaredHeight < 0.0) {
        if (squaredHeight < -kHalfCircleSlack * squaredRadius) {
            return kChordBeyondDiameter;
        }
        squaredHeight = 0.0;
    }
    // The centre lies to the right of the direction of travel for a clockwise arc.
    const double h = std::sqrt(squaredHeight) * v.turn;
    v.centreX = 0.5 * (v.x + w.x) + h * v.chord.a;
    v.centreY = 0.5 * (v.y + w.y) + h * v.chord.b;
    v.centreDistance = v.chord.valueAt(v.centreX, v.centreY);
    ++m_nArcCount;
    return 1;
}

// The bounding lines of the segment from vertex i, each positive on the segment's side.
void MorphPolyline::segmentBounds(int i) {
    MorphVertex& v = m_Vertices[i];
    const MorphVertex& w = m_Vertices[v.next];
    v.bounds[0] = v.bounds[1] = MorphLine();
    if (v.turn == 0) {
        const double ux = -v.chord.b;
        const double uy = v.chord.a;
        const double normal = morphAngle(v.chord.a, v.chord.b);
        v.bounds[0] = {ux, uy, -(ux * v.x + uy * v.y), normal};
        if (m_nBoundingLines == 2) {
            v.bounds[1] = {-ux, -uy, ux * w.x + uy * w.y, normal};
        }
        return;
    }
    // The tangent of travel at a radial direction (rx, ry): turned clockwise for a clockwise arc.
    const auto tangentLine = [&](double px, double py, double sense) {
        const double rx = px - v.centreX;
        const double ry = py - v.centreY;
        const double r = std::hypot(rx, ry);
        const double tx = (v.turn > 0 ? ry : -ry) / r * sense;
        const double ty = (v.turn > 0 ? -rx : rx) / r * sense;
        return MorphLine{tx, ty, -(tx * v.centreX + ty * v.centreY), morphAngle(rx, ry)};
    };
    v.bounds[0] = tangentLine(v.x, v.y, 1.0);
    if (m_nBoundingLines == 2) {
        v.bounds[1] = tangentLine(w.x, w.y, -1.0);
    }
}

bool MorphPolyline::withinBounds(int i, double x, double y) const {
    const MorphVertex& v = m_Vertices[i];
    return v.bounds[0].valueAt(x, y) >= -m_dOnLineTolerance &&
           v.bounds[1].valueAt(x, y) >= -m_dOnLineTolerance;
}

void MorphPolyline::includeInBox(double x, double y) {
    m_dMinX = std::min(m_dMinX, x);
    m_dMaxX = std::max(m_dMaxX, x);
    m_dMinY = std::min(m_dMinY, y);
    m_dMaxY = std::max(m_dMaxY, y);
}

void MorphPolyline::updateBox() {
    if (m_nVertexCount == 0) {
        m_dMinX = m_dMaxX = m_dMinY = m_dMaxY = 0.0;
        return;
    }
    m_dMinX = m_dMaxX = m_Vertices[0].x;
    m_dMinY = m_dMaxY = m_Vertices[0].y;
    for (int i = 0; i < m_nVertexCount; ++i) {
        const MorphVertex& v = m_Vertices[i];
        includeInBox(v.x, v.y);
        if (v.turn == 0) {
            continue;
        }
        const double r = v.radiusMagnitude;
        const double extremes[4][2] = {{v.centreX + r, v.centreY},
                                       {v.centreX - r, v.centreY},
                                       {v.centreX, v.centreY + r},
                                       {v.centreX, v.centreY - r}};
        for (const auto& e : extremes) {
            if (withinBounds(i, e[0], e[1])) {
                includeInBox(e[0], e[1]);
            }
        }
    }
}

// Green's theorem round the chain: area = sum of the integrals of x dy, momentX of x^2 / 2 dy and
// momentY of x y dy, arcs integrated along their circle. The sums are taken about vertex 0 and
// moved back, which keeps their rounding small far from the origin.
void MorphPolyline::integrate(double& area, double& momentX, double& momentY) const {
    area = momentX = momentY = 0.0;
    if (m_nVertexCount == 0) {
        return;
    }
    const double ox = m_Vertices[0].x;
    const double oy = m_Vertices[0].y;
    for (int i = 0; i < m_nVertexCount; ++i) {
        const MorphVertex& v = m_Vertices[i];
        const MorphVertex& w = m_Vertices[v.next];
        if (v.turn == 0) {
            const double x0 = v.x - ox, y0 = v.y - oy;
            const double dx = w.x - v.x, dy = w.y - v.y;
            area += (x0 + dx / 2.0) * dy;
            momentX += ((dx / 3.0 + x0) * dx + x0 * x0) * dy / 2.0;
            momentY += ((dy * x0 + dx * y0) / 2.0 + dx * dy / 3.0 + x0 * y0) * dy;
            continue;
        }
        // x = cx + R cos t, y = cy + R sin t, dy = R cos t dt, t from t0 over the sweep.
        const double cx = v.centreX - ox, cy = v.centreY - oy, R = v.radiusMagnitude;
        const double t0 = std::atan2(v.y - v.centreY, v.x - v.centreX);
        const double sweep = arcSweep(v, w);
        const double s0 = std::sin(t0), c0 = std::cos(t0);
        const double s1 = std::sin(t0 + sweep), c1 = std::cos(t0 + sweep);
        const double iC = s1 - s0;
        const double iCC = sweep / 2.0 + (s1 * c1 - s0 * c0) / 2.0;
        const double iCCC = (s1 - s1 * s1 * s1 / 3.0) - (s0 - s0 * s0 * s0 / 3.0);
        const double iSC = (s1 * s1 - s0 * s0) / 2.0;
        const double iSCC = -(c1 * c1 * c1 - c0 * c0 * c0) / 3.0;
        area += cx * R * iC + R * R * iCC;
        momentX += (cx * cx * R * iC + 2.0 * cx * R * R * iCC + R * R * R * iCCC) / 2.0;
        momentY += cx * cy * R * iC + cx * R * R * iSC + cy * R * R * iCC + R * R * R * iSCC;
    }
    momentX += ox * area;
    momentY += oy * area;
}

double MorphPolyline::segmentLength(int i) const {
    const MorphVertex& v = m_Vertices[i];
    const MorphVertex& w = m_Vertices[v.next];
    if (v.turn == 0) {
        return std::hypot(w.x - v.x, w.y - v.y);
    }
    return v.radiusMagnitude * std::fabs(arcSweep(v, w));
}

double MorphPolyline::circumference() const {
    double sum = 0.0;
    for (int i = 0; i < m_nVertexCount; ++i) {
        sum += segmentLength(i);
    }
    return sum;
}

// The segment from `from` in the walking direction is stored at `from` when that is its index
// order, else at the vertex before it (and is then walked from its end).
double MorphPolyline::lengthAlong(int from, int direction) const {
    return segmentLength(direction * m_nOrientation > 0 ? from : m_Vertices[from].previous);
}

void MorphPolyline::pointAlong(int from, int direction, double share, double& x, double& y) const {
    const bool stored = direction * m_nOrientation > 0;
    const MorphVertex& v = m_Vertices[stored ? from : m_Vertices[from].previous];
    const MorphVertex& w = m_Vertices[v.next];
    const double s = stored ? share : 1.0 - share;
    if (v.turn == 0) {
        x = v.x + s * (w.x - v.x);
        y = v.y + s * (w.y - v.y);
        return;
    }
    const double angle = std::atan2(v.y - v.centreY, v.x - v.centreX) + s * arcSweep(v, w);
    x = v.centreX + v.radiusMagnitude * std::cos(angle);
    y = v.centreY + v.radiusMagnitude * std::sin(angle);
}

bool MorphPolyline::rayMeetsAlong(int from, int direction, double x, double y, double ux, double uy,
                                  double& hitX, double& hitY) const {
    double t = 0.0;
    if (!rayMeetsSegment(direction * m_nOrientation > 0 ? from : m_Vertices[from].previous, x, y, ux, uy,
                         t)) {
        return false;
    }
    hitX = x + t * ux;
    hitY = y + t * uy;
    return true;
}

bool MorphPolyline::walkToRayHit(int& cursor, double x, double y, double angle, double& hitX,
                                 double& hitY) const {
    if (cursor < 0 || cursor >= m_nVertexCount) {
        return false;
    }
    const double ux = std::cos(angle);
    const double uy = std::sin(angle);
    int segment = cursor;
    for (int k = 0; k < m_nVertexCount; ++k) {
        if (rayMeetsAlong(segment, 1, x, y, ux, uy, hitX, hitY)) {
            cursor = segment;
            return true;
        }
        segment = walkNext(segment, 1);
    }
    return false;
}

bool MorphPolyline::isHalfCircle(int i, double tolerance) const {
    const MorphVertex& v = m_Vertices[i];
    const MorphVertex& w = m_Vertices[v.next];
    return v.turn != 0 && v.radiusMagnitude <= 0.5 * std::hypot(w.x - v.x, w.y - v.y) + tolerance;
}

// Whether the ray p + t u (t >= 0, u of unit length) meets the segment from vertex i, and at which
// t at the nearest.
bool MorphPolyline::rayMeetsSegment(int i, double x, double y, double ux, double uy, double& distance) const {
    const MorphVertex& v = m_Vertices[i];
    const MorphVertex& w = m_Vertices[v.next];
    const double tolerance = m_dOnLineTolerance;
    if (v.turn == 0) {
        const double dx = w.x - v.x, dy = w.y - v.y;
        const double denominator = ux * dy - uy * dx;
        if (std::fabs(denominator) <= tolerance * std::hypot(dx, dy)) {
            return false;
        }
        const double px = v.x - x, py = v.y - y;
        const double t = (px * dy - py * dx) / denominator;
        const double s = (px * uy - py * ux) / denominator;
        if (t < -tolerance || s < -tolerance || s > 1.0 + tolerance) {
            return false;
        }
        distance = std::max(t, 0.0);
        return true;
    }
    const double wx = x - v.centreX, wy = y - v.centreY;
    const double along = wx * ux + wy * uy;
    const double discriminant = along * along - (wx * wx + wy * wy - v.radiusMagnitude * v.radiusMagnitude);
    if (discriminant < 0.0) {
        return false;
    }
    const double root = std::sqrt(discriminant);
    for (const double t : {-along - root, -along + root}) {
        if (t >= -tolerance && withinBounds(i, x + t * ux, y + t * uy)) {
            distance = std::max(t, 0.0);
            return true;
        }
    }
    return false;
}

int MorphPolyline::findRayHit(double x, double y, double angle, double& hitX, double& hitY) const {
    return findRayHitAlong(x, y, std::cos(angle), std::sin(angle), hitX, hitY);
}

int MorphPolyline::findDownwardHit(double x, double y, double& hitX, double& hitY) const {
    return findRayHitAlong(x, y, 0.0, -1.0, hitX, hitY);
}

int MorphPolyline::findRayHitAlong(double x, double y, double ux, double uy, double& hitX,
                                   double& hitY) const {
    for (int i = 0; i < m_nVertexCount; ++i) {
        double t = 0.0;
        if (rayMeetsSegment(i, x, y, ux, uy, t)) {
            hitX = x + t * ux;
            hitY = y + t * uy;
            return i;
        }
    }
    return -1;
}

} // namespace Calculations
} // namespace ORX
