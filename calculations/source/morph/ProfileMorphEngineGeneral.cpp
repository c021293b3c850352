// The general path of a morph: the correspondence of profiles that are not the same chain, matched
// by direction as seen from the reference point, with their bottoms and niches as groups.
//
// Each profile is walked forwards from its base vertex through its angular range. A point of one
// profile corresponds to the point of the other that lies at the same share of the other's range:
// with equal ranges (bottoms of one width, or no bottoms) that is the same direction. The vertices
// of both profiles are merged in that order into the records of the general path; each record is
// one point of both matched polylines, and the stretches between records are resampled by rays
// from the reference point (polyline-based) or kept as they are (segment-based).

#include "morph/MorphAngles.h"
#include "morph/MorphSamples.h"
#include "morph/MorphStatus.h"
#include "morph/ProfileMorphEngine.h"

#include <algorithm>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// Vertices of both profiles whose directions (as shares of the ranges, measured in the start
// profile's range) lie this close (radians) share one record.
constexpr double kDirectionTolerance = 1e-6;

} // namespace

// Steps 18 to 23 of the morph, after the fast paths: the bottoms, the matching by direction, the
// niche groups, the direction check, the silhouettes and the planning, and the emission with its
// test generation at the middle of the range. Every failure fails the morph with its text.
bool ProfileMorphEngine::matchGeneralPath() {
    clearMatched();
    if ((m_nModes & kModeBottom) && !bottomStage()) {
        return false;
    }
    if (!matchByDirection()) {
        fail(kMorphPolylineFailed);
        return false;
    }
    if ((m_nModes & kModeNiches) &&
        (m_Results.nicheCount[kMorphStart] > 0 || m_Results.nicheCount[kMorphEnd] > 0)) {
        buildNicheGroups();
    }
    checkDirections();
    for (const MorphSide side : {kMorphStart, kMorphEnd}) {
        if (!buildSilhouette(side)) {
            m_Results.nicheCount[kMorphStart] = m_Results.nicheCount[kMorphEnd] = 0;
            fail(kMorphSilhouetteFailed, side == kMorphEnd);
            return false;
        }
    }
    if (!planOutputGroups() || !emitOutputGroups()) {
        return false;
    }
    const bool generated = generate(0.5 * (m_dFromStationing + m_dToStationing));
    setGenerationText(kGenerationMissingData);
    if (!generated) {
        fail(kMorphTestResultFailed);
        return false;
    }
    return true;
}

double ProfileMorphEngine::rangeSpan(MorphSide side) const {
    const double span = m_dRangeTo[side] - m_dRangeFrom[side];
    return span > 0.0 ? span : span + kMorphTwoPi;
}

// The bottoms: copied segment by segment when they correspond and whole segments are preferred,
// else resampled by angle. Their points are kept aside and follow the general path's in the
// matched polylines, which thus begin at the base vertex.
bool ProfileMorphEngine::bottomStage() {
    if (!m_Results.bottomPresent) {
        return true;
    }
    if (m_Results.bottomsMatched && m_nPreferSegments == 1) {
        if (!copyBottoms()) {
            fail(kMorphBottomSegmentsFailed);
            return false;
        }
        m_Results.segmentFlags[1] = 1;
        return true;
    }
    m_Results.segmentFlags[1] = 0;
    if (!resampleBottoms()) {
        fail(kMorphBottomPolylineFailed);
        return false;
    }
    return true;
}

// Both bottoms walked forwards in step, the start bottom from its first vertex and the end bottom
// from that vertex's partner, each vertex with the radius of the segment that ends in it, up to the
// start bottom's last vertex (the base vertex, where the general path begins).
bool ProfileMorphEngine::copyBottoms() {
    int s = m_Results.bottomFirst[kMorphStart];
    int e = m_VertexMatches[kMorphStart].at(s).partner;
    if (e < 0) {
        return false;
    }
    const MorphPolyline& start = m_Input[kMorphStart];
    const MorphPolyline& end = m_Input[kMorphEnd];
    for (int k = 0; k < start.count(); ++k) {
        if (s == m_Results.bottomLast[kMorphStart]) {
            return k > 0;
        }
        MorphOutputPoint p;
        p.x = start.vertex(s).x;
        p.y = start.vertex(s).y;
        p.radius = start.radiusInto(s, 1);
        m_BottomPoints[kMorphStart].push_back(p);
        p.x = end.vertex(e).x;
        p.y = end.vertex(e).y;
        p.radius = end.radiusInto(e, 1);
        m_BottomPoints[kMorphEnd].push_back(p);
        s = start.walkNext(s, 1);
        e = end.walkNext(e, 1);
    }
    return false;
}

