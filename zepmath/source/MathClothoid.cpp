#include "MathClothoid.h"

#include "MathLine.h"
#include "MathTriangle.h"
#include "TransitionSupport.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

using transition::FromFrame;

namespace {

constexpr int kMaxSteps = 3000;
// How far past an end tangent a point may lie and still be searched for on the element.
constexpr double kEndSlack = 0.0005;

// The clothoid length A^2 / |R| from the origin to the point of radius R; 0 for a straight.
double LengthFromOrigin(double A2, double R) {
    return R == 0.0 ? 0.0 : A2 / std::fabs(R);
}

// The vector turned by k + a: into the frame whose x axis has the azimuth a (k = 3pi/2) or the
// opposite azimuth (k = pi/2), y to the left of that axis.
CZCoordinate Turned(CZCoordinate v, double k, const CZAngle& a) {
    return v.Rotate(CZAngle(k) + a);
}

// What the record-form functions read of a clothoid record.
struct Ends {
    explicit Ends(const CAxisComplexSpec& spec)
        : A(spec.m_Parameter.Double()), A2(A * A), Ls(spec.m_StartPoint.m_Length.Double()),
          Le(spec.m_EndPoint.m_Length.Double()), Rs(spec.m_StartPoint.m_Radius.Double()),
          Re(spec.m_EndPoint.m_Radius.Double()), Ps(spec.m_StartPoint.m_Coordinate),
          Pe(spec.m_EndPoint.m_Coordinate) {}

    double A, A2;        // the parameter and its square
    double Ls, Le;       // lengths of the start and the end
    double Rs, Re;       // radii of the start and the end
    CZCoordinate Ps, Pe; // coordinates of the start and the end
};

} // namespace

int GetRadiiType(const CZLength& rs, const CZLength& re) {
    const double s = rs.Double();
    const double e = re.Double();
    const bool sameSide = (s <= 0.0 && e <= 0.0) || (s >= 0.0 && e >= 0.0);
    if (!sameSide) {
        return 4;
    }
    if (s == 0.0) {
        return 0;
    }
    if (e == 0.0) {
        return 1;
    }
    return std::fabs(e) < std::fabs(s) ? 2 : 3;
}

// --- Series and local points -----------------------------------------------------------------

CZLength CMathClothoid::DX(const CZLength& t) {
    const double v = t.Double();
    return CZLength(v - std::pow(v, 5.0) / 40.0 + std::pow(v, 9.0) / 3456.0 - std::pow(v, 13.0) / 599040.0);
}

CZLength CMathClothoid::DY(const CZLength& t) {
    const double v = t.Double();
    return CZLength(std::pow(v, 3.0) / 6.0 - std::pow(v, 7.0) / 336.0 + std::pow(v, 11.0) / 42240.0 -
                    std::pow(v, 15.0) / 9676800.0);
}

CZAngle CMathClothoid::Tau(const CZLength& A, const CZLength& l) {
    const double a = A.Double();
    if (a == 0.0) {
        return CZAngle(0.0);
    }
    const double len = l.Double();
    return CZAngle(len * len / (2.0 * a * a));
}

CZCoordinate CMathClothoid::GetLocalCoordAt(const CZLength& A, const CZLength& l, CZAngle* tau,
                                            CZLength* chord, CZAngle* chordAngle) {
    const double a = A.Double();
    const double len = l.Double();
    const CZAngle tangent = Tau(a, len);
    const double t = a == 0.0 ? 0.0 : len / a;
    // The series are odd in t, so a negative length mirrors the point through the origin.
    const double x = DX(t).Double() * std::fabs(a);
    const double y = DY(t).Double() * std::fabs(a);
    const CZLength chordLength = CMathPTriangle::HfromCC(x, y);
    const CZAngle chordDirection = x == 0.0 ? CZAngle(CZValue(y).Sign() * CZPi) : CZAngle(std::atan(y / x));
    if (tau != nullptr) {
        *tau = tangent;
    }
    if (chord != nullptr) {
        *chord = chordLength;
    }
    if (chordAngle != nullptr) {
        *chordAngle = chordDirection;
    }
    return CZCoordinate(x, y);
}

