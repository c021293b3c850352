// The cubic-parabola transition.

#include "TransitionTestSupport.h"

using namespace zeplib;
using namespace zepmath_test;

namespace {

// The worked element: from the straight at (0, 0), length 1000, into the arc of radius 300 at
// (80^2 / 1800, 80), length 1080.
const CZCoordinate kArcEnd(6400.0 / 1800.0, 80.0);

// The end point's values (length 1080, radius 300) come before those of the start (length 1000,
// radius 0, meaning straight). The offset of the end follows from y^3 / (6 R L): 80^3 / (6 * 300 *
// 80) = 6400 / 1800, about 3.556.
CAxisComplexSpec Worked() {
    return Record(0.0, 1080.0, 300.0, kArcEnd, 1000.0, 0.0, CZCoordinate(0, 0));
}

// The same curve run the other way: from the arc (now left-hand) at length 1000 to the straight
// at 1080.
CAxisComplexSpec Reversed() {
    return Record(0.0, 1080.0, 0.0, CZCoordinate(0, 0), 1000.0, -300.0, kArcEnd);
}

// Turns the end point about the start point in a copy. Stations, radii and shape type stay as they
// were, so a result that depends on shape alone must not change.
CAxisComplexSpec Turned(const CAxisComplexSpec& spec, double angle) {
    CAxisComplexSpec turned(spec);
    CZCoordinate end = spec.m_EndPoint.m_Coordinate - spec.m_StartPoint.m_Coordinate;
    turned.m_EndPoint.m_Coordinate = spec.m_StartPoint.m_Coordinate + end.Rotate(CZAngle(angle));
    return turned;
}

} // namespace

TEST(CbcParabol, KleinpunktWorkedValues) {
    struct Case {
        const char* what;
        double s, x, y, azimuth, azimuthTolerance, radius;
    };
    // Curvature grows evenly with the length, so the radius is 300 * 80 / 40 = 600 half way and
    // 300 * 80 / 100 = 240 at 1100. The start azimuth lies 0.0000434 west of north, which agrees
    // with the offsets: 40^3 / 144000 = 0.4444, less 40 * 0.0000434, is 0.4427.
    for (const Case& c : {
             Case{"the straight end", 1000, 0, 0, 2 * kPi - 0.0000434, 5e-7, 0},
             Case{"half way", 1040, 0.4427, 39.9999, 0.03328, 5e-6, 600},
             Case{"the arc end, 3.5 mm short of P1", 1080, 3.5520, 80.0000, 0.1325, 5e-5, 300},
             Case{"beyond the end, continued", 1100, 6.9400, 100.0001, std::nan(""), 0, 240},
         }) {
        CAxisPointSpec out = Sentinel();
        CMathCbcParabol::Kleinpunkt(Worked(), c.s, &out);
        EXPECT_EQ(out.m_Length.Double(), c.s) << c.what;
        EXPECT_TRUE(NearPoint(out.m_Coordinate, c.x, c.y, kDigits4)) << c.what;
        // NaN in a row means that no azimuth is expected there.
        if (!std::isnan(c.azimuth)) {
            EXPECT_NEAR(out.m_Azimuth.Double(), c.azimuth, c.azimuthTolerance) << c.what;
        }
        EXPECT_NEAR(out.m_Radius.Double(), c.radius, 1e-9) << c.what;
    }
    CAxisPointSpec end;
    CMathCbcParabol::Kleinpunkt(Worked(), 1080.0, &end);
    // The curve does not quite reach the end point of its record. The gap of 3.5 mm is part of the
    // expected result, so the last computed point must not be taken as equal to the stored one.
    EXPECT_NEAR((end.m_Coordinate - kArcEnd).Length().Double(), 0.00352, 1e-5);
}

