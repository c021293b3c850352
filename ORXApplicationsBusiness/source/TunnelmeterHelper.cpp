/*
 * Translates stationings between the internal heading stationing and the value shown to the user.
 * The mode decides: heading mode passes values through, 3D tunnelmeter mode converts them over the
 * axis with the AxisCalculator. displayStngValue and internalStngValue are the two directions and
 * must be used under the same mode to match.
 */
#include "TunnelmeterHelper.h"

#include "CalculatorCommon.h"

#include <stdexcept>

using ORX::Calculations::AxisCalculator;
using ORX::Calculations::AxisDefinition;

namespace ORXApplicationsBusiness {

TunnelmeterHelper::TunnelmeterHelper(const boost::shared_ptr<const AxisDefinition>& definition,
                                     StationingCalculationMode mode)
    : m_pDefinition(definition), m_mode(mode), m_pCalculator(new AxisCalculator(definition)) {}

TunnelmeterHelper::~TunnelmeterHelper() = default;

StationingCalculationMode TunnelmeterHelper::calculationMode() const {
    return m_mode;
}
// Affects later conversions only; a display value obtained under the old mode has to be computed
// again. The calculator depends on the axis alone and is kept.
void TunnelmeterHelper::setStationingCalculationMode(StationingCalculationMode mode) {
    m_mode = mode;
}
bool TunnelmeterHelper::is3dTunnelMeterUsed() const {
    return m_mode == StationingCalculationModeTunnelmeter3d;
}

double TunnelmeterHelper::displayStngValue(double stationing) const {
    switch (m_mode) {
        case StationingCalculationModeHeading:
            return stationing;
        case StationingCalculationModeTunnelmeter3d:
            return headingStationingToTunnelmeter3d(stationing);
    }
    // Reached only when the mode holds a value outside the two cases above.
    throw std::runtime_error("invalid stationing mode");
}

double TunnelmeterHelper::internalStngValue(double value) const {
    switch (m_mode) {
        case StationingCalculationModeHeading:
            return value;
        case StationingCalculationModeTunnelmeter3d:
            return tunnelmeter3dToHeadingStationing(value);
    }
    throw std::runtime_error("invalid stationing mode");
}

double TunnelmeterHelper::displaySignSensitiveValue(double value) const {
    return value;
}
// Reusing the display direction is right only while that mapping is its own inverse, as an
// unchanged value or a change of sign would be.
double TunnelmeterHelper::internalSignSensitiveValue(double value) const {
    return displaySignSensitiveValue(value);
}

// Converts whatever the current mode is; the mode is checked by the callers above.
double TunnelmeterHelper::headingStationingToTunnelmeter3d(double stationing) const {
    return detail::stationing2dTo3d(*m_pCalculator, stationing);
}

double TunnelmeterHelper::tunnelmeter3dToHeadingStationing(double tunnelmeter) const {
    return detail::stationing3dTo2d(*m_pCalculator, tunnelmeter);
}

} // namespace ORXApplicationsBusiness
