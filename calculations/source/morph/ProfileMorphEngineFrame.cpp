// The common frame of a morph: the bottoms (inverts) of both profiles, the shift that brings the
// end profile into the start profile's frame with the reference point both are looked at from, and
// the base vertex of each profile.

#include "morph/MorphAngles.h"
#include "morph/MorphStatus.h"
#include "morph/ProfileMorphEngine.h"

#include <algorithm>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

constexpr double kHalfPi = 0.5 * kMorphPi;
constexpr double kThreeHalfPi = 1.5 * kMorphPi;
constexpr double kStraightDown = kThreeHalfPi;

// The morph angle from (x, y) to the vertex, in [0, 2 pi).
double directionTo(const MorphVertex& v, double x, double y) {
    return angleFromZero(morphAngle(v.x - x, v.y - y));
}

} // namespace

void ProfileMorphEngine::findBottoms() {
    const bool start = findBottom(kMorphStart);
    const bool end = findBottom(kMorphEnd);
    if (start && end) {
        m_Results.bottomPresent = true;
        compareBottoms();
    }
}

// The bottom of a profile: the run of straight segments within 10 degrees of horizontal (steeper
// ones inside the bottom zone passed) through the first vertex at the profile's lowest height
// whose forward segment is straight. Seen from the profile's centroid, the bottom must reach from
// the lower left quarter into the lower right one.
bool ProfileMorphEngine::findBottom(MorphSide side) {
    const MorphPolyline& polyline = m_Input[side];
    const MorphBox& box = m_ProfileBox[side];
    int start = -1;
    for (int i = 0; i < polyline.count() && start < 0; ++i) {
        if (polyline.turnAlong(i, 1) == 0 &&
            std::fabs(polyline.vertex(i).y - box.minY) <= kGeometricTolerance) {
            start = i;
        }
    }
    if (start < 0) {
        return false;
    }
    const double zoneTop = box.minY + kBottomZone * (box.maxY - box.minY);
    const int last = walkBottom(side, start, 1, zoneTop);
    const int first = walkBottom(side, start, -1, zoneTop);
    if (first == last) {
        return false;
    }
    double x = 0.0, y = 0.0;
    polyline.getReference(x, y);
    m_Results.bottomFirst[side] = first;
    m_Results.bottomLast[side] = last;
    if (!bottomQuadrantsHold(side, x, y)) {
        m_Results.bottomFirst[side] = m_Results.bottomLast[side] = -1;
        return false;
    }
    MorphBox bottom{polyline.vertex(first).x, polyline.vertex(first).x, polyline.vertex(first).y,
                    polyline.vertex(first).y};
    int count = 1;
    for (int i = first; i != last; ++count) {
        i = polyline.walkNext(i, 1);
        const MorphVertex& v = polyline.vertex(i);
        bottom.minX = std::min(bottom.minX, v.x);
        bottom.maxX = std::max(bottom.maxX, v.x);
        bottom.minY = std::min(bottom.minY, v.y);
        bottom.maxY = std::max(bottom.maxY, v.y);
    }
    m_Results.bottomCount[side] = count;
    m_BottomBox[side] = bottom;
    return true;
}

// Walks from the start vertex in the direction (forwards +1, backwards -1) while the segments stay
// straight, end inside the bottom zone and do not run back against the direction of the bottom
// (left to right when walking forwards); gives the last vertex reached over a flat segment.
int ProfileMorphEngine::walkBottom(MorphSide side, int start, int direction, double zoneTop) const {
    const MorphPolyline& polyline = m_Input[side];
    int reached = start;
    int current = start;
    do {
        const int next = polyline.walkNext(current, direction);
        if (polyline.turnAlong(current, direction) != 0 || polyline.vertex(next).y > zoneTop) {
            break;
        }
        // The segment's direction as walked forwards.
        const MorphVertex& from = polyline.vertex(direction > 0 ? current : next);
        const MorphVertex& to = polyline.vertex(direction > 0 ? next : current);
        const double angle = angleFromZero(morphAngle(to.x - from.x, to.y - from.y));
        if (angle > kHalfPi + kGeometricTolerance && angle < kThreeHalfPi - kGeometricTolerance) {
            break;
        }
        if (angle <= kBottomAngle || angle >= kMorphTwoPi - kBottomAngle) {
            reached = next;
        }
        current = next;
    } while (current != start);
    return reached;
}

// Seen from (x, y), the bottom's last vertex lies in [3 pi / 2, 2 pi) and its first in
// (pi, 3 pi / 2].
bool ProfileMorphEngine::bottomQuadrantsHold(MorphSide side, double x, double y) const {
    const MorphPolyline& polyline = m_Input[side];
    const double last = directionTo(polyline.vertex(m_Results.bottomLast[side]), x, y);
    const double first = directionTo(polyline.vertex(m_Results.bottomFirst[side]), x, y);
    return last >= kThreeHalfPi && last < kMorphTwoPi && first > kMorphPi && first <= kThreeHalfPi;
}

