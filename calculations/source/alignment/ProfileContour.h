#pragma once

// The outline of one theoretical profile: a closed chain of straights and circular arcs in the
// cross-section plane (internal). Element 0 is the start point; every following element ends at
// its point, an arc with its end radius (positive turning clockwise). The elements' stationings
// are the unrolled lengths from the start point.

#include "alignment/AxisElements.h"

#include <string>
#include <vector>

namespace ORX {
namespace Calculations {

class CProfileContour : public CArrayElement {
public:
    CProfileContour();
    CProfileContour(const CProfileContour&) = delete;
    CProfileContour& operator=(const CProfileContour&) = delete;
    ~CProfileContour() override;

    const std::string& name() const { return m_Name; }
    void setName(const std::string& name) { m_Name = name; }
    int number() const { return m_nNumber; }
    void setNumber(int number) { m_nNumber = number; }

    // Appends the element, which the contour then owns; false (nothing stored) for null. The
    // caller calls update afterwards.
    bool addElement(CHoralElement* element);
    void clearElements();
    // The number of elements, the start point included.
    int elementCount() const { return m_Elements.size(); }
    // Null for an index that is not below the count.
    CHoralElement* elementAt(int index) const { return m_Elements.elementAt(index); }
    const CPtrArray<CHoralElement*>& elements() const { return m_Elements; }

    // Whether the outline runs clockwise; true until an update sees three elements.
    bool isClockwise() const;

    // Sorts the elements by stationing, links them and, from three elements on, takes the
    // orientation from the sum of the turning angles along the outline, each arc entering it
    // through its chord halves (its midpoint counts as a vertex). The sum is formed when the
    // orientation is first asked for after the update, not by the update itself: a profile built
    // segment by segment updates once per segment, and summing every time made building it
    // quadratic in its length. The elements are those of the update either way, since they change
    // only through addElement, clearElements and update.
    void update();

    // The angle in [-pi, pi] by which the direction turns at b on the way a, b, c; positive
    // clockwise.
    static double turningAngle(const zeplib::CZCoordinate& a, const zeplib::CZCoordinate& b,
                               const zeplib::CZCoordinate& c);

    // The foot of p on the outline (the point of tp on entry): the signed distance, positive outside
    // and negative inside on either orientation, goes into tp's profile distance, the foot's
    // unrolled length into its unrolled distance and stationing, the foot with its direction and
    // radius into its point spec (the query point is replaced); both valid flags are set. False,
    // and tp untouched, when no segment gives a foot (fewer than two elements).
    bool projectPoint(ORXApplications::CTunnelPoint& tp) const;
    // The point, direction and radius at the unrolled length held in tp's stationing; false, and
    // tp untouched, outside 0 to the total length.
    bool pointAtStationing(ORXApplications::CTunnelPoint& tp) const;
    // p moved by the offset along the outward normal of the outline at p's foot (at a vertex the
    // bisector of its two normals); a positive offset moves outwards on either orientation. False,
    // and result untouched, when p has no foot.
    bool offsetPoint(const zeplib::CZCoordinate& p, double offset, zeplib::CZCoordinate& result) const;
    // The crossings of the infinite line through a and b with the segments, in element order (per
    // arc in the order the arc intersection gives them); a crossing at a vertex may come twice.
    std::vector<zeplib::CZCoordinate> intersectionsWithLine(const zeplib::CZCoordinate& a,
                                                            const zeplib::CZCoordinate& b) const;

    // True when the other contour is null or this number is smaller (greater).
    bool compareNumAsc(CArrayElement* other) override;
    bool compareNumDesc(CArrayElement* other) override;

private:
    double orientationSum() const;

    // Forms the orientation that the last update left due.
    void settleOrientation() const;

    // The nearest foot through the contour's own foot bounds, made on the first query after the
    // elements last changed (as nearestElement).
    CHoralElement* nearest(const zeplib::CZCoordinate& p, ORXApplications::CTunnelPoint& tp,
                           zeplib::CZLength& offset) const;

    std::string m_Name;
    mutable bool m_bClockwise;
    mutable bool m_bOrientationDue;
    int m_nNumber;
    bool m_bFlag1;
    bool m_bFlag2;
    double m_dValue;
    CPtrArray<CHoralElement*> m_Elements;
    // The foot bound of each element and its boxes (FootBound.h), eight numbers an element, made on
    // the first query after the elements changed; the squared distances of a query's point from the
    // boxes (scratch, one query at a time).
    mutable std::vector<CFootBound> m_Bounds;
    mutable std::vector<double> m_Boxes;
    mutable std::vector<double> m_BoxDistances;
    mutable bool m_bBoundsDue;
};

// The chain functions behind the queries. Element 0 is the start point and is never evaluated
// itself; elements without geometry (kind 7) are skipped.

// The element whose foot lies nearest to p (a later one only when strictly nearer): its foot goes
// into tp's point spec, its signed offset (positive to the right of the running direction) into
// offset. A foot clamped to a segment end gets the full distance with the side of p; where p lies
// on the tangent through that end, the side comes from the segment meeting it there (the closing
// segment at the start point of a closed outline). Null, and tp and offset untouched, when no
// element gives a foot. An element whose lower bound of the distance to its feet (clamped ones
// included) exceeds the nearest distance found so far cannot win and is passed over, unless
// skipByBound is false; the result is the same either way. The bounds are those kept with the
// elements (CHoralElement::footBound).
CHoralElement* nearestElement(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                              ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset,
                              bool skipByBound = true);
// The point at the unrolled length s (at a vertex on the segment ending there), with spec's length
// set to s; null outside the first to the last element's stationing.
CHoralElement* contourPointAt(const CPtrArray<CHoralElement*>& elements, double s,
                              zeplib::CAxisPointSpec& spec);
// The unit right normal at the unrolled length s. Within 1 mm of an element's end it is the bisector
// of the normals of the two segments meeting there (after the last, the first segment again); where
// those cancel (a hairpin), the element's own normal. Null below the first stationing.
CHoralElement* contourNormalAt(const CPtrArray<CHoralElement*>& elements, double s,
                               zeplib::CZCoordinate& normal);

} // namespace Calculations
} // namespace ORX
