#include "alignment/ProfileContour.h"

#include "MathCircle.h"
#include "MathLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ORX {
namespace Calculations {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

bool IsFinite(const zeplib::CZCoordinate& p) {
    return std::isfinite(p.X().Double()) && std::isfinite(p.Y().Double());
}

// The midpoint of the arc from a to b with the signed radius; false when the arc has none (no
// length, or a radius too short for the chord).
bool ArcMidpoint(const zeplib::CZCoordinate& a, const zeplib::CZCoordinate& b, double radius,
                 zeplib::CZCoordinate& midpoint) {
    const zeplib::CZLength R(radius);
    const double length = zeplib::CMathCircle::Length(a, b, R).Double();
    if (!(std::isfinite(length) && length > 0.0)) {
        return false;
    }
    zeplib::CAxisPointSpec spec;
    zeplib::CMathCircle::Kleinpunkt(a, b, R, zeplib::CZLength(length / 2.0), &spec);
    if (!IsFinite(spec.m_Coordinate)) {
        return false;
    }
    midpoint = spec.m_Coordinate;
    return true;
}

const CProfileContour* AsContour(CArrayElement* other) {
    return dynamic_cast<const CProfileContour*>(other);
}

// The distance that any foot found beats.
constexpr double kNoFootYet = 3.4028234663852886e+38;
// An unrolled length this close to an element's stationing lies at its vertex.
constexpr double kVertexReach = 0.001;
// A point this close (relative to its distance) to the tangent through a segment end lies on it.
constexpr double kOnTangentShare = 1e-9;
// Two normals whose sum is shorter than this cancel each other.
constexpr double kCancelledNormals = 1e-9;
// The outline is closed when its last point lies this close to its start point (metres).
constexpr double kClosingGap = 1e-6;

bool IsSegment(const CHoralElement* element) {
    return element != nullptr && element->previousHoral() != nullptr &&
           (element->kind() == ElementKind::Straight || element->kind() == ElementKind::Arc);
}

// The point, direction and radius of a segment at the length along it from its predecessor's
// point: a straight, or an arc with the element's end radius. False for any other element.
bool EvaluateSegment(const CHoralElement& element, double along, zeplib::CAxisPointSpec& spec) {
    if (!IsSegment(&element)) {
        return false;
    }
    spec = zeplib::CAxisPointSpec();
    const zeplib::CZCoordinate& start = element.previousHoral()->point();
    if (element.kind() == ElementKind::Straight) {
        zeplib::CMathLine::Kleinpunkt(start, element.point(), zeplib::CZLength(along), &spec);
    } else {
        zeplib::CMathCircle::Kleinpunkt(start, element.point(), zeplib::CZLength(element.endRadius()),
                                        zeplib::CZLength(along), &spec);
    }
    return true;
}

// The direction of travel of a segment at its start or at its end point.
bool DirectionAtEnd(const CHoralElement& element, bool atStart, zeplib::CZAzimuth& azimuth) {
    double along = 0.0;
    if (!atStart && element.kind() == ElementKind::Arc && IsSegment(&element)) {
        along = zeplib::CMathCircle::Length(element.previousHoral()->point(), element.point(),
                                            zeplib::CZLength(element.endRadius()))
                    .Double();
    }
    zeplib::CAxisPointSpec spec;
    if (!EvaluateSegment(element, along, spec)) {
        return false;
    }
    azimuth = spec.m_Azimuth;
    return true;
}

// The unit normal to the right of the direction of travel at the azimuth.
zeplib::CZCoordinate RightNormal(const zeplib::CZAzimuth& azimuth) {
    return zeplib::CZCoordinate(azimuth.Cos(), -azimuth.Sin());
}

// The component of v along the right normal at the azimuth.
double RightComponent(const zeplib::CZCoordinate& v, const zeplib::CZAzimuth& azimuth) {
    return v.East().Double() * azimuth.Cos() - v.North().Double() * azimuth.Sin();
}

bool IsClosed(const CPtrArray<CHoralElement*>& elements) {
    const CHoralElement* first = elements.elementAt(0);
    const CHoralElement* last = elements.elementAt(elements.size() - 1);
    return elements.size() >= 3 && first != nullptr && last != nullptr &&
           (last->point() - first->point()).Length().Double() <= kClosingGap;
}

// The segment that meets the element at the end where its foot was clamped (the start for
// BeforeStart, the end for BeyondEnd), and whether that segment starts there. A closed outline
// joins its last segment to its first at the start point; an open one has free ends.
const CHoralElement* SegmentMeetingAt(const CPtrArray<CHoralElement*>& elements, const CHoralElement& element,
                                      int result, bool& startsThere) {
    const CHoralElement* first = elements.elementAt(1);
    const CHoralElement* last = elements.elementAt(elements.size() - 1);
    const CHoralElement* other = nullptr;
    if (result == zeplib::TPointMathResult::BeyondEnd) {
        other = &element == last ? (IsClosed(elements) ? first : nullptr)
                                 : static_cast<const CHoralElement*>(element.next());
        startsThere = true;
    } else {
        other = &element == first ? (IsClosed(elements) ? last : nullptr) : element.previousHoral();
        startsThere = false;
    }
    return IsSegment(other) ? other : nullptr;
}

// The signed offset of a foot clamped to a segment end: the distance with the side of p. Where p
// lies on the segment's tangent through that end, the segment's own normal cannot tell the side,
// and the segment meeting it there decides.
double ClampedOffset(const CPtrArray<CHoralElement*>& elements, const CHoralElement& element, int result,
                     const zeplib::CZCoordinate& p, const zeplib::CZCoordinate& end, double component) {
    const zeplib::CZCoordinate d = p - end;
    const double distance = d.Length().Double();
    bool startsThere = false;
    zeplib::CZAzimuth direction;
    if (std::fabs(component) <= kOnTangentShare * distance) {
        const CHoralElement* other = SegmentMeetingAt(elements, element, result, startsThere);
        if (other != nullptr && DirectionAtEnd(*other, startsThere, direction)) {
            component = RightComponent(d, direction);
        }
    }
    return component < 0.0 ? -distance : distance;
}

} // namespace

