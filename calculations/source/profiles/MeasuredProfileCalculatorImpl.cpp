/*
 * Does the geometry behind the comparison of two profiles. Profiles are read through the segment
 * interface and turned into closed paths for areas and differences, or into a definition for the
 * theoretical calculator. Side limits form a rectangle and angle filters cut wedges out of it;
 * what remains is the kept area, against which points are tested and paths are clipped. It is
 * recomputed on demand, so a changed filter takes effect at the next request. Without filters this
 * step is skipped altogether.
 */
#include "profiles/MeasuredProfileCalculatorImpl.h"

#include "PathHelper.h"
#include "profiles/PathClipping.h"
#include "profiles/ProfileGeometry.h"

#include "MathLine.h"

#include <Eigen/Dense>

#include <cfloat>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

constexpr double kPiHalf = 1.5707963267948966;
// The reach of the filter rectangle's unset sides and of the wedges (metres).
constexpr double kFilterReach = 1000.0;

double LimitOr(const std::map<int, double>& limits, int kind, double fallback) {
    const auto found = limits.find(kind);
    return found != limits.end() ? found->second : fallback;
}

} // namespace

MeasuredProfileCalculatorImpl::MeasuredProfileCalculatorImpl(
    const boost::shared_ptr<const IProfileSegmentProvider>& reference,
    const boost::shared_ptr<const MeasuredProfile>& comparison)
    : m_pReference(reference), m_pComparison(comparison), m_pWorkingProfile(new ThProfileDefinition()) {}

MeasuredProfileCalculatorImpl::~MeasuredProfileCalculatorImpl() = default;

// A missing profile is replaced by the empty one, so the loops over segments run zero times and
// need no null check.
const IProfileSegmentProvider& MeasuredProfileCalculatorImpl::reference() const {
    return m_pReference ? *m_pReference : m_Empty;
}

const MeasuredProfile& MeasuredProfileCalculatorImpl::comparison() const {
    return m_pComparison ? *m_pComparison : m_Empty;
}

void MeasuredProfileCalculatorImpl::resetAllFilters() {
    m_SideFilters.clear();
    m_AngleFilters.clear();
}

// Only the first segment's start is added; after that each segment contributes its end. This
// relies on segments that join: a gap between one end and the next start would be bridged without
// notice.
Path MeasuredProfileCalculatorImpl::profilePath(const IProfileSegmentProvider& profile) const {
    Path path;
    for (unsigned int i = 0; i < profile.getNumSegments(); ++i) {
        if (i == 0) {
            const ProfilePoint start = profile.getSegmentStartAt(0);
            path.addSegment(PathSegment(start.x, start.y));
        }
        const ProfilePoint end = profile.getSegmentEndAt(i);
        const double radius = profile.getSegmentRadiusAt(i);
        path.addSegment(radius != 0.0 ? PathSegment(end.x, end.y, radius) : PathSegment(end.x, end.y));
    }
    path.close();
    return path;
}

// The same working object is emptied and refilled on each call, so a definition obtained earlier
// changes its content with the next call. Use the result before asking again, and do not call this
// from several threads at once.
boost::shared_ptr<const ThProfileDefinition> MeasuredProfileCalculatorImpl::thProfileFromProvider() const {
    ThProfileDefinition& working = *m_pWorkingProfile;
    working.resetThProfile();
    const IProfileSegmentProvider& profile = reference();
    for (unsigned int i = 0; i < profile.getNumSegments(); ++i) {
        const ProfilePoint s = profile.getSegmentStartAt(i);
        const ProfilePoint e = profile.getSegmentEndAt(i);
        const double r = profile.getSegmentRadiusAt(i);
        if (r == 0.0) {
            working.addSegmentStraight(s.x, s.y, e.x, e.y);
        } else {
            working.addSegmentArc(s.x, s.y, e.x, e.y, r);
        }
    }
    return m_pWorkingProfile;
}

bool MeasuredProfileCalculatorImpl::hasFilters() const {
    return !m_SideFilters.empty() || !m_AngleFilters.empty();
}

// A side without a limit lies at the filter reach. With only ExcludeAbove set to 5, the corners
// are (-1000, 5), (1000, 5), (1000, -1000) and (-1000, -1000), so whatever lies above 5 falls
// outside.
Path MeasuredProfileCalculatorImpl::filterRectangle() const {
    const double top = LimitOr(m_SideFilters, ExcludeAbove, kFilterReach);
    const double bottom = LimitOr(m_SideFilters, ExcludeBelow, -kFilterReach);
    const double left = LimitOr(m_SideFilters, ExcludeLeftOf, -kFilterReach);
    const double right = LimitOr(m_SideFilters, ExcludeRightOf, kFilterReach);
    Path rectangle;
    rectangle.addSegment(PathSegment(left, top));
    rectangle.addSegment(PathSegment(right, top));
    rectangle.addSegment(PathSegment(right, bottom));
    rectangle.addSegment(PathSegment(left, bottom));
    rectangle.close();
    return rectangle;
}

