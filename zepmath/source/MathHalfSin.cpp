#include "MathHalfSin.h"

#include "TransitionSupport.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

using transition::FromFrame;
using transition::kHuge;
using transition::ToTangentFrame;

namespace {

constexpr int kMaxSteps = 32766;
// The step of the forward difference that gives the tangent.
constexpr double kTangentStep = 0.001;
// The relaxation divides the distance along the tangent by |offset| / 125, at least by 2.1.
constexpr double kOffsetScale = 125.0;
constexpr double kLeastDivisor = 2.1;

bool Handled(int type) {
    return type == 0 || type == 1;
}

} // namespace

// What Kleinpunkt and Lot derive from the record.
struct CMathHalfSin::Element {
    double a, b;           // the constants
    double Llo, Lhi;       // lengths of the start and the end
    CZCoordinate Clo, Chi; // coordinates of the start and the end
    CZAzimuth chordAz;     // azimuth of the chord from the start to the end
    CZAngle sigma;         // chord angle of the whole element
};

CMathHalfSin::Element CMathHalfSin::Elements(const CAxisComplexSpec& spec) {
    Element e;
    GetConstants(spec, &e.a, &e.b);
    e.Llo = spec.m_StartPoint.m_Length.Double();
    e.Lhi = spec.m_EndPoint.m_Length.Double();
    e.Clo = spec.m_StartPoint.m_Coordinate;
    e.Chi = spec.m_EndPoint.m_Coordinate;
    e.chordAz = (e.Chi - e.Clo).Azimuth();
    e.sigma = Sigma(e.a, e.b, e.Lhi - e.Llo);
    return e;
}

void CMathHalfSin::GetConstants(const CAxisComplexSpec& spec, double* a, double* b) {
    const double length = spec.m_EndPoint.m_Length.Double() - spec.m_StartPoint.m_Length.Double();
    const double R =
        spec.m_ShapeType == 1 ? spec.m_StartPoint.m_Radius.Double() : spec.m_EndPoint.m_Radius.Double();
    const double aValue = length == 0.0 ? kHuge : CZPi / length;
    const double bValue = R == 0.0 ? kHuge : 1.0 / (2.0 * R);
    if (a != nullptr) {
        *a = aValue;
    }
    if (b != nullptr) {
        *b = bValue;
    }
}

// x = s - integral of theta^2 / 2, in u = a s.
CZLength CMathHalfSin::DX(const double& a, const double& b, const CZLength& s) {
    const double sv = s.Double();
    const double u = a * sv;
    const double bracket = 2.0 * u * u * u - 12.0 * std::sin(u) + 12.0 * u * std::cos(u) -
                           3.0 * std::cos(u) * std::sin(u) + 3.0 * u;
    return CZLength(sv - b * b / (12.0 * a * a * a) * bracket);
}

// y = integral of theta - integral of theta^3 / 6, in u = a s. The second bracket is
// 12 * integral from 0 to u of (v - sin v)^3 dv in closed form, so y is 0 at the straight end.
CZLength CMathHalfSin::DY(const double& a, const double& b, const CZLength& s) {
    const double sv = s.Double();
    const double u = a * sv;
    const double cu = std::cos(u);
    const double su = std::sin(u);
    const double first = (b / 2.0) * (sv * sv + 2.0 * (cu - 1.0) / (a * a));
    const double cubic = 3.0 * u * u * u * u + 36.0 * u * u * cu - 72.0 * u * su - 60.0 * cu + 9.0 * u * u -
                         9.0 * u * std::sin(2.0 * u) - 4.5 * std::cos(2.0 * u) - 4.0 * cu * cu * cu + 68.5;
    return CZLength(first - b * b * b / (72.0 * a * a * a * a) * cubic);
}

CZCoordinate CMathHalfSin::GetLocalPoint(const double& a, const double& b, const CZLength& s) {
    return CZCoordinate(DX(a, b, s), DY(a, b, s));
}

CZAngle CMathHalfSin::Sigma(const double& a, const double& b, const CZLength& s) {
    const double sv = s.Double();
    if (sv == 0.0) {
        return CZAngle(0.0);
    }
    const double u = a * sv;
    return CZAngle((b / 2.0) * (sv * sv + 2.0 * (std::cos(u) - 1.0) / (a * a)) / sv);
}

CZAngle CMathHalfSin::Tau(const double& a, const double& b, const CZLength& s) {
    const CZCoordinate here = GetLocalPoint(a, b, s);
    const CZCoordinate ahead = GetLocalPoint(a, b, s + CZLength(kTangentStep));
    return CZAngle(CZPidiv2) - (ahead - here).Azimuth();
}

