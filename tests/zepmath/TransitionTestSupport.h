#pragma once

// Shared by the tests of the transition curves: access to the private series and searches, the
// worked clothoid elements, element records and a numerical integrator to check the series
// against.

#include "ZepmathTestSupport.h"

#include <functional>

ZEPLIB_NAMESPACE_BEGIN

// Reaches the private functions of the transition classes.
struct CMathTransitionProbe {
    // Cubic parabola.
    static CZAngle ParabolSigma(const CZCoordinate& p) { return CMathCbcParabol::Sigma(p); }
    static CZAngle ParabolTau(const CZCoordinate& p) { return CMathCbcParabol::Tau(p); }
    static CZCoordinate ParabolBasePoint(const CZCoordinate& o, const CZAzimuth& az, const CZCoordinate& p) {
        return CMathCbcParabol::BasePoint(o, az, p);
    }
    static TPointMathResult::Type ParabolIterate(const CAxisComplexSpec& spec, double first,
                                                 const CZCoordinate& p, CAxisPointSpec* out, int* steps) {
        return CMathCbcParabol::Iterate(spec, first, p, out, steps);
    }

    // Clothoid.
    static double ClothoidDX(double t) { return CMathClothoid::DX(t).Double(); }
    static double ClothoidDY(double t) { return CMathClothoid::DY(t).Double(); }
    static double ClothoidTau(double A, double l) { return CMathClothoid::Tau(A, l).Double(); }
    static CZCoordinate ClothoidLocal(double A, double l, CZAngle* tau, CZLength* chord,
                                      CZAngle* chordAngle) {
        return CMathClothoid::GetLocalCoordAt(A, l, tau, chord, chordAngle);
    }
    static CZCoordinate ClothoidOrigin(const CAxisComplexSpec& spec) {
        return CMathClothoid::GetUrsprung(spec);
    }
    static TPointMathResult::Type ClothoidIterate(const CAxisComplexSpec& spec, double l0,
                                                  const CZCoordinate& p, CAxisPointSpec* out, int* steps) {
        return CMathClothoid::Iterate(spec, l0, p, out, steps);
    }
    static TPointMathResult::Type ClothoidIterate(const CAxisComplexSpec& spec, double l0,
                                                  const CZCoordinate& p, CAxisPointSpec* out, int* steps,
                                                  int* evaluations) {
        return CMathClothoid::Iterate(spec, l0, p, out, steps, evaluations);
    }

    // Half-sine.
    static void HalfSinConstants(const CAxisComplexSpec& spec, double* a, double* b) {
        CMathHalfSin::GetConstants(spec, a, b);
    }
    static double HalfSinDX(double a, double b, double s) { return CMathHalfSin::DX(a, b, s).Double(); }
    static double HalfSinDY(double a, double b, double s) { return CMathHalfSin::DY(a, b, s).Double(); }
    static CZCoordinate HalfSinLocal(double a, double b, double s) {
        return CMathHalfSin::GetLocalPoint(a, b, s);
    }
    static double HalfSinSigma(double a, double b, double s) { return CMathHalfSin::Sigma(a, b, s).Double(); }
    static double HalfSinTau(double a, double b, double s) { return CMathHalfSin::Tau(a, b, s).Double(); }
    static double HalfSinTauNeu(const CAxisComplexSpec& spec, double s) {
        return CMathHalfSin::TauNeu(spec, s);
    }
    static TPointMathResult::Type HalfSinIterate(const CAxisComplexSpec& spec, double first,
                                                 const CZCoordinate& p, CAxisPointSpec* out, int* steps) {
        return CMathHalfSin::Iterate(spec, first, p, out, steps);
    }
};

ZEPLIB_NAMESPACE_END

