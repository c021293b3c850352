#pragma once

// The profiles measured in this run, each a copy of a point cache, and the index of the profile the
// evaluation shows (−1 for none). An index outside the cache reports the list's assertion and yields
// none.

#include "ORX_PointCache.h"

#include "ORX_Vectors.h"

namespace ORXApplications {

class CProfileCache {
public:
    CProfileCache();
    CProfileCache(const CProfileCache&) = delete;
    CProfileCache& operator=(const CProfileCache&) = delete;
    virtual ~CProfileCache();

    int getCount() const;
    CPointCache* getProfileAt(int index) const;
    // Drops every profile; the current index becomes −1.
    void clear();
    // Appends a copy of the point cache.
    void addProfile(const CPointCache& pointCache);

    int getCurrentIndex() const;
    void setCurrentIndex(int index);

private:
    int m_nCurrentIndex;
    CPtrArray<CPointCache*> m_profiles;
};

} // namespace ORXApplications