namespace {

// The foot of p on one element with its result; its distance from p is kNoFootYet when the element
// gives no foot (an end point stands in for a clamped one).
struct ElementFoot {
    zeplib::CAxisPointSpec foot;
    zeplib::CZLength offset;
    int result = zeplib::TPointMathResult::NoResult;
    double distance = kNoFootYet;
};

ElementFoot FootOn(const CHoralElement& element, const zeplib::CZCoordinate& p) {
    ElementFoot f;
    f.result = element.foot(p, f.foot, f.offset);
    if (f.result == zeplib::TPointMathResult::OnElement ||
        f.result == zeplib::TPointMathResult::BeforeStart ||
        f.result == zeplib::TPointMathResult::BeyondEnd) {
        f.distance = (p - f.foot.m_Coordinate).Length().Double();
    }
    return f;
}

} // namespace

namespace {

// The nearest foot on the elements, passing over those that skip(i, limit) shows to hold no foot
// nearer than the limit. The foot on the element likely(), one that may well be the nearest, gives
// a distance that the nearest foot does not exceed: elements farther than it are passed over in
// the walk below, which keeps the element order and so the choice among equally near feet.
template <class Likely, class Skip>
CHoralElement* NearestPassingOver(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                                  ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset, Likely likely,
                                  Skip skip) {
    const int count = elements.size();
    const int first = likely();
    const CHoralElement* likelyElement = first > 0 ? elements.elementAt(first) : nullptr;
    ElementFoot likelyFoot;
    double reach = kNoFootYet;
    if (likelyElement != nullptr) {
        likelyFoot = FootOn(*likelyElement, p);
        if (likelyFoot.distance < reach) {
            reach = likelyFoot.distance;
        }
    }
    CHoralElement* found = nullptr;
    double nearest = kNoFootYet;
    for (int i = 1; i < count; ++i) {
        CHoralElement* element = elements.elementAt(i);
        if (element == nullptr || element->kind() == ElementKind::NoGeometry) {
            continue;
        }
        // Every foot of the element, an end point standing in for a clamped one, lies at least
        // its bound away; only a strictly nearer foot replaces the one found.
        if (skip(i, std::min(reach, nearest))) {
            continue;
        }
        const ElementFoot f = element == likelyElement ? likelyFoot : FootOn(*element, p);
        if (!(f.distance < nearest)) {
            continue;
        }
        nearest = f.distance;
        found = element;
        tp.m_AxisPoint.m_AxisPointSpec = f.foot;
        offset = f.result == zeplib::TPointMathResult::OnElement
                     ? f.offset
                     : zeplib::CZLength(ClampedOffset(elements, *element, f.result, p, f.foot.m_Coordinate,
                                                      f.offset.Double()));
    }
    return found;
}

// The element of index i if a search evaluates it.
bool Searched(const CPtrArray<CHoralElement*>& elements, int i) {
    const CHoralElement* element = elements.elementAt(i);
    return element != nullptr && element->kind() != ElementKind::NoGeometry;
}

// The squared distance of (px, py) from the box (min x, min y, max x, max y); infinite from a
// box whose minima are infinite.
double BoxDistanceSquared(const double* box, double px, double py) {
    const double dx = std::max(std::max(box[0] - px, px - box[2]), 0.0);
    const double dy = std::max(std::max(box[1] - py, py - box[3]), 0.0);
    return dx * dx + dy * dy;
}

} // namespace

