/*
 * Stores measured points in the order added and presents them as a closed polygon of straight
 * segments. Segments are not stored: they are derived from the points on each call, with the last
 * one running back to point 0, so adding a point moves the closing segment.
 */
#include "MeasuredProfile.h"

#include <vector>

namespace ORX {
namespace Calculations {

// The implementation behind a MeasuredProfile handle: the points in the order added.
class MeasuredProfileImpl {
public:
    MeasuredProfileImpl() = default;
    MeasuredProfileImpl(const MeasuredProfileImpl&) = delete;
    MeasuredProfileImpl& operator=(const MeasuredProfileImpl&) = delete;
    virtual ~MeasuredProfileImpl() = default;

    std::vector<ProfilePoint> m_Points;
};

MeasuredProfile::MeasuredProfile() : m_pImpl(new MeasuredProfileImpl()) {}

MeasuredProfile::~MeasuredProfile() = default;

MeasuredProfileImpl* MeasuredProfile::getImpl() const {
    return m_pImpl.get();
}

void MeasuredProfile::reset() {
    getImpl()->m_Points.clear();
}

void MeasuredProfile::addPoint(ProfilePoint p) {
    getImpl()->m_Points.push_back(p);
}

unsigned int MeasuredProfile::getNumPoints() const {
    return static_cast<unsigned int>(getImpl()->m_Points.size());
}

ProfilePoint MeasuredProfile::getPointAt(unsigned int index) const {
    const std::vector<ProfilePoint>& points = getImpl()->m_Points;
    // An index past the end gives the origin, which cannot be told from a real point at (0, 0);
    // callers check getNumPoints() first.
    return index < points.size() ? ProfilePoint(points[index].x, points[index].y) : ProfilePoint(0.0, 0.0);
}

unsigned int MeasuredProfile::getNumSegments() const {
    return getNumPoints();
}

ProfilePoint MeasuredProfile::getSegmentStartAt(unsigned int index) const {
    return getPointAt(index);
}

// With three points, segment 0 ends in point 1 and segment 2 in point 0. A single point forms a
// segment of no length that ends in itself.
ProfilePoint MeasuredProfile::getSegmentEndAt(unsigned int index) const {
    const unsigned int count = getNumPoints();
    if (count == 1 || (count >= 2 && index == count - 1)) {
        return getPointAt(0);
    }
    return index < count ? getPointAt(index + 1) : ProfilePoint(0.0, 0.0);
}

double MeasuredProfile::getSegmentRadiusAt(unsigned int) const {
    return 0.0;
}

double MeasuredProfile::getCircumference() const {
    const std::vector<ProfilePoint>& points = getImpl()->m_Points;
    if (points.size() < 2) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Index 0 is paired with the last point, which adds the closing side. Two points therefore
        // count their distance twice, there and back.
        const ProfilePoint& previous = points[i == 0 ? points.size() - 1 : i - 1];
        sum += (points[i] - previous).length();
    }
    return sum;
}

} // namespace Calculations
} // namespace ORX
