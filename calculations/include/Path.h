#pragma once

// Closed polygons of the cross-section plane for area comparisons: a profile's outline turned
// into closely spaced points (one every centimetre, at most 100 per segment), held in integer
// units of 0.1 mm, intersected and subtracted by polygon clipping.
//
// Coordinates are metres, x to the right and y up. Points that are not finite or lie beyond the
// clipping's integer range (about 4.6e14 m) are dropped where they enter a path.

#include "CalculationTypes.h"
#include "CalculationsApi.h"

#include <polyclipping/clipper.hpp>

#include <vector>

namespace ORX {
namespace Calculations {

class Pathes;

// One vertex of a path, reached from the previous one by a straight (radius 0) or by a circular
// arc of the signed radius (positive turning clockwise).
class CALCULATIONS_API PathSegment {
public:
    PathSegment(double x, double y);
    PathSegment(double x, double y, double radius);
    PathSegment(const PathSegment& other);
    PathSegment& operator=(const PathSegment& other);
    virtual ~PathSegment();

    ProfilePoint point() const;
    double radius() const;
    // Whether the radius is other than exactly 0.
    bool isArc() const;

private:
    double m_dX;
    double m_dY;
    double m_dRadius;
};

// One polygon, held only as its discrete points.
class CALCULATIONS_API Path {
public:
    Path();
    Path(const Path& other);
    Path& operator=(const Path& other);
    virtual ~Path();

    // The first segment gives the first point. Each further one adds the points along it from the
    // last point, one per centimetre (the count truncated from its length, at most 100), the last
    // point itself first, then its end point.
    void addSegment(const PathSegment& segment);
    // Repeats the first point at the end when it is not there, and turns the path anticlockwise
    // (area not negative). Nothing below two points.
    void close();

    unsigned int numDiscretePathPoints() const;
    // (0, 0) at or beyond the count.
    ProfilePoint discretePathPointAt(unsigned int index) const;
    // The signed area, positive for an anticlockwise path, in square metres.
    double area() const;
    // Even-odd test; points on the border fall on either side.
    bool pointWithin(const ProfilePoint& point) const;
    // The crossing of the segment a-b with the first edge it crosses (the closing edge last);
    // false, and intersection untouched, when it crosses none.
    bool firstIntersectionWithLine(const ProfilePoint& a, const ProfilePoint& b,
                                   ProfilePoint& intersection) const;
    // The length of the border (the edges from the first to the last point) that lies within the
    // others.
    double borderWithinOtherPathes(const Pathes& others) const;

    // The part of a inside b, and the part of a outside b.
    static Pathes within(const Path& a, const Path& b);
    static Pathes without(const Path& a, const Path& b);

private:
    friend class PathHelper;

    ClipperLib::Path m_Points;
};

// A set of polygons, in order: the result of a clipping. A polygon within another is a hole.
class CALCULATIONS_API Pathes {
public:
    Pathes();
    Pathes(const Path& path);
    Pathes(const Pathes& other);
    Pathes& operator=(const Pathes& other);
    virtual ~Pathes();

    void addPath(const Path& path);
    unsigned int numPathes() const;
    // An empty path at or beyond the count.
    Path pathAt(unsigned int index) const;
    // The sum of the signed areas, in square metres.
    double area() const;
    // Whether an odd number of the paths hold the point: a point in a hole is not within.
    bool pointWithin(const ProfilePoint& point) const;
    // The first crossing that a path, in order, finds.
    bool firstIntersectionWithLine(const ProfilePoint& a, const ProfilePoint& b,
                                   ProfilePoint& intersection) const;

    // The part of a inside b (intersection) and outside b (difference), even-odd filled. A result
    // of one outer path with one hole comes as two pieces without holes, cut apart at the middle
    // of the hole by a gap 0.1 mm wide. Empty when the clipping fails.
    static Pathes within(const Pathes& a, const Pathes& b);
    static Pathes without(const Pathes& a, const Pathes& b);

private:
    std::vector<Path> m_Pathes;
};

} // namespace Calculations
} // namespace ORX