CHoralElement* nearestElement(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                              ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset, bool skipByBound) {
    const double px = p.X().Double(), py = p.Y().Double();
    const auto bound = [&elements, px, py](int i) {
        return elements.elementAt(i)->footBound().anyFoot(px, py);
    };
    // The element of the smallest bound.
    const auto smallest = [&]() {
        int at = -1;
        double least = kNoFootYet;
        for (int i = 1; i < elements.size(); ++i) {
            if (Searched(elements, i) && bound(i) < least) {
                least = bound(i);
                at = i;
            }
        }
        return at;
    };
    const auto firstSearched = [&elements]() {
        for (int i = 1; i < elements.size(); ++i) {
            if (Searched(elements, i)) {
                return i;
            }
        }
        return -1;
    };
    if (!skipByBound) {
        return NearestPassingOver(elements, p, tp, offset, firstSearched, [](int, double) { return false; });
    }
    return NearestPassingOver(elements, p, tp, offset, smallest,
                              [&bound](int i, double limit) { return bound(i) > limit; });
}

CHoralElement* CProfileContour::nearest(const zeplib::CZCoordinate& p, ORXApplications::CTunnelPoint& tp,
                                        zeplib::CZLength& offset) const {
    const int count = elementCount();
    constexpr double kNowhere = std::numeric_limits<double>::infinity();
    if (m_bBoundsDue) {
        m_Bounds.assign(static_cast<std::size_t>(count), CFootBound());
        // Per element its box and an arc's centre box; an element that is not searched has boxes
        // infinitely far, an unbounded one a box that holds every point.
        m_Boxes.assign(8 * static_cast<std::size_t>(count), 0.0);
        for (int i = 0; i < count; ++i) {
            double* box = &m_Boxes[8 * static_cast<std::size_t>(i)];
            std::fill(box, box + 8, kNowhere);
            box[2] = box[3] = box[6] = box[7] = -kNowhere;
            if (i == 0 || !Searched(m_Elements, i)) {
                continue;
            }
            CFootBound& bound = m_Bounds[static_cast<std::size_t>(i)];
            bound = CFootBound::of(*m_Elements.elementAt(i));
            if (!bound.box(box[0], box[1], box[2], box[3])) {
                box[0] = box[1] = -kNowhere;
                box[2] = box[3] = kNowhere;
            }
            bound.centreBox(box[4], box[5], box[6], box[7]);
        }
        m_BoxDistances.assign(static_cast<std::size_t>(count), kNowhere);
        m_bBoundsDue = false;
    }
    const double px = p.X().Double(), py = p.Y().Double();
    // First the element whose boxes are nearest (the first of equals); then every element whose
    // boxes lie within the limit and whose bound does not exceed it. Boxes by their squared
    // distances.
    const auto nearestBox = [&]() {
        int at = -1;
        double least = kNowhere;
        for (int i = 1; i < count; ++i) {
            const double* box = &m_Boxes[8 * static_cast<std::size_t>(i)];
            const double d = std::min(BoxDistanceSquared(box, px, py), BoxDistanceSquared(box + 4, px, py));
            m_BoxDistances[static_cast<std::size_t>(i)] = d;
            if (d < least) {
                least = d;
                at = i;
            }
        }
        return at;
    };
    const auto skip = [&](int i, double limit) {
        return m_BoxDistances[static_cast<std::size_t>(i)] > limit * limit ||
               m_Bounds[static_cast<std::size_t>(i)].anyFoot(px, py) > limit;
    };
    return NearestPassingOver(m_Elements, p, tp, offset, nearestBox, skip);
}

