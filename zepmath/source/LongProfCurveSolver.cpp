#include "LongProfCurveSolver.h"

#include "GeometryLimits.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

namespace {

#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
// The calculation library's stationing map starts its search 0.1 mm inside a curve and may step
// that far past a tangent point while it converges, so its queries accept that much.
constexpr double kTangentSlack = 0.0001;
#else
constexpr double kTangentSlack = 0.0;
#endif

// An antiderivative of sqrt(R^2 + u^2) in u. The usual ln(u + sqrt(R^2 + u^2)) is written as
// asinh(u / R), which differs by the constant ln R (only differences of G are used) and keeps its
// precision for negative u.
double G(double u, double R) {
    return 0.5 * u * std::hypot(R, u) + 0.5 * R * R * std::asinh(u / R);
}

} // namespace

CLongProfCurveSolver::CLongProfCurveSolver()
    : m_Kind(NotSetUp), m_P0{0.0, 0.0}, m_P1{0.0, 0.0}, m_P2{0.0, 0.0},
      m_R(0.0), m_T1{0.0, 0.0}, m_T2{0.0, 0.0}, m_Length(0.0), m_M{0.0, 0.0}, m_t(0.0),
      m_bSag(false), m_N1{0.0, 0.0}, m_c1(0.0), m_N2{0.0, 0.0}, m_c2(0.0), m_m1(0.0), m_m2(0.0) {}

bool CLongProfCurveSolver::init(int kind, double p0s, double p0h, double p1s, double p1h, double p2s,
                                double p2h, double R) {
    // Written so that NaN stationings fail as well.
    if (!(p1s > p0s && p2s > p1s)) {
        return false;
    }
    // The curves square R; a radius whose square overflows is no curve either.
    if (!AllFinite({p0s, p0h, p1s, p1h, p2s, p2h, R * R})) {
        return false;
    }
    CLongProfCurveSolver curve;
    curve.m_P0 = {p0s, p0h};
    curve.m_P1 = {p1s, p1h};
    curve.m_P2 = {p2s, p2h};
    curve.m_R = std::fabs(R);
    const bool setUp = kind == Circle ? curve.setUpCircle() : kind == Parabola && curve.setUpParabola();
    if (!setUp) {
        return false;
    }
    curve.m_Kind = kind;
    *this = curve;
    return true;
}

bool CLongProfCurveSolver::setUpGradeLines() {
    const Point d1{m_P1.s - m_P0.s, m_P1.h - m_P0.h};
    const Point d2{m_P2.s - m_P1.s, m_P2.h - m_P1.h};
    const double length1 = std::hypot(d1.s, d1.h);
    const double length2 = std::hypot(d2.s, d2.h);
    if (IsTinyMagnitude(length1) || IsTinyMagnitude(length2)) {
        return false;
    }
    m_N1 = {d1.h / length1, -d1.s / length1};
    m_N2 = {d2.h / length2, -d2.s / length2};
    m_c1 = -(m_N1.s * m_P1.s + m_N1.h * m_P1.h);
    m_c2 = -(m_N2.s * m_P1.s + m_N2.h * m_P1.h);
    // N1 points below the incoming line (its height component is negative), so a P2 above the
    // line extended gives a negative value: the grade turns upwards, a sag.
    m_bSag = m_N1.s * m_P2.s + m_N1.h * m_P2.h + m_c1 < 0.0;
    return true;
}

namespace {

// The foot of m on the line N . p + c = 0; false when the normal is (nearly) zero.
bool Foot(double ms, double mh, double ns, double nh, double c, double& fs, double& fh) {
    const double nn = ns * ns + nh * nh;
    if (IsTinyMagnitude(nn)) {
        return false;
    }
    const double u = -nh * ms + ns * mh; // the position of m along the line's direction (-nh, ns)
    fs = -(c * ns + u * nh) / nn;
    fh = -(c * nh - u * ns) / nn;
    return true;
}

} // namespace

bool CLongProfCurveSolver::setUpCircle() {
    if (!setUpGradeLines()) {
        return false;
    }
    // The centre lies at the distance R from both grade lines, on the side the curve bends to:
    // N . M + c = -s R for both lines.
    const double s = sign();
    const double k1 = s * m_R + m_c1;
    const double k2 = s * m_R + m_c2;
    const double det = m_N1.s * m_N2.h - m_N2.s * m_N1.h;
    if (IsTinyMagnitude(det)) {
        return false; // parallel grades
    }
    m_M = {(-k1 * m_N2.h + k2 * m_N1.h) / det, (k1 * m_N2.s - k2 * m_N1.s) / det};
    if (!Foot(m_M.s, m_M.h, m_N1.s, m_N1.h, m_c1, m_T1.s, m_T1.h) ||
        !Foot(m_M.s, m_M.h, m_N2.s, m_N2.h, m_c2, m_T2.s, m_T2.h)) {
        return false;
    }
    // R times the angle between the grades; atan2 of sine and cosine is the arccosine of the
    // cosine, without its loss of precision at small angles.
    const double dot = m_N1.s * m_N2.s + m_N1.h * m_N2.h;
    m_Length = m_R * std::atan2(std::fabs(det), dot);
    return AllFinite({m_M.s, m_M.h, m_T1.s, m_T1.h, m_T2.s, m_T2.h, m_Length});
}

