#include "MathCircle.h"

#include "MathLine.h"
#include "MathTriangle.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

namespace {

// A chord may exceed the diameter by this share of R^2 (in the squares) through rounding alone;
// such an arc is the half circle.
constexpr double kHalfCircleSlack = 1e-9;

#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
// The calculation library's projections accept a foot up to half a millimetre before the start or
// beyond the end of a left-hand arc (R <= 0), so a point measured on the tangent just past the end
// still projects onto the arc.
constexpr double kLeftHandEndSlack = 0.0005;
#else
constexpr double kLeftHandEndSlack = 0.0;
#endif

// The direction of travel at the radial azimuth: a quarter turn clockwise on a right-hand arc,
// anticlockwise on a left-hand one.
CZAzimuth Tangent(const CZAngle& radial, bool leftHand) {
    return leftHand ? CZAzimuth(radial - CZAngle(CZPidiv2)) : CZAzimuth(radial + CZAngle(CZPidiv2));
}

// The output, or a scratch value when the caller passed none.
CZCoordinate& Target(CZCoordinate* out, CZCoordinate& scratch) {
    return out != nullptr ? *out : scratch;
}

// Whether the radial azimuth z lies on the arc that runs clockwise from lo to hi, ends included.
bool OnArc(double z, double lo, double hi) {
    if (hi - lo > 0.0) {
        return lo <= z && z <= hi;
    }
    return z <= hi || z >= lo; // the arc passes north
}

// The angle from a foot's radial azimuth to an end of the arc, folded into 0 to 2pi, for an arc of
// the given sweep. A foot just past that end (by rounding, or within the end slack) would fold to
// nearly a full turn and put its length a whole circle away; it gets the small negative angle it
// is, so its length stays next to that end.
double AngleToEnd(const CZAngle& angle, double sweep) {
    const double d = angle.Double();
    return d > CZPi + sweep / 2.0 ? d - CZPimul2 : d;
}

} // namespace

CZCoordinate CMathCircle::Center(const CZCoordinate& a, const CZCoordinate& b, const CZLength& R) {
    const CZCoordinate h = (b - a) / 2.0;
    const CZLength halfChord = h.Length();
    if (halfChord == 0.0) {
        return a;
    }
    // The distance of the centre from the chord. A half chord longer than |R| has no centre
    // (NaN), unless the excess is rounding.
    const double r = R.Double();
    const double radicand = r * r - halfChord.Double() * halfChord.Double();
    double k = 0.0;
    if (!(radicand < 0.0 && radicand >= -kHalfCircleSlack * r * r)) {
        k = CMathPTriangle::CfromCH(halfChord, R).Double();
    }
    if (R > 0.0) {
        k = -k;
    }
    return a + h + h.Normal() * (k / halfChord.Double());
}

void CMathCircle::Kleinpunkt(const CZCoordinate& a, const CZCoordinate& b, const CZLength& R,
                             const CZLength& length, CAxisPointSpec* out) {
    if (out == nullptr) {
        return;
    }
    const CZLength radius(R);
    const CZCoordinate centre = Center(a, b, radius);
    CZCoordinate v = a - centre;
    if (radius != 0.0) {
        v.Rotate(CZAngle(-length.Double() / radius.Double()));
    }
    out->m_Azimuth = Tangent(v.Azimuth(), radius < 0.0);
    out->m_Coordinate = centre + v;
    out->m_Radius = radius;
}

CZLength CMathCircle::Length(const CZCoordinate& a, const CZCoordinate& b, const CZLength& R) {
    const CZCoordinate centre = Center(a, b, R);
    const CZAzimuth a1 = (a - centre).Azimuth();
    const CZAzimuth a2 = (b - centre).Azimuth();
    const CZAngle sweep = R > 0.0 ? a2 - a1 : a1 - a2;
    return CZLength(sweep.Double() * std::fabs(R.Double()));
}

