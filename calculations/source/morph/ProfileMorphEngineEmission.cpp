// The emission of the matched and offset polylines from the output groups of the general path:
// ordinary stretches by rays from the reference point along the silhouettes, niches by their bridge
// points with the vectors from there to the niche's walls and back, and then the bottoms.

#include "morph/MorphAngles.h"
#include "morph/MorphSamples.h"
#include "morph/MorphStatus.h"
#include "morph/ProfileMorphEngine.h"

#include <algorithm>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// Bridge points of a niche lie this far apart along the bridge (metres), or closer where the
// opening is too short for all of them, but never closer than kLeastBridgeGap, which keeps them
// more than 1e-3 apart in x or in y.
constexpr double kBridgeGap = 0.01;
constexpr double kLeastBridgeGap = 2e-3;
// An arc whose squared half height r^2 - h^2 falls below -this share of r^2 cannot span its chord.
constexpr double kArcSlack = 1e-9;

MorphOutputPoint pointOn(const MorphPolyline& polyline, int from, double share) {
    MorphOutputPoint p;
    polyline.pointAlong(from, 1, std::min(std::max(share, 0.0), 1.0), p.x, p.y);
    return p;
}

bool closePoints(double x0, double y0, double x1, double y1) {
    return std::fabs(x0 - x1) <= ProfileMorphEngine::kGenerationTolerance &&
           std::fabs(y0 - y1) <= ProfileMorphEngine::kGenerationTolerance;
}

} // namespace

// Emits every output group, then the bottoms; rebuilds both matched polylines (the offset
// polylines are vectors and are not rebuilt). The first failure fails the morph with its text.
bool ProfileMorphEngine::emitOutputGroups() {
    clearMatched();
    m_nLastSegment[0] = m_nLastSegment[1] = -1;
    const int failure = m_nUseSegments != 0 ? kMorphSegmentsFailed : kMorphPolylineFailed;
    for (int g = 0; g < m_OutputGroups.count(); ++g) {
        const MorphOutputGroup& group = m_OutputGroups.at(g);
        const int code =
            group.kind == MorphOutputGroup::kNiche ? emitNicheGroup(group) : emitOrdinaryGroup(group);
        if (code != kMorphSucceeded) {
            fail(code);
            return false;
        }
    }
    const std::size_t bottom = m_BottomPoints[kMorphStart].size();
    for (std::size_t k = 0; k < bottom; ++k) {
        MorphOutputPoint points[2] = {m_BottomPoints[kMorphStart][k], m_BottomPoints[kMorphEnd][k]};
        // The segment into the bottom belongs to the general path: straight when that is resampled,
        // and an arc only from a point on the silhouette segment that ends in the bottom.
        if (k == 0) {
            for (int side = 0; side < 2; ++side) {
                const int first =
                    m_SilhouetteVertex[side][static_cast<std::size_t>(m_Results.bottomFirst[side])];
                points[side].incoming = first >= 0 ? m_Silhouette[side].walkNext(first, -1) : -1;
                points[side].radius = m_nUseSegments != 0 ? points[side].radius : 0.0;
            }
        }
        if (closeToLast(kMorphStart, points[0].x, points[0].y) ||
            closeToLast(kMorphEnd, points[1].x, points[1].y) || !appendPair(points)) {
            fail(failure);
            return false;
        }
    }
    for (const MorphSide side : {kMorphStart, kMorphEnd}) {
        straightenImpossibleArcs(side);
        if (m_Matched[side].rebuild() < 1) {
            fail(failure);
            return false;
        }
    }
    return true;
}

// Appends a point to the matched and offset polylines of each side. The radius of a point whose
// point before lies on another silhouette segment (a vertex between them was left out) would bend
// the chord across that vertex: the chord stays straight.
bool ProfileMorphEngine::appendPair(const MorphOutputPoint (&points)[2]) {
    for (int side = 0; side < 2; ++side) {
        const MorphOutputPoint& p = points[side];
        const bool across =
            p.incoming >= 0 && m_nLastSegment[side] >= 0 && p.incoming != m_nLastSegment[side];
        m_nLastSegment[side] = p.outgoing;
        if (m_Matched[side].appendVertex(p.x, p.y, across ? 0.0 : p.radius) < 1 ||
            m_Offsets[side].appendVertex(p.offsetX, p.offsetY, p.offsetRadius) < 1) {
            return false;
        }
    }
    return true;
}

