#pragma once

// A closed chain of straight and circular-arc segments in the profile plane (x to the right, y up,
// metres), in which the profile morph keeps its input profiles and every intermediate result
// (internal). Vertex i holds the signed radius of the segment that ends in it (positive turning
// clockwise, 0 straight); the segment from vertex i to its next vertex is described in vertex i
// (chord line, centre, turn sign, bounding lines).
//
// The orientation sign is 1 when the signed area (anticlockwise positive) is at least 0, else -1.
// Walks of the cursor multiply their direction by it, so a walk "forwards" always runs
// anticlockwise round the enclosed area, whichever way the chain was given.

#include "morph/IProfilePointSource.h"

#include <vector>

namespace ORX {
namespace Calculations {

// A line a x + b y + c = 0 with (a, b) of unit length, and the morph angle of the line's direction.
struct MorphLine {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double direction = 0.0;

    double valueAt(double x, double y) const { return a * x + b * y + c; }
};

struct MorphVertex {
    double x = 0.0;
    double y = 0.0;
    // Of the segment that ends here.
    double radius = 0.0;
    int next = 0;
    int previous = 0;
    // Of the segment from here to the next vertex: |radius|, the arc centre (0 for a straight),
    // the signed distance of the centre from the chord line, the chord line (its normal (a, b) to
    // the right of the direction of travel) and the bounding lines (positive on the segment's side:
    // the radial lines through the centre and the ends of an arc, the perpendiculars to the chord
    // at the ends of a straight).
    double radiusMagnitude = 0.0;
    double centreX = 0.0;
    double centreY = 0.0;
    double centreDistance = 0.0;
    MorphLine chord;
    MorphLine bounds[2];
    // +1 clockwise, -1 anticlockwise, 0 straight.
    int turn = 0;
    int partner[2] = {-1, -1};
    int flag = 0;
};

class MorphPolyline : public ProfilePointSourceBase {
public:
    // rebuild results below 1.
    static constexpr int kEmpty = -1;
    static constexpr int kNoMemory = -2;
    static constexpr int kChordBeyondDiameter = -3;
    static constexpr int kZeroChord = -4;

    MorphPolyline();

    void clear();
    // 1, or kEmpty (no source points, fewer than two distinct ones, or a coordinate or radius that
    // is not finite), kNoMemory, or the failure of rebuild; the polyline is cleared on failure.
    int load(const IProfilePointSource& source);
    // Appends a vertex after the last one, closing back to vertex 0; 1 or kNoMemory. The derived
    // data is stale until the next rebuild.
    int appendVertex(double x, double y, double radius);
    // Sets the radius of the segment that ends in the vertex; the derived data is stale until the
    // next rebuild.
    void setRadius(int index, double radius);
    // Moves every vertex and rebuilds; false when the rebuild fails.
    bool translate(double dx, double dy);
    // Recomputes the segments, the signed area, the orientation sign, the bounding lines and the
    // bounding box: 1, kChordBeyondDiameter or kZeroChord.
    int rebuild();
    // The centroid of the enclosed area (arcs included), kept as the reference point; false, and
    // the reference point untouched, when the area is 0 or not finite.
    bool computeReference();
    void getReference(double& x, double& y) const;

    int count() const override { return m_nVertexCount; }
    bool getPoint(int index, double& x, double& y, double& radius) const override;
    // The centre of the arc that starts at the vertex ((0, 0) for a straight).
    bool getCentre(int index, double& x, double& y) const;
    // The segment that starts at the vertex is an arc.
    bool isArc(int index) const;
    const MorphVertex& vertex(int index) const { return m_Vertices[index]; }

    double signedArea() const { return m_dArea; }
    int orientation() const { return m_nOrientation; }
    bool isClosed() const { return m_bClosed; }
    int arcCount() const { return m_nArcCount; }
    double minX() const { return m_dMinX; }
    double maxX() const { return m_dMaxX; }
    double minY() const { return m_dMinY; }
    double maxY() const { return m_dMaxY; }
    // The sum of the segment lengths.
    double circumference() const;
    // Whether the half-circle test holds for the segment that starts at the vertex: an arc whose
    // radius is at most half its chord plus the tolerance.
    bool isHalfCircle(int index, double tolerance) const;