CZCoordinate CMathClothoid::GetLocalCoordinate(const CZLength& A, const CZLength& l) {
    return GetLocalCoordAt(A, l, nullptr, nullptr, nullptr);
}

double CMathClothoid::Parameter(const CZLength& R, const CZLength& L) {
    return std::sqrt(std::fabs(R.Double()) * std::fabs(L.Double()));
}

// --- Start-point form ------------------------------------------------------------------------

bool CMathClothoid::Kleinpunkt(const CZCoordinate& P0, const CZAzimuth& az0, const CZLength& rs,
                               const CZLength& re, const CZLength& L, const CZLength& l, CZCoordinate& P,
                               CZAzimuth& az, CZLength& R) {
    return StartPointForm(P0, az0, rs, re, L, l, P, az, R, false);
}

bool CMathClothoid::StartPointForm(const CZCoordinate& P0, const CZAzimuth& az0, const CZLength& rs,
                                   const CZLength& re, const CZLength& L, const CZLength& l, CZCoordinate& P,
                                   CZAzimuth& az, CZLength& R, bool inner) {
    // The outputs may be the inputs of an outer step: read everything first.
    const CZCoordinate start(P0);
    const CZAzimuth startAz(az0);
    const double Rs = rs.Double();
    const double Re = re.Double();
    const double total = L.Double();
    const double along = l.Double();

    P = start;
    az = startAz;
    R = Rs;
    // Written so that NaN fails each test.
    if (Rs == Re || !(along <= total) || !(total > 0.0) || !(along >= 0.0)) {
        return false;
    }
    if (along == 0.0) {
        return true;
    }

    const int type = GetRadiiType(Rs, Re);
    if (inner && type != 0 && type != 1) {
        return false;
    }
    switch (type) {
        case 0: { // out of a straight: the origin is P0
            const double A = std::sqrt(std::fabs(total * Re));
            CZAngle tau;
            CZCoordinate local = GetLocalCoordAt(A, along, &tau, nullptr, nullptr);
            double radius = A * A / along;
            if (Re <= 0.0) {
                radius = -radius;
                az = startAz - tau;
            } else {
                local = local.mirror(false, true);
                az = startAz + tau;
            }
            R = radius;
            P = start + FromFrame(local, startAz);
            return true;
        }
        case 1: { // into a straight: the origin is the end; walk back to it and forwards again
            const double A = std::sqrt(std::fabs(total * Rs));
            CZAngle tauT, tauR;
            const CZCoordinate endLocal = GetLocalCoordAt(A, total, &tauT, nullptr, nullptr);
            const double rest = total - along;
            CZCoordinate restLocal = GetLocalCoordAt(A, rest, &tauR, nullptr, nullptr);
            double radius = rest == 0.0 ? 0.0 : A * A / rest;
            CZCoordinate toOrigin;
            CZAngle theta;
            if (Rs <= 0.0) {
                radius = -radius;
                az = startAz - tauT + tauR;
                toOrigin = endLocal.mirror(true, false);
                restLocal = restLocal.mirror(false, true);
                theta = CZAngle(-tauT.Double());
            } else {
                toOrigin = endLocal.mirror(true, true);
                az = startAz + tauT - tauR;
                theta = tauT;
            }
            R = radius;
            CZCoordinate offset = toOrigin + restLocal;
            P = start + offset.Rotate(CZAngle(CZPi) - theta + CZAngle(CZPidiv2) - startAz);
            return true;
        }
        case 2: { // radius shrinking: the origin lies l1 behind P0
            const double l1 = std::fabs(total * Re / (std::fabs(Rs) - std::fabs(Re)));
            if (!StartPointForm(start, startAz + CZAngle(CZPi), -Rs, 0.0, l1, l1, P, az, R, true) ||
                R != 0.0) {
                return false;
            }
            const CZCoordinate origin(P);
            const CZAzimuth originAz(az);
            const CZLength originRadius(R);
            return StartPointForm(origin, originAz + CZAngle(CZPi), originRadius, Re, l1 + total, l1 + along,
                                  P, az, R, true);
        }
        case 3: { // radius growing: the origin lies l2 beyond the element's end
            const double l2 = std::fabs(total * Rs / (std::fabs(Re) - std::fabs(Rs)));
            return StartPointForm(start, startAz, Rs, 0.0, l2 + total, along, P, az, R, true);
        }
        case 4: { // S-curve: two stretches of one parameter meeting at the point of zero curvature
            const double second = std::fabs(total * std::fabs(Rs) / (std::fabs(Rs) + std::fabs(Re)));
            const double first = total - second;
            if (!(first > 0.0)) {
                return false;
            }
            if (along <= first) {
                return StartPointForm(start, startAz, Rs, 0.0, first, along, P, az, R, true);
            }
            if (!StartPointForm(start, startAz, Rs, 0.0, first, first, P, az, R, true) || R != 0.0) {
                return false;
            }
            const CZCoordinate turning(P);
            const CZAzimuth turningAz(az);
            const CZLength turningRadius(R);
            return StartPointForm(turning, turningAz, turningRadius, Re, second, along - first, P, az, R,
                                  true);
        }
        default:
            return false;
    }
}

