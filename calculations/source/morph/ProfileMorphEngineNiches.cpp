// The niches of a morph: recesses in a profile's walls that the rays from the reference point
// cannot see into. They are found by their outward turns, taken out of the direction order as
// groups with their side walls, and bridged in the profile's silhouette by one straight segment
// across their opening.

#include "morph/MorphAngles.h"
#include "morph/MorphStatus.h"
#include "morph/ProfileMorphEngine.h"

#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// Turns and niche vertices closer than this (metres) to the line they are measured against count
// as lying on it, so that rounding on a straight wall opens no niche.
constexpr double kNicheTolerance = 1e-6;

// The line through a and b as a x + b y + c = 0, its normal to the right of the direction from a
// to b: outside an anticlockwise chain. False for points that do not span a line.
bool lineThrough(const MorphVertex& from, const MorphVertex& to, MorphLine& line) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return false;
    }
    line.a = dy / length;
    line.b = -dx / length;
    line.c = -(line.a * from.x + line.b * from.y);
    return true;
}

} // namespace

double ProfileMorphEngine::directionOf(MorphSide side, int vertex) const {
    const MorphVertex& v = m_Input[side].vertex(vertex);
    return angleFromZero(morphAngle(v.x - m_dReferenceX, v.y - m_dReferenceY));
}

// Walks the profile forwards from its base vertex towards the end of its walk. An outward turn (the
// next vertex to the right of the line through the previous and the current vertex, outside the
// profile) opens a candidate niche at the current vertex, the next outward turn closes it there;
// a closed candidate that passes the niche test becomes a niche group, marked on its first vertex.
// The walk goes on after the group's last vertex, so groups never share a vertex.
void ProfileMorphEngine::detectNiches(MorphSide side) {
    const MorphPolyline& polyline = m_Input[side];
    MorphMatchList& matches = m_VertexMatches[side];
    const int end = m_Results.walkEnd[side];
    int candidate = -1;
    int v = m_Results.baseVertex[side];
    for (int k = 0; k < polyline.count() && v != end; ++k) {
        const int next = polyline.walkNext(v, 1);
        MorphLine line;
        if (lineThrough(polyline.vertex(polyline.walkNext(v, -1)), polyline.vertex(v), line) &&
            line.valueAt(polyline.vertex(next).x, polyline.vertex(next).y) > kNicheTolerance) {
            if (candidate < 0) {
                candidate = v;
            } else {
                int first = candidate;
                int last = v;
                candidate = -1;
                if (nicheTest(side, first, last) > 0) {
                    matches.at(first).groupStart = first;
                    matches.at(first).groupEnd = last;
                    matches.at(first).flags[0] = 1;
                    matches.at(last).flags[1] = 1;
                    ++m_Results.nicheCount[side];
                    k += polyline.stepsBetween(v, last);
                    v = last;
                }
            }
        }
        v = polyline.walkNext(v, 1);
    }
}

// The niche test of a candidate from `first` to `last`: every vertex from the second after `first`
// up to the one before `last` must lie outside the opening (the line from `first` to `last`). A
// candidate too short for that (its last vertex at most two after its first) is decided by a
// second attempt over the opening widened by one vertex at each end, whose vertices must lie
// inside the widened opening; the widened ends then bound the niche. The widened niche must stay
// within the walk and clear of the niche before it, and either opening must face the reference
// point. The number of vertices tested by the attempt that passes, or 0.
int ProfileMorphEngine::nicheTest(MorphSide side, int& first, int& last) const {
    const MorphPolyline& polyline = m_Input[side];
    int tested = 0;
    if (nicheAttemptHolds(side, first, last, 1.0, tested)) {
        return tested;
    }
    const int wideFirst = polyline.walkNext(first, -1);
    const int wideLast = polyline.walkNext(last, 1);
    const MorphMatchList& matches = m_VertexMatches[side];
    if (first == m_Results.baseVertex[side] || wideLast == m_Results.walkEnd[side] || wideLast == first ||
        matches.at(wideFirst).flags[1] != 0) {
        return 0;
    }
    if (nicheAttemptHolds(side, wideFirst, wideLast, -1.0, tested)) {
        first = wideFirst;
        last = wideLast;
        return tested;
    }
    return 0;
}

