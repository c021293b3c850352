// Vertical curves: circular curves and parabolas between two grades of a longitudinal profile
// (East the stationing, North the height).

#include "ZepmathTestSupport.h"

#include <vector>

using namespace zeplib;
using namespace zepmath_test;

namespace {

// The figures below are given to 1e-7 m (or better); the tangent slack of the calculation
// library's build is 0.1 mm.
constexpr double kGiven = 1e-7;
// Serves as the limit of the accepted overshoot, and as the bound that a point just outside a
// tangent point must keep to be reachable in that build.
constexpr double kTangentSlack = 0.0001;

// The markers below are put into outputs before a call that may be refused; finding them unchanged
// shows that the refusal wrote nothing.
const CZCoordinate kUnset(-555.0, -666.0);
constexpr double kUnsetLength = -777.0;
// An angle, like any CZSlope here. Being a power of two it is held exactly, so it can be compared
// with EXPECT_EQ.
constexpr double kUnsetSlope = 0.125;

// P0 (0, 0), P1 (100, 2), P2 (200, 0): grades of +2 % and -2 %, a crest.
const CZCoordinate kCrest0(0, 0), kCrest1(100, 2), kCrest2(200, 0);
// P0 (0, 10), P1 (100, 8), P2 (250, 12) with R = 5000: a sag whose start tangent point lies before
// P0.
const CZCoordinate kSag0(0, 10), kSag1(100, 8), kSag2(250, 12);

// One curve of either kind with all its calls.
struct Curve {
    // Selects which of the two families of library calls the methods below go to.
    bool parabola;
    CZCoordinate P0, P1, P2;
    // The radius of the circle or the parameter of the parabola, in metres. Its sign has no
    // effect.
    double R;

    // The circle's call also returns its centre, for which the parabola has no counterpart. It is
    // dropped here, so tests that need the centre call the library directly.
    bool TangentPoints(CZCoordinate& t1, CZCoordinate& t2, CZLength& length) const {
        CZCoordinate centre;
        return parabola
                   ? CMathLongProfCurve::calcPIPointsAndLengthOfParabol(P0, P1, P2, R, t1, t2, length)
                   : CMathLongProfCurve::calcPIPointsAndLengthOfCircle(P0, P1, P2, R, t1, t2, length, centre);
    }
    // Height and slope at a stationing. The return value is the library's, false when the curve or
    // the stationing is refused.
    bool At(double stationing, CZLength& height, CZSlope& slope) const {
        return parabola ? CMathLongProfCurve::calcLengthAndSlopeOfParabolAt(P0, P1, P2, R, stationing, height,
                                                                            slope)
                        : CMathLongProfCurve::calcSlopeAndLengthOfCircleAt(P0, P1, P2, R, stationing, height,
                                                                           slope);
    }
    // The length along the curve, not the difference of stationings, from a to b, where a must not
    // exceed b.
    bool Between(double a, double b, CZLength& length) const {
        return parabola ? CMathLongProfCurve::calcParabolLengthBetween(P0, P1, P2, R, a, b, length)
                        : CMathLongProfCurve::calcCircleLengthBetween(P0, P1, P2, R, a, b, length);
    }
    const char* Kind() const { return parabola ? "parabola" : "circle"; }
};

// The slope as dh/ds.
double Ratio(const CZSlope& slope) {
    // CZSlope holds an angle, so a grade of 2 % is stored as atan(0.02) and comes back as 0.02
    // through the tangent.
    return std::tan(slope.Double());
}

// A point of a curve: its height and slope (dh/ds) at a stationing.
struct CurvePoint {
    double stationing, height, slope;
};

// The ASSERT inside leaves just this helper, so a refused point ends the remaining points of this
// call while the calling test goes on.
void ExpectOnCurve(const Curve& curve, std::initializer_list<CurvePoint> points, double tolerance) {
    for (const CurvePoint& p : points) {
        // Starting from the markers, a call that returned true without writing would fail the
        // comparisons below.
        CZLength height(kUnsetLength);
        CZSlope slope(kUnsetSlope);
        ASSERT_TRUE(curve.At(p.stationing, height, slope)) << curve.Kind() << " at " << p.stationing;
        EXPECT_NEAR(height.Double(), p.height, tolerance) << curve.Kind() << " at " << p.stationing;
        EXPECT_NEAR(Ratio(slope), p.slope, tolerance) << curve.Kind() << " at " << p.stationing;
    }
}

} // namespace

