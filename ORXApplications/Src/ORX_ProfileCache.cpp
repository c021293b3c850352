/*
 * Collects profiles as separate copies, so the point cache passed in can be emptied and refilled
 * for the next profile without changing those kept here.
 */
#include "ORX_ProfileCache.h"

namespace ORXApplications {

CProfileCache::CProfileCache() : m_nCurrentIndex(-1) {}

CProfileCache::~CProfileCache() = default;

int CProfileCache::getCount() const {
    return m_profiles.size();
}

CPointCache* CProfileCache::getProfileAt(int index) const {
    return m_profiles.elementAt(index);
}

void CProfileCache::clear() {
    m_nCurrentIndex = -1;
    m_profiles.removeAll();
}

void CProfileCache::addProfile(const CPointCache& pointCache) {
    CPointCache* profile = new CPointCache();
    profile->assign(pointCache);
    m_profiles.add(profile);
}

int CProfileCache::getCurrentIndex() const {
    return m_nCurrentIndex;
}

void CProfileCache::setCurrentIndex(int index) {
    // Stored without a range check; getProfileAt deals with an index outside the cache.
    m_nCurrentIndex = index;
}

} // namespace ORXApplications
