/*
 * Evaluates the elements of an alignment: their order by stationing, the foot of a point on a
 * horizontal element, and the tangent points of a rounding on a vertical one. Each horizontal
 * element stores its end, so its geometry exists only together with its predecessor, and the chain
 * must be sorted and linked before feet or bounds are asked for. The curve mathematics is
 * delegated to the zeplib classes; the code here fills their inputs and brings their lengths back
 * to stationing. Foot bounds are cached in the element and checked against the current values on
 * each request.
 */
#include "alignment/AxisElements.h"

#include "MathCbcParabol.h"
#include "MathCircle.h"
#include "MathClothoid.h"
#include "MathHalfSin.h"
#include "MathLine.h"
#include "MathLongProfCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ORX {
namespace Calculations {

namespace {

// A rounding whose tangent points lie closer than this to its intersection point, in metres, is
// a kink: its curve could not be told from the grades.
constexpr double kNoRounding = 1e-6;

// The cast gives null both for a null pointer and for an array element of another class, so the
// comparisons need one test for the two cases.
const CAxisElement* AsChainElement(CArrayElement* other) {
    return dynamic_cast<const CAxisElement*>(other);
}

// The foot on a transition element, through its record.
template <class Transition>
int TransitionFoot(const CHoralElement& element, const zeplib::CZCoordinate& p,
                   zeplib::CAxisPointSpec& spec) {
    // The result of toComplexSpec can be ignored because foot() has already returned for an
    // element without a predecessor.
    zeplib::CAxisComplexSpec record;
    element.toComplexSpec(record);
    return Transition::Lot(record, p, &spec);
}

} // namespace

// Kind 0 is none of the ElementKind values, so foot() answers NoResult until a kind is set.
CAxisElement::CAxisElement() : m_dStationing(0.0), m_nKind(0), m_pNext(nullptr), m_pPrevious(nullptr) {}
CAxisElement::~CAxisElement() = default;

// The comparison is strict: for equal stationings both this and the descending form are false.
bool CAxisElement::compareStngAsc(CArrayElement* other) {
    const CAxisElement* element = AsChainElement(other);
    return element == nullptr || m_dStationing < element->m_dStationing;
}

bool CAxisElement::compareStngDesc(CArrayElement* other) {
    const CAxisElement* element = AsChainElement(other);
    return element == nullptr || m_dStationing > element->m_dStationing;
}

// Fixed for each class and overridden by the derived ones; the shape within a class is told by
// kind().
int CAxisElement::typeCode() const {
    return 20;
}

CHoralElement::CHoralElement()
    : m_Point(0.0, 0.0), m_dEndRadius(0.0), m_dStartRadius(0.0), m_dParameter(0.0) {}
CHoralElement::~CHoralElement() = default;

int CHoralElement::typeCode() const {
    return 52;
}

bool CHoralElement::toComplexSpec(zeplib::CAxisComplexSpec& spec) const {
    const CHoralElement* start = previousHoral();
    if (start == nullptr) {
        return false;
    }
    spec.m_Parameter = zeplib::CZLength(std::fabs(m_dParameter));
    spec.m_EndPoint.m_Coordinate = m_Point;
    spec.m_EndPoint.m_Length = zeplib::CZLength(stationing());
    spec.m_EndPoint.m_Radius = zeplib::CZLength(m_dEndRadius);
    spec.m_StartPoint.m_Coordinate = start->point();
    spec.m_StartPoint.m_Length = zeplib::CZLength(start->stationing());
    spec.m_StartPoint.m_Radius = zeplib::CZLength(m_dStartRadius);
    // Must come last, since the shape type is derived from the radii set above.
    zeplib::CMathComplexShape::GetComplextype(&spec);
    return true;
}

// Values are compared exactly, so the smallest change makes the bound stale; a NaN never equals
// itself and forces a new bound on every call. Comparing the predecessor's address also catches a
// relinked chain.
bool CHoralElement::footBoundIsCurrent() const {
    const FootBoundMade& b = m_FootBound;
    const CHoralElement* start = previousHoral();
    if (!b.made || b.kind != kind() || b.start != start || b.values[0] != stationing() ||
        b.values[1] != m_dEndRadius || b.values[2] != m_dStartRadius || b.values[3] != m_dParameter ||
        !(b.point == m_Point)) {
        return false;
    }
    return start == nullptr || (b.values[4] == start->stationing() && b.startPoint == start->point());
}

// The reference points into this element, and a later call may overwrite what it refers to.
const CFootBound& CHoralElement::footBound() const {
    if (footBoundIsCurrent()) {
        return m_FootBound.bound;
    }
    FootBoundMade& b = m_FootBound;
    const CHoralElement* start = previousHoral();
    b.made = true;
    b.kind = kind();
    b.start = start;
    b.point = m_Point;
    b.values[0] = stationing();
    b.values[1] = m_dEndRadius;
    b.values[2] = m_dStartRadius;
    b.values[3] = m_dParameter;
    b.values[4] = start != nullptr ? start->stationing() : 0.0;
    if (start != nullptr) {
        b.startPoint = start->point();
    }
    b.bound = CFootBound::of(*this);
    return b.bound;
}

int CHoralElement::foot(const zeplib::CZCoordinate& p, zeplib::CAxisPointSpec& spec,
                        zeplib::CZLength& offset) const {
    const CHoralElement* start = previousHoral();
    if (start == nullptr) {
        return zeplib::TPointMathResult::NoResult;
    }
    int result = zeplib::TPointMathResult::NoResult;
    switch (kind()) {
        case ElementKind::Straight:
            result = zeplib::CMathLine::Lot(start->point(), m_Point, p, &spec);
            // The line's length counts from its start point: a foot 25 m along an element that
            // starts at 100 gets 125.
            spec.m_Length = zeplib::CZLength(start->stationing() + spec.m_Length.Double());
            break;
        case ElementKind::Arc:
            result =
                zeplib::CMathCircle::Lot(start->point(), m_Point, zeplib::CZLength(m_dEndRadius), p, &spec);
            // A foot held at an end takes that end's own stationing instead of a length computed
            // along the arc.
            if (result == zeplib::TPointMathResult::BeforeStart) {
                spec.m_Length = zeplib::CZLength(start->stationing());
            } else if (result == zeplib::TPointMathResult::BeyondEnd) {
                spec.m_Length = zeplib::CZLength(stationing());
            } else {
                spec.m_Length = zeplib::CZLength(start->stationing() + spec.m_Length.Double());
            }
            break;
        case ElementKind::Clothoid:
            // The transition records carry the stationings of both ends, so the length is not
            // shifted here as it is for lines and arcs.
            result = TransitionFoot<zeplib::CMathClothoid>(*this, p, spec);
            break;
        case ElementKind::CubicParabola:
            result = TransitionFoot<zeplib::CMathCbcParabol>(*this, p, spec);
            break;
        case ElementKind::HalfSine:
            result = TransitionFoot<zeplib::CMathHalfSin>(*this, p, spec);
            break;
        default:
            return zeplib::TPointMathResult::NoResult;
    }
    // The component of p - foot along the right normal (cos a, -sin a) at the foot's azimuth a.
    const zeplib::CZCoordinate d = p - spec.m_Coordinate;
    // Travelling due east (a = 90 degrees), a point 3 m south of the foot has d = (0, -3), which
    // gives 0 * 0 - (-3) * 1 = 3, positive to the right.
    offset = zeplib::CZLength(d.East().Double() * spec.m_Azimuth.Cos() -
                              d.North().Double() * spec.m_Azimuth.Sin());
    return result;
}

CVeralElement::CVeralElement() : m_dHeight(0.0), m_dRoundingValue(0.0) {}
CVeralElement::~CVeralElement() = default;

int CVeralElement::typeCode() const {
    return 36;
}

bool CVeralElement::isRounded() const {
    return kind() == ElementKind::CircleRounding || kind() == ElementKind::ParabolaRounding ||
           kind() == ElementKind::ParabolaRoundingAlt;
}

// True for every kind but the circle, a kink included, so it tells the curve only once isRounded()
// holds.
bool CVeralElement::isParabolic() const {
    return kind() != ElementKind::CircleRounding;
}

zeplib::CZCoordinate CVeralElement::gradePoint() const {
    return zeplib::CZCoordinate(stationing(), m_dHeight);
}

bool RoundingTangentPoints(const CVeralElement& a, const CVeralElement& b, const CVeralElement& c,
                           zeplib::CZCoordinate& t1, zeplib::CZCoordinate& t2, zeplib::CZLength& length) {
    // The value is passed on with its sign, whereas RoundsNothing uses its magnitude.
    const zeplib::CZLength R(b.roundingValue());
    if (b.isParabolic()) {
        return zeplib::CMathLongProfCurve::calcPIPointsAndLengthOfParabol(a.gradePoint(), b.gradePoint(),
                                                                          c.gradePoint(), R, t1, t2, length);
    }
    // Demanded by the circle computation and dropped afterwards.
    zeplib::CZCoordinate centre;
    return zeplib::CMathLongProfCurve::calcPIPointsAndLengthOfCircle(
        a.gradePoint(), b.gradePoint(), c.gradePoint(), R, t1, t2, length, centre);
}

bool RoundsNothing(const CVeralElement& a, const CVeralElement& b, const CVeralElement& c) {
    const double ds1 = b.stationing() - a.stationing();
    const double ds2 = c.stationing() - b.stationing();
    // Guards the divisions below; written as a negation so that NaN stationings are turned away as
    // well.
    if (!(ds1 > 0.0 && ds2 > 0.0)) {
        return false;
    }
    const double dh1 = b.height() - a.height();
    const double dh2 = c.height() - b.height();
    const double R = std::fabs(b.roundingValue());
    // The tangent length from the intersection point to either tangent point.
    const double tangent = b.isParabolic()
                               ? R * std::fabs(dh2 / ds2 - dh1 / ds1) / 2.0
                               : R * std::tan(std::fabs(std::atan2(dh2, ds2) - std::atan2(dh1, ds1)) / 2.0);
    // A parabola of parameter 1000 between grades of +2 % and -1 % has a tangent length of 1000 *
    // 0.03 / 2 = 15 m and is kept. With the same parameter, only grades differing by less than
    // 2e-9 count as a kink.
    return tangent < kNoRounding;
}

CTransSlopeElement::CTransSlopeElement() : m_dValue(0.0) {}
CTransSlopeElement::~CTransSlopeElement() = default;

int CTransSlopeElement::typeCode() const {
    return 28;
}

} // namespace Calculations
} // namespace ORX
