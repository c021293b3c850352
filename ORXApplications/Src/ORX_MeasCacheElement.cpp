/*
 * Builds a cache element either empty and not valid, or valid with one measurement copied into
 * both members.
 */
#include "ORX_MeasCacheElement.h"

namespace ORXApplications {

CMeasCacheElement::CMeasCacheElement() : m_bValid(false) {}

CMeasCacheElement::CMeasCacheElement(const CPointCacheMeasurement& measurement)
    : m_InitialMeas(measurement), m_WorkingMeas(measurement), m_bValid(true) {}

CMeasCacheElement::~CMeasCacheElement() = default;

} // namespace ORXApplications
