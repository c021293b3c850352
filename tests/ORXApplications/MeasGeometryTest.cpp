// The measurement geometry: points along 3-D lines, the cross-section frame of a line, the
// guidance-laser beam and its inverse, and the polar conversions from and to the station. Expected
// values are worked out by hand from the geometry, not from the functions under test.

#include "ORX_MeasGeometry.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

using ORXApplications::CAxisPoint;
using zeplib::CZ3DCoordinate;

namespace {

constexpr double kPi = 3.141592653589793;
// Absolute tolerance in metres or radians. It is tight for the coordinates used with it: near 2000
// m neighbouring doubles are about 2.3e-13 apart, so only a few rounding steps fit.
constexpr double kExact = 1e-12;
// Near a northing of 5 201 000 m neighbouring doubles are about 9.3e-10 apart, so this allows
// barely one rounding step there. A smaller value would fail the polar round trips on rounding
// alone.
constexpr double kRoundTrip = 1e-9; // metres

struct Xyz {
    double e, n, h;
};

Xyz xyz(const CZ3DCoordinate& c) {
    return {c.East().Double(), c.North().Double(), c.Elevation().Double()};
}

CZ3DCoordinate point(const Xyz& p) {
    return CZ3DCoordinate(p.e, p.n, p.h);
}

void expectNear(const Xyz& actual, const Xyz& expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.e, expected.e, tolerance) << what << " east";
    EXPECT_NEAR(actual.n, expected.n, tolerance) << what << " north";
    EXPECT_NEAR(actual.h, expected.h, tolerance) << what << " height";
}

// A guidance-laser reference point: its stationing along the beam and its position.
CAxisPoint reference(double stationing, const Xyz& p) {
    // Only the stationing, the plane position and the height are set; the other members stay as
    // the constructor leaves them, so a test that needs a radius, slopes or a validity flag sets
    // them itself.
    CAxisPoint r;
    r.m_AxisPointSpec.m_Length = stationing;
    r.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(p.e, p.n);
    r.m_Height = p.h;
    return r;
}

Xyz position(const CAxisPoint& p) {
    return {p.m_AxisPointSpec.m_Coordinate.East().Double(), p.m_AxisPointSpec.m_Coordinate.North().Double(),
            p.m_Height.Double()};
}

// The distance counts along the 3-D line, not its plan, and is not cut off at the end point. The
// returned azimuth runs clockwise from north in radians and is 0 where the line has no horizontal
// part.
TEST(MeasGeometryTest, PointAlongLineMovesTowardsTheEndAndGivesTheLineAzimuth) {
    struct Case {
        const char* what;
        Xyz a, b;
        double d;
        Xyz expected;
        double azimuth;
    };
    const Xyz a{100.0, 200.0, 50.0};
    // Rising west: the line is (-3, 0, 4), 5 m long, so 2.5 m is half of it and gives (98.5, 200,
    // 52), with the azimuth as 1.5π and not -π/2. In the last case 15 m on a 10 m line lead 5 m
    // past its end, to north 185.
    const Case cases[] = {
        {"empty line", a, a, 3.0, a, 0.0},
        {"vertical downwards", a, {100.0, 200.0, 40.0}, 2.0, {100.0, 200.0, 48.0}, 0.0},
        {"vertical upwards", a, {100.0, 200.0, 60.0}, 2.0, {100.0, 200.0, 52.0}, 0.0},
        {"no distance", a, {103.0, 204.0, 50.0}, 0.0, a, std::atan2(3.0, 4.0)},
        {"level, 3-4-5", a, {103.0, 204.0, 50.0}, 5.0, {103.0, 204.0, 50.0}, std::atan2(3.0, 4.0)},
        {"rising west", a, {97.0, 200.0, 54.0}, 2.5, {98.5, 200.0, 52.0}, 1.5 * kPi},
        {"falling south, beyond the end", a, {100.0, 190.0, 50.0}, 15.0, {100.0, 185.0, 50.0}, kPi},
    };
    for (const Case& c : cases) {
        CZ3DCoordinate p;
        const double azimuth = ORXApplications::pointAlongLine(point(c.a), point(c.b), c.d, p);
        expectNear(xyz(p), c.expected, kExact, c.what);
        EXPECT_NEAR(azimuth, c.azimuth, kExact) << c.what;
    }
}