bool ProfileMorphEngine::closeToLast(MorphSide side, double x, double y) const {
    const MorphPolyline& matched = m_Matched[side];
    if (matched.count() == 0) {
        return false;
    }
    const MorphVertex& last = matched.vertex(matched.count() - 1);
    return closePoints(last.x, last.y, x, y);
}

// A record's point on both sides, with the radius of the silhouette segment that ends in it where
// whole segments are kept, 0 where the stretches are resampled. The point that closes a niche
// ends the niche's bridge: its radius goes with its offset point, the matched point's is 0.
bool ProfileMorphEngine::appendRecordPoint(const MorphPathRecord& record) {
    MorphOutputPoint points[2];
    for (int side = 0; side < 2; ++side) {
        MorphOutputPoint& p = points[side];
        p.x = record.x[side];
        p.y = record.y[side];
        p.radius = m_nUseSegments != 0 ? record.radius[side] : 0.0;
        p.outgoing = record.segment[side];
        p.incoming = record.vertex[side] >= 0 ? m_Silhouette[side].walkNext(p.outgoing, -1) : p.outgoing;
        if (record.closesNiche[side]) {
            p.offsetRadius = p.radius;
            p.radius = 0.0;
        }
        if (closeToLast(static_cast<MorphSide>(side), p.x, p.y)) {
            return false;
        }
    }
    return appendPair(points);
}

// An ordinary stretch: the record's point, then (polyline-based) one point a step on each side
// where the ray at the side's direction meets its silhouette, walking along it. A step whose point
// lies within 1e-3 of the point before or of the next record's point, on either side, is left out
// on both sides.
int ProfileMorphEngine::emitOrdinaryGroup(const MorphOutputGroup& group) {
    const int failure = m_nUseSegments != 0 ? kMorphSegmentsFailed : kMorphPolylineFailed;
    const MorphPathRecord& from = m_Records.at(group.from);
    const MorphPathRecord& to = m_Records.at(group.to);
    if (!appendRecordPoint(from)) {
        return failure;
    }
    int cursor[2] = {from.segment[0], from.segment[1]};
    for (int k = 1; k < group.steps; ++k) {
        MorphOutputPoint points[2];
        bool keep = true;
        for (int side = 0; side < 2; ++side) {
            MorphOutputPoint& p = points[side];
            if (!m_Silhouette[side].walkToRayHit(cursor[side], m_dReferenceX, m_dReferenceY,
                                                 group.direction[side] + k * group.step[side], p.x, p.y)) {
                return failure;
            }
            p.incoming = p.outgoing = cursor[side];
            keep = keep && !closeToLast(static_cast<MorphSide>(side), p.x, p.y) &&
                   !closePoints(p.x, p.y, to.x[side], to.y[side]);
        }
        if (keep && !appendPair(points)) {
            return failure;
        }
    }
    return kMorphSucceeded;
}

// A niche group: the record's point (the niche's first vertex), then the niche's points. On a side
// with the niche they are bridge points on the niche's opening, with the vector from there to the
// point of the niche's walls or back in the offset polyline; on a side without it, the points
// where the rays towards the other side's bridge points meet its silhouette, with zero offsets.
int ProfileMorphEngine::emitNicheGroup(const MorphOutputGroup& group) {
    const bool segments = m_nUseSegments != 0;
    const int interiorFailure =
        segments ? kMorphNicheInteriorSegmentsFailed : kMorphNicheInteriorPolylineFailed;
    const int sideFailure = segments ? kMorphNicheInteriorSegmentsFailed : kMorphNicheSidePolylineFailed;
    const MorphPathRecord& from = m_Records.at(group.from);
    if (!appendRecordPoint(from)) {
        return sideFailure;
    }
    std::vector<MorphOutputPoint> points[2];
    std::vector<double> directions;
    MorphSide guide = kMorphStart;
    for (const MorphSide side : {kMorphEnd, kMorphStart}) {
        if (group.niche[side] >= 0) {
            if (!nichePoints(side, group, from, points[side], directions)) {
                return interiorFailure;
            }
            guide = side;
        }
    }
    for (const MorphSide side : {kMorphStart, kMorphEnd}) {
        if (group.niche[side] < 0 && !followNiche(side, guide, group, directions, points[side])) {
            return sideFailure;
        }
    }
    for (std::size_t k = 0; k < points[kMorphStart].size(); ++k) {
        const MorphOutputPoint pair[2] = {points[kMorphStart][k], points[kMorphEnd][k]};
        if (!appendPair(pair)) {
            return interiorFailure;
        }
    }
    return kMorphSucceeded;
}

