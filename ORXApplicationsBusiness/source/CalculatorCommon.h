#pragma once

// What the calculator helpers share (internal to the library): the try forms, the axis values at a
// stationing with the texts thrown when the calculator cannot answer, the tunnel-metre conversions
// and the axis definition of a stage.

#include "CalculationResults.h"
#include "ConstructionStage.h"

#include <AxisCalculator.h>
#include <AxisDefinition.h>

#include <boost/shared_ptr.hpp>

#include <cstring>
#include <exception>
#include <stdexcept>

namespace ORXApplicationsBusiness {
namespace detail {

// Runs the calculation and copies its result into the out-parameter; a std::exception leaves the
// out-parameter as it was and gives false. Other exceptions pass.
template <class Result, class Calculation> bool tryCalculation(Result& result, Calculation calculation) {
    try {
        result = calculation();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The same number to the bit: a zero keeps its sign and a NaN is never the same, so a result kept for
// a point is given again only for that very point.
inline bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 && a == a;
}

enum class AxisValue { Azimuth, LongSlope, TransSlopePercent, Radius };

// One value of the axis at a 2-D stationing (radians, or percent clockwise for the transverse
// slope). The calculator is a template argument only so that the order of the lookups can be
// checked against a calculator that fails on purpose.
template <class Calculator> double axisValueAt(Calculator& calculator, AxisValue value, double stationing) {
    struct Lookup {
        bool (Calculator::*operation)(double, double&);
        const char* failure;
    };
    static const Lookup lookups[] = {
        {&Calculator::azimuthAtStng2dRad, "azimuthAtStng2dRad failed"},
        {&Calculator::longSlopeAtStng2dRad, "longSlopeAtStng2dRad failed"},
        {&Calculator::transSlopeAtStng2dPercentClockwise, "transSlopeAtStng2dPercentClockwise failed"},
        {&Calculator::radiusAtStng2d, "radiusAtStng2d failed"},
    };
    const Lookup& lookup = lookups[static_cast<int>(value)];
    double result = 0.0;
    if (!(calculator.*lookup.operation)(stationing, result)) {
        throw std::runtime_error(lookup.failure);
    }
    return result;
}

// The axis coordinates with the values at their stationing, looked up in the record's order; the
// first that fails throws its text.
template <class Calculator>
AxisPointCalculationResults axisPointResults(Calculator& calculator, const AxisCoordinates& coordinates) {
    AxisPointCalculationResults results;
    results.axisCoordinates = coordinates;
    const double s = coordinates.stationing;
    results.azimuth = axisValueAt(calculator, AxisValue::Azimuth, s);
    results.longSlope = axisValueAt(calculator, AxisValue::LongSlope, s);
    results.transSlopePercent = axisValueAt(calculator, AxisValue::TransSlopePercent, s);
    results.radius = axisValueAt(calculator, AxisValue::Radius, s);
    return results;
}

// The same on the library's calculator, whose four values come from one evaluation of the axis at
// the stationing, as each lookup would give it; where that fails, the lookups one by one throw.
AxisPointCalculationResults axisPointResults(ORX::Calculations::AxisCalculator& calculator,
                                             const AxisCoordinates& coordinates);

// The stage's axis definition; throws "construction stage not set" for an empty stage pointer.
boost::shared_ptr<const ORX::Calculations::AxisDefinition>
stageAxisDefinition(const boost::shared_ptr<ConstructionStage>& stage);

// A heading stationing as a tunnel metre and back. Throw "stationing2dTo3d failed" /
// "stationing3dTo2d failed" where the axis cannot map the value.
double stationing2dTo3d(ORX::Calculations::AxisCalculator& calculator, double stationing);
double stationing3dTo2d(ORX::Calculations::AxisCalculator& calculator, double tunnelmeter);

} // namespace detail
} // namespace ORXApplicationsBusiness
