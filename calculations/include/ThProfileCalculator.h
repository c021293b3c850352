#pragma once

// Geometric questions about one theoretical profile: the signed distance of a cross-section point
// from it (positive outside, negative inside, whichever way the profile runs), the nearest point
// on it, the unrolled length along it (counted clockwise from its start point), the point at an
// unrolled length, a point moved radially, the width through a point, and lists of points on it.
//
// Points are in the section frame: x to the right, y up, metres, origin on the tunnel axis. With
// a transverse slope of s percent (positive clockwise) the profile stands turned clockwise by
// atan(s / 100) about the origin; the slope is 0 unless set.
//
// A calculator shares its definition and never changes it. No operation reports a failure: a
// profile without segments, or a question without an answer, gives the fixed value each
// operation names.

#include "CalculationsApi.h"
#include "IProfileCalculator.h"
#include "ThProfileDefinition.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace ORX {
namespace Calculations {

class ThProfileCalculatorImpl;

class CALCULATIONS_API ThProfileCalculator : public IProfileCalculator {
public:
    explicit ThProfileCalculator(const boost::shared_ptr<const ThProfileDefinition>& profile);
    ThProfileCalculator(const ThProfileCalculator&) = delete;
    ThProfileCalculator& operator=(const ThProfileCalculator&) = delete;

    void setTransverseSlopePercent(double percentClockwise);

    // 0 for a profile without segments.
    double calcDistanceToProfile(const ProfilePoint& point) const override;
    // The point itself for a profile without segments.
    ProfilePoint calcClosestPointOnProfile(const ProfilePoint& point) const override;
    // 0 within 0.1 mm of the start point and for a profile without segments; a point whose foot is
    // the start point gets 0 on a clockwise profile and the circumference on an anticlockwise one.
    double calcDeroledDistanceFromStartPointClockwise(const ProfilePoint& point) const override;
    // Both of the above, from one foot of the point.
    void calcDistanceAndDeroledDistance(const ProfilePoint& point, double& distance,
                                        double& deroledDistance) const;

    // The point moved by the offset along the outward normal of the profile at the point's foot
    // (at a vertex the bisector of its two normals): outwards for a positive offset. (0, 0) for a
    // profile without segments.
    ProfilePoint applyRadialOffset(const ProfilePoint& point, double offset) const;
    // The point at the unrolled length (clockwise from the start point); (DBL_MAX, DBL_MAX) below
    // 0, beyond the circumference and for a profile without segments.
    ProfilePoint calcPointOnProfileAtDeroledDistance(double deroledDistance) const;
    // The width of the profile along the normal through the point: from its foot to the nearest
    // other crossing (farther than 1 mm); DBL_MAX when there is none.
    double diameterAtProfilePoint(const ProfilePoint& point) const;

    // Points every interval (the count rounded from the length over the interval) or a fixed
    // number of points spaced evenly, and the vertices; each list runs clockwise from the start
    // point and leaves out the end of a closed profile. Empty for a profile without segments and
    // for an interval that is not positive and finite.
    std::vector<ProfilePoint> pointsOnProfileByInterval(double interval) const;
    std::vector<ProfilePoint> pointsOnProfileByFixedNumber(unsigned int count) const;
    std::vector<ProfilePoint> vertexPoints() const;
    // The crossings of the profile with the line y = up (x = right), in the order of the segments;
    // a crossing at a vertex may come once for each of its segments.
    std::vector<ProfilePoint> profilePointsAtGivenUpOffset(double up) const;
    std::vector<ProfilePoint> profilePointsAtGivenRightOffset(double right) const;

    virtual ~ThProfileCalculator();

private:
    ThProfileCalculatorImpl* getImpl() const;

    std::unique_ptr<ThProfileCalculatorImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