TEST(LongProfCurve, CrestCircle) {
    CZCoordinate t1(kUnset), t2(kUnset), centre(kUnset);
    CZLength length(kUnsetLength);
    // The tangents are 1000 * 0.02 = 20 m long, measured along the grade. In stationing that is 20
    // / sqrt(1.0004) = 19.9960, so the curve starts at 100 - 19.9960 = 80.0040, at the height 0.02
    // * 80.0040 = 1.60008.
    ASSERT_TRUE(CMathLongProfCurve::calcPIPointsAndLengthOfCircle(kCrest0, kCrest1, kCrest2, 1000, t1, t2,
                                                                  length, centre));
    EXPECT_TRUE(NearPoint(centre, 100, -998.19998, kGiven)) << "below the grades: a crest";
    EXPECT_TRUE(NearPoint(t1, 80.0039988, 1.60007998, kGiven));
    EXPECT_TRUE(NearPoint(t2, 119.996001, 1.60007998, 1e-6));
    // The arc turns through 2 * atan(0.02) = 0.0399947 rad, times the radius 1000.
    EXPECT_NEAR(length.Double(), 39.9946679, kGiven);

    // The top is the centre's height plus the radius, -998.19998 + 1000 = 1.80002. At 90, 10 m
    // before it, the circle is 1000 - sqrt(1000000 - 100) = 0.050001 lower and the slope is 10 /
    // sqrt(999900) = 0.0100005.
    ExpectOnCurve(Curve{false, kCrest0, kCrest1, kCrest2, 1000},
                  {{t1.East().Double(), t1.North().Double(), 0.02},
                   {t2.East().Double(), t2.North().Double(), -0.02},
                   {90, 1.75001875, 0.0100005},
                   {100, 1.80002, 0}},
                  kGiven);
    CZLength whole;
    // The tangent points' own stationings are passed back as limits and have to be accepted, so
    // the bounds include them.
    ASSERT_TRUE(CMathLongProfCurve::calcCircleLengthBetween(kCrest0, kCrest1, kCrest2, 1000, t1.East(),
                                                            t2.East(), whole));
    EXPECT_NEAR(whole.Double(), length.Double(), kInvariant);
}

TEST(LongProfCurve, CrestParabola) {
    CZCoordinate t1(kUnset), t2(kUnset);
    CZLength length(kUnsetLength);
    // For the parabola the half extent is taken in stationing, not along the grade: 1000 * (0.02 +
    // 0.02) / 2 = 20, which gives 80 and 120 exactly where the circle has 80.0040 and 119.9960.
    ASSERT_TRUE(
        CMathLongProfCurve::calcPIPointsAndLengthOfParabol(kCrest0, kCrest1, kCrest2, 1000, t1, t2, length));
    EXPECT_TRUE(NearPoint(t1, 80, 1.6)) << "half tangent length 20";
    EXPECT_TRUE(NearPoint(t2, 120, 1.6));
    // The length follows the curve, so it exceeds the 40 m of stationing by about 2 * 20^3 / (6 *
    // 1000^2) = 0.0026667.
    EXPECT_NEAR(length.Double(), 40.0026665, kGiven);

    // From the start the height is 1.6 + 0.02 x - x^2 / 2000: at 90, x = 10 gives 1.6 + 0.2 - 0.05
    // = 1.75. The slope falls by 0.001 per metre and reaches 0 at 100.
    ExpectOnCurve(Curve{true, kCrest0, kCrest1, kCrest2, 1000},
                  {{80, 1.6, 0.02}, {90, 1.75, 0.01}, {100, 1.8, 0}, {110, 1.75, -0.01}, {120, 1.6, -0.02}},
                  kClose);
    CZLength firstHalf, secondHalf;
    ASSERT_TRUE(
        CMathLongProfCurve::calcParabolLengthBetween(kCrest0, kCrest1, kCrest2, 1000, 80, 100, firstHalf));
    ASSERT_TRUE(
        CMathLongProfCurve::calcParabolLengthBetween(kCrest0, kCrest1, kCrest2, 1000, 100, 120, secondHalf));
    // The grades are equal and opposite, so the curve is symmetric about 100 and each half has
    // half the length.
    EXPECT_NEAR(firstHalf.Double(), length.Double() / 2, kInvariant);
    EXPECT_NEAR(secondHalf.Double(), length.Double() / 2, kInvariant);
}

