#include "profiles/ThProfileCalculatorImpl.h"

#include "Utilities.h"
#include "profiles/ProfileGeometry.h"
#include "profiles/ThProfileDefinitionImpl.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// A point this close to the start point has the unrolled length 0 (metres).
constexpr double kAtStartPoint = 0.0001;
// The reach of the normal through a point, either way, when the width is measured (metres).
constexpr double kNormalReach = 1000.0;
// Crossings this close to the foot are the foot itself (metres).
constexpr double kOwnCrossing = 0.001;

// The answer where no point of the profile answers.
ProfilePoint NoPoint() {
    return ProfilePoint(DBL_MAX, DBL_MAX);
}

} // namespace

ThProfileCalculatorImpl::ThProfileCalculatorImpl(const boost::shared_ptr<const ThProfileDefinition>& profile)
    : m_pProfile(profile), m_dTransSlopePercent(0.0) {}

ThProfileCalculatorImpl::~ThProfileCalculatorImpl() = default;

zeplib::CZCoordinate ThProfileCalculatorImpl::toProfileFrame(const ProfilePoint& point) const {
    zeplib::CZCoordinate c = ToCoordinate(point);
    c.Rotate(zeplib::CZAngle(Utilities::transSlopePercentClockwiseToRadAntiClockwise(-m_dTransSlopePercent)));
    return c;
}

ProfilePoint ThProfileCalculatorImpl::fromProfileFrame(const zeplib::CZCoordinate& point) const {
    zeplib::CZCoordinate c(point);
    c.Rotate(zeplib::CZAngle(Utilities::transSlopePercentClockwiseToRadAntiClockwise(m_dTransSlopePercent)));
    return ToProfilePoint(c);
}

const CProfileContour* ThProfileCalculatorImpl::contour() const {
    return m_pProfile ? &ThProfileDefinitionAccess::impl(*m_pProfile)->contour() : nullptr;
}

int ThProfileCalculatorImpl::elementCount() const {
    return contour() != nullptr ? contour()->elementCount() : 0;
}

bool ThProfileCalculatorImpl::isClockwise() const {
    return contour() == nullptr || contour()->isClockwise();
}

bool ThProfileCalculatorImpl::project(const zeplib::CZCoordinate& p,
                                      ORXApplications::CTunnelPoint& foot) const {
    if (elementCount() < 2) {
        return false;
    }
    foot.m_AxisPoint.m_AxisPointSpec.m_Coordinate = p;
    return contour()->projectPoint(foot);
}

double ThProfileCalculatorImpl::distanceToProfile(const ProfilePoint& point) const {
    ORXApplications::CTunnelPoint foot;
    return project(toProfileFrame(point), foot) ? foot.m_ProfileDistance.Double() : 0.0;
}

ProfilePoint ThProfileCalculatorImpl::closestPointOnProfile(const ProfilePoint& point) const {
    ORXApplications::CTunnelPoint foot;
    const zeplib::CZCoordinate p = toProfileFrame(point);
    return fromProfileFrame(project(p, foot) ? foot.m_AxisPoint.m_AxisPointSpec.m_Coordinate : p);
}

bool ThProfileCalculatorImpl::atStartPoint(const zeplib::CZCoordinate& p) const {
    return (p - contour()->elementAt(0)->point()).Length().Double() < kAtStartPoint;
}

double ThProfileCalculatorImpl::unrolledOf(const ORXApplications::CTunnelPoint& foot) const {
    const double t = foot.m_DeroledDistance.Double();
    return isClockwise() ? t : m_pProfile->getCircumference() - t;
}

double ThProfileCalculatorImpl::deroledDistance(const ProfilePoint& point) const {
    if (elementCount() < 2) {
        return 0.0;
    }
    const zeplib::CZCoordinate p = toProfileFrame(point);
    if (atStartPoint(p)) {
        return 0.0;
    }
    ORXApplications::CTunnelPoint foot;
    return project(p, foot) ? unrolledOf(foot) : 0.0;
}

void ThProfileCalculatorImpl::distanceAndDeroledDistance(const ProfilePoint& point, double& distance,
                                                         double& deroledDistance) const {
    const zeplib::CZCoordinate p = toProfileFrame(point);
    ORXApplications::CTunnelPoint foot;
    const bool found = project(p, foot);
    distance = found ? foot.m_ProfileDistance.Double() : 0.0;
    deroledDistance = found && !atStartPoint(p) ? unrolledOf(foot) : 0.0;
}

