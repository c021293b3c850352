/*
 * Converts points to and from axis coordinates by combining the horizontal, height and
 * transverse-slope evaluations of the alignment model. One coordinate member of the tunnel point
 * serves first as a plan position and later as the offsets X and Y, so the order of the writes
 * matters. Towards the axis, the grade is applied to Y before the transverse turn; the way back
 * undoes them in reverse. The 3-D search replaces the axis by its tangent at a trial stationing,
 * decomposes the point there and moves the trial until it meets the foot, while the 3-D way back
 * needs just one tangent.
 */
#include "alignment/AxisConversions.h"

#include "alignment/AlignmentProjection.h"

#include <cmath>

namespace ORX {
namespace Calculations {

using ORXApplications::CAxisPoint;
using ORXApplications::CTunnelPoint;

namespace {

// The threshold of every near-zero test of the conversions.
constexpr double kEpsilon = 0x1p-23;
// The 3-D search stops once a correction of the stationing falls to this (metres)...
constexpr double kStationingTolerance = 0.0002;
// ... and gives up after this many corrections.
constexpr int kMaxCorrections = 100;
// Every correction after the first is damped by this factor.
constexpr double kDamping = 0.8;
// The point ahead on the tangent lies this far ahead in plan (metres).
constexpr double kAheadDistance = 100.0;

// A spatial vector (east, north, height).
struct Vec3 {
    double e;
    double n;
    double h;