// Both bottoms resampled by rays from the reference point: the start bottom's angular span in
// steps of angularStep (truncated, at least one), each bottom dividing its own span into that many
// equal steps, from its first vertex up to its last. Points closer than 1e-3 to the one before, or
// to the bottom's last vertex, are left out on both sides.
bool ProfileMorphEngine::resampleBottoms() {
    double from[2] = {0.0, 0.0};
    double span[2] = {0.0, 0.0};
    for (const MorphSide side : {kMorphStart, kMorphEnd}) {
        from[side] = directionOf(side, m_Results.bottomFirst[side]);
        span[side] = directionOf(side, m_Results.bottomLast[side]) - from[side];
        if (span[side] <= 0.0) {
            span[side] += kMorphTwoPi;
        }
    }
    const double count = span[kMorphStart] / m_dAngularStep;
    const int steps = count >= 1.0 ? (count < m_nStepCount ? static_cast<int>(count) : m_nStepCount) : 1;
    std::vector<MorphOutputPoint> points[2];
    for (const MorphSide side : {kMorphStart, kMorphEnd}) {
        const MorphPolyline& polyline = m_Input[side];
        int cursor = m_Results.bottomFirst[side];
        MorphOutputPoint p;
        p.x = polyline.vertex(cursor).x;
        p.y = polyline.vertex(cursor).y;
        p.radius = polyline.radiusInto(cursor, 1);
        points[side].push_back(p);
        std::vector<double> directions(1, from[side]);
        for (int k = 1; k < steps; ++k) {
            MorphOutputPoint hit;
            directions.push_back(from[side] + k * span[side] / steps);
            if (!polyline.walkToRayHit(cursor, m_dReferenceX, m_dReferenceY, directions.back(), hit.x,
                                       hit.y)) {
                return false;
            }
            points[side].push_back(hit);
        }
        // The bottom's own vertices keep its corners.
        std::vector<int> corners;
        std::vector<double> cornerDirections;
        for (int v = polyline.walkNext(m_Results.bottomFirst[side], 1), k = 0;
             v != m_Results.bottomLast[side] && k < polyline.count(); ++k) {
            corners.push_back(v);
            cornerDirections.push_back(from[side] +
                                       std::remainder(directionOf(side, v) - from[side], kMorphTwoPi));
            v = polyline.walkNext(v, 1);
        }
        const std::vector<int> places = nearestSamples(directions, cornerDirections, 1);
        for (std::size_t c = 0; c < corners.size(); ++c) {
            if (places[c] >= 0) {
                MorphOutputPoint& p = points[side][static_cast<std::size_t>(places[c])];
                p.x = polyline.vertex(corners[c]).x;
                p.y = polyline.vertex(corners[c]).y;
            }
        }
    }
    const auto close = [](const MorphOutputPoint& p, double x, double y) {
        return std::fabs(p.x - x) <= kGenerationTolerance && std::fabs(p.y - y) <= kGenerationTolerance;
    };
    for (int k = 0; k < steps; ++k) {
        bool keep = true;
        for (const MorphSide side : {kMorphStart, kMorphEnd}) {
            const MorphOutputPoint& p = points[side][static_cast<std::size_t>(k)];
            const MorphVertex& last = m_Input[side].vertex(m_Results.bottomLast[side]);
            keep = keep && !close(p, last.x, last.y) &&
                   (k == 0 || !close(p, m_BottomPoints[side].back().x, m_BottomPoints[side].back().y));
        }
        if (keep) {
            m_BottomPoints[kMorphStart].push_back(points[kMorphStart][static_cast<std::size_t>(k)]);
            m_BottomPoints[kMorphEnd].push_back(points[kMorphEnd][static_cast<std::size_t>(k)]);
        }
    }
    return !m_BottomPoints[kMorphStart].empty();
}

// The general matching: the direction of every vertex from the reference point, then both walks
// merged into the records of the general path.
bool ProfileMorphEngine::matchByDirection() {
    std::vector<MorphPathItem> items[2];
    for (const MorphSide side : {kMorphStart, kMorphEnd}) {
        MorphMatchList& matches = m_VertexMatches[side];
        for (int v = 0; v < matches.count(); ++v) {
            matches.at(v).direction = directionOf(side, v);
        }
        collectPathItems(side, items[side]);
    }
    return mergePathItems(items);
}

