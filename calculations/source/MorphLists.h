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
    // The direction (morph angle) of the vertex from the reference point.
    double direction = 0.0;
    // Set on the first vertex of a niche group: its first and its last vertex.
    int groupStart = -1;
    int groupEnd = -1;
    // The two side walls of a niche: direction, two distances and angular span of each.
    struct Wall {
        double direction = 0.0;
        double distances[2] = {0.0, 0.0};
        double span = 0.0;
    } walls[2];
    int flags[4] = {0, 0, 0, 0};
    // The radius that bridges a niche's opening in the silhouette.
    double bridgeRadius = 0.0;
};

// A record of the general path: a vertex of each side (-1 where the side has none), two values,
// flags and further indices of the stages.
struct MorphGroup {
    int vertex[2] = {-1, -1};
    double values[2] = {0.0, 0.0};
    int flags[6] = {0, 0, 0, 0, 0, 0};
    int indices[4] = {-1, -1, -1, -1};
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
using MorphGroupList = MorphList<MorphGroup>;

} // namespace Calculations
} // namespace ORX
