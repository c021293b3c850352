#pragma once

// The match lists of the profile morph (internal): one record per vertex of each profile, and the
// group records of the general path. A list knows the orientation sign of its profile, so that it
// steps vertex indices forwards and backwards in walking order, modulo the vertex count.

#include <new>
#include <vector>

namespace ORX {
namespace Calculations {

// What the morph learns about one vertex of a profile.
struct MorphVertexMatch {
    // The corresponding vertex of the other profile, and two further vertex indices of the stages.
    int partner = -1;
    int other[2] = {-1, -1};
    // The direction (morph angle, in [0, 2 pi)) of the vertex from the reference point.
    double direction = 0.0;
    // Set on the first vertex of a niche group: its first and its last vertex.
    int groupStart = -1;
    int groupEnd = -1;
    // The two side walls of a niche (set on its first vertex): the segment that enters the niche
    // at its first vertex and the one that leaves it at its last vertex.
    struct Wall {
        // Direction of the wall's start from the reference point, and the angle it spans from there.
        double direction = 0.0;
        double span = 0.0;
        // Its length, and the number of points it is resampled into, both ends included.
        double length = 0.0;
        int points = 0;
        bool arc = false;
    } walls[2];
    int flags[4] = {0, 0, 0, 0};
    // The radius of the silhouette segment that bridges a niche's opening.
    double bridgeRadius = 0.0;
};

// A record of the general path: a place where both profiles have a point of the matched polylines,
// in walking order. Where a record holds no vertex for a side, that side's point lies where the ray
// from the reference point at the side's direction meets its silhouette.
struct MorphPathRecord {
    int vertex[2] = {-1, -1};
    // The direction of each side's point, unwrapped so that it grows along the walk.
    double direction[2] = {0.0, 0.0};
    // The share of the angular ranges walked up to the record (0 at their start, 1 at their end).
    double share = 0.0;
    // The record opens (the niche's first vertex) or closes (its last vertex) a niche of the side.
    bool opensNiche[2] = {false, false};
    bool closesNiche[2] = {false, false};
    // Each side's point, its radius on the silhouette and the silhouette segment it lies on.
    double x[2] = {0.0, 0.0};
    double y[2] = {0.0, 0.0};
    double radius[2] = {0.0, 0.0};
    int segment[2] = {-1, -1};
};

// A step of a profile's walk through its angular range, as the general matching merges them: a
// vertex, or a niche from its first to its last vertex, with the angle walked from the start of
// the range and the share of the range that it makes.
struct MorphPathItem {
    int vertex = -1;
    int last = -1;
    double accumulated = 0.0;
    double accumulatedEnd = 0.0;
    double share = 0.0;
    double shareEnd = 0.0;
};

// An output group: the points of the matched polylines from one record up to the next.
struct MorphOutputGroup {
    enum Kind { kOrdinary = 0, kNiche = 1 };
    int kind = kOrdinary;
    // The records it runs from and to.
    int from = -1;
    int to = -1;
    // Of each side: the direction it starts at and the step angle (ordinary stretches).
    double direction[2] = {0.0, 0.0};
    double step[2] = {0.0, 0.0};
    // Steps of an ordinary stretch, the record's point included; 1 in the segment-based way.
    int steps = 1;
    // Niche groups: the niche's first vertex on each side (-1 where the side has no niche here),
    // the points of its entering and leaving wall beyond the record points, and the shares of its
    // back's length at which the back is sampled.
    int niche[2] = {-1, -1};
    int wallPoints[2] = {0, 0};
    std::vector<double> interior;
};

template <typename Record> class MorphList {
public:
    static constexpr int kGrowth = 100;

    void clear() {
        std::vector<Record>().swap(m_Records);
        m_nOrientation = 1;
    }
    void setOrientation(int orientation) { m_nOrientation = orientation >= 0 ? 1 : -1; }
    int orientation() const { return m_nOrientation; }

    // Appends a record in its initial state; false when memory runs out.
    bool append() {
        try {
            if (m_Records.size() == m_Records.capacity()) {
                m_Records.reserve(m_Records.capacity() + kGrowth);
            }
            m_Records.emplace_back();
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    int count() const { return static_cast<int>(m_Records.size()); }
    Record& at(int index) { return m_Records[index]; }
    const Record& at(int index) const { return m_Records[index]; }

    // The index `steps` records on in walking order (backwards for negative steps).
    int step(int index, int steps) const {
        const int n = count();
        if (n == 0) {
            return index;
        }
        const int moved = (index + steps * m_nOrientation) % n;
        return moved < 0 ? moved + n : moved;
    }

private:
    std::vector<Record> m_Records;
    int m_nOrientation = 1;
};

using MorphMatchList = MorphList<MorphVertexMatch>;
using MorphPathRecordList = MorphList<MorphPathRecord>;
using MorphOutputGroupList = MorphList<MorphOutputGroup>;

} // namespace Calculations
} // namespace ORX
