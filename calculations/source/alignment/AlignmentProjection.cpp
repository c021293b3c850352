/*
 * Evaluates an alignment model at a stationing and, in the other direction, projects a point onto
 * its horizontal chain. The lookups for plan point, height and transverse slope find the element
 * that ends at or after the stationing and compute between it and its predecessor, so the model
 * must have been updated. A projection either searches the whole chain or walks from the element
 * where the last one ended; that element is kept in the model and links one call to the next.
 * Outside their chain the point and height lookups fail, whereas the transverse slope reports zero
 * and succeeds.
 */
#include "alignment/AlignmentProjection.h"

#include "MathCbcParabol.h"
#include "MathCircle.h"
#include "MathClothoid.h"
#include "MathHalfSin.h"
#include "MathLine.h"
#include "MathLongProfCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ORX {
namespace Calculations {

namespace {

// Two grade points closer in stationing than this (the smallest normal float) have no grade.
constexpr double kNoGradeLength = 1.1754943508222875e-38;

// The point on a transition element at the absolute stationing s, through its record.
template <class Transition>
void TransitionPointAt(const CHoralElement& element, const zeplib::CZLength& s,
                       zeplib::CAxisPointSpec& spec) {
    // The record is filled from the element itself, so s is passed as the absolute stationing, not
    // as a distance from the element's start.
    zeplib::CAxisComplexSpec record;
    element.toComplexSpec(record);
    Transition::Kleinpunkt(record, s, &spec);
}

// No sends the caller on to the straight grade, while Failed ends the whole lookup.
enum class OnCurve { No, Evaluated, Failed };

// The height and slope on the rounding at e between prev and next, when s lies between its tangent
// points.
OnCurve RoundingHeightAt(const CVeralElement& prev, const CVeralElement& e, const CVeralElement& next,
                         double s, zeplib::CZLength& height, zeplib::CZSlope& slope) {
    zeplib::CZCoordinate t1, t2;
    zeplib::CZLength length;
    if (!RoundingTangentPoints(prev, e, next, t1, t2, length)) {
        return OnCurve::Failed;
    }
    double s1 = t1.East().Double();
    double s2 = t2.East().Double();
    // Puts the tangent points in ascending order, since the interval test below would otherwise
    // never hold.
    if (s1 > s2) {
        std::swap(s1, s2);
    }
    if (!(s1 <= s && s <= s2)) {
        return OnCurve::No;
    }
    const zeplib::CZLength R(e.roundingValue());
    const zeplib::CZLength at(s);
    const bool ok = e.isParabolic()
                        ? zeplib::CMathLongProfCurve::calcLengthAndSlopeOfParabolAt(
                              prev.gradePoint(), e.gradePoint(), next.gradePoint(), R, at, height, slope)
                        : zeplib::CMathLongProfCurve::calcSlopeAndLengthOfCircleAt(
                              prev.gradePoint(), e.gradePoint(), next.gradePoint(), R, at, height, slope);
    return ok ? OnCurve::Evaluated : OnCurve::Failed;
}

} // namespace

bool horizontalPointAt(const CAlignmentModel& model, const zeplib::CZLength& s,
                       zeplib::CAxisPointSpec& spec) {
    const int count = model.horizontalCount();
    const double stationing = s.Double();
    // NaN passes this comparison, but firstHorizontalFrom answers it with the count, so the null
    // test below refuses it.
    if (count == 0 || stationing < model.horizontalAt(0)->stationing()) {
        return false;
    }
    // The first element (index >= 1) whose stationing is not below s.
    const CHoralElement* e = model.horizontalAt(model.firstHorizontalFrom(1, stationing));
    // Null means s lies beyond the last element. The predecessor is needed because an element
    // stores only its end point.
    if (e == nullptr || e->previousHoral() == nullptr) {
        return false;
    }
    const CHoralElement& start = *e->previousHoral();
    // On an element from 100 to 150, stationing 120 becomes 20.
    const zeplib::CZLength along(stationing - start.stationing());
    switch (e->kind()) {
        case ElementKind::Straight:
            zeplib::CMathLine::Kleinpunkt(start.point(), e->point(), along, &spec);
            // The calculation was given only the distance along the element, so the absolute
            // stationing is written afterwards.
            spec.m_Length = s;
            break;
        case ElementKind::Arc:
            zeplib::CMathCircle::Kleinpunkt(start.point(), e->point(), zeplib::CZLength(e->endRadius()),
                                            along, &spec);
            spec.m_Length = s;
            break;
        case ElementKind::Clothoid:
            TransitionPointAt<zeplib::CMathClothoid>(*e, s, spec);
            break;
        case ElementKind::CubicParabola:
            TransitionPointAt<zeplib::CMathCbcParabol>(*e, s, spec);
            break;
        case ElementKind::HalfSine:
            TransitionPointAt<zeplib::CMathHalfSin>(*e, s, spec);
            break;
        default:
            return false;
    }
    return true;
}

bool heightAndSlopeAt(const CAlignmentModel& model, const zeplib::CZLength& s, zeplib::CZLength& height,
                      zeplib::CZSlope& slope) {
    const int count = model.verticalCount();
    const double stationing = s.Double();
    // The negated comparison refuses NaN as well.
    if (count < 2 || !(stationing >= model.verticalAt(0)->stationing()) ||
        stationing > model.verticalAt(count - 1)->stationing()) {
        return false;
    }
    // On a chain that ascends, the elements before the one ahead of the first whose stationing is
    // not below s end before s, with the grade that follows them: the walk starts there.
    const int first = model.verticalAscends() ? std::max(1, model.firstVerticalFrom(2, stationing) - 1) : 1;
    // With stationings 0, 100, 200, 300 and s = 250 the search finds index 3 and the walk starts
    // at 2, so a rounding at 200 that reaches past 250 is tried before the grade from 200 to 300.
    for (int i = first; i < count; ++i) {
        const CVeralElement& prev = *model.verticalAt(i - 1);
        const CVeralElement& e = *model.verticalAt(i);
        const CVeralElement* next = model.verticalAt(i + 1);
        // Beyond the next point (and this one) neither the rounding nor the grade holds s.
        if (next != nullptr && stationing > next->stationing() && stationing > e.stationing()) {
            continue;
        }
        if (e.isRounded() && next != nullptr && !RoundsNothing(prev, e, *next)) {
            // Reached only if s is beyond the next point but not beyond this one, which cannot
            // happen on an ascending chain.
            if (stationing > next->stationing()) {
                continue;
            }
            const OnCurve onCurve = RoundingHeightAt(prev, e, *next, stationing, height, slope);
            // A failed rounding is not replaced by the straight grade, which would give a height
            // off the curve.
            if (onCurve != OnCurve::No) {
                return onCurve == OnCurve::Evaluated;
            }
        }
        if (prev.stationing() <= stationing && stationing <= e.stationing()) {
            const double length = std::fabs(e.stationing() - prev.stationing());
            // Two points at one stationing would otherwise lead to a division by zero.
            if (length < kNoGradeLength) {
                return false;
            }
            const double grade = (e.height() - prev.height()) / length;
            slope = zeplib::CZSlopePercent(grade * 100.0);
            // From height 50 at 100 to height 52 at 200 the grade is 0.02, so stationing 150 gives
            // 2 percent and height 51.
            height = zeplib::CZLength(prev.height() + std::fabs(stationing - prev.stationing()) * grade);
            return true;
        }
    }
    return false;
}

bool transSlopeAtStationing(const CAlignmentModel& model, const zeplib::CZLength& s, zeplib::CZSlope& slope) {
    // Set first, so that an empty chain, a stationing outside it or NaN all yield zero.
    slope = zeplib::CZSlope(0.0);
    const int count = model.transSlopeCount();
    const double stationing = s.Double();
    if (count == 0 || !(stationing >= model.transSlopeAt(0)->stationing())) {
        return true;
    }
    // Starting at index 1 guarantees the predecessor read in the loop.
    for (int i = model.firstTransSlopeFrom(1, stationing); i < count; ++i) {
        const CTransSlopeElement& e = *model.transSlopeAt(i);
        if (stationing <= e.stationing()) {
            const CTransSlopeElement& p = *model.transSlopeAt(i - 1);
            const double span = e.stationing() - p.stationing();
            // Two points at one stationing: the later one's value.
            const double t = span == 0.0 ? 1.0 : (stationing - p.stationing()) / span;
            // Values 2 at 100 and 4 at 200 give 3 percent at 150.
            slope = zeplib::CZSlopePercent(p.value() + (e.value() - p.value()) * std::fabs(t));
            return true;
        }
    }
    return true;
}

bool walkHorizontal(CAlignmentModel& model, const zeplib::CZCoordinate& p,
                    ORXApplications::CTunnelPoint& tp) {
    // Remembers which way the last step went, so that a reversal can be recognised.
    int state = zeplib::TPointMathResult::NoResult;
    CHoralElement* e = model.cachedElement();
    zeplib::CAxisPointSpec& spec = tp.m_AxisPoint.m_AxisPointSpec;
    while (e != nullptr) {
        // The walk has run off the front of the chain. The cached element is left as it was, so
        // the next unforced projection walks from it again.
        if (e->kind() == ElementKind::StartPoint) {
            return false;
        }
        // An element without geometry takes over the last result and is passed in the same
        // direction. If the walk begins on one, there is no direction yet and it ends below.
        int result = state;
        if (e->kind() != ElementKind::NoGeometry) {
            zeplib::CZLength offset;
            result = e->foot(p, spec, offset);
            // The X of the coordinate carries the offset from here on, even if the foot turns out
            // not to lie on this element.
            spec.m_Coordinate.X(offset);
        }
        if (result == zeplib::TPointMathResult::OnElement) {
            model.setCachedElement(e);
            return true;
        }
        if (result == zeplib::TPointMathResult::BeforeStart) {
            // The point is beyond the end of the previous element yet before the start of this
            // one, as at a bend. Accepting this element keeps the walk from going back and forth
            // between the two for ever.
            if (state == zeplib::TPointMathResult::BeyondEnd) {
                model.setCachedElement(e);
                return true;
            }
            state = result;
            e = static_cast<CHoralElement*>(e->previous());
        } else if (result == zeplib::TPointMathResult::BeyondEnd) {
            // The same case met while walking backwards.
            if (state == zeplib::TPointMathResult::BeforeStart) {
                model.setCachedElement(e);
                return true;
            }
            state = result;
            e = static_cast<CHoralElement*>(e->next());
        } else {
            break;
        }
    }
    // The walk left the chain or got an unusable result. Forgetting the element makes the next
    // projection search the whole chain.
    model.setCachedElement(nullptr);
    return false;
}

bool projectHorizontal(CAlignmentModel& model, const zeplib::CZCoordinate& p,
                       ORXApplications::CTunnelPoint& tp, bool forceSearch) {
    // A failed walk is not followed by a search in the same call; the caller gets false.
    if (model.cachedElement() != nullptr && !forceSearch) {
        return walkHorizontal(model, p, tp);
    }
    zeplib::CZLength offset;
    CHoralElement* found = searchFoot(model.horizontalElements(), model.footIndex(), p, tp, offset);
    tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate.X(offset);
    // Storing null after a failed search means the next call searches again instead of walking.
    model.setCachedElement(found);
    return found != nullptr;
}

} // namespace Calculations
} // namespace ORX
