/*
 * Converts between stationing (S) and tunnel metres (T), starting from a known pair S0, T0; W
 * tells whether T grows or falls with S. One direction adds up the 3D lengths between two
 * stationings, the other walks the elements from S0 until the wanted metres are used up. Straight
 * elements are scaled in proportion, while parts of curved ones are measured by
 * CMathLongProfCurve, which the way back has to invert by iteration. Elements must be in order of
 * rising stationing, because the first and the last are taken as the limits of the map.
 */
#include "MathStngMap2D3D.h"

#include "GeometryLimits.h"
#include "MathLongProfCurve.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

// --- Records ---------------------------------------------------------------------------------

CStngMap2D3DElement::CStngMap2D3DElement()
    : m_Start2D(0.0), m_End2D(0.0), m_Length3D(0.0), m_bCurved(false) {}

CStngMap2D3DElement::CStngMap2D3DElement(const CStngMap2D3DElement& other) = default;
CStngMap2D3DElement& CStngMap2D3DElement::operator=(const CStngMap2D3DElement& other) = default;
CStngMap2D3DElement::~CStngMap2D3DElement() = default;

// Describes the profile curve of a curved element, from which the length of a part of it is
// calculated. A fully covered element is counted with its m_Length3D instead.
CStngMapCurved3DDef::CStngMapCurved3DDef()
    : m_PointBefore(0.0, 0.0), m_PointPI(0.0, 0.0), m_PointAfter(0.0, 0.0), m_Radius(0.0),
      m_bParabola(false) {}

CStngMapCurved3DDef::CStngMapCurved3DDef(const CStngMapCurved3DDef& other) = default;
CStngMapCurved3DDef& CStngMapCurved3DDef::operator=(const CStngMapCurved3DDef& other) = default;
CStngMapCurved3DDef::~CStngMapCurved3DDef() = default;

IStngMap2D3DElements::IStngMap2D3DElements() = default;
IStngMap2D3DElements::IStngMap2D3DElements(const IStngMap2D3DElements&) = default;
IStngMap2D3DElements& IStngMap2D3DElements::operator=(const IStngMap2D3DElements&) = default;
IStngMap2D3DElements::~IStngMap2D3DElements() = default;

// --- Conversions -----------------------------------------------------------------------------

namespace {

// The inversion inside a curve stops when the curve length misses the wanted tunnel metres by
// less than this, and gives up after that many evaluations of the length.
constexpr double kInversionTolerance = 0.0001;
constexpr int kMaxEvaluations = 3001;

#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
// The calculation library's inversion starts no closer than this to a curve's end, and scales each
// correction by the cosine of the curve's slope (a Newton step: the curve length grows by
// 1 / cos per metre of stationing). The plain correction of the other build overshoots where the
// curve is steeper than 60 degrees.
constexpr double kGuessInset = 0.0001;
constexpr bool kSlopeScaledCorrection = true;
#else
constexpr double kGuessInset = 0.0;
constexpr bool kSlopeScaledCorrection = false;
#endif

using CurveLength = bool (*)(const CStngMapCurved3DDef&, CZLength, CZLength, CZLength&);
using CurveSlope = bool (*)(const CStngMapCurved3DDef&, CZLength, CZSlope&);

// Writes a finite result.
bool Finish(double value, double& result) {
    // On false the result keeps its old value. Both conversions write their output through here
    // alone, so a failed conversion leaves the caller's T or S unchanged.
    if (!std::isfinite(value)) {
        return false;
    }
    result = value;
    return true;
}

// The two conversions over one element source.
class MapWalk {
public:
    MapWalk(const IStngMap2D3DElements& source, CurveLength curveLength, CurveSlope curveSlope)
        : m_Source(source), m_CurveLength(curveLength), m_CurveSlope(curveSlope) {}

    bool to3D(double S0, double T0, bool W, double S, double& T) const;
    bool to2D(double S0, double T0, bool W, double T, double& S) const;

private:
    int count() const { return m_Source.getNumElements(); }
    bool fetch(int index, CStngMap2D3DElement& element) const { return m_Source.getElement(index, element); }
    // The tunnel metres of the element between the stationings a <= b, both within it.
    bool part(int index, const CStngMap2D3DElement& element, double a, double b, double& length) const;
    // Walks from the start element up (forward) or down the map until rest tunnel metres are used.
    bool walk(int startIndex, bool enteredFromOutside, double S0, double rest, bool forward, double& S) const;
    // The stationing in the curved element that lies rest tunnel metres from the stationing from,
    // above it (forward) or below it.
    bool invert(int index, const CStngMap2D3DElement& element, double from, double rest, bool forward,
                double& S) const;