// The wedge is a triangle of the centre and two points 1000 m out, one in each direction. Angle 0
// points straight up and pi/2 to the right. Its outer edge is a chord, so a wedge with an opening
// of 90 degrees reaches only about 707 m along its middle, still far beyond a section near the
// centre.
Path MeasuredProfileCalculatorImpl::angleFilterWedge(const AngleFilter& filter) const {
    const zeplib::CZCoordinate centre(filter.centreX, filter.centreY);
    // (1000, 0) turned anticlockwise by pi/2 - a is 1000 (sin a, cos a): direction a from up.
    const auto out = [&centre](double angle) {
        return ToProfilePoint(
            centre.TransAndRotate(zeplib::CZCoordinate(kFilterReach, 0.0), zeplib::CZAngle(kPiHalf - angle)));
    };
    const ProfilePoint first = out(filter.firstAngle);
    const ProfilePoint second = out(filter.secondAngle);
    Path wedge;
    wedge.addSegment(PathSegment(first.x, first.y));
    wedge.addSegment(PathSegment(filter.centreX, filter.centreY));
    wedge.addSegment(PathSegment(second.x, second.y));
    wedge.close();
    return wedge;
}

// The wedges are united (each closed path runs anticlockwise, so the non-zero rule covers their
// overlaps once) as they are taken out of the rectangle: where wedges overlap, the area stays
// excluded.
Pathes MeasuredProfileCalculatorImpl::keptArea() const {
    const Path rectangle = filterRectangle();
    if (m_AngleFilters.empty()) {
        return Pathes(rectangle);
    }
    ClipperLib::Paths wedges;
    for (const AngleFilter& filter : m_AngleFilters) {
        wedges.push_back(PathHelper::clipperLibPathFromPath(angleFilterWedge(filter)));
    }
    // The rectangle is the subject and the wedges are the clip, so the order of the arguments
    // decides what is removed.
    return ClipToPathes(ClipperLib::Paths{PathHelper::clipperLibPathFromPath(rectangle)}, wedges,
                        ClipperLib::ctDifference, ClipperLib::pftNonZero);
}

bool MeasuredProfileCalculatorImpl::isExcluded(const Pathes& kept, const ProfilePoint& point) {
    return !kept.pointWithin(point);
}

std::vector<ProfilePoint> MeasuredProfileCalculatorImpl::keptComparisonPoints() const {
    const MeasuredProfile& profile = comparison();
    const bool filtered = hasFilters();
    // The kept area is computed once before the loop, since clipping for each point would repeat
    // the same work. Without filters it stays empty and is not consulted; testing against it would
    // drop the points.
    const Pathes kept = filtered ? keptArea() : Pathes();
    std::vector<ProfilePoint> points;
    for (unsigned int i = 0; i < profile.getNumSegments(); ++i) {
        const ProfilePoint p = profile.getSegmentStartAt(i);
        if (!filtered || !isExcluded(kept, p)) {
            points.push_back(p);
        }
    }
    return points;
}

// Takes the comparison's own segments, the closing one included, and ignores the filters. Results
// other than a single intersection, such as a miss, add nothing.
std::vector<ProfilePoint> MeasuredProfileCalculatorImpl::comparisonCrossings(const ProfilePoint& p,
                                                                             const ProfilePoint& q) const {
    const MeasuredProfile& profile = comparison();
    std::vector<ProfilePoint> crossings;
    for (unsigned int i = 0; i < profile.getNumSegments(); ++i) {
        zeplib::CZCoordinate crossing;
        if (zeplib::CMathLine::IntLineLineSegment(ToCoordinate(p), ToCoordinate(q),
                                                  ToCoordinate(profile.getSegmentStartAt(i)),
                                                  ToCoordinate(profile.getSegmentEndAt(i)), &crossing) ==
            zeplib::TIntersectionResult::OneIntersection) {
            crossings.push_back(ToProfilePoint(crossing));
        }
    }
    return crossings;
}

