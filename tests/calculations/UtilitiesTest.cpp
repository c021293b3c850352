// The toolbox of conversions: constants, unit and slope conversions, angle ranges (with their
// handling of huge and non-finite angles), polar measurements, distances and angles, the station
// transform, the axis-direction frame and the guidance view angles. Round trips run on random
// input; the seed is printed.

#include "CalculationsTestSupport.h"

#include "Utilities.h"

#include <algorithm>
#include <vector>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

// Shared by both random tests: the round trips make this many passes, while the view angle test
// goes on drawing until this many directions have been accepted.
constexpr int kSamples = 2000;
// Round trips agree to this, relative to the size of the values.
constexpr double kRoundTrip = 1e-12;

// The scale only ever widens the tolerance: with 1e-12, a scale of 100000 allows 1e-7, but a scale
// of 0.2 still allows 1e-12, because sizes below 1 count as 1.
double Relative(double tolerance, double scale) {
    return tolerance * std::max(1.0, std::fabs(scale));
}

// The difference of two angles folded into [-pi, pi].
double AngleDifference(double a, double b) {
    // std::remainder takes the nearest whole number of turns, so 0.001 and 2pi - 0.001 differ by
    // 0.002 and not by almost a full turn. A plain subtraction would fail on results that land on
    // the other side of the 0 / 2pi seam.
    return std::remainder(a - b, 2.0 * kPi);
}

// An input of 1.0 reads the factor itself. The comparisons are exact, so a factor that differs in
// its last bit fails.
TEST(Utilities, ConversionFactorsAreExact) {
    EXPECT_EQ(Utilities::gon2rad(1.0), 0.015707963267948967);
    EXPECT_EQ(Utilities::rad2gon(1.0), 63.66197723675814);
    EXPECT_EQ(Utilities::deg2rad(1.0), 0.017453292519943295);
    EXPECT_EQ(Utilities::rad2deg(1.0), 57.29577951308232);
    // The result must be the input times the rounded factor. A formula such as value * pi / 200
    // rounds at other places and may miss the last bit.
    EXPECT_EQ(Utilities::gon2rad(200.0), 200.0 * 0.015707963267948967);
    EXPECT_EQ(Utilities::deg2rad(-90.0), -90.0 * 0.017453292519943295);
    // The turns of the normalisers are 2pi = 6.283185307179586 exactly.
    EXPECT_EQ(Utilities::getAngleAsZeroToTwoPi(-1.0), -1.0 + 6.283185307179586);
    // 4.0 lies above pi, so one turn comes off and leaves about -2.283.
    EXPECT_EQ(Utilities::getangleAsMinusPiToPi(4.0), 4.0 - 6.283185307179586);
}

// A slope in percent is 100 times the tangent of its angle, so 100 percent is pi/4. The transverse
// conversions also change the sign, because clockwise percent is set against anticlockwise
// radians: 2 percent becomes -atan(0.02).
TEST(Utilities, SlopeConversions) {
    struct Case {
        double (*f)(double);
        double in;
        double out;
    };
    const Case cases[] = {
        {Utilities::angleRadToPercent, std::atan(0.05), 5.0},
        {Utilities::angleRadToPercent, -std::atan(0.125), -12.5},
        {Utilities::anglePercentToRad, 5.0, std::atan(0.05)},
        {Utilities::anglePercentToRad, -100.0, -kPi / 4.0},
        {Utilities::transSlopePercentClockwiseToRadAntiClockwise, 2.0, -std::atan(0.02)},
        {Utilities::transSlopePercentClockwiseToRadAntiClockwise, -3.0, std::atan(0.03)},
        {Utilities::transSlopeRadAntiClockwiseToPercentClockwise, -std::atan(0.02), 2.0},
        {Utilities::transSlopeRadAntiClockwiseToPercentClockwise, std::atan(0.03), -3.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.f(c.in), c.out, kClose) << "input " << c.in;
    }
    // The sign changes once in each direction, so the two changes must cancel and 2.0 comes back
    // positive.
    EXPECT_NEAR(Utilities::transSlopeRadAntiClockwiseToPercentClockwise(
                    Utilities::transSlopePercentClockwiseToRadAntiClockwise(2.0)),
                2.0, kClose);
}

