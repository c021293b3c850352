#pragma once

// Makes guidance vectors. Every creator returns a new definition with the given origin that the
// caller owns and wraps at once (in a boost::shared_ptr<const GuidanceVectorDefinition> for a
// GuidanceCalculator). Straight directions are stored as unit vectors (forward, right, up).
//
// A creator that cannot find a direction (zero or non-finite components, two identical axis
// points, a point outside the axis's range, a profile without segments) returns a straight
// definition with the direction (0, 0, 0), on which a GuidanceCalculator fails.

#include "AxisDefinition.h"
#include "CalculationTypes.h"
#include "CalculationsApi.h"
#include "GuidanceVectorDefinition.h"
#include "ThProfileDefinition.h"

#include <boost/shared_ptr.hpp>

namespace ORX {
namespace Calculations {

class CALCULATIONS_API GuidanceVectorFactory {
public:
    GuidanceVectorFactory() = delete;

    // Along the axis through the origin.
    static GuidanceVectorDefinition* createAsAxisParallelFromAxisCoordinate(AxisPoint origin);
    // Straight in the direction of the components, normalised.
    static GuidanceVectorDefinition*
    createAsStraightFromAxisCoordinateAndVectorComponents(AxisPoint origin, GuidanceOffsets components);
    // Straight from the origin through the second point, both converted to absolute coordinates
    // with the options given (use3d: the 3-D conversions; withTransverseSlope: the transverse slope
    // of the axis, else 0), the difference expressed in the axis-direction frame at the origin's
    // stationing. Pass use3d as the GuidanceCalculator's 3-D mode: in 2-D mode on a tube axis the
    // direction is stored in the frame of the vertical profile, which the calculator expects there.
    static GuidanceVectorDefinition*
    createAsStraightFromPairOfAxisCoordinates(const boost::shared_ptr<const AxisDefinition>& axis,
                                              AxisPoint origin, AxisPoint second, bool use3d,
                                              bool withTransverseSlope);
    // Straight in the cross-section plane (forward 0), along the outward normal of the theoretical
    // profile at the foot of the origin's offsets (x, y).
    static GuidanceVectorDefinition* createAsStraightRadialFromAxisCoordinateAndProfile(
        const boost::shared_ptr<const ThProfileDefinition>& profile, AxisPoint origin);
    // Straight in the cross-section plane at the zenith angle v, turning from straight up towards
    // the right: (0, sin v, cos v).
    static GuidanceVectorDefinition* createAsStraightInProfilePlaneWithVerticalAngle(AxisPoint origin,
                                                                                     double verticalAngle);
};

} // namespace Calculations
} // namespace ORX
