/*
 * Compares a measured profile with a reference, which may be a theoretical or another measured
 * profile, and passes the work on to the implementation object. Areas come from closed paths,
 * crossings from the comparison's segments, and radial or closest-point questions from a
 * ThProfileCalculator built on the reference. Filters set here stay in force until reset, but they
 * do not touch all results: differences, circumferences, offset crossings and the least-squares
 * point respect them, while the two total areas and the distance methods use the whole profiles.
 */
#include "MeasuredProfileCalculator.h"

#include "PathHelper.h"
#include "ThProfileCalculator.h"
#include "profiles/MeasuredProfileCalculatorImpl.h"

namespace ORX {
namespace Calculations {

namespace {

// The smallest piece of an over- or under-profile that is listed (square metres).
constexpr double kSmallestPiece = 0.0001;

} // namespace

MeasuredProfileCalculator::MeasuredProfileCalculator(
    const boost::shared_ptr<const ThProfileDefinition>& reference,
    const boost::shared_ptr<const MeasuredProfile>& comparison)
    : m_pImpl(new MeasuredProfileCalculatorImpl(reference, comparison)) {}

MeasuredProfileCalculator::MeasuredProfileCalculator(
    const boost::shared_ptr<const MeasuredProfile>& reference,
    const boost::shared_ptr<const MeasuredProfile>& comparison)
    : m_pImpl(new MeasuredProfileCalculatorImpl(reference, comparison)) {}

MeasuredProfileCalculator::~MeasuredProfileCalculator() = default;

MeasuredProfileCalculatorImpl* MeasuredProfileCalculator::getImpl() const {
    return m_pImpl.get();
}

double MeasuredProfileCalculator::comparisonArea() const {
    return getImpl()->profilePath(getImpl()->comparison()).area();
}

double MeasuredProfileCalculator::referenceArea() const {
    return getImpl()->profilePath(getImpl()->reference()).area();
}

// Over-profile is the part of the comparison outside the reference; the flag false turns the
// subtraction round. The listed pieces come from the same difference but leave out the smallest
// ones, so their sum can be below this area.
double MeasuredProfileCalculator::overProfileArea() const {
    return getImpl()->profileDifference(true).area();
}

double MeasuredProfileCalculator::underProfileArea() const {
    return getImpl()->profileDifference(false).area();
}

std::vector<ProfileArea> MeasuredProfileCalculator::overProfileAreaPathes() const {
    return PathHelper::profileAreasFromPathes(getImpl()->profileDifference(true), kSmallestPiece);
}

std::vector<ProfileArea> MeasuredProfileCalculator::underProfileAreaPathes() const {
    return PathHelper::profileAreasFromPathes(getImpl()->profileDifference(false), kSmallestPiece);
}

double MeasuredProfileCalculator::comparisonCircumference() const {
    return getImpl()->circumference(getImpl()->comparison());
}

double MeasuredProfileCalculator::referenceCircumference() const {
    return getImpl()->circumference(getImpl()->reference());
}

// The result is the crossing point nearest to p, not a length. The second point only gives the
// line its direction: for p = (2, 3) the line runs through (2, 3) and (3, 3). When nothing is
// crossed, both coordinates are FLT_MAX.
ProfilePoint MeasuredProfileCalculator::horizontalDistanceToComparisonProfile(ProfilePoint p) const {
    return MeasuredProfileCalculatorImpl::nearestPoint(
        p, getImpl()->comparisonCrossings(p, ProfilePoint(p.x + 1.0, p.y)));
}

ProfilePoint MeasuredProfileCalculator::verticalDistanceToComparisonProfile(ProfilePoint p) const {
    return MeasuredProfileCalculatorImpl::nearestPoint(
        p, getImpl()->comparisonCrossings(p, ProfilePoint(p.x, p.y + 1.0)));
}

// The direction comes from the reference, not the comparison: p is offset radially by 1 and the
// line is laid through both points. The comparison is then crossed as in the horizontal case.
ProfilePoint MeasuredProfileCalculator::radialDistanceToComparisonProfile(ProfilePoint p) const {
    const ThProfileCalculator calculator(getImpl()->thProfileFromProvider());
    return MeasuredProfileCalculatorImpl::nearestPoint(
        p, getImpl()->comparisonCrossings(p, calculator.applyRadialOffset(p, 1.0)));
}

// Works on the polygon of the points that pass the filters, unlike the three distance methods
// above, which cross the unfiltered comparison.
std::vector<ProfilePoint>
MeasuredProfileCalculator::intersectionsAtGivenUpOffsetOfComparisonProfile(double up) const {
    return getImpl()->keptCrossings(ProfilePoint(-1000.0, up), ProfilePoint(1000.0, up));
}

std::vector<ProfilePoint>
MeasuredProfileCalculator::intersectionsAtGivenRightOffsetOfComparisonProfile(double right) const {
    return getImpl()->keptCrossings(ProfilePoint(right, -1000.0), ProfilePoint(right, 1000.0));
}

ProfilePoint MeasuredProfileCalculator::leastSquarePointOfComparisonProfile() const {
    return getImpl()->centrePoint();
}

void MeasuredProfileCalculator::setFilterExcludeAbove(double limit) {
    getImpl()->setSideFilter(MeasuredProfileCalculatorImpl::ExcludeAbove, limit);
}

void MeasuredProfileCalculator::setFilterExcludeBelow(double limit) {
    getImpl()->setSideFilter(MeasuredProfileCalculatorImpl::ExcludeBelow, limit);
}

void MeasuredProfileCalculator::setFilterExcludeLeftOf(double limit) {
    getImpl()->setSideFilter(MeasuredProfileCalculatorImpl::ExcludeLeftOf, limit);
}

void MeasuredProfileCalculator::setFilterExcludeRightOf(double limit) {
    getImpl()->setSideFilter(MeasuredProfileCalculatorImpl::ExcludeRightOf, limit);
}

void MeasuredProfileCalculator::setFilterExcludeBetweenAngles(double firstAngle, double secondAngle,
                                                              const ProfilePoint& centre) {
    getImpl()->addAngleFilter({firstAngle, secondAngle, centre.x, centre.y});
}

void MeasuredProfileCalculator::resetAllFilters() {
    getImpl()->resetAllFilters();
}

// The test for filters comes first because the kept area is bounded even when none is set: a point
// beyond the rectangle's reach would otherwise count as filtered.
bool MeasuredProfileCalculator::isInFilteredArea(const ProfilePoint& point) const {
    return getImpl()->hasFilters() && MeasuredProfileCalculatorImpl::isExcluded(getImpl()->keptArea(), point);
}

// Measured against the reference, as are the two methods below, although the class is mostly asked
// about the comparison. The working definition is rebuilt from the reference on each call.
double MeasuredProfileCalculator::calcDistanceToProfile(const ProfilePoint& point) const {
    return ThProfileCalculator(getImpl()->thProfileFromProvider()).calcDistanceToProfile(point);
}

ProfilePoint MeasuredProfileCalculator::calcClosestPointOnProfile(const ProfilePoint& point) const {
    return ThProfileCalculator(getImpl()->thProfileFromProvider()).calcClosestPointOnProfile(point);
}

double
MeasuredProfileCalculator::calcDeroledDistanceFromStartPointClockwise(const ProfilePoint& point) const {
    return ThProfileCalculator(getImpl()->thProfileFromProvider())
        .calcDeroledDistanceFromStartPointClockwise(point);
}

} // namespace Calculations
} // namespace ORX
