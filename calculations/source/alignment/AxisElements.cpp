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

// The distance that any foot found by the global search beats.
constexpr double kNoFootYet = 3.4028234663852886e+38;

// Foot bounds: how far beyond its ends an arc's foot may lie, as a share of the radius (the
// calculation build lets left-hand arcs take feet half a millimetre past their ends; from a metre
// off the centre on that turns the radius by at most 0.0005); the samples along a clothoid; how
// much longer than the element its samples may run before its series is not trusted.
constexpr double kArcEndShare = 1e-3;
constexpr int kClothoidSamples = 16;
constexpr double kClothoidOverrun = 0.001;
constexpr double kSeriesStretch = 1.02;

// The slack of a bound for rounding: a millimetre, and more for coordinates far from the origin.
double BoundSlack(double x, double y) {
    return 1e-3 + 1e-9 * (std::fabs(x) + std::fabs(y));
}

double Distance(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

const CAxisElement* AsChainElement(CArrayElement* other) {
    return dynamic_cast<const CAxisElement*>(other);
}

// The foot on a transition element, through its record.
template <class Transition>
int TransitionFoot(const CHoralElement& element, const zeplib::CZCoordinate& p,
                   zeplib::CAxisPointSpec& spec) {
    zeplib::CAxisComplexSpec record;
    element.toComplexSpec(record);
    return Transition::Lot(record, p, &spec);
}

} // namespace

CAxisElement::CAxisElement() : m_dStationing(0.0), m_nKind(0), m_pNext(nullptr), m_pPrevious(nullptr) {}
CAxisElement::~CAxisElement() = default;

bool CAxisElement::compareStngAsc(CArrayElement* other) {
    const CAxisElement* element = AsChainElement(other);
    return element == nullptr || m_dStationing < element->m_dStationing;
}

bool CAxisElement::compareStngDesc(CArrayElement* other) {
    const CAxisElement* element = AsChainElement(other);
    return element == nullptr || m_dStationing > element->m_dStationing;
}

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
    zeplib::CMathComplexShape::GetComplextype(&spec);
    return true;
}

bool CHoralElement::footBoundIsCurrent() const {
    const FootBound& b = m_FootBound;
    const CHoralElement* start = previousHoral();
    if (!b.made || b.kind != kind() || b.start != start || b.values[0] != stationing() ||
        b.values[1] != m_dEndRadius || b.values[2] != m_dStartRadius || b.values[3] != m_dParameter ||
        !(b.point == m_Point)) {
        return false;
    }
    return start == nullptr || (b.values[4] == start->stationing() && b.startPoint == start->point());
}

