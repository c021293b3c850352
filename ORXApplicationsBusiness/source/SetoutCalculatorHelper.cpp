#include "SetoutCalculatorHelper.h"

#include "CalculatorCommon.h"

#include <GuidanceVectorDefinition.h>
#include <GuidanceVectorFactory.h>

#include <stdexcept>

using ORX::Calculations::AxisCalculator;
using ORX::Calculations::AxisPoint;
using ORX::Calculations::GuidanceCalculator;
using ORX::Calculations::GuidanceOffsets;
using ORX::Calculations::GuidanceVectorDefinition;
using ORX::Calculations::GuidanceVectorFactory;
using ORX::Calculations::Point3D;

namespace ORXApplicationsBusiness {

using detail::AxisValue;
using detail::axisValueAt;
using detail::tryCalculation;

namespace {

AxisPoint AxisPointOf(const AxisCoordinates& point) {
    return AxisPoint(point.stationing, point.x, point.y);
}

} // namespace

SetoutCalculatorHelper::SetoutCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage,
                                               AxisCalculationMode mode)
    : m_pStage(stage), m_calcuationMode(mode),
      m_pCalculator(new AxisCalculator(detail::stageAxisDefinition(stage))) {}

SetoutCalculatorHelper::~SetoutCalculatorHelper() {
    m_pCalculator.reset();
    m_pStage.reset();
    m_pGuidanceCalculator.reset();
}

AxisCalculationMode SetoutCalculatorHelper::calcuationMode() const {
    return m_calcuationMode;
}
void SetoutCalculatorHelper::calcuationMode(AxisCalculationMode mode) {
    m_calcuationMode = mode;
}
bool SetoutCalculatorHelper::is3dMode() const {
    return m_calcuationMode == AxisCalculationModeTilted;
}

AxisCoordinates SetoutCalculatorHelper::calculateToAxis(const AbsoluteCoordinates& point) const {
    return detail::stageToAxis(*m_pCalculator, point, is3dMode());
}

AbsoluteCoordinates SetoutCalculatorHelper::calculateToAbsolute(const AxisCoordinates& point) const {
    return detail::stageToAbsolute(*m_pCalculator, point, is3dMode());
}

AxisPointCalculationResults
SetoutCalculatorHelper::calculateAxisPointFullResults(const AbsoluteCoordinates& point) const {
    return detail::axisPointResults(*m_pCalculator, calculateToAxis(point));
}

bool SetoutCalculatorHelper::tryCalculateToAxis(const AbsoluteCoordinates& point,
                                                AxisCoordinates& result) const {
    return tryCalculation(result, [&] { return calculateToAxis(point); });
}

bool SetoutCalculatorHelper::tryCalculateToAbsolute(const AxisCoordinates& point,
                                                    AbsoluteCoordinates& result) const {
    return tryCalculation(result, [&] { return calculateToAbsolute(point); });
}

bool SetoutCalculatorHelper::tryCalculateAxisPointFullResults(const AbsoluteCoordinates& point,
                                                              AxisPointCalculationResults& result) const {
    return tryCalculation(result, [&] { return calculateAxisPointFullResults(point); });
}

void SetoutCalculatorHelper::initializeSearchVectorAxisParallel(const AxisCoordinates& point) {
    const boost::shared_ptr<const GuidanceVectorDefinition> vector(
        GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(AxisPointOf(point)));
    m_pGuidanceCalculator.reset(new GuidanceCalculator(vector, m_pStage->axisDefinition(), is3dMode()));
}

void SetoutCalculatorHelper::initializeSearchVectorStraight(const AxisCoordinates& from,
                                                            const AxisCoordinates& to) {
    const boost::shared_ptr<const GuidanceVectorDefinition> vector(
        GuidanceVectorFactory::createAsStraightFromPairOfAxisCoordinates(
            m_pStage->axisDefinition(), AxisPointOf(from), AxisPointOf(to), is3dMode(), true));
    m_pGuidanceCalculator.reset(new GuidanceCalculator(vector, m_pStage->axisDefinition(), is3dMode()));
}

void SetoutCalculatorHelper::initializeSearchVectorRadialToThProf(const AxisCoordinates& point) {
    const boost::shared_ptr<TheoreticalProfile> profile =
        m_pStage->theoreticalProfileAtHeadingStationing(point.stationing);
    if (!profile) {
        return; // no profile here: the previous search vector stays
    }
    const boost::shared_ptr<const GuidanceVectorDefinition> vector(
        GuidanceVectorFactory::createAsStraightRadialFromAxisCoordinateAndProfile(
            profile->profileDefinition(), AxisPointOf(point)));
    m_pGuidanceCalculator.reset(new GuidanceCalculator(vector, m_pStage->axisDefinition(), is3dMode()));
}

GuidanceCalculator& SetoutCalculatorHelper::searchVector() const {
    if (!m_pGuidanceCalculator) {
        throw std::runtime_error("search vector not set");
    }
    return *m_pGuidanceCalculator;
}

AbsoluteCoordinates SetoutCalculatorHelper::searchVectorToAbsolute(double forward) const {
    const Point3D p = searchVector().absolutePointAtForwardValue(forward);
    return AbsoluteCoordinates(p.x, p.y, p.z);
}

SearchVectorOffsets SetoutCalculatorHelper::searchVectorToOffsets(const AbsoluteCoordinates& point) const {
    const GuidanceOffsets offsets =
        searchVector().calculateOffsets(Point3D(point.east, point.north, point.height));
    return SearchVectorOffsets(offsets.forward, offsets.right, offsets.up);
}

double SetoutCalculatorHelper::getAzimuthAngleAtStgn(double stationing) const {
    return axisValueAt(*m_pCalculator, AxisValue::Azimuth, stationing);
}
double SetoutCalculatorHelper::getLongSlopeAngleAtStgn(double stationing) const {
    return axisValueAt(*m_pCalculator, AxisValue::LongSlope, stationing);
}
double SetoutCalculatorHelper::getTransSlopePercentAtStgn(double stationing) const {
    return axisValueAt(*m_pCalculator, AxisValue::TransSlopePercent, stationing);
}
double SetoutCalculatorHelper::getRadiusAtStgn(double stationing) const {
    return axisValueAt(*m_pCalculator, AxisValue::Radius, stationing);
}

} // namespace ORXApplicationsBusiness
