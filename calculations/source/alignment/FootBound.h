#pragma once

// Lower bounds of the distance from a point to the feet of one element of a horizontal chain or
// of a profile contour (internal), so that a search for the nearest foot can pass over elements
// that cannot hold it. Each bound is a plain distance: a straight's from its segment, an arc's from
// its circle or its end points, a clothoid's from the polyline through samples of it less what
// the curve can depart from that polyline.

namespace ORX {
namespace Calculations {

class CHoralElement;

class CFootBound {
public:
    // Samples along a clothoid: the polyline through them has this many chords.
    static constexpr int kChords = 8;

    // Unbounded: every bound is 0.
    CFootBound() = default;

    // The bound of the segment that ends at the element, made from the element's values and its
    // predecessor's as they stand. Unbounded for elements without a predecessor, kinds other than
    // straights, arcs and clothoids, arcs without a centre, clothoids without parameter or of at
    // most 0.2 mm, and values that are not finite.
    static CFootBound of(const CHoralElement& element);

    bool isBounded() const { return m_Shape != Unbounded; }

    // No foot with the result OnElement lies nearer to (px, py) than this: +infinity where the
    // element certainly gives no such foot, 0 for an unbounded element.
    double onElement(double px, double py) const;
    // No foot of any result lies nearer, an end point standing in for a foot before the start or
    // beyond the end.
    double anyFoot(double px, double py) const;

    // A box that every foot of a point lies in, widened by the slack of the bounds, so that no point
    // is farther from the box than from the foot: for an arc, feet of points at least a metre from
    // its centre; for the points within a metre of it, the arc's feet may lie further round its
    // circle, and its second box, the square of a metre about the centre, holds those points
    // themselves. False, and nothing written, for an unbounded element; the second box only for arcs.
    bool box(double& minX, double& minY, double& maxX, double& maxY) const;
    bool centreBox(double& minX, double& minY, double& maxX, double& maxY) const;

private:
    enum Shape : int { Unbounded, Segment, Arc, Polyline };

    // The distance of p from the segment, and from the polyline through the samples.
    double segmentDistance(double px, double py) const;
    double polylineDistance(double px, double py) const;
    // The distance of p from the arc's circle along the radius through p; mayBeOnElement tells
    // whether p lies in the arc's wedge, where alone the arc gives it a foot on itself.
    double arcOnElement(double px, double py, bool& mayBeOnElement) const;

    // What a bound reads first: the shape, the slack, an arc's circle, then the points, the ends
    // first, so that a straight's or an arc's bound reads the start of the record only.
    int m_Shape = Unbounded;
    bool m_bLeftHand = false; // an arc turning left
    // What rounding may take off a bound.
    double m_Slack = 0.0;
    // An arc: its centre and radius, and the cosine and sine of the azimuths of its two ends seen
    // from the centre.
    double m_CentreX = 0.0, m_CentreY = 0.0, m_Radius = 0.0;
    double m_Cos1 = 1.0, m_Sin1 = 0.0, m_Cos2 = 1.0, m_Sin2 = 0.0;
    // A clothoid: how far the curve can depart from the polyline.
    double m_Departure = 0.0;
    // The end points (a straight's, an arc's) and the polyline's samples, the first and the last
    // of them the element's ends.
    int m_nPoints = 0;
    double m_P[2 * (kChords + 1)] = {}; // x, y of each point in turn
    // An arc: the box of its feet (its ends and every quarter point of the circle between them,
    // the arc lengthened a little at either end).
    double m_Box[4] = {};
};

} // namespace Calculations
} // namespace ORX