TEST(Utilities, LongSlopeNamesAreTheAngleConversionsThemselves) {
    // Through volatile pointers, so that the comparison is made on the addresses the loader gave.
    double (*volatile radToPercent)(double) = &Utilities::angleRadToPercent;
    double (*volatile longRadToPercent)(double) = &Utilities::longSlopeRadToPercent;
    double (*volatile percentToRad)(double) = &Utilities::anglePercentToRad;
    double (*volatile longPercentToRad)(double) = &Utilities::longSlopePercentToRad;
    // Two separate functions have different addresses even if their bodies agree, so equality here
    // demands that both names denote one function. A wrapper that merely forwards the call would
    // fail.
    EXPECT_EQ(radToPercent, longRadToPercent);
    EXPECT_EQ(percentToRad, longPercentToRad);
    EXPECT_EQ(Utilities::longSlopeRadToPercent(0.1), Utilities::angleRadToPercent(0.1));
    EXPECT_EQ(Utilities::longSlopePercentToRad(-7.0), Utilities::anglePercentToRad(-7.0));
}

// The tolerance of 0.0 demands exact results, so even a regrouped formula that rounds differently
// can fail. All three turns are right-handed: about z, x becomes x * cos - y * sin and y becomes y
// * cos + x * sin.
TEST(Utilities, RotationsAboutTheThreeAxes) {
    const Point3D p(1.0, 2.0, 3.0);
    const double a = 0.3;
    const double c = std::cos(a), s = std::sin(a);
    EXPECT_TRUE(
        NearPoint(Utilities::rotateAroundEastXaxis(p, a), 1.0, 2.0 * c - 3.0 * s, 2.0 * s + 3.0 * c, 0.0));
    EXPECT_TRUE(NearPoint(Utilities::rotateAroundNorthYaxis(p, a), c + 3.0 * s, 2.0, 3.0 * c - s, 0.0));
    EXPECT_TRUE(NearPoint(Utilities::rotateAroundHeightZaxis(p, a), c - 2.0 * s, 2.0 * c + s, 3.0, 0.0));
    // A positive turn about the height axis lowers the azimuth: north turns to west.
    const Point3D north(0.0, 1.0, 0.0);
    // With (0, 1, 0) and a quarter turn, x becomes -1 and y about 0. Azimuth counts clockwise from
    // north, so west is expected as 3pi/2 and not as -pi/2.
    EXPECT_NEAR(Utilities::rotateAroundHeightZaxis(north, kPi / 2.0).azimuth(), 3.0 * kPi / 2.0, kClose);
}

TEST(Utilities, AngleRanges) {
    struct Case {
        double in;
        double zeroToTwoPi;
        double minusPiToPi;
    };
    // The expected values follow from adding or removing whole turns: -7pi needs four turns to
    // reach pi in the first range, but only three to reach -pi in the second.
    const Case cases[] = {
        {-kPi / 2.0, 3.0 * kPi / 2.0, -kPi / 2.0},
        {2.0 * kPi, 0.0, 0.0},
        {4.0 * kPi + 1.0, 1.0, 1.0},
        {0.0, 0.0, 0.0},
        {kPi, kPi, -kPi},
        {-kPi, kPi, -kPi},
        {3.0 * kPi / 2.0, 3.0 * kPi / 2.0, -kPi / 2.0},
        {-7.0 * kPi, kPi, -kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "angle " << c.in);
        double a = c.in;
        // The in-place form overwrites its argument, so each range works on its own copy of the
        // input. The returning form must then agree with it bit for bit, while the expected value
        // only has to be near.
        Utilities::angleAsZeroToTwoPi(a);
        EXPECT_NEAR(a, c.zeroToTwoPi, 1e-14);
        EXPECT_EQ(Utilities::getAngleAsZeroToTwoPi(c.in), a);
        double b = c.in;
        Utilities::angleAsMinusPiToPi(b);
        EXPECT_NEAR(b, c.minusPiToPi, 1e-14);
        EXPECT_EQ(Utilities::getangleAsMinusPiToPi(c.in), b);
    }
    // The upper ends are open.
    EXPECT_EQ(Utilities::getAngleAsZeroToTwoPi(6.283185307179586), 0.0);
    // Both ends of the half turn give -pi: pi is outside the range and loses one turn, -pi is
    // inside and stays as it is.
    EXPECT_EQ(Utilities::getangleAsMinusPiToPi(kPi), -kPi);
    EXPECT_EQ(Utilities::getangleAsMinusPiToPi(-kPi), -kPi);
}

