/*
 * The non-template part of the helpers shared by the calculators. Library calls that report
 * failure through a bool are turned into exceptions with a fixed text, which the try forms can
 * then turn back into false.
 */
#include "CalculatorCommon.h"

namespace ORXApplicationsBusiness {
namespace detail {

AxisPointCalculationResults axisPointResults(ORX::Calculations::AxisCalculator& calculator,
                                             const AxisCoordinates& coordinates) {
    AxisPointCalculationResults results;
    results.axisCoordinates = coordinates;
    double azimuth = 0.0, longSlope = 0.0, transSlope = 0.0, radius = 0.0;
    // One call gives all four values. The fallback names its template argument on purpose: a plain
    // call would choose this non-template overload again and never end.
    if (!calculator.valuesAtStng2d(coordinates.stationing, azimuth, longSlope, transSlope, radius)) {
        // The lookups one by one, which throw the text of the first that fails.
        return axisPointResults<ORX::Calculations::AxisCalculator>(calculator, coordinates);
    }
    results.azimuth = azimuth;
    results.longSlope = longSlope;
    results.transSlopePercent = transSlope;
    results.radius = radius;
    return results;
}

boost::shared_ptr<const ORX::Calculations::AxisDefinition>
stageAxisDefinition(const boost::shared_ptr<ConstructionStage>& stage) {
    // Checked here so that an empty pointer gives a clear text; the errors of the stage's own
    // axisDefinition() pass through unchanged.
    if (!stage) {
        throw std::runtime_error("construction stage not set");
    }
    return stage->axisDefinition();
}

double stationing2dTo3d(ORX::Calculations::AxisCalculator& calculator, double stationing) {
    double tunnelmeter = 0.0;
    if (!calculator.stationing2dTo3d(stationing, tunnelmeter)) {
        throw std::runtime_error("stationing2dTo3d failed");
    }
    return tunnelmeter;
}

double stationing3dTo2d(ORX::Calculations::AxisCalculator& calculator, double tunnelmeter) {
    double stationing = 0.0;
    if (!calculator.stationing3dTo2d(tunnelmeter, stationing)) {
        throw std::runtime_error("stationing3dTo2d failed");
    }
    return stationing;
}

} // namespace detail
} // namespace ORXApplicationsBusiness
