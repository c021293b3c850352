#pragma once

// The measured points of one profile, with its name (the displayed stationing or a text). A profile of
// the profile cache is a copy of one. An index outside the cache reports the list's assertion and
// yields none.

#include "ORX_PointCacheElement.h"

#include "ORX_Vectors.h"

#include "HalString.h"

namespace ORXApplications {

class CPointCache : public CArrayElement {
public:
    CPointCache();
    CPointCache(const CPointCache&) = delete;
    CPointCache& operator=(const CPointCache&) = delete;
    ~CPointCache() override;

    int getCount() const;
    void clear();
    void setName(const StringC& name);
    const StringC& getName() const;

    // Appends a valid point without results.
    void addPoint(const zeplib::CZ3DCoordinate& coordinate, double correctionValue);
    zeplib::CZ3DCoordinate* getCoordinateAt(int index) const;
    CTunnelPoint* getTunnelPointAt(int index) const;
    // 0 outside the cache.
    double getCorrectionValueAt(int index) const;
    CPointCacheElement* getElementAt(int index) const;

    // The other cache's name and a copy of each of its points, in place of this cache's.
    void assign(const CPointCache& other);
    // Keeps the points with axis and profile results, in ascending deroled distance.
    void sortByDeroledDistance();

private:
    StringC m_strName;
    CPtrArray<CPointCacheElement*> m_elements;
};

} // namespace ORXApplications
