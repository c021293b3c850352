#pragma once

// The points measured on one cross-section (x to the right, y up, metres), in the order they were
// added, seen as a closed chain of straight segments: segment i runs from point i to point i + 1,
// the last one back to point 0, so n points give n segments. Shared read-only as
// boost::shared_ptr<const MeasuredProfile>.

#include "CalculationsApi.h"
#include "IProfileSegmentProvider.h"

#include <memory>

namespace ORX {
namespace Calculations {

class MeasuredProfileImpl;

class CALCULATIONS_API MeasuredProfile : public IProfileSegmentProvider {
public:
    MeasuredProfile();
    MeasuredProfile(const MeasuredProfile&) = delete;
    MeasuredProfile& operator=(const MeasuredProfile&) = delete;

    void reset();
    void addPoint(ProfilePoint p);
    unsigned int getNumPoints() const;
    // (0, 0) at or beyond the count.
    ProfilePoint getPointAt(unsigned int index) const;

    unsigned int getNumSegments() const override;
    ProfilePoint getSegmentStartAt(unsigned int index) const override;
    // Point 0 for the last segment (and for every segment of a single point); (0, 0) beyond.
    ProfilePoint getSegmentEndAt(unsigned int index) const override;
    // 0: every segment is straight.
    double getSegmentRadiusAt(unsigned int index) const override;
    // The perimeter of the closed polygon, its closing side included; 0 below two points.
    double getCircumference() const override;

    virtual ~MeasuredProfile();

private:
    MeasuredProfileImpl* getImpl() const;

    std::unique_ptr<MeasuredProfileImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