// The tangent points are not checked against P0 and P2 at set-up; queries are refused before P0.
TEST(LongProfCurve, SagWithItsStartTangentPointBeforeP0) {
    for (const Curve& c : {Curve{false, kSag0, kSag1, kSag2, 5000}, Curve{true, kSag0, kSag1, kSag2, 5000}}) {
        CZCoordinate t1, t2;
        CZLength length;
        ASSERT_TRUE(c.TangentPoints(t1, t2, length)) << c.Kind();
        // The grades are -0.02 and 4 / 150 = 0.0266667, so the parabola reaches 5000 * 0.0466667 /
        // 2 = 116.6667 to either side of P1 and starts at 100 - 116.6667 = -16.6667.
        EXPECT_NEAR(t1.East().Double(), c.parabola ? -16.6666667 : -16.642045, kGiven) << c.Kind();

        CZLength height(kUnsetLength), between(kUnsetLength);
        CZSlope slope(kUnsetSlope);
        // The start tangent point belongs to the curve, yet it lies before P0 at 0 and is refused.
        // Between is refused as a whole although its other limit, 50, is inside.
        EXPECT_FALSE(c.At(t1.East().Double(), height, slope)) << c.Kind();
        EXPECT_FALSE(c.Between(t1.East().Double(), 50, between)) << c.Kind();
        EXPECT_EQ(height.Double(), kUnsetLength) << c.Kind();
        EXPECT_EQ(slope.Double(), kUnsetSlope) << c.Kind();
        EXPECT_EQ(between.Double(), kUnsetLength) << c.Kind();

        // From P0 on the curve answers; in a sag it lies above the intersection point.
        ASSERT_TRUE(c.At(0, height, slope)) << c.Kind();
        ASSERT_TRUE(c.At(100, height, slope)) << c.Kind();
        // For the parabola the height above P1 is 116.6667^2 / (2 * 5000) = 1.36 m.
        EXPECT_GT(height.Double(), 8.0) << c.Kind();
    }
}

// Up to 0.1 mm beyond a tangent point is accepted by the calculation library's build only.
TEST(LongProfCurve, QueriesStayBetweenTheTangentPoints) {
    struct Case {
        const char* what;
        // How far outside the tangent points the query lies, in metres of stationing; it is
        // applied at either end.
        double beyond;
        // Whether the query is accepted, one expectation for each build.
        bool geometry, calculations;
    };
    // In the third row the slack is shortened by a billionth of itself, so that rounding in s1 -
    // beyond and s2 + beyond cannot push the query over the limit it is meant to stay under.
    const Case cases[] = {
        {"at the tangent point", 0.0, true, true},
        {"1e-6 m beyond", 1e-6, false, true},
        {"0.1 mm beyond", kTangentSlack * (1 - 1e-9), false, true},
        {"2e-4 m beyond", 2e-4, false, false},
    };
    for (const Curve& curve :
         {Curve{false, kCrest0, kCrest1, kCrest2, 1000}, Curve{true, kCrest0, kCrest1, kCrest2, 1000}}) {
        CZCoordinate t1, t2;
        CZLength length;
        ASSERT_TRUE(curve.TangentPoints(t1, t2, length));
        const double s1 = t1.East().Double(), s2 = t2.East().Double();
        for (const Case& c : cases) {
            // Picks the column that belongs to the build under test.
            const bool accepted = kCalcBuild ? c.calculations : c.geometry;
            CZLength height, between;
            CZSlope slope;
            EXPECT_EQ(curve.At(s1 - c.beyond, height, slope), accepted) << curve.Kind() << ", T1: " << c.what;
            EXPECT_EQ(curve.At(s2 + c.beyond, height, slope), accepted) << curve.Kind() << ", T2: " << c.what;
            // Both limits are moved outwards at once, so one call exercises the check at either
            // end.
            EXPECT_EQ(curve.Between(s1 - c.beyond, s2 + c.beyond, between), accepted)
                << curve.Kind() << ": " << c.what;
            if (accepted) {
                // The accepted overshoot may add about one times beyond at each end. Three times
                // leaves room for that and for the slope, and at the tangent points themselves
                // just the rounding tolerance remains.
                EXPECT_NEAR(between.Double(), length.Double(), 3 * c.beyond + kInvariant) << curve.Kind();
            }
        }
    }
}

