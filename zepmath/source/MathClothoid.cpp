#include "MathClothoid.h"

#include "MathLine.h"
#include "MathTriangle.h"
#include "TransitionSupport.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

using transition::FromFixedFrame;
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

// The series of the unit clothoid at t, four terms each:
// x = t - t^5/40 + t^9/3456 - t^13/599040, y = t^3/6 - t^7/336 + t^11/42240 - t^15/9676800.
//
// Two forms of it. What an element computes once (its end tangents, its origin, the frame of its
// record form) takes every power from the general power function: the origin of a transition
// between two radii is the crossing of two lines that are nearly parallel on some elements, where
// a difference in the last digit of a power moves it by nanometres. The point at each trial length
// of a foot search, evaluated again and again, forms the powers once for both series, each from
// the one before by t^2; that point differs from the first form's by rounding only (about 1e-16 of
// the parameter).
void UnitSeries(double t, double& x, double& y) {
    x = t - std::pow(t, 5.0) / 40.0 + std::pow(t, 9.0) / 3456.0 - std::pow(t, 13.0) / 599040.0;
    y = std::pow(t, 3.0) / 6.0 - std::pow(t, 7.0) / 336.0 + std::pow(t, 11.0) / 42240.0 -
        std::pow(t, 15.0) / 9676800.0;
}

void UnitSeriesByProducts(double t, double& x, double& y) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t5 = t3 * t2;
    const double t7 = t5 * t2;
    const double t9 = t7 * t2;
    const double t11 = t9 * t2;
    const double t13 = t11 * t2;
    const double t15 = t13 * t2;
    x = t - t5 / 40.0 + t9 / 3456.0 - t13 / 599040.0;
    y = t3 / 6.0 - t7 / 336.0 + t11 / 42240.0 - t15 / 9676800.0;
}

// The point at the clothoid length l in the local frame with its tangent angle, chord length and
// chord angle (an element's own constructions), or with its tangent angle alone (a trial point).
struct LocalPoint {
    CZCoordinate point;
    CZAngle tau;
    CZLength chord;
    CZAngle chordAngle;
};

LocalPoint LocalAt(double a, double len, bool trialPoint) {
    LocalPoint local;
    // The tangent angle l^2 / (2 A^2), 0 for A = 0.
    local.tau = a == 0.0 ? CZAngle(0.0) : CZAngle(len * len / (2.0 * a * a));
    const double t = a == 0.0 ? 0.0 : len / a;
    // The series are odd in t, so a negative length mirrors the point through the origin.
    double dx = 0.0, dy = 0.0;
    if (trialPoint) {
        UnitSeriesByProducts(t, dx, dy);
    } else {
        UnitSeries(t, dx, dy);
    }
    const double x = dx * std::fabs(a);
    const double y = dy * std::fabs(a);
    local.point = CZCoordinate(x, y);
    if (!trialPoint) {
        local.chord = CMathPTriangle::HfromCC(x, y);
        local.chordAngle = x == 0.0 ? CZAngle(CZValue(y).Sign() * CZPi) : CZAngle(std::atan(y / x));
    }
    return local;
}

// The point of an element's own construction, and a trial point of a foot search.
LocalPoint ElementLocalAt(double a, double len) {
    return LocalAt(a, len, false);
}
LocalPoint TrialLocalAt(double a, double len) {
    return LocalAt(a, len, true);
}

