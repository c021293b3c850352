// Angles: folding into their range, unit conversions, quadrants, zenith angles, directed angles.

#include "ZeplibTestSupport.h"

#include <cfloat>
#include <cmath>

using namespace zeplib;
using namespace zeplib_test;

namespace {

// Folding by whole turns, step by step, as a reference for values within reach.
double SteppingReference(double v, double lower) {
    // Both comparisons are strict, so the range is closed: lower and lower + 2π stay as they are,
    // while 7.0 with lower 0 becomes 0.7168. A value raised from below is not tested against the
    // upper end again. Infinity would never leave these loops, so only finite values may be
    // passed.
    if (v < lower) {
        while (v < lower) {
            v += CZPimul2;
        }
    } else {
        while (v > lower + CZPimul2) {
            v -= CZPimul2;
        }
    }
    return v;
}

// Exposes the folding into an arbitrary range.
class FoldableAngle : public CZAngle {
public:
    // Sets the stored value directly, past the folding constructors of CZAngle, so that FoldedInto
    // gets the raw number.
    explicit FoldableAngle(double rad) { m_dValue = rad; }
    // MapRange with a lower bound changes the object itself, and the result is read from the
    // member; the overload that takes a range constant returns a folded copy.
    double FoldedInto(double lower) {
        MapRange(lower);
        return m_dValue;
    }
    static double ToZenith(double orvan) { return OrvanToZenith(orvan); }
};

// Works from separate degrees, minutes and seconds and so gives an expected value that does not
// depend on the packed form: 30, 30, 30 is 30.508333 degrees in radians.
double Degrees(int d, int m, int s) {
    return (d + m / 60.0 + s / 3600.0) * (CZPi / 180.0);
}

} // namespace

TEST(Angles, FoldingTable) {
    // The range is closed at both ends: 2π stays 2π, and 3π/2 turned by π/2 gives 2π, not 0. In
    // -π..π the value π stays. An unknown range constant such as 7 leaves the angle alone.
    // ZenithToOrvan is π/2 less the zenith angle, folded: π gives -π/2, which becomes 4.712.
    ExpectRows({
        {"-pi/2", CZAngle(-CZPidiv2).Double(), 4.71238898038469},
        {"2pi stays", CZAngle(CZPimul2).Double(), 6.283185307179586},
        {"7.0", CZAngle(7.0).Double(), 0.7168146928204138},
        {"-0.1", CZAngle(-0.1).Double(), 6.183185307179587},
        {"4.0 above -pi", CZAngle(4.0, -CZPi).Double(), -2.2831853071795862},
        {"3pi/2 in -pi..pi", CZAngle(CZPi3div2).MapRange(RANGE_MINUS_PI_TO_PI).Double(), -1.5707963267948966},
        {"pi in -pi..pi", CZAngle(CZPi).MapRange(RANGE_MINUS_PI_TO_PI).Double(), CZPi},
        {"other range value", CZAngle(CZPi3div2).MapRange(ANGLERANGE(7)).Double(), CZPi3div2},
        {"-0.0 stays", CZAngle(-0.0).Double(), -0.0},
        {"Double(rad) folds", CZAngle().Double(-CZPidiv2).Double(), 4.71238898038469},
        {"+= folds", (CZAngle(6.0) += 1.0).Double(), 7.0 - CZPimul2},
        {"-= folds", (CZAngle(0.5) -= 1.0).Double(), -0.5 + CZPimul2},
        {"sum folds", (CZAngle(6.0) + CZAngle(1.0)).Double(), 7.0 - CZPimul2},
        {"difference folds", (CZAngle(0.5) - CZAngle(1.0)).Double(), -0.5 + CZPimul2},
        {"TurnPIdiv2 of 3pi/2", CZAngle(CZPi3div2).TurnPIdiv2().Double(), CZPimul2},
        {"TurnLeftPIdiv2 of 0", CZAngle(0.0).TurnLeftPIdiv2().Double(), CZPi3div2},
        {"ZenithToOrvan 0", CZAngle::ZenithToOrvan(0.0), CZPidiv2},
        {"ZenithToOrvan pi/2", CZAngle::ZenithToOrvan(CZPidiv2), 0.0},
        {"ZenithToOrvan pi", CZAngle::ZenithToOrvan(CZPi), 4.71238898038469},
        {"OrvanToZenith pi/2", FoldableAngle::ToZenith(CZPidiv2), 0.0},
        {"OrvanToZenith 3pi/2", FoldableAngle::ToZenith(CZPi3div2), CZPi},
        {"constant 3pi/2", CZPi3div2, 4.71238898038469},
    });
}