// Plain stepping by whole turns, as the normalisers do within their stepping range.
double SteppedZeroToTwoPi(double a) {
    // Only for finite angles of moderate size. Infinity would loop for ever, and so would a value
    // such as 1e17, where neighbouring doubles are 16 apart and a step of one turn rounds away.
    // NaN fails both comparisons and comes back unchanged.
    while (a < 0.0) {
        a += 6.283185307179586;
    }
    // Must follow the upward loop, since that loop can land on the open end: -1e-300 plus one turn
    // rounds to exactly 6.283185307179586, and this loop brings it back to 0.
    while (a >= 6.283185307179586) {
        a -= 6.283185307179586;
    }
    return a;
}

double SteppedMinusPiToPi(double a) {
    // The strict comparison here and the >= below keep -pi and move pi. Unlike in the other range,
    // -1e-300 is already inside and stays untouched.
    while (a < -kPi) {
        a += 6.283185307179586;
    }
    while (a >= kPi) {
        a -= 6.283185307179586;
    }
    return a;
}

TEST(Utilities, NormalisersStepByWholeTurnsUpToAMillion) {
    Random random;
    // The fixed angles cover both ends of the stepping range, the double just below the upper end,
    // and values around zero. EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of a zero is not
    // tested.
    std::vector<double> angles{1e6, -1e6, 999999.9999999999, 1000.0, -0.0, 1e-300, -1e-300};
    for (int i = 0; i < 200; ++i) {
        // The wide draw takes up to about 159000 steps, enough for rounding to build up; the
        // narrow one takes at most eight.
        angles.push_back(random.Uniform(-1e6, 1e6));
        angles.push_back(random.Uniform(-50.0, 50.0));
    }
    for (const double a : angles) {
        // Bit-identical, not merely near.
        EXPECT_EQ(Utilities::getAngleAsZeroToTwoPi(a), SteppedZeroToTwoPi(a)) << "angle " << a;
        EXPECT_EQ(Utilities::getangleAsMinusPiToPi(a), SteppedMinusPiToPi(a)) << "angle " << a;
    }
}

TEST(Utilities, NormalisersReduceHugeAnglesAtOnce) {
    // At 1e300 subtracting a turn changes nothing, so stepping could not end. The last value lies
    // just beyond the million, where the reduction at once has to take over.
    for (const double a : {1e300, -1e300, 1.7976931348623157e308, 123456789.0, -1e6 - 0.5}) {
        SCOPED_TRACE(::testing::Message() << "angle " << a);
        const double zeroToTwoPi = Utilities::getAngleAsZeroToTwoPi(a);
        EXPECT_GE(zeroToTwoPi, 0.0);
        EXPECT_LT(zeroToTwoPi, 6.283185307179586);
        // fmod is exact but keeps the sign of its first argument, so for a negative angle it may
        // be one turn below the expected range. The folded difference removes that turn.
        EXPECT_NEAR(AngleDifference(zeroToTwoPi, std::fmod(a, 6.283185307179586)), 0.0, 1e-15);
        const double minusPiToPi = Utilities::getangleAsMinusPiToPi(a);
        EXPECT_GE(minusPiToPi, -kPi);
        EXPECT_LT(minusPiToPi, kPi);
        // Both ranges must name the same direction; they may differ only by a whole turn.
        EXPECT_NEAR(AngleDifference(minusPiToPi, zeroToTwoPi), 0.0, 1e-15);
    }
}

TEST(Utilities, NormalisersGiveNaNForNonFiniteAngles) {
    for (const double a : {kNaN, kInf, -kInf}) {
        double b = a;
        Utilities::angleAsZeroToTwoPi(b);
        EXPECT_TRUE(std::isnan(b));
        // The first call has left NaN in b. Without this reset the second normaliser would see NaN
        // each time and infinity would go untested.
        b = a;
        Utilities::angleAsMinusPiToPi(b);
        EXPECT_TRUE(std::isnan(b));
        EXPECT_TRUE(std::isnan(Utilities::getAngleAsZeroToTwoPi(a)));
        EXPECT_TRUE(std::isnan(Utilities::getangleAsMinusPiToPi(a)));
    }
}

