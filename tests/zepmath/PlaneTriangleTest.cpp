// Planes in space, right-angled and general triangles.

#include "ZepmathTestSupport.h"

using namespace zeplib;
using namespace zepmath_test;

namespace {

::testing::AssertionResult Near3D(const CZ3DCoordinate& c, double e, double n, double z,
                                  double tolerance = kClose) {
    // Each axis is compared on its own, so the tolerance spans a box around the expected point,
    // not a sphere. A NaN coordinate fails its comparison and ends in the failure message.
    if (std::fabs(c.East().Double() - e) <= tolerance && std::fabs(c.North().Double() - n) <= tolerance &&
        std::fabs(c.Elevation().Double() - z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << c.East().Double() << ", " << c.North().Double() << ", " << c.Elevation().Double()
           << ") is not near (" << e << ", " << n << ", " << z << ")";
}

// Preset for output points. Rows that expect a refused calculation list -5, -6, -7 as their
// result, which proves that the call left its output alone.
const CZ3DCoordinate kUntouched3D(-5.0, -6.0, -7.0);

} // namespace

TEST(Plane, CalculateNormalTable) {
    struct Case {
        const char* what;
        CZ3DCoordinate p1, p2, p3;
        bool ok;
        double e, n, z;
    };
    const Case cases[] = {
        {"anticlockwise from above", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, true, 0, 0, 1},
        {"clockwise from above", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, true, 0, 0, -1},
        {"tilted", {0, 0, 0}, {2, 0, 2}, {0, 3, 0}, true, -std::sqrt(0.5), 0, std::sqrt(0.5)},
        {"collinear", {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, false, -5, -6, -7},
        {"coincident", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, false, -5, -6, -7},
        {"too small (|n| = 1e-8)", {0, 0, 0}, {0.0001, 0, 0}, {0, 0.0001, 0}, false, -5, -6, -7},
        {"just large enough (|n| = 1e-6)", {0, 0, 0}, {0.001, 0, 0}, {0, 0.001, 0}, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Set afresh for each row; otherwise the normal of an earlier row would still be there
        // when a refused row is checked.
        CZ3DCoordinate normal = kUntouched3D;
        EXPECT_EQ(CMathPlane::CalculateNormal(c.p1, c.p2, c.p3, &normal), c.ok) << c.what;
        EXPECT_TRUE(Near3D(normal, c.e, c.n, c.z)) << c.what;
    }
}

// The two line points only give a direction: from elevations 0 and 1 the crossing at 5 lies five
// times as far as the second point. A line within the plane counts as no intersection, just like a
// parallel one, because it has no single crossing point.
TEST(Plane, IntPlaneLineTable) {
    struct Case {
        const char* what;
        double e1, n1, z1, e2, n2, z2; // the line
        TIntersectionResult::Type result;
        double e, n, z;
    };
    const CZ3DCoordinate q1(0, 0, 5), q2(1, 0, 5), q3(0, 1, 5); // the plane elevation = 5
    // The rows name Case explicitly because a range-for cannot deduce the element type from nested
    // braces.
    for (const Case& c : {
             Case{"crossing beyond the segment", 3, 4, 0, 3, 4, 1, TIntersectionResult::OneIntersection, 3, 4,
                  5},
             Case{"crossing between the points", 0, 0, 0, 2, 2, 10, TIntersectionResult::OneIntersection, 1,
                  1, 5},
             Case{"line parallel to the plane", 3, 4, 0, 4, 4, 0, TIntersectionResult::NoIntersection, -5, -6,
                  -7},
             Case{"line in the plane", 3, 4, 5, 4, 4, 5, TIntersectionResult::NoIntersection, -5, -6, -7},
             Case{"no line", 3, 4, 0, 3, 4, 0, TIntersectionResult::NoIntersection, -5, -6, -7},
         }) {
        CZ3DCoordinate crossing = kUntouched3D;
        EXPECT_EQ(CMathPlane::IntPlaneLine(q1, q2, q3, CZ3DCoordinate(c.e1, c.n1, c.z1),
                                           CZ3DCoordinate(c.e2, c.n2, c.z2), &crossing),
                  c.result)
            << c.what;
        EXPECT_TRUE(Near3D(crossing, c.e, c.n, c.z)) << c.what;
    }

    // Plane points on one line give no plane and no crossing.
    CZ3DCoordinate crossing = kUntouched3D;
    // The vertical line would cross any plane that is not itself vertical, so the refusal here
    // comes from the three collinear points.
    EXPECT_EQ(CMathPlane::IntPlaneLine(CZ3DCoordinate(1, 2, 3), CZ3DCoordinate(4, 5, 6),
                                       CZ3DCoordinate(7, 8, 9), CZ3DCoordinate(3, 4, 0),
                                       CZ3DCoordinate(3, 4, 1), &crossing),
              TIntersectionResult::NoIntersection);
    EXPECT_TRUE(Near3D(crossing, -5, -6, -7));
}

// The coefficients are taken as they are: the tolerance applies to the scaled denominator.
TEST(Plane, IntPlaneLineByCoefficients) {
    // The coefficients multiply east, north and elevation, and the last one is added: 2z - 5 = 0
    // puts the crossing at 2.5.
    CZ3DCoordinate crossing = kUntouched3D;
    EXPECT_EQ(CMathPlane::IntPlaneLine(0.0, 0.0, 2.0, -5.0, CZ3DCoordinate(3, 4, 0), CZ3DCoordinate(3, 4, 10),
                                       &crossing),
              TIntersectionResult::OneIntersection);
    EXPECT_TRUE(Near3D(crossing, 3, 4, 2.5));

    // Without this reset the 2.5 from the first call would remain and the untouched check below
    // would fail.
    crossing = kUntouched3D;
    // The denominator is the elevation coefficient times the line's rise, 1e-8 * 10 = 1e-7, while
    // 2^-23 is about 1.19e-7. Scaling all four coefficients of a plane can therefore change the
    // result, though the plane stays the same.
    EXPECT_EQ(CMathPlane::IntPlaneLine(0.0, 0.0, 1e-8, -5.0, CZ3DCoordinate(3, 4, 0),
                                       CZ3DCoordinate(3, 4, 10), &crossing),
              TIntersectionResult::NoIntersection)
        << "1e-7 is below 2^-23";
    EXPECT_TRUE(Near3D(crossing, -5, -6, -7));
    EXPECT_EQ(CMathPlane::IntPlaneLine(0.0, 0.0, 2e-8, -5.0, CZ3DCoordinate(3, 4, 0),
                                       CZ3DCoordinate(3, 4, 10), &crossing),
              TIntersectionResult::OneIntersection)
        << "2e-7 is above 2^-23";
    // The elevation is 5 / 2e-8 = 2.5e8, so the tolerance of 1e-4 still demands a relative
    // accuracy of about 4e-13.
    EXPECT_NEAR(crossing.Elevation().Double(), 2.5e8, 1e-4);
}

// The legs are squared, so a negative one yields a positive hypotenuse. CfromCH takes the leg
// first and the hypotenuse second; 6 and 5 leave 25 - 36 = -11 under the root, hence NaN. Exact
// comparison works because the other radicands are the perfect squares 25, 16 and 0.
TEST(Triangle, RightTriangleTable) {
    EXPECT_EQ(CMathPTriangle::HfromCC(3.0, 4.0).Double(), 5.0);
    EXPECT_EQ(CMathPTriangle::HfromCC(0.0, -4.0).Double(), 4.0);
    EXPECT_EQ(CMathPTriangle::CfromCH(3.0, 5.0).Double(), 4.0);
    EXPECT_EQ(CMathPTriangle::CfromCH(5.0, 5.0).Double(), 0.0);
    EXPECT_TRUE(std::isnan(CMathPTriangle::CfromCH(6.0, 5.0).Double())) << "a leg longer than the hypotenuse";
}

// The argument types pick the overload, and the order of the arguments matters. In the law of
// sines the first side lies opposite the given angle and the second opposite the result: asin(1 *
// sin(pi/2) / 2) = pi/6. In the law of cosines the first side lies opposite the result, so 5, 3, 4
// gives the right angle. Rows with a zero side or angle pin fixed results where the plain formula
// would divide by zero.
TEST(Triangle, AnglesAndSidesTable) {
    struct Case {
        const char* what;
        double actual, expected;
    };
    for (const Case& c : {
             Case{"law of sines, angle",
                  CMathTriangle::AngleFromDistance(CZLength(2), CZLength(1), CZAngle(kPi / 2)).Double(),
                  kPi / 6},
             Case{"law of sines, angle, a = 0",
                  CMathTriangle::AngleFromDistance(CZLength(0), CZLength(1), CZAngle(kPi / 2)).Double(), 0},
             Case{"law of cosines, right angle",
                  CMathTriangle::AngleFromDistance(CZLength(5), CZLength(3), CZLength(4)).Double(), kPi / 2},
             Case{"law of cosines, equilateral",
                  CMathTriangle::AngleFromDistance(CZLength(1), CZLength(1), CZLength(1)).Double(), kPi / 3},
             Case{"law of cosines, b = 0",
                  CMathTriangle::AngleFromDistance(CZLength(1), CZLength(0), CZLength(1)).Double(), kPi},
             Case{"law of cosines, c = 0",
                  CMathTriangle::AngleFromDistance(CZLength(1), CZLength(1), CZLength(0)).Double(), kPi},
             Case{"law of sines, side",
                  CMathTriangle::DistanceFromAngle(CZAngle(kPi / 6), CZAngle(kPi / 2), CZLength(1)).Double(),
                  2},
             Case{"law of sines, side, alpha = 0",
                  CMathTriangle::DistanceFromAngle(CZAngle(0.0), CZAngle(kPi / 2), CZLength(1)).Double(), 0},
             Case{"two sides and a right angle",
                  CMathTriangle::DistanceFromAngle(CZLength(3), CZLength(4), CZAngle(kPi / 2)).Double(), 5},
             Case{"two sides and 60 degrees",
                  CMathTriangle::DistanceFromAngle(CZLength(1), CZLength(1), CZAngle(kPi / 3)).Double(), 1},
             Case{"two sides and a straight angle",
                  CMathTriangle::DistanceFromAngle(CZLength(2), CZLength(3), CZAngle(kPi)).Double(), 5},
             Case{"two sides and no angle",
                  CMathTriangle::DistanceFromAngle(CZLength(2), CZLength(3), CZAngle(0.0)).Double(), 1},
         }) {
        EXPECT_NEAR(c.actual, c.expected, kClose) << c.what;
    }
    // The angle comes back folded into 0 to 2pi.
    EXPECT_NEAR(CMathTriangle::AngleFromDistance(CZLength(2), CZLength(-1), CZAngle(kPi / 2)).Double(),
                11 * kPi / 6, kClose);
    // The sine would have to be 2. NaN equals nothing, itself included, so these cases need isnan
    // and cannot be rows of the table.
    EXPECT_TRUE(
        std::isnan(CMathTriangle::AngleFromDistance(CZLength(1), CZLength(2), CZAngle(kPi / 2)).Double()))
        << "an arcsine out of its domain";
    // The cosine would be (1 + 1 - 100) / 2 = -49; the result must stay NaN and not be clamped to
    // a straight angle.
    EXPECT_TRUE(std::isnan(CMathTriangle::AngleFromDistance(CZLength(10), CZLength(1), CZLength(1)).Double()))
        << "sides that form no triangle";
}
