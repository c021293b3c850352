#pragma once

// One measured point of a profile: its coordinate (east, north, elevation), its tunnel point with the
// axis and profile results once computed, and the correction value stored with a string point. It
// sorts by its deroled distance (the distance along the theoretical profile), points without axis and
// profile results last.

#include "ORX_TunnelPoint.h"

#include "ORX_Vectors.h"

#include "ZCoordinate.h"

namespace ORXApplications {

class CPointCacheElement : public CArrayElement {
public:
    CPointCacheElement();
    // A valid element whose tunnel point has no results yet.
    CPointCacheElement(const zeplib::CZ3DCoordinate& coordinate, double correctionValue);
    // Field by field.
    CPointCacheElement(const CPointCacheElement& other) = default;
    CPointCacheElement& operator=(const CPointCacheElement& other) = default;
    ~CPointCacheElement() override;

    // Axis-valid and profile-valid.
    bool hasProfileResults() const;

    // True when this point has results (the other is not looked at).
    bool compareInvalidAtEnd(CArrayElement* other) override;
    // Ascending deroled distance, points without results last.
    bool compareDeroleAscInvalidAtEnd(CArrayElement* other) override;
    // Descending deroled distance (equal distances count as in order), points without results last.
    bool compareDeroleDescInvalidAtEnd(CArrayElement* other) override;

    zeplib::CZ3DCoordinate m_Coordinate;
    CTunnelPoint m_TunnelPoint;
    double m_CorrectionValue;
    bool m_bValid;

private:
    // The other element as a point; null when it is none.
    static const CPointCacheElement* pointOf(const CArrayElement* other);
};

} // namespace ORXApplications
