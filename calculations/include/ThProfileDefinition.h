#pragma once

// The theoretical profile of a cross-section: a chain of straight and circular-arc segments in
// the profile plane (x to the right, y up, metres), normally closed. Filled once by its builder,
// segment by segment, then shared read-only (boost::shared_ptr<const ThProfileDefinition>).
//
// Each segment's geometry starts at the previous segment's end point; its given start point only
// starts an empty chain and measures the segment's length, which advances the unrolled length
// (stationing) of the chain. Arc radii are signed: positive for an arc turning clockwise (to the
// right of its direction of travel), negative anticlockwise.
//
// The orientation is taken from the outline as a whole once it has two segments, and kept while
// it has fewer (a new definition counts as clockwise).

#include "CalculationsApi.h"
#include "IProfileSegmentProvider.h"

#include <memory>

namespace ORX {
namespace Calculations {

class ThProfileDefinitionImpl;
class ThProfileDefinitionAccess;

class CALCULATIONS_API ThProfileDefinition : public IProfileSegmentProvider {
public:
    // An empty chain, clockwise.
    ThProfileDefinition();
    ThProfileDefinition(const ThProfileDefinition&) = delete;
    ThProfileDefinition& operator=(const ThProfileDefinition&) = delete;

    // Appends a segment from (startX, startY) to (endX, endY). True, except for values that are
    // not finite and segments too long to measure, which are refused (nothing appended).
    bool addSegmentStraight(double startX, double startY, double endX, double endY);
    // Appends an arc of the signed radius. A radius of exactly 0 gives a straight; a radius too
    // short for the chord gives the half circle over the chord (the radius raised to half the
    // chord, its sign kept). True, except where a straight would be refused.
    bool addSegmentArc(double startX, double startY, double endX, double endY, double radius);
    // Empties the chain; the orientation stays as it was until two segments are added again.
    void resetThProfile();

    bool isDefinedClockwise() const;

    // Beyond the last segment the accessors give (0, 0) and 0.
    unsigned int getNumSegments() const override;
    ProfilePoint getSegmentStartAt(unsigned int index) const override;
    ProfilePoint getSegmentEndAt(unsigned int index) const override;
    double getSegmentRadiusAt(unsigned int index) const override;
    // The summed lengths of the segments between their stored points; 0 below two segments.
    double getCircumference() const override;

    virtual ~ThProfileDefinition();

private:
    friend class ThProfileDefinitionAccess;

    ThProfileDefinitionImpl* getImpl() const;

    std::unique_ptr<ThProfileDefinitionImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