ProfilePoint ThProfileCalculatorImpl::radialOffset(const ProfilePoint& point, double offset) const {
    zeplib::CZCoordinate moved;
    if (elementCount() < 2 || !contour()->offsetPoint(toProfileFrame(point), offset, moved)) {
        return ProfilePoint(0.0, 0.0);
    }
    return fromProfileFrame(moved);
}

ProfilePoint ThProfileCalculatorImpl::pointAtDeroledDistance(double deroledDistance) const {
    if (elementCount() < 2) {
        return NoPoint();
    }
    ORXApplications::CTunnelPoint point;
    point.m_AxisPoint.m_AxisPointSpec.m_Length =
        zeplib::CZLength(isClockwise() ? deroledDistance : m_pProfile->getCircumference() - deroledDistance);
    if (!contour()->pointAtStationing(point)) {
        return NoPoint();
    }
    return fromProfileFrame(point.m_AxisPoint.m_AxisPointSpec.m_Coordinate);
}

double ThProfileCalculatorImpl::diameterAt(const ProfilePoint& point) const {
    if (elementCount() < 2) {
        return DBL_MAX;
    }
    const zeplib::CZCoordinate p = toProfileFrame(point);
    ORXApplications::CTunnelPoint foot;
    zeplib::CZCoordinate inner, outer;
    if (!project(p, foot) || !contour()->offsetPoint(p, -kNormalReach, inner) ||
        !contour()->offsetPoint(p, kNormalReach, outer)) {
        return DBL_MAX;
    }
    const zeplib::CZCoordinate& from = foot.m_AxisPoint.m_AxisPointSpec.m_Coordinate;
    double width = DBL_MAX;
    for (const zeplib::CZCoordinate& crossing : contour()->intersectionsWithLine(inner, outer)) {
        const double distance = (crossing - from).Length().Double();
        if (distance > kOwnCrossing && distance < width) {
            width = distance;
        }
    }
    return width;
}

std::vector<ProfilePoint> ThProfileCalculatorImpl::pointsAlong(double step, unsigned int count) const {
    std::vector<ProfilePoint> points;
    double t = contour()->elementAt(0)->stationing();
    for (unsigned int k = 0; k < count; ++k) {
        ORXApplications::CTunnelPoint point;
        point.m_AxisPoint.m_AxisPointSpec.m_Length = zeplib::CZLength(t);
        if (contour()->pointAtStationing(point)) {
            points.push_back(fromProfileFrame(point.m_AxisPoint.m_AxisPointSpec.m_Coordinate));
        }
        t += step;
    }
    orderClockwise(points);
    return points;
}

void ThProfileCalculatorImpl::orderClockwise(std::vector<ProfilePoint>& points) const {
    if (!isClockwise() && points.size() >= 2) {
        std::reverse(points.begin() + 1, points.end());
    }
}

std::vector<ProfilePoint> ThProfileCalculatorImpl::pointsByInterval(double interval) const {
    if (elementCount() < 2 || !(interval > 0.0) || !std::isfinite(interval)) {
        return {};
    }
    const double length =
        contour()->elementAt(elementCount() - 1)->stationing() - contour()->elementAt(0)->stationing();
    // The length over the interval, rounded with halves up; a count beyond the int range is no
    // list that could be made.
    const double count = std::floor(length / interval + 0.5);
    if (!(count >= 1.0) || count > static_cast<double>(INT_MAX)) {
        return {};
    }
    return pointsAlong(interval, static_cast<unsigned int>(count));
}

std::vector<ProfilePoint> ThProfileCalculatorImpl::pointsByFixedNumber(unsigned int count) const {
    if (elementCount() < 2 || count == 0) {
        return {};
    }
    const double length =
        contour()->elementAt(elementCount() - 1)->stationing() - contour()->elementAt(0)->stationing();
    return pointsAlong(length / count, count);
}

std::vector<ProfilePoint> ThProfileCalculatorImpl::vertices() const {
    std::vector<ProfilePoint> points;
    for (int i = 0; i + 1 < elementCount(); ++i) {
        points.push_back(fromProfileFrame(contour()->elementAt(i)->point()));
    }
    orderClockwise(points);
    return points;
}

std::vector<ProfilePoint> ThProfileCalculatorImpl::crossingsWithLine(const ProfilePoint& a,
                                                                     const ProfilePoint& b) const {
    std::vector<ProfilePoint> points;
    if (elementCount() < 2) {
        return points;
    }
    for (const zeplib::CZCoordinate& crossing :
         contour()->intersectionsWithLine(toProfileFrame(a), toProfileFrame(b))) {
        points.push_back(fromProfileFrame(crossing));
    }
    return points;
}

} // namespace Calculations
} // namespace ORX
