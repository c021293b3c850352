#include "MathCbcParabol.h"

#include "TransitionSupport.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

using transition::FromFrame;
using transition::kHuge;
using transition::ToTangentFrame;

namespace {

constexpr int kMaxSteps = 3000;

// sign(R) * kHuge, 0 for R = 0: the offset that stands in for a division by zero.
double HugeWithSignOf(double R) {
    return CZValue(R).Sign() * kHuge;
}

} // namespace

// What every function derives from the record. The model is the parabola whose far end lies at
// the chord length c along the tangent, so the chord stands for both x and X here.
struct CMathCbcParabol::Element {
    int type;
    double S1, S2;       // lengths of the end and the start
    CZCoordinate P1, P2; // coordinates of the end and the start
    double R;            // the radius of the arc end
    double total;        // S1 - S2
    double c;            // chord length |P1 - P2|
    double Y;            // model offset of the arc end
    CZAzimuth A;         // tangent azimuth at the origin, in the direction of travel
    double X;            // tangent extent: the foot of the far end on the origin tangent
};

CMathCbcParabol::Element CMathCbcParabol::Elements(const CAxisComplexSpec& spec, bool absoluteTotal) {
    Element e;
    e.type = spec.m_ShapeType;
    e.S1 = spec.m_EndPoint.m_Length.Double();
    e.S2 = spec.m_StartPoint.m_Length.Double();
    e.P1 = spec.m_EndPoint.m_Coordinate;
    e.P2 = spec.m_StartPoint.m_Coordinate;
    e.R = e.type == 0 ? spec.m_EndPoint.m_Radius.Double() : spec.m_StartPoint.m_Radius.Double();
    e.total = absoluteTotal ? std::fabs(e.S1 - e.S2) : e.S1 - e.S2;

    const CZCoordinate chord = e.P1 - e.P2;
    e.c = chord.Length().Double();
    // A right-hand curve lies to the right of the tangent: below it in the frame of the straight
    // end, above it in the frame of the end looking back.
    const double side = e.type == 0 ? -1.0 : 1.0;
    e.Y = (e.R == 0.0 || e.c == 0.0) ? side * HugeWithSignOf(e.R)
                                     : side * (e.c * e.c * e.c) / (6.0 * e.R * e.c);
    e.A = chord.Azimuth() + Sigma(CZCoordinate(e.c, e.Y));

    const CZCoordinate& origin = e.type == 0 ? e.P2 : e.P1;
    const CZCoordinate& far = e.type == 0 ? e.P1 : e.P2;
    e.X = (BasePoint(origin, e.A, far) - origin).Length().Double();
    return e;
}

CZAngle CMathCbcParabol::Sigma(const CZCoordinate& local) {
    if (local == CZCoordinate(0.0, 0.0)) {
        return CZAngle(0.0);
    }
    return CZAngle(std::atan2(local.North().Double(), local.East().Double()));
}

CZAngle CMathCbcParabol::Tau(const CZCoordinate& local) {
    if (local == CZCoordinate(0.0, 0.0)) {
        return CZAngle(0.0);
    }
    return CZAngle(std::atan2(local.North().Double(), local.East().Double() / 3.0));
}

CZCoordinate CMathCbcParabol::BasePoint(const CZCoordinate& origin, const CZAzimuth& azimuth,
                                        const CZCoordinate& p) {
    const CZCoordinate o(origin);
    const CZAzimuth az(azimuth);
    const CZCoordinate along(ToTangentFrame(p - o, az).East(), 0.0);
    return o + FromFrame(along, az);
}

CZLength CMathCbcParabol::Length(const CAxisComplexSpec& spec) {
    const int type = spec.m_ShapeType;
    if (type != 0 && type != 1) {
        return CZLength(std::nan(""));
    }
    const CAxisComplexSpec element(spec);
    CAxisPointSpec origin;
    Kleinpunkt(element, type == 0 ? element.m_StartPoint.m_Length : element.m_EndPoint.m_Length, &origin);
    const double R =
        type == 0 ? element.m_EndPoint.m_Radius.Double() : element.m_StartPoint.m_Radius.Double();
    const CZCoordinate far = type == 0 ? element.m_EndPoint.m_Coordinate - element.m_StartPoint.m_Coordinate
                                       : element.m_StartPoint.m_Coordinate - element.m_EndPoint.m_Coordinate;
    const CZCoordinate local = ToTangentFrame(far, origin.m_Azimuth);
    const double x = local.East().Double();
    const double y = local.North().Double();
    return CZLength(std::fabs((x * x * x) / (6.0 * R * y)));
}