TEST(MeasGeometryTest, LineFrameIsTheRightHandHorizontalAndTheNormalLeaningAgainstTheRise) {
    // The azimuths take in the four axis directions and a value inside each quadrant, so a swapped
    // sine and cosine or a wrong sign shows up in at least one of them.
    for (double azimuth : {0.0, 0.3, kPi / 2, 2.0, kPi, 4.5, 1.5 * kPi, 6.0}) {
        const double theta = std::atan(0.1);
        // A unit direction of that azimuth rising by θ, given with length 2.
        const Xyz w{std::sin(azimuth) * std::cos(theta), std::cos(azimuth) * std::cos(theta),
                    std::sin(theta)};
        CZ3DCoordinate u;
        CZ3DCoordinate n;
        // The direction goes in at twice unit length together with that length, so the expected
        // unit vectors come out only if the function divides by it. At azimuth 0, u is due east
        // and n is about (0, -0.0995, 0.995).
        ORXApplications::calcLineFrame(azimuth, point({2 * w.e, 2 * w.n, 2 * w.h}), 2.0, u, n);
        const std::string what = "azimuth " + std::to_string(azimuth);
        expectNear(xyz(u), {std::cos(azimuth), -std::sin(azimuth), 0.0}, kExact, what + " u");
        // Up by cos θ and back against the direction of travel by sin θ.
        expectNear(
            xyz(n),
            {-std::sin(azimuth) * std::sin(theta), -std::cos(azimuth) * std::sin(theta), std::cos(theta)},
            kExact, what + " n");
    }
    // Without a length the line counts as pointing north.
    CZ3DCoordinate u;
    CZ3DCoordinate n;
    // The length is a divisor for the slope, so zero needs its own path; a plain division would
    // give NaN and fail the comparison. The normal is then straight up.
    ORXApplications::calcLineFrame(0.0, point({0.0, 0.0, 0.0}), 0.0, u, n);
    expectNear(xyz(n), {0.0, 0.0, 1.0}, kExact, "zero length");
}

TEST(MeasGeometryTest, OffsetsFromABeamRisingOneInTenNorthwards) {
    const Xyz p1{1000.0, 2000.0, 300.0};
    const CAxisPoint r1 = reference(10.0, p1);
    // The second stationing is the first plus the true distance, √(10² + 1²) ≈ 10.05 m, so both
    // points agree with one beam.
    const CAxisPoint r2 = reference(10.0 + std::sqrt(101.0), {1000.0, 2010.0, 301.0});
    const double theta = std::atan(0.1);
    // 20 m along the beam from r1.
    const Xyz onBeam{1000.0, 2000.0 + 20.0 * std::cos(theta), 300.0 + 20.0 * std::sin(theta)};

    // Stationing 30 less the 10 of r1 leaves 20 m along the slope: about 19.90 m north and 1.99 m
    // up, not 20 m in plan.
    const CAxisPoint base = ORXApplications::calcLaserTarget(r1, r2, 30.0, 0.0, 0.0);
    expectNear(position(base), onBeam, kExact, "on the beam");
    EXPECT_NEAR(base.m_AxisPointSpec.m_Azimuth.Double(), 0.0, kExact);
    EXPECT_DOUBLE_EQ(base.m_AxisPointSpec.m_Length.Double(), 30.0);
    EXPECT_FALSE(base.m_bAxisValid);

    const CAxisPoint right = ORXApplications::calcLaserTarget(r1, r2, 30.0, 1.0, 0.0);
    expectNear(position(right), {onBeam.e + 1.0, onBeam.n, onBeam.h}, kExact, "x = 1");
    // y runs along the normal of the beam, not along the plumb line: 1 m of it raises the point by
    // about 0.995 m and moves it about 0.0995 m back south.
    const CAxisPoint up = ORXApplications::calcLaserTarget(r1, r2, 30.0, 0.0, 1.0);
    expectNear(position(up), {onBeam.e, onBeam.n - std::sin(theta), onBeam.h + std::cos(theta)}, kExact,
               "y = 1");
}

