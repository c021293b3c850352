// Plane and spatial coordinates and the plane rotation.

#include "ZeplibTestSupport.h"

#include <cmath>

using namespace zeplib;
using namespace zeplib_test;

namespace {

// Absolute tolerance for results that pass through sines and cosines. The polar test multiplies it
// by the distance, which gives about 1.2e-9 at 1234.5.
constexpr double kRoundTrip = 1e-12;

::testing::AssertionResult IsPoint(const CZCoordinate& c, double x, double y) {
    if (SameBits(c.X().Double(), x) && SameBits(c.Y().Double(), y)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << c.X().Double() << ", " << c.Y().Double() << ") instead of (" << x << ", " << y << ")";
}

::testing::AssertionResult NearPoint(const CZCoordinate& c, double x, double y) {
    // Each axis is checked on its own. A NaN component makes its comparison false and so fails the
    // check.
    if (std::fabs(c.X().Double() - x) <= kRoundTrip && std::fabs(c.Y().Double() - y) <= kRoundTrip) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << c.X().Double() << ", " << c.Y().Double() << ") is not near (" << x << ", " << y << ")";
}

} // namespace

// Azimuth from north clockwise, ArcTan from east anticlockwise, both folded into [0, 2pi].
TEST(Coordinates, DirectionTable) {
    struct Case {
        double x, y, azimuth;
    };
    // x points east and y north. For (-1, 0), due west, the raw angle is -pi/2, and a full turn
    // added gives 4.712. The last row matters because std::atan2(-0.0, -0.0) is -pi under IEEE
    // rules, while the table demands azimuth 0 for that vector too.
    for (const Case& c :
         {Case{1, 0, 1.5707963267948966}, Case{0, 1, 0.0}, Case{0, -1, CZPi}, Case{-1, 0, 4.71238898038469},
          Case{-1, 1, 5.497787143782138}, Case{0, 0, 0.0}, Case{1, 1, CZPi / 4.0}, Case{-0.0, -0.0, 0.0}}) {
        EXPECT_TRUE(WithinUlps(CZCoordinate(c.x, c.y).Azimuth().Double(), c.azimuth)) << c.x << ", " << c.y;
        // The elevation of 7 must have no influence on the azimuth.
        EXPECT_TRUE(WithinUlps(CZ3DCoordinate(c.x, c.y, 7.0).Azimuth().Double(), c.azimuth))
            << c.x << ", " << c.y;
    }
    // The same southward vector has azimuth pi in the table above. Measured anticlockwise from
    // east it lies at -pi/2, which folds to 3pi/2.
    EXPECT_TRUE(WithinUlps(CZCoordinate(0, -1).ArcTan().Double(), 4.71238898038469));
    EXPECT_TRUE(WithinUlps(CZCoordinate(-1, 0).ArcTan().Double(), CZPi));
    EXPECT_EQ(CZCoordinate(0, 0).ArcTan().Double(), 0.0);
}

TEST(Coordinates, VectorOperationTable) {
    const CZCoordinate p(3, 4);
    CZCoordinate unit(3, 4);
    // Unit rescales in place to the given length. (3, 4) has length 5, so length 2 gives (3 * 2/5,
    // 4 * 2/5) = (1.2, 1.6), and length 0 below collapses the vector to the origin.
    unit.Unit(2.0);
    CZCoordinate zeroLength(3, 4);
    zeroLength.Unit(0.0);
    // ReduceX clears a negligible x. Beside a y of 5, 1e-17 becomes 0 while 1e-15 is kept, so the
    // cutoff lies between the two.
    CZCoordinate reducedX(1e-17, 5);
    reducedX.ReduceX();
    CZCoordinate keptX(1e-15, 5);
    keptX.ReduceX();
    CZCoordinate reducedY(5, -1e-17);
    reducedY.ReduceY();
    CZCoordinate halved(3, 4);
    CZCoordinate sum(1, 2);
    sum += p;

    // The normal is the vector turned a quarter turn anticlockwise, (x, y) to (-y, x), with its
    // length kept.
    EXPECT_TRUE(IsPoint(p.Normal(), -4, 3));
    EXPECT_TRUE(IsPoint(unit, 1.2, 1.6));
    EXPECT_TRUE(IsPoint(zeroLength, 0, 0));
    // The projection turns through the azimuth, so it lands within rounding of the exact point.
    EXPECT_TRUE(NearPoint(CZCoordinate(1, 0).Projection(p), 3, 0));
    // The result grows with the length of the vector projected onto: it is the dot product laid
    // along that vector's direction. Here 2 * 3 = 6 along east, where a plain geometric projection
    // would give 3.
    EXPECT_TRUE(NearPoint(CZCoordinate(2, 0).Projection(p), 6, 0));
    EXPECT_TRUE(NearPoint(CZCoordinate(0, 2).Projection(p), 0, 8));
    // A zero vector has no direction to project onto. The expected result is the exact origin, not
    // NaN.
    EXPECT_TRUE(IsPoint(CZCoordinate(0, 0).Projection(p), 0, 0));
    // The first flag negates x and the second negates y.
    EXPECT_TRUE(IsPoint(p.mirror(true, false), -3, 4));
    EXPECT_TRUE(IsPoint(p.mirror(false, true), 3, -4));
    EXPECT_TRUE(IsPoint(p, 3, 4));
    EXPECT_TRUE(IsPoint(reducedX, 0, 5));
    EXPECT_TRUE(IsPoint(keptX, 1e-15, 5));
    EXPECT_TRUE(IsPoint(reducedY, 5, 0));
    // Division returns a new point. The next check confirms that the operand itself keeps its
    // value.
    EXPECT_TRUE(IsPoint(halved / 2.0, 1.5, 2.0));
    EXPECT_TRUE(IsPoint(halved, 3, 4));
    EXPECT_TRUE(IsPoint(p * 2.0, 6, 8));
    EXPECT_TRUE(IsPoint(p - CZCoordinate(1, 1), 2, 3));
    EXPECT_TRUE(IsPoint(sum, 4, 6));
    EXPECT_EQ(p.Length().Double(), 5.0);

    const CZCoordinate a(1, 1);
    // One unit in the last place above 1, the smallest step up. IsNear must accept it although ==
    // tells the points apart, and a difference of 0.001 must already be too much.
    const CZCoordinate b(1 + std::ldexp(1.0, -52), 1);
    EXPECT_TRUE(a.IsNear(b));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a.IsNear(CZCoordinate(1, 1.001)));

