#pragma once

// A profile as a chain of segments in the cross-section plane (x to the right, y up, metres):
// segment i runs from its start to its end point, straight (radius 0) or as a circular arc of
// the signed radius (positive turning clockwise). Theoretical and measured profiles provide it.
//
// The interface has no virtual destructor of its own: objects are deleted through their own
// class (shared pointers are made from the concrete type), never through the interface.

#include "CalculationTypes.h"
#include "CalculationsApi.h"

namespace ORX {
namespace Calculations {

class CALCULATIONS_API IProfileSegmentProvider {
public:
    IProfileSegmentProvider() = default;
    IProfileSegmentProvider(const IProfileSegmentProvider&) = default;
    IProfileSegmentProvider& operator=(const IProfileSegmentProvider&) = default;

    virtual unsigned int getNumSegments() const = 0;
    virtual ProfilePoint getSegmentStartAt(unsigned int index) const = 0;
    virtual ProfilePoint getSegmentEndAt(unsigned int index) const = 0;
    // 0 for a straight; the signed radius of an arc.
    virtual double getSegmentRadiusAt(unsigned int index) const = 0;
    // The length of the chain.
    virtual double getCircumference() const = 0;

protected:
    ~IProfileSegmentProvider() = default;
};

} // namespace Calculations
} // namespace ORX