TPointMathResult::Type CMathCircle::Lot(const CZCoordinate& a, const CZCoordinate& b, const CZLength& R,
                                        const CZCoordinate& p, CAxisPointSpec* out) {
    // Copies, as the inputs may be members of the output.
    const CZCoordinate start(a), end(b), point(p);
    const CZLength radius(R);
    CAxisPointSpec scratch;
    CAxisPointSpec& foot = out != nullptr ? *out : scratch;

    const CZCoordinate centre = Center(start, end, radius);
    const CZAzimuth a1 = (start - centre).Azimuth();
    const CZAzimuth a2 = (end - centre).Azimuth();
    const CZAzimuth ap = (point - centre).Azimuth();
    // Components of p - a and p - b along the clockwise tangents at a and b.
    const double alongAtStart = CZCoordinate(point - start).Rotate(a1).East().Double();
    const double alongAtEnd = CZCoordinate(point - end).Rotate(a2).East().Double();
    const double absR = std::fabs(radius.Double());

    foot.m_Radius = radius;
    if (radius > 0.0) {
        const double sweep = (a2 - a1).Double();
        const double full = absR * sweep;
        foot.m_Length = full - absR * AngleToEnd(a2 - ap, sweep);
        foot.m_Azimuth = Tangent(ap, false);
        if (alongAtStart < 0.0) {
            foot.m_Coordinate = start;
            foot.m_Azimuth = Tangent(a1, false);
            foot.m_Length = 0.0;
            return TPointMathResult::BeforeStart;
        }
        if (alongAtEnd > 0.0) {
            foot.m_Coordinate = end;
            foot.m_Azimuth = Tangent(a2, false);
            foot.m_Length = full;
            return TPointMathResult::BeyondEnd;
        }
    } else {
        const double sweep = (a1 - a2).Double();
        const double full = absR * sweep;
        foot.m_Length = absR * AngleToEnd(a1 - ap, sweep);
        foot.m_Azimuth = Tangent(ap, true);
        if (alongAtStart > kLeftHandEndSlack) {
            foot.m_Coordinate = start;
            foot.m_Azimuth = Tangent(a1, true);
            foot.m_Length = 0.0;
            return TPointMathResult::BeforeStart;
        }
        if (alongAtEnd < -kLeftHandEndSlack) {
            foot.m_Coordinate = end;
            foot.m_Azimuth = Tangent(a2, true);
            foot.m_Length = full;
            return TPointMathResult::BeyondEnd;
        }
    }
    foot.m_Coordinate = centre + CZCoordinate(absR * ap.Sin(), absR * ap.Cos());
    return TPointMathResult::OnElement;
}

bool CMathCircle::EndPointAndEndAzi(const CZCoordinate& a, const CZAzimuth& startAzimuth,
                                    const CZLength& length, const CZLength& R, CZCoordinate& endPoint,
                                    CZAzimuth& endAzimuth) {
    const CZCoordinate start(a);
    const CZAzimuth theta(startAzimuth);
    const double s = length.Double();
    const double r = R.Double();
    endPoint = start;
    endAzimuth = theta;
    if (r == 0.0 || s > CZPimul2 * std::fabs(r)) {
        return false;
    }
    // The centre lies at the signed distance R to the right of the start direction.
    const CZCoordinate centre = CMathLine::PointOnLine(start, theta + CZAngle(CZPidiv2), CZLength(r));
    CZCoordinate v = start - centre;
    v.Rotate(CZAngle(-s / r));
    endAzimuth = Tangent(v.Azimuth(), r < 0.0);
    endPoint = centre + v;
    return true;
}

TIntersectionResult::Type CMathCircle::IntLineCircle(const CZCoordinate& l1, const CZCoordinate& l2,
                                                     const CZCoordinate& C, const CZLength& R,
                                                     CZCoordinate* out1, CZCoordinate* out2) {
    const CZCoordinate start(l1);
    const CZAzimuth az = (l2 - start).Azimuth();
    // In the turned frame the line runs north from l1; the centre lies q.east to its right.
    CZCoordinate q = C - start;
    q.Rotate(az);
    const double qe = q.East().Double();
    const double qn = q.North().Double();
    const double r = R.Double();
    if (std::fabs(qe) > std::fabs(r)) {
        return TIntersectionResult::NoIntersection;
    }
    const CZAngle back = CZAngle(CZPimul2) - az;
    CZCoordinate scratch1, scratch2;
    CZCoordinate& first = Target(out1, scratch1);
    CZCoordinate& second = Target(out2, scratch2);
    if (std::fabs(qe) == std::fabs(r)) {
        first = start + CZCoordinate(0.0, qn).Rotate(back);
        second = first;
        return TIntersectionResult::Tangent;
    }
    const double k = std::sqrt(r * r - qe * qe);
    first = start + CZCoordinate(0.0, qn + k).Rotate(back);
    second = start + CZCoordinate(0.0, qn - k).Rotate(back);
    return TIntersectionResult::TwoIntersections;
}

TIntersectionResult::Type CMathCircle::IntLineCircle(const CZCoordinate& l1, const CZCoordinate& l2,
                                                     const CZCoordinate& a, const CZCoordinate& b,
                                                     const CZLength& R, CZCoordinate* out1,
                                                     CZCoordinate* out2) {
    return IntLineCircle(l1, l2, Center(a, b, R), R, out1, out2);
}

