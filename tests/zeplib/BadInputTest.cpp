// Every quantity operation on NaN, infinities and huge values ends, throws nothing and stays
// defined (the sanitizers watch the integer conversions); folded angles stay in their range.

#include "ZeplibTestSupport.h"

#include <cfloat>
#include <cmath>

using namespace zeplib;
using namespace zeplib_test;

namespace {

// Each test loop takes its values from this list. 3e9 and -3e9 are ordinary doubles that do not
// fit a 32-bit int, DBL_TRUE_MIN is the smallest positive subnormal, and -0.0 equals zero but
// carries a sign bit.
const double kNasty[] = {kNaN, kInf, -kInf, 1e300, -1e300, DBL_MAX, -DBL_MAX, 3e9, -3e9, DBL_TRUE_MIN, -0.0};

::testing::AssertionResult FoldedOrNonFinite(double folded, double lower) {
    // NaN and infinities pass because they have no place in a range. Both ends are inclusive:
    // -1e-17 plus a full turn rounds to CZPimul2 itself, which must still count as folded.
    if (!std::isfinite(folded) || (lower <= folded && folded <= lower + CZPimul2)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << folded << " lies outside [" << lower << ", " << lower + CZPimul2 << "]";
}

} // namespace

TEST(BadInput, AngleAndSlopeOperationsStayDefined) {
    for (double v : kNasty) {
        const CZAngle a(v);
        EXPECT_TRUE(FoldedOrNonFinite(a.Double(), 0.0)) << v;
        // The second argument is the lower end of the window, so this angle folds into [-pi, pi]
        // instead of [0, 2pi].
        EXPECT_TRUE(FoldedOrNonFinite(CZAngle(v, -CZPi).Double(), -CZPi)) << v;
        EXPECT_TRUE(FoldedOrNonFinite((a + CZAngle(v)).Double(), 0.0)) << v;
        EXPECT_TRUE(FoldedOrNonFinite(CZAngle(1.0).operator+=(v).Double(), 0.0)) << v;
        EXPECT_TRUE(FoldedOrNonFinite(a.TurnPIdiv2().Double(), 0.0)) << v;
        EXPECT_TRUE(FoldedOrNonFinite(CZAngle::ZenithToOrvan(v), 0.0)) << v;
        EXPECT_TRUE(FoldedOrNonFinite(CZAzimuth(v).Double(), 0.0)) << v;
        EXPECT_TRUE(FoldedOrNonFinite(
            CZDirectedAngle(v, CZDirectedAngle::Clockwise).getCounterAngle().Double(), 0.0));
        // The casts pass raw unit numbers up to 99. These results are discarded, so the calls just
        // have to return.
        for (int unit : {0, 1, 2, 3, 4, 5, 6, 99}) {
            (void)CZAngle::UserValue(v, ANGUNITS(unit));
            (void)CZAngle::BaseValue(v, ANGUNITS(unit));
            (void)CZAngle(v, ANGUNITS(unit)).Double();
        }
        for (int q = -1; q <= 4; ++q) {
            (void)a.InQuadrant(QUADRANT(q));
        }
        const CZSlope s(v);
        // A slope reads back signed, hence the window from -pi where the plain angle above has 0.
        EXPECT_TRUE(FoldedOrNonFinite(s.Double(), -CZPi)) << v;
        for (int unit : {0, 1, 2, 7}) {
            (void)s.UserValue(SLOPEUNITS(unit));
            (void)CZSlope::BaseValue(v, SLOPEUNITS(unit));
            (void)CZSlopeUser(v).Double();
        }
        (void)CZSlopePercent(v).InterpolateLinear(s, v).Double();
    }
}

TEST(BadInput, ScalarAndCoordinateOperationsStayDefined) {
    for (double v : kNasty) {
        CZLength l(v);
        (void)l.AsInt();
        (void)(l * l).Double();
        (void)(l / CZLength(v));
        (void)CZArea::UserValue(v);
        (void)CZVolume::BaseValue(v);
        // The steps come from the same list, so 11 values meet 11 steps, among them a zero, a NaN
        // and an infinite step.
        for (double step : kNasty) {
            // RoundOn changes its object, so each step starts from a fresh copy of v.
            CZValue r(v);
            r.RoundOn(CZValue(step));
            // A NaN value must survive rounding whatever the step. For the other values no result
            // is compared.
            if (std::isnan(v)) {
                EXPECT_TRUE(std::isnan(r.Double()));
            }
        }
        (void)CZValue(v).IsNear(CZValue(v));
        (void)CZValue(v).Sign();

        CZCoordinate c(v, 1.0);
        (void)c.Azimuth().Double();
        (void)c.ArcTan().Double();
        (void)c.Length().Double();
        (void)c.Projection(CZCoordinate(1.0, v));
        (void)c.TransAndRotate(CZCoordinate(v, v), CZAngle(v));
        // Rotate, Unit and ReduceX work in place, so from here on each call sees what the previous
        // one left of c, not (v, 1).
        c.Rotate(CZAngle(v));
        c.Unit(v);
        c.ReduceX();
        // The point starts out ordinary, so odd values can come only from the rotation's angle and
        // centre. InverseRotate then receives whatever Rotate left in p.
        CZCoordinate p(2.0, 3.0);
        const CZRotation rotation(CZDirectedAngle(v, CZDirectedAngle::AntiClockwise), CZCoordinate(v, 0.0));
        rotation.Rotate(&p);
        rotation.InverseRotate(&p);
        // Braces are needed: with parentheses, CZLength(v) and CZAngle(v) could be read as
        // parameters named v, making this a function declaration.
        const CZ3DCoordinate polar{CZLength(v), CZAngle(v), CZAngle(v)};
        (void)polar.Azimuth().Double();
        (void)polar.DistanceTo(CZ3DCoordinate(v, v, v)).Double();
        (void)polar.SlopeDistance().Double();
    }
}
