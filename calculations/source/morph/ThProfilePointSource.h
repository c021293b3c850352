#pragma once

// A theoretical profile seen as the points of its closed chain (internal): point 0 is the start of
// segment 0 (radius 0), point i the end of segment i - 1 with that segment's radius, so a closed
// profile of n segments has n + 1 points, the last repeating the first.

#include "ThProfileDefinition.h"
#include "morph/IProfilePointSource.h"

#include <boost/shared_ptr.hpp>

namespace ORX {
namespace Calculations {

class ThProfilePointSource : public ProfilePointSourceBase {
public:
    explicit ThProfilePointSource(const boost::shared_ptr<const ThProfileDefinition>& profile);

    // 0 for an empty definition (or none), else the number of segments + 1.
    int count() const override;
    bool getPoint(int index, double& x, double& y, double& radius) const override;

private:
    boost::shared_ptr<const ThProfileDefinition> m_pProfile;
};

} // namespace Calculations
} // namespace ORX
