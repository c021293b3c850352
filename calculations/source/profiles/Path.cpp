#include "Path.h"

#include "PathHelper.h"
#include "profiles/PathClipping.h"
#include "profiles/ProfileGeometry.h"

#include "MathCircle.h"
#include "MathLine.h"

#include <algorithm>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// Steps per metre along a segment, and the most steps a segment gets.
constexpr double kStepsPerMetre = 100.0;
constexpr double kMostSteps = 100.0;

Pathes Clip(const Pathes& a, const Pathes& b, ClipperLib::ClipType operation) {
    return ClipToPathes(PathHelper::clipperLibPathsFromPathes(a), PathHelper::clipperLibPathsFromPathes(b),
                        operation, ClipperLib::pftEvenOdd);
}

} // namespace

PathSegment::PathSegment(double x, double y) : m_dX(x), m_dY(y), m_dRadius(0.0) {}
PathSegment::PathSegment(double x, double y, double radius) : m_dX(x), m_dY(y), m_dRadius(radius) {}
PathSegment::PathSegment(const PathSegment& other) = default;
PathSegment& PathSegment::operator=(const PathSegment& other) = default;
PathSegment::~PathSegment() = default;

ProfilePoint PathSegment::point() const {
    return ProfilePoint(m_dX, m_dY);
}

double PathSegment::radius() const {
    return m_dRadius;
}

bool PathSegment::isArc() const {
    return m_dRadius != 0.0;
}

Path::Path() = default;
Path::Path(const Path& other) = default;
Path& Path::operator=(const Path& other) = default;
Path::~Path() = default;

void Path::addSegment(const PathSegment& segment) {
    const zeplib::CZCoordinate end(segment.point().x, segment.point().y);
    if (!IsClipperLibPoint(segment.point())) {
        return;
    }
    if (m_Points.empty()) {
        m_Points.push_back(PathHelper::asClipperLibPoint(segment.point()));
        return;
    }
    const zeplib::CZCoordinate start = ToCoordinate(PathHelper::fromClipperLibPoint(m_Points.back()));
    const zeplib::CZLength radius(segment.radius());
    const double length = segment.isArc() ? zeplib::CMathCircle::Length(start, end, radius).Double()
                                          : zeplib::CMathLine::Length(start, end).Double();
    // An arc without a length (a radius too short for its chord) is bridged by its chord.
    if (std::isfinite(length) && length > 0.0) {
        const int steps = static_cast<int>(std::min(std::trunc(length * kStepsPerMetre), kMostSteps));
        const double step = steps > 0 ? length / steps : 0.0;
        for (int k = 0; k < steps; ++k) {
            zeplib::CAxisPointSpec spec;
            if (segment.isArc()) {
                zeplib::CMathCircle::Kleinpunkt(start, end, radius, zeplib::CZLength(k * step), &spec);
            } else {
                zeplib::CMathLine::Kleinpunkt(start, end, zeplib::CZLength(k * step), &spec);
            }
            const ProfilePoint p = ToProfilePoint(spec.m_Coordinate);
            if (IsClipperLibPoint(p)) {
                m_Points.push_back(PathHelper::asClipperLibPoint(p));
            }
        }
    }
    m_Points.push_back(PathHelper::asClipperLibPoint(segment.point()));
}

void Path::close() {
    if (m_Points.size() < 2) {
        return;
    }
    if (m_Points.back() != m_Points.front()) {
        m_Points.push_back(m_Points.front());
    }
    if (!ClipperLib::Orientation(m_Points)) {
        std::reverse(m_Points.begin(), m_Points.end());
    }
}

unsigned int Path::numDiscretePathPoints() const {
    return static_cast<unsigned int>(m_Points.size());
}

ProfilePoint Path::discretePathPointAt(unsigned int index) const {
    return index < m_Points.size() ? PathHelper::fromClipperLibPoint(m_Points[index])
                                   : ProfilePoint(0.0, 0.0);
}

