/*
 * Converts points between absolute and axis coordinates for one construction stage. The axis
 * calculator is built once from the stage, while the calculation mode is passed with each
 * conversion, so it can change without a rebuild. The methods that throw do the work, and their
 * try versions run them through tryCalculation. The last full result is kept with its point and
 * mode and given again for the same input.
 */
#include "StageCalculatorHelper.h"

#include "CalculatorCommon.h"

using ORX::Calculations::AxisCalculator;

namespace ORXApplicationsBusiness {

using detail::tryCalculation;

StageCalculatorHelper::StageCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage,
                                             AxisCalculationMode mode)
    : m_pStage(stage), m_calcuationMode(mode),
      m_pCalculator(new AxisCalculator(detail::stageAxisDefinition(stage))), m_bLastFullResults(false),
      m_lastFullMode(mode) {}

// Releases the calculator, then the share of the stage.
StageCalculatorHelper::~StageCalculatorHelper() = default;

AxisCalculationMode StageCalculatorHelper::calcuationMode() const {
    return m_calcuationMode;
}
void StageCalculatorHelper::calcuationMode(AxisCalculationMode mode) {
    // The stored full result need not be cleared, because its mode is compared before it is used
    // again.
    m_calcuationMode = mode;
}
const ConstructionStage& StageCalculatorHelper::stage() const {
    // Dereferenced without a test, so the helper has to be constructed with a stage.
    return *m_pStage;
}
bool StageCalculatorHelper::is3dMode() const {
    return m_calcuationMode == AxisCalculationModeTilted;
}

AxisCoordinates StageCalculatorHelper::calculateToAxis(const AbsoluteCoordinates& point) const {
    AxisCoordinates result;
    // The values are filled into a local result, so a failed conversion throws and no half-filled
    // coordinates reach the caller.
    if (!m_pCalculator->absCoordsToAxisCoords(point.east, point.north, point.height, result.stationing,
                                              result.x, result.y, is3dMode(), true)) {
        throw std::runtime_error("absCoordsToAxisCoords failed");
    }
    return result;
}

AbsoluteCoordinates StageCalculatorHelper::calculateToAbsolute(const AxisCoordinates& point) const {
    AbsoluteCoordinates result;
    if (!m_pCalculator->axisCoordsToAbsCoords(point.stationing, point.x, point.y, result.east, result.north,
                                              result.height, is3dMode(), true)) {
        throw std::runtime_error("axisCoordsToAbsCoords failed");
    }
    return result;
}

AxisPointCalculationResults
StageCalculatorHelper::calculateAxisPointFullResults(const AbsoluteCoordinates& point) const {
    // The flag is tested first because before the first success there is no stored result to
    // compare with. The mode is part of the match: the point 10, 20, 5 asked in vertical and then
    // in tilted mode is calculated twice.
    if (m_bLastFullResults && m_lastFullMode == m_calcuationMode &&
        detail::sameBits(point.east, m_lastFullPoint.east) &&
        detail::sameBits(point.north, m_lastFullPoint.north) &&
        detail::sameBits(point.height, m_lastFullPoint.height)) {
        return m_lastFullResults;
    }
    // A calculation that throws leaves the last results as they were.
    const AxisPointCalculationResults results =
        detail::axisPointResults(*m_pCalculator, calculateToAxis(point));
    // Result, point and mode are stored together after the calculation, so they always describe
    // the same input, and the flag that makes them usable comes last.
    m_lastFullResults = results;
    m_lastFullPoint = point;
    m_lastFullMode = m_calcuationMode;
    m_bLastFullResults = true;
    return results;
}

bool StageCalculatorHelper::tryCalculateToAxis(const AbsoluteCoordinates& point,
                                               AxisCoordinates& result) const {
    return tryCalculation(result, [&] { return calculateToAxis(point); });
}

bool StageCalculatorHelper::tryCalculateToAbsolute(const AxisCoordinates& point,
                                                   AbsoluteCoordinates& result) const {
    return tryCalculation(result, [&] { return calculateToAbsolute(point); });
}

bool StageCalculatorHelper::tryCalculateAxisPointFullResults(const AbsoluteCoordinates& point,
                                                             AxisPointCalculationResults& result) const {
    // Goes through the method above, so a repeated point is answered from the stored result here
    // too.
    return tryCalculation(result, [&] { return calculateAxisPointFullResults(point); });
}

} // namespace ORXApplicationsBusiness