TEST(Utilities, NonFiniteInputPassesThroughSlopesAndRotations) {
    // tan, sin and cos of an infinite angle are NaN, so infinity ends up as NaN here too. Only the
    // coordinates that the turn mixes are affected: about the height axis, z stays exactly 3.
    for (const double a : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(std::isnan(Utilities::angleRadToPercent(a)));
        EXPECT_TRUE(std::isnan(Utilities::transSlopeRadAntiClockwiseToPercentClockwise(a)));
        const Point3D r = Utilities::rotateAroundHeightZaxis(Point3D(1.0, 2.0, 3.0), a);
        EXPECT_TRUE(std::isnan(r.x) && std::isnan(r.y));
        EXPECT_EQ(r.z, 3.0);
        EXPECT_TRUE(std::isnan(Utilities::rotateAroundEastXaxis(Point3D(1.0, 2.0, 3.0), a).y));
        EXPECT_TRUE(std::isnan(Utilities::rotateAroundNorthYaxis(Point3D(1.0, 2.0, 3.0), a).z));
    }
    // An infinite percentage is a vertical slope and has a finite angle, pi/2. In the transverse
    // conversion the sign change turns -infinity into +pi/2.
    EXPECT_EQ(Utilities::anglePercentToRad(kInf), kPi / 2.0);
    EXPECT_EQ(Utilities::transSlopePercentClockwiseToRadAntiClockwise(-kInf), kPi / 2.0);
    EXPECT_TRUE(std::isnan(Utilities::anglePercentToRad(kNaN)));
}