// --- Record form -----------------------------------------------------------------------------

CZLength CMathClothoid::Length(const CAxisComplexSpec& spec) {
    const double A = spec.m_Parameter.Double();
    const double A2 = A * A;
    const double Rs = spec.m_StartPoint.m_Radius.Double();
    const double Re = spec.m_EndPoint.m_Radius.Double();
    switch (spec.m_ShapeType) {
        case 0:
            return CZLength(A2 / std::fabs(Re));
        case 1:
            return CZLength(A2 / std::fabs(Rs));
        case 2:
        case 3:
            return CZLength(std::fabs(A2 / std::fabs(Re) - A2 / std::fabs(Rs)));
        default:
            return CZLength(0.0);
    }
}

CZCoordinate CMathClothoid::GetUrsprung(const CAxisComplexSpec& spec) {
    const double A = spec.m_Parameter.Double();
    const double A2 = A * A;
    const CAxisPointSpec& start = spec.m_StartPoint;
    const CAxisPointSpec& end = spec.m_EndPoint;
    // The near point is the one closer to the origin: the start when the radius shrinks.
    const bool shrinking = spec.m_ShapeType == 2;
    const CZCoordinate N = shrinking ? start.m_Coordinate : end.m_Coordinate;
    const CZCoordinate F = shrinking ? end.m_Coordinate : start.m_Coordinate;
    const double RN = shrinking ? start.m_Radius.Double() : end.m_Radius.Double();
    const double RF = shrinking ? end.m_Radius.Double() : start.m_Radius.Double();

    CZLength chordN;
    CZAngle alphaN, alphaF;
    GetLocalCoordAt(A, LengthFromOrigin(A2, RN), nullptr, &chordN, &alphaN);
    GetLocalCoordAt(A, LengthFromOrigin(A2, RF), nullptr, nullptr, &alphaF);

    // The triangle origin - N - F: the angle at the origin between the two chords, the angle at F
    // by the law of sines, the angle at N from the sum of angles.
    const double d = (end.m_Coordinate - start.m_Coordinate).Length().Double();
    const double az = (N - F).Azimuth().Double();
    const double delta = alphaF.Double() - alphaN.Double();
    const double phiF = d == 0.0 ? std::sin(delta) : std::asin(chordN.Double() * std::sin(delta) / d);
    const double phiN = CZPi - delta - phiF;

    double dirN, dirF;
    if (shrinking) {
        dirN = RN > 0.0 ? az - CZPi + phiN : az + CZPi - phiN;
        dirF = RN > 0.0 ? az - phiF : az + phiF;
    } else {
        dirN = RN > 0.0 ? az - phiN : az + phiN;
        dirF = RN > 0.0 ? az + CZPi + phiF : az - CZPi - phiF;
    }
    const CZLength reach(50.0);
    CZCoordinate origin;
    const TIntersectionResult::Type crossing =
        CMathLine::IntLineLine(N, CMathLine::PointOnLine(N, CZAzimuth(dirN), CZLength(-50.0)), F,
                               CMathLine::PointOnLine(F, CZAzimuth(dirF), reach), &origin);
    return crossing == TIntersectionResult::OneIntersection ? origin : CZCoordinate(0.0, 0.0);
}

