#pragma once

// Distances of cross-section points (x to the right, y up, metres) to a profile: the signed
// distance, positive outside the profile and negative inside whichever way the profile runs; the
// nearest point on it; and the unrolled length along it, counted clockwise from its start point,
// to the point's foot.
//
// The interface has no virtual destructor of its own: objects are deleted through their own
// class, never through the interface.

#include "CalculationTypes.h"
#include "CalculationsApi.h"

namespace ORX {
namespace Calculations {

class CALCULATIONS_API IProfileCalculator {
public:
    IProfileCalculator() = default;
    IProfileCalculator(const IProfileCalculator&) = default;
    IProfileCalculator& operator=(const IProfileCalculator&) = default;

    virtual double calcDistanceToProfile(const ProfilePoint& point) const = 0;
    virtual ProfilePoint calcClosestPointOnProfile(const ProfilePoint& point) const = 0;
    virtual double calcDeroledDistanceFromStartPointClockwise(const ProfilePoint& point) const = 0;

protected:
    ~IProfileCalculator() = default;
};

} // namespace Calculations
} // namespace ORX