TEST(Angles, CopyKeepsTheRangeAndAssignmentFoldsAgain) {
    const CZAngle symmetric(4.0, -CZPi);
    const CZAngle copy(symmetric);
    EXPECT_EQ(copy.Double(), -2.2831853071795862);
    CZAngle assigned;
    assigned = symmetric;
    // Assignment folds into the target's own range 0..2π: -2.283 becomes about 4.0. The expected
    // value is written as the sum because the comparison is exact and rounding could make it
    // differ from 4.0.
    EXPECT_EQ(assigned.Double(), -2.2831853071795862 + CZPimul2);

    // MapRange works on a copy.
    CZAngle a(CZPi3div2);
    EXPECT_EQ(a.MapRange(RANGE_MINUS_PI_TO_PI).Double(), -CZPidiv2);
    EXPECT_EQ(a.Double(), CZPi3div2);

    // Azimuths and horizontal angles fold what they take; their copies keep it.
    EXPECT_EQ(CZAzimuth(symmetric).Double(), assigned.Double());
    CZAzimuth azimuth;
    azimuth = symmetric;
    EXPECT_EQ(azimuth.Double(), assigned.Double());
    EXPECT_EQ(CZHAngle(CZLength(-0.1)).Double(), 6.183185307179587);
    // Built from a CZAngle, a directed angle keeps the value outside 0..2π, unlike an azimuth.
    // Built from a plain number it folds, as the test of directed angles shows with -0.1.
    EXPECT_EQ(CZDirectedAngle(symmetric, CZDirectedAngle::AntiClockwise).Double(), -2.2831853071795862);
}

TEST(Angles, UnitConversionTable) {
    // Rows that name no unit count on gon being the current one. A full turn is 6400 mil, so 1600
    // mil is π/2. Percent is 100 times the tangent: 0.1 rad gives 10.033, and 10 percent gives
    // atan(0.1) = 0.09967. Units without a conversion pass the radians through.
    ExpectRows({
        {"pi in gon", CZAngle::UserValue(CZPi, ANG_GON), 200.0},
        {"pi/2 in degrees", CZAngle::UserValue(CZPidiv2, ANG_DEGREE), 90.0},
        {"1 rad in mil", CZAngle::UserValue(1.0, ANG_MIL), 1018.5916357881301},
        {"pi/4 packed", CZAngle::UserValue(CZPi / 4.0, ANG_DMS), 45.0},
        {"0.1 in percent", CZAngle::UserValue(0.1, ANG_PERCENT), 10.033467208545055, true},
        {"unit 4 is radians", CZAngle::UserValue(0.7, ANGUNITS(4)), 0.7},
        {"unit 5 is radians", CZAngle::UserValue(0.7, ANGUNITS(5)), 0.7},
        {"unit 99 is radians", CZAngle::UserValue(0.7, ANGUNITS(99)), 0.7},
        {"unit -1 is radians", CZAngle::UserValue(0.7, ANGUNITS(-1)), 0.7},
        {"100 gon", CZAngle::BaseValue(100.0, ANG_GON), 1.5707963267948966},
        {"45 degrees", CZAngle::BaseValue(45.0, ANG_DEGREE), 0.7853981633974483},
        {"1600 mil", CZAngle::BaseValue(1600.0, ANG_MIL), 1.5707963267948966},
        {"10 percent", CZAngle::BaseValue(10.0, ANG_PERCENT), 0.09966865249116204, true},
        {"base unit 4", CZAngle::BaseValue(0.7, ANGUNITS(4)), 0.7},
        {"base unit 5", CZAngle::BaseValue(0.7, ANGUNITS(5)), 0.7},
        {"base unit 42", CZAngle::BaseValue(0.7, ANGUNITS(42)), 0.7},
        {"current unit gon", CZAngle(CZPi).UserValue(), 200.0},
        {"current unit, static", CZAngle::UserValue(CZPi), 200.0},
        {"angle and unit", CZAngle::UserValue(CZAngle(CZPi), ANG_DEGREE), 180.0},
        {"from gon", CZAngle(100.0, ANG_GON).Double(), 1.5707963267948966},
        {"from degrees, folded", CZAngle(-90.0, ANG_DEGREE).Double(), -1.5707963267948966 + CZPimul2},
        {"current unit to radians", CZAngle::BaseValue(200.0), CZPi},
    });
    // The packed form of 30 deg 30' 30" and of its negative.
    EXPECT_NEAR(CZAngle::UserValue(Degrees(30, 30, 30), ANG_DMS), 30.303, 1e-12);
    // The sign applies to the whole packed number, so minutes and seconds are negative along with
    // the degrees.
    EXPECT_NEAR(CZAngle::UserValue(-Degrees(30, 30, 30), ANG_DMS), -30.303, 1e-12);
    // Fractions of a second follow the fourth decimal: 12 deg 34' 56.7" is packed as 12.34567.
    EXPECT_NEAR(CZAngle::UserValue(Degrees(12, 34, 56) + 0.7 / 3600.0 * CZPi / 180.0, ANG_DMS), 12.34567,
                1e-12);
}