TEST(MeasGeometryTest, LaserTargetCarriesTheFirstReferenceRadiusAndSlopes) {
    CAxisPoint r1 = reference(0.0, {0.0, 0.0, 0.0});
    r1.m_AxisPointSpec.m_Radius = 250.0;
    r1.m_LongSlope = zeplib::CZSlope(0.02);
    r1.m_TransSlope = zeplib::CZSlope(-0.01);
    // Set to true on purpose: the false expected of the target then shows that the flag is not
    // carried over with the radius and the slopes.
    r1.m_bAxisValid = true;
    const CAxisPoint target =
        ORXApplications::calcLaserTarget(r1, reference(5.0, {3.0, 4.0, 0.0}), 2.0, 0.5, 0.0);
    EXPECT_DOUBLE_EQ(target.m_AxisPointSpec.m_Radius.Double(), 250.0);
    EXPECT_NEAR(target.m_LongSlope.Double(), 0.02, kExact);
    EXPECT_NEAR(target.m_TransSlope.Double(), -0.01, kExact);
    EXPECT_FALSE(target.m_bAxisValid);
    EXPECT_FALSE(target.m_bPlanValid);
}

struct Beam {
    const char* what;
    double s1;
    Xyz p1, p2;
};

// calcLaserDeviation of calcLaserTarget(s, x, y) gives s, x and y again, and the beam point at s.
void expectRoundTrips(const Beam& beam) {
    struct Offsets {
        double s, x, y;
    };
    // Stationings relative to the first point: on the beam, off it to both sides, 4 m behind the
    // first point and far ahead. On a 60 m beam the 80 lies 20 m past the second point, so neither
    // function may clamp to the stretch between the two.
    const Offsets offsets[] = {{12.0, 0.0, 0.0}, {25.0, 1.5, -0.75}, {-4.0, -2.0, 3.0}, {80.0, 0.3, 0.0}};
    const CAxisPoint r1 = reference(beam.s1, beam.p1);
    // The difference of 1 m does not match the real distance of the points, so a result scaled by
    // the stationings instead of the positions would miss.
    const CAxisPoint r2 = reference(beam.s1 + 1.0, beam.p2); // the second stationing is not used
    for (const Offsets& o : offsets) {
        const double s = beam.s1 + o.s;
        const CAxisPoint target = ORXApplications::calcLaserTarget(r1, r2, s, o.x, o.y);
        // NaN fails every EXPECT_NEAR, so an output that the call leaves unwritten cannot pass as
        // a zero offset.
        double x = NAN;
        double y = NAN;
        // Only the position of the target goes in; its stationing has to come back from the
        // projection onto the beam.
        const CAxisPoint found = ORXApplications::calcLaserDeviation(r1, r2, point(position(target)), x, y);
        const std::string what = std::string(beam.what) + " at " + std::to_string(o.s);
        EXPECT_NEAR(found.m_AxisPointSpec.m_Length.Double(), s, kRoundTrip) << what;
        EXPECT_NEAR(x, o.x, kRoundTrip) << what;
        EXPECT_NEAR(y, o.y, kRoundTrip) << what;
        expectNear(position(found), position(ORXApplications::calcLaserTarget(r1, r2, s, 0.0, 0.0)),
                   kRoundTrip, what);
    }
}

TEST(MeasGeometryTest, LaserDeviationGivesBackTheStationingAndOffsetsOfALaserTarget) {
    const Beam beams[] = {
        {"sloped north", 10.0, {1000.0, 2000.0, 300.0}, {1000.0, 2010.0, 301.0}},
        {"sloped south-west, falling", 0.0, {500.0, 500.0, 100.0}, {480.0, 470.0, 95.0}},
        {"level east", 100.0, {0.0, 0.0, 50.0}, {40.0, 0.0, 50.0}},
        {"steep", 3.0, {10.0, 20.0, 0.0}, {10.5, 20.2, 30.0}},
        {"vertical upwards", 0.0, {10.0, 20.0, 0.0}, {10.0, 20.0, 30.0}},
        {"vertical downwards", 50.0, {10.0, 20.0, 100.0}, {10.0, 20.0, 40.0}},
    };
    for (const Beam& beam : beams) {
        expectRoundTrips(beam);
    }
}

// In the first beam the horizontal part is 3e-7 m, squared 9e-14, while doubles near the squared
// length of 10 000 are about 1.8e-12 apart: the sum does not change at all.
TEST(MeasGeometryTest, NearlyVerticalBeamTakesItsHorizontalLengthFromItsComponents) {
    // The horizontal part lies far below the rounding of the squared length, so the length less
    // the height, both squared, would leave nothing (or noise) of it.
    expectRoundTrips({"nearly vertical", 0.0, {10.0, 20.0, 0.0}, {10.0 + 3e-7, 20.0, 100.0}});
    // Harder still: 4e-14 against 160 000, where neighbouring doubles are about 2.9e-11 apart.
    expectRoundTrips({"nearly vertical, falling", 5.0, {10.0, 20.0, 500.0}, {10.0, 20.0 - 2e-7, 100.0}});
}

