#include "PathHelper.h"

#include "profiles/PathClipping.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace ORX {
namespace Calculations {

namespace {

// The largest magnitude of units the clipping accepts, as a double bound (2^62, itself refused).
constexpr double kUnitsBound = 4611686018427387904.0;

// Metres to units: the product rounded to the nearest, halves up.
double Units(double metres) {
    return std::floor(metres * kUnitsPerMetre + 0.5);
}

ClipperLib::cInt HeldUnits(double metres) {
    const double units = Units(metres);
    if (std::isnan(units)) {
        return 0;
    }
    if (!(units < kUnitsBound)) {
        return ClipperLib::hiRange;
    }
    if (!(units > -kUnitsBound)) {
        return -ClipperLib::hiRange;
    }
    return static_cast<ClipperLib::cInt>(units);
}

using Wide = __int128;
using WideUnsigned = unsigned __int128;

// Clipper's bounds of a path: left, top (smallest y), right, bottom (largest y).
ClipperLib::IntRect Bounds(const ClipperLib::Path& path) {
    ClipperLib::IntRect r{0, 0, 0, 0};
    if (path.empty()) {
        return r;
    }
    r.left = r.right = path.front().X;
    r.top = r.bottom = path.front().Y;
    for (const ClipperLib::IntPoint& p : path) {
        r.left = std::min(r.left, p.X);
        r.right = std::max(r.right, p.X);
        r.top = std::min(r.top, p.Y);
        r.bottom = std::max(r.bottom, p.Y);
    }
    return r;
}

} // namespace

bool IsClipperLibPoint(const ProfilePoint& point) {
    const double x = Units(point.x);
    const double y = Units(point.y);
    return std::fabs(x) < kUnitsBound && std::fabs(y) < kUnitsBound;
}

ClipperLib::Paths ClipClosedPaths(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                                  ClipperLib::ClipType operation, ClipperLib::PolyFillType subjectFill,
                                  ClipperLib::PolyFillType clipFill, bool keepCollinear) {
    ClipperLib::Paths solution;
    try {
        ClipperLib::Clipper clipper;
        clipper.PreserveCollinear(keepCollinear);
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(clip, ClipperLib::ptClip, true);
        if (!clipper.Execute(operation, solution, subjectFill, clipFill)) {
            solution.clear();
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        solution.clear();
    }
    return solution;
}

Pathes ClipToPathes(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                    ClipperLib::ClipType operation, ClipperLib::PolyFillType clipFill) {
    ClipperLib::Paths solution = ClipClosedPaths(subject, clip, operation, ClipperLib::pftEvenOdd, clipFill);
    if (solution.size() == 2 &&
        ClipperLib::Orientation(solution[0]) != ClipperLib::Orientation(solution[1])) {
        solution = PathHelper::convertRingToSimplePaths(solution);
    }
    return PathHelper::pathesFromClipperLibPaths(solution);
}

ClipperLib::IntPoint PathHelper::asClipperLibPoint(const ProfilePoint& point) {
    return ClipperLib::IntPoint(HeldUnits(point.x), HeldUnits(point.y));
}

ProfilePoint PathHelper::fromClipperLibPoint(ClipperLib::IntPoint point) {
    return ProfilePoint(static_cast<double>(point.X) * 0.0001, static_cast<double>(point.Y) * 0.0001);
}

double PathHelper::fromClipperLibArea(double area) {
    return area * 1e-8;
}

ClipperLib::Path PathHelper::clipperLibPathFromPath(const Path& path) {
    ClipperLib::Path converted;
    converted.reserve(path.m_Points.size());
    for (const ClipperLib::IntPoint& p : path.m_Points) {
        converted.push_back(asClipperLibPoint(fromClipperLibPoint(p)));
    }
    return converted;
}

ClipperLib::Paths PathHelper::clipperLibPathsFromPathes(const Pathes& pathes) {
    ClipperLib::Paths converted;
    for (unsigned int i = 0; i < pathes.numPathes(); ++i) {
        converted.push_back(clipperLibPathFromPath(pathes.pathAt(i)));
    }
    return converted;
}

Path PathHelper::pathFromClipperLibPath(const ClipperLib::Path& path) {
    Path converted;
    for (const ClipperLib::IntPoint& p : path) {
        const ProfilePoint metres = fromClipperLibPoint(p);
        converted.addSegment(PathSegment(metres.x, metres.y));
    }
    return converted;
}

Pathes PathHelper::pathesFromClipperLibPaths(const ClipperLib::Paths& paths) {
    Pathes converted;
    for (const ClipperLib::Path& path : paths) {
        converted.addPath(pathFromClipperLibPath(path));
    }
    return converted;
}

ProfileArea PathHelper::profileAreaFromPath(const Path& path) {
    std::vector<ProfilePoint> points;
    points.reserve(path.m_Points.size());
    for (const ClipperLib::IntPoint& p : path.m_Points) {
        points.push_back(fromClipperLibPoint(p));
    }
    return ProfileArea(points);
}

std::vector<ProfileArea> PathHelper::profileAreasFromPathes(const Pathes& pathes, double minimumArea) {
    std::vector<ProfileArea> areas;
    for (unsigned int i = 0; i < pathes.numPathes(); ++i) {
        const Path path = pathes.pathAt(i);
        if (std::fabs(path.area()) >= minimumArea) {
            areas.push_back(profileAreaFromPath(path));
        }
    }
    return areas;
}

// For an edge from j to i that spans p's y, the crossing lies at
// X_i + (X_j - X_i) (p.Y - Y_i) / (Y_j - Y_i), the quotient truncated toward zero. The product of
// two 64-bit differences needs up to 128 bits: it is formed from magnitudes, the sign applied
// after the division.
bool PathHelper::pointInPath(const ClipperLib::Path& path, ClipperLib::IntPoint point) {
    bool inside = false;
    const std::size_t count = path.size();
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const ClipperLib::IntPoint& a = path[i];
        const ClipperLib::IntPoint& b = path[j];
        if ((a.Y > point.Y) == (b.Y > point.Y)) {
            continue;
        }
        const Wide dx = static_cast<Wide>(b.X) - a.X;
        const Wide dy = static_cast<Wide>(point.Y) - a.Y;
        const Wide span = static_cast<Wide>(b.Y) - a.Y;
        const bool negative = ((dx < 0) != (dy < 0)) != (span < 0);
        const auto magnitude = [](Wide v) { return static_cast<WideUnsigned>(v < 0 ? -v : v); };
        const WideUnsigned quotient = magnitude(dx) * magnitude(dy) / magnitude(span);
        const Wide shift = negative ? -static_cast<Wide>(quotient) : static_cast<Wide>(quotient);
        if (static_cast<Wide>(point.X) < a.X + shift) {
            inside = !inside;
        }
    }
    return inside;
}

ClipperLib::Paths PathHelper::convertRingToSimplePaths(const ClipperLib::Paths& ring) {
    if (ring.size() < 2) {
        return ring;
    }
    const bool firstIsOuter = ClipperLib::Orientation(ring[0]);
    const ClipperLib::IntRect outer = Bounds(ring[firstIsOuter ? 0 : 1]);
    const ClipperLib::IntRect hole = Bounds(ring[firstIsOuter ? 1 : 0]);
    const ClipperLib::cInt xm =
        static_cast<ClipperLib::cInt>((static_cast<Wide>(hole.left) + hole.right) / 2);
    const ClipperLib::Path cut{
        {xm, outer.top}, {xm + 1, outer.top}, {xm + 1, outer.bottom}, {xm, outer.bottom}, {xm, outer.top}};
    return ClipClosedPaths(ring, ClipperLib::Paths{cut}, ClipperLib::ctDifference, ClipperLib::pftEvenOdd,
                           ClipperLib::pftEvenOdd, false);
}

} // namespace Calculations
} // namespace ORX