// The profile's walk from its base vertex through its range: each vertex, or each niche as one
// step from its first to its last vertex, with the angle accumulated from the range's start. The
// walk of a profile with a bottom stops before the bottom's first vertex (the bottom has its own
// points); that of a profile without one takes every vertex, its range running from straight down
// round to straight down. A step that does not lie beyond the steps before it (a wall turning back
// as seen from the reference point) and a step at the end of the range are left out, so that the
// directions of the records grow strictly on both sides.
void ProfileMorphEngine::collectPathItems(MorphSide side, std::vector<MorphPathItem>& items) const {
    const MorphPolyline& polyline = m_Input[side];
    const MorphMatchList& matches = m_VertexMatches[side];
    const double span = rangeSpan(side);
    const int base = m_Results.baseVertex[side];
    const int end = m_Results.walkEnd[side];
    const bool bottom = m_Results.bottomPresent;
    double previous = bottom ? matches.at(base).direction : m_dRangeFrom[side];
    double accumulated = 0.0;
    double reached = -1.0;
    int v = base;
    for (int k = 0; k < polyline.count();) {
        if (bottom && v == end) {
            break;
        }
        const MorphVertexMatch& match = matches.at(v);
        accumulated += std::remainder(match.direction - previous, kMorphTwoPi);
        if (k == 0) {
            // The base vertex lies on the start of the range, or just beyond it.
            accumulated = std::max(accumulated, 0.0);
        }
        MorphPathItem item;
        item.vertex = v;
        item.accumulated = item.accumulatedEnd = accumulated;
        previous = match.direction;
        int last = v;
        if (match.groupStart == v && match.groupEnd >= 0) {
            last = match.groupEnd;
            item.last = last;
            const double closing = matches.at(last).direction;
            item.accumulatedEnd = accumulated + std::remainder(closing - match.direction, kMorphTwoPi);
            accumulated = item.accumulatedEnd;
            previous = closing;
            k += polyline.stepsBetween(v, last);
        }
        item.share = item.accumulated / span;
        item.shareEnd = item.accumulatedEnd / span;
        if (item.share > reached && item.shareEnd >= item.share &&
            (1.0 - item.shareEnd) * span > kDirectionTolerance) {
            items.push_back(item);
            reached = item.shareEnd;
        }
        ++k;
        v = polyline.walkNext(last, 1);
    }
}

// A record at the share of the ranges, holding no vertex yet; its index, or -1 when memory runs out.
int ProfileMorphEngine::newRecord(double share) {
    if (!m_Records.append()) {
        return -1;
    }
    MorphPathRecord& record = m_Records.at(m_Records.count() - 1);
    record.share = share;
    for (int side = 0; side < 2; ++side) {
        record.direction[side] = m_dRangeFrom[side] + share * rangeSpan(static_cast<MorphSide>(side));
    }
    return m_Records.count() - 1;
}

// The vertex joins the last record when that holds no vertex of its side and lies within the
// direction tolerance; otherwise it starts a record of its own.
bool ProfileMorphEngine::placeVertex(MorphSide side, int vertex, double accumulated, double share) {
    const double tolerance = kDirectionTolerance / rangeSpan(kMorphStart);
    int r = m_Records.count() - 1;
    if (r < 0 || m_Records.at(r).vertex[side] >= 0 || std::fabs(share - m_Records.at(r).share) > tolerance) {
        r = newRecord(share);
        if (r < 0) {
            return false;
        }
    }
    m_Records.at(r).vertex[side] = vertex;
    m_Records.at(r).direction[side] = m_dRangeFrom[side] + accumulated;
    return true;
}

