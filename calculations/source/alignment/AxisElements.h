#pragma once

// The elements of the calculation library's chains: horizontal (and profile contour), vertical and
// transverse-slope elements, each linked to its neighbours in the chain (internal).
//
// Element kinds: 1 start point of an axis (or of a contour), 2 straight, 3 circular arc,
// 4 clothoid, 5 cubic parabola, 6 half-sine, 7 no geometry (horizontal and contour); 8 kink,
// 9 circular rounding, 10 and 11 parabolic rounding (vertical); 12 transverse-slope value.
// Radii are signed: positive for a right-hand curve (centre to the right of travel), negative
// for a left-hand one, 0 for a straight.

#include "alignment/FootBound.h"
#include "base/ORX_TunnelPoint.h"
#include "base/PtrArray.h"

#include "AxisRecords.h"
#include "ZCoordinate.h"

#include <vector>

namespace ORX {
namespace Calculations {

namespace ElementKind {
enum : int {
    StartPoint = 1,
    Straight = 2,
    Arc = 3,
    Clothoid = 4,
    CubicParabola = 5,
    HalfSine = 6,
    NoGeometry = 7,
    Kink = 8,
    CircleRounding = 9,
    ParabolaRounding = 10,
    ParabolaRoundingAlt = 11, // evaluated exactly like 10
    TransSlope = 12,
};
} // namespace ElementKind

// Base of every chain element. Elements of a chain order by their stationing: for horizontal and
// vertical elements the 2-D stationing of the element's end (for a start point the start
// stationing of the axis); in a contour the unrolled length from its start point.
class CAxisElement : public CArrayElement {
public:
    CAxisElement();
    ~CAxisElement() override;

    double stationing() const { return m_dStationing; }
    void setStationing(const double& stationing) { m_dStationing = stationing; }
    int kind() const { return m_nKind; }
    void setKind(int kind) { m_nKind = kind; }

    // The neighbours in the chain; not owned, null at its ends.
    CAxisElement* next() const { return m_pNext; }
    void setNext(CAxisElement* next) { m_pNext = next; }
    CAxisElement* previous() const { return m_pPrevious; }
    void setPrevious(CAxisElement* previous) { m_pPrevious = previous; }

    // True when the other element is null (or no chain element) or this stationing is smaller
    // (greater) than the other's.
    bool compareStngAsc(CArrayElement* other) override;
    bool compareStngDesc(CArrayElement* other) override;

    virtual int typeCode() const;

private:
    double m_dStationing;
    int m_nKind;
    CAxisElement* m_pNext;
    CAxisElement* m_pPrevious;
};

// A horizontal element, or a segment of a profile contour (then X is the horizontal and Y the
// vertical offset in the cross-section).
class CHoralElement : public CAxisElement {
public:
    CHoralElement();
    ~CHoralElement() override;

    double pointX() const { return m_Point.X().Double(); }
    double pointY() const { return m_Point.Y().Double(); }
    void setPointX(const double& x) { m_Point.X(zeplib::CZLength(x)); }
    void setPointY(const double& y) { m_Point.Y(zeplib::CZLength(y)); }
    // The element's end point (east, north); for a start point the start of the axis.
    zeplib::CZCoordinate& point() { return m_Point; }
    const zeplib::CZCoordinate& point() const { return m_Point; }

    double& endRadius() { return m_dEndRadius; }
    double endRadius() const { return m_dEndRadius; }
    void setEndRadius(const double& radius) { m_dEndRadius = radius; }
    double& startRadius() { return m_dStartRadius; }
    double startRadius() const { return m_dStartRadius; }
    void setStartRadius(const double& radius) { m_dStartRadius = radius; }
    // The clothoid parameter A; 0 for the other kinds.
    double& parameter() { return m_dParameter; }
    double parameter() const { return m_dParameter; }
    void setParameter(const double& parameter) { m_dParameter = parameter; }

    // The preceding element of the chain (every element of a horizontal or contour chain is a
    // CHoralElement); null for the first.
    const CHoralElement* previousHoral() const { return static_cast<const CHoralElement*>(previous()); }

    // The transition record of this element: its end (the larger length) from this element, its
    // start from the preceding one, the parameter's magnitude and the shape type from the two
    // radii. False, and the record untouched, without a preceding element.
    bool toComplexSpec(zeplib::CAxisComplexSpec& spec) const;