    CZCoordinate setters;
    setters.East(CZLength(7.0));
    setters.North(8.0);
    EXPECT_TRUE(IsPoint(setters, 7, 8));
    // X and East name the same component, as do Y and North, so values written through one pair
    // are read through the other.
    setters.X(1.0);
    setters.Y(2.0);
    EXPECT_EQ(setters.East().Double(), 1.0);
    EXPECT_EQ(setters.North().Double(), 2.0);
}

// Rotate turns in place, anticlockwise, forming y from the x before the turn.
TEST(Coordinates, RotateTurnsInPlaceAndReturnsACopy) {
    CZCoordinate p(1, 0);
    const CZCoordinate turned = p.Rotate(CZAngle(CZPidiv2));
    // CZPidiv2 is pi/2 rounded to a double, so its cosine is about 6.1e-17 and not 0.
    EXPECT_TRUE(WithinUlps(p.X().Double(), 6.123233995736766e-17));
    EXPECT_EQ(p.Y().Double(), 1.0);
    EXPECT_TRUE(turned == p);

    const double a = 0.7;
    CZCoordinate q(3, 4);
    q.Rotate(CZAngle(a));
    EXPECT_EQ(q.X().Double(), 3 * std::cos(a) - 4 * std::sin(a));
    // This is the check that catches a wrong order of updates. The correct y is about 4.99,
    // whereas using the already turned x of about -0.28 would give about 2.88.
    EXPECT_EQ(q.Y().Double(), 3 * std::sin(a) + 4 * std::cos(a));

    // A point given in a frame turned by a quarter turn, placed at (10, 20).
    const CZCoordinate origin(10, 20);
    // The argument is turned first and then shifted by the origin: (2, 0) becomes (0, 2), then
    // (10, 22). Shifting first would turn the origin's offset as well.
    const CZCoordinate placed = origin.TransAndRotate(CZCoordinate(2, 0), CZAngle(CZPidiv2));
    EXPECT_TRUE(NearPoint(placed, 10, 22));
    EXPECT_TRUE(IsPoint(origin, 10, 20));
}

