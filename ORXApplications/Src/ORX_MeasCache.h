#pragma once

// The raw polar measurements of the first profile of a scan position: the directions a parallel scan
// aims along. An index outside the cache reports the list's assertion and yields none.

#include "ORX_MeasCacheElement.h"

#include "ORX_Vectors.h"

namespace TPI {
class MeasDataC;
}
namespace zeplib {
class CZ3DCoordinate;
}

namespace ORXApplications {

class CMeasCache {
public:
    CMeasCache();
    CMeasCache(const CMeasCache&) = delete;
    CMeasCache& operator=(const CMeasCache&) = delete;
    virtual ~CMeasCache();

    int getCount() const;
    void clear();
    // The working measurement of direction i; null outside the cache.
    CPointCacheMeasurement* getMeasurementAt(int index) const;
    CMeasCacheElement* getElementAt(int index) const;

    // A new direction from the instrument's measurement record (Hz, V, slope distance).
    void addFromMeasData(const TPI::MeasDataC& data);
    // A new direction with the measurement's V, Hz and distance, valid.
    void addMeasurement(const CPointCacheMeasurement& measurement);
    // Every working measurement becomes its initial measurement again.
    void resetAll();

    // Adds directions to points along the straight line between the lowest measured point of each
    // face (the largest V below the dead zone in face one, the smallest above it in face two), seen from
    // the station: one every `spacing` metres from the first face's point, stopping before the other. A
    // point more than 50 gon off the first point's Hz is aimed at in face two. Nothing for an empty
    // cache or a spacing that is not a positive number.
    void addLineTargets(double spacing, const zeplib::CZ3DCoordinate& station);

private:
    CPtrArray<CMeasCacheElement*> m_elements;
};

} // namespace ORXApplications