// Merges the walks of both profiles in the order of their shares. The step of the smaller share
// goes first, the start profile's on a tie; steps within the direction tolerance share a record.
// A niche is recorded by its first vertex and, in the next record, its last vertex; the other
// profile's steps that lie inside the niche's span have no record of their own (the emission keeps
// the other profile's vertices there; a niche of the other profile there is carried by its bridge).
// A niche of the other profile that overlaps it in direction, with no step of either profile
// between them, is taken as its counterpart: both open in one record and both close in the next.
// The records of the general path thus grow in direction on both sides. The
// last record (the end of the ranges) is not emitted: with bottoms it is the bottom's first vertex,
// without them the first record again.
bool ProfileMorphEngine::mergePathItems(const std::vector<MorphPathItem> (&items)[2]) {
    const double tolerance = kDirectionTolerance / rangeSpan(kMorphStart);
    m_Records.clear();
    if (!m_Results.bottomPresent && newRecord(0.0) < 0) {
        return false;
    }
    std::size_t at[2] = {0, 0};
    const auto remaining = [&](int side) { return at[side] < items[side].size(); };
    const auto next = [&](int side) -> const MorphPathItem& { return items[side][at[side]]; };
    while (remaining(kMorphStart) || remaining(kMorphEnd)) {
        const MorphSide x =
            remaining(kMorphEnd) &&
                    (!remaining(kMorphStart) || next(kMorphEnd).share < next(kMorphStart).share - tolerance)
                ? kMorphEnd
                : kMorphStart;
        const MorphSide y = x == kMorphStart ? kMorphEnd : kMorphStart;
        const MorphPathItem item = next(x);
        ++at[x];
        if (item.last < 0) {
            if (!placeVertex(x, item.vertex, item.accumulated, item.share)) {
                return false;
            }
            continue;
        }
        // The other profile's next step is its counterpart when it is a niche that opens before this
        // one closes, and when neither profile has a step between the two closings.
        const std::size_t overlap = at[y];
        const bool counterpart =
            overlap < items[y].size() && items[y][overlap].last >= 0 &&
            items[y][overlap].share < item.shareEnd - tolerance &&
            (!remaining(x) || next(x).share >= items[y][overlap].shareEnd - tolerance) &&
            (overlap + 1 >= items[y].size() || items[y][overlap + 1].share >= item.shareEnd - tolerance);
        if (counterpart) {
            const MorphPathItem& other = items[y][overlap];
            int open = m_Records.count() - 1;
            if (open < 0 || m_Records.at(open).vertex[x] >= 0 || m_Records.at(open).vertex[y] >= 0 ||
                std::fabs(item.share - m_Records.at(open).share) > tolerance) {
                open = newRecord(item.share);
            }
            const int close = open < 0 ? -1 : newRecord(std::max(item.shareEnd, other.shareEnd));
            if (close < 0) {
                return false;
            }
            const MorphPathItem* const ends[2] = {x == kMorphStart ? &item : &other,
                                                  x == kMorphStart ? &other : &item};
            for (int side = 0; side < 2; ++side) {
                m_Records.at(open).vertex[side] = ends[side]->vertex;
                m_Records.at(open).direction[side] = m_dRangeFrom[side] + ends[side]->accumulated;
                m_Records.at(close).vertex[side] = ends[side]->last;
                m_Records.at(close).direction[side] = m_dRangeFrom[side] + ends[side]->accumulatedEnd;
            }
            at[y] = overlap + 1;
            continue;
        }
        if (!placeVertex(x, item.vertex, item.accumulated, item.share)) {
            return false;
        }
        while (remaining(y) && next(y).share <= item.share + tolerance) {
            if (!placeVertex(y, next(y).vertex, next(y).accumulated, next(y).share)) {
                return false;
            }
            ++at[y];
        }
        while (remaining(y) && next(y).share < item.shareEnd - tolerance) {
            ++at[y];
        }
        if (!placeVertex(x, item.last, item.accumulatedEnd, item.shareEnd)) {
            return false;
        }
    }
    const int last = newRecord(1.0);
    if (last < 0) {
        return false;
    }
    if (m_Results.bottomPresent) {
        m_Records.at(last).vertex[kMorphStart] = m_Results.walkEnd[kMorphStart];
        m_Records.at(last).vertex[kMorphEnd] = m_Results.walkEnd[kMorphEnd];
    }
    return true;
}

// The direction check: segment-based planning needs every vertex (niches stepped over) to lie
// anticlockwise of the one before as seen from the reference point. A profile that turns back
// (an overhang) is planned polyline-based.
void ProfileMorphEngine::checkDirections() {
    m_nUseSegments = m_nPreferSegments;
    if (m_nUseSegments == 0) {
        return;
    }
    for (const MorphSide side : {kMorphStart, kMorphEnd}) {
        if (!directionsGrow(side)) {
            m_nUseSegments = 0;
            m_Results.segmentFlags[0] = 0;
            if (!m_Results.bottomPresent) {
                m_Results.segmentFlags[1] = 0;
            }
            return;
        }
    }
}

bool ProfileMorphEngine::directionsGrow(MorphSide side) const {
    const MorphPolyline& polyline = m_Input[side];
    const MorphMatchList& matches = m_VertexMatches[side];
    const int end = m_Results.walkEnd[side];
    int v = m_Results.baseVertex[side];
    double previous = matches.at(v).direction;
    for (int k = 0; k < polyline.count() && v != end; ++k) {
        const MorphVertexMatch& match = matches.at(v);
        const bool niche = match.groupStart == v && match.groupEnd >= 0;
        v = niche ? match.groupEnd : polyline.walkNext(v, 1);
        const double direction = matches.at(v).direction;
        if (!(std::sin(previous - direction) < 0.0)) {
            return false;
        }
        previous = direction;
    }
    return true;
}

} // namespace Calculations
} // namespace ORX
