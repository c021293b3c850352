/*
 * Builds a closed chain of profile vertices from a point source and gives index-based and
 * cursor-based access to it. A load filters the source points in two passes, links the survivors
 * into a ring through their next and previous indices, and ends with rebuild, which derives turn
 * signs, centres and the orientation sign. The walking methods read that derived data, so after
 * appendVertex or setRadius they need a rebuild first. Forward and backward steps both go through
 * the orientation sign, which hides the order in which the chain was given.
 */
#include "morph/MorphPolyline.h"

#include <cmath>
#include <new>

namespace ORX {
namespace Calculations {

namespace {

// Where the first pass of a load starts comparing, far from any profile point.
constexpr double kFarAway = 1e12;
// First and last source point closer than this in x and in y close the chain.
constexpr double kClosingTolerance = 1e-12;

bool isFinite(double x, double y, double radius) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(radius);
}

} // namespace

MorphPolyline::MorphPolyline() {
    clear();
}

// Swapping with an empty vector also releases the memory. The rebuild options return to their
// defaults, and since load begins with a clear, options set before a load do not last through it.
void MorphPolyline::clear() {
    m_dArea = 0.0;
    m_nOrientation = 1;
    m_dRefX = 0.0;
    m_dRefY = 0.0;
    std::vector<MorphVertex>().swap(m_Vertices);
    m_bClosed = false;
    m_bBothBoundingLines = true;
    m_bOrientationPass = true;
    m_nArcCount = 0;
    m_nGrowth = 100;
    m_nVertexCount = 0;
    m_nBoundingLines = 2;
    m_nFlag = 1;
    m_dPointTolerance = 1e-4;
    m_dOnLineTolerance = 1e-8;
    m_dRadiusTolerance = 1e-12;
    m_dSquaredLengthTolerance = 1e-24;
    m_dMinX = m_dMaxX = m_dMinY = m_dMaxY = 0.0;
    m_nCurrent = m_nNeighbour = m_nWalkStart = -1;
    m_nDirection = 1;
}

// A point counts when it lies at least the point tolerance from the last counted one, measured as
// the sum of the absolute differences in x and y.
bool MorphPolyline::accept(double x, double y, double& lastX, double& lastY) const {
    // Distances run from the last counted point, not the previous source point, so small steps add
    // up: with x at 0, 0.00006 and 0.00012 the second point is dropped and the third is kept.
    if (std::fabs(x - lastX) + std::fabs(y - lastY) < m_dPointTolerance) {
        return false;
    }
    lastX = x;
    lastY = y;
    return true;
}

// The source must not be this polyline itself, because clear empties it before the points are
// read.
int MorphPolyline::load(const IProfilePointSource& source) {
    const int n = source.count();
    clear();
    if (n <= 0) {
        return kEmpty;
    }
    // First pass: the accepted points, the first and the last of them.
    int accepted = 0;
    double firstX = 0.0, firstY = 0.0, lastX = kFarAway, lastY = kFarAway, closingRadius = 0.0;
    for (int i = 0; i < n; ++i) {
        double x = 0.0, y = 0.0, radius = 0.0;
        if (!source.getPoint(i, x, y, radius) || !isFinite(x, y, radius)) {
            return kEmpty;
        }
        if (accept(x, y, lastX, lastY)) {
            if (accepted++ == 0) {
                firstX = x;
                firstY = y;
            }
            closingRadius = radius;
        }
    }
    // Only a repeated first point sets the flag: a square given as five points has five accepted
    // and four vertices. The ring is linked back to vertex 0 either way.
    m_bClosed =
        std::fabs(lastX - firstX) <= kClosingTolerance && std::fabs(lastY - firstY) <= kClosingTolerance;
    const int vertices = accepted - (m_bClosed ? 1 : 0);
    if (vertices < 2) {
        clear();
        return kEmpty;
    }
    try {
        // Rounds up to a whole multiple of the growth step, so 4 vertices reserve 100 and 101
        // reserve 200. The second pass therefore never has to grow the vector, and the result of
        // appendVertex can be ignored there.
        m_Vertices.reserve(static_cast<std::size_t>((vertices + m_nGrowth - 1) / m_nGrowth * m_nGrowth));
    } catch (const std::bad_alloc&) {
        clear();
        return kNoMemory;
    }
    // Second pass: the vertices with the radii of the segments that end in them. A closed chain's
    // vertex 0 takes the radius of the closing segment, that of the last accepted point.
    lastX = kFarAway;
    lastY = kFarAway;
    // The vertex limit stops the pass before the repeated closing point is appended, which would
    // otherwise give a segment of zero length.
    for (int i = 0; i < n && m_nVertexCount < vertices; ++i) {
        double x = 0.0, y = 0.0, radius = 0.0;
        source.getPoint(i, x, y, radius);
        if (accept(x, y, lastX, lastY)) {
            appendVertex(x, y, std::fabs(radius) > m_dRadiusTolerance ? radius : 0.0);
        }
    }
    if (m_bClosed) {
        m_Vertices[0].radius = std::fabs(closingRadius) > m_dRadiusTolerance ? closingRadius : 0.0;
    }
    const int result = rebuild();
    if (result < 1) {
        clear();
    }
    return result;
}

// Growing by reserve first keeps a failed allocation inside the try block and leaves the chain as
// it was.
int MorphPolyline::appendVertex(double x, double y, double radius) {
    if (m_Vertices.size() == m_Vertices.capacity()) {
        try {
            m_Vertices.reserve(m_Vertices.capacity() + static_cast<std::size_t>(m_nGrowth));
        } catch (const std::bad_alloc&) {
            return kNoMemory;
        }
    }
    MorphVertex v;
    v.x = x;
    v.y = y;
    v.radius = radius;
    v.next = 0;
    // A first vertex links to itself. After three appends the next indices are 1, 2, 0 and the
    // previous ones 2, 0, 1.
    v.previous = m_nVertexCount > 0 ? m_nVertexCount - 1 : 0;
    m_Vertices.push_back(v);
    if (m_nVertexCount > 0) {
        m_Vertices[m_nVertexCount - 1].next = m_nVertexCount;
        m_Vertices[0].previous = m_nVertexCount;
    }
    ++m_nVertexCount;
    return 1;
}

void MorphPolyline::setRadius(int index, double radius) {
    if (index >= 0 && index < m_nVertexCount) {
        m_Vertices[index].radius = radius;
    }
}

// The reference point is not moved along; computeReference has to be called again to get it for
// the new position.
bool MorphPolyline::translate(double dx, double dy) {
    for (MorphVertex& v : m_Vertices) {
        v.x += dx;
        v.y += dy;
    }
    return rebuild() >= 1;
}

// Needs the segments of a current rebuild. The sign of the area cancels in the division: a
// clockwise unit square at the origin has area -1 and momentX -0.5, giving x = 0.5.
bool MorphPolyline::computeReference() {
    double area = 0.0, momentX = 0.0, momentY = 0.0;
    integrate(area, momentX, momentY);
    if (area == 0.0 || !std::isfinite(area)) {
        return false;
    }
    const double x = momentX / area;
    const double y = momentY / area;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    m_dRefX = x;
    m_dRefY = y;
    return true;
}

void MorphPolyline::getReference(double& x, double& y) const {
    x = m_dRefX;
    y = m_dRefY;
}

bool MorphPolyline::getPoint(int index, double& x, double& y, double& radius) const {
    if (index < 0 || index >= m_nVertexCount) {
        return false;
    }
    const MorphVertex& v = m_Vertices[index];
    x = v.x;
    y = v.y;
    radius = v.radius;
    return true;
}

bool MorphPolyline::getCentre(int index, double& x, double& y) const {
    if (index < 0 || index >= m_nVertexCount) {
        return false;
    }
    x = m_Vertices[index].centreX;
    y = m_Vertices[index].centreY;
    return true;
}

bool MorphPolyline::isArc(int index) const {
    return index >= 0 && index < m_nVertexCount && m_Vertices[index].turn != 0;
}

// With orientation -1 a forward step follows the previous index. The index is not checked here.
int MorphPolyline::walkNext(int index, int direction) const {
    return direction * m_nOrientation > 0 ? m_Vertices[index].next : m_Vertices[index].previous;
}

int MorphPolyline::stepsBetween(int from, int to) const {
    int steps = 0;
    // The step limit ends the loop when the target is never reached, as with an index outside the
    // chain.
    for (int v = from; v != to && steps < m_nVertexCount; ++steps) {
        v = walkNext(v, 1);
    }
    return steps;
}

// A radius is stored at the segment's end vertex but its turn at the start vertex, so each branch
// reads two vertices. With radius 0.01 in vertex 3, going from 2 to 3 gives 0.01 and from 3 to 2
// gives -0.01.
double MorphPolyline::radiusAlong(int from, int direction) const {
    if (direction * m_nOrientation > 0) {
        return m_Vertices[from].turn == 0 ? 0.0 : m_Vertices[m_Vertices[from].next].radius;
    }
    const int start = m_Vertices[from].previous;
    return m_Vertices[start].turn == 0 ? 0.0 : -m_Vertices[from].radius;
}

int MorphPolyline::turnAlong(int from, int direction) const {
    if (direction * m_nOrientation > 0) {
        return m_Vertices[from].turn;
    }
    return -m_Vertices[m_Vertices[from].previous].turn;
}

void MorphPolyline::startWalk(int direction, int index) {
    m_nDirection = direction >= 0 ? 1 : -1;
    if (index < 0 || index >= m_nVertexCount) {
        m_nWalkStart = m_nCurrent = m_nNeighbour = -1;
        return;
    }
    m_nWalkStart = index;
    m_nCurrent = index;
    m_nNeighbour = walkNext(index, m_nDirection);
}

// The start vertex is never returned, so callers handle it before the first step: four vertices
// walked in index order from 0 give 1, 2, 3, -1. The cursor then stands on the start again.
int MorphPolyline::stepWalk() {
    if (m_nCurrent < 0) {
        return -1;
    }
    m_nCurrent = m_nNeighbour;
    m_nNeighbour = walkNext(m_nCurrent, m_nDirection);
    return m_nCurrent == m_nWalkStart ? -1 : m_nCurrent;
}

} // namespace Calculations
} // namespace ORX