bool CLongProfCurveSolver::setUpParabola() {
    const double ds1 = m_P1.s - m_P0.s;
    const double ds2 = m_P2.s - m_P1.s;
    if (IsTinyMagnitude(ds1) || IsTinyMagnitude(ds2)) {
        return false;
    }
    // Grades in percent; the curve's 2-D extent is R times the change of grade, t half of it.
    const double g1 = 100.0 * (m_P1.h - m_P0.h) / ds1;
    const double g2 = 100.0 * (m_P2.h - m_P1.h) / ds2;
    m_t = m_R * std::fabs(g2 - g1) / 200.0;
    if (!setUpGradeLines() || IsTinyMagnitude(m_N1.h) || IsTinyMagnitude(m_N2.h) || IsTinyMagnitude(m_R)) {
        return false;
    }
    m_T1.s = m_P1.s - m_t;
    m_T1.h = -(m_T1.s * m_N1.s + m_c1) / m_N1.h;
    m_T2.s = m_P1.s + m_t;
    m_T2.h = -(m_T2.s * m_N2.s + m_c2) / m_N2.h;
    m_m1 = -m_N1.s / m_N1.h;
    m_m2 = -m_N2.s / m_N2.h;
    // The halves before and after the intersection point.
    const double s = sign();
    m_Length = parabolaArc(m_m1 * m_R, m_m1 * m_R + s * m_t) + parabolaArc(m_m2 * m_R - s * m_t, m_m2 * m_R);
    return AllFinite({m_t, m_T1.h, m_T2.h, m_Length});
}

double CLongProfCurveSolver::parabolaArc(double ua, double ub) const {
    // Along the parabola R y' changes by s per metre of stationing, so ds = s du.
    return sign() / m_R * (G(ub, m_R) - G(ua, m_R));
}

double CLongProfCurveSolver::parabolaSlope(double x) const {
    if (x < m_P1.s) {
        return m_m1 + sign() * (x - m_T1.s) / m_R;
    }
    return m_m2 - sign() * (m_T2.s - x) / m_R;
}

double CLongProfCurveSolver::circleHalfChord(double x) const {
    const double d = x - m_M.s;
    return std::sqrt(m_R * m_R - d * d);
}

bool CLongProfCurveSolver::inDomain(double x) const {
    return x >= m_P0.s && x <= m_P2.s && x >= m_T1.s - kTangentSlack && x <= m_T2.s + kTangentSlack;
}

bool CLongProfCurveSolver::slopeAt(double x, double& slope) const {
    slope = 0.0;
    if (m_Kind == NotSetUp || !inDomain(x)) {
        return false;
    }
    double value = 0.0;
    if (m_Kind == Circle) {
        const double w = circleHalfChord(x);
        if (IsTinyMagnitude(w)) {
            return false; // the circle is vertical there
        }
        value = sign() * (x - m_M.s) / w;
    } else {
        if (IsTinyMagnitude(m_R)) {
            return false;
        }
        value = parabolaSlope(x);
    }
    if (!std::isfinite(value)) {
        return false;
    }
    slope = value;
    return true;
}

bool CLongProfCurveSolver::heightAt(double x, double& height) const {
    height = 0.0;
    if (m_Kind == NotSetUp || !inDomain(x)) {
        return false;
    }
    double value = 0.0;
    const double s = sign();
    if (m_Kind == Circle) {
        value = m_M.h - s * circleHalfChord(x);
    } else if (IsTinyMagnitude(m_R)) {
        return false;
    } else if (x < m_P1.s) {
        // The incoming grade's height plus the parabola's offset from it.
        if (IsTinyMagnitude(m_N1.h)) {
            return false;
        }
        const double e = x - m_T1.s;
        value = (-m_N1.s * x - m_c1) / m_N1.h + s * e * e / (2.0 * m_R);
    } else {
        if (IsTinyMagnitude(m_N2.h)) {
            return false;
        }
        const double e = m_T2.s - x;
        value = (-m_N2.s * x - m_c2) / m_N2.h + s * e * e / (2.0 * m_R);
    }
    if (!std::isfinite(value)) {
        return false;
    }
    height = value;
    return true;
}

bool CLongProfCurveSolver::lengthBetween(double a, double b, double& length) const {
    length = 0.0;
    if (m_Kind == NotSetUp || !(a <= b) || !inDomain(a) || !inDomain(b)) {
        return false;
    }
    double value = 0.0;
    if (m_Kind == Circle) {
        // The angles about the centre of the two curve points; height - M.h is -s w.
        const double s = sign();
        const double alphaA = std::atan2(-s * circleHalfChord(a), a - m_M.s);
        const double alphaB = std::atan2(-s * circleHalfChord(b), b - m_M.s);
        value = m_R * std::fabs(alphaB - alphaA);
    } else {
        if (IsTinyMagnitude(m_R)) {
            return false;
        }
        value = parabolaArc(m_R * parabolaSlope(a), m_R * parabolaSlope(b));
    }
    if (!std::isfinite(value)) {
        return false;
    }
    length = value;
    return true;
}

bool CLongProfCurveSolver::tangentPoints(double& t1s, double& t1h, double& t2s, double& t2h) const {
    t1s = t1h = t2s = t2h = 0.0;
    if (m_Kind == NotSetUp) {
        return false;
    }
    t1s = m_T1.s;
    t1h = m_T1.h;
    t2s = m_T2.s;
    t2h = m_T2.h;
    return true;
}

bool CLongProfCurveSolver::curveLength(double& length) const {
    length = 0.0;
    if (m_Kind == NotSetUp) {
        return false;
    }
    length = m_Length;
    return true;
}

bool CLongProfCurveSolver::centre(double& ms, double& mh) const {
    ms = mh = 0.0;
    if (m_Kind != Circle) {
        return false;
    }
    ms = m_M.s;
    mh = m_M.h;
    return true;
}

ZEPLIB_NAMESPACE_END