CHoralElement* contourPointAt(const CPtrArray<CHoralElement*>& elements, double s,
                              zeplib::CAxisPointSpec& spec) {
    const int count = elements.size();
    if (count < 2 || !(s >= elements.elementAt(0)->stationing()) ||
        !(s <= elements.elementAt(count - 1)->stationing())) {
        return nullptr;
    }
    for (int i = 1; i < count; ++i) {
        CHoralElement* element = elements.elementAt(i);
        if (element->stationing() < s) {
            continue;
        }
        const CHoralElement* start = element->previousHoral();
        zeplib::CAxisPointSpec point;
        if (start == nullptr || !EvaluateSegment(*element, s - start->stationing(), point)) {
            return nullptr;
        }
        point.m_Length = zeplib::CZLength(s);
        spec = point;
        return element;
    }
    return nullptr;
}

CHoralElement* contourNormalAt(const CPtrArray<CHoralElement*>& elements, double s,
                               zeplib::CZCoordinate& normal) {
    const int count = elements.size();
    if (count < 2 || !(s >= elements.elementAt(0)->stationing())) {
        return nullptr;
    }
    CHoralElement* element = elements.elementAt(count - 1);
    bool atVertex = false;
    for (int i = 1; i < count; ++i) {
        CHoralElement* candidate = elements.elementAt(i);
        if (std::fabs(s - candidate->stationing()) < kVertexReach) {
            element = candidate;
            atVertex = true;
            break;
        }
        if (s <= candidate->stationing()) {
            element = candidate;
            break;
        }
    }
    const CHoralElement* start = element->previousHoral();
    zeplib::CAxisPointSpec here;
    if (start == nullptr || !EvaluateSegment(*element, s - start->stationing(), here)) {
        return nullptr;
    }
    zeplib::CZCoordinate direction = RightNormal(here.m_Azimuth);
    if (atVertex) {
        const CHoralElement* following = element->next() != nullptr
                                             ? static_cast<const CHoralElement*>(element->next())
                                             : elements.elementAt(1);
        zeplib::CAxisPointSpec there;
        if (!EvaluateSegment(*following, s - element->stationing(), there)) {
            return nullptr;
        }
        const zeplib::CZCoordinate sum = direction + RightNormal(there.m_Azimuth);
        // At a hairpin the two normals cancel; the element's own normal stands.
        const double length = sum.Length().Double();
        if (length >= kCancelledNormals) {
            direction = sum * (1.0 / length);
        }
    }
    normal = direction;
    return element;
}

bool CProfileContour::projectPoint(ORXApplications::CTunnelPoint& tp) const {
    ORXApplications::CTunnelPoint scratch;
    zeplib::CZLength offset;
    const zeplib::CZCoordinate p = tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate;
    if (nearest(p, scratch, offset) == nullptr) {
        return false;
    }
    // Positive to the right of the running direction: outside on an anticlockwise outline.
    const double distance = isClockwise() ? -offset.Double() : offset.Double();
    const zeplib::CAxisPointSpec& foot = scratch.m_AxisPoint.m_AxisPointSpec;
    tp.m_ProfileDistance = zeplib::CZLength(distance);
    tp.m_DeroledDistance = foot.m_Length;
    tp.m_bProfileValid = true;
    tp.m_AxisPoint.m_AxisPointSpec = foot;
    tp.m_AxisPoint.m_bAxisValid = true;
    return true;
}

bool CProfileContour::pointAtStationing(ORXApplications::CTunnelPoint& tp) const {
    zeplib::CAxisPointSpec spec;
    if (contourPointAt(m_Elements, tp.m_AxisPoint.m_AxisPointSpec.m_Length.Double(), spec) == nullptr) {
        return false;
    }
    tp.m_AxisPoint.m_AxisPointSpec = spec;
    return true;
}

bool CProfileContour::offsetPoint(const zeplib::CZCoordinate& p, double offset,
                                  zeplib::CZCoordinate& result) const {
    ORXApplications::CTunnelPoint scratch;
    zeplib::CZLength footOffset;
    if (nearest(p, scratch, footOffset) == nullptr) {
        return false;
    }
    zeplib::CZCoordinate normal;
    if (contourNormalAt(m_Elements, scratch.m_AxisPoint.m_AxisPointSpec.m_Length.Double(), normal) ==
        nullptr) {
        return false;
    }
    // The right normal points outwards on an anticlockwise outline, inwards on a clockwise one.
    if (isClockwise()) {
        normal = normal * -1.0;
    }
    result = p + normal * offset;
    return true;
}