// The points of a niche along its chain from its first to its last vertex, both left out: the
// entering wall's points by length, the back at the group's shares of its length, the leaving
// wall's points by length. A niche of one segment spreads all of them evenly along it.
void ProfileMorphEngine::nicheChain(MorphSide side, const MorphOutputGroup& group,
                                    std::vector<MorphOutputPoint>& chain) const {
    const MorphPolyline& polyline = m_Input[side];
    const int first = group.niche[side];
    const int last = m_VertexMatches[side].at(first).groupEnd;
    const int entering = group.wallPoints[0];
    const int leaving = group.wallPoints[1];
    const std::vector<double>& interior = group.interior;
    const std::size_t total = static_cast<std::size_t>(entering + leaving) + interior.size();
    chain.clear();
    if (polyline.stepsBetween(first, last) == 1) {
        for (std::size_t k = 1; k <= total; ++k) {
            chain.push_back(
                pointOn(polyline, first, static_cast<double>(k) / static_cast<double>(total + 1)));
        }
        return;
    }
    const int backStart = polyline.walkNext(first, 1);
    const int backEnd = polyline.walkNext(last, -1);
    for (int k = 1; k <= entering; ++k) {
        chain.push_back(pointOn(polyline, first, static_cast<double>(k) / entering));
    }
    double length = 0.0;
    for (int v = backStart, k = 0; v != backEnd && k < polyline.count(); ++k) {
        length += polyline.lengthAlong(v, 1);
        v = polyline.walkNext(v, 1);
    }
    // The back walked once, segment by segment, as the shares grow.
    int segment = backStart;
    double walked = 0.0;
    for (const double share : interior) {
        const double target = share * length;
        while (segment != backEnd && walked + polyline.lengthAlong(segment, 1) < target) {
            walked += polyline.lengthAlong(segment, 1);
            segment = polyline.walkNext(segment, 1);
        }
        if (segment == backEnd) {
            chain.push_back(pointOn(polyline, polyline.walkNext(backEnd, -1), 1.0));
            continue;
        }
        const double segmentLength = polyline.lengthAlong(segment, 1);
        chain.push_back(
            pointOn(polyline, segment, segmentLength > 0.0 ? (target - walked) / segmentLength : 0.0));
    }
    for (int k = 1; k <= leaving; ++k) {
        chain.push_back(pointOn(polyline, backEnd, static_cast<double>(k - 1) / leaving));
    }
}

// The niche's points on the side that has it. Each chain point is split into a bridge point on the
// opening and the offset from there to the chain point: the bridge point lies where the chain point
// projects onto the opening, so a back parallel to the opening is carried by vectors at right
// angles to it; along walls that project onto one place, and wherever the projections would not
// grow, the bridge points are moved on by a small gap, in order along the opening. The directions
// of the bridge points from the reference point guide the other side.
bool ProfileMorphEngine::nichePoints(MorphSide side, const MorphOutputGroup& group,
                                     const MorphPathRecord& from, std::vector<MorphOutputPoint>& points,
                                     std::vector<double>& directions) const {
    std::vector<MorphOutputPoint> chain;
    nicheChain(side, group, chain);
    points.clear();
    directions.clear();
    if (chain.empty()) {
        return true;
    }
    const MorphPolyline& polyline = m_Input[side];
    const int first = group.niche[side];
    const MorphVertex& i = polyline.vertex(first);
    const MorphVertex& j = polyline.vertex(m_VertexMatches[side].at(first).groupEnd);
    const double bx = j.x - i.x;
    const double by = j.y - i.y;
    const double bridge = std::hypot(bx, by);
    const double count = static_cast<double>(chain.size());
    const double gap = std::min(kBridgeGap, bridge / (count + 1.0));
    if (!(gap >= kLeastBridgeGap)) {
        return false;
    }
    const double g = gap / bridge;
    double previous = 0.0;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        const MorphOutputPoint& q = chain[k];
        const double place = static_cast<double>(k + 1);
        double s = ((q.x - i.x) * bx + (q.y - i.y) * by) / (bridge * bridge);
        s = std::min(std::max(s, place * g), 1.0 - (count + 1.0 - place) * g);
        s = std::max(s, previous + g);
        previous = s;
        MorphOutputPoint p;
        p.incoming = p.outgoing = from.segment[side];
        p.x = i.x + s * bx;
        p.y = i.y + s * by;
        p.offsetX = q.x - p.x;
        p.offsetY = q.y - p.y;
        points.push_back(p);
        const double angle = morphAngle(p.x - m_dReferenceX, p.y - m_dReferenceY);
        directions.push_back(from.direction[side] +
                             std::remainder(angle - from.direction[side], kMorphTwoPi));
    }
    return true;
}