TIntersectionResult::Type CMathCircle::IntLineCircleSegment(const CZCoordinate& l1, const CZCoordinate& l2,
                                                            const CZCoordinate& a, const CZCoordinate& b,
                                                            const CZLength& R, CZCoordinate* out1,
                                                            CZCoordinate* out2) {
    const CZCoordinate centre = Center(a, b, R);
    const CZAzimuth a1 = (a - centre).Azimuth();
    const CZAzimuth a2 = (b - centre).Azimuth();
    const bool rightHand = R > 0.0;
    CZCoordinate scratch1, scratch2;
    CZCoordinate& first = Target(out1, scratch1);
    CZCoordinate& second = Target(out2, scratch2);

    const TIntersectionResult::Type onCircle = IntLineCircle(l1, l2, centre, R, &first, &second);
    if (onCircle == TIntersectionResult::NoIntersection) {
        return onCircle;
    }
    const double lo = (rightHand ? a1 : a2).Double();
    const double hi = (rightHand ? a2 : a1).Double();
    const bool firstOn = OnArc((first - centre).Azimuth().Double(), lo, hi);
    const bool secondOn = OnArc((second - centre).Azimuth().Double(), lo, hi);
    if (firstOn && secondOn) {
        return onCircle;
    }
    if (!firstOn && !secondOn) {
        return TIntersectionResult::NoIntersection;
    }
    if (firstOn) {
        second = first;
    } else {
        first = second;
    }
    return TIntersectionResult::OneIntersection;
}

TIntersectionResult::Type CMathCircle::IntLineSegmentCircleSegment(const CZCoordinate& l1,
                                                                   const CZCoordinate& l2,
                                                                   const CZCoordinate& a,
                                                                   const CZCoordinate& b, const CZLength& R,
                                                                   CZCoordinate* out1, CZCoordinate* out2) {
    const CZCoordinate start(l1), end(l2);
    CZCoordinate scratch1, scratch2;
    CZCoordinate& first = Target(out1, scratch1);
    CZCoordinate& second = Target(out2, scratch2);

    const TIntersectionResult::Type onArc = IntLineCircleSegment(start, end, a, b, R, &first, &second);
    if (onArc == TIntersectionResult::NoIntersection) {
        return onArc;
    }
    const bool firstOn = CMathLine::IsPointOnLineSegment(start, end, first);
    const bool secondOn =
        onArc == TIntersectionResult::TwoIntersections && CMathLine::IsPointOnLineSegment(start, end, second);
    if (firstOn && secondOn) {
        return TIntersectionResult::TwoIntersections;
    }
    if (secondOn) {
        first = second;
        return TIntersectionResult::OneIntersection;
    }
    if (firstOn) {
        second = first;
        return TIntersectionResult::OneIntersection;
    }
    return TIntersectionResult::NoIntersection;
}

double CMathCircle::PointDistance(const CZCoordinate& C, const CZLength& R, const CZCoordinate& p) {
    return (C - p).Length().Double() - R.Double();
}

namespace {

// The radial azimuth of p folded into (-pi, pi], times R.
double Unrolled(const CZCoordinate& C, const CZLength& R, const CZCoordinate& p) {
    double alpha = (p - C).Azimuth().Double();
    if (alpha > CZPi) {
        alpha -= CZPimul2;
    }
    return alpha * R.Double();
}

} // namespace

double CMathCircle::DirectedDeroleDistance(const CZCoordinate& C, const CZLength& R, const CZCoordinate& p1,
                                           const CZCoordinate& p2, double& unrolledPosition) {
    unrolledPosition = 0.0;
    const double side = (C - p1).Length().Double() - R.Double() < 0.0 ? -1.0 : 1.0;
    CZCoordinate i1, i2;
    const TIntersectionResult::Type n = IntLineCircle(p1, p2, C, R, &i1, &i2);
    if (n != TIntersectionResult::TwoIntersections && n != TIntersectionResult::Tangent) {
        return 0.0;
    }
    const double d1 = (p1 - i1).Length().Double();
    const double d2 = (p1 - i2).Length().Double();
    const bool firstNearer = d1 < d2;
    unrolledPosition = Unrolled(C, R, firstNearer ? i1 : i2);
    return (firstNearer ? d1 : d2) * side;
}

double CMathCircle::PointDeroleLR(const CZCoordinate& C, const CZLength& R, const CZCoordinate& p) {
    return Unrolled(C, R, p);
}

CMathCircle& CMathCircle::operator=(const CMathCircle&) = default;

ZEPLIB_NAMESPACE_END