// Run from the arc end to the straight (shape type 1), the curve passes the same points with
// the opposite azimuths and radii.
TEST(CbcParabol, ReversedElementRetracesTheCurve) {
    // Stops the test at once if the type is different, as the comparisons below would then run
    // another branch.
    ASSERT_EQ(Reversed().m_ShapeType, 1);
    for (const double s : {1000.0, 1013.0, 1040.0, 1080.0, 1100.0}) {
        CAxisPointSpec forwards, backwards;
        CMathCbcParabol::Kleinpunkt(Worked(), s, &forwards);
        // 2080 - s mirrors the station about the middle: 1000 pairs with 1080 and 1040 with
        // itself. 1100 becomes 980, so the reversed element is also continued before its start.
        CMathCbcParabol::Kleinpunkt(Reversed(), 2080.0 - s, &backwards);
        EXPECT_TRUE(NearPoint(backwards.m_Coordinate, forwards.m_Coordinate, 1e-9)) << s;
        // The cosine is -1 for opposite directions whichever way the azimuths were folded, so no
        // wrap at 2 pi has to be handled.
        EXPECT_NEAR(std::cos(backwards.m_Azimuth.Double() - forwards.m_Azimuth.Double()), -1.0, 1e-12) << s;
        EXPECT_NEAR(backwards.m_Radius.Double(), -forwards.m_Radius.Double(), 1e-9) << s;
    }
    EXPECT_NEAR(CMathCbcParabol::Length(Reversed()).Double(), CMathCbcParabol::Length(Worked()).Double(),
                1e-9);
}

TEST(CbcParabol, LengthIsTheTangentExtentWhateverTheBearing) {
    const double length = CMathCbcParabol::Length(Worked()).Double();
    // The result is computed from the geometry, not from the stations, whose difference would be
    // exactly 80.
    EXPECT_NEAR(length, 79.92, 5e-3);
    for (const double angle : {0.3, 1.0, kPi / 2, 2.5, kPi, 4.0, 5.9}) {
        EXPECT_NEAR(CMathCbcParabol::Length(Turned(Worked(), angle)).Double(), length, 1e-9) << angle;
    }
}

TEST(CbcParabol, LotWorkedCases) {
    struct Case {
        const char* what;
        CZCoordinate p;
        TPointMathResult::Type result;
        double s, tolerance;
    };
    // Points off either end are held at that end's station, hence the tolerance of 0 for 1000 and
    // 1080; the other two come from a search and are allowed half a millimetre.
    for (const Case& c : {
             Case{"beside the middle", CZCoordinate(5, 40), TPointMathResult::OnElement, 1040.152, 5e-4},
             Case{"left of the curve", CZCoordinate(-3, 60), TPointMathResult::OnElement, 1059.669, 5e-4},
             Case{"behind the start", CZCoordinate(0, -10), TPointMathResult::BeforeStart, 1000, 0},
             Case{"beyond the end", CZCoordinate(5, 90), TPointMathResult::BeyondEnd, 1080, 0},
         }) {
        CAxisPointSpec out = Sentinel();
        EXPECT_EQ(CMathCbcParabol::Lot(Worked(), c.p, &out), c.result) << c.what;
        EXPECT_NEAR(out.m_Length.Double(), c.s, c.tolerance) << c.what;
        CAxisPointSpec expected;
        // Zero tolerance: the foot has to be the very point that Kleinpunkt gives for the length
        // found, so that both functions agree on the curve.
        CMathCbcParabol::Kleinpunkt(Worked(), out.m_Length, &expected);
        EXPECT_TRUE(NearPoint(out.m_Coordinate, expected.m_Coordinate, 0.0)) << c.what;
        EXPECT_EQ(out.m_Radius.Double(), expected.m_Radius.Double()) << c.what;
    }

    CAxisPointSpec out;
    CMathCbcParabol::Lot(Worked(), CZCoordinate(5, 40), &out);
    EXPECT_TRUE(NearPoint(out.m_Coordinate, 0.4478, 40.1524, kDigits4));

    // The first trial length is about 1040; the damped search halves the distance each step.
    int steps = 0;
    // From 1040 to the foot at 1040.152 are 0.152 m. Halved each time, that leaves about 0.005
    // after 5 steps and 0.000005 after 15, so the bounds notice a search that stops early or
    // converges more slowly.
    EXPECT_EQ(Probe::ParabolIterate(Worked(), 1040.0, CZCoordinate(5, 40), &out, &steps),
              TPointMathResult::OnElement);
    EXPECT_GE(steps, 5);
    EXPECT_LE(steps, 15);
}

