#include "guidance/GuidanceFrames.h"

#include "Utilities.h"

#include <cmath>

namespace ORX {
namespace Calculations {

GuidanceOffsets TiltTurn(const GuidanceOffsets& c, double l) {
    // The point (right, forward, up) turned about the east axis, read back in the order
    // (forward, right, up).
    const Point3D r = Utilities::rotateAroundEastXaxis(Point3D(c.right, c.forward, c.up), l);
    return GuidanceOffsets(r.y, r.x, r.z);
}

GuidanceOffsets UnitDirection(const GuidanceOffsets& direction) {
    if (!IsFinite(direction)) {
        return GuidanceOffsets();
    }
    return direction.normalized();
}

bool IsZero(const GuidanceOffsets& d) {
    return d.forward == 0.0 && d.right == 0.0 && d.up == 0.0;
}

bool IsFinite(const GuidanceOffsets& d) {
    return std::isfinite(d.forward) && std::isfinite(d.right) && std::isfinite(d.up);
}

bool IsFinite(const Point3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace Calculations
} // namespace ORX
