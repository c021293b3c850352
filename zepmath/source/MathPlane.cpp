/*
 * Finds the unit normal of the plane through three points and the point where a line meets a
 * plane. The intersection for three points turns them into the coefficients of a * East + b *
 * North + c * Elevation + d = 0 and leaves the rest to the overload that takes such coefficients
 * directly.
 */
#include "MathPlane.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

namespace {

// The single-precision epsilon: normals and denominators at or below it count as none.
constexpr double kPlaneTolerance = 0x1p-23;

} // namespace

bool CMathPlane::CalculateNormal(const CZ3DCoordinate& p1, const CZ3DCoordinate& p2, const CZ3DCoordinate& p3,
                                 CZ3DCoordinate* normal) {
    const double e1 = p1.East().Double(), n1 = p1.North().Double(), z1 = p1.Elevation().Double();
    const double e2 = p2.East().Double(), n2 = p2.North().Double(), z2 = p2.Elevation().Double();
    const double e3 = p3.East().Double(), n3 = p3.North().Double(), z3 = p3.Elevation().Double();
    // (p2 - p1) x (p3 - p1), component by component.
    const double ne = n1 * (z2 - z3) + n2 * (z3 - z1) + n3 * (z1 - z2);
    const double nn = z1 * (e2 - e3) + z2 * (e3 - e1) + z3 * (e1 - e2);
    const double nz = e1 * (n2 - n3) + e2 * (n3 - n1) + e3 * (n1 - n2);
    const double length = std::sqrt(ne * ne + nn * nn + nz * nz);
    // The length is twice the area of the triangle, so coincident or collinear points end here
    // with normal untouched. The negated comparison also refuses NaN.
    if (!(length > kPlaneTolerance)) {
        return false;
    }
    if (normal != nullptr) {
        normal->SetPoint(ne / length, nn / length, nz / length);
    }
    return true;
}

TIntersectionResult::Type CMathPlane::IntPlaneLine(const CZ3DCoordinate& p1, const CZ3DCoordinate& p2,
                                                   const CZ3DCoordinate& p3, const CZ3DCoordinate& l1,
                                                   const CZ3DCoordinate& l2, CZ3DCoordinate* intersection) {
    // Points that span no plane leave the normal (0, 0, 0), which no line crosses.
    CZ3DCoordinate n(0.0, 0.0, 0.0);
    CalculateNormal(p1, p2, p3, &n);
    const double a = n.East().Double(), b = n.North().Double(), c = n.Elevation().Double();
    // p1 lies in the plane, so putting it into the equation fixes d.
    const double d = -(a * p1.East().Double() + b * p1.North().Double() + c * p1.Elevation().Double());
    return IntPlaneLine(a, b, c, d, l1, l2, intersection);
}

TIntersectionResult::Type CMathPlane::IntPlaneLine(const double& a, const double& b, const double& c,
                                                   const double& d, const CZ3DCoordinate& l1,
                                                   const CZ3DCoordinate& l2, CZ3DCoordinate* intersection) {
    const double e = l1.East().Double(), n = l1.North().Double(), z = l1.Elevation().Double();
    const double ve = l2.East().Double() - e;
    const double vn = l2.North().Double() - n;
    const double vz = l2.Elevation().Double() - z;
    const double denominator = a * ve + b * vn + c * vz;
    // The denominator grows with the distance from l1 to l2 and is near zero for a line parallel
    // to the plane or for coincident points. NaN is refused too.
    if (!(std::fabs(denominator) >= kPlaneTolerance)) {
        return TIntersectionResult::NoIntersection;
    }
    // t is 0 at l1 and 1 at l2 but is not limited to that range, so the line counts as endless.
    // For the plane (0, 0, 1, -5) and a line rising from elevation 0 to 10, t is 5 / 10 = 0.5.
    const double t = -(a * e + b * n + c * z + d) / denominator;
    if (intersection != nullptr) {
        intersection->SetPoint(e + t * ve, n + t * vn, z + t * vz);
    }
    return TIntersectionResult::OneIntersection;
}

CMathPlane& CMathPlane::operator=(const CMathPlane&) = default;

ZEPLIB_NAMESPACE_END
