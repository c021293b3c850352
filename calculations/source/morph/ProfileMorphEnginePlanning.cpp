// The planning of the matched polylines: the point of each record on both silhouettes, records
// whose points lie too close merged, and the output groups (one per stretch between records).

#include "morph/MorphAngles.h"
#include "morph/MorphStatus.h"
#include "morph/ProfileMorphEngine.h"

#include <algorithm>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// Back vertices and uniform samples of a niche's back closer than this share are one sample.
constexpr double kShareTolerance = 1e-9;

bool close(const MorphPathRecord& a, const MorphPathRecord& b, int side) {
    return std::fabs(a.x[side] - b.x[side]) <= ProfileMorphEngine::kGenerationTolerance &&
           std::fabs(a.y[side] - b.y[side]) <= ProfileMorphEngine::kGenerationTolerance;
}

bool closeOnEitherSide(const MorphPathRecord& a, const MorphPathRecord& b) {
    return close(a, b, 0) || close(a, b, 1);
}

bool marksNiche(const MorphPathRecord& r) {
    return r.opensNiche[0] || r.opensNiche[1] || r.closesNiche[0] || r.closesNiche[1];
}

// Gives `to` the vertices that `from` holds where `to` holds none.
void takeVertices(MorphPathRecord& to, const MorphPathRecord& from) {
    for (int side = 0; side < 2; ++side) {
        if (to.vertex[side] < 0 && from.vertex[side] >= 0) {
            to.vertex[side] = from.vertex[side];
            to.direction[side] = from.direction[side];
            to.x[side] = from.x[side];
            to.y[side] = from.y[side];
            to.radius[side] = from.radius[side];
            to.segment[side] = from.segment[side];
        }
    }
}

} // namespace

// The output groups, one for each stretch from a record to the next. A stretch that begins where
// a niche opens is a niche group; any other is an ordinary stretch, resampled polyline-based in
// the start profile's angular span of the stretch divided by angularStep (truncated, at least one)
// equal steps on each side, and a single point segment-based.
bool ProfileMorphEngine::planOutputGroups() {
    if (!locateRecordPoints()) {
        fail(m_nUseSegments != 0 ? kMorphSegmentsFailed : kMorphPolylineFailed);
        return false;
    }
    mergeCloseRecords();
    m_OutputGroups.clear();
    for (int r = 0; r + 1 < m_Records.count(); ++r) {
        if (!m_OutputGroups.append()) {
            fail(kMorphPolylineFailed);
            return false;
        }
        MorphOutputGroup& group = m_OutputGroups.at(m_OutputGroups.count() - 1);
        const MorphPathRecord& from = m_Records.at(r);
        const MorphPathRecord& to = m_Records.at(r + 1);
        group.from = r;
        group.to = r + 1;
        const double count = (to.direction[kMorphStart] - from.direction[kMorphStart]) / m_dAngularStep;
        group.steps = count >= 1.0 ? (count < m_nStepCount ? static_cast<int>(count) : m_nStepCount) : 1;
        if (from.opensNiche[kMorphStart] || from.opensNiche[kMorphEnd]) {
            group.kind = MorphOutputGroup::kNiche;
            planNicheGroup(group, from);
            continue;
        }
        if (m_nUseSegments != 0) {
            group.steps = 1;
        }
        for (int side = 0; side < 2; ++side) {
            group.direction[side] = from.direction[side];
            group.step[side] = (to.direction[side] - from.direction[side]) / group.steps;
        }
    }
    return true;
}

// The point of every record on both sides: the vertex where the record holds one, else where the
// ray at the side's direction meets the side's silhouette, walking along the silhouette from the
// point before. Each point keeps the radius of the silhouette segment that ends in it and the
// silhouette segment that goes on from it.
bool ProfileMorphEngine::locateRecordPoints() {
    for (const MorphSide side : {kMorphStart, kMorphEnd}) {
        const MorphPolyline& silhouette = m_Silhouette[side];
        // Without a bottom the first record lies straight below the reference point, on the segment
        // that ends in the base vertex, the silhouette's last.
        int cursor = m_Results.bottomPresent ? 0 : silhouette.count() - 1;
        for (int r = 0; r < m_Records.count(); ++r) {
            MorphPathRecord& record = m_Records.at(r);
            const int v = record.vertex[side];
            if (v >= 0) {
                const int s = m_SilhouetteVertex[side][static_cast<std::size_t>(v)];
                if (s < 0) {
                    return false;
                }
                record.x[side] = silhouette.vertex(s).x;
                record.y[side] = silhouette.vertex(s).y;
                record.radius[side] = silhouette.radiusInto(s, 1);
                cursor = s;
            } else {
                if (!silhouette.walkToRayHit(cursor, m_dReferenceX, m_dReferenceY, record.direction[side],
                                             record.x[side], record.y[side])) {
                    return false;
                }
                record.radius[side] = silhouette.radiusAlong(cursor, 1);
            }
            record.segment[side] = cursor;
        }
    }
    return true;
}