    Vec3 operator-(const Vec3& o) const { return {e - o.e, n - o.n, h - o.h}; }
    Vec3 operator+(const Vec3& o) const { return {e + o.e, n + o.n, h + o.h}; }
    Vec3 operator*(double f) const { return {e * f, n * f, h * f}; }
    double length() const { return std::sqrt(e * e + n * n + h * h); }
    // Both plan components (nearly) 0: a vertical vector, or none at all.
    bool isVertical() const { return std::fabs(n) < kEpsilon && std::fabs(e) < kEpsilon; }
};

Vec3 FromCoordinate(const zeplib::CZ3DCoordinate& c) {
    return {c.East().Double(), c.North().Double(), c.Elevation().Double()};
}

zeplib::CZ3DCoordinate ToCoordinate(const Vec3& v) {
    return zeplib::CZ3DCoordinate(v.e, v.n, v.h);
}

Vec3 PositionOf(const CAxisPoint& point) {
    const zeplib::CZCoordinate& plan = point.m_AxisPointSpec.m_Coordinate;
    return {plan.East().Double(), plan.North().Double(), point.m_Height.Double()};
}

void SetPosition(CAxisPoint& point, const Vec3& v) {
    point.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(v.e, v.n);
    point.m_Height = zeplib::CZLength(v.h);
}

double Stationing(const CAxisPoint& point) {
    return point.m_AxisPointSpec.m_Length.Double();
}

bool Finite(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

bool Finite(const zeplib::CZ3DCoordinate& q) {
    return Finite(q.East().Double(), q.North().Double(), q.Elevation().Double());
}

// The percent value of a slope angle, 100 tan.
double Percent(const zeplib::CZSlope& slope) {
    return 100.0 * std::tan(slope.Double());
}

// The angle by which a slope of p percent turns (atan2(p, 100)).
double TurnOf(const zeplib::CZSlope& slope) {
    return std::atan2(Percent(slope), 100.0);
}

// (x, y) turned anticlockwise through the angle.
void Rotate(double& x, double& y, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double rx = x * c - y * s;
    // Both results need the old x, so the new one waits in rx until y is done.
    y = x * s + y * c;
    x = rx;
}

// A vector of the plane turned through 3pi/2 + az, az its own azimuth's direction: the first
// component runs along the azimuth az, the second to its left.
void IntoFrameOf(double az, double& x, double& y) {
    // With az = 0 the vector (3, 4) becomes (4, -3): 4 ahead to the north, and 3 to the east,
    // which is -3 to the left.
    const double along = x * std::sin(az) + y * std::cos(az);
    y = -x * std::cos(az) + y * std::sin(az);
    x = along;
}

double Azimuth(double east, double north) {
    return zeplib::CZCoordinate(east, north).Azimuth().Double();
}

// This is the member PositionOf reads as a plan point. Once a record holds offsets here,
// PositionOf no longer gives its place on the axis.
zeplib::CZCoordinate& Offsets(CTunnelPoint& tp) {
    return tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate;
}

void SetOffsets(CTunnelPoint& tp, double x, double y) {
    Offsets(tp) = zeplib::CZCoordinate(x, y);
}

// A result that is not finite (geometry stored without numbers) is no result.
bool FiniteAxisResult(CTunnelPoint& tp) {
    if (Finite(tp.getStationing(), tp.getAxisX(), tp.getAxisY())) {
        return true;
    }
    tp.m_AxisPoint.m_bAxisValid = false;
    tp.m_AxisPoint.m_bPlanValid = false;
    return false;
}

// The offsets into the record, turned into the cross-section of the transverse slope of the
// options (the chain's slope, already in the record, unless the options replace it). A slope
// whose angle lies within 2^-23 of 0 leaves them unturned.
void SetTiltedOffsets(CTunnelPoint& tp, double x, double y, const CProjectionOptions& options) {
    // A reference into the record, so a slope taken from the options is also the one the record
    // reports afterwards.
    zeplib::CZSlope& slope = tp.m_AxisPoint.m_TransSlope;
    if (options.m_nTransSlopeMode == CProjectionOptions::SlopeFromValue) {
        slope = zeplib::CZSlopePercent(options.m_dTransSlopeValue);
    } else if (options.m_nTransSlopeMode == CProjectionOptions::NoSlope) {
        slope = zeplib::CZSlope(0.0);
    }
    if (std::fabs(slope.Double()) > kEpsilon) {
        // The offsets turn against the cross-section: at 100 percent it is turned 45 degrees
        // clockwise, so a point level with the axis at (1, 0) reads about (0.707, 0.707).
        Rotate(x, y, TurnOf(slope));
    }
    SetOffsets(tp, x, y);
}

// The transverse slope of an axis-to-absolute conversion: the chain's (given), the options' value,
// or none for any other mode; the offsets turned back out of its cross-section (an angle from
// 2^-23 on).
zeplib::CZSlope UntiltOffsets(const zeplib::CZSlope& chain, const CProjectionOptions& options, double& x,
                              double& y) {
    zeplib::CZSlope slope(0.0);
    if (options.m_nTransSlopeMode == CProjectionOptions::SlopeFromChain) {
        slope = chain;
    } else if (options.m_nTransSlopeMode == CProjectionOptions::SlopeFromValue) {
        slope = zeplib::CZSlopePercent(options.m_dTransSlopeValue);
    }
    if (std::fabs(slope.Double()) >= kEpsilon) {
        // The opposite turn to SetTiltedOffsets: at 100 percent, (0.707, 0.707) goes back to about
        // (1, 0).
        Rotate(x, y, -TurnOf(slope));
    }
    return slope;
}

} // namespace

CProjectionOptions::CProjectionOptions() : CProjectionOptions(VerticalProfile, NoSlope, 0.0) {}

CProjectionOptions::CProjectionOptions(int profileMode, int transSlopeMode, double transSlopeValue)
    : m_dTransSlopeValue(transSlopeValue), m_nProfileMode(profileMode), m_nTransSlopeMode(transSlopeMode) {}

CProjectionOptions::~CProjectionOptions() = default;

bool absToAxis(CAlignmentModel& model, const zeplib::CZ3DCoordinate& q, CTunnelPoint& tp, bool forceSearch) {
    CAxisPoint& axis = tp.m_AxisPoint;
    axis.m_bAxisValid = false;
    axis.m_bPlanValid = false;
    if (!Finite(q)) {
        return false;
    }
    if (!projectHorizontal(model, zeplib::CZCoordinate(q.East(), q.North()), tp, forceSearch)) {
        return false;
    }
    axis.m_bPlanValid = true;
    zeplib::CZLength height;
    // The slope goes straight into the record. If this step fails, plan-valid stays set and the
    // record keeps the plan foot's stationing and X, but its Y is still the foot's north.
    if (!heightAndSlopeAt(model, axis.m_AxisPointSpec.m_Length, height, axis.m_LongSlope)) {
        return false;
    }
    axis.m_bAxisValid = true;
    axis.m_Height = height;
    // Replaces just the north component, as projectHorizontal has already put the signed offset
    // into X. A point at height 105 over an axis at 100 gets Y = 5.
    Offsets(tp).Y(zeplib::CZLength(q.Elevation().Double() - height.Double()));
    transSlopeAtStationing(model, axis.m_AxisPointSpec.m_Length, axis.m_TransSlope);
    return true;
}

bool absToAxis2d(CAlignmentModel& model, const zeplib::CZ3DCoordinate& q, CTunnelPoint& tp,
                 const CProjectionOptions& options) {
    if (!absToAxis(model, q, tp, true)) {
        return false;
    }
    CAxisPoint& axis = tp.m_AxisPoint;
    double x = tp.getAxisX();
    double y = tp.getAxisY();
    if (options.m_nProfileMode == CProjectionOptions::TiltingProfile) {
        // Turns the plumb distance into the one perpendicular to the grade: at 75 percent the
        // cosine is 0.8, so a Y of 2 becomes 1.6. It must come before the transverse turn, which
        // mixes X and Y.
        y *= std::cos(TurnOf(axis.m_LongSlope));
    }
    SetTiltedOffsets(tp, x, y, options);
    return FiniteAxisResult(tp);
}

bool axisToAbs2d(const CAlignmentModel& model, CTunnelPoint& tp, zeplib::CZ3DCoordinate& q,
                 const CProjectionOptions& options) {
    const zeplib::CZLength s(tp.getStationing());
    double x = tp.getAxisX();
    double y = tp.getAxisY();
    if (!Finite(s.Double(), x, y)) {
        return false;
    }
    zeplib::CZSlope chain;
    if (options.m_nTransSlopeMode == CProjectionOptions::SlopeFromChain) {
        transSlopeAtStationing(model, s, chain);
    }
    // The transverse turn is undone first, because the grade factor below applies to the unturned
    // Y only.
    const zeplib::CZSlope ts = UntiltOffsets(chain, options, x, y);
    zeplib::CZLength h;
    zeplib::CZSlope ls;
    if (!heightAndSlopeAt(model, s, h, ls)) {
        return false;
    }
    // Dividing by the cosine reverses the factor of absToAxis2d: 1.6 at a 75 percent grade is 2 in
    // height again.
    const double height = options.m_nProfileMode == CProjectionOptions::TiltingProfile
                              ? h.Double() + y / std::cos(TurnOf(ls))
                              : h.Double() + y;
    zeplib::CAxisPointSpec spec;
    if (!horizontalPointAt(model, s, spec)) {
        return false;
    }
    // Along the right normal (cos a, -sin a) at the azimuth a.
    const double east = spec.m_Coordinate.East().Double() + x * spec.m_Azimuth.Cos();
    const double north = spec.m_Coordinate.North().Double() - x * spec.m_Azimuth.Sin();
    if (!Finite(east, north, height)) {
        return false;
    }
    q = zeplib::CZ3DCoordinate(east, north, height);
    // The record is written only from here on, after the last check that can fail, which is how a
    // failed conversion leaves it unchanged.
    CAxisPoint& axis = tp.m_AxisPoint;
    axis.m_AxisPointSpec.m_Azimuth = spec.m_Azimuth;
    axis.m_AxisPointSpec.m_Radius = spec.m_Radius;
    axis.m_LongSlope = ls;
    axis.m_TransSlope = ts;
    return true;
}

bool axisPointsAt(const CAlignmentModel& model, const zeplib::CZLength& s, CAxisPoint& at,
                  CAxisPoint& ahead) {
    zeplib::CAxisPointSpec spec;
    if (!horizontalPointAt(model, s, spec)) {
        return false;
    }
    zeplib::CZLength h;
    zeplib::CZSlope ls;
    if (!heightAndSlopeAt(model, s, h, ls)) {
        return false;
    }
    zeplib::CZSlope ts;
    transSlopeAtStationing(model, s, ts);

    // Both lookups have succeeded by now, so a failure leaves at and ahead as they were.
    at.m_AxisPointSpec = spec;
    at.m_AxisPointSpec.m_Length = s;
    at.m_Height = h;
    at.m_LongSlope = ls;
    at.m_TransSlope = ts;

    const double a = spec.m_Azimuth.Double();
    // The plan part is 100 long and the height part follows the grade: at 75 percent the point
    // ahead is 75 higher and the vector 125 long.
    const Vec3 d{kAheadDistance * std::sin(a), kAheadDistance * std::cos(a),
                 kAheadDistance * std::tan(ls.Double())};
    ahead = at;
    SetPosition(ahead, PositionOf(at) + d);
    // Counts the spatial length, 125 in that example, although stationings of the axis run in
    // plan. Distances along the tangent are therefore spatial, and absToAxis3d has to bring them
    // back to plan.
    ahead.m_AxisPointSpec.m_Length = zeplib::CZLength(s.Double() + d.length());
    return true;
}

zeplib::CZAzimuth pointAlong3dLine(const zeplib::CZ3DCoordinate& A, const zeplib::CZ3DCoordinate& B, double d,
                                   zeplib::CZ3DCoordinate& out) {
    const Vec3 a = FromCoordinate(A);
    const Vec3 v = FromCoordinate(B) - a;
    out = A;
    if (v.isVertical()) {
        if (std::fabs(v.h) > kEpsilon) {
            // The line's sense decides the sign: with B below A, a positive d goes down. A
            // negative d goes to the far side of A.
            out.Elevation(zeplib::CZLength(v.h < 0.0 ? a.h - d : a.h + d));
        }
        return zeplib::CZAzimuth(0.0);
    }
    const double length = v.length();
    if (!(length < kEpsilon || std::fabs(d) < kEpsilon)) {
        // Scales the whole vector: from A = (0, 0, 0) towards B = (60, 0, 80), of length 100, d =
        // 50 gives (30, 0, 40).
        out = ToCoordinate(a + v * (d / length));
    }
    return zeplib::CZAzimuth(Azimuth(v.e, v.n));
}

void crossSectionAxes(const zeplib::CZAzimuth& a, const zeplib::CZ3DCoordinate& t, double tLength,
                      zeplib::CZ3DCoordinate& u, zeplib::CZ3DCoordinate& w) {
    const Vec3 right{a.Cos(), -a.Sin(), 0.0};
    // A tangent of almost no length is replaced by a level one to the north, which avoids the
    // division by zero.
    const Vec3 n = tLength > kEpsilon ? FromCoordinate(t) * (1.0 / tLength) : Vec3{0.0, 1.0, 0.0};
    u = ToCoordinate(right);
    // The cross product of right and tangent. Heading north with the tangent (0, 0.8, 0.6), it
    // gives (0, -0.6, 0.8), leaning back from the climb. It has length 1 only if a is the
    // tangent's own azimuth.
    w = ToCoordinate(
        {right.n * n.h - right.h * n.n, right.h * n.e - right.e * n.h, right.e * n.n - right.n * n.e});
}

void crossSectionPoint(CAxisPoint& result, const CAxisPoint& at, const CAxisPoint& ahead, double s, double X,
                       double Y) {
    const Vec3 A = PositionOf(at);
    const Vec3 B = PositionOf(ahead);
    zeplib::CZ3DCoordinate baseCoordinate;
    // The base point lies on the tangent at the distance s minus at's stationing, behind at when
    // that is negative.
    result.m_AxisPointSpec.m_Azimuth =
        pointAlong3dLine(ToCoordinate(A), ToCoordinate(B), s - Stationing(at), baseCoordinate);
    Vec3 point = FromCoordinate(baseCoordinate);
    if (std::fabs(X) > kEpsilon || std::fabs(Y) > kEpsilon) {
        const Vec3 t = B - A;
        const double tLength = t.length();
        if (t.isVertical() || tLength < kEpsilon) {
            // A vertical tangent has no right or up direction, so X counts east and Y north.
            // decomposeInTangentFrame reads them the same way, which keeps the two functions
            // inverse to each other.
            point.e += X;
            point.n += Y;
        } else {
            zeplib::CZ3DCoordinate u, w;
            crossSectionAxes(result.m_AxisPointSpec.m_Azimuth, ToCoordinate(t), tLength, u, w);
            const Vec3 right = FromCoordinate(u);
            const Vec3 up = FromCoordinate(w);
            // The right axis is level, so X adds nothing to the height.
            point = {point.e + X * right.e + Y * up.e, point.n + X * right.n + Y * up.n, point.h + Y * up.h};
        }
    }
    SetPosition(result, point);
    result.m_LongSlope = at.m_LongSlope;
    result.m_TransSlope = at.m_TransSlope;
    result.m_AxisPointSpec.m_Radius = at.m_AxisPointSpec.m_Radius;
    result.m_AxisPointSpec.m_Length = zeplib::CZLength(s);
}

void decomposeInTangentFrame(CAxisPoint& result, const CAxisPoint& at, const CAxisPoint& ahead,
                             const zeplib::CZ3DCoordinate& q, double& X, double& Y) {
    const Vec3 A = PositionOf(at);
    const Vec3 t = PositionOf(ahead) - A;
    const Vec3 p = FromCoordinate(q) - A;
    const double tLength = t.length();
    if (t.isVertical() || tLength < kEpsilon) {
        // A vertical tangent: the stationing runs with the height.
        const double s = t.h < 0.0 ? Stationing(at) - p.h : Stationing(at) + p.h;
        crossSectionPoint(result, at, ahead, s, 0.0, 0.0);
        const zeplib::CZCoordinate& foot = result.m_AxisPointSpec.m_Coordinate;
        X = q.East().Double() - foot.East().Double();
        Y = q.North().Double() - foot.North().Double();
        return;
    }
    // In plan: along the tangent's azimuth and to its left.
    double along = p.e;
    double left = p.n;
    IntoFrameOf(Azimuth(t.e, t.n), along, left);
    // The frame's second component points left, while X is positive to the right.
    X = std::fabs(left) < kEpsilon ? 0.0 : -left;
    // In the vertical plane through the tangent: along the spatial tangent and perpendicular to
    // it, upwards.
    const double horizontal = std::sqrt(tLength * tLength - t.h * t.h);
    double c = along;
    double e = p.h;
    // The same turn in the vertical plane, with the horizontal distance as east and the height as
    // north. For a point 10 above at on a 75 percent grade, along = 0 and p.h = 10 give c = 6
    // along the tangent and e = 8 perpendicular to it.
    IntoFrameOf(Azimuth(horizontal, t.h), c, e);
    Y = std::fabs(e) < kEpsilon ? 0.0 : e;
    // Zero offsets give the foot on the tangent itself; X and Y are returned separately.
    crossSectionPoint(result, at, ahead, Stationing(at) + c, 0.0, 0.0);
}

bool absToAxis3d(CAlignmentModel& model, const zeplib::CZ3DCoordinate& q, CTunnelPoint& tp,
                 const CProjectionOptions& options) {
    CAxisPoint& axis = tp.m_AxisPoint;
    axis.m_bAxisValid = false;
    axis.m_bPlanValid = false;
    tp.m_bProfileValid = false;
    if (!Finite(q)) {
        return false;
    }
    // A record of its own for the plan foot, so that tp's stationing and offsets stay as they were
    // until the search has succeeded.
    CTunnelPoint plan;
    if (!projectHorizontal(model, zeplib::CZCoordinate(q.East(), q.North()), plan, true)) {
        return false;
    }
    axis.m_bPlanValid = true;
    const zeplib::CZLength planStationing(plan.getStationing());
    zeplib::CZLength h(0.0);
    zeplib::CZSlope ls(0.0);
    if (!heightAndSlopeAt(model, planStationing, h, ls)) {
        // The failed call may have written part of its outputs. Zeros make the search start at the
        // plan stationing itself.
        h = zeplib::CZLength(0.0);
        ls = zeplib::CZSlope(0.0);
    }
    // The perpendicular foot of a point above a sloped axis lies ahead of its plan foot.
    const double dH = q.Elevation().Double() - h.Double();
    // Ten above a 75 percent grade gives 10 * 0.8 * 0.6 = 4.8 ahead in plan, which is already the
    // exact foot on a straight grade.
    double s = planStationing.Double() + dH * std::cos(ls.Double()) * std::sin(ls.Double());

    CAxisPoint at, ahead, result;
    double x = 0.0;
    double y = 0.0;
    for (int k = 1;; ++k) {
        if (!axisPointsAt(model, zeplib::CZLength(s), at, ahead)) {
            return false;
        }
        decomposeInTangentFrame(result, at, ahead, q, x, y);
        // Tested after the decomposition, so the pass following the hundredth correction fails
        // whatever it found.
        if (k > kMaxCorrections) {
            return false;
        }
        // The trial minus the foot found on its tangent, a spatial distance; negative when the
        // foot lies ahead.
        const double delta = s - Stationing(result);
        if (!std::isfinite(delta)) {
            return false;
        }
        // The cosine turns the spatial distance into plan stationing: a delta of -6 at 75 percent
        // corrects by -4.8 and moves s forward by 4.8.
        const double correction = std::cos(result.m_LongSlope.Double()) * delta;
        s -= k == 1 ? correction : kDamping * correction;
        // Tests the undamped distance. On leaving, the last change of s is dropped, because result
        // already holds the foot that x and y belong to.
        if (!(std::fabs(delta) > kStationingTolerance)) {
            break;
        }
    }
    axis = result; // keeps the plan-valid flag
    // Must follow the assignment: it needs the chain's slope that result brought along, and it
    // overwrites the foot's plan position with the offsets.
    SetTiltedOffsets(tp, x, y, options);
    axis.m_bAxisValid = true;
    return FiniteAxisResult(tp);
}

bool axisToAbs3d(const CAlignmentModel& model, CTunnelPoint& tp, zeplib::CZ3DCoordinate& q,
                 const CProjectionOptions& options) {
    const double s = tp.getStationing();
    double x = tp.getAxisX();
    double y = tp.getAxisY();
    if (!Finite(s, x, y)) {
        return false;
    }
    CAxisPoint at, ahead;
    if (!axisPointsAt(model, zeplib::CZLength(s), at, ahead)) {
        return false;
    }
    // axisPointsAt has already put the chain's slope into at. The profile mode plays no part,
    // since this cross-section is perpendicular to the tangent anyway.
    const zeplib::CZSlope ts = UntiltOffsets(at.m_TransSlope, options, x, y);
    CAxisPoint result;
    // The tangent starts at s itself, so the base point is the axis point and only the offsets
    // move it.
    crossSectionPoint(result, at, ahead, s, x, y);
    const Vec3 position = PositionOf(result);
    if (!Finite(position.e, position.n, position.h)) {
        return false;
    }
    q = ToCoordinate(position);
    // Takes azimuth and radius from the axis at s; ts is the slope actually used, which may come
    // from the options instead of the chain.
    CAxisPoint& axis = tp.m_AxisPoint;
    axis.m_AxisPointSpec.m_Azimuth = at.m_AxisPointSpec.m_Azimuth;
    axis.m_AxisPointSpec.m_Radius = at.m_AxisPointSpec.m_Radius;
    axis.m_LongSlope = at.m_LongSlope;
    axis.m_TransSlope = ts;
    return true;
}

} // namespace Calculations
} // namespace ORX
