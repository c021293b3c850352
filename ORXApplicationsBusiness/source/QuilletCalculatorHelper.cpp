#include "QuilletCalculatorHelper.h"

#include "CalculatorCommon.h"

#include <ThProfileCalculator.h>

#include <stdexcept>

using ORX::Calculations::AxisCalculator;
using ORX::Calculations::ProfilePoint;
using ORX::Calculations::ThProfileCalculator;

namespace ORXApplicationsBusiness {

using detail::AxisValue;
using detail::axisValueAt;
using detail::tryCalculation;

QuilletCalculatorHelper::QuilletCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage,
                                                 AxisCalculationMode mode)
    : m_pStage(stage), m_calcuationMode(mode),
      m_pCalculator(new AxisCalculator(detail::stageAxisDefinition(stage))) {}

QuilletCalculatorHelper::~QuilletCalculatorHelper() {
    m_pCalculator.reset();
    m_pStage.reset();
}

AxisCalculationMode QuilletCalculatorHelper::calcuationMode() const {
    return m_calcuationMode;
}
void QuilletCalculatorHelper::calcuationMode(AxisCalculationMode mode) {
    m_calcuationMode = mode;
}
bool QuilletCalculatorHelper::is3dMode() const {
    return m_calcuationMode == AxisCalculationModeTilted;
}

AxisCoordinates QuilletCalculatorHelper::calculateToAxis(const AbsoluteCoordinates& point) const {
    return detail::stageToAxis(*m_pCalculator, point, is3dMode());
}

AbsoluteCoordinates QuilletCalculatorHelper::calculateToAbsolute(const AxisCoordinates& point) const {
    return detail::stageToAbsolute(*m_pCalculator, point, is3dMode());
}

AxisPointCalculationResults
QuilletCalculatorHelper::calculateAxisPointFullResults(const AbsoluteCoordinates& point) const {
    return detail::axisPointResults(*m_pCalculator, calculateToAxis(point));
}

ProfileCalculationResults QuilletCalculatorHelper::calculateToProfile(const AxisCoordinates& point) const {
    const boost::shared_ptr<TheoreticalProfile> profile =
        m_pStage->theoreticalProfileAtHeadingStationing(point.stationing);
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

bool QuilletCalculatorHelper::tryCalculateToAxis(const AbsoluteCoordinates& point,
                                                 AxisCoordinates& result) const {
    return tryCalculation(result, [&] { return calculateToAxis(point); });
}

bool QuilletCalculatorHelper::tryCalculateToAbsolute(const AxisCoordinates& point,
                                                     AbsoluteCoordinates& result) const {
    return tryCalculation(result, [&] { return calculateToAbsolute(point); });
}

bool QuilletCalculatorHelper::tryCalculateAxisPointFullResults(const AbsoluteCoordinates& point,
                                                               AxisPointCalculationResults& result) const {
    return tryCalculation(result, [&] { return calculateAxisPointFullResults(point); });
}

bool QuilletCalculatorHelper::tryCalculateToProfile(const AxisCoordinates& point,
                                                    ProfileCalculationResults& result) const {
    return tryCalculation(result, [&] { return calculateToProfile(point); });
}

bool QuilletCalculatorHelper::tryCalculateToProfile(const AxisPointCalculationResults& point,
                                                    ProfileCalculationResults& result) const {
    return tryCalculateToProfile(point.axisCoordinates, result);
}

double QuilletCalculatorHelper::getAzimuthAngleAtStgn(double stationing) const {
    return axisValueAt(*m_pCalculator, AxisValue::Azimuth, stationing);
}
double QuilletCalculatorHelper::getLongSlopeAngleAtStgn(double stationing) const {
    return axisValueAt(*m_pCalculator, AxisValue::LongSlope, stationing);
}
double QuilletCalculatorHelper::getTransSlopePercentAtStgn(double stationing) const {
    return axisValueAt(*m_pCalculator, AxisValue::TransSlopePercent, stationing);
}
double QuilletCalculatorHelper::getRadiusAtStgn(double stationing) const {
    return axisValueAt(*m_pCalculator, AxisValue::Radius, stationing);
}

} // namespace ORXApplicationsBusiness