// The world position of the clothoid's origin for shape types 2 and 3 (CMathClothoid::GetUrsprung).
CZCoordinate OriginOf(const CAxisComplexSpec& spec) {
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

    const LocalPoint near = ElementLocalAt(A, LengthFromOrigin(A2, RN));
    const LocalPoint far = ElementLocalAt(A, LengthFromOrigin(A2, RF));

    // The triangle origin - N - F: the angle at the origin between the two chords, the angle at F
    // by the law of sines, the angle at N from the sum of angles.
    const double d = (end.m_Coordinate - start.m_Coordinate).Length().Double();
    const double az = (N - F).Azimuth().Double();
    const double delta = far.chordAngle.Double() - near.chordAngle.Double();
    const double phiF = d == 0.0 ? std::sin(delta) : std::asin(near.chord.Double() * std::sin(delta) / d);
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

// What the record form computes once per element: the origin of its local frame and the azimuth
// of the frame's x axis, the clothoid length of the element's start (type 2) or end (type 3) from
// the origin, the side, and whether the clothoid length grows along the element (forwards) or
// against it.
struct RecordFrame {
    Ends ends;
    int type;
    // The local point of the reference chord: at the element's length (types 0 and 1), at the
    // clothoid length of its start (type 2) or of its end (type 3).
    LocalPoint reference;
    CZCoordinate origin;
    CZAzimuth axisAz;
    FromFixedFrame toWorld; // FromFrame by axisAz
    double fromOrigin;
    bool forwards;
    bool right;
    bool azimuthGrowsWithR;
};

// The frame of a record of shape type 0 to 3.
RecordFrame FrameOf(const CAxisComplexSpec& spec) {
    RecordFrame f{Ends(spec),   spec.m_ShapeType,
                  LocalPoint(), CZCoordinate(),
                  CZAzimuth(),  FromFixedFrame(),
                  0.0,          true,
                  false,        false};
    const Ends& e = f.ends;
    // Each type gives the origin of its local frame, the azimuth of a reference chord from it, the
    // chord angle of that chord and the radius that decides the side.
    CZAzimuth chordAz;
    double sideRadius = 0.0;
    switch (f.type) {
        case 0:
            f.reference = ElementLocalAt(e.A, e.Le - e.Ls);
            f.origin = e.Ps;
            chordAz = (e.Pe - e.Ps).Azimuth();
            sideRadius = e.Re;
            break;
        case 1:
            f.reference = ElementLocalAt(e.A, e.Le - e.Ls);
            f.origin = e.Pe;
            chordAz = (e.Pe - e.Ps).Azimuth();
            sideRadius = e.Rs;
            f.forwards = false;
            break;
        case 2:
            f.fromOrigin = LengthFromOrigin(e.A2, e.Rs);
            f.reference = ElementLocalAt(e.A, f.fromOrigin);
            f.origin = OriginOf(spec);
            chordAz = (e.Ps - f.origin).Azimuth();
            sideRadius = e.Re;
            break;
        default:
            f.fromOrigin = LengthFromOrigin(e.A2, e.Re);
            f.reference = ElementLocalAt(e.A, f.fromOrigin);
            f.origin = OriginOf(spec);
            chordAz = (f.origin - e.Pe).Azimuth();
            sideRadius = e.Rs;
            f.forwards = false;
            break;
    }
    // A right-hand curve lies to the right of the local x axis; walking against the clothoid
    // length reverses x and the sense of turning. The azimuth grows with r when the element turns
    // right forwards or left backwards.
    f.right = sideRadius > 0.0;
    f.azimuthGrowsWithR = f.right == f.forwards;
    const CZAngle& chordAngle = f.reference.chordAngle;
    f.axisAz = f.azimuthGrowsWithR ? CZAzimuth(chordAz - chordAngle) : CZAzimuth(chordAz + chordAngle);
    f.toWorld = FromFixedFrame(f.axisAz);
    return f;
}

// The point spec at the length len in the frame (all four members).
void PointInFrame(const RecordFrame& f, double len, CAxisPointSpec* out) {
    const Ends& e = f.ends;
    // The clothoid length of the wanted point from the origin.
    double r = 0.0;
    switch (f.type) {
        case 0:
            r = len - e.Ls;
            break;
        case 1:
            r = e.Le - len;
            break;
        case 2:
            r = f.fromOrigin + len - e.Ls;
            break;
        default:
            r = f.fromOrigin + e.Le - len;
            break;
    }
    const LocalPoint local = TrialLocalAt(e.A, r);
    const CZCoordinate p = local.point.mirror(!f.forwards, f.right);
    out->m_Length = len;
    out->m_Azimuth = f.azimuthGrowsWithR ? f.axisAz + local.tau : f.axisAz - local.tau;
    out->m_Radius = r == 0.0 ? 0.0 : (f.right ? e.A2 / r : -e.A2 / r);
    out->m_Coordinate = f.origin + f.toWorld(p);
}

// The damped foot search of the record form from the length first, every trial point in the frame.
TPointMathResult::Type SearchInFrame(const RecordFrame& frame, double first, const CZCoordinate& P,
                                     CAxisPointSpec* out, int* steps, int* evaluations) {
    const bool known = frame.type >= 0 && frame.type <= 3;
    const auto evaluate = [known, &frame](double l, CAxisPointSpec* trial) {
        if (known) {
            PointInFrame(frame, l, trial);
        }
    };
    return transition::SearchFoot(first, frame.ends.Ls, frame.ends.Le, P, kMaxSteps, evaluate,
                                  transition::DampedDivisor, out, steps, evaluations);
}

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
    double x = 0.0, y = 0.0;
    UnitSeries(t.Double(), x, y);
    return CZLength(x);
}

CZLength CMathClothoid::DY(const CZLength& t) {
    double x = 0.0, y = 0.0;
    UnitSeries(t.Double(), x, y);
    return CZLength(y);
}

CZAngle CMathClothoid::Tau(const CZLength& A, const CZLength& l) {
    return TrialLocalAt(A.Double(), l.Double()).tau;
}

CZCoordinate CMathClothoid::GetLocalCoordAt(const CZLength& A, const CZLength& l, CZAngle* tau,
                                            CZLength* chord, CZAngle* chordAngle) {
    const LocalPoint local = ElementLocalAt(A.Double(), l.Double());
    if (tau != nullptr) {
        *tau = local.tau;
    }
    if (chord != nullptr) {
        *chord = local.chord;
    }
    if (chordAngle != nullptr) {
        *chordAngle = local.chordAngle;
    }
    return local.point;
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
    return OriginOf(spec);
}