void CMathClothoid::Kleinpunkt(const CAxisComplexSpec& spec, const CZLength& l, CAxisPointSpec* out) {
    const int type = spec.m_ShapeType;
    if (out == nullptr || type < 0 || type > 3) {
        return;
    }
    const double len = l.Double();
    const Ends e(spec);
    const double A = e.A, A2 = e.A2, Ls = e.Ls, Le = e.Le, Rs = e.Rs, Re = e.Re;
    const CZCoordinate &Ps = e.Ps, &Pe = e.Pe;

    // Each type gives the origin of its local frame, the azimuth of a reference chord from it,
    // the chord angle of that chord, the clothoid length r of the wanted point, the radius that
    // decides the side, and whether the clothoid length grows along the element (forwards) or
    // against it.
    CZCoordinate origin;
    CZAzimuth chordAz;
    CZAngle chordAngle;
    double r = 0.0;
    double sideRadius = 0.0;
    bool forwards = true;
    switch (type) {
        case 0:
            GetLocalCoordAt(A, Le - Ls, nullptr, nullptr, &chordAngle);
            origin = Ps;
            chordAz = (Pe - Ps).Azimuth();
            r = len - Ls;
            sideRadius = Re;
            break;
        case 1:
            GetLocalCoordAt(A, Le - Ls, nullptr, nullptr, &chordAngle);
            origin = Pe;
            chordAz = (Pe - Ps).Azimuth();
            r = Le - len;
            sideRadius = Rs;
            forwards = false;
            break;
        case 2: {
            const double lS = LengthFromOrigin(A2, Rs);
            GetLocalCoordAt(A, lS, nullptr, nullptr, &chordAngle);
            origin = GetUrsprung(spec);
            chordAz = (Ps - origin).Azimuth();
            r = lS + len - Ls;
            sideRadius = Re;
            break;
        }
        default: {
            const double lE = LengthFromOrigin(A2, Re);
            GetLocalCoordAt(A, lE, nullptr, nullptr, &chordAngle);
            origin = GetUrsprung(spec);
            chordAz = (origin - Pe).Azimuth();
            r = lE + Le - len;
            sideRadius = Rs;
            forwards = false;
            break;
        }
    }

    CZAngle tau;
    const CZCoordinate local = GetLocalCoordAt(A, r, &tau, nullptr, nullptr);
    // A right-hand curve lies to the right of the local x axis; walking against the clothoid
    // length reverses x and the sense of turning. The azimuth grows with r when the element
    // turns right forwards or left backwards.
    const bool right = sideRadius > 0.0;
    const bool azimuthGrowsWithR = right == forwards;
    const CZAzimuth axisAz =
        azimuthGrowsWithR ? CZAzimuth(chordAz - chordAngle) : CZAzimuth(chordAz + chordAngle);
    const CZCoordinate p = local.mirror(!forwards, right);

    out->m_Length = len;
    out->m_Azimuth = azimuthGrowsWithR ? axisAz + tau : axisAz - tau;
    out->m_Radius = r == 0.0 ? 0.0 : (right ? A2 / r : -A2 / r);
    out->m_Coordinate = origin + FromFrame(p, axisAz);
}

