/*
 * Solves right-angled triangles by Pythagoras and general ones by the laws of sines and cosines,
 * with fixed results where a side or angle in the divisor is zero.
 */
#include "MathTriangle.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

CZLength CMathPTriangle::HfromCC(const CZLength& leg1, const CZLength& leg2) {
    const double a = leg1.Double();
    const double b = leg2.Double();
    return CZLength(std::sqrt(a * a + b * b));
}

CZLength CMathPTriangle::CfromCH(const CZLength& leg, const CZLength& hypotenuse) {
    const double a = leg.Double();
    const double c = hypotenuse.Double();
    // A leg longer than the hypotenuse makes the root NaN; 3 and 5 give 4.
    return CZLength(std::sqrt(c * c - a * a));
}

CMathPTriangle& CMathPTriangle::operator=(const CMathPTriangle&) = default;

CZAngle CMathTriangle::AngleFromDistance(const CZLength& a, const CZLength& b, const CZAngle& alpha) {
    if (a == 0.0) {
        return CZAngle(0.0);
    }
    // alpha lies opposite a, the result opposite b. asin yields no more than a right angle, so an
    // obtuse solution is not returned.
    return CZAngle(std::asin(b.Double() * alpha.Sin() / a.Double()));
}

CZAngle CMathTriangle::AngleFromDistance(const CZLength& a, const CZLength& b, const CZLength& c) {
    if (b == 0.0 || c == 0.0) {
        return CZAngle(CZPi);
    }
    const double av = a.Double(), bv = b.Double(), cv = c.Double();
    // The angle lies opposite a: sides 5, 3, 4 give 25 - 9 - 16 = 0, a right angle.
    return CZAngle(std::acos((av * av - bv * bv - cv * cv) / (-2.0 * bv * cv)));
}

CZLength CMathTriangle::DistanceFromAngle(const CZAngle& alpha, const CZAngle& beta, const CZLength& a) {
    if (alpha == 0.0) {
        return CZLength(0.0);
    }
    return CZLength(a.Double() * beta.Sin() / alpha.Sin());
}

CZLength CMathTriangle::DistanceFromAngle(const CZLength& a, const CZLength& b, const CZAngle& angle) {
    const double av = a.Double(), bv = b.Double();
    return CZLength(std::sqrt(av * av + bv * bv - 2.0 * av * bv * angle.Cos()));
}

CMathTriangle& CMathTriangle::operator=(const CMathTriangle&) = default;

ZEPLIB_NAMESPACE_END