TEST(Utilities, PolarMeasurementAndLocalCoordinates) {
    struct Case {
        MeasurementPolar m;
        Point3D local;
    };
    // Horizontal angles run clockwise from the y axis, vertical angles down from the zenith. In
    // the last case the distance 2 at pi/4 splits into sqrt(2) across and sqrt(2) up, and the
    // horizontal angle pi sends the first part to -y.
    const Case cases[] = {
        {{0.0, kPi / 2.0, 10.0}, {0.0, 10.0, 0.0}},
        {{kPi / 2.0, kPi / 2.0, 10.0}, {10.0, 0.0, 0.0}},
        {{1.0, 0.0, 4.0}, {0.0, 0.0, 4.0}},
        {{kPi, kPi / 4.0, 2.0}, {0.0, -std::sqrt(2.0), std::sqrt(2.0)}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(
            NearPoint(Utilities::convertToLocalCoordinates(c.m), c.local.x, c.local.y, c.local.z, 1e-14));
    }
    struct Back {
        Point3D vector;
        MeasurementPolar m;
    };
    // The way back has its own table because the zenith measurement above loses its horizontal
    // angle: (0, 0, 4) no longer tells that it was 1.0. The zero vector gives three zeros, and
    // straight down gives horizontal angle 0. For (3, 4, 12) the horizontal length is 5 and the
    // slope distance 13.
    const Back backs[] = {
        {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
        {{0.0, 0.0, -5.0}, {0.0, kPi, 5.0}},
        {{-1.0, 0.0, 0.0}, {3.0 * kPi / 2.0, kPi / 2.0, 1.0}},
        {{3.0, 4.0, 12.0}, {std::atan2(3.0, 4.0), std::atan2(5.0, 12.0), 13.0}},
    };
    for (const Back& b : backs) {
        const MeasurementPolar m = Utilities::convertToPolarMeasurement(b.vector);
        EXPECT_TRUE(
            Near3(m.horAngle, m.verAngle, m.slopeDist, b.m.horAngle, b.m.verAngle, b.m.slopeDist, 1e-14));
    }
    // The direction runs from the first point to the second, here (-1, 0, 0), so swapping the
    // arguments would give pi/2.
    const MeasurementPolar between =
        Utilities::convertToPolarMeasurement(Point3D(100.0, 200.0, 10.0), Point3D(99.0, 200.0, 10.0));
    EXPECT_TRUE(
        Near3(between.horAngle, between.verAngle, between.slopeDist, 3.0 * kPi / 2.0, kPi / 2.0, 1.0, 1e-14));
}

TEST(Utilities, DistancesAndBearings) {
    const Point3D a(1.0, 2.0, 3.0);
    const Point3D b(4.0, 6.0, 15.0);
    // The difference from a to b is (3, 4, 12), of length 13. Height and bearing are also taken
    // from the first point to the second; the reverse bearing gains pi and does not turn negative.
    EXPECT_DOUBLE_EQ(Utilities::distance3dBetween(a, b), 13.0);
    EXPECT_EQ(Utilities::heightDiffBetween(a, b), 12.0);
    EXPECT_NEAR(Utilities::horAngleBetween(a, b), std::atan2(3.0, 4.0), kClose);
    EXPECT_NEAR(Utilities::horAngleBetween(b, a), std::atan2(3.0, 4.0) + kPi, kClose);
    // With three points the first one is the vertex, here with rays along x and z. With two
    // points, as below, both are taken as vectors from the origin.
    EXPECT_NEAR(
        Utilities::angle3dBetween(Point3D(1.0, 1.0, 1.0), Point3D(2.0, 1.0, 1.0), Point3D(1.0, 1.0, 5.0)),
        kPi / 2.0, kClose);
    EXPECT_NEAR(Utilities::angle3dBetween(Point3D(1.0, 0.0, 0.0), Point3D(1.0, 1.0, 0.0)), kPi / 4.0, kClose);
}

TEST(Utilities, Angle3dBetweenGivesZeroForParallelAndPiForOppositeRays) {
    // Rays whose cosine rounds to just above 1 (below -1): without clamping acos gives NaN.
    const Point3D u(0.2, 0.6, 0.7);
    const Point3D w(0.2 * 3.0, 0.6 * 3.0, 0.7 * 3.0);
    const Point3D minusW(-w.x, -w.y, -w.z);
    const Point3D origin;
    EXPECT_EQ(Utilities::angle3dBetween(origin, u, w), 0.0);
    EXPECT_EQ(Utilities::angle3dBetween(u, w), 0.0);
    EXPECT_EQ(Utilities::angle3dBetween(origin, u, minusW), kPi);
    EXPECT_EQ(Utilities::angle3dBetween(u, minusW), kPi);
    // Each coordinate of the multiple rounds on its own, so the rays are parallel only up to
    // rounding and the cosine can fall on either side of 1.
    for (int i = 1; i < 200; ++i) {
        for (int k = 2; k < 9; ++k) {
            const Point3D a(0.1 * i, 0.3 * i, 0.7);
            const Point3D b(a.x * k, a.y * k, a.z * k);
            const Point3D minusB(-b.x, -b.y, -b.z);
            const double parallel[] = {Utilities::angle3dBetween(origin, a, b),
                                       Utilities::angle3dBetween(a, b)};
            const double opposite[] = {Utilities::angle3dBetween(origin, a, minusB),
                                       Utilities::angle3dBetween(a, minusB)};
            for (const double angle : parallel) {
                ASSERT_FALSE(std::isnan(angle)) << i << ", " << k;
                // acos is steep near 1: a cosine just 1.1e-16 below it already gives an angle of
                // 1.5e-8. The bound leaves room for about four such steps.
                EXPECT_LE(angle, 3e-8);
            }
            for (const double angle : opposite) {
                ASSERT_FALSE(std::isnan(angle)) << i << ", " << k;
                EXPECT_GE(angle, kPi - 3e-8);
            }
        }
    }
}

TEST(Utilities, DegenerateAnglesAndAveragesGiveZero) {
    const Point3D p(1.0, 2.0, 3.0);
    // A ray of length zero has no direction, and dividing by its length would give NaN. The result
    // must be 0 whichever of the two rays is the empty one.
    EXPECT_EQ(Utilities::angle3dBetween(p, p, Point3D(5.0, 0.0, 0.0)), 0.0);
    EXPECT_EQ(Utilities::angle3dBetween(p, Point3D(5.0, 0.0, 0.0), p), 0.0);
    EXPECT_EQ(Utilities::angle3dBetween(Point3D(), Point3D(1.0, 0.0, 0.0)), 0.0);
    EXPECT_EQ(Utilities::angle3dBetween(Point3D(0.0, 1.0, 0.0), Point3D()), 0.0);
    // An empty list gives the origin, not the NaN of 0 / 0.
    EXPECT_TRUE(NearPoint(Utilities::averageCordinates({}), 0.0, 0.0, 0.0, 0.0));
    EXPECT_TRUE(NearPoint(Utilities::averageCordinates({{0.0, 0.0, 0.0}, {3.0, 6.0, -3.0}, {3.0, 0.0, 0.0}}),
                          2.0, 2.0, -1.0, kClose));
}

TEST(Utilities, StationTransformAndBacksight) {
    // The orientation pi/2 turns local north to east, so the unit step is added to the station's
    // x: 100 + 1.
    EXPECT_TRUE(NearPoint(
        Utilities::transformLocalToGlobal(Point3D(0.0, 1.0, 0.0), Point3D(100.0, 200.0, 5.0), kPi / 2.0, 1.0),
        101.0, 200.0, 5.0, 1e-12));
    // A local horizontal angle h becomes the azimuth h + o; the scale multiplies every component.
    const Point3D global =
        Utilities::transformLocalToGlobal(MeasurementPolar(0.4, kPi / 2.0, 10.0), Point3D(), 0.5, 2.0);
    EXPECT_NEAR(global.azimuth(), 0.9, kClose);
    EXPECT_NEAR(global.length(), 20.0, kClose);

    const MeasurementPolar secondFace(0.3, 4.0, 25.0);
    // The vertical angle 4.0 lies beyond pi, which marks the second face and adds half a turn to
    // 1.0 - 0.3 = 0.7. The flag must not change this result.
    EXPECT_NEAR(Utilities::calculateOrientationFromBacksight(secondFace, 0.0, 1.0, false), kPi + 0.7, kClose);
    EXPECT_NEAR(Utilities::calculateOrientationFromBacksight(secondFace, 0.0, 1.0, true), kPi + 0.7, kClose);
    const MeasurementPolar firstFace(0.3, 1.5, 25.0);
    // On the first face no half turn is added: 0.5 + 1.0 - 0.3 = 1.2.
    EXPECT_NEAR(Utilities::calculateOrientationFromBacksight(firstFace, 0.5, 1.0, false), 1.2, kClose);
}

TEST(Utilities, RandomRoundTrips) {
    Random random;
    for (int i = 0; i < kSamples; ++i) {
        const Point3D local = random.Point(2000.0);
        const Point3D station = random.Point(100000.0);
        const double o = random.Uniform(-10.0, 10.0);
        // The scale stays near 1 and well away from 0, where the transform could not be undone.
        const double k = random.Uniform(0.9, 1.1);
        const Point3D back = Utilities::transformGlobalToLocal(
            Utilities::transformLocalToGlobal(local, station, o, k), station, o, k);
        // The tolerance follows the station, not the local point: adding a large station
        // coordinate costs the small local one its last digits, and the way back cannot restore
        // them.
        ASSERT_TRUE(NearPoint(back, local.x, local.y, local.z, Relative(kRoundTrip, station.length())));

        // The vertical angle keeps clear of zenith and nadir, and the distance clear of 0, because
        // there the horizontal angle cannot be recovered from the coordinates.
        const MeasurementPolar m(random.Uniform(0.0, 2.0 * kPi), random.Uniform(1e-6, kPi - 1e-6),
                                 random.Uniform(0.5, 3000.0));
        const MeasurementPolar again =
            Utilities::convertToPolarMeasurement(Utilities::convertToLocalCoordinates(m));
        ASSERT_NEAR(AngleDifference(again.horAngle, m.horAngle), 0.0, kRoundTrip)
            << m.horAngle << " " << m.verAngle;
        ASSERT_NEAR(again.verAngle, m.verAngle, kRoundTrip);
        ASSERT_NEAR(again.slopeDist, m.slopeDist, Relative(kRoundTrip, m.slopeDist));

        const Point3D difference = random.Point(500.0);
        const double a = random.Uniform(0.0, 2.0 * kPi);
        const double l = random.Uniform(-0.3, 0.3);
        const double t = random.Uniform(-20.0, 20.0);
        const double tolerance = Relative(kRoundTrip, difference.length());
        // The azimuth a and the longitudinal slope l are in radians, the transverse slope t is in
        // percent. The inverse undoes the turn only with the same three values.
        const AxisPoint frame = Utilities::rotateENHdiffToAxisDirectionComponents(difference, a, l, t);
        ASSERT_TRUE(NearPoint(Utilities::rotateAxisDirectionComponentsToENHdiff(frame, a, l, t), difference.x,
                              difference.y, difference.z, tolerance));
        const AxisPoint plain =
            Utilities::rotateENHdiffToAxisDirectionComponentsWithoutTransSlope(difference, a, l);
        ASSERT_TRUE(NearPoint(Utilities::rotateAxisDirectionComponentsToENHdiffWithoutTransSlope(plain, a, l),
                              difference.x, difference.y, difference.z, tolerance));
        // The frame change is a pure rotation, so the length must survive. This catches a scaling
        // error that the inverse would cancel in the round trip.
        ASSERT_NEAR(std::sqrt(frame.stationing * frame.stationing + frame.x * frame.x + frame.y * frame.y),
                    difference.length(), tolerance);

        const double angle = random.Uniform(-10.0, 10.0);
        for (const Point3D& r : {Utilities::rotateAroundEastXaxis(difference, angle),
                                 Utilities::rotateAroundNorthYaxis(difference, angle),
                                 Utilities::rotateAroundHeightZaxis(difference, angle)}) {
            ASSERT_NEAR(r.length(), difference.length(), tolerance);
        }
    }
}

TEST(Utilities, AxisDirectionFrameRunsAlongRightAndUp) {
    // An axis of azimuth 90 degrees (east) rising by 10 percent: one metre along it is (1, 0, 0),
    // a point one metre south of the axis lies to its right.
    const double l = std::atan(0.1);
    // This vector has length 1 and the slope of the axis, so all of it must go into the stationing
    // and nothing into the offsets.
    const Point3D along(std::cos(l), 0.0, std::sin(l));
    EXPECT_TRUE(
        NearPoint(Utilities::rotateENHdiffToAxisDirectionComponentsWithoutTransSlope(along, kPi / 2.0, l),
                  1.0, 0.0, 0.0, kClose));
    EXPECT_TRUE(NearPoint(
        Utilities::rotateENHdiffToAxisDirectionComponents(Point3D(0.0, -1.0, 0.0), kPi / 2.0, 0.0, 0.0), 0.0,
        1.0, 0.0, kClose));
    // A transverse slope of 100 percent clockwise turns the cross-section by 45 degrees.
    const AxisPoint tilted =
        Utilities::rotateENHdiffToAxisDirectionComponents(Point3D(0.0, -1.0, 0.0), kPi / 2.0, 0.0, 100.0);
    // Only the size is tested, 0.707 each; which way the offsets point is left open by the
    // absolute values.
    EXPECT_NEAR(std::fabs(tilted.x), std::sqrt(0.5), kClose);
    EXPECT_NEAR(std::fabs(tilted.y), std::sqrt(0.5), kClose);
}

TEST(Utilities, ViewAnglesOfADirection) {
    const AxisPoint v(1.0, 1.0, 1.0);
    EXPECT_NEAR(Utilities::getGuidanceAngleInFrontView(v), kPi / 4.0, kClose);
    EXPECT_NEAR(Utilities::getGuidanceAngleInTopView(v), kPi / 4.0, kClose);
    EXPECT_NEAR(Utilities::getGuidanceAngleInSideView(v), kPi / 4.0, kClose);
    const AxisPoint back(-1.0, -1.0, -1.0);
    // The same direction is reported in two ranges: front and top count on to 5pi/4, while the
    // side view gives the signed -3pi/4, one whole turn less. Code that compares view angles has
    // to allow for that.
    EXPECT_NEAR(Utilities::getGuidanceAngleInFrontView(back), 5.0 * kPi / 4.0, kClose);
    EXPECT_NEAR(Utilities::getGuidanceAngleInTopView(back), 5.0 * kPi / 4.0, kClose);
    EXPECT_NEAR(Utilities::getGuidanceAngleInSideView(back), -3.0 * kPi / 4.0, kClose);
}

TEST(Utilities, ViewAngleSolversSpecialCases) {
    struct Case {
        const char* name;
        AxisPoint result;
        AxisPoint expected;
    };
    // The component of a vector of length 2 along (1, 1, 1): 2 / sqrt(3), about 1.155 on each
    // axis.
    const double third = 2.0 / std::sqrt(3.0);
    // Some pairs leave one ratio open. Front 0 and top 0 both say only that x is 0, and the
    // expected answer puts the whole length into the stationing. Front pi/2 with side 0 leaves the
    // stationing open, and it is expected to be 0.
    const Case cases[] = {
        {"front 0, top 0",
         Utilities::getGuidanceVectorFromFrontAndTopViewAngles(0.0, 0.0, 2.0),
         {2.0, 0.0, 0.0}},
        {"front 0, top pi",
         Utilities::getGuidanceVectorFromFrontAndTopViewAngles(0.0, kPi, 2.0),
         {-2.0, 0.0, 0.0}},
        {"front pi/2, side 0",
         Utilities::getGuidanceVectorFromFrontAndSideViewAngles(kPi / 2.0, 0.0, 2.0),
         {0.0, 2.0, 0.0}},
        {"front -pi/2, side 0",
         Utilities::getGuidanceVectorFromFrontAndSideViewAngles(-kPi / 2.0, 0.0, 2.0),
         {0.0, -2.0, 0.0}},
        {"front 0, side 0",
         Utilities::getGuidanceVectorFromFrontAndSideViewAngles(0.0, 0.0, 2.0),
         {2.0, 0.0, 0.0}},
        {"top 0, side 0",
         Utilities::getGuidanceVectorFromTopAndSideViewAngles(0.0, 0.0, 2.0),
         {2.0, 0.0, 0.0}},
        {"(1, 1, 1) front, top",
         Utilities::getGuidanceVectorFromFrontAndTopViewAngles(kPi / 4.0, kPi / 4.0, 2.0),
         {third, third, third}},
        {"(1, 1, 1) top, side",
         Utilities::getGuidanceVectorFromTopAndSideViewAngles(kPi / 4.0, kPi / 4.0, 2.0),
         {third, third, third}},
        {"(1, 1, 1) front, side",
         Utilities::getGuidanceVectorFromFrontAndSideViewAngles(kPi / 4.0, kPi / 4.0, 2.0),
         {third, third, third}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(NearPoint(c.result, c.expected.stationing, c.expected.x, c.expected.y, 1e-12)) << c.name;
    }
}

TEST(Utilities, ViewAngleSolversGiveNonFiniteComponentsForImpossiblePairs) {
    // Looking straight up in the front view, yet straight to the right from above.
    const AxisPoint v = Utilities::getGuidanceVectorFromFrontAndTopViewAngles(0.0, kPi / 2.0, 2.0);
    // Front 0 demands x = 0 while top pi/2 demands x > 0. The contradiction shows only as infinity
    // or NaN in at least one component, so a caller has to check for finite values.
    EXPECT_FALSE(std::isfinite(v.stationing) && std::isfinite(v.x) && std::isfinite(v.y));
}

// Whether an angle lies at least 1e-3 from 0, +-pi/2 and pi, where the solvers' special cases and
// their divisions lie.
bool Regular(double angle) {
    // Folding by pi/2 leaves the distance to the nearest multiple: 3.1406 gives about 0.00099 and
    // is refused. NaN is refused too, since its comparison is false.
    const double folded = std::fabs(std::remainder(angle, kPi / 2.0));
    return folded > 1e-3;
}

TEST(Utilities, ViewAngleSolversReturnTheDirectionFromTwoViewAngles) {
    Random random;
    int tried = 0;
    // Counts accepted directions, not draws, so skipped ones are replaced and the sample size
    // stays fixed.
    while (tried < kSamples) {
        const AxisPoint v(random.Uniform(-1.0, 1.0), random.Uniform(-1.0, 1.0), random.Uniform(-1.0, 1.0));
        const double front = Utilities::getGuidanceAngleInFrontView(v);
        const double top = Utilities::getGuidanceAngleInTopView(v);
        const double side = Utilities::getGuidanceAngleInSideView(v);
        if (!Regular(front) || !Regular(top) || !Regular(side)) {
            continue;
        }
        ++tried;
        // View angles carry no length, so the solvers need it as a third input to return the
        // vector itself.
        const double L = std::sqrt(v.stationing * v.stationing + v.x * v.x + v.y * v.y);
        // Purely relative, without the floor of 1 that Relative has: a direction of length 0.1
        // must come back to 1e-13.
        const double tolerance = kRoundTrip * L;
        SCOPED_TRACE(::testing::Message()
                     << "direction (" << v.stationing << ", " << v.x << ", " << v.y << ")");
        // Each solver sees only two of the three angles and must still find all three signs. The
        // components are drawn on both sides of 0, so a wrong quadrant shows up here.
        ASSERT_TRUE(NearPoint(Utilities::getGuidanceVectorFromFrontAndTopViewAngles(front, top, L),
                              v.stationing, v.x, v.y, tolerance));
        ASSERT_TRUE(NearPoint(Utilities::getGuidanceVectorFromTopAndSideViewAngles(top, side, L),
                              v.stationing, v.x, v.y, tolerance));
        ASSERT_TRUE(NearPoint(Utilities::getGuidanceVectorFromFrontAndSideViewAngles(front, side, L),
                              v.stationing, v.x, v.y, tolerance));
    }
}

} // namespace
