/*
 * Answers coordinate, direction, slope and stationing queries on an axis by handing each one to an
 * AxisCalculatorImpl behind m_pImpl. The 2d and 3d conversions go through one general function per
 * direction, which fixes the order in which the three results reach the caller. The slope queries
 * also change the unit where the implementation works in another one. The return value says
 * whether the outputs may be used, since several queries write them even when they return false.
 */
#include "AxisCalculator.h"

#include "BlockAxisDefinition.h"
#include "Utilities.h"
#include "axis/AxisCalculatorImpl.h"

namespace ORX {
namespace Calculations {

namespace {

// The three coordinates of a conversion's results.
void Write(const AxisCalculatorImpl::Results& results, double& first, double& second, double& third) {
    first = results.first;
    second = results.second;
    third = results.third;
}

} // namespace

AxisCalculator::AxisCalculator(const boost::shared_ptr<const AxisDefinition>& definition)
    : m_pImpl(new AxisCalculatorImpl(definition)) {}

// The block is first turned into an axis definition, so both constructors end in the same
// implementation and later queries make no difference between them.
AxisCalculator::AxisCalculator(const BlockAxisDefinition& block)
    : m_pImpl(new AxisCalculatorImpl(block.asAxisDefinition())) {}

// Defaulted here, where the included header makes AxisCalculatorImpl a complete type for the
// deletion through m_pImpl.
AxisCalculator::~AxisCalculator() = default;

// The calculator keeps ownership, so the pointer must not be deleted or used after the calculator
// is gone.
AxisCalculatorImpl* AxisCalculator::getImpl() const {
    return m_pImpl.get();
}

// The two trailing flags are use3d and withTransverseSlope. All four 2d and 3d wrappers apply the
// transverse slope; only the general functions can leave it out. On a shaft neither flag has an
// effect.
bool AxisCalculator::axisCoordsToAbsCoords2d(double stationing, double x, double y, double& east,
                                             double& north, double& height) {
    return axisCoordsToAbsCoords(stationing, x, y, east, north, height, false, true);
}

bool AxisCalculator::axisCoordsToAbsCoords3d(double stationing, double x, double y, double& east,
                                             double& north, double& height) {
    return axisCoordsToAbsCoords(stationing, x, y, east, north, height, true, true);
}

bool AxisCalculator::absCoordsToAxisCoords2d(double east, double north, double height, double& stationing,
                                             double& x, double& y) {
    return absCoordsToAxisCoords(east, north, height, stationing, x, y, false, true);
}

bool AxisCalculator::absCoordsToAxisCoords3d(double east, double north, double height, double& stationing,
                                             double& x, double& y) {
    return absCoordsToAxisCoords(east, north, height, stationing, x, y, true, true);
}

bool AxisCalculator::axisCoordsToAbsCoords(double stationing, double x, double y, double& east, double& north,
                                           double& height, bool use3d, bool withTransverseSlope) {
    AxisCalculatorImpl::Results results;
    const bool ok = m_pImpl->toAbsolute(stationing, x, y, use3d, withTransverseSlope, results);
    // Copied before the success is reported, so the caller's variables are overwritten on false
    // too.
    Write(results, east, north, height);
    return ok;
}

bool AxisCalculator::absCoordsToAxisCoords(double east, double north, double height, double& stationing,
                                           double& x, double& y, bool use3d, bool withTransverseSlope) {
    AxisCalculatorImpl::Results results;
    const bool ok = m_pImpl->toAxis(east, north, height, use3d, withTransverseSlope, results);
    Write(results, stationing, x, y);
    return ok;
}

bool AxisCalculator::azimuthAtStng2dRad(double stationing, double& azimuth) {
    return m_pImpl->azimuthAt(stationing, azimuth);
}

bool AxisCalculator::radiusAtStng2d(double stationing, double& radius) {
    return m_pImpl->radiusAt(stationing, radius);
}

bool AxisCalculator::longSlopeAtStng2dRad(double stationing, double& slope) {
    return m_pImpl->longSlopeRadAt(stationing, slope);
}

bool AxisCalculator::longSlopeAtStng2dPercent(double stationing, double& slope) {
    double radians = 0.0;
    const bool ok = m_pImpl->longSlopeRadAt(stationing, radians);
    // The implementation gives this slope in radians for chains and shafts alike, so the way back
    // to percent is the same for both.
    slope = Utilities::angleRadToPercent(radians);
    return ok;
}

bool AxisCalculator::transSlopeAtStng2dPercentClockwise(double stationing, double& slope) {
    return m_pImpl->transSlopePercentClockwiseAt(stationing, slope);
}

// Gives longSlope in radians but transSlopePercent in percent, positive clockwise. One call costs
// a single conversion, where four separate queries would run four.
bool AxisCalculator::valuesAtStng2d(double stationing, double& azimuth, double& longSlope,
                                    double& transSlopePercent, double& radius) {
    return m_pImpl->valuesAt(stationing, azimuth, longSlope, transSlopePercent, radius);
}

bool AxisCalculator::transSlopeAtStng2dRadAntiClockwise(double stationing, double& slope) {
    double percent = 0.0;
    const bool ok = m_pImpl->transSlopePercentClockwiseAt(stationing, percent);
    // Changes both the unit and the sense of rotation, so this result must not be mixed with the
    // clockwise percent value.
    slope = Utilities::transSlopePercentClockwiseToRadAntiClockwise(percent);
    return ok;
}

// Unlike the single value queries, the two tangent queries leave their outputs untouched when they
// return false.
bool AxisCalculator::tangent3dAtStng2d(double stationing, double& dEast, double& dNorth, double& dHeight) {
    return m_pImpl->tangent3dAt(stationing, dEast, dNorth, dHeight);
}

bool AxisCalculator::tangent2dAtStng2d(double stationing, double& dEast, double& dNorth, double& dHeight) {
    return m_pImpl->tangent2dAt(stationing, dEast, dNorth, dHeight);
}

bool AxisCalculator::stationing2dTo3d(double stationing2d, double& stationing3d) {
    return m_pImpl->stationing2dTo3d(stationing2d, stationing3d);
}

bool AxisCalculator::stationing3dTo2d(double stationing3d, double& stationing2d) {
    return m_pImpl->stationing3dTo2d(stationing3d, stationing2d);
}

} // namespace Calculations
} // namespace ORX