bool ProfileMorphEngine::nicheAttemptHolds(MorphSide side, int first, int last, double sign,
                                           int& tested) const {
    const MorphPolyline& polyline = m_Input[side];
    tested = 0;
    MorphLine opening;
    // The opening faces the reference point: a bridge with the reference point behind it would hide
    // the point from its own silhouette.
    if (!lineThrough(polyline.vertex(first), polyline.vertex(last), opening) ||
        !(opening.valueAt(m_dReferenceX, m_dReferenceY) < -kNicheTolerance)) {
        return false;
    }
    const int steps = polyline.stepsBetween(first, last);
    int v = polyline.walkNext(polyline.walkNext(first, 1), 1);
    for (int k = 2; k < steps; ++k) {
        const MorphVertex& vertex = polyline.vertex(v);
        if (!(sign * opening.valueAt(vertex.x, vertex.y) > kNicheTolerance)) {
            return false;
        }
        ++tested;
        v = polyline.walkNext(v, 1);
    }
    return tested > 0;
}

// Records the side walls of each niche on its first vertex, and sets the radius of the segment that
// bridges the niche's opening in the silhouette to 0 (straight). Marks the records of the general
// path that open and close a niche group.
void ProfileMorphEngine::buildNicheGroups() {
    for (int side = 0; side < 2; ++side) {
        const MorphPolyline& polyline = m_Input[side];
        MorphMatchList& matches = m_VertexMatches[side];
        // One step of the resampling, as a length of the profile's circumference.
        const double stepLength = m_dCircumference[side] / m_nStepCount;
        for (int v = 0; v < matches.count(); ++v) {
            MorphVertexMatch& match = matches.at(v);
            if (match.groupStart != v) {
                continue;
            }
            const int starts[2] = {v, polyline.walkNext(match.groupEnd, -1)};
            for (int w = 0; w < 2; ++w) {
                MorphVertexMatch::Wall& wall = match.walls[w];
                const int from = starts[w];
                const int to = polyline.walkNext(from, 1);
                wall.direction = directionOf(static_cast<MorphSide>(side), from);
                wall.span = std::remainder(directionOf(static_cast<MorphSide>(side), to) - wall.direction,
                                           kMorphTwoPi);
                wall.length = polyline.lengthAlong(from, 1);
                wall.arc = polyline.turnAlong(from, 1) != 0;
                wall.points = 2;
                if (wall.arc && stepLength > 0.0) {
                    const double points = wall.length / stepLength;
                    // Counts beyond a full resampling are not needed and would not fit an int.
                    if (points >= 3.0) {
                        wall.points = points < m_nStepCount ? static_cast<int>(points) : m_nStepCount;
                    }
                }
            }
            match.bridgeRadius = 0.0;
        }
    }
    for (int r = 0; r < m_Records.count(); ++r) {
        MorphPathRecord& record = m_Records.at(r);
        for (int side = 0; side < 2; ++side) {
            const int v = record.vertex[side];
            if (v >= 0) {
                record.opensNiche[side] = m_VertexMatches[side].at(v).flags[0] != 0;
                record.closesNiche[side] = m_VertexMatches[side].at(v).flags[1] != 0;
            }
        }
    }
}

// The silhouette: the profile walked once forwards from its base vertex, every niche bridged by a
// segment from its first to its last vertex with the niche's bridge radius; the vertices inside a
// niche are left out. Each silhouette vertex carries the radius of the segment that ends in it, in
// walking order, so the silhouette runs anticlockwise in index order.
bool ProfileMorphEngine::buildSilhouette(MorphSide side) {
    const MorphPolyline& polyline = m_Input[side];
    const MorphMatchList& matches = m_VertexMatches[side];
    MorphPolyline& silhouette = m_Silhouette[side];
    std::vector<int>& map = m_SilhouetteVertex[side];
    silhouette.clear();
    map.assign(static_cast<std::size_t>(polyline.count()), -1);
    const int base = m_Results.baseVertex[side];
    int v = base;
    for (int k = 0; k < polyline.count();) {
        const MorphVertexMatch& match = matches.at(v);
        map[static_cast<std::size_t>(v)] = silhouette.count();
        if (silhouette.appendVertex(polyline.vertex(v).x, polyline.vertex(v).y, polyline.radiusInto(v, 1)) <
            1) {
            return false;
        }
        int last = v;
        if (match.groupStart == v && match.groupEnd >= 0) {
            last = match.groupEnd;
            k += polyline.stepsBetween(v, last);
            map[static_cast<std::size_t>(last)] = silhouette.count();
            if (silhouette.appendVertex(polyline.vertex(last).x, polyline.vertex(last).y,
                                        match.bridgeRadius) < 1) {
                return false;
            }
        }
        ++k;
        v = polyline.walkNext(last, 1);
        if (v == base) {
            break;
        }
    }
    return silhouette.rebuild() >= 1 && silhouette.orientation() > 0;
}

} // namespace Calculations
} // namespace ORX
