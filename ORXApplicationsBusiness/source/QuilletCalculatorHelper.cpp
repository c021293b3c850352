/*
 * Measures how far a point in axis coordinates lies from the stage's profile at the point's
 * stationing. The last distances are remembered with the profile definition, x and y they belong
 * to, so a repeated point on the same definition skips the calculator. The const method writes
 * this memory, so threads sharing one object need a lock of their own.
 */
#include "QuilletCalculatorHelper.h"

#include "CalculatorCommon.h"

#include <ThProfileCalculator.h>

#include <stdexcept>

using ORX::Calculations::ProfilePoint;
using ORX::Calculations::ThProfileCalculator;
using ORX::Calculations::ThProfileDefinition;

namespace ORXApplicationsBusiness {

QuilletCalculatorHelper::QuilletCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage,
                                                 AxisCalculationMode mode)
    : StageCalculatorHelper(stage, mode), m_lastX(0.0), m_lastY(0.0), m_lastDistance(0.0),
      m_lastDeroledDistance(0.0) {}

QuilletCalculatorHelper::~QuilletCalculatorHelper() = default;

ProfileCalculationResults QuilletCalculatorHelper::calculateToProfile(const AxisCoordinates& point) const {
    const boost::shared_ptr<TheoreticalProfile> profile =
        stage().theoreticalProfileAtHeadingStationing(point.stationing);
    if (!profile) {
        throw std::runtime_error("thprof not defined at stng");
    }
    // A constant section's profile keeps its definition between points; a morphed one is new each time.
    const boost::shared_ptr<const ThProfileDefinition> definition = profile->sharedProfileDefinition();
    ProfileCalculationResults result;
    // Comparing pointers is enough: the remembered shared pointer keeps its definition alive, so
    // no new one can take its address. Stationing is left out because it only selects the profile;
    // x 1.5 and y 2.0 at stationing 100 and then at 120 in one constant section are calculated
    // once.
    if (definition == m_pLastDefinition && detail::sameBits(point.x, m_lastX) &&
        detail::sameBits(point.y, m_lastY)) {
        result.distance = m_lastDistance;
        result.deroledDistance = m_lastDeroledDistance;
    } else {
        const ThProfileCalculator calculator(definition);
        calculator.calcDistanceAndDeroledDistance(ProfilePoint(point.x, point.y), result.distance,
                                                  result.deroledDistance);
        // Reached only after the calculator has returned, so one that throws leaves the earlier
        // entry whole.
        m_pLastDefinition = definition;
        m_lastX = point.x;
        m_lastY = point.y;
        m_lastDistance = result.distance;
        m_lastDeroledDistance = result.deroledDistance;
    }
    // Taken from the profile found now and not remembered, because the match above compares the
    // definition and not the name.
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
