#pragma once

// Relates absolute points (east, north, height) to a guidance vector on a tunnel axis: the offsets
// of a point from the vector, and the absolute point at a forward value along it.
//
// Offsets (forward, right, up), metres: for an axis-parallel vector the differences of the point's
// axis coordinates from the origin's (forward along the axis: 3-D stationings in 3-D mode on a tube
// axis, where both stationings must convert; 2-D stationings otherwise, which on a shaft are the
// same); for a straight vector the components of the point's difference from the
// origin along the vector, horizontally to its right, and upwards square to both.
//
// The conversions between axis and absolute coordinates are the 3-D ones in 3-D mode (a shaft axis
// always works in 3-D), with the axis's transverse slope; azimuth and slopes are taken at the
// origin's stationing. A computation that fails (a stationing outside the axis's range, a point
// the axis cannot project, a stationing conversion that fails, a straight vector whose direction is
// (0, 0, 0) or not finite) gives the offsets or the point (0, 0, 0), which cannot be told from a true
// zero.
//
// A calculator shares both definitions and never changes them; it reads the vector's kind at every
// call.

#include "AxisDefinition.h"
#include "BlockAxisDefinition.h"
#include "CalculationTypes.h"
#include "CalculationsApi.h"
#include "GuidanceVectorDefinition.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORX {
namespace Calculations {

class GuidanceCalculatorImpl;

class CALCULATIONS_API GuidanceCalculator {
public:
    GuidanceCalculator(const boost::shared_ptr<const GuidanceVectorDefinition>& vector,
                       const boost::shared_ptr<const AxisDefinition>& axis, bool is3d);
    // On the block's own axis.
    GuidanceCalculator(const boost::shared_ptr<const GuidanceVectorDefinition>& vector,
                       const BlockAxisDefinition& block, bool is3d);
    GuidanceCalculator(const GuidanceCalculator&) = delete;
    GuidanceCalculator& operator=(const GuidanceCalculator&) = delete;
    virtual ~GuidanceCalculator();

    GuidanceOffsets calculateOffsets(Point3D point);
    Point3D absolutePointAtForwardValue(double forward);

private:
    GuidanceCalculatorImpl* getImpl() const;

    std::unique_ptr<GuidanceCalculatorImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