// Bottoms of about the same width (within 40 % of the wider) and of the same number of vertices
// correspond: their vertices are paired in order. Their segments need not run in the same
// directions.
void ProfileMorphEngine::compareBottoms() {
    const double startWidth = m_BottomBox[kMorphStart].width();
    const double endWidth = m_BottomBox[kMorphEnd].width();
    if (std::fabs(startWidth - endWidth) > (1.0 - kBottomWidthRatio) * std::max(startWidth, endWidth) ||
        m_Results.bottomCount[kMorphStart] != m_Results.bottomCount[kMorphEnd]) {
        return;
    }
    int s = m_Results.bottomFirst[kMorphStart];
    int e = m_Results.bottomFirst[kMorphEnd];
    for (int k = 0; k < m_Results.bottomCount[kMorphStart]; ++k) {
        m_VertexMatches[kMorphStart].at(s).partner = e;
        m_VertexMatches[kMorphEnd].at(e).partner = s;
        s = m_Input[kMorphStart].walkNext(s, 1);
        e = m_Input[kMorphEnd].walkNext(e, 1);
    }
    m_Results.bottomsMatched = true;
}

// The reference point and the shift: by the bottoms (the bottoms' box centres brought together),
// else by the reference points (the end profile's centroid brought onto the start profile's), else
// none, each candidate taken only when the shift test holds for it. Without a shift the smaller
// profile's centroid is the reference point. 1 when a frame was found, 0 when the smaller
// profile's centroid fails the shift test too, -1 when the end profile could not be moved.
int ProfileMorphEngine::searchShift() {
    m_dShiftX = m_dShiftY = 0.0;
    double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
    m_Input[kMorphStart].getReference(startX, startY);
    m_Input[kMorphEnd].getReference(endX, endY);
    const bool startSmaller =
        std::fabs(m_Input[kMorphStart].signedArea()) < std::fabs(m_Input[kMorphEnd].signedArea());
    const double smallerX = startSmaller ? startX : endX;
    const double smallerY = startSmaller ? startY : endY;

    const auto take = [this](double x, double y, double dx, double dy, int kind) {
        m_dReferenceX = x;
        m_dReferenceY = y;
        m_Results.shiftKind = kind;
        return setShift(dx, dy) ? 1 : -1;
    };
    if ((m_nShiftOptions & kShiftOptionBottoms) && m_Results.bottomPresent &&
        shiftTestHolds(smallerX, smallerY)) {
        // The end profile's bottom is brought onto the start profile's, whichever profile is the
        // smaller: the shift is where the end bottom lies from the start bottom.
        const MorphBox& s = m_BottomBox[kMorphStart];
        const MorphBox& e = m_BottomBox[kMorphEnd];
        return take(smallerX, smallerY, e.centreX() - s.centreX(), e.centreY() - s.centreY(),
                    kShiftByBottoms);
    }
    if ((m_nShiftOptions & kShiftOptionReferencePoints) && shiftTestHolds(startX, startY)) {
        return take(startX, startY, endX - startX, endY - startY, kShiftByReferencePoints);
    }
    m_dReferenceX = smallerX;
    m_dReferenceY = smallerY;
    m_Results.shiftKind = kShiftNone;
    if (!shiftTestHolds(smallerX, smallerY)) {
        setStatus(kMorphShiftNotFound);
        return 0;
    }
    return 1;
}

// Both profiles, each where it lies, are met by the ray straight down from the point, and, with
// bottoms, each bottom reaches from the lower left into the lower right quarter seen from there.
bool ProfileMorphEngine::shiftTestHolds(double x, double y) const {
    for (int side = 0; side < 2; ++side) {
        double hitX = 0.0, hitY = 0.0;
        if (m_Input[side].findDownwardHit(x, y, hitX, hitY) < 0) {
            return false;
        }
        if (m_Results.bottomPresent && !bottomQuadrantsHold(static_cast<MorphSide>(side), x, y)) {
            return false;
        }
    }
    return true;
}

// Moves the end profile (and its bottom's box) back by the shift, into the start profile's frame.
bool ProfileMorphEngine::setShift(double dx, double dy) {
    m_dShiftX = dx;
    m_dShiftY = dy;
    m_BottomBox[kMorphEnd].move(-dx, -dy);
    return m_Input[kMorphEnd].translate(-dx, -dy);
}

// The base vertex of each profile, where its walks start, and the vertex where they end: with
// bottoms the bottom's last and first vertex, else the forward end of the segment straight below
// the reference point and the other end of that segment. The angular range of each profile runs
// from its base vertex to its walk end, seen from the reference point.
bool ProfileMorphEngine::findBaseSegment() {
    const double x = m_dReferenceX;
    const double y = m_dReferenceY;
    for (int side = 0; side < 2; ++side) {
        const MorphPolyline& polyline = m_Input[side];
        if (m_Results.bottomPresent) {
            m_Results.baseVertex[side] = m_Results.bottomLast[side];
            m_Results.walkEnd[side] = m_Results.bottomFirst[side];
            m_dRangeFrom[side] = directionTo(polyline.vertex(m_Results.baseVertex[side]), x, y);
            m_dRangeTo[side] = directionTo(polyline.vertex(m_Results.walkEnd[side]), x, y);
            continue;
        }
        double hitX = 0.0, hitY = 0.0;
        const int segment = polyline.findDownwardHit(x, y, hitX, hitY);
        if (segment < 0) {
            return false;
        }
        // The segment runs from `segment` to its next vertex in index order.
        const int next = polyline.vertex(segment).next;
        const bool forward = polyline.walkNext(segment, 1) == next;
        m_Results.baseVertex[side] = forward ? next : segment;
        m_Results.walkEnd[side] = forward ? segment : next;
        m_dRangeFrom[side] = kStraightDown - kMorphTwoPi;
        m_dRangeTo[side] = kStraightDown;
    }
    return true;
}

} // namespace Calculations
} // namespace ORX