TEST(LongProfCurve, LengthBetweenNeedsOrderedStationings) {
    for (const Curve& c :
         {Curve{false, kCrest0, kCrest1, kCrest2, 1000}, Curve{true, kCrest0, kCrest1, kCrest2, 1000}}) {
        CZLength length(kUnsetLength);
        // Reversed limits are refused; no negative length is returned and the output stays as it
        // was.
        EXPECT_FALSE(c.Between(100, 90, length)) << c.Kind();
        EXPECT_EQ(length.Double(), kUnsetLength) << c.Kind();
        // Equal limits are in order and give exactly 0. The output still holds the marker from the
        // refused call, so the 0 must have been written.
        ASSERT_TRUE(c.Between(95, 95, length)) << c.Kind();
        EXPECT_EQ(length.Double(), 0.0) << c.Kind();
    }
}

TEST(LongProfCurve, NegativeRadiusActsAsItsMagnitude) {
    for (const bool parabola : {false, true}) {
        const Curve plus{parabola, kCrest0, kCrest1, kCrest2, 1000};
        // The same curve with the sign of R turned. The results are compared for exact equality,
        // not within a tolerance.
        const Curve minus{parabola, kCrest0, kCrest1, kCrest2, -1000};
        CZCoordinate t1a, t2a, t1b, t2b;
        CZLength la, lb, ha, hb, ba, bb;
        CZSlope sa, sb;
        ASSERT_TRUE(plus.TangentPoints(t1a, t2a, la) && minus.TangentPoints(t1b, t2b, lb)) << plus.Kind();
        EXPECT_TRUE(t1a == t1b && t2a == t2b) << plus.Kind();
        EXPECT_EQ(la.Double(), lb.Double()) << plus.Kind();
        ASSERT_TRUE(plus.At(90, ha, sa) && minus.At(90, hb, sb)) << plus.Kind();
        EXPECT_EQ(ha.Double(), hb.Double()) << plus.Kind();
        EXPECT_EQ(sa.Double(), sb.Double()) << plus.Kind();
        ASSERT_TRUE(plus.Between(85, 110, ba) && minus.Between(85, 110, bb)) << plus.Kind();
        EXPECT_EQ(ba.Double(), bb.Double()) << plus.Kind();
    }
    CZCoordinate t1, t2, centre;
    CZLength length;
    // The centre is not among the outputs of TangentPoints, so it takes a direct call. It stays
    // below the grades at -998.2: the side is decided by the grades, not by the sign of the
    // radius.
    ASSERT_TRUE(CMathLongProfCurve::calcPIPointsAndLengthOfCircle(kCrest0, kCrest1, kCrest2, -1000, t1, t2,
                                                                  length, centre));
    EXPECT_TRUE(NearPoint(centre, 100, -998.19998, kGiven));
}