// Consecutive records whose points lie within 1e-3 (in x and in y) of each other on either side
// would give matched points that the generation cannot tell apart: they are merged into one,
// which keeps the vertices of both (the earlier one's where both hold one). The first record and
// the records of niches are kept, an ordinary record merging into them; the last record (the end of
// the ranges) is kept too, an ordinary record before it being left out.
void ProfileMorphEngine::mergeCloseRecords() {
    const int n = m_Records.count();
    std::vector<MorphPathRecord> kept;
    kept.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        const MorphPathRecord& record = m_Records.at(r);
        if (kept.empty() || !closeOnEitherSide(kept.back(), record)) {
            kept.push_back(record);
            continue;
        }
        MorphPathRecord& previous = kept.back();
        const bool previousFixed = kept.size() == 1 || marksNiche(previous);
        if (r == n - 1) {
            if (!previousFixed) {
                kept.back() = record;
            } else {
                kept.push_back(record);
            }
        } else if (!marksNiche(record)) {
            takeVertices(previous, record);
        } else if (!previousFixed) {
            MorphPathRecord merged = record;
            takeVertices(merged, previous);
            previous = merged;
        } else {
            kept.push_back(record);
        }
    }
    m_Records.clear();
    for (const MorphPathRecord& record : kept) {
        m_Records.append();
        m_Records.at(m_Records.count() - 1) = record;
    }
}

// A niche group: the niche's first vertex on each side that opens one here; the points of its
// entering and leaving wall (the larger count of the two sides, beyond the record points); and the
// shares of its back's length at which the back is sampled: the start profile's angular span of
// the opening in steps of angularStep, together with the vertices of each side's back, so that
// the back's corners are kept.
void ProfileMorphEngine::planNicheGroup(MorphOutputGroup& group, const MorphPathRecord& from) {
    bool back = false;
    std::vector<double>& interior = group.interior;
    interior.clear();
    for (int side = 0; side < 2; ++side) {
        if (!from.opensNiche[side]) {
            continue;
        }
        const int first = from.vertex[side];
        group.niche[side] = first;
        const MorphVertexMatch& match = m_VertexMatches[side].at(first);
        for (int w = 0; w < 2; ++w) {
            group.wallPoints[w] = std::max(group.wallPoints[w], match.walls[w].points - 1);
        }
        // The back runs from the entering wall's end to the leaving wall's start.
        const MorphPolyline& polyline = m_Input[side];
        const int backStart = polyline.walkNext(first, 1);
        const int backEnd = polyline.walkNext(match.groupEnd, -1);
        if (backStart == match.groupEnd) {
            continue;
        }
        double length = 0.0;
        std::vector<double> corners;
        for (int v = backStart, k = 0; v != backEnd && k < polyline.count(); ++k) {
            length += polyline.lengthAlong(v, 1);
            corners.push_back(length);
            v = polyline.walkNext(v, 1);
        }
        if (length > 0.0) {
            back = true;
            corners.pop_back();
            for (const double corner : corners) {
                interior.push_back(corner / length);
            }
        }
    }
    if (!back) {
        interior.clear();
        return;
    }
    for (int k = 1; k < group.steps; ++k) {
        interior.push_back(static_cast<double>(k) / group.steps);
    }
    std::sort(interior.begin(), interior.end());
    interior.erase(std::unique(interior.begin(), interior.end(),
                               [](double a, double b) { return b - a <= kShareTolerance; }),
                   interior.end());
    interior.erase(
        std::remove_if(interior.begin(), interior.end(),
                       [](double s) { return s <= kShareTolerance || s >= 1.0 - kShareTolerance; }),
        interior.end());
}

} // namespace Calculations
} // namespace ORX
