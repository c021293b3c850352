// The two fast paths of a morph, for profiles that are the same chain: the lines match (straights
// only) and the segments match (straights and arcs of the same turn in the same order). Both pair
// the vertices one for one, from the pair of segments whose directions differ least.

#include "morph/MorphAngles.h"
#include "morph/MorphStatus.h"
#include "morph/ProfileMorphEngine.h"

#include <cmath>
#include <vector>

namespace ORX {
namespace Calculations {

namespace {

// The morph angle of each forward segment, in (0, 2 pi], in walking order from vertex 0, with the
// vertex it starts at.
struct SegmentDirection {
    int vertex;
    double angle;
};

std::vector<SegmentDirection> forwardDirections(const MorphPolyline& polyline) {
    std::vector<SegmentDirection> directions;
    directions.reserve(static_cast<std::size_t>(polyline.count()));
    int i = 0;
    for (int k = 0; k < polyline.count(); ++k) {
        const int next = polyline.walkNext(i, 1);
        const MorphVertex& from = polyline.vertex(i);
        const MorphVertex& to = polyline.vertex(next);
        directions.push_back({i, angleAboveZero(morphAngle(to.x - from.x, to.y - from.y))});
        i = next;
    }
    return directions;
}

// The difference of two directions, at most pi.
double directionDifference(double a, double b) {
    const double difference = std::fabs(a - b);
    return difference >= kMorphPi ? kMorphTwoPi - difference : difference;
}

} // namespace

bool ProfileMorphEngine::matchLines() {
    return matchChains(false);
}

bool ProfileMorphEngine::matchSegments() {
    return matchChains(true);
}

// Pairs the chains vertex for vertex, walking both forwards in step from the pair of segments whose
// directions differ least (the first such pair, the start chain's segments in the outer loop).
// Every pair must be of one kind: straights only, or with arcs allowed, straights or arcs turning
// the same way. The partners are recorded only for chains that match, so a chain that does not
// keeps the pairing of its bottom. A match is marked, and keeps whole segments.
bool ProfileMorphEngine::matchChains(bool arcsAllowed) {
    const MorphPolyline& start = m_Input[kMorphStart];
    const MorphPolyline& end = m_Input[kMorphEnd];
    const int n = start.count();
    if (n != end.count()) {
        return false;
    }
    const std::vector<SegmentDirection> startDirections = forwardDirections(start);
    const std::vector<SegmentDirection> endDirections = forwardDirections(end);
    int startVertex = 0, endVertex = 0;
    double best = kMorphTwoPi;
    for (const SegmentDirection& s : startDirections) {
        for (const SegmentDirection& e : endDirections) {
            const double difference = directionDifference(s.angle, e.angle);
            if (difference < best) {
                best = difference;
                startVertex = s.vertex;
                endVertex = e.vertex;
            }
        }
    }
    for (int k = 0, s = startVertex, e = endVertex; k < n; ++k) {
        const int startTurn = start.turnAlong(s, 1);
        const int endTurn = end.turnAlong(e, 1);
        if (startTurn != endTurn || (!arcsAllowed && startTurn != 0)) {
            return false;
        }
        s = start.walkNext(s, 1);
        e = end.walkNext(e, 1);
    }
    for (int k = 0, s = startVertex, e = endVertex; k < n; ++k) {
        m_VertexMatches[kMorphStart].at(s).partner = e;
        m_VertexMatches[kMorphEnd].at(e).partner = s;
        s = start.walkNext(s, 1);
        e = end.walkNext(e, 1);
    }
    if (!buildMatchedFromPairs(startVertex, endVertex)) {
        setStatus(arcsAllowed ? kMorphSegmentsMatchFailed : kMorphLinesMatchFailed);
        clearMatched();
        return false;
    }
    for (int side = 0; side < 2; ++side) {
        if (m_Matched[side].rebuild() < 1) {
            setStatus(kMorphSideProfileFailed, side == kMorphEnd);
            clearMatched();
            return false;
        }
    }
    (arcsAllowed ? m_Results.segmentsMatched : m_Results.linesMatched) = true;
    m_Results.segmentFlags[0] = m_Results.segmentFlags[1] = 1;
    return true;
}

// Copies both chains once round in step from the paired vertices, each vertex with the signed
// radius (in walking order) of the segment that ends in it, and zero offsets beside them.
bool ProfileMorphEngine::buildMatchedFromPairs(int startVertex, int endVertex) {
    clearMatched();
    const int vertices[2] = {startVertex, endVertex};
    for (int side = 0; side < 2; ++side) {
        const MorphPolyline& input = m_Input[side];
        int v = vertices[side];
        for (int k = 0; k < input.count(); ++k) {
            const MorphVertex& vertex = input.vertex(v);
            if (m_Matched[side].appendVertex(vertex.x, vertex.y, input.radiusInto(v, 1)) < 1 ||
                m_Offsets[side].appendVertex(0.0, 0.0, 0.0) < 1) {
                return false;
            }
            v = input.walkNext(v, 1);
        }
    }
    return true;
}

void ProfileMorphEngine::clearMatched() {
    for (int side = 0; side < 2; ++side) {
        m_Matched[side].clear();
        m_Offsets[side].clear();
    }
}

} // namespace Calculations
} // namespace ORX
