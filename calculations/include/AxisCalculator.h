#pragma once

// Geometric questions about one tunnel axis: absolute coordinates (east, north, height) to axis
// coordinates (stationing, horizontal offset x, vertical offset y) and back, the azimuth, slopes
// and radius at a stationing, the direction of the axis there, and the 2-D stationing (along the
// horizontal alignment) against the 3-D stationing (along the spatial axis, the tunnel metre).
//
// Units and senses: metres and radians; azimuths clockwise from north; x positive to the right of
// increasing stationing, y upwards; a longitudinal slope rises with the stationing; a transverse
// slope in percent is positive clockwise, in radians positive anticlockwise.
//
// Every operation returns whether it succeeded; it fails outside the defined stationing range and
// where the geometry gives no answer. Except for the two tangents, the out-parameters are written
// even on failure, so the result must be tested. The conversions in 2-D keep the cross-section
// vertical (plumb offsets); those in 3-D turn it perpendicular to the spatial tangent of the axis.
// On a shaft the cross-section is horizontal and the stationing runs along the height.
//
// A calculator shares its definition. The definition's stationing map and search state change
// during the calls, so calls on calculators that share a definition must not overlap.

#include "AxisDefinition.h"
#include "CalculationsApi.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORX {
namespace Calculations {

class AxisCalculatorImpl;
class AxisCalculatorAccess;
class BlockAxisDefinition;

class CALCULATIONS_API AxisCalculator {
public:
    explicit AxisCalculator(const boost::shared_ptr<const AxisDefinition>& definition);
    // A calculator on the block's own axis, which it shares. On a block without an own axis every
    // operation fails.
    explicit AxisCalculator(const BlockAxisDefinition& block);
    AxisCalculator(const AxisCalculator&) = delete;
    AxisCalculator& operator=(const AxisCalculator&) = delete;
    virtual ~AxisCalculator();

    bool axisCoordsToAbsCoords2d(double stationing, double x, double y, double& east, double& north,
                                 double& height);
    bool axisCoordsToAbsCoords3d(double stationing, double x, double y, double& east, double& north,
                                 double& height);
    bool absCoordsToAxisCoords2d(double east, double north, double height, double& stationing, double& x,
                                 double& y);
    bool absCoordsToAxisCoords3d(double east, double north, double height, double& stationing, double& x,
                                 double& y);
    // The 3-D form when use3d, the 2-D form otherwise; with withTransverseSlope false the
    // transverse slope is taken as 0.
    bool axisCoordsToAbsCoords(double stationing, double x, double y, double& east, double& north,
                               double& height, bool use3d, bool withTransverseSlope);
    bool absCoordsToAxisCoords(double east, double north, double height, double& stationing, double& x,
                               double& y, bool use3d, bool withTransverseSlope);

    // At a 2-D stationing. A shaft has azimuth 0 when top-down and pi when rising, radius 0,
    // longitudinal slope -pi/2 when top-down and +pi/2 when rising, and no transverse slope.
    bool azimuthAtStng2dRad(double stationing, double& azimuth);
    bool radiusAtStng2d(double stationing, double& radius);
    bool longSlopeAtStng2dRad(double stationing, double& slope);
    bool longSlopeAtStng2dPercent(double stationing, double& slope);
    bool transSlopeAtStng2dPercentClockwise(double stationing, double& slope);
    bool transSlopeAtStng2dRadAntiClockwise(double stationing, double& slope);
    // The azimuth, the longitudinal slope (radians), the transverse slope (percent, clockwise) and
    // the radius together, each as its own call above gives it, from one evaluation of the axis at
    // the stationing; the four fail together.
    bool valuesAtStng2d(double stationing, double& azimuth, double& longSlope, double& transSlopePercent,
                        double& radius);

    // The unit direction of the axis at the stationing (with its slope, or in plan); the outputs
    // are left untouched on failure.
    bool tangent3dAtStng2d(double stationing, double& dEast, double& dNorth, double& dHeight);
    bool tangent2dAtStng2d(double stationing, double& dEast, double& dNorth, double& dHeight);

    // The tunnel metre of a 2-D stationing and back, from the definition's mapping anchor. The
    // identity on a shaft.
    bool stationing2dTo3d(double stationing2d, double& stationing3d);
    bool stationing3dTo2d(double stationing3d, double& stationing2d);

private:
    friend class AxisCalculatorAccess;

    AxisCalculatorImpl* getImpl() const;

    std::unique_ptr<AxisCalculatorImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
