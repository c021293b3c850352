#pragma once

// The implementation behind an AxisCalculator handle (internal). On a horizontal/vertical axis it
// calls the conversions of the axis's alignment model with the options of the call; a shaft it
// computes itself.

#include "AxisCalculator.h"
#include "alignment/AlignmentStngMap.h"
#include "axis/AxisDefinitionImpl.h"

#include <boost/shared_ptr.hpp>

namespace ORX {
namespace Calculations {

class AxisCalculatorImpl {
public:
    // The seven results of a conversion: the three coordinates (east, north, height, or
    // stationing, x, y), then the azimuth, the radius, the longitudinal slope (percent) and the
    // transverse slope (percent, clockwise) at the stationing.
    struct Results {
        double first = 0.0;
        double second = 0.0;
        double third = 0.0;
        double azimuth = 0.0;
        double radius = 0.0;
        double longSlopePercent = 0.0;
        double transSlopePercentClockwise = 0.0;
    };

    explicit AxisCalculatorImpl(const boost::shared_ptr<const AxisDefinition>& definition);
    AxisCalculatorImpl(const AxisCalculatorImpl&) = delete;
    AxisCalculatorImpl& operator=(const AxisCalculatorImpl&) = delete;
    virtual ~AxisCalculatorImpl();

    const boost::shared_ptr<const AxisDefinition>& definition() const { return m_definition; }

    // Axis (stationing, x, y) to absolute, and absolute (east, north, height) to axis.
    bool toAbsolute(double stationing, double x, double y, bool use3d, bool withTransverseSlope,
                    Results& results);
    bool toAxis(double east, double north, double height, bool use3d, bool withTransverseSlope,
                Results& results);

    bool azimuthAt(double stationing, double& azimuth);
    bool radiusAt(double stationing, double& radius);
    bool longSlopeRadAt(double stationing, double& slope);
    bool transSlopePercentClockwiseAt(double stationing, double& slope);
    // The four above from one evaluation of the axis.
    bool valuesAt(double stationing, double& azimuth, double& longSlope, double& transSlopePercent,
                  double& radius);
    bool tangent3dAt(double stationing, double& dEast, double& dNorth, double& dHeight);
    bool tangent2dAt(double stationing, double& dEast, double& dNorth, double& dHeight);
    bool stationing2dTo3d(double stationing2d, double& stationing3d);
    bool stationing3dTo2d(double stationing3d, double& stationing2d);

private:
    using StationingConversion = bool (CAlignmentModel::*)(const CStngReference&, double, double&) const;

    // Null without a definition.
    AxisDefinitionImpl* axis() const;
    bool isShaft() const;
    // Whether the stationing lies in the defined range, both ends included.
    bool inRange(double stationing) const;
    // The single values at a stationing of a horizontal/vertical axis: axis to absolute in 2-D
    // at (stationing, 0, 0) with the chain's transverse slope.
    bool valuesAt(double stationing, Results& results);
    // One of those values; on a shaft the value given, within its range.
    bool valueAt(double stationing, double shaftValue, double Results::*field, double& value);
    // The shaft's values in place of the azimuth and the longitudinal slope (radians).
    double shaftAzimuth() const;
    double shaftLongSlope() const;
    bool shaftToAbsolute(double stationing, double x, double y, Results& results) const;
    bool shaftToAxis(double east, double north, double height, Results& results) const;
    // 2-D to 3-D stationing or back: the identity on a shaft, else through the stationing map.
    bool convertStationing(StationingConversion conversion, double from, double& to);

    boost::shared_ptr<const AxisDefinition> m_definition;
};

// The library's way to the implementation behind a calculator handle.
class AxisCalculatorAccess {
public:
    static AxisCalculatorImpl* impl(const AxisCalculator& calculator) { return calculator.getImpl(); }
};

} // namespace Calculations
} // namespace ORX
