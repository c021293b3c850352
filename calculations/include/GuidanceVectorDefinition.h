#pragma once

// A guidance vector for setting-out: a directed line through an origin given in axis coordinates
// (stationing, x to the right, y up). Its forward direction either follows the tunnel axis
// (axis-parallel) or is a fixed straight direction, stored as components (forward along the axis,
// to the right, up) in the axis-direction frame at the origin's stationing. Points behind the
// origin have negative forward values.
//
// A new definition is axis-parallel with origin and direction (0, 0, 0). Definitions come from
// GuidanceVectorFactory or are filled by the setters, and are then shared, read-only, with a
// GuidanceCalculator (boost::shared_ptr<const GuidanceVectorDefinition>). Copies are independent.

#include "CalculationTypes.h"
#include "CalculationsApi.h"

#include <memory>

namespace ORX {
namespace Calculations {

class GuidanceVectorDefinitionImpl;

class CALCULATIONS_API GuidanceVectorDefinition {
public:
    GuidanceVectorDefinition();
    // Copies origin, kind and direction; the source keeps its own.
    GuidanceVectorDefinition(const GuidanceVectorDefinition& other);
    GuidanceVectorDefinition& operator=(const GuidanceVectorDefinition& other);
    virtual ~GuidanceVectorDefinition();

    void setVectorOriginPoint(AxisPoint origin);
    AxisPoint getVectorOriginPoint() const;

    // Axis-parallel, direction reset to (0, 0, 0).
    void setVectorDirectionAsAxisParallel();
    // Straight, with the direction stored exactly as given (not normalised).
    void setVectorDirectionAsStraight(GuidanceOffsets direction);
    GuidanceOffsets getVectorDirection() const;
    bool isVectorDirectionAxisParallel() const;

    // The view angles of the stored direction, whatever the kind: front atan2(right, up) and top
    // atan2(right, forward) in [0, 2pi), side atan2(up, forward) in [-pi, pi).
    double getGuidanceAngleProjectedInFrontViewPlane() const;
    double getGuidanceAngleProjectedInTopViewPlane() const;
    double getGuidanceAngleProjectedInSideViewPlane() const;

    // The direction of the given length with two view angles. These change the stored direction
    // only: an axis-parallel definition stays axis-parallel.
    void setVectorDirectionFromProjectedAnglesFrontAndTopViewPlane(double front, double top, double length);
    void setVectorDirectionFromProjectedAnglesTopAndSideViewPlane(double top, double side, double length);
    void setVectorDirectionFromProjectedAnglesFrontAndSideViewPlane(double front, double side, double length);

private:
    GuidanceVectorDefinitionImpl* getImpl() const;

    std::unique_ptr<GuidanceVectorDefinitionImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
