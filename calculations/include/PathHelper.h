#pragma once

// Conversions between paths, the clipping library's integer paths (units of 0.1 mm: metres times
// 10000 rounded to the nearest, halves up) and area polygons, and the point-in-polygon test.

#include "CalculationTypes.h"
#include "CalculationsApi.h"
#include "Path.h"

#include <polyclipping/clipper.hpp>

#include <vector>

namespace ORX {
namespace Calculations {

class CALCULATIONS_API PathHelper {
public:
    PathHelper() = delete;

    // A point beyond the integer range is held at its end, a component that is not a number
    // gives 0; paths drop such points before they convert them.
    static ClipperLib::IntPoint asClipperLibPoint(const ProfilePoint& point);
    static ProfilePoint fromClipperLibPoint(ClipperLib::IntPoint point);
    // Square units to square metres.
    static double fromClipperLibArea(double area);

    static ClipperLib::Path clipperLibPathFromPath(const Path& path);
    static ClipperLib::Paths clipperLibPathsFromPathes(const Pathes& pathes);
    // A path through the points, each reached by a straight segment (so densified again); not
    // closed.
    static Path pathFromClipperLibPath(const ClipperLib::Path& path);
    static Pathes pathesFromClipperLibPaths(const ClipperLib::Paths& paths);

    static ProfileArea profileAreaFromPath(const Path& path);
    // The paths whose absolute area is at least the minimum, in order.
    static std::vector<ProfileArea> profileAreasFromPathes(const Pathes& pathes, double minimumArea);

    // Even-odd crossing test in exact integer arithmetic; an empty path holds nothing.
    static bool pointInPath(const ClipperLib::Path& path, ClipperLib::IntPoint point);

    // Cuts a ring (an outer path and a hole, in either order) into pieces without holes: the ring
    // minus a strip one unit wide across the outer path's full height at the middle of the hole.
    // Fewer than two paths are given back unchanged.
    static ClipperLib::Paths convertRingToSimplePaths(const ClipperLib::Paths& ring);
};

} // namespace Calculations
} // namespace ORX