    // The foot of the perpendicular from p on the segment that ends at this element (kinds 2 to
    // 6): spec gets the foot point, its azimuth (direction of travel), radius and length (the
    // stationing, or the unrolled length in a contour); offset gets the signed distance of p from
    // the foot along the right normal, positive to the right of the direction of travel. An end
    // point stands in for a foot before the start (BeforeStart) or beyond the end (BeyondEnd);
    // the offset is computed whatever the result. Other kinds, and an element without a
    // predecessor, give NoResult and write nothing. Returns a TPointMathResult::Type.
    int foot(const zeplib::CZCoordinate& p, zeplib::CAxisPointSpec& spec, zeplib::CZLength& offset) const;

    // Where this element's feet lie (FootBound.h), made from the element's and its predecessor's
    // values as they stand: kept with the element and made anew when those values changed since.
    const CFootBound& footBound() const;

    int typeCode() const override;

private:
    // The bound with the values it was made from.
    struct FootBoundMade {
        bool made = false;
        int kind = 0;
        const CHoralElement* start = nullptr;
        zeplib::CZCoordinate point, startPoint;
        double values[5] = {};
        CFootBound bound;
    };
    // Whether the bound was made from the element's and its predecessor's current values.
    bool footBoundIsCurrent() const;

    zeplib::CZCoordinate m_Point;
    double m_dEndRadius;
    double m_dStartRadius;
    double m_dParameter;
    // Changed by the searches on an element that is otherwise only read (one thread).
    mutable FootBoundMade m_FootBound;
};

// A grade intersection point of the vertical alignment.
class CVeralElement : public CAxisElement {
public:
    CVeralElement();
    ~CVeralElement() override;

    double& height() { return m_dHeight; }
    double height() const { return m_dHeight; }
    void setHeight(const double& height) { m_dHeight = height; }
    // The circle radius of a circular rounding, the parameter of a parabolic one, 0 for a kink.
    double& roundingValue() { return m_dRoundingValue; }
    double roundingValue() const { return m_dRoundingValue; }
    void setRoundingValue(const double& value) { m_dRoundingValue = value; }

    // Whether the intersection point is rounded (kinds 9 to 11), by a parabola (kinds 10 and 11).
    bool isRounded() const;
    bool isParabolic() const;
    // The intersection point in the longitudinal-profile plane (east the stationing, north the
    // height).
    zeplib::CZCoordinate gradePoint() const;

    int typeCode() const override;

private:
    double m_dHeight;
    double m_dRoundingValue;
};

// The rounding at b between the grades a-b and b-c: its tangent points (in the
// longitudinal-profile plane) and its curve length, by the circle or the parabola that b's kind
// names. False when the curve computation refuses the three points or the radius.
bool RoundingTangentPoints(const CVeralElement& a, const CVeralElement& b, const CVeralElement& c,
                           zeplib::CZCoordinate& t1, zeplib::CZCoordinate& t2, zeplib::CZLength& length);

// Whether the rounding at b rounds nothing: the grades a-b and b-c are equal, or its radius
// (parameter) is 0, so that its tangent points lie within a micrometre of b. Such a point is a
// kink. Grade points out of order are left to the curve computation, which refuses them.
bool RoundsNothing(const CVeralElement& a, const CVeralElement& b, const CVeralElement& c);

// A transverse slope at a stationing, in percent, positive clockwise.
class CTransSlopeElement : public CAxisElement {
public:
    CTransSlopeElement();
    ~CTransSlopeElement() override;

    double& value() { return m_dValue; }
    double value() const { return m_dValue; }
    void setValue(const double& value) { m_dValue = value; }