TEST(Angles, MemberUserValueTakesAnExplicitUnitWhileABareZeroMeansRadians) {
    // The current unit is shared by all angles, so the guard is set up before the unit is changed.
    UnitsGuard guard;
    CZAngle::SetUnits(ANG_DEGREE);
    CZAngle a(CZPi);
    EXPECT_EQ(a.UserValue(), 180.0);            // the current unit
    EXPECT_EQ(a.UserValue(ANGUNITS(0)), 200.0); // this angle in gon
    EXPECT_EQ(a.UserValue(ANG_MIL), 3200.0);    // this angle in mil
    // An int does not convert to an enum by itself, so the literal 0 picks the overload for
    // radians. Asking for gon takes ANGUNITS(0), as above.
    EXPECT_EQ(a.UserValue(0), 0.0);             // 0 rad in the current unit
    EXPECT_EQ(a.UserValue(CZPidiv2), 90.0);     // pi/2 rad in the current unit
    EXPECT_EQ(CZAngle::GetUnits(), ANG_DEGREE);
}

TEST(Angles, QuadrantsAreClosedQuarterTurns) {
    struct Case {
        double rad;
        bool in[4];
    };
    // An angle on a boundary belongs to both neighbours: π/2 is in quadrants 0 and 1. The ends of
    // the turn are not joined, so 0 is in the first quadrant alone and 2π in the fourth alone.
    const Case cases[] = {
        {0.0, {true, false, false, false}},      {CZPidiv2, {true, true, false, false}},
        {CZPi, {false, true, true, false}},      {CZPi3div2, {false, false, true, true}},
        {CZPimul2, {false, false, false, true}}, {1.0, {true, false, false, false}},
        {5.0, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        const CZAngle a(c.rad);
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(a.InQuadrant(QUADRANT(q)), c.in[q]) << c.rad << " in quadrant " << q;
        }
        EXPECT_FALSE(a.InQuadrant(QUADRANT(4)));
        EXPECT_FALSE(a.InQuadrant(QUADRANT(-1)));
    }
    // The stored value is tested as it is, not folded again.
    EXPECT_FALSE(CZAngle(4.0, -CZPi).InQuadrant(THIRD_QUADRANT));
}