void CMathClothoid::Kleinpunkt(const CAxisComplexSpec& spec, const CZLength& l, CAxisPointSpec* out) {
    const int type = spec.m_ShapeType;
    if (out == nullptr || type < 0 || type > 3) {
        return;
    }
    PointInFrame(FrameOf(spec), l.Double(), out);
}

TPointMathResult::Type CMathClothoid::Lot(const CAxisComplexSpec& spec, const CZCoordinate& P,
                                          CAxisPointSpec* out) {
    const int type = spec.m_ShapeType;
    if (type < 0 || type > 3) {
        return TPointMathResult::NoResult;
    }
    const CAxisComplexSpec element(spec);
    const CZCoordinate point(P);
    // The frame of the record form serves the end tangents below and every trial point of the
    // search: its origin is the clothoid's (types 2 and 3), its reference point the local point at
    // the element's length (types 0 and 1), at its start (type 2) or at its end (type 3).
    const RecordFrame frame = FrameOf(element);
    const Ends& e = frame.ends;
    const double A = e.A, A2 = e.A2, Ls = e.Ls, Le = e.Le, Rs = e.Rs, Re = e.Re;
    const CZCoordinate &Ps = e.Ps, &Pe = e.Pe;

    // Tangent azimuths at the start (aS) and the end (aE); with k = pi/2 they point against the
    // growing length, and the turn by k + a still gives the distance along the element in x.
    CZAzimuth aS, aE;
    double k = CZPi3div2;
    switch (type) {
        case 0: {
            const CZAngle &tauT = frame.reference.tau, &alphaT = frame.reference.chordAngle;
            const CZAzimuth azc = (Pe - Ps).Azimuth();
            aS = Re > 0.0 ? azc - alphaT : azc + alphaT;
            aE = Re > 0.0 ? aS + tauT : aS - tauT;
            break;
        }
        case 1: {
            const CZAngle &tauT = frame.reference.tau, &alphaT = frame.reference.chordAngle;
            const CZAzimuth azc = (Ps - Pe).Azimuth();
            aE = Rs > 0.0 ? azc + alphaT : azc - alphaT;
            aS = Rs > 0.0 ? aE - tauT : aE + tauT;
            k = CZPidiv2;
            break;
        }
        case 2: {
            const CZAngle& tauS = frame.reference.tau;
            const LocalPoint atEnd = ElementLocalAt(A, LengthFromOrigin(A2, Re));
            const CZAngle &tauE = atEnd.tau, &alphaE = atEnd.chordAngle;
            const CZAzimuth azc = (Pe - frame.origin).Azimuth();
            const CZAzimuth a0 = Re > 0.0 ? azc - alphaE : azc + alphaE;
            aS = Re > 0.0 ? a0 + tauS : a0 - tauS;
            aE = Re > 0.0 ? a0 + tauE : a0 - tauE;
            break;
        }
        default: {
            const CZAngle& tauE = frame.reference.tau;
            const LocalPoint atStart = ElementLocalAt(A, LengthFromOrigin(A2, Rs));
            const CZAngle &tauS = atStart.tau, &alphaS = atStart.chordAngle;
            const CZAzimuth azc = (Ps - frame.origin).Azimuth();
            const CZAzimuth a0 = Rs > 0.0 ? azc + alphaS : azc - alphaS;
            aE = Rs > 0.0 ? a0 - tauE : a0 + tauE;
            aS = Rs > 0.0 ? a0 - tauS : a0 + tauS;
            k = CZPidiv2;
            break;
        }
    }

    if (Turned(point - Pe, k, aE).East().Double() > kEndSlack) {
        if (out != nullptr) {
            PointInFrame(frame, Le, out);
        }
        return TPointMathResult::BeyondEnd;
    }
    const double fromStart = Turned(point - Ps, k, aS).East().Double();
    if (fromStart < -kEndSlack) {
        if (out != nullptr) {
            PointInFrame(frame, Ls, out);
        }
        return TPointMathResult::BeforeStart;
    }
    return SearchInFrame(frame, Ls + fromStart, point, out, nullptr, nullptr);
}

TPointMathResult::Type CMathClothoid::Iterate(const CAxisComplexSpec& spec, const CZLength& l0,
                                              const CZCoordinate& P, CAxisPointSpec* out) {
    return Iterate(spec, l0, P, out, nullptr);
}

TPointMathResult::Type CMathClothoid::Iterate(const CAxisComplexSpec& spec, const CZLength& l0,
                                              const CZCoordinate& P, CAxisPointSpec* out, int* steps) {
    return Iterate(spec, l0, P, out, steps, nullptr);
}

TPointMathResult::Type CMathClothoid::Iterate(const CAxisComplexSpec& spec, const CZLength& l0,
                                              const CZCoordinate& P, CAxisPointSpec* out, int* steps,
                                              int* evaluations) {
    const CAxisComplexSpec element(spec);
    return SearchInFrame(FrameOf(element), l0.Double(), P, out, steps, evaluations);
}

CMathClothoid& CMathClothoid::operator=(const CMathClothoid&) = default;

ZEPLIB_NAMESPACE_END
