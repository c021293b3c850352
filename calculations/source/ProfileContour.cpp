#include "ProfileContour.h"

#include "MathCircle.h"

#include <cmath>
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

} // namespace

CProfileContour::CProfileContour()
    : m_bClockwise(true), m_nNumber(0), m_bFlag1(false), m_bFlag2(false), m_dValue(0.0) {}

CProfileContour::~CProfileContour() = default;

bool CProfileContour::addElement(CHoralElement* element) {
    if (element == nullptr) {
        return false;
    }
    m_Elements.add(element);
    return true;
}

void CProfileContour::clearElements() {
    m_Elements.removeAll();
}

void CProfileContour::update() {
    SortAndLink(m_Elements);
    if (elementCount() >= 3) {
        m_bClockwise = orientationSum() > 0.0;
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
