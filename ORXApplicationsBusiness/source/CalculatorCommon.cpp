#include "CalculatorCommon.h"

namespace ORXApplicationsBusiness {
namespace detail {

boost::shared_ptr<const ORX::Calculations::AxisDefinition>
stageAxisDefinition(const boost::shared_ptr<ConstructionStage>& stage) {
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

AxisCoordinates stageToAxis(ORX::Calculations::AxisCalculator& calculator, const AbsoluteCoordinates& point,
                            bool use3d) {
    AxisCoordinates result;
    if (!calculator.absCoordsToAxisCoords(point.east, point.north, point.height, result.stationing, result.x,
                                          result.y, use3d, true)) {
        throw std::runtime_error("absCoordsToAxisCoords failed");
    }
    return result;
}

AbsoluteCoordinates stageToAbsolute(ORX::Calculations::AxisCalculator& calculator,
                                    const AxisCoordinates& point, bool use3d) {
    AbsoluteCoordinates result;
    if (!calculator.axisCoordsToAbsCoords(point.stationing, point.x, point.y, result.east, result.north,
                                          result.height, use3d, true)) {
        throw std::runtime_error("axisCoordsToAbsCoords failed");
    }
    return result;
}

} // namespace detail
} // namespace ORXApplicationsBusiness
