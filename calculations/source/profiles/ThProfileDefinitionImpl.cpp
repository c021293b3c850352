/*
 * Builds a chain of straights and arcs as contour elements and answers questions about its
 * segments from them. addSegment checks its values, fits the radius, works out the running length
 * and only then appends; the first call also lays down the start point. The getters count segments
 * from 0 and read segment i between elements i and i + 1, so a segment starts where the one before
 * it ends. Both addSegment and reset finish with update() on the contour.
 */
#include "profiles/ThProfileDefinitionImpl.h"

#include "profiles/ProfileGeometry.h"

#include "MathCircle.h"
#include "MathLine.h"

#include <algorithm>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// A chord may exceed the diameter by this share (in the squares) through rounding alone; the
// circle computations take such an arc as the half circle.
constexpr double kHalfCircleSlack = 1e-9;

// Half the chord from a to b, computed as the circle computations compute it.
double HalfChord(const zeplib::CZCoordinate& a, const zeplib::CZCoordinate& b) {
    return ((b - a) / 2.0).Length().Double();
}

// The radius kept when it reaches over the half chord (up to rounding), else raised to it.
double ReachingRadius(double radius, double halfChord) {
    // The squares are compared, so the sign of the radius plays no part. With radius 5, a half
    // chord of 5.000000001 passes (25.00000001 against 25.000000025) and the radius stays 5.
    if (halfChord * halfChord <= radius * radius * (1.0 + kHalfCircleSlack)) {
        return radius;
    }
    // The sign of the radius is kept: radius -5 with half chord 6 becomes -6.
    return std::copysign(halfChord, radius);
}

} // namespace

ThProfileDefinitionImpl::ThProfileDefinitionImpl() : m_pModel(new CAlignmentModel()) {}

ThProfileDefinitionImpl::~ThProfileDefinitionImpl() = default;

bool ThProfileDefinitionImpl::addSegment(bool arc, double startX, double startY, double endX, double endY,
                                         double radius) {
    // All values are tested before the chain is touched, so a refused segment leaves it as it was.
    for (const double v : {startX, startY, endX, endY, radius}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    CProfileContour& chain = this->chain();
    const zeplib::CZCoordinate start(startX, startY);
    const zeplib::CZCoordinate end(endX, endY);
    // On an empty chain the index is -1, and the code counts on a null answer for it; null then
    // marks the first segment.
    const CHoralElement* last = chain.elementAt(chain.elementCount() - 1);
    // The segment's geometry starts at the previous end; its length comes from its given points.
    const zeplib::CZCoordinate& from = last != nullptr ? last->point() : start;
    arc = arc && radius != 0.0;
    double length = 0.0;
    if (arc) {
        // The given start may differ from the previous end, so the radius has to reach over both
        // chords. With previous end (0, 0), start (1, 0) and end (10, 0) the half chords are 5 and
        // 4.5, and a radius of 4.8 is raised to 5.
        radius = ReachingRadius(radius, std::max(HalfChord(start, end), HalfChord(from, end)));
        length = zeplib::CMathCircle::Length(start, end, zeplib::CZLength(radius)).Double();
    } else {
        radius = 0.0;
        length = zeplib::CMathLine::Length(start, end).Double();
    }
    const double stationing = (last != nullptr ? last->stationing() : 0.0) + length;
    // Finite coordinates can still overflow in the length or in the sum. The test stands before
    // the first addElement, so that a failure cannot leave a lone start point behind.
    if (!std::isfinite(stationing)) {
        return false;
    }
    if (last == nullptr) {
        auto* startPoint = new CHoralElement();
        startPoint->setKind(ElementKind::StartPoint);
        startPoint->point() = start;
        chain.addElement(startPoint);
    }
    auto* segment = new CHoralElement();
    segment->setKind(arc ? ElementKind::Arc : ElementKind::Straight);
    segment->setStationing(stationing);
    segment->point() = end;
    segment->setStartRadius(radius);
    segment->setEndRadius(radius);
    chain.addElement(segment);
    chain.update();
    return true;
}

void ThProfileDefinitionImpl::reset() {
    chain().clearElements();
    chain().update();
}

unsigned int ThProfileDefinitionImpl::segmentCount() const {
    const int count = contour().elementCount();
    // The start point is not a segment. An empty chain needs its own case, because -1 cast to
    // unsigned would become a huge count.
    return count > 0 ? static_cast<unsigned int>(count - 1) : 0u;
}

ProfilePoint ThProfileDefinitionImpl::segmentStart(unsigned int index) const {
    // An index past the end gives (0, 0), which a real point may also be, so callers should check
    // the index against the count.
    return index < segmentCount() ? ToProfilePoint(contour().elementAt(static_cast<int>(index))->point())
                                  : ProfilePoint(0.0, 0.0);
}

ProfilePoint ThProfileDefinitionImpl::segmentEnd(unsigned int index) const {
    return index < segmentCount() ? ToProfilePoint(contour().elementAt(static_cast<int>(index) + 1)->point())
                                  : ProfilePoint(0.0, 0.0);
}

double ThProfileDefinitionImpl::segmentRadius(unsigned int index) const {
    if (index >= segmentCount()) {
        return 0.0;
    }
    const CHoralElement* segment = contour().elementAt(static_cast<int>(index) + 1);
    return segment->kind() == ElementKind::Arc ? segment->startRadius() : 0.0;
}

double ThProfileDefinitionImpl::circumference() const {
    const unsigned int count = segmentCount();
    // Fewer than two segments count as no outline and give 0. Otherwise the lengths between the
    // stored points are added up, without a closing piece from the last end to the first start.
    // The sum can differ from the last stationing: straights (0, 0) to (10, 0) and (11, 0) to (20,
    // 0) give stationing 19 but a circumference of 20.
    if (count < 2) {
        return 0.0;
    }
    double sum = 0.0;
    for (unsigned int i = 0; i < count; ++i) {
        const zeplib::CZCoordinate start = ToCoordinate(segmentStart(i));
        const zeplib::CZCoordinate end = ToCoordinate(segmentEnd(i));
        const double radius = segmentRadius(i);
        sum += radius == 0.0 ? zeplib::CMathLine::Length(start, end).Double()
                             : zeplib::CMathCircle::Length(start, end, zeplib::CZLength(radius)).Double();
    }
    return sum;
}

} // namespace Calculations
} // namespace ORX