TEST(Coordinates, RotationAboutACentreTable) {
    const CZCoordinate centre(10, 10);
    struct Case {
        CZDirectedAngle::AngleDirection direction;
        double x, y;
    };
    // The point (11, 10) is offset (1, 0) from the centre. Anticlockwise that becomes (0, 1),
    // giving (10, 11), and clockwise (0, -1), giving (10, 9).
    for (const Case& c :
         {Case{CZDirectedAngle::AntiClockwise, 10, 11}, Case{CZDirectedAngle::Clockwise, 10, 9}}) {
        const CZRotation rotation(CZDirectedAngle(CZPidiv2, c.direction), centre);
        CZCoordinate p(11, 10);
        rotation.Rotate(&p);
        EXPECT_TRUE(NearPoint(p, c.x, c.y));
        rotation.InverseRotate(&p);
        EXPECT_TRUE(NearPoint(p, 11, 10));

        CZCoordinate viaCoordinate(11, 10);
        // This overload also turns the point in place and returns the result, which the comparison
        // below confirms.
        const CZCoordinate copy = viaCoordinate.Rotate(rotation);
        EXPECT_NEAR(copy.Y().Double(), c.y, kRoundTrip);
        EXPECT_TRUE(copy == viaCoordinate);
    }
    // A default rotation does nothing; a null point is ignored.
    CZCoordinate p(3, 4);
    CZRotation().Rotate(&p);
    EXPECT_TRUE(NearPoint(p, 3, 4));
    CZRotation(CZDirectedAngle(1.0, CZDirectedAngle::AntiClockwise)).Rotate(nullptr);

    CZRotation assigned;
    // The lower bound of -pi keeps the angle at -pi/2. Anticlockwise by a negative quarter turn is
    // clockwise, so east ends at (0, -1).
    assigned.SetAngle(CZDirectedAngle(CZAngle(-CZPidiv2, -CZPi), CZDirectedAngle::AntiClockwise));
    CZCoordinate east(1, 0);
    assigned.Rotate(&east);
    EXPECT_NEAR(east.Y().Double(), -1.0, kRoundTrip);
}

TEST(Coordinates, InverseRotateUndoesRotateAboutACentre) {
    const CZCoordinate centre(-12.5, 3.25);
    for (CZDirectedAngle::AngleDirection direction :
         {CZDirectedAngle::Clockwise, CZDirectedAngle::AntiClockwise}) {
        for (double angle : {0.0, 0.3, 1.0, 2.5, CZPi, 4.0, 6.2, CZPimul2}) {
            CZRotation rotation;
            // Assigning over a default rotation runs operator= as well. The loop proves only that
            // the two calls cancel; the direction of the turn is checked in the table test above.
            rotation = CZRotation(CZDirectedAngle(angle, direction), centre);
            // The third start point is the centre itself, which a rotation must leave where it is.
            for (const CZCoordinate& start : {CZCoordinate(0, 0), CZCoordinate(100, -50),
                                              CZCoordinate(-12.5, 3.25), CZCoordinate(1e-3, 7.5)}) {
                CZCoordinate p(start);
                rotation.Rotate(&p);
                rotation.InverseRotate(&p);
                EXPECT_TRUE(NearPoint(p, start.X().Double(), start.Y().Double()))
                    << angle << " dir " << direction;
            }
        }
    }
}

TEST(Coordinates, SpatialCoordinateTable) {
    // Distance 10, azimuth pi/2 (east) and zenith angle pi/2 (level). East is 10 * sin * sin = 10,
    // while north and elevation each carry a factor cos(pi/2), leaving about 6.1e-16.
    const CZ3DCoordinate polar(CZLength(10.0), CZAngle(CZPidiv2), CZAngle(CZPidiv2));
    EXPECT_TRUE(WithinUlps(polar.East().Double(), 10.0));
    EXPECT_TRUE(WithinUlps(polar.North().Double(), 6.123233995736766e-16));
    EXPECT_TRUE(WithinUlps(polar.Elevation().Double(), 6.123233995736766e-16));

    const CZ3DCoordinate p(3, 4, 12);
    // 9 + 16 + 144 = 169, whose root is exactly 13, so exact comparison works.
    EXPECT_EQ(p.Length().Double(), 13.0);
    EXPECT_EQ(p.SlopeDistance().Double(), 13.0);
    EXPECT_EQ(p.DistanceTo(CZ3DCoordinate()).Double(), 13.0);

    CZ3DCoordinate q(CZLength(1.0), CZLength(2.0), CZLength(3.0));
    q += p;
    q.Add(p);
    q -= CZ3DCoordinate(1, 1, 1);
    // Offset subtracts its argument. q goes from (1, 2, 3) to (4, 6, 15), (7, 10, 27) and (6, 9,
    // 26), and Offset then lowers the elevation to 6.
    q.Offset(CZ3DCoordinate(0, 0, 20));
    EXPECT_EQ(q.East().Double(), 6.0);
    EXPECT_EQ(q.North().Double(), 9.0);
    EXPECT_EQ(q.Elevation().Double(), 6.0);
    q.SetPoint(1.0, 2.0, 3.0);
    q.Elevation(CZLength(-4.0));
    q.East(0.5);
    q.North(0.25);
    const CZ3DCoordinate copy(q);
    CZ3DCoordinate assigned;
    assigned = copy;
    EXPECT_EQ(assigned.East().Double(), 0.5);
    EXPECT_EQ(assigned.North().Double(), 0.25);
    EXPECT_EQ(assigned.Elevation().Double(), -4.0);
}

