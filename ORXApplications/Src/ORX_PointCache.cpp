/*
 * Keeps the points of one profile as separately allocated elements in a pointer array. Points
 * enter through addPoint or, as copies, through assign. The getters hand out pointers into the
 * elements, so a caller can fill in tunnel point results in place. sortByDeroledDistance depends
 * on those results and drops the points that lack them.
 */
#include "ORX_PointCache.h"

namespace ORXApplications {

CPointCache::CPointCache() = default;

CPointCache::~CPointCache() = default;

int CPointCache::getCount() const {
    return m_elements.size();
}

void CPointCache::clear() {
    m_elements.removeAll();
}

void CPointCache::setName(const StringC& name) {
    m_strName = name;
}

const StringC& CPointCache::getName() const {
    return m_strName;
}

void CPointCache::addPoint(const zeplib::CZ3DCoordinate& coordinate, double correctionValue) {
    m_elements.add(new CPointCacheElement(coordinate, correctionValue));
}

zeplib::CZ3DCoordinate* CPointCache::getCoordinateAt(int index) const {
    CPointCacheElement* element = m_elements.elementAt(index);
    return element ? &element->m_Coordinate : nullptr;
}

CTunnelPoint* CPointCache::getTunnelPointAt(int index) const {
    CPointCacheElement* element = m_elements.elementAt(index);
    return element ? &element->m_TunnelPoint : nullptr;
}

double CPointCache::getCorrectionValueAt(int index) const {
    const CPointCacheElement* element = m_elements.elementAt(index);
    return element ? element->m_CorrectionValue : 0.0;
}

CPointCacheElement* CPointCache::getElementAt(int index) const {
    return m_elements.elementAt(index);
}

void CPointCache::assign(const CPointCache& other) {
    if (&other == this) {
        // Without this test, assigning a cache to itself would empty it before the copy.
        return;
    }
    clear();
    m_strName = other.m_strName;
    for (const CPointCacheElement* element : other.m_elements.m_VECTOR) {
        if (element) {
            m_elements.add(new CPointCacheElement(*element));
        }
    }
}

void CPointCache::sortByDeroledDistance() {
    m_elements.sort(CMP_ARRAY_ELEMENT::DeroleAscInvalidAtEnd);
    // After the sort the points without results are at the back, so cutting there until one has
    // results is enough: five points, two of them without results, leave three.
    while (m_elements.size() > 0 && !m_elements.m_VECTOR.back()->hasProfileResults()) {
        m_elements.removeAt(m_elements.size() - 1);
    }
}

} // namespace ORXApplications