void CHoralElement::makeFootBound() const {
    FootBound& b = m_FootBound;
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
    b.shape = FootBound::Unbounded;
    if (start == nullptr) {
        return;
    }
    const double ax = start->pointX(), ay = start->pointY();
    const double bx = pointX(), by = pointY();
    for (const double v : {b.values[0], b.values[1], b.values[2], b.values[3], b.values[4], ax, ay, bx, by}) {
        if (!std::isfinite(v)) {
            return;
        }
    }
    if (kind() == ElementKind::Straight) {
        // The foot lies on the segment.
        b.shape = FootBound::Disc;
        b.centreX = (ax + bx) / 2.0;
        b.centreY = (ay + by) / 2.0;
        b.radius = Distance(ax, ay, bx, by) / 2.0 + BoundSlack(b.centreX, b.centreY);
    } else if (kind() == ElementKind::Arc) {
        // The foot lies on the circle, on the (shorter) arc between the two points, which lies in
        // the disc over their chord, or a little beyond an end.
        const double R = m_dEndRadius;
        const zeplib::CZCoordinate centre =
            zeplib::CMathCircle::Center(start->point(), m_Point, zeplib::CZLength(R));
        const double cx = centre.East().Double(), cy = centre.North().Double();
        if (R == 0.0 || !std::isfinite(cx) || !std::isfinite(cy)) {
            return;
        }
        b.shape = FootBound::ArcDisc;
        b.centreX = (ax + bx) / 2.0;
        b.centreY = (ay + by) / 2.0;
        b.radius = Distance(ax, ay, bx, by) / 2.0 + std::fabs(R) * kArcEndShare + BoundSlack(cx, cy);
        b.circleX = cx;
        b.circleY = cy;
        b.circleRadius = std::fabs(R);
    } else if (kind() == ElementKind::Clothoid) {
        // The foot is a point of the clothoid between its ends: bounded through samples of the
        // element, each stretch between two of them by its chord.
        zeplib::CAxisComplexSpec record;
        toComplexSpec(record);
        const double ls = start->stationing() - kClothoidOverrun;
        const double le = stationing() + kClothoidOverrun;
        if (!(le - ls > 2.0 * kClothoidOverrun) || record.m_Parameter.Double() == 0.0) {
            return;
        }
        double xs[kClothoidSamples + 1], ys[kClothoidSamples + 1];
        double run = 0.0, longestChord = 0.0;
        for (int k = 0; k <= kClothoidSamples; ++k) {
            zeplib::CAxisPointSpec spec;
            zeplib::CMathClothoid::Kleinpunkt(record, zeplib::CZLength(ls + (le - ls) * k / kClothoidSamples),
                                              &spec);
            xs[k] = spec.m_Coordinate.East().Double();
            ys[k] = spec.m_Coordinate.North().Double();
            if (!std::isfinite(xs[k]) || !std::isfinite(ys[k])) {
                return;
            }
            if (k > 0) {
                const double chord = Distance(xs[k - 1], ys[k - 1], xs[k], ys[k]);
                run += chord;
                longestChord = std::max(longestChord, chord);
            }
        }
        // A series stretched beyond its range runs much longer than the element.
        if (run > kSeriesStretch * (le - ls) + 1e-6) {
            return;
        }
        b.centreX = (xs[0] + xs[kClothoidSamples]) / 2.0;
        b.centreY = (ys[0] + ys[kClothoidSamples]) / 2.0;
        double farthest = 0.0;
        for (int k = 0; k <= kClothoidSamples; ++k) {
            farthest = std::max(farthest, Distance(xs[k], ys[k], b.centreX, b.centreY));
        }
        b.shape = FootBound::Disc;
        b.radius = farthest + longestChord + BoundSlack(b.centreX, b.centreY);
    }
}

double CHoralElement::footLowerBound(const zeplib::CZCoordinate& p) const {
    FootBound& b = m_FootBound;
    if (!footBoundIsCurrent()) {
        makeFootBound();
    }
    b.last = 0.0;
    if (b.shape == FootBound::Unbounded) {
        return 0.0;
    }
    const double px = p.East().Double(), py = p.North().Double();
    double d = Distance(px, py, b.centreX, b.centreY) - b.radius;
    if (b.shape == FootBound::ArcDisc && Distance(px, py, b.circleX, b.circleY) < 1.0) {
        // Near the centre every point of the circle lies about a radius away.
        d = b.circleRadius - 1.0 - BoundSlack(b.circleX, b.circleY);
    }
    // Not finite: 0, so that the element is evaluated.
    b.last = d > 0.0 ? d : 0.0;
    return b.last;
}