// Parallel grades have no circle; the parabola between them has no extent.
TEST(LongProfCurve, EqualGrades) {
    // Both grades are +2 %, so P1 is no break in the line.
    const CZCoordinate P0(0, 0), P1(100, 2), P2(200, 4);
    CZCoordinate t1(kUnset), t2(kUnset), centre(kUnset);
    CZLength length(kUnsetLength);
    // The circle is refused with all four outputs untouched, which leaves the markers in place for
    // the parabola's call below.
    EXPECT_FALSE(CMathLongProfCurve::calcPIPointsAndLengthOfCircle(P0, P1, P2, 1000, t1, t2, length, centre));
    EXPECT_TRUE(t1 == kUnset && t2 == kUnset && centre == kUnset);
    EXPECT_EQ(length.Double(), kUnsetLength);

    // The half extent is 1000 * 0 / 2 = 0, so both tangent points fall on P1 and the call
    // succeeds. A true return therefore does not promise a curve of any length.
    ASSERT_TRUE(CMathLongProfCurve::calcPIPointsAndLengthOfParabol(P0, P1, P2, 1000, t1, t2, length));
    EXPECT_TRUE(NearPoint(t1, 100, 2));
    EXPECT_TRUE(NearPoint(t2, 100, 2));
    EXPECT_EQ(length.Double(), 0.0);
}

TEST(LongProfCurve, RadiusFromLengthOfParabola) {
    struct Case {
        const char* what;
        CZCoordinate P0, P1, P2;
        // The extent in stationing from one tangent point to the other, not the length along the
        // curve.
        double length;
        bool ok;
        // Compared where ok is true; for a refused row R has to keep the marker instead.
        double R;
    };
    const double nan = kNaN;
    // The parameter is the extent divided by the change of grade, 40 / 0.04 = 1000. Swapping P0
    // and P2 swaps the grades and leaves the size of their difference. Equal grades succeed with
    // 0, a parameter that the parabola calls refuse, so a caller has to look at R as well as at
    // the return value. Points that share a stationing have no finite grade between them.
    for (const Case& c : {
             Case{"+2 % / -2 % over 40", kCrest0, kCrest1, kCrest2, 40, true, 1000},
             Case{"unordered points are not checked", kCrest2, kCrest1, kCrest0, 40, true, 1000},
             Case{"equal grades", CZCoordinate(0, 0), CZCoordinate(100, 2), CZCoordinate(200, 4), 40, true,
                  0},
             Case{"P0 and P1 share their stationing", CZCoordinate(100, 0), kCrest1, kCrest2, 40, false, 0},
             Case{"P1 and P2 share their stationing", kCrest0, kCrest1, CZCoordinate(100, 0), 40, false, 0},
             Case{"NaN length", kCrest0, kCrest1, kCrest2, nan, false, 0},
             Case{"NaN height", kCrest0, CZCoordinate(100, nan), kCrest2, 40, false, 0},
             Case{"infinite stationing", kCrest0, kCrest1, CZCoordinate(kInf, 0), 40, false, 0},
         }) {
        CZLength R(kUnsetLength);
        EXPECT_EQ(CMathLongProfCurve::calcRadiusFromLengthOfParabol(c.P0, c.P1, c.P2, c.length, R), c.ok)
            << c.what;
        EXPECT_NEAR(R.Double(), c.ok ? c.R : kUnsetLength, kClose) << c.what;
    }
}

// Where the slope cannot be given (the circle is vertical there) the height is still written. Only
// the calculation library's build reaches such a point: it lies just beyond the tangent point of a
// grade of 1000:1 on a circle of radius 1.
TEST(LongProfCurve, FailingSlopeLeavesTheHeightWritten) {
    // The grades are +1000 and -1000, so the circle of radius 1 turns almost through a half
    // circle. Its tangent points lie 1000 / sqrt(1000001) = 0.9999995 from the centre in
    // stationing, a mere 5e-7 short of where the circle is vertical.
    const CZCoordinate P0(-1, -1000), P1(1, 1000), P2(3, -1000);
    CZCoordinate t1, t2, centre;
    CZLength length;
    ASSERT_TRUE(CMathLongProfCurve::calcPIPointsAndLengthOfCircle(P0, P1, P2, 1, t1, t2, length, centre));
    // M.s - 1 is exact, and so is its distance from M.s: the circle's half chord there is 0.
    const double vertical = centre.East().Double() - 1.0;
    // These two assertions secure the setting: the vertical point must be outside the tangent
    // point, yet within the slack. Otherwise both builds would treat it alike and the case below
    // would not be reached.
    ASSERT_LT(t1.East().Double() - vertical, kTangentSlack);
    ASSERT_GT(t1.East().Double() - vertical, 0.0);

    CZLength height(kUnsetLength);
    CZSlope slope(kUnsetSlope);
    // Both builds return false, but for different reasons: one fails at the slope after writing
    // the height, the other refuses the stationing at the outset.
    EXPECT_FALSE(CMathLongProfCurve::calcSlopeAndLengthOfCircleAt(P0, P1, P2, 1, vertical, height, slope));
    EXPECT_EQ(slope.Double(), kUnsetSlope);
    if (kCalcBuild) {
        // With a half chord of 0 the circle is level with its centre here. A false return thus
        // does not mean that the height was left alone.
        EXPECT_EQ(height.Double(), centre.North().Double());
    } else {
        EXPECT_EQ(height.Double(), kUnsetLength) << "refused before the tangent point";
    }
}