TEST(MeasGeometryTest, VerticalBeamOffsetsArePlainEastAndNorthDifferences) {
    // The stationing grows from the first point towards the second even though r2 carries the
    // smaller number, 0 against 5.
    const CAxisPoint r1 = reference(5.0, {10.0, 20.0, 100.0});
    const CAxisPoint r2 = reference(0.0, {10.0, 20.0, 60.0});
    const CAxisPoint target = ORXApplications::calcLaserTarget(r1, r2, 8.0, 0.4, -0.7);
    // Downwards: 3 m of stationing are 3 m below the first point.
    expectNear(position(target), {10.4, 19.3, 97.0}, kExact, "target");
    double x = 0.0;
    double y = 0.0;
    // The point is 10 m below the first one, so its stationing is 5 + 10 = 15; x is 9 - 10 = -1
    // and y is 21.5 - 20 = 1.5.
    const CAxisPoint found = ORXApplications::calcLaserDeviation(r1, r2, point({9.0, 21.5, 90.0}), x, y);
    EXPECT_NEAR(found.m_AxisPointSpec.m_Length.Double(), 15.0, kExact);
    EXPECT_NEAR(x, -1.0, kExact);
    EXPECT_NEAR(y, 1.5, kExact);
}

TEST(MeasGeometryTest, PolarAndPointConversionsRoundTripInBothFaces) {
    const CZ3DCoordinate station(601000.0, 5201000.0, 401.5);
    const Xyz targets[] = {{601030.0, 5201040.0, 405.0},
                           {600990.0, 5200900.0, 390.0},
                           {600950.0, 5201000.0, 401.5},
                           {601000.5, 5201000.5, 450.0}};
    for (const Xyz& t : targets) {
        double hz = 0.0;
        double v = 0.0;
        double d = 0.0;
        ASSERT_TRUE(ORXApplications::calcPolarToPoint(station, point(t), hz, v, d));
        const Xyz delta{t.e - 601000.0, t.n - 5201000.0, t.h - 401.5};
        EXPECT_NEAR(d, std::sqrt(delta.e * delta.e + delta.n * delta.n + delta.h * delta.h), kExact);
        // atan2 gives -π to π; adding a full turn and taking the remainder brings it to 0 up to
        // 2π. For the target due west, -π/2 becomes 1.5π.
        EXPECT_NEAR(hz, std::fmod(std::atan2(delta.e, delta.n) + 2 * kPi, 2 * kPi), kExact);
        // The vertical angle counts from straight up: the target level with the station has π/2,
        // the one 48.5 m above it nearly 0.
        EXPECT_NEAR(v, std::atan2(std::hypot(delta.e, delta.n), delta.h), kExact);

        CZ3DCoordinate back;
        ASSERT_TRUE(ORXApplications::calcPointFromPolar(back, station, hz, v, d));
        expectNear(xyz(back), t, kRoundTrip, "face I");
        // The same direction in face II measures the same point.
        const double hz2 = std::fmod(hz + kPi, 2 * kPi);
        // Beyond π the sine of the vertical angle turns negative and reverses the horizontal part;
        // the half turn of hz2 reverses it again, and the cosine, so the height, is unchanged.
        const double v2 = 2 * kPi - v;
        ASSERT_TRUE(ORXApplications::calcPointFromPolar(back, station, hz2, v2, d));
        expectNear(xyz(back), t, kRoundTrip, "face II");
        // Face II polar → point → polar gives its face-I twin.
        double hzTwin = 0.0;
        double vTwin = 0.0;
        double dTwin = 0.0;
        ORXApplications::calcPolarToPoint(station, back, hzTwin, vTwin, dTwin);
        // Looser than kExact because the point has been rounded at coordinates in the millions,
        // and the nearest target is only 0.7 m away in plan, where a tiny shift turns the angle
        // noticeably.
        EXPECT_NEAR(hzTwin, std::fmod(hz2 + kPi, 2 * kPi), 1e-9);
        EXPECT_NEAR(vTwin, 2 * kPi - v2, 1e-9);
        EXPECT_NEAR(dTwin, d, kRoundTrip);
    }
}

} // namespace