double Path::area() const {
    return PathHelper::fromClipperLibArea(ClipperLib::Area(m_Points));
}

bool Path::pointWithin(const ProfilePoint& point) const {
    return IsClipperLibPoint(point) &&
           PathHelper::pointInPath(m_Points, PathHelper::asClipperLibPoint(point));
}

bool Path::firstIntersectionWithLine(const ProfilePoint& a, const ProfilePoint& b,
                                     ProfilePoint& intersection) const {
    const std::size_t count = m_Points.size();
    if (count < 2) {
        return false;
    }
    const zeplib::CZCoordinate from = ToCoordinate(a);
    const zeplib::CZCoordinate to = ToCoordinate(b);
    for (std::size_t i = 0; i < count; ++i) {
        const zeplib::CZCoordinate start = ToCoordinate(PathHelper::fromClipperLibPoint(m_Points[i]));
        const zeplib::CZCoordinate end =
            ToCoordinate(PathHelper::fromClipperLibPoint(m_Points[(i + 1) % count]));
        zeplib::CZCoordinate crossing;
        if (zeplib::CMathLine::IntLineSegmentLineSegment(from, to, start, end, &crossing) ==
            zeplib::TIntersectionResult::OneIntersection) {
            intersection = ToProfilePoint(crossing);
            return true;
        }
    }
    return false;
}

double Path::borderWithinOtherPathes(const Pathes& others) const {
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < m_Points.size(); ++i) {
        const ProfilePoint start = PathHelper::fromClipperLibPoint(m_Points[i]);
        const ProfilePoint end = PathHelper::fromClipperLibPoint(m_Points[i + 1]);
        const bool startWithin = others.pointWithin(start);
        const bool endWithin = others.pointWithin(end);
        if (startWithin && endWithin) {
            length += (end - start).length();
        } else if (startWithin != endWithin) {
            ProfilePoint crossing;
            if (others.firstIntersectionWithLine(start, end, crossing)) {
                length += ((startWithin ? start : end) - crossing).length();
            }
        }
    }
    return length;
}

Pathes Path::within(const Path& a, const Path& b) {
    return Pathes::within(Pathes(a), Pathes(b));
}

Pathes Path::without(const Path& a, const Path& b) {
    return Pathes::without(Pathes(a), Pathes(b));
}

Pathes::Pathes() = default;
Pathes::Pathes(const Path& path) : m_Pathes{path} {}
Pathes::Pathes(const Pathes& other) = default;
Pathes& Pathes::operator=(const Pathes& other) = default;
Pathes::~Pathes() = default;

void Pathes::addPath(const Path& path) {
    m_Pathes.push_back(path);
}

unsigned int Pathes::numPathes() const {
    return static_cast<unsigned int>(m_Pathes.size());
}

Path Pathes::pathAt(unsigned int index) const {
    return index < m_Pathes.size() ? m_Pathes[index] : Path();
}

double Pathes::area() const {
    double sum = 0.0;
    for (const Path& path : m_Pathes) {
        sum += path.area();
    }
    return sum;
}

bool Pathes::pointWithin(const ProfilePoint& point) const {
    bool within = false;
    for (const Path& path : m_Pathes) {
        if (path.pointWithin(point)) {
            within = !within;
        }
    }
    return within;
}

bool Pathes::firstIntersectionWithLine(const ProfilePoint& a, const ProfilePoint& b,
                                       ProfilePoint& intersection) const {
    for (const Path& path : m_Pathes) {
        if (path.firstIntersectionWithLine(a, b, intersection)) {
            return true;
        }
    }
    return false;
}

Pathes Pathes::within(const Pathes& a, const Pathes& b) {
    return Clip(a, b, ClipperLib::ctIntersection);
}

Pathes Pathes::without(const Pathes& a, const Pathes& b) {
    return Clip(a, b, ClipperLib::ctDifference);
}

} // namespace Calculations
} // namespace ORX
