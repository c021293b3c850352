/*
 * Carries one measured point and supplies the comparisons by which a pointer array orders such
 * points. The two comparisons by deroled distance first check this point's own results and then
 * the other's, so a distance is read only when both points have axis and profile results.
 */
#include "ORX_PointCacheElement.h"

namespace ORXApplications {

CPointCacheElement::CPointCacheElement() : m_CorrectionValue(0.0), m_bValid(false) {}

CPointCacheElement::CPointCacheElement(const zeplib::CZ3DCoordinate& coordinate, double correctionValue)
    : m_Coordinate(coordinate), m_CorrectionValue(correctionValue), m_bValid(true) {}

CPointCacheElement::~CPointCacheElement() = default;

bool CPointCacheElement::hasProfileResults() const {
    return m_TunnelPoint.isAxisValid() && m_TunnelPoint.isProfileValid();
}

const CPointCacheElement* CPointCacheElement::pointOf(const CArrayElement* other) {
    return dynamic_cast<const CPointCacheElement*>(other);
}

bool CPointCacheElement::compareInvalidAtEnd(CArrayElement*) {
    return hasProfileResults();
}

bool CPointCacheElement::compareDeroleAscInvalidAtEnd(CArrayElement* other) {
    if (!hasProfileResults()) {
        return false;
    }
    const CPointCacheElement* point = pointOf(other);
    // A null pointer or an element of another type counts like a point without results: this point
    // goes first.
    if (!point || !point->hasProfileResults()) {
        return true;
    }
    // 2.0 against 3.5 gives true; equal distances give false whichever point is asked.
    return m_TunnelPoint.m_DeroledDistance.Double() < point->m_TunnelPoint.m_DeroledDistance.Double();
}

bool CPointCacheElement::compareDeroleDescInvalidAtEnd(CArrayElement* other) {
    if (!hasProfileResults()) {
        return false;
    }
    const CPointCacheElement* point = pointOf(other);
    if (!point || !point->hasProfileResults()) {
        return true;
    }
    return !(m_TunnelPoint.m_DeroledDistance.Double() < point->m_TunnelPoint.m_DeroledDistance.Double());
}

} // namespace ORXApplications
