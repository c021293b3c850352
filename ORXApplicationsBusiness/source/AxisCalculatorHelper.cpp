/*
 * Converts points between absolute and axis coordinates and looks up axis values for one axis
 * definition. Coordinate conversions each create a short-lived AxisCalculator on the shared
 * definition, while value lookups and tunnel-metre conversions use the calculator kept by the
 * helper. The calculate methods throw std::runtime_error when the library reports failure; the try
 * methods wrap the same work and return false instead.
 */
#include "AxisCalculatorHelper.h"

#include "CalculatorCommon.h"

#include <cmath>
#include <stdexcept>

using ORX::Calculations::AxisCalculator;
using ORX::Calculations::AxisDefinition;

namespace ORXApplicationsBusiness {

using detail::AxisValue;
using detail::axisValueAt;
using detail::tryCalculation;

// The kept calculator is made from the parameter, not from m_pDefinition, so the order in which
// the members are declared does not matter. The mode is only stored for calculationMode(); the
// conversions here do not consult it.
AxisCalculatorHelper::AxisCalculatorHelper(const boost::shared_ptr<const AxisDefinition>& definition,
                                           AxisCalculationMode mode)
    : m_pDefinition(definition), m_pCalculator(new AxisCalculator(definition)), m_calculationMode(mode) {}

AxisCalculatorHelper::~AxisCalculatorHelper() = default;

AxisCalculationMode AxisCalculatorHelper::calculationMode() const {
    return m_calculationMode;
}

AxisCoordinates AxisCalculatorHelper::calculateToAxis(const AbsoluteCoordinates& point) const {
    // A calculator of its own for each conversion, on the shared definition.
    AxisCalculator calculator(m_pDefinition);
    // The library writes straight into this local. On failure it is dropped with the exception, so
    // a half-filled result never reaches the caller.
    AxisCoordinates result;
    if (!calculator.absCoordsToAxisCoords2d(point.east, point.north, point.height, result.stationing,
                                            result.x, result.y)) {
        throw std::runtime_error("absCoordsToAxisCoords2d failed");
    }
    return result;
}

// The reverse of calculateToAxis, with the same handling of failure.
AbsoluteCoordinates AxisCalculatorHelper::calculateToAbsolute(const AxisCoordinates& point) const {
    AxisCalculator calculator(m_pDefinition);
    AbsoluteCoordinates result;
    if (!calculator.axisCoordsToAbsCoords2d(point.stationing, point.x, point.y, result.east, result.north,
                                            result.height)) {
        throw std::runtime_error("axisCoordsToAbsCoords2d failed");
    }
    return result;
}

// On false the caller's result keeps its old content, because tryCalculation assigns only after
// the calculation has succeeded.
bool AxisCalculatorHelper::tryCalculateToAxis(const AbsoluteCoordinates& point,
                                              AxisCoordinates& result) const {
    return tryCalculation(result, [&] { return calculateToAxis(point); });
}

bool AxisCalculatorHelper::tryCalculateToAbsolute(const AxisCoordinates& point,
                                                  AbsoluteCoordinates& result) const {
    return tryCalculation(result, [&] { return calculateToAbsolute(point); });
}

// The point is converted first, so one that cannot be brought onto the axis throws before any
// value is looked up. The values are then taken at the resulting stationing.
AxisPointCalculationResults
AxisCalculatorHelper::calculateAxisPointFullResults(const AbsoluteCoordinates& point) const {
    return detail::axisPointResults(*m_pCalculator, calculateToAxis(point));
}

bool AxisCalculatorHelper::tryCalculateAxisPointFullResults(const AbsoluteCoordinates& point,
                                                            AxisPointCalculationResults& result) const {
    return tryCalculation(result, [&] { return calculateAxisPointFullResults(point); });
}

double AxisCalculatorHelper::HeadingStationingToTunnelmeter3d(double stationing) const {
    return detail::stationing2dTo3d(*m_pCalculator, stationing);
}

double AxisCalculatorHelper::Tunnelmeter3dToHeadingStationing(double tunnelmeter) const {
    return detail::stationing3dTo2d(*m_pCalculator, tunnelmeter);
}

// The slope is in radians at a 2-D stationing. It stays unchanged when the lookup fails.
bool AxisCalculatorHelper::tryLongSlopeAtStationing(double stationing, double& slope) const {
    return tryCalculation(slope,
                          [&] { return axisValueAt(*m_pCalculator, AxisValue::LongSlope, stationing); });
}

// Takes the angle in radians. An offset of 2.0 at 60 degrees (about 1.0472) gives 2.0 * 0.5 = 1.0.
double AxisCalculatorHelper::normalizeVerticalOffset(double offset, double angle) {
    return offset * std::cos(angle);
}

// Undoes normalizeVerticalOffset for the same angle: 1.0 at 60 degrees gives 1.0 / 0.5 = 2.0. The
// angle has to stay clear of a right angle, where the cosine nears zero and the quotient grows
// without bound.
double AxisCalculatorHelper::denormalizeVerticalOffset(double offset, double angle) {
    return offset / std::cos(angle);
}

} // namespace ORXApplicationsBusiness
