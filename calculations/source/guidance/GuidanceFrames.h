#pragma once

// Helpers shared by the guidance factory and the guidance calculator (internal): the frame of a
// stored straight direction and the checks that a direction is usable.

#include "CalculationTypes.h"

namespace ORX {
namespace Calculations {

// In 2-D mode on a tube axis a straight direction (forward, right, up) is stored in the frame of
// the vertical profile: the axis-direction frame turned back about its rightward axis by the
// longitudinal slope l (radians, rising positive). The forward turn (l) takes components of the
// axis-direction frame into that frame, the inverse turn (-l) back:
// (s cos l - h sin l, o, s sin l + h cos l) for components (s, o, h).
GuidanceOffsets TiltTurn(const GuidanceOffsets& components, double l);

// The unit vector of the direction; (0, 0, 0) for a zero direction or one with a component that is
// not finite.
GuidanceOffsets UnitDirection(const GuidanceOffsets& direction);

bool IsZero(const GuidanceOffsets& direction);
bool IsFinite(const GuidanceOffsets& offsets);
bool IsFinite(const Point3D& point);

} // namespace Calculations
} // namespace ORX
