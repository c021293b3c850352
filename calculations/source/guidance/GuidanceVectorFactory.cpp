/*
 * Creates guidance vector definitions from different kinds of input: an origin alone, direction
 * components, a second point, a profile or an angle. Each method returns an object made with new,
 * which the caller must take over and delete. Straight directions are reduced to unit length
 * before they are stored. A direction that cannot be determined does not give a null pointer but a
 * straight definition with direction (0, 0, 0), which the guidance calculator later refuses.
 */
#include "GuidanceVectorFactory.h"

#include "AxisCalculator.h"
#include "ThProfileCalculator.h"
#include "Utilities.h"
#include "guidance/GuidanceFrames.h"

#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// Expects a direction that is already of unit length or zero, since it is stored unchanged.
GuidanceVectorDefinition* Straight(const AxisPoint& origin, const GuidanceOffsets& direction) {
    auto* definition = new GuidanceVectorDefinition();
    definition->setVectorOriginPoint(origin);
    definition->setVectorDirectionAsStraight(direction);
    return definition;
}

// The unit direction from the origin to the second point in the axis-direction frame at the
// origin's stationing (in the vertical-profile frame for 2-D on a tube axis); (0, 0, 0) when a
// conversion or a slope query fails.
GuidanceOffsets PairDirection(const boost::shared_ptr<const AxisDefinition>& axis, const AxisPoint& origin,
                              const AxisPoint& second, bool use3d, bool withTransverseSlope) {
    if (!axis) {
        return GuidanceOffsets();
    }
    AxisCalculator calculator(axis);
    Point3D from, to;
    double a = 0.0, l = 0.0, t = 0.0;
    // Azimuth and slopes are taken at the origin only, because the calculator later rebuilds the
    // direction from the frame at that same stationing. withTransverseSlope affects just the two
    // point conversions; the rotation below uses the slope in either case.
    const bool ok = calculator.axisCoordsToAbsCoords(origin.stationing, origin.x, origin.y, from.x, from.y,
                                                     from.z, use3d, withTransverseSlope) &&
                    calculator.axisCoordsToAbsCoords(second.stationing, second.x, second.y, to.x, to.y, to.z,
                                                     use3d, withTransverseSlope) &&
                    calculator.azimuthAtStng2dRad(origin.stationing, a) &&
                    calculator.longSlopeAtStng2dRad(origin.stationing, l) &&
                    calculator.transSlopeAtStng2dPercentClockwise(origin.stationing, t);
    if (!ok) {
        return GuidanceOffsets();
    }
    const AxisPoint c = Utilities::rotateENHdiffToAxisDirectionComponents(to - from, a, l, t);
    GuidanceOffsets direction(c.stationing, c.x, c.y);
    // Must be the same condition under which the calculator turns the direction back: 2-D mode and
    // no shaft. With l = 0.1, a level line reads about (0.995, 0, -0.0998) in the axis frame and
    // is stored as (1, 0, 0).
    if (!use3d && !axis->isShaftAxis()) {
        direction = TiltTurn(direction, l);
    }
    return UnitDirection(direction);
}

// The outward normal of the profile at the foot of the origin's offsets; (0, 0, 0) for a profile
// without segments, whose radial offset moves nothing.
GuidanceOffsets RadialDirection(const boost::shared_ptr<const ThProfileDefinition>& profile,
                                const AxisPoint& origin) {
    if (!profile || profile->getNumSegments() == 0) {
        return GuidanceOffsets();
    }
    const ThProfileCalculator calculator(profile);
    const ProfilePoint p(origin.x, origin.y);
    // Moves the point outward by one unit and takes the difference as the direction. On a circle
    // centred on the axis, (3, 4) moves to (3.6, 4.8), giving (0, 0.6, 0.8).
    const ProfilePoint q = calculator.applyRadialOffset(p, 1.0);
    return UnitDirection(GuidanceOffsets(0.0, q.x - p.x, q.y - p.y));
}

} // namespace

GuidanceVectorDefinition* GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(AxisPoint origin) {
    auto* definition = new GuidanceVectorDefinition();
    definition->setVectorOriginPoint(origin);
    return definition;
}

// The components may have any length: (3, 0, 4) is stored as (0.6, 0, 0.8).
GuidanceVectorDefinition*
GuidanceVectorFactory::createAsStraightFromAxisCoordinateAndVectorComponents(AxisPoint origin,
                                                                             GuidanceOffsets components) {
    return Straight(origin, UnitDirection(components));
}

// The axis is used only during this call and not kept in the definition. The calculator must later
// be given the same axis and a matching 3-D mode, or the stored components will be read in a
// different frame.
GuidanceVectorDefinition* GuidanceVectorFactory::createAsStraightFromPairOfAxisCoordinates(
    const boost::shared_ptr<const AxisDefinition>& axis, AxisPoint origin, AxisPoint second, bool use3d,
    bool withTransverseSlope) {
    return Straight(origin, PairDirection(axis, origin, second, use3d, withTransverseSlope));
}

GuidanceVectorDefinition* GuidanceVectorFactory::createAsStraightRadialFromAxisCoordinateAndProfile(
    const boost::shared_ptr<const ThProfileDefinition>& profile, AxisPoint origin) {
    return Straight(origin, RadialDirection(profile, origin));
}

// The angle is in radians, measured from the upward direction towards the right: 0 gives (0, 0, 1)
// and a quarter turn gives (0, 1, 0). The forward component stays zero, which keeps the vector in
// the profile plane.
GuidanceVectorDefinition*
GuidanceVectorFactory::createAsStraightInProfilePlaneWithVerticalAngle(AxisPoint origin,
                                                                       double verticalAngle) {
    return Straight(origin,
                    UnitDirection(GuidanceOffsets(0.0, std::sin(verticalAngle), std::cos(verticalAngle))));
}

} // namespace Calculations
} // namespace ORX