    int typeCode() const override;

private:
    double m_dValue;
};

// Sorts a chain by stationing (elements of equal stationing keep their order) and links every
// element to its neighbours; the ends link to null.
template <class T> void SortAndLink(CPtrArray<T*>& chain) {
    chain.sort(CMP_ARRAY_ELEMENT::StngAsc);
    T* previous = nullptr;
    for (T* element : chain.m_VECTOR) {
        if (element == nullptr) {
            continue;
        }
        element->setPrevious(previous);
        element->setNext(nullptr);
        if (previous != nullptr) {
            previous->setNext(element);
        }
        previous = element;
    }
}

// The global foot search on a horizontal (or contour) chain. Element 0 is the start point and is
// never evaluated itself; elements without geometry (kind 7) are skipped. Of the feet on an
// element the nearest to p is taken (strictly nearer than any before); when no element holds a
// foot, p lies in the gap outside a vertex, recognised where one element reports BeyondEnd and
// the next BeforeStart (or the reverse), and the nearest such vertex is taken. The foot goes into
// the axis point spec of tp, its signed offset into offset. Returns the element that holds the
// foot, or null (tp and offset then untouched). Allocates nothing.
//
// Elements whose foot bound (kept with each element) shows that they cannot hold a nearer foot than
// one already known are not evaluated; the result is that of evaluating every element
// (searchFootEverywhere).
CHoralElement* searchFoot(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                          ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset);
CHoralElement* searchFootEverywhere(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                                    ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset);

// What the search through the index did: the elements whose foot it evaluated, of them those
// outside the nearest vertex pass, and whether that pass ran.
struct CFootSearchCount {
    int evaluated = 0;
    int forVertexPass = 0;
    bool vertexPass = false;
};

// The foot bounds of a horizontal chain, each element's in a box, the boxes in a tree of nested
// boxes split at the median of their centres. An arc has a second box, about its centre, for the
// points near its centre whose feet may lie further round its circle. Made from the chain as it
// stands; the chain's owner drops it whenever the chain changes. Holds the scratch of one search
// at a time.
class CFootIndex {
public:
    void build(const CPtrArray<CHoralElement*>& elements);
    void reset();
    // Whether the index was made from a chain of this many elements (and has not been dropped).
    bool isBuiltFor(const CPtrArray<CHoralElement*>& elements) const;

private:
    friend CHoralElement* searchFoot(const CPtrArray<CHoralElement*>& elements, const CFootIndex& index,
                                     const zeplib::CZCoordinate& p, ORXApplications::CTunnelPoint& tp,
                                     zeplib::CZLength& offset, CFootSearchCount* count);
    struct Box {
        double minX, minY, maxX, maxY;
    };
    struct Entry {
        int element; // chain index
        Box box;
    };
    struct Node {
        Box box;
        // A leaf holds the entries m_Entries[first, last); an inner node its two children.
        int first, last;
        int left, right;
    };
    // A node (ref >= 0) or an element (ref = -1 - chain index) waiting in a search, by its bound.
    struct Pending {
        double key;
        int ref;
    };
    // An element's foot as a search evaluated it.
    struct Evaluated {
        int result;
        zeplib::CAxisPointSpec foot;
        zeplib::CZLength offset;
    };
    int buildNode(int first, int last);

    bool m_bBuilt = false;
    int m_nCount = 0;
    // By chain index: the bounds; the searched elements whose feet cannot be bounded.
    std::vector<CFootBound> m_Bounds;
    std::vector<int> m_Unbounded;
    std::vector<Entry> m_Entries;
    std::vector<Node> m_Nodes; // the root first
    // The scratch of a search: its heap of what waits; by chain index the feet evaluated and the
    // searches (and their passes) that evaluated or visited them.
    mutable std::vector<Pending> m_Heap;
    mutable std::vector<Evaluated> m_Evaluated;
    mutable std::vector<unsigned> m_EvaluatedIn, m_VisitedIn;
    mutable unsigned m_nSearches = 0;
};

// The global foot search of searchFoot through the index made from the same chain: elements are
// evaluated in the order of their bound, smallest first, and none is evaluated once its bound
// exceeds the nearest foot found; boxes of the tree farther away are passed over whole. Equal
// distances go to the element first in the chain, so the result is that of evaluating every
// element. The nearest vertex pass (when no element holds a foot) takes the elements the same way,
// by the bound of their end points, and the element before each as far as it decides the gap.
// count, when given, receives what the search evaluated. A point that is not finite has no foot.
CHoralElement* searchFoot(const CPtrArray<CHoralElement*>& elements, const CFootIndex& index,
                          const zeplib::CZCoordinate& p, ORXApplications::CTunnelPoint& tp,
                          zeplib::CZLength& offset, CFootSearchCount* count = nullptr);

} // namespace Calculations
} // namespace ORX