namespace zepmath_test {

using Probe = zeplib::CMathTransitionProbe;

// Tolerances of the printed worked values: half a unit of their last printed digit.
constexpr double kDigits4 = 5e-5;
constexpr double kDigits6 = 5e-7;
constexpr double kDigits9 = 5e-10;

// An element record: the end (larger length) first, as the record keeps it; the shape type comes
// from the radii.
inline zeplib::CAxisComplexSpec Record(double parameter, double endLength, double endRadius,
                                       const zeplib::CZCoordinate& endPoint, double startLength,
                                       double startRadius, const zeplib::CZCoordinate& startPoint) {
    zeplib::CAxisComplexSpec spec;
    spec.m_Parameter = parameter;
    spec.m_EndPoint.m_Length = endLength;
    spec.m_EndPoint.m_Radius = endRadius;
    spec.m_EndPoint.m_Coordinate = endPoint;
    spec.m_StartPoint.m_Length = startLength;
    spec.m_StartPoint.m_Radius = startRadius;
    spec.m_StartPoint.m_Coordinate = startPoint;
    zeplib::CMathComplexShape::GetComplextype(&spec);
    return spec;
}

// The record with the shape type set as given, whatever the radii say.
inline zeplib::CAxisComplexSpec WithType(zeplib::CAxisComplexSpec spec, int type) {
    spec.m_ShapeType = type;
    return spec;
}

// The difference of two angles folded into [-pi, pi).
inline double AngleDiff(double a, double b) {
    double d = std::fmod(a - b, 2 * kPi);
    if (d >= kPi) {
        d -= 2 * kPi;
    } else if (d < -kPi) {
        d += 2 * kPi;
    }
    return d;
}

// The point d metres to the right of the point spec's direction of travel.
inline zeplib::CZCoordinate Across(const zeplib::CAxisPointSpec& at, double d) {
    const double az = at.m_Azimuth.Double() + kPi / 2;
    return at.m_Coordinate + zeplib::CZCoordinate(d * std::sin(az), d * std::cos(az));
}

// The point d metres along the azimuth from p.
inline zeplib::CZCoordinate Along(const zeplib::CZCoordinate& p, double az, double d) {
    return p + zeplib::CZCoordinate(d * std::sin(az), d * std::cos(az));
}

// The integral of f over [a, b] by composite Simpson with n (even) panels.
inline double Simpson(const std::function<double(double)>& f, double a, double b, int n = 2000) {
    const double h = (b - a) / n;
    double sum = f(a) + f(b);
    for (int i = 1; i < n; ++i) {
        sum += f(a + i * h) * (i % 2 == 1 ? 4.0 : 2.0);
    }
    return sum * h / 3.0;
}

// The worked start-point elements: P0 = (1000, 2000), az0 = 0.3, L = 80.
const zeplib::CZCoordinate kP0(1000, 2000);
constexpr double kAz0 = 0.3;
constexpr double kL = 80.0;

struct StartPointResult {
    bool ok;
    zeplib::CZCoordinate P;
    double az, R;
};

inline StartPointResult StartPoint(double rs, double re, double l, double L = kL) {
    StartPointResult r{false, zeplib::CZCoordinate(-1, -1), -1.0, -1.0};
    zeplib::CZAzimuth az(1.0);
    zeplib::CZLength R(-1.0);
    r.ok = zeplib::CMathClothoid::Kleinpunkt(kP0, zeplib::CZAzimuth(kAz0), rs, re, L, l, r.P, az, R);
    r.az = az.Double();
    r.R = R.Double();
    return r;
}

// The worked element of the radii rs and re as a record from 500 to 580, its end point from the
// start-point form.
inline zeplib::CAxisComplexSpec ClothoidRecord(double rs, double re) {
    const double as = std::fabs(rs), ae = std::fabs(re);
    const double A2 = rs == 0.0 ? kL * ae : re == 0.0 ? kL * as : kL * as * ae / std::fabs(as - ae);
    return Record(std::sqrt(A2), 580.0, re, StartPoint(rs, re, kL).P, 500.0, rs, kP0);
}

} // namespace zepmath_test