void CMathCbcParabol::Kleinpunkt(const CAxisComplexSpec& spec, const CZLength& length, CAxisPointSpec* out) {
    if (out == nullptr || (spec.m_ShapeType != 0 && spec.m_ShapeType != 1)) {
        return;
    }
    const double s = length.Double();
    const Element e = Elements(spec, spec.m_ShapeType == 0);
    const bool fromStart = e.type == 0;

    // x runs from the straight end: forwards from the start, backwards from the end.
    const double run = fromStart ? s - e.S2 : e.total - s + e.S2;
    const double x = e.total == 0.0 ? kHuge : e.X * run / e.total;
    const double side = fromStart ? -1.0 : 1.0;
    const double y =
        (e.R == 0.0 || e.X == 0.0) ? side * HugeWithSignOf(e.R) : side * (x * x * x) / (6.0 * e.R * e.X);
    const CZCoordinate local(x, y);

    out->m_Length = s;
    out->m_Azimuth = e.A - Tau(local);
    out->m_Radius = (y == 0.0 || x == 0.0) ? 0.0 : side * (x * x * x) / (6.0 * y * x);
    // The element lies behind its end, so from P1 the local point is mirrored through the origin.
    out->m_Coordinate = fromStart ? e.P2 + FromFrame(local, e.A) : e.P1 + FromFrame(local * -1.0, e.A);
}

TPointMathResult::Type CMathCbcParabol::Lot(const CAxisComplexSpec& spec, const CZCoordinate& point,
                                            CAxisPointSpec* out) {
    if (spec.m_ShapeType != 0 && spec.m_ShapeType != 1) {
        return TPointMathResult::NoResult;
    }
    const CAxisComplexSpec element(spec);
    const CZCoordinate p(point);
    const Element e = Elements(element, false);

    // Tangent azimuths at the end (theta1) and the start (theta2); E is the model tangent at the
    // arc end.
    const CZAzimuth E = e.A - Tau(CZCoordinate(e.c, e.Y));
    const CZAzimuth theta1 = e.type == 0 ? E : e.A;
    const CZAzimuth theta2 = e.type == 0 ? e.A : E;

    if (ToTangentFrame(p - e.P1, theta1).East().Double() > 0.0) {
        Kleinpunkt(element, e.S1, out);
        return TPointMathResult::BeyondEnd;
    }
    const double along = ToTangentFrame(p - e.P2, theta2).East().Double();
    if (along < 0.0) {
        Kleinpunkt(element, e.S2, out);
        return TPointMathResult::BeforeStart;
    }
    const double first = e.X == 0.0 ? e.total + e.S2 : e.S2 + along * e.total / e.X;
    return Iterate(element, first, p, out);
}

TPointMathResult::Type CMathCbcParabol::Iterate(const CAxisComplexSpec& spec, const CZLength& first,
                                                const CZCoordinate& point, CAxisPointSpec* out) {
    return Iterate(spec, first, point, out, nullptr);
}

TPointMathResult::Type CMathCbcParabol::Iterate(const CAxisComplexSpec& spec, const CZLength& first,
                                                const CZCoordinate& point, CAxisPointSpec* out, int* steps) {
    const CAxisComplexSpec element(spec);
    const auto evaluate = [&element](double s, CAxisPointSpec* trial) { Kleinpunkt(element, s, trial); };
    return transition::SearchFoot(first.Double(), element.m_StartPoint.m_Length.Double(),
                                  element.m_EndPoint.m_Length.Double(), point, kMaxSteps, evaluate,
                                  transition::DampedDivisor, out, steps);
}

CMathCbcParabol& CMathCbcParabol::operator=(const CMathCbcParabol&) = default;

ZEPLIB_NAMESPACE_END