// Degenerate and non-finite curves are refused by every call, which leaves its outputs alone and
// returns at once.
TEST(LongProfCurve, BadCurvesAreRefused) {
    struct Case {
        const char* what;
        bool parabola;
        CZCoordinate P0, P1, P2;
        double R;
    };
    const double nan = kNaN;
    // These rows concern one kind only. Parallel grades are missing for the parabola because it
    // accepts them, as a curve without extent.
    std::vector<Case> cases = {
        {"circle of parallel grades", false, CZCoordinate(0, 0), CZCoordinate(100, 2), CZCoordinate(200, 4),
         1000},
        {"parabola of parameter 0", true, kCrest0, kCrest1, kCrest2, 0},
        {"parabola of a tiny parameter", true, kCrest0, kCrest1, kCrest2, 1e-39},
    };
    for (const bool parabola : {false, true}) {
        // These rows must fail for the circle and the parabola alike, so they are built once for
        // each kind and appended to the list.
        const std::vector<Case> both = {
            {"P2 before P1", parabola, kCrest0, kCrest1, CZCoordinate(90, 0), 1000},
            {"P1 before P0", parabola, CZCoordinate(120, 0), kCrest1, kCrest2, 1000},
            {"P0 = P1", parabola, kCrest1, kCrest1, kCrest2, 1000},
            {"P1 and P2 share their stationing", parabola, kCrest0, kCrest1, CZCoordinate(100, 5), 1000},
            {"NaN stationing", parabola, CZCoordinate(nan, 0), kCrest1, kCrest2, 1000},
            {"NaN height", parabola, kCrest0, CZCoordinate(100, nan), kCrest2, 1000},
            {"NaN radius", parabola, kCrest0, kCrest1, kCrest2, nan},
            {"infinite radius", parabola, kCrest0, kCrest1, kCrest2, kInf},
            {"infinite stationing", parabola, kCrest0, kCrest1, CZCoordinate(kInf, 0), 1000},
            {"overflowing radius", parabola, kCrest0, kCrest1, kCrest2, 1e300},
        };
        cases.insert(cases.end(), both.begin(), both.end());
    }
    for (const Case& c : cases) {
        const Curve curve{c.parabola, c.P0, c.P1, c.P2, c.R};
        CZCoordinate t1(kUnset), t2(kUnset);
        // The markers are set anew for each curve, so a write by any of the three calls below
        // shows up in its own row.
        CZLength length(kUnsetLength), height(kUnsetLength), between(kUnsetLength);
        CZSlope slope(kUnsetSlope);
        EXPECT_FALSE(curve.TangentPoints(t1, t2, length)) << curve.Kind() << ": " << c.what;
        // On the sound crest, 100 and the range from 90 to 110 lie well between the tangent points
        // near 80 and 120. With the rows that alter that crest, it is thus the curve that is
        // refused and not the stationing.
        EXPECT_FALSE(curve.At(100, height, slope)) << curve.Kind() << ": " << c.what;
        EXPECT_FALSE(curve.Between(90, 110, between)) << curve.Kind() << ": " << c.what;
        EXPECT_TRUE(t1 == kUnset && t2 == kUnset) << curve.Kind() << ": " << c.what;
        EXPECT_EQ(length.Double(), kUnsetLength) << curve.Kind() << ": " << c.what;
        EXPECT_EQ(height.Double(), kUnsetLength) << curve.Kind() << ": " << c.what;
        EXPECT_EQ(slope.Double(), kUnsetSlope) << curve.Kind() << ": " << c.what;
        EXPECT_EQ(between.Double(), kUnsetLength) << curve.Kind() << ": " << c.what;
    }

    // A sound curve asked at a stationing that is no number.
    for (const Curve& c :
         {Curve{false, kCrest0, kCrest1, kCrest2, 1000}, Curve{true, kCrest0, kCrest1, kCrest2, 1000}}) {
        CZLength height(kUnsetLength), between(kUnsetLength);
        CZSlope slope(kUnsetSlope);
        // Every ordered comparison with NaN is false, so a check that merely asks whether the
        // stationing is below the start or above the end would let it pass. Each limit of Between
        // is tried on its own for the same reason.
        EXPECT_FALSE(c.At(nan, height, slope)) << c.Kind();
        EXPECT_FALSE(c.Between(nan, 100, between)) << c.Kind();
        EXPECT_FALSE(c.Between(90, nan, between)) << c.Kind();
        EXPECT_EQ(height.Double(), kUnsetLength) << c.Kind();
        EXPECT_EQ(between.Double(), kUnsetLength) << c.Kind();
    }
}