    // Held by reference, so the source must outlive the walk; the public functions use a MapWalk
    // only within a single call.
    const IStngMap2D3DElements& m_Source;
    CurveLength m_CurveLength;
    // May be null when no slope is needed: to3D does not use it, and invert calls it only for the
    // slope-scaled correction.
    CurveSlope m_CurveSlope;
};

bool MapWalk::part(int index, const CStngMap2D3DElement& element, double a, double b, double& length) const {
    const double extent = std::fabs(element.m_End2D.Double() - element.m_Start2D.Double());
    // An element without extent in plan would divide by zero below, so it contributes no length
    // here.
    if (!(extent > kTinyMagnitude)) {
        length = 0.0;
        return true;
    }
    if (element.m_bCurved) {
        CStngMapCurved3DDef definition;
        CZLength curve;
        // The curve is measured between absolute stationings, not distances from the element's
        // start.
        if (!m_Source.getCurved3DDef(index, definition) ||
            !m_CurveLength(definition, CZLength(a), CZLength(b), curve)) {
            return false;
        }
        length = curve.Double();
        return true;
    }
    // Tunnel metres are spread evenly over a straight element: with 100 to 200 and a 3D length of
    // 101, the part from 100 to 150 gives 50 / 100 * 101 = 50.5.
    length = std::fabs(b - a) / extent * element.m_Length3D.Double();
    return true;
}

bool MapWalk::to3D(double S0, double T0, bool W, double S, double& T) const {
    // The sum is taken over an ascending range; sign remembers whether S lies above or below S0.
    double lo = S0, hi = S, sign = 1.0;
    if (S <= S0) {
        lo = S;
        hi = S0;
        sign = -1.0;
    }
    double sum = 0.0;
    bool throughElements = true;
    // Stretches before the first and after the last element count 1:1.
    CStngMap2D3DElement first, last;
    if (!fetch(0, first)) {
        return false;
    }
    const double firstStart = first.m_Start2D.Double();
    if (lo < firstStart) {
        if (hi < firstStart) {
            sum = hi - lo;
            throughElements = false;
        } else {
            sum = firstStart - lo;
            // The stretch in front is already in the sum, so the range is cut to the map to keep
            // it from counting twice. The upper end is treated alike.
            lo = firstStart;
        }
    }
    if (!fetch(count() - 1, last)) {
        return false;
    }
    const double lastEnd = last.m_End2D.Double();
    if (hi > lastEnd) {
        if (lo > lastEnd) {
            sum += hi - lo;
            throughElements = false;
        } else {
            sum += hi - lastEnd;
            hi = lastEnd;
        }
    }
    // Only elements add to the sum here, so stationing in a gap between two of them adds nothing.
    for (int i = 0; throughElements && i < count(); ++i) {
        CStngMap2D3DElement element;
        if (!fetch(i, element)) {
            return false;
        }
        const double start = element.m_Start2D.Double();
        const double end = element.m_End2D.Double();
        double add = 0.0;
        bool ok = true;
        // An element that starts inside the range counts whole or up to hi; one that holds lo
        // counts from lo. In the remaining cases the range misses the element and add stays 0.
        if (lo < start) {
            if (hi > end) {
                add = element.m_Length3D.Double(); // the whole element, curved or not
            } else if (hi >= start) {
                ok = part(i, element, start, hi, add);
            }
        } else if (lo <= end) {
            ok = part(i, element, lo, hi > end ? end : hi, add);
        }
        if (!ok) {
            return false;
        }
        sum += add;
    }
    // With one straight element from 100 to 200 of 3D length 101, S0 = 50, T0 = 1000 and S = 150,
    // the sum is 50 in front plus 50.5 inside. T becomes 1100.5 with W set and 899.5 without.
    return Finish(W ? T0 + sign * sum : T0 - sign * sum, T);
}

bool MapWalk::to2D(double S0, double T0, bool W, double T, double& S) const {
    double rest = std::fabs(T0 - T);
    // No distance to cover: S0 is the answer even where it lies in a gap, which the search further
    // down would refuse.
    if (rest == 0.0) {
        return Finish(S0, S);
    }
    // From here on forward means towards higher stationing, whatever way the tunnel metres run.
    bool forward = T0 <= T;
    if (!W) {
        forward = !forward;
    }
    const int lastIndex = count() - 1;
    CStngMap2D3DElement first, last;
    if (!fetch(0, first) || !fetch(lastIndex, last)) {
        return false;
    }
    const double firstStart = first.m_Start2D.Double();
    const double lastEnd = last.m_End2D.Double();

    int startIndex = -1;
    bool enteredFromOutside = false;
    if (S0 < firstStart) {
        if (!forward) {
            return Finish(S0 - rest, S);
        }
        if (S0 + rest <= firstStart) {
            return Finish(S0 + rest, S);
        }
        // The way up to the map is used up 1:1 and the walk gets what is left. With S0 = 50, a
        // first element starting at 100 and rest = 100.5, it enters there with 50.5 to go.
        rest -= firstStart - S0;
        startIndex = 0;
        enteredFromOutside = true;
    } else if (S0 > lastEnd) {
        if (forward) {
            return Finish(S0 + rest, S);
        }
        if (S0 - rest >= lastEnd) {
            return Finish(S0 - rest, S);
        }
        rest -= S0 - lastEnd;
        startIndex = lastIndex;
        enteredFromOutside = true;
    } else {
        for (int i = 0; i < count(); ++i) {
            CStngMap2D3DElement element;
            if (!fetch(i, element)) {
                return false;
            }
            // Both ends belong to the element, so S0 on a shared boundary is found in the lower
            // one. Going forward, that element then has nothing left to give and the walk moves on
            // to the next.
            if (element.m_Start2D.Double() <= S0 && S0 <= element.m_End2D.Double()) {
                startIndex = i;
                break;
            }
        }
        if (startIndex < 0) {
            return false; // S0 lies in a gap between elements
        }
    }
    return walk(startIndex, enteredFromOutside, S0, rest, forward, S);
}

bool MapWalk::walk(int startIndex, bool enteredFromOutside, double S0, double rest, bool forward,
                   double& S) const {
    const double direction = forward ? 1.0 : -1.0;
    for (int i = startIndex; forward ? i < count() : i >= 0; i += forward ? 1 : -1) {
        CStngMap2D3DElement element;
        if (!fetch(i, element)) {
            return false;
        }
        const double start = element.m_Start2D.Double();
        const double end = element.m_End2D.Double();
        const double length3D = element.m_Length3D.Double();
        // The walk counts from the element's end it enters by, or from S0 in the element holding it.
        double available = length3D;
        // Each element is entered at its own end, so a gap is jumped without using any tunnel
        // metres, which matches to3D.
        double from = forward ? start : end;
        // S0 lies inside this element, so only the part between S0 and the end ahead is available.
        if (i == startIndex && !enteredFromOutside) {
            if (!(forward ? part(i, element, S0, end, available) : part(i, element, start, S0, available))) {
                return false;
            }
            from = S0;
        }
        if (rest <= available) {
            // There are no metres to divide by, so the position stays where the element was
            // entered or at S0.
            if (!(length3D > kTinyMagnitude)) {
                return Finish(from, S);
            }
            if (!element.m_bCurved) {
                // The ratio refers to the whole element even when counting from S0, as its metres
                // are evenly spread. From 100 with rest 50.5, 3D length 101 and extent 100 this
                // gives 150, undoing the example in to3D.
                return Finish(from + direction * rest / length3D * (end - start), S);
            }
            return invert(i, element, from, rest, forward, S);
        }
        // The element is used up completely; the remainder is carried into the next one in walking
        // direction.
        rest -= available;
    }
    // Past the map the rest counts 1:1.
    CStngMap2D3DElement outermost;
    if (!fetch(forward ? count() - 1 : 0, outermost)) {
        return false;
    }
    return Finish(forward ? outermost.m_End2D.Double() + rest : outermost.m_Start2D.Double() - rest, S);
}

bool MapWalk::invert(int index, const CStngMap2D3DElement& element, double from, double rest, bool forward,
                     double& S) const {
    CStngMapCurved3DDef definition;
    if (!m_Source.getCurved3DDef(index, definition)) {
        return false;
    }
    // The first guess counts the tunnel metres as stationing, kept inside the element (and never
    // beyond the stationing counted from, which may itself lie within the inset of the end).
    double x = 0.0;
    if (forward) {
        x = from + rest;
        const double end = element.m_End2D.Double();
        if (x > end) {
            x = std::fmax(end - kGuessInset, from);
        }
    } else {
        x = from - rest;
        const double start = element.m_Start2D.Double();
        if (x < start) {
            x = std::fmin(start + kGuessInset, from);
        }
    }
    for (int evaluation = 0; evaluation < kMaxEvaluations; ++evaluation) {
        CZLength length;
        // The lower stationing goes first in both directions, so the order of from and x depends
        // on forward.
        const bool measured = forward ? m_CurveLength(definition, CZLength(from), CZLength(x), length)
                                      : m_CurveLength(definition, CZLength(x), CZLength(from), length);
        if (!measured) {
            return false;
        }
        // Positive when the trial stretch is too long, in which case x has to move back towards
        // from.
        const double miss = length.Double() - rest;
        if (std::fabs(miss) < kInversionTolerance) {
            // The distance is added to or taken from from as an absolute value, so the answer lies
            // on the walking side of it.
            return Finish(forward ? from + std::fabs(x - from) : from - std::fabs(from - x), S);
        }
        // The plain correction multiplies the error in x by about 1 - 1 / cos per pass. At 100
        // percent slope that is 1 - 1.414 = -0.414: x lands on the other side but closer. At 60
        // degrees the factor reaches -1 and the error no longer shrinks.
        double correction = miss;
        if (kSlopeScaledCorrection) {
            CZSlope slope;
            if (m_CurveSlope == nullptr || !m_CurveSlope(definition, CZLength(x), slope)) {
                return false;
            }
            correction = miss * std::cos(std::atan2(slope.UserValue(SLOPE_PERCENT), 100.0));
        }
        x = forward ? x - correction : x + correction;
    }
    // The evaluations ran out without meeting the tolerance; S is left alone rather than set to an
    // approximation.
    return false;
}

} // namespace