TEST(Angles, DirectedAngleAndItsCounterAngle) {
    const CZDirectedAngle anticlockwise(0.5, CZDirectedAngle::AntiClockwise);
    const CZDirectedAngle clockwise(0.5, CZDirectedAngle::Clockwise);
    // The counter angle turns the direction round and keeps the size: 0.5 stays 0.5 and does not
    // become 2π - 0.5.
    EXPECT_EQ(anticlockwise.getCounterAngle().Direction(), CZDirectedAngle::Clockwise);
    EXPECT_EQ(anticlockwise.getCounterAngle().Double(), 0.5);
    EXPECT_EQ(clockwise.getCounterAngle().Direction(), CZDirectedAngle::AntiClockwise);
    EXPECT_EQ(CZDirectedAngle().Direction(), CZDirectedAngle::Clockwise);
    EXPECT_EQ(CZDirectedAngle(-0.1, CZDirectedAngle::Clockwise).Double(), 6.183185307179587);

    CZDirectedAngle assigned;
    assigned = CZDirectedAngle(CZAngle(4.0, -CZPi), CZDirectedAngle::AntiClockwise);
    EXPECT_EQ(assigned.Direction(), CZDirectedAngle::AntiClockwise);
    // Assignment takes over the direction but folds the value, which the temporary still held as
    // -2.283.
    EXPECT_EQ(assigned.Double(), -2.2831853071795862 + CZPimul2);
}

TEST(Angles, ConversionsRoundTripWithinAPicoradian) {
    struct Span {
        ANGUNITS unit;
        double from, to;
    };
    // Percent stays within ±1.5 because the arctangent gives back angles between -π/2 and π/2;
    // beyond that another angle would return. The spans of ±20 rad also show that neither
    // conversion folds.
    for (const Span& span :
         {Span{ANG_GON, -20.0, 20.0}, Span{ANG_DEGREE, -20.0, 20.0}, Span{ANG_MIL, -20.0, 20.0},
          Span{ANG_DMS, -CZPimul2, CZPimul2}, Span{ANG_PERCENT, -1.5, 1.5}}) {
        // An odd number of points puts one on the middle of the span: i = 2000 gives exactly 0,
        // and both ends are reached too.
        constexpr int kSteps = 4001;
        for (int i = 0; i < kSteps; ++i) {
            const double x = span.from + (span.to - span.from) * i / (kSteps - 1);
            const double back = CZAngle::BaseValue(CZAngle::UserValue(x, span.unit), span.unit);
            ASSERT_NEAR(back, x, 1e-12) << "unit " << span.unit << " at " << x;
        }
    }
}

TEST(Angles, FoldingKeepsNonFiniteValues) {
    for (double lower : {0.0, -CZPi}) {
        FoldableAngle nan(kNaN);
        EXPECT_TRUE(std::isnan(nan.FoldedInto(lower)));
        // Taking whole turns off infinity leaves infinity, so the folding has to let it through
        // without stepping.
        EXPECT_EQ(FoldableAngle(kInf).FoldedInto(lower), kInf);
        EXPECT_EQ(FoldableAngle(-kInf).FoldedInto(lower), -kInf);
    }
    EXPECT_TRUE(std::isnan(CZAngle(kNaN).Double()));
    EXPECT_EQ(CZAngle(kInf).Double(), kInf);
    EXPECT_EQ(CZAngle(-kInf, -CZPi).Double(), -kInf);
    // A non-finite lower bound leaves the value alone.
    EXPECT_EQ(CZAngle(1.0, -kInf).Double(), 1.0);
    EXPECT_EQ(CZAngle(1.0, kNaN).Double(), 1.0);
}

