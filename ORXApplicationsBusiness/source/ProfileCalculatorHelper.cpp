/*
 * Keeps a profile definition next to a ThProfileCalculator newly built on that same definition, so
 * both refer to one profile.
 */
#include "ProfileCalculatorHelper.h"

using ORX::Calculations::ThProfileCalculator;
using ORX::Calculations::ThProfileDefinition;

namespace ORXApplicationsBusiness {

ProfileCalculatorHelper::ProfileCalculatorHelper(
    const boost::shared_ptr<const ThProfileDefinition>& definition)
    : m_pDefinition(definition), m_pCalculator(new ThProfileCalculator(definition)) {}

ProfileCalculatorHelper::~ProfileCalculatorHelper() = default;

} // namespace ORXApplicationsBusiness