TPointMathResult::Type CMathClothoid::Lot(const CAxisComplexSpec& spec, const CZCoordinate& P,
                                          CAxisPointSpec* out) {
    const int type = spec.m_ShapeType;
    if (type < 0 || type > 3) {
        return TPointMathResult::NoResult;
    }
    const CAxisComplexSpec element(spec);
    const CZCoordinate point(P);
    const Ends e(element);
    const double A = e.A, A2 = e.A2, Ls = e.Ls, Le = e.Le, Rs = e.Rs, Re = e.Re;
    const CZCoordinate &Ps = e.Ps, &Pe = e.Pe;

    // Tangent azimuths at the start (aS) and the end (aE); with k = pi/2 they point against the
    // growing length, and the turn by k + a still gives the distance along the element in x.
    CZAzimuth aS, aE;
    double k = CZPi3div2;
    switch (type) {
        case 0: {
            CZAngle tauT, alphaT;
            GetLocalCoordAt(A, Le - Ls, &tauT, nullptr, &alphaT);
            const CZAzimuth azc = (Pe - Ps).Azimuth();
            aS = Re > 0.0 ? azc - alphaT : azc + alphaT;
            aE = Re > 0.0 ? aS + tauT : aS - tauT;
            break;
        }
        case 1: {
            CZAngle tauT, alphaT;
            GetLocalCoordAt(A, Le - Ls, &tauT, nullptr, &alphaT);
            const CZAzimuth azc = (Ps - Pe).Azimuth();
            aE = Rs > 0.0 ? azc + alphaT : azc - alphaT;
            aS = Rs > 0.0 ? aE - tauT : aE + tauT;
            k = CZPidiv2;
            break;
        }
        case 2: {
            CZAngle tauS, tauE, alphaE;
            GetLocalCoordAt(A, LengthFromOrigin(A2, Rs), &tauS, nullptr, nullptr);
            GetLocalCoordAt(A, LengthFromOrigin(A2, Re), &tauE, nullptr, &alphaE);
            const CZAzimuth azc = (Pe - GetUrsprung(element)).Azimuth();
            const CZAzimuth a0 = Re > 0.0 ? azc - alphaE : azc + alphaE;
            aS = Re > 0.0 ? a0 + tauS : a0 - tauS;
            aE = Re > 0.0 ? a0 + tauE : a0 - tauE;
            break;
        }
        default: {
            CZAngle tauS, tauE, alphaS;
            GetLocalCoordAt(A, LengthFromOrigin(A2, Re), &tauE, nullptr, nullptr);
            GetLocalCoordAt(A, LengthFromOrigin(A2, Rs), &tauS, nullptr, &alphaS);
            const CZAzimuth azc = (Ps - GetUrsprung(element)).Azimuth();
            const CZAzimuth a0 = Rs > 0.0 ? azc + alphaS : azc - alphaS;
            aE = Rs > 0.0 ? a0 - tauE : a0 + tauE;
            aS = Rs > 0.0 ? a0 - tauS : a0 + tauS;
            k = CZPidiv2;
            break;
        }
    }

    if (Turned(point - Pe, k, aE).East().Double() > kEndSlack) {
        Kleinpunkt(element, Le, out);
        return TPointMathResult::BeyondEnd;
    }
    const double fromStart = Turned(point - Ps, k, aS).East().Double();
    if (fromStart < -kEndSlack) {
        Kleinpunkt(element, Ls, out);
        return TPointMathResult::BeforeStart;
    }
    return Iterate(element, Ls + fromStart, point, out);
}

TPointMathResult::Type CMathClothoid::Iterate(const CAxisComplexSpec& spec, const CZLength& l0,
                                              const CZCoordinate& P, CAxisPointSpec* out) {
    return Iterate(spec, l0, P, out, nullptr);
}

TPointMathResult::Type CMathClothoid::Iterate(const CAxisComplexSpec& spec, const CZLength& l0,
                                              const CZCoordinate& P, CAxisPointSpec* out, int* steps) {
    const CAxisComplexSpec element(spec);
    const auto evaluate = [&element](double l, CAxisPointSpec* trial) { Kleinpunkt(element, l, trial); };
    return transition::SearchFoot(l0.Double(), element.m_StartPoint.m_Length.Double(),
                                  element.m_EndPoint.m_Length.Double(), P, kMaxSteps, evaluate,
                                  transition::DampedDivisor, out, steps);
}

CMathClothoid& CMathClothoid::operator=(const CMathClothoid&) = default;

ZEPLIB_NAMESPACE_END