double CMathHalfSin::TauNeu(const CAxisComplexSpec& spec, const CZLength& s) {
    const double R = spec.m_EndPoint.m_Radius.Double();
    const double L = spec.m_EndPoint.m_Length.Double() - spec.m_StartPoint.m_Length.Double();
    if (R == 0.0 || L == 0.0) {
        return CZPidiv2;
    }
    const double sv = s.Double();
    return (1.0 / R) * (sv * sv / L + (L / (CZPi * CZPi)) * (std::cos(CZPi * sv / L) - 1.0));
}

void CMathHalfSin::Kleinpunkt(const CAxisComplexSpec& spec, const CZLength& length, CAxisPointSpec* out) {
    if (out == nullptr || !Handled(spec.m_ShapeType)) {
        return;
    }
    const double at = length.Double();
    const Element e = Elements(spec);
    const double a = e.a, b = e.b;

    // The tangent at the straight end is the chord turned back by the chord angle. A right-hand
    // bend lies to the right of it: below the local x axis from the start, and, seen from the
    // end looking back, mirrored through the origin.
    if (spec.m_ShapeType == 0) {
        const double s = at - e.Llo;
        const CZAzimuth straightAz = e.chordAz - e.sigma;
        const CZCoordinate p = FromFrame(GetLocalPoint(a, b, s).mirror(false, true), straightAz);
        out->m_Coordinate = e.Clo + p;
        out->m_Azimuth = straightAz + Tau(a, b, s);
    } else {
        const double s = e.Lhi - at;
        const CZAzimuth straightAz = e.chordAz + e.sigma;
        const CZCoordinate p = FromFrame(GetLocalPoint(a, b, s) * -1.0, straightAz);
        out->m_Coordinate = e.Chi + p;
        out->m_Azimuth = straightAz - Tau(a, b, s);
    }
    out->m_Length = at;
}

TPointMathResult::Type CMathHalfSin::Lot(const CAxisComplexSpec& spec, const CZCoordinate& point,
                                         CAxisPointSpec* out) {
    if (!Handled(spec.m_ShapeType)) {
        return TPointMathResult::NoResult;
    }
    const CAxisComplexSpec element(spec);
    const CZCoordinate p(point);
    const Element e = Elements(element);
    const CZAngle turn = Tau(e.a, e.b, e.Lhi - e.Llo);

    // Tangent azimuths at the smaller-length end (lo) and the larger-length end (hi).
    CZAzimuth lo, hi;
    if (element.m_ShapeType == 0) {
        lo = e.chordAz - e.sigma;
        hi = lo + turn;
    } else {
        hi = e.chordAz + e.sigma;
        lo = hi - turn;
    }
    if (ToTangentFrame(p - e.Chi, hi).East().Double() > 0.0) {
        Kleinpunkt(element, e.Lhi, out);
        return TPointMathResult::BeyondEnd;
    }
    const double along = ToTangentFrame(p - e.Clo, lo).East().Double();
    if (along < 0.0) {
        Kleinpunkt(element, e.Llo, out);
        return TPointMathResult::BeforeStart;
    }
    return Iterate(element, e.Llo + along, p, out);
}

TPointMathResult::Type CMathHalfSin::Iterate(const CAxisComplexSpec& spec, const CZLength& first,
                                             const CZCoordinate& point, CAxisPointSpec* out) {
    return Iterate(spec, first, point, out, nullptr);
}

TPointMathResult::Type CMathHalfSin::Iterate(const CAxisComplexSpec& spec, const CZLength& first,
                                             const CZCoordinate& point, CAxisPointSpec* out, int* steps) {
    const CAxisComplexSpec element(spec);
    const auto evaluate = [&element](double x, CAxisPointSpec* trial) { Kleinpunkt(element, x, trial); };
    // The distance along the tangent is divided by |offset| / 125, but at least by 2.1.
    const auto divisor = [](double offset) {
        const double f = offset / kOffsetScale;
        return f < kLeastDivisor ? kLeastDivisor : f;
    };
    return transition::SearchFoot(first.Double(), element.m_StartPoint.m_Length.Double(),
                                  element.m_EndPoint.m_Length.Double(), point, kMaxSteps, evaluate, divisor,
                                  out, steps);
}

CMathHalfSin& CMathHalfSin::operator=(const CMathHalfSin&) = default;

ZEPLIB_NAMESPACE_END