std::vector<zeplib::CZCoordinate>
CProfileContour::intersectionsWithLine(const zeplib::CZCoordinate& a, const zeplib::CZCoordinate& b) const {
    std::vector<zeplib::CZCoordinate> crossings;
    for (int i = 0; i + 1 < elementCount(); ++i) {
        const CHoralElement* start = m_Elements.elementAt(i);
        const CHoralElement* segment = m_Elements.elementAt(i + 1);
        zeplib::CZCoordinate first, second;
        if (segment->kind() == ElementKind::Straight) {
            if (zeplib::CMathLine::IntLineLineSegment(a, b, start->point(), segment->point(), &first) ==
                zeplib::TIntersectionResult::OneIntersection) {
                crossings.push_back(first);
            }
        } else if (segment->kind() == ElementKind::Arc) {
            const int result = zeplib::CMathCircle::IntLineCircleSegment(
                a, b, start->point(), segment->point(), zeplib::CZLength(segment->endRadius()), &first,
                &second);
            if (result == zeplib::TIntersectionResult::OneIntersection ||
                result == zeplib::TIntersectionResult::Tangent) {
                crossings.push_back(first);
            } else if (result == zeplib::TIntersectionResult::TwoIntersections) {
                crossings.push_back(first);
                crossings.push_back(second);
            }
        }
    }
    return crossings;
}

CProfileContour::CProfileContour()
    : m_bClockwise(true), m_bOrientationDue(false), m_nNumber(0), m_bFlag1(false), m_bFlag2(false),
      m_dValue(0.0), m_bBoundsDue(true) {}

CProfileContour::~CProfileContour() = default;

bool CProfileContour::addElement(CHoralElement* element) {
    if (element == nullptr) {
        return false;
    }
    m_Elements.add(element);
    m_bBoundsDue = true;
    return true;
}

void CProfileContour::clearElements() {
    // An update with fewer than three elements keeps the orientation of the outline before it.
    settleOrientation();
    m_Elements.removeAll();
    m_bBoundsDue = true;
}

bool CProfileContour::isClockwise() const {
    settleOrientation();
    return m_bClockwise;
}

void CProfileContour::settleOrientation() const {
    if (m_bOrientationDue) {
        m_bClockwise = orientationSum() > 0.0;
        m_bOrientationDue = false;
    }
}

void CProfileContour::update() {
    SortAndLink(m_Elements);
    m_bBoundsDue = true;
    if (elementCount() >= 3) {
        m_bOrientationDue = true;
    }
}

// The vertices are the element points in order, with every arc's midpoint between its ends, so a
// crown arc over a flat invert (whose chord runs straight back along the invert) still turns by
// its true sense. The last turn, at the end point, goes into the first segment again: on a closed
// outline every vertex is counted once and the sum is +2pi clockwise, -2pi anticlockwise.
double CProfileContour::orientationSum() const {
    std::vector<zeplib::CZCoordinate> vertices;
    for (const CHoralElement* element : m_Elements.m_VECTOR) {
        if (element == nullptr) {
            continue;
        }
        const CAxisElement* previous = element->previous();
        zeplib::CZCoordinate midpoint;
        if (element->kind() == ElementKind::Arc && previous != nullptr &&
            ArcMidpoint(static_cast<const CHoralElement*>(previous)->point(), element->point(),
                        element->endRadius(), midpoint)) {
            vertices.push_back(midpoint);
        }
        vertices.push_back(element->point());
    }
    double sum = 0.0;
    const std::size_t last = vertices.size() - 1;
    for (std::size_t i = 0; i + 1 <= last; ++i) {
        const zeplib::CZCoordinate& following = i + 1 == last ? vertices[1] : vertices[i + 2];
        sum += turningAngle(vertices[i], vertices[i + 1], following);
    }
    return sum;
}

double CProfileContour::turningAngle(const zeplib::CZCoordinate& a, const zeplib::CZCoordinate& b,
                                     const zeplib::CZCoordinate& c) {
    double turn = (c - b).Azimuth().Double() - (b - a).Azimuth().Double();
    if (turn > kPi) {
        turn -= kTwoPi;
    } else if (turn < -kPi) {
        turn += kTwoPi;
    }
    return turn;
}

bool CProfileContour::compareNumAsc(CArrayElement* other) {
    const CProfileContour* contour = AsContour(other);
    return contour == nullptr || m_nNumber < contour->m_nNumber;
}

bool CProfileContour::compareNumDesc(CArrayElement* other) {
    const CProfileContour* contour = AsContour(other);
    return contour == nullptr || m_nNumber > contour->m_nNumber;
}

} // namespace Calculations
} // namespace ORX
