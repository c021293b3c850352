#pragma once

// Converts between absolute coordinates (east, north, height) and axis coordinates of a heading in
// 2-D (the cross-section stands vertical, whatever the mode it is given), and reports the axis
// values at a stationing and the 3-D tunnel metre of a heading stationing.
//
// The throwing forms raise std::runtime_error naming the calculation that failed; the try forms
// return false instead and leave their out-parameter as it was.

#include "CalculationResults.h"
#include "ORXBusinessApi.h"
#include "ProjectTypes.h"

#include <AxisCalculator.h>
#include <AxisDefinition.h>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API AxisCalculatorHelper {
public:
    AxisCalculatorHelper(const boost::shared_ptr<const ORX::Calculations::AxisDefinition>& definition,
                         AxisCalculationMode mode);
    AxisCalculatorHelper(const AxisCalculatorHelper&) = delete;
    AxisCalculatorHelper& operator=(const AxisCalculatorHelper&) = delete;
    ~AxisCalculatorHelper();

    // Stored and reported only.
    AxisCalculationMode calculationMode() const;

    AxisCoordinates calculateToAxis(const AbsoluteCoordinates& point) const;
    AbsoluteCoordinates calculateToAbsolute(const AxisCoordinates& point) const;
    bool tryCalculateToAxis(const AbsoluteCoordinates& point, AxisCoordinates& result) const;
    bool tryCalculateToAbsolute(const AxisCoordinates& point, AbsoluteCoordinates& result) const;
    // The axis coordinates, then azimuth, longitudinal slope, transverse slope and radius at their
    // stationing; the first value that cannot be had ends the calculation.
    AxisPointCalculationResults calculateAxisPointFullResults(const AbsoluteCoordinates& point) const;
    bool tryCalculateAxisPointFullResults(const AbsoluteCoordinates& point,
                                          AxisPointCalculationResults& result) const;

    double HeadingStationingToTunnelmeter3d(double stationing) const;
    double Tunnelmeter3dToHeadingStationing(double tunnelmeter) const;
    bool tryLongSlopeAtStationing(double stationing, double& slope) const;

    // A vertical offset measured in a cross-section tilted by the angle, as a plumb offset, and
    // back. Denormalising near a right angle divides by a value close to 0.
    static double normalizeVerticalOffset(double offset, double angle);
    static double denormalizeVerticalOffset(double offset, double angle);

private:
    boost::shared_ptr<const ORX::Calculations::AxisDefinition> m_pDefinition;
    std::unique_ptr<ORX::Calculations::AxisCalculator> m_pCalculator;
    AxisCalculationMode m_calculationMode;
};

} // namespace ORXApplicationsBusiness
