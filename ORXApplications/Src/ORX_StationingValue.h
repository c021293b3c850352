#pragma once

// One stationing of the stationing list, held as its parallel distance (the stationing of the station
// minus the listed stationing). It sorts by that distance, ascending: by stationing descending.

#include "ORX_Vectors.h"

namespace ORXApplications {

class CStationingValue : public CArrayElement {
public:
    explicit CStationingValue(double value = 0.0);
    CStationingValue(const CStationingValue&) = default;
    CStationingValue& operator=(const CStationingValue&) = default;
    ~CStationingValue() override;

    // True when the other element is none (or no stationing), else whether this value is the smaller.
    bool compareStngAsc(CArrayElement* other) override;

    double m_value;
};

} // namespace ORXApplications
