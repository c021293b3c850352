#pragma once

// The combination of a face-two and a face-one measurement of one target into one face-one record:
// Hz is the circular mean of Hz1 and Hz2 − π, V the mean of V1 and 2π − V2, the slope distance the mean of
// both; the horizontal distance and height difference follow from the combined D and V (the height
// difference keeps record one's reflector height); every other field comes from record one; the validity
// is that of both records together. The status word flags differences beyond the limits: bit 1 |ΔHz| > l1,
// bit 2 |ΔV| > l2, bit 4 |ΔD| > l3 (l4 and l5 are journalled only). False, `out` and `status` unchanged,
// when a record lacks its angles or an angle is not finite. Journalled (area GMP).

#include "PlatformApi.h"
#include "TpiMeasData.h"

namespace GMP {

constexpr int COMBINE_HZ_LIMIT = 1;
constexpr int COMBINE_V_LIMIT = 2;
constexpr int COMBINE_DISTANCE_LIMIT = 4;

PLATFORM_API bool CombineFaces(const TPI::MeasDataC& faceTwo, const TPI::MeasDataC& faceOne, int& status,
                               double l1, double l2, double l3, double l4, double l5, TPI::MeasDataC& out);

} // namespace GMP

namespace PLT {

// a − b brought into [−π, π), for the platform's own use (no journal).
PLATFORM_API double angleDifference(double a, double b);

} // namespace PLT