ProfilePoint MeasuredProfileCalculatorImpl::nearestPoint(const ProfilePoint& p,
                                                         const std::vector<ProfilePoint>& crossings) {
    // FLT_MAX serves as a start farther away than real crossings, and it remains as the answer
    // when the list is empty. The comparison is strict, so of two crossings equally far from p the
    // earlier one is kept.
    double x = FLT_MAX;
    double y = FLT_MAX;
    for (const ProfilePoint& crossing : crossings) {
        if ((crossing - p).length() < (ProfilePoint(x, y) - p).length()) {
            x = crossing.x;
            y = crossing.y;
        }
    }
    return ProfilePoint(x, y);
}

// The kept points are joined anew into a closed polygon. Where a filter removed points, the
// neighbours on both sides of the gap are joined by a straight side, so a crossing can lie on a
// line that the measured profile does not have. Fewer than three points enclose nothing and give
// an empty list.
std::vector<ProfilePoint> MeasuredProfileCalculatorImpl::keptCrossings(const ProfilePoint& a,
                                                                       const ProfilePoint& b) const {
    const std::vector<ProfilePoint> points = keptComparisonPoints();
    std::vector<ProfilePoint> crossings;
    const std::size_t m = points.size();
    if (m < 3) {
        return crossings;
    }
    for (std::size_t i = 0; i < m; ++i) {
        zeplib::CZCoordinate crossing;
        if (zeplib::CMathLine::IntLineLineSegment(
                ToCoordinate(a), ToCoordinate(b), ToCoordinate(points[i == 0 ? m - 1 : i - 1]),
                ToCoordinate(points[i]), &crossing) == zeplib::TIntersectionResult::OneIntersection) {
            crossings.push_back(ToProfilePoint(crossing));
        }
    }
    return crossings;
}

// The circle x^2 + y^2 + D x + E y + F = 0 through the points in the least-squares sense, its
// centre (-D/2, -E/2). The points are taken relative to their centroid, which keeps the columns
// of the system comparable for sections far from the origin; points on one line (rank below 3)
// define no circle and give the centroid.
ProfilePoint MeasuredProfileCalculatorImpl::centrePoint() const {
    const std::vector<ProfilePoint> points = keptComparisonPoints();
    const std::size_t m = points.size();
    if (m == 0) {
        return ProfilePoint(0.0, 0.0);
    }
    double cx = 0.0;
    double cy = 0.0;
    for (const ProfilePoint& p : points) {
        cx += p.x;
        cy += p.y;
    }
    cx /= static_cast<double>(m);
    cy /= static_cast<double>(m);
    if (m < 3) {
        return ProfilePoint(cx, cy);
    }
    // Each point gives one row x D + y E + F = -(x^2 + y^2). For (0, 0), (2, 0) and (0, 2) the
    // centroid is (2/3, 2/3) and the solution has D = E = -2/3, so the centre is 2/3 + 1/3 = 1 in
    // both coordinates.
    Eigen::MatrixXd a(m, 3);
    Eigen::VectorXd b(m);
    for (std::size_t i = 0; i < m; ++i) {
        const double x = points[i].x - cx;
        const double y = points[i].y - cy;
        const Eigen::Index row = static_cast<Eigen::Index>(i);
        a(row, 0) = x;
        a(row, 1) = y;
        a(row, 2) = 1.0;
        b(row) = -(x * x + y * y);
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
    if (qr.rank() < 3) {
        return ProfilePoint(cx, cy);
    }
    const Eigen::Vector3d solution = qr.solve(b);
    // Adding the centroid undoes the earlier shift. F, the third unknown, is needed in the system
    // but only affects the radius, so it is not read.
    const double x = cx - solution(0) / 2.0;
    const double y = cy - solution(1) / 2.0;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return ProfilePoint(cx, cy);
    }
    return ProfilePoint(x, y);
}

// The difference is formed from the whole profiles first and then cut to the kept area. Clipping
// the profiles alone beforehand is not needed, as the filter limits only the result.
Pathes MeasuredProfileCalculatorImpl::profileDifference(bool over) const {
    const Path comparisonPath = profilePath(comparison());
    const Path referencePath = profilePath(reference());
    const Pathes set =
        over ? Path::without(comparisonPath, referencePath) : Path::without(referencePath, comparisonPath);
    return hasFilters() ? Pathes::within(set, keptArea()) : set;
}

// With filters, only the part of the profile's border inside the kept area is measured; without
// them the profile's own method answers and no path is built.
double MeasuredProfileCalculatorImpl::circumference(const IProfileSegmentProvider& profile) const {
    return hasFilters() ? profilePath(profile).borderWithinOtherPathes(keptArea())
                        : profile.getCircumference();
}

} // namespace Calculations
} // namespace ORX