// The points of a side that has no niche where the other side has one: the rays at the guide's
// bridge directions, mapped from the guide's span of the group onto this side's, meet this side's
// silhouette, and the side's own vertices within the group take the place of the points nearest
// to them, so that its corners are kept. Where that crowds the points within 1e-3 of each other,
// the rays are spread evenly over the side's span instead.
bool ProfileMorphEngine::followNiche(MorphSide side, MorphSide guide, const MorphOutputGroup& group,
                                     const std::vector<double>& guideDirections,
                                     std::vector<MorphOutputPoint>& points) const {
    const MorphPolyline& silhouette = m_Silhouette[side];
    const MorphPathRecord& from = m_Records.at(group.from);
    const MorphPathRecord& to = m_Records.at(group.to);
    const double guideSpan = to.direction[guide] - from.direction[guide];
    const double span = to.direction[side] - from.direction[side];
    const std::size_t count = guideDirections.size();
    // The silhouette vertices after the group's first point and before its last.
    std::vector<int> inner;
    const int stop = to.vertex[side] >= 0 ? to.segment[side] : silhouette.walkNext(to.segment[side], 1);
    for (int v = silhouette.walkNext(from.segment[side], 1), k = 0; v != stop && k < silhouette.count();
         ++k) {
        inner.push_back(v);
        v = silhouette.walkNext(v, 1);
    }
    std::vector<double> directions;
    for (const bool mapped : {true, false}) {
        if (mapped && !(guideSpan > 0.0)) {
            continue;
        }
        points.clear();
        directions.clear();
        int cursor = from.segment[side];
        for (std::size_t k = 0; k < count; ++k) {
            const double share = mapped ? (guideDirections[k] - from.direction[guide]) / guideSpan
                                        : static_cast<double>(k + 1) / static_cast<double>(count + 1);
            MorphOutputPoint p;
            directions.push_back(from.direction[side] + share * span);
            if (!silhouette.walkToRayHit(cursor, m_dReferenceX, m_dReferenceY, directions.back(), p.x, p.y)) {
                return false;
            }
            p.radius = m_nUseSegments != 0 ? silhouette.radiusAlong(cursor, 1) : 0.0;
            p.incoming = p.outgoing = cursor;
            points.push_back(p);
        }
        std::vector<double> corners;
        for (const int v : inner) {
            const MorphVertex& vertex = silhouette.vertex(v);
            const double angle = morphAngle(vertex.x - m_dReferenceX, vertex.y - m_dReferenceY);
            corners.push_back(from.direction[side] +
                              std::remainder(angle - from.direction[side], kMorphTwoPi));
        }
        const std::vector<int> places = nearestSamples(directions, corners, 0);
        for (std::size_t c = 0; c < inner.size(); ++c) {
            if (places[c] < 0) {
                continue;
            }
            const int v = inner[c];
            MorphOutputPoint& p = points[static_cast<std::size_t>(places[c])];
            p.x = silhouette.vertex(v).x;
            p.y = silhouette.vertex(v).y;
            p.radius = m_nUseSegments != 0 ? silhouette.radiusInto(v, 1) : 0.0;
            p.incoming = silhouette.walkNext(v, -1);
            p.outgoing = v;
        }
        bool apart = !closePoints(points.back().x, points.back().y, to.x[side], to.y[side]);
        for (std::size_t k = 0; k < count && apart; ++k) {
            const double x = k == 0 ? from.x[side] : points[k - 1].x;
            const double y = k == 0 ? from.y[side] : points[k - 1].y;
            apart = !closePoints(points[k].x, points[k].y, x, y);
        }
        if (apart) {
            return true;
        }
    }
    return false;
}

// An arc that cannot span the chord from the point before (where records were merged or steps
// left out) is taken as straight, so the matched polyline always rebuilds.
void ProfileMorphEngine::straightenImpossibleArcs(MorphSide side) {
    MorphPolyline& matched = m_Matched[side];
    const int n = matched.count();
    for (int k = 0; k < n; ++k) {
        const MorphVertex& to = matched.vertex(k);
        const MorphVertex& from = matched.vertex((k + n - 1) % n);
        const double squaredHalfChord =
            0.25 * ((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
        const double squaredRadius = to.radius * to.radius;
        if (to.radius != 0.0 && squaredRadius - squaredHalfChord < -kArcSlack * squaredRadius) {
            matched.setRadius(k, 0.0);
        }
    }
}

} // namespace Calculations
} // namespace ORX