// Within 64 turns of the range the folding is exactly that of stepping by whole turns.
TEST(Angles, FoldingWithinSixtyFourTurnsIsBitIdenticalToStepping) {
    std::vector<double> values;
    // One turn is 16 steps of π/8, so i runs from -64.5 to 65.5 turns. That covers 64 turns below
    // and above each of the three ranges tested.
    for (int i = -64 * 16 - 8; i <= 64 * 16 + 24; ++i) {
        const double base = i * (CZPi / 8.0);
        // The neighbouring doubles on either side of a multiple of π/8 fall where rounding decides
        // whether one more turn is taken; base + 0.3 lies off that grid.
        values.insert(values.end(),
                      {base, std::nextafter(base, -kInf), std::nextafter(base, kInf), base + 0.3});
    }
    for (double lower : {0.0, -CZPi, 1.0}) {
        // Adds the values exactly 64 turns away from either end of the range, the last ones that
        // must still match the stepping.
        values.insert(values.end(), {lower - 64 * CZPimul2, lower + CZPimul2 + 64 * CZPimul2});
    }
    for (double lower : {0.0, -CZPi, 1.0}) {
        for (double v : values) {
            // The list is shared by the three ranges, so a value in reach of one can be too far
            // from another. The distance is measured from the nearer end of the range.
            if (lower - v > 64 * CZPimul2 || v - (lower + CZPimul2) > 64 * CZPimul2) {
                continue;
            }
            const double expected = SteppingReference(v, lower);
            FoldableAngle a(v);
            const double folded = a.FoldedInto(lower);
            // Bits are compared because == would accept -0.0 for 0.0.
            ASSERT_TRUE(SameBits(folded, expected))
                << v << " into " << lower << ": " << folded << " vs " << expected;
        }
    }
}

// Far values fold at once into the same closed range, by the exact remainder of a turn.
TEST(Angles, FoldingBeyondSixtyFourTurnsUsesTheExactRemainder) {
    for (double v : {1e300, -1e300, -1e12, 1e12 + 0.25, 1e17, DBL_MAX, -DBL_MAX, 65 * CZPimul2 + 1.0,
                     -66 * CZPimul2 + 0.5, std::ldexp(1.0, 60)}) {
        // The turn is the double constant widened, not a more exact 2π, since the code under test
        // folds by that constant. fmod itself adds no rounding.
        const long double turn = CZPimul2;
        long double r = std::fmod(static_cast<long double>(v), turn);
        // fmod keeps the sign of the value: -66 turns + 0.5 leaves about 0.5 - 2π, and one turn
        // more gives 0.5.
        if (r < 0) {
            r += turn;
        }
        const double folded = CZAngle(v).Double();
        EXPECT_GE(folded, 0.0) << v;
        EXPECT_LE(folded, CZPimul2) << v;
        EXPECT_NEAR(folded, static_cast<double>(r), 1e-15) << v;

        const double symmetric = CZAngle(v, -CZPi).Double();
        EXPECT_GE(symmetric, -CZPi) << v;
        EXPECT_LE(symmetric, CZPi) << v;
        // The same remainder serves the range -π..π: above π it moves down by one turn, so 4.0
        // becomes -2.283.
        const double expected = static_cast<double>(r > CZPi ? r - turn : r);
        EXPECT_NEAR(symmetric, expected, 1e-15) << v;
    }
    // A range far from zero is still one turn wide and holds the folded value.
    const double lower = 1e9;
    const double folded = CZAngle(-1e12, lower).Double();
    // The bounds alone are checked here, as neighbouring doubles near 1e9 are already about 1.2e-7
    // apart.
    EXPECT_GE(folded, lower);
    EXPECT_LE(folded, lower + CZPimul2);
    // Ranges so far out that a turn is lost in rounding still end, inside the range.
    const double huge = 1e18;
    // Doubles near 1e18 are 128 apart, so huge + 2π rounds to huge and the range shrinks to a
    // single value. Stepping by a turn would not move the number at all.
    const double clamped = CZAngle(huge - 100.0, huge).Double();
    EXPECT_GE(clamped, huge);
    EXPECT_LE(clamped, huge + CZPimul2);
}