TEST(CbcParabol, LocalAnglesAndBasePoint) {
    // At the origin the quotient y / x would be 0 / 0, so both angles are defined as 0 there.
    EXPECT_EQ(Probe::ParabolSigma(CZCoordinate(0, 0)).Double(), 0.0);
    EXPECT_EQ(Probe::ParabolTau(CZCoordinate(0, 0)).Double(), 0.0);
    EXPECT_NEAR(Probe::ParabolSigma(CZCoordinate(3, 1)).Double(), std::atan2(1.0, 3.0), kClose);
    EXPECT_NEAR(Probe::ParabolTau(CZCoordinate(3, 1)).Double(), kPi / 4, kClose) << "slope 3 y / x";
    EXPECT_NEAR(Probe::ParabolTau(CZCoordinate(3, -1)).Double(), 2 * kPi - kPi / 4, kClose) << "folded";
    // From (1, 1) heading north-east, the foot of (1, 5) lies 2 m east and 2 m north, at (3, 3).
    EXPECT_TRUE(
        NearPoint(Probe::ParabolBasePoint(CZCoordinate(1, 1), CZAzimuth(kPi / 4), CZCoordinate(1, 5)), 3, 3));
}

// Shape types 2 and 3 are not cubic parabolas: nothing written, no foot, no length.
TEST(CbcParabol, UnhandledShapeTypesWriteNothing) {
    // One record serves both calls, so its markers show that neither Kleinpunkt nor Lot wrote to
    // it. Length has no result code and reports the unhandled type as NaN.
    for (const int type : {2, 3, -1, 7}) {
        const CAxisComplexSpec spec = WithType(Worked(), type);
        CAxisPointSpec out = Sentinel();
        CMathCbcParabol::Kleinpunkt(spec, 1040.0, &out);
        EXPECT_EQ(CMathCbcParabol::Lot(spec, CZCoordinate(5, 40), &out), TPointMathResult::NoResult) << type;
        EXPECT_TRUE(SamePoint(out.m_Coordinate, -555.0, -666.0)) << type;
        EXPECT_EQ(out.m_Length.Double(), -777.0) << type;
        EXPECT_TRUE(std::isnan(CMathCbcParabol::Length(spec).Double())) << type;
    }
}

// Exact zero divisors take the largest double: huge or non-finite results, never an error.
TEST(CbcParabol, ZeroDivisorsGiveHugeValues) {
    CAxisComplexSpec noLength = Worked();
    // Start and end now share the station 1000, which makes the length used as a divisor exactly
    // 0.
    noLength.m_EndPoint.m_Length = 1000.0;
    CAxisPointSpec out;
    CMathCbcParabol::Kleinpunkt(noLength, 1000.0, &out);
    // One non-finite axis is enough; the other may be anything.
    EXPECT_FALSE(std::isfinite(out.m_Coordinate.East().Double()) &&
                 std::isfinite(out.m_Coordinate.North().Double()));

    // Without a radius the huge offset has the sign 0: the element is its chord.
    CAxisComplexSpec noRadius = WithType(Worked(), 0);
    // The radius is changed after the type has been set to 0, so the element is still computed as
    // a parabola. Half the length then gives half the chord, (1.778, 40).
    noRadius.m_EndPoint.m_Radius = 0.0;
    CMathCbcParabol::Kleinpunkt(noRadius, 1040.0, &out);
    EXPECT_TRUE(NearPoint(out.m_Coordinate, kArcEnd * 0.5, 1e-12));
    EXPECT_EQ(out.m_Radius.Double(), 0.0);
}