bool CMathStngMap2D3D::get3DTMFrom2DStng(const IStngMap2D3DElements* elements, double S0, double T0, bool W,
                                         double S, double& T) {
    // The walk fetches the first and the last element unconditionally, so an empty map has to be
    // turned away here.
    if (elements == nullptr || elements->getNumElements() < 1) {
        return false;
    }
    if (!AllFinite({S0, T0, S})) {
        return false;
    }
    return MapWalk(*elements, &get3DLengthForCurve, nullptr).to3D(S0, T0, W, S, T);
}

bool CMathStngMap2D3D::get2DStngFrom3DTM(const IStngMap2D3DElements* elements, double S0, double T0, bool W,
                                         double T, double& S) {
    if (elements == nullptr || elements->getNumElements() < 1) {
        return false;
    }
    if (!AllFinite({S0, T0, T})) {
        return false;
    }
#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
    const CurveSlope curveSlope = &getSlopeForCurve;
#else
    // The correction is not scaled by the slope in this build, so invert does not look at the
    // pointer.
    const CurveSlope curveSlope = nullptr;
#endif
    return MapWalk(*elements, &get3DLengthForCurve, curveSlope).to2D(S0, T0, W, T, S);
}

bool CMathStngMap2D3D::get3DLengthForCurve(const CStngMapCurved3DDef& definition, CZLength start,
                                           CZLength end, CZLength& length) {
    // The flag picks the curve formula; both take the same points, radius and limits. The
    // signature has to stay that of CurveLength, since MapWalk calls this through a pointer.
    if (definition.m_bParabola) {
        return CMathLongProfCurve::calcParabolLengthBetween(definition.m_PointBefore, definition.m_PointPI,
                                                            definition.m_PointAfter, definition.m_Radius,
                                                            start, end, length);
    }
    return CMathLongProfCurve::calcCircleLengthBetween(definition.m_PointBefore, definition.m_PointPI,
                                                       definition.m_PointAfter, definition.m_Radius, start,
                                                       end, length);
}

#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
bool CMathStngMap2D3D::getSlopeForCurve(const CStngMapCurved3DDef& definition, CZLength stationing,
                                        CZSlope& slope) {
    // The profile functions deliver height and slope together; the height is dropped here.
    CZLength height;
    if (definition.m_bParabola) {
        return CMathLongProfCurve::calcLengthAndSlopeOfParabolAt(
            definition.m_PointBefore, definition.m_PointPI, definition.m_PointAfter, definition.m_Radius,
            stationing, height, slope);
    }
    return CMathLongProfCurve::calcSlopeAndLengthOfCircleAt(definition.m_PointBefore, definition.m_PointPI,
                                                            definition.m_PointAfter, definition.m_Radius,
                                                            stationing, height, slope);
}
#endif

CMathStngMap2D3D& CMathStngMap2D3D::operator=(const CMathStngMap2D3D&) = default;

ZEPLIB_NAMESPACE_END