bool CHoralElement::footDisc(double& centreX, double& centreY, double& radius) const {
    if (!footBoundIsCurrent()) {
        makeFootBound();
    }
    const FootBound& b = m_FootBound;
    if (b.shape == FootBound::Unbounded) {
        return false;
    }
    centreX = b.centreX;
    centreY = b.centreY;
    radius = b.radius;
    return true;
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
            spec.m_Length = zeplib::CZLength(start->stationing() + spec.m_Length.Double());
            break;
        case ElementKind::Arc:
            result =
                zeplib::CMathCircle::Lot(start->point(), m_Point, zeplib::CZLength(m_dEndRadius), p, &spec);
            if (result == zeplib::TPointMathResult::BeforeStart) {
                spec.m_Length = zeplib::CZLength(start->stationing());
            } else if (result == zeplib::TPointMathResult::BeyondEnd) {
                spec.m_Length = zeplib::CZLength(stationing());
            } else {
                spec.m_Length = zeplib::CZLength(start->stationing() + spec.m_Length.Double());
            }
            break;
        case ElementKind::Clothoid:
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

bool CVeralElement::isParabolic() const {
    return kind() != ElementKind::CircleRounding;
}

zeplib::CZCoordinate CVeralElement::gradePoint() const {
    return zeplib::CZCoordinate(stationing(), m_dHeight);
}

bool RoundingTangentPoints(const CVeralElement& a, const CVeralElement& b, const CVeralElement& c,
                           zeplib::CZCoordinate& t1, zeplib::CZCoordinate& t2, zeplib::CZLength& length) {
    const zeplib::CZLength R(b.roundingValue());
    if (b.isParabolic()) {
        return zeplib::CMathLongProfCurve::calcPIPointsAndLengthOfParabol(a.gradePoint(), b.gradePoint(),
                                                                          c.gradePoint(), R, t1, t2, length);
    }
    zeplib::CZCoordinate centre;
    return zeplib::CMathLongProfCurve::calcPIPointsAndLengthOfCircle(
        a.gradePoint(), b.gradePoint(), c.gradePoint(), R, t1, t2, length, centre);
}

bool RoundsNothing(const CVeralElement& a, const CVeralElement& b, const CVeralElement& c) {
    const double ds1 = b.stationing() - a.stationing();
    const double ds2 = c.stationing() - b.stationing();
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
    return tangent < kNoRounding;
}

CTransSlopeElement::CTransSlopeElement() : m_dValue(0.0) {}
CTransSlopeElement::~CTransSlopeElement() = default;

int CTransSlopeElement::typeCode() const {
    return 28;
}

namespace {

// The element of index i if the search evaluates it: not null, and with a geometry.
CHoralElement* Searched(const CPtrArray<CHoralElement*>& elements, int i) {
    CHoralElement* element = elements.elementAt(i);
    return element != nullptr && element->kind() != ElementKind::NoGeometry ? element : nullptr;
}

// Each element's foot starts from a fresh record: a transition that leaves a member unwritten
// (the half-sine's radius) must not pass on the previous element's value.
int FootOn(const CHoralElement& element, const zeplib::CZCoordinate& p, zeplib::CAxisPointSpec& foot,
           zeplib::CZLength& footOffset) {
    foot = zeplib::CAxisPointSpec();
    return element.foot(p, foot, footOffset);
}

double DistanceTo(const zeplib::CZCoordinate& p, const zeplib::CAxisPointSpec& foot) {
    return (p - foot.m_Coordinate).Length().Double();
}

// No element holds a foot: p lies outside a vertex whose two elements see it beyond the one's
// end and before the other's start. The nearest such vertex, the first of equals.
CHoralElement* VertexGapFoot(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                             ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset) {
    CHoralElement* found = nullptr;
    double nearest = kNoFootYet;
    zeplib::CAxisPointSpec foot;
    zeplib::CZLength footOffset;
    int state = zeplib::TPointMathResult::NoResult;
    for (int i = 1; i < elements.size(); ++i) {
        CHoralElement* element = Searched(elements, i);
        if (element == nullptr) {
            continue;
        }
        const int result = FootOn(*element, p, foot, footOffset);
        if ((result == zeplib::TPointMathResult::BeforeStart &&
             state == zeplib::TPointMathResult::BeyondEnd) ||
            (result == zeplib::TPointMathResult::BeyondEnd &&
             state == zeplib::TPointMathResult::BeforeStart)) {
            const double distance = DistanceTo(p, foot);
            if (distance < nearest) {
                nearest = distance;
                found = element;
                tp.m_AxisPoint.m_AxisPointSpec = foot;
                offset = footOffset;
            }
        }
        if (result == zeplib::TPointMathResult::BeforeStart ||
            result == zeplib::TPointMathResult::BeyondEnd) {
            state = result;
        }
    }
    return found;
}

CHoralElement* SearchFoot(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                          ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset, bool skipFarElements) {
    const int count = elements.size();
    if (count < 2) {
        return nullptr;
    }
    CHoralElement* found = nullptr;
    double nearest = kNoFootYet;
    const auto take = [&](CHoralElement* element, const zeplib::CAxisPointSpec& foot,
                          const zeplib::CZLength& footOffset) {
        const double distance = DistanceTo(p, foot);
        if (distance < nearest) {
            nearest = distance;
            found = element;
            tp.m_AxisPoint.m_AxisPointSpec = foot;
            offset = footOffset;
        }
    };
    zeplib::CAxisPointSpec foot;
    zeplib::CZLength footOffset;

    // An element that cannot come nearer than a foot already known cannot be the nearest, nor
    // share the nearest distance. The element of the smallest bound gives such a foot at once; the
    // walk below takes that foot as it stands rather than computing it again.
    double known = kNoFootYet;
    const CHoralElement* likely = nullptr;
    zeplib::CAxisPointSpec likelyFoot;
    zeplib::CZLength likelyOffset;
    bool likelyOnElement = false;
    if (skipFarElements) {
        double smallest = kNoFootYet;
        for (int i = 1; i < count; ++i) {
            const CHoralElement* element = Searched(elements, i);
            const double bound = element != nullptr ? element->footLowerBound(p) : kNoFootYet;
            if (bound < smallest) {
                smallest = bound;
                likely = element;
            }
        }
        likelyOnElement = likely != nullptr &&
                          FootOn(*likely, p, likelyFoot, likelyOffset) == zeplib::TPointMathResult::OnElement;
        if (likelyOnElement) {
            known = DistanceTo(p, likelyFoot);
        }
    }
    for (int i = 1; i < count; ++i) {
        CHoralElement* element = Searched(elements, i);
        if (element == nullptr) {
            continue;
        }
        if (skipFarElements && element->lastFootLowerBound() > std::min(known, nearest)) {
            continue;
        }
        if (element == likely) {
            if (likelyOnElement) {
                take(element, likelyFoot, likelyOffset);
            }
        } else if (FootOn(*element, p, foot, footOffset) == zeplib::TPointMathResult::OnElement) {
            take(element, foot, footOffset);
        }
    }
    if (found != nullptr) {
        return found;
    }
    return VertexGapFoot(elements, p, tp, offset);
}

} // namespace

CHoralElement* searchFoot(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                          ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset) {
    return SearchFoot(elements, p, tp, offset, true);
}

CHoralElement* searchFootEverywhere(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                                    ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset) {
    return SearchFoot(elements, p, tp, offset, false);
}

namespace {

// Elements per leaf of the foot index.
constexpr int kLeafElements = 4;

// Boxes are widened by this much beyond their discs, in metres, so that rounding in the box never
// makes it pass over a disc that the element's own bound would let through.
double BoxSlack(double x, double y) {
    return 1e-6 + 1e-12 * (std::fabs(x) + std::fabs(y));
}

} // namespace

void CFootIndex::reset() {
    m_bBuilt = false;
    m_nCount = 0;
    m_Bounded.clear();
    m_Unbounded.clear();
    m_Discs.clear();
    m_Nodes.clear();
}

bool CFootIndex::isBuiltFor(const CPtrArray<CHoralElement*>& elements) const {
    return m_bBuilt && m_nCount == elements.size();
}

void CFootIndex::build(const CPtrArray<CHoralElement*>& elements) {
    reset();
    m_bBuilt = true;
    m_nCount = elements.size();
    for (int i = 1; i < m_nCount; ++i) {
        const CHoralElement* element = Searched(elements, i);
        if (element == nullptr) {
            continue;
        }
        double x = 0.0, y = 0.0, r = 0.0;
        if (element->footDisc(x, y, r)) {
            m_Bounded.push_back(i);
            m_Discs.insert(m_Discs.end(), {x, y, r});
        } else {
            m_Unbounded.push_back(i);
        }
    }
    if (!m_Bounded.empty()) {
        m_Nodes.reserve(2 * m_Bounded.size() / kLeafElements + 2);
        buildNode(0, static_cast<int>(m_Bounded.size()));
    }
}

int CFootIndex::buildNode(int first, int last) {
    const int at = static_cast<int>(m_Nodes.size());
    m_Nodes.push_back(Node{0.0, 0.0, 0.0, 0.0, first, last, -1, -1});
    if (last - first > kLeafElements) {
        const int middle = first + (last - first) / 2;
        const int left = buildNode(first, middle);
        const int right = buildNode(middle, last);
        m_Nodes[static_cast<std::size_t>(at)].left = left;
        m_Nodes[static_cast<std::size_t>(at)].right = right;
    }
    Node& node = m_Nodes[static_cast<std::size_t>(at)];
    node.minX = node.minY = kNoFootYet;
    node.maxX = node.maxY = -kNoFootYet;
    for (int k = first; k < last; ++k) {
        const double* disc = &m_Discs[3 * static_cast<std::size_t>(k)];
        node.minX = std::min(node.minX, disc[0] - disc[2]);
        node.minY = std::min(node.minY, disc[1] - disc[2]);
        node.maxX = std::max(node.maxX, disc[0] + disc[2]);
        node.maxY = std::max(node.maxY, disc[1] + disc[2]);
    }
    const double slack = BoxSlack(std::max(std::fabs(node.minX), std::fabs(node.maxX)),
                                  std::max(std::fabs(node.minY), std::fabs(node.maxY)));
    node.minX -= slack;
    node.minY -= slack;
    node.maxX += slack;
    node.maxY += slack;
    return at;
}

CHoralElement* searchFoot(const CPtrArray<CHoralElement*>& elements, const CFootIndex& index,
                          const zeplib::CZCoordinate& p, ORXApplications::CTunnelPoint& tp,
                          zeplib::CZLength& offset) {
    if (elements.size() < 2) {
        return nullptr;
    }
    CHoralElement* found = nullptr;
    int foundAt = 0;
    double nearest = kNoFootYet;
    zeplib::CAxisPointSpec foot;
    zeplib::CZLength footOffset;
    const auto evaluate = [&](int i) {
        CHoralElement* element = Searched(elements, i);
        if (element == nullptr ||
            FootOn(*element, p, foot, footOffset) != zeplib::TPointMathResult::OnElement) {
            return;
        }
        const double distance = DistanceTo(p, foot);
        if (distance < nearest || (distance == nearest && found != nullptr && i < foundAt)) {
            nearest = distance;
            found = element;
            foundAt = i;
            tp.m_AxisPoint.m_AxisPointSpec = foot;
            offset = footOffset;
        }
    };
    for (const int i : index.m_Unbounded) {
        evaluate(i);
    }
    const double px = p.East().Double(), py = p.North().Double();
    const auto boxDistance = [px, py](const CFootIndex::Node& node) {
        const double dx = std::max({node.minX - px, 0.0, px - node.maxX});
        const double dy = std::max({node.minY - py, 0.0, py - node.maxY});
        return std::sqrt(dx * dx + dy * dy);
    };
    // Depth first, the nearer child first; a node is passed over once its box lies farther away
    // than the nearest foot, which only comes nearer as the search goes on.
    struct Pending {
        int node;
        double distance;
    };
    Pending stack[64];
    int depth = 0;
    if (!index.m_Nodes.empty()) {
        stack[depth++] = Pending{0, boxDistance(index.m_Nodes.front())};
    }
    while (depth > 0) {
        const Pending pending = stack[--depth];
        if (pending.distance > nearest) {
            continue;
        }
        const CFootIndex::Node& node = index.m_Nodes[static_cast<std::size_t>(pending.node)];
        if (node.left < 0) {
            for (int k = node.first; k < node.last; ++k) {
                const int i = index.m_Bounded[static_cast<std::size_t>(k)];
                const CHoralElement* element = Searched(elements, i);
                if (element != nullptr && element->footLowerBound(p) <= nearest) {
                    evaluate(i);
                }
            }
            continue;
        }
        Pending left{node.left, boxDistance(index.m_Nodes[static_cast<std::size_t>(node.left)])};
        Pending right{node.right, boxDistance(index.m_Nodes[static_cast<std::size_t>(node.right)])};
        if (left.distance < right.distance) {
            std::swap(left, right);
        }
        stack[depth++] = left;
        stack[depth++] = right;
    }
    if (found != nullptr) {
        return found;
    }
    return VertexGapFoot(elements, p, tp, offset);
}

} // namespace Calculations
} // namespace ORX
