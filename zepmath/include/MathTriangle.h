#pragma once

// Right-angled and general plane triangles. A general triangle has the sides a, b, c opposite the
// angles alpha, beta, gamma. Angles come back folded into 0 to 2pi; a leg longer than the
// hypotenuse, or an arcsine or arccosine out of its domain, gives NaN.

#include "AxisRecords.h"

ZEPLIB_NAMESPACE_BEGIN

class ZEPMATH_API CMathPTriangle {
public:
    // The hypotenuse sqrt(leg1^2 + leg2^2).
    static CZLength HfromCC(const CZLength& leg1, const CZLength& leg2);
    // The other leg sqrt(hypotenuse^2 - leg^2).
    static CZLength CfromCH(const CZLength& leg, const CZLength& hypotenuse);

    CMathPTriangle& operator=(const CMathPTriangle& other);
};

class ZEPMATH_API CMathTriangle {
public:
    // beta = asin(b sin(alpha) / a), law of sines; 0 when a is 0.
    static CZAngle AngleFromDistance(const CZLength& a, const CZLength& b, const CZAngle& alpha);
    // alpha = acos((a^2 - b^2 - c^2) / (-2bc)), law of cosines; pi when b or c is 0.
    static CZAngle AngleFromDistance(const CZLength& a, const CZLength& b, const CZLength& c);
    // b = a sin(beta) / sin(alpha), law of sines; 0 when alpha is 0.
    static CZLength DistanceFromAngle(const CZAngle& alpha, const CZAngle& beta, const CZLength& a);
    // The side opposite the angle between the sides a and b: sqrt(a^2 + b^2 - 2ab cos(angle)),
    // law of cosines.
    static CZLength DistanceFromAngle(const CZLength& a, const CZLength& b, const CZAngle& angle);

    CMathTriangle& operator=(const CMathTriangle& other);
};

ZEPLIB_NAMESPACE_END
