#pragma once

// Compares a measured profile (the comparison profile) with a reference profile, theoretical or
// measured: the enclosed areas and circumferences, the over-profile (comparison area outside the
// reference) and under-profile (reference area the comparison does not reach), the point of the
// comparison profile met from a point horizontally, vertically or radially to the reference, the
// crossings of the comparison profile with a horizontal or vertical line, its centre point, and
// the distances to the reference profile.
//
// Coordinates: x to the right, y up, metres; angles of the angle filters are directions at their
// centre, from straight up (+y) towards the right (+x): 0 up, pi/2 right, pi down, 3pi/2 left.
//
// Filters restrict the over- and under-profile, the circumferences, the crossings and the centre
// point to the kept part of the section: the rectangle of the side limits (unset sides at 1000 m)
// without the wedges of the angle filters (triangles reaching 1000 m from their centre between
// their two directions). Filter values are used as they come. Nothing is cached; queries of one
// calculator must not overlap.

#include "CalculationsApi.h"
#include "IProfileCalculator.h"
#include "MeasuredProfile.h"
#include "ThProfileDefinition.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace ORX {
namespace Calculations {

class MeasuredProfileCalculatorImpl;

class CALCULATIONS_API MeasuredProfileCalculator : public IProfileCalculator {
public:
    MeasuredProfileCalculator(const boost::shared_ptr<const ThProfileDefinition>& reference,
                              const boost::shared_ptr<const MeasuredProfile>& comparison);
    MeasuredProfileCalculator(const boost::shared_ptr<const MeasuredProfile>& reference,
                              const boost::shared_ptr<const MeasuredProfile>& comparison);
    MeasuredProfileCalculator(const MeasuredProfileCalculator&) = delete;
    MeasuredProfileCalculator& operator=(const MeasuredProfileCalculator&) = delete;

    // The enclosed areas, whichever way the profiles run; filters do not apply.
    double comparisonArea() const;
    double referenceArea() const;
    // Within the kept area when a filter is set.
    double overProfileArea() const;
    double underProfileArea() const;
    // The pieces of the same sets, those under 0.0001 m2 left out.
    std::vector<ProfileArea> overProfileAreaPathes() const;
    std::vector<ProfileArea> underProfileAreaPathes() const;
    // With a filter set, the length of the border within the kept area.
    double comparisonCircumference() const;
    double referenceCircumference() const;

    // The nearest point of the comparison profile on the line through p, horizontal, vertical or
    // along the reference profile's outward normal at p's foot; (FLT_MAX, FLT_MAX) when the line
    // meets it nowhere. Filters do not apply.
    ProfilePoint horizontalDistanceToComparisonProfile(ProfilePoint p) const;
    ProfilePoint verticalDistanceToComparisonProfile(ProfilePoint p) const;
    ProfilePoint radialDistanceToComparisonProfile(ProfilePoint p) const;

    // The crossings of the line y = up (x = right) with the polygon of the kept comparison points,
    // the closing edge first, in edge order (a crossing at a point once for each of its edges);
    // empty below three kept points.
    std::vector<ProfilePoint> intersectionsAtGivenUpOffsetOfComparisonProfile(double up) const;
    std::vector<ProfilePoint> intersectionsAtGivenRightOffsetOfComparisonProfile(double right) const;
    // The centre of the circle fitted to the kept comparison points by least squares; their
    // midpoint for two, the point for one, (0, 0) for none, and their centroid when they lie on
    // one line.
    ProfilePoint leastSquarePointOfComparisonProfile() const;

    // Each sets or replaces the limit of its side.
    void setFilterExcludeAbove(double limit);
    void setFilterExcludeBelow(double limit);
    void setFilterExcludeLeftOf(double limit);
    void setFilterExcludeRightOf(double limit);
    // Adds a wedge from the centre between the two directions.
    void setFilterExcludeBetweenAngles(double firstAngle, double secondAngle, const ProfilePoint& centre);
    void resetAllFilters();
    // Whether a filter excludes the point; false while no filter is set.
    bool isInFilteredArea(const ProfilePoint& point) const;

    // Those of a ThProfileCalculator on the reference profile; filters do not apply.
    double calcDistanceToProfile(const ProfilePoint& point) const override;
    ProfilePoint calcClosestPointOnProfile(const ProfilePoint& point) const override;
    double calcDeroledDistanceFromStartPointClockwise(const ProfilePoint& point) const override;

    virtual ~MeasuredProfileCalculator();

private:
    MeasuredProfileCalculatorImpl* getImpl() const;

    std::unique_ptr<MeasuredProfileCalculatorImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