// --- Random curves ---------------------------------------------------------------------------

namespace {

// The first two tests below alternate between the kinds, 500 circles and 500 parabolas; the last
// one uses parabolas alone.
constexpr int kCurves = 1000;

// A curve of the kind with grades up to +-12 % that differ by at least 0.5 %, R from 200 to
// 20000 m, P0 and P2 well beyond the tangent points.
Curve RandomCurve(Random& random, bool parabola) {
    const double g1 = random.Uniform(-0.12, 0.12);
    double g2 = random.Uniform(-0.12, 0.12);
    // Redrawing g2 keeps the grades apart, because nearly equal ones leave a curve of hardly any
    // extent and exactly equal ones have no circle.
    while (std::fabs(g2 - g1) < 0.005) {
        g2 = random.Uniform(-0.12, 0.12);
    }
    const double R = random.LogUniform(200.0, 20000.0);
    // A tangent point lies about R * |g2 - g1| / 2 from P1 in stationing, so this reach is twice
    // that plus 1 to 100 m. With R = 1000 and a difference of 0.04 the curve takes 20 m and the
    // reach is at least 41 m. Without the margin, queries at the tangent points could be refused
    // for lying outside P0 to P2.
    const double reach = R * std::fabs(g2 - g1) + random.Uniform(1.0, 100.0);
    const CZCoordinate P1(random.Uniform(-5000, 5000), random.Uniform(-500, 1500));
    // P0 and P2 are placed from P1 along the two grades. R gets a random sign, so the properties
    // below are tested for negative radii as well.
    return Curve{parabola, P1 - CZCoordinate(reach, g1 * reach), P1, P1 + CZCoordinate(reach, g2 * reach),
                 random.Sign() * R};
}

// Takes the grade from the stored points, so the tests compare with what the library was given and
// not with the numbers drawn, from which the points differ by rounding. The two stationings must
// differ.
double Grade(const CZCoordinate& a, const CZCoordinate& b) {
    return (b.North().Double() - a.North().Double()) / (b.East().Double() - a.East().Double());
}

} // namespace