    // The vertex after (direction +1) or before (-1) the index, the walking direction taken with
    // the orientation sign.
    int walkNext(int index, int direction) const;
    // The number of forward steps from one vertex to another, at most the vertex count.
    int stepsBetween(int from, int to) const;
    // The signed radius and the turn sign of the segment from the vertex to walkNext(index,
    // direction), taken in that sense of travel (a backward step reverses the arc's turn).
    double radiusAlong(int from, int direction) const;
    int turnAlong(int from, int direction) const;
    // The signed radius of the segment that ends at the vertex when walking in the direction.
    double radiusInto(int index, int direction) const {
        return radiusAlong(walkNext(index, -direction), direction);
    }

    // Of the segment from the vertex to walkNext(from, direction): its length, the point at the
    // share of its length from `from`, and whether the ray from (x, y) along the unit vector
    // (ux, uy) meets it, with the nearest point where it does.
    double lengthAlong(int from, int direction) const;
    void pointAlong(int from, int direction, double share, double& x, double& y) const;
    bool rayMeetsAlong(int from, int direction, double x, double y, double ux, double uy, double& hitX,
                       double& hitY) const;

    // The first segment met by the ray from (x, y) at the morph angle, searched forwards (in walking
    // order) from the segment that starts at `cursor`, at most once round; the cursor is moved to
    // the segment met. Rays at growing angles from a point that sees the whole chain thus walk
    // along it. False, the cursor unchanged, when the ray meets no segment.
    bool walkToRayHit(int& cursor, double x, double y, double angle, double& hitX, double& hitY) const;

    // The first segment (searched from vertex 0 in index order) that the ray from (x, y) at the
    // morph angle meets: its start vertex, and the nearest point where the ray meets it; -1 when
    // the ray meets none.
    int findRayHit(double x, double y, double angle, double& hitX, double& hitY) const;
    // The same for the ray straight down (the morph angle 3 pi / 2), without rounding in its
    // direction.
    int findDownwardHit(double x, double y, double& hitX, double& hitY) const;

    // The cursor. A walk starts at the index in the direction (+1 forwards, -1 backwards, with
    // the orientation sign); stepWalk moves on and gives the new current index, or -1 once the
    // walk is back at its start.
    void startWalk(int direction, int index);
    int stepWalk();
    int currentIndex(bool neighbour) const { return neighbour ? m_nNeighbour : m_nCurrent; }
    double currentX(bool neighbour) const { return m_Vertices[currentIndex(neighbour)].x; }
    double currentY(bool neighbour) const { return m_Vertices[currentIndex(neighbour)].y; }
    // The segment between the current vertex and its neighbour is an arc.
    bool currentIsArc() const { return turnAlong(m_nCurrent, m_nDirection) != 0; }

    // Options of rebuild, both on after clear: the bounding lines at both ends of each segment
    // (else at its start only), and the orientation pass (else the area stays 0 and the sign 1).
    void setBoundingLinesAtBothEnds(bool both) { m_bBothBoundingLines = both; }
    void setOrientationPass(bool pass) { m_bOrientationPass = pass; }

private:
    int segmentGeometry(int index);
    void segmentBounds(int index);
    void integrate(double& area, double& momentX, double& momentY) const;
    void updateBox();
    void includeInBox(double x, double y);
    bool withinBounds(int index, double x, double y) const;
    int findRayHitAlong(double x, double y, double ux, double uy, double& hitX, double& hitY) const;
    bool rayMeetsSegment(int index, double x, double y, double ux, double uy, double& distance) const;
    double segmentLength(int index) const;
    bool accept(double x, double y, double& lastX, double& lastY) const;

    double m_dArea;
    int m_nOrientation;
    double m_dRefX;
    double m_dRefY;
    std::vector<MorphVertex> m_Vertices;
    bool m_bClosed;
    bool m_bBothBoundingLines;
    bool m_bOrientationPass;
    int m_nArcCount;
    int m_nGrowth;
    int m_nVertexCount;
    int m_nBoundingLines;
    int m_nFlag;
    double m_dPointTolerance;
    double m_dOnLineTolerance;
    double m_dRadiusTolerance;
    double m_dSquaredLengthTolerance;
    double m_dMinX;
    double m_dMaxX;
    double m_dMinY;
    double m_dMaxY;
    int m_nCurrent;
    int m_nNeighbour;
    int m_nDirection;
    int m_nWalkStart;
};

} // namespace Calculations
} // namespace ORX
