#pragma once

// The implementation behind a MeasuredProfileCalculator handle (internal): the two profiles, the
// working theoretical profile refilled from the reference, and the filters.

#include "MeasuredProfileCalculator.h"
#include "Path.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

namespace ORX {
namespace Calculations {

class MeasuredProfileCalculatorImpl {
public:
    // The kinds of the side filters.
    enum FilterKind : int { ExcludeAbove = 1, ExcludeBelow = 2, ExcludeLeftOf = 3, ExcludeRightOf = 4 };

    // A wedge excluded between two directions at a centre.
    struct AngleFilter {
        double firstAngle;
        double secondAngle;
        double centreX;
        double centreY;
    };

    MeasuredProfileCalculatorImpl(const boost::shared_ptr<const IProfileSegmentProvider>& reference,
                                  const boost::shared_ptr<const MeasuredProfile>& comparison);
    MeasuredProfileCalculatorImpl(const MeasuredProfileCalculatorImpl&) = delete;
    MeasuredProfileCalculatorImpl& operator=(const MeasuredProfileCalculatorImpl&) = delete;
    virtual ~MeasuredProfileCalculatorImpl();

    // A missing profile counts as an empty one.
    const IProfileSegmentProvider& reference() const;
    const MeasuredProfile& comparison() const;

    void setSideFilter(int kind, double limit) { m_SideFilters[kind] = limit; }
    void addAngleFilter(const AngleFilter& filter) { m_AngleFilters.push_back(filter); }
    void resetAllFilters();

    // The closed path of a profile, arcs densified.
    Path profilePath(const IProfileSegmentProvider& profile) const;
    // The working profile refilled from the reference's segments.
    boost::shared_ptr<const ThProfileDefinition> thProfileFromProvider() const;
    bool hasFilters() const;
    // The rectangle of the side limits, unset sides at their defaults.
    Path filterRectangle() const;
    // The triangle from 1000 m out in the first direction to the centre and out in the second.
    Path angleFilterWedge(const AngleFilter& filter) const;
    // The filter rectangle without the union of the wedges.
    Pathes keptArea() const;
    // Whether the point lies outside the kept area, given that a filter is set.
    static bool isExcluded(const Pathes& kept, const ProfilePoint& point);
    // The comparison points that no filter excludes, in order.
    std::vector<ProfilePoint> keptComparisonPoints() const;
    // The crossings of the line through p and q with the comparison segments.
    std::vector<ProfilePoint> comparisonCrossings(const ProfilePoint& p, const ProfilePoint& q) const;
    // The crossing nearest to p (the first of equally near ones); (FLT_MAX, FLT_MAX) for none.
    static ProfilePoint nearestPoint(const ProfilePoint& p, const std::vector<ProfilePoint>& crossings);
    // The crossings of the line with the closed polygon of the kept comparison points.
    std::vector<ProfilePoint> keptCrossings(const ProfilePoint& a, const ProfilePoint& b) const;
    ProfilePoint centrePoint() const;
    // The over- (comparison minus reference) or under-profile set, within the kept area when a
    // filter is set.
    Pathes profileDifference(bool over) const;
    double circumference(const IProfileSegmentProvider& profile) const;

private:
    boost::shared_ptr<const IProfileSegmentProvider> m_pReference;
    boost::shared_ptr<const MeasuredProfile> m_pComparison;
    boost::shared_ptr<ThProfileDefinition> m_pWorkingProfile;
    std::map<int, double> m_SideFilters;
    std::vector<AngleFilter> m_AngleFilters;
    // Stands in for a missing profile.
    MeasuredProfile m_Empty;
};

} // namespace Calculations
} // namespace ORX
