/*
 * Lets the morph engine read a profile definition as a run of numbered points, with count()
 * setting the range of indices that getPoint() accepts.
 */
#include "morph/ThProfilePointSource.h"

namespace ORX {
namespace Calculations {

ThProfilePointSource::ThProfilePointSource(const boost::shared_ptr<const ThProfileDefinition>& profile)
    : m_pProfile(profile) {}

int ThProfilePointSource::count() const {
    const unsigned int segments = m_pProfile ? m_pProfile->getNumSegments() : 0u;
    return segments == 0u ? 0 : static_cast<int>(segments) + 1;
}

bool ThProfilePointSource::getPoint(int index, double& x, double& y, double& radius) const {
    // A null profile has count 0, so this test also keeps the pointer from being dereferenced
    // below. With three segments, indices 0 to 3 pass, and 3 reads the end of segment 2.
    if (index < 0 || index >= count()) {
        return false;
    }
    if (index == 0) {
        const ProfilePoint start = m_pProfile->getSegmentStartAt(0u);
        x = start.x;
        y = start.y;
        radius = 0.0;
        return true;
    }
    const unsigned int segment = static_cast<unsigned int>(index - 1);
    const ProfilePoint end = m_pProfile->getSegmentEndAt(segment);
    x = end.x;
    y = end.y;
    radius = m_pProfile->getSegmentRadiusAt(segment);
    return true;
}

} // namespace Calculations
} // namespace ORX