TEST(LongProfCurveRandom, CurvesJoinTheirGradesAtTheTangentPoints) {
    Random random;
    for (int i = 0; i < kCurves; ++i) {
        // Odd indices give parabolas, even ones circles. The seed goes into the messages so that a
        // failing sequence can be identified.
        const Curve c = RandomCurve(random, i % 2 == 1);
        CZCoordinate t1, t2;
        CZLength length;
        ASSERT_TRUE(c.TangentPoints(t1, t2, length)) << c.Kind() << ", seed " << random.Seed();
        const double g1 = Grade(c.P0, c.P1), g2 = Grade(c.P1, c.P2);
        // The tangent points lie on the grades.
        EXPECT_NEAR(t1.North().Double(), c.P1.North().Double() + g1 * (t1.East() - c.P1.East()).Double(),
                    kInvariant)
            << c.Kind() << ", seed " << random.Seed();
        EXPECT_NEAR(t2.North().Double(), c.P1.North().Double() + g2 * (t2.East() - c.P1.East()).Double(),
                    kInvariant)
            << c.Kind() << ", seed " << random.Seed();
        // At either tangent point the curve must have the height of the point and the slope of the
        // adjoining grade, so that the profile has neither a step nor a kink there. The queries
        // sit exactly on the bounds, which both builds accept.
        for (const auto& [t, grade] : {std::make_pair(t1, g1), std::make_pair(t2, g2)}) {
            CZLength height;
            CZSlope slope;
            ASSERT_TRUE(c.At(t.East().Double(), height, slope)) << c.Kind() << ", seed " << random.Seed();
            EXPECT_NEAR(height.Double(), t.North().Double(), kInvariant)
                << c.Kind() << ", seed " << random.Seed();
            EXPECT_NEAR(Ratio(slope), grade, kInvariant) << c.Kind() << ", seed " << random.Seed();
        }
    }
}

TEST(LongProfCurveRandom, LengthBetweenIsAdditive) {
    Random random;
    for (int i = 0; i < kCurves; ++i) {
        const Curve c = RandomCurve(random, i % 2 == 1);
        CZCoordinate t1, t2;
        CZLength length;
        ASSERT_TRUE(c.TangentPoints(t1, t2, length));
        const double s1 = t1.East().Double(), s2 = t2.East().Double();
        double a = random.Uniform(s1, s2), b = random.Uniform(s1, s2);
        // The two stationings are drawn independently, and Between refuses limits in the wrong
        // order.
        if (b < a) {
            std::swap(a, b);
        }
        CZLength whole, first, second, third;
        // The pieces share their limits a and b, so together they cover the curve once without gap
        // or overlap.
        ASSERT_TRUE(c.Between(s1, s2, whole) && c.Between(s1, a, first) && c.Between(a, b, second) &&
                    c.Between(b, s2, third))
            << c.Kind() << ", seed " << random.Seed();
        // Between over the full range has to agree with the length reported at set-up, which comes
        // from a different call.
        EXPECT_NEAR(whole.Double(), length.Double(), kInvariant) << c.Kind() << ", seed " << random.Seed();
        EXPECT_NEAR(first.Double() + second.Double() + third.Double(), whole.Double(), kInvariant)
            << c.Kind() << ", seed " << random.Seed();
        // A curve is at least as long as the stationing it covers, since each metre of stationing
        // takes sqrt(1 + slope^2) metres of curve.
        EXPECT_GE(second.Double(), b - a) << c.Kind() << ", seed " << random.Seed();
    }
}

// The parameter comes back from the parabola's 2-D extent.
TEST(LongProfCurveRandom, RadiusFromLengthInvertsTheParabolasExtent) {
    Random random;
    for (int i = 0; i < kCurves; ++i) {
        const Curve c = RandomCurve(random, true);
        CZCoordinate t1, t2;
        CZLength length, R;
        ASSERT_TRUE(c.TangentPoints(t1, t2, length));
        // The difference of stationings goes in, not the length from TangentPoints. On the crest
        // above, 40 / 0.04 gives back 1000, whereas the curve length 40.0026665 would give
        // 1000.067.
        ASSERT_TRUE(
            CMathLongProfCurve::calcRadiusFromLengthOfParabol(c.P0, c.P1, c.P2, t2.East() - t1.East(), R));
        // The sign of R is lost, so the magnitude is compared. The tolerance is relative because R
        // spans two orders of magnitude: 2e-7 at 200 and 2e-5 at 20000.
        EXPECT_NEAR(R.Double(), std::fabs(c.R), 1e-9 * std::fabs(c.R)) << "seed " << random.Seed();
    }
}
