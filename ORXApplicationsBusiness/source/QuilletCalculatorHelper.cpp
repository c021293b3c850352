#include "QuilletCalculatorHelper.h"

#include "CalculatorCommon.h"

#include <ThProfileCalculator.h>

#include <stdexcept>

using ORX::Calculations::ProfilePoint;
using ORX::Calculations::ThProfileCalculator;

namespace ORXApplicationsBusiness {

QuilletCalculatorHelper::QuilletCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage,
                                                 AxisCalculationMode mode)
    : StageCalculatorHelper(stage, mode) {}

QuilletCalculatorHelper::~QuilletCalculatorHelper() = default;

ProfileCalculationResults QuilletCalculatorHelper::calculateToProfile(const AxisCoordinates& point) const {
    const boost::shared_ptr<TheoreticalProfile> profile =
        stage().theoreticalProfileAtHeadingStationing(point.stationing);
    if (!profile) {
        throw std::runtime_error("thprof not defined at stng");
    }
    const ThProfileCalculator calculator(profile->profileDefinition());
    const ProfilePoint p(point.x, point.y);
    ProfileCalculationResults result;
    result.distance = calculator.calcDistanceToProfile(p);
    result.deroledDistance = calculator.calcDeroledDistanceFromStartPointClockwise(p);
    result.profileName = profile->name();
    return result;
}

bool QuilletCalculatorHelper::tryCalculateToProfile(const AxisCoordinates& point,
                                                    ProfileCalculationResults& result) const {
    return detail::tryCalculation(result, [&] { return calculateToProfile(point); });
}

bool QuilletCalculatorHelper::tryCalculateToProfile(const AxisPointCalculationResults& point,
                                                    ProfileCalculationResults& result) const {
    return tryCalculateToProfile(point.axisCoordinates, result);
}

} // namespace ORXApplicationsBusiness