// Every whole d deg m' s" comes back as written; the seconds are no longer cut to whole ones
// and lost (0.0101 gave 0 deg 01' 00").
TEST(Angles, PackedDmsKeepsEveryWholeSecond) {
    EXPECT_NEAR(CZAngle::BaseValue(0.0101, ANG_DMS), Degrees(0, 1, 1), 1e-15);
    // 0.29 * 100 is 28.999999999999996 in double, so a plain truncation would read 28 minutes.
    EXPECT_NEAR(CZAngle::BaseValue(0.29, ANG_DMS), Degrees(0, 29, 0), 1e-15);
    EXPECT_NEAR(CZAngle::BaseValue(12.3456, ANG_DMS), 0.21960120499537533, 1e-15);
    EXPECT_NEAR(CZAngle::BaseValue(-12.3456, ANG_DMS), -0.21960120499537533, 1e-15);
    // Digits after the fourth decimal are fractions of a second: 12.345675 is 12 deg 34' 56.75".
    EXPECT_NEAR(CZAngle::BaseValue(12.345675, ANG_DMS), Degrees(12, 34, 56) + 0.75 / 3600.0 * CZPi / 180.0,
                1e-15);

    for (int d = 0; d < 360; ++d) {
        for (int m = 0; m < 60; ++m) {
            for (int s = 0; s < 60; ++s) {
                // 12 deg 34' 56" becomes 12 + 3456 / 10000 = 12.3456. All 1,296,000 whole seconds
                // of a turn are tried with both signs, and FAIL ends the test at the first one
                // that is off.
                const double packed = d + (m * 100 + s) / 10000.0;
                const double expected = (d + m / 60.0 + s / 3600.0) * (CZPi / 180.0);
                const double positive = CZAngle::BaseValue(packed, ANG_DMS);
                const double negative = CZAngle::BaseValue(-packed, ANG_DMS);
                if (std::fabs(positive - expected) > 1e-12 || std::fabs(negative + expected) > 1e-12) {
                    FAIL() << d << " deg " << m << "' " << s << "\" gives " << positive << " and " << negative
                           << " instead of +-" << expected;
                }
            }
        }
    }
}

// The integer truncations of the packed form are safe beyond the int range.
TEST(Angles, PackedDmsConversionsTruncateInDoubleBeyondTheIntRange) {
    // A 32-bit int ends near 2.1e9, so 3e9 degrees does not fit into one.
    const double x = (3e9 + 0.5) * (CZPi / 180.0); // 3e9 deg 30'
    const double packed = CZAngle::UserValue(x, ANG_DMS);
    EXPECT_NEAR(packed, 3e9 + 0.30, 0.005); // 30', or 29' 59.99..." after rounding
    EXPECT_NEAR(CZAngle::BaseValue(packed, ANG_DMS), x, 1e-12 * x);
    EXPECT_NEAR(CZAngle::BaseValue(3e9 + 0.25, ANG_DMS), (3e9 + 25.0 / 60.0) * (CZPi / 180.0), 1e-6);
    EXPECT_NEAR(CZAngle::BaseValue(-3e9 - 0.25, ANG_DMS), -(3e9 + 25.0 / 60.0) * (CZPi / 180.0), 1e-6);
    // A double of this size has no fraction left to split into minutes and seconds, so just the
    // factor between degrees and radians remains.
    EXPECT_EQ(CZAngle::UserValue(1e300, ANG_DMS), 1e300 * (180.0 / CZPi));
    EXPECT_EQ(CZAngle::BaseValue(1e300, ANG_DMS), 1e300 / (180.0 / CZPi));
    for (double v : {kNaN, kInf, -kInf}) {
        // Infinity turns into NaN here, whereas folding keeps it as infinity.
        EXPECT_TRUE(std::isnan(CZAngle::UserValue(v, ANG_DMS))) << v;
        EXPECT_TRUE(std::isnan(CZAngle::BaseValue(v, ANG_DMS))) << v;
    }
}

// Large packed values carry less precision, and the minutes guard widens with them.
TEST(Angles, PackedDmsKeepsTheMinutesOfLargeValues) {
    for (double d : {1e5, 1e6, 5e7}) {
        for (int m = 0; m < 60; ++m) {
            const double packed = d + m / 100.0;
            // The tolerance grows to 5e-5 rad at 5e7 degrees. A minute lost to truncation would
            // still show: 29' read as 28' and nearly 100" is off by 40", about 1.9e-4 rad.
            EXPECT_NEAR(CZAngle::BaseValue(packed, ANG_DMS), (d + m / 60.0) * (CZPi / 180.0), 1e-12 * d)
                << d << " deg " << m << "'";
        }
    }
}