// The polar form agrees with the azimuth and length read back from it.
TEST(Coordinates, PolarConstructorAgreesWithAzimuthAndLength) {
    for (double distance : {0.5, 10.0, 1234.5}) {
        for (double hz : {0.0, 0.3, 1.5, 3.0, 4.0, 6.0}) {
            // The zenith angles stay away from 0 and pi, where the horizontal distance vanishes
            // and no azimuth could be read back.
            for (double zenith : {0.2, 1.0, 1.5707963267948966, 2.0, 2.9}) {
                const CZ3DCoordinate p{CZLength(distance), CZAngle(hz), CZAngle(zenith)};
                EXPECT_NEAR(p.Azimuth().Double(), hz, kRoundTrip) << distance << " " << hz << " " << zenith;
                EXPECT_NEAR(p.Length().Double(), distance, kRoundTrip * distance);
                EXPECT_NEAR(p.Elevation().Double(), distance * std::cos(zenith), kRoundTrip * distance);
            }
        }
    }
}

TEST(Coordinates, UnitOfTheZeroVectorStaysZero) {
    CZCoordinate zero;
    // Scaling by length would divide 0 by 0 here, so the zero vector needs its own path to stay
    // (0, 0).
    zero.Unit(2.0);
    EXPECT_TRUE(IsPoint(zero, 0, 0));
    CZCoordinate negativeZero(-0.0, 0.0);
    negativeZero.Unit(-3.0);
    EXPECT_TRUE(IsPoint(negativeZero, 0, 0));
    CZCoordinate nan(kNaN, 1.0);
    // The handling of zero length must not swallow a NaN component.
    nan.Unit(1.0);
    EXPECT_TRUE(std::isnan(nan.X().Double()));
}

TEST(Coordinates, NonFiniteComponentsStayNonFinite) {
    EXPECT_TRUE(std::isnan(CZCoordinate(kNaN, 1).Azimuth().Double()));
    EXPECT_TRUE(std::isnan(CZCoordinate(1, kNaN).ArcTan().Double()));
    // An infinite x beside a finite y still has a definite direction, due east.
    EXPECT_TRUE(WithinUlps(CZCoordinate(kInf, 1).Azimuth().Double(), CZPidiv2));
    EXPECT_EQ(CZCoordinate(kInf, 1).Length().Double(), kInf);
    // The true length, about 1.4e300, would fit a double, but the squares of 1e300 overflow. The
    // expected result is therefore infinity.
    EXPECT_EQ(CZCoordinate(1e300, 1e300).Length().Double(), kInf);
    CZCoordinate p(1, 0);
    p.Rotate(CZAngle(kInf));
    EXPECT_TRUE(std::isnan(p.X().Double()));
    CZCoordinate q(1, 2);
    // A huge but finite angle still has a sine and cosine between -1 and 1, so the turned point
    // must stay finite, unlike the infinite angle above.
    q.Rotate(CZAngle(1e300));
    EXPECT_TRUE(std::isfinite(q.X().Double()));
    EXPECT_TRUE(std::isnan(CZ3DCoordinate(CZLength(kNaN), CZAngle(1.0), CZAngle(1.0)).East().Double()));
    CZCoordinate r(3, 4);
    CZRotation(CZDirectedAngle(kNaN, CZDirectedAngle::Clockwise), CZCoordinate(1, 1)).Rotate(&r);
    EXPECT_TRUE(std::isnan(r.X().Double()));
}
