// The quantity base and the scalar quantities: conversions through the distance unit,
// comparisons, the tolerance of IsNear, rounding and the integer conversions.

#include "ZeplibTestSupport.h"

#include <climits>
#include <cmath>
#include <typeinfo>

using namespace zeplib;
using namespace zeplib_test;

// Runs in metres, the unit the library starts with, so it depends on tests that change the
// process-wide unit putting it back through UnitsGuard. The comparison is exact, so a conversion
// in metres may not round.
TEST(ScalarQuantities, MetresPassEveryConversionUnchanged) {
    for (double x : {0.0, -2.5, 123.456, 1e300, -kInf}) {
        EXPECT_EQ(CZLength(x).UserValue(), x);
        EXPECT_EQ(CZLength::BaseValue(x), x);
        EXPECT_EQ(CZArea(x).UserValue(), x);
        EXPECT_EQ(CZArea::BaseValue(x), x);
        EXPECT_EQ(CZVolume::UserValue(x), x);
        EXPECT_EQ(CZVolume::BaseValue(x), x);
    }
}

// Areas and volumes apply the factor once per dimension, one after the other.
TEST(ScalarQuantities, UsSurveyFootConversionTable) {
    // Must exist before SetUnits is called: its destructor restores metres even when an
    // expectation fails, and later tests in the same process would otherwise read feet.
    UnitsGuard guard;
    CZLength::SetUnits(CZLength::USSurveyFoot);
    // No row sets libm, so each must match to the bit. The factor 3.28083... applied twice gives
    // 10.76386..., a third time 35.31445...; multiplying in another order could change the last
    // bit.
    ExpectRows({
        {"1 m as a length", CZLength(1.0).UserValue(), 3.2808333333333333},
        {"1 ft to metres", CZLength::BaseValue(1.0, CZLength::USSurveyFoot), 0.3048006096012192},
        {"1 ft to metres, current unit", CZLength::BaseValue(1.0), 0.3048006096012192},
        {"1 m2 as an area", CZArea(1.0).UserValue(), 10.76386736111111},
        {"1 ft2 to m2", CZArea::BaseValue(1.0), 0.09290341161327484},
        {"1 m3 as a volume", CZVolume::UserValue(1.0), 35.31445483391203},
        {"1 ft3 to m3", CZVolume::BaseValue(1.0), 0.02831701649375916},
        {"metre unit given explicitly", CZLength::UserValue(CZLength::Metre, 2.0), 2.0},
        {"unit 5 to the unit", CZLength::UserValue(CZLength::DistanceUnits(5), 2.0), 0.0},
        {"unit 5 to metres", CZLength::BaseValue(2.0, CZLength::DistanceUnits(5)), 0.0},
    });
}

// The unit is process-wide, so storing the unknown number 7 once is enough to turn the 2.0 into 0
// in the conversions below, instead of passing it through as if it were metres.
TEST(ScalarQuantities, AreaAndVolumeConversionsGiveZeroForAnUnknownDistanceUnit) {
    UnitsGuard guard;
    CZLength::SetUnits(CZLength::DistanceUnits(7));
    EXPECT_EQ(CZLength(2.0).UserValue(), 0.0);
    EXPECT_EQ(CZArea(2.0).UserValue(), 0.0);
    EXPECT_EQ(CZArea::BaseValue(2.0), 0.0);
    EXPECT_EQ(CZVolume::UserValue(2.0), 0.0);
    EXPECT_EQ(CZVolume::BaseValue(2.0), 0.0);
}

TEST(ScalarQuantities, SignComparisonsAndRounding) {
    // Row holds doubles, hence the casts. -0.0 counts as zero, but NaN gives 1, so Sign cannot be
    // used to recognise NaN. AsInt cuts towards zero on both sides.
    ExpectRows({
        {"Sign of -0.0", double(CZValue(-0.0).Sign()), 0.0},
        {"Sign of NaN", double(CZValue(kNaN).Sign()), 1.0},
        {"Sign of -3", double(CZValue(-3.0).Sign()), -1.0},
        {"AsInt of 2.9 m", double(CZLength(2.9).AsInt()), 2.0},
        {"AsInt of -2.9 m", double(CZLength(-2.9).AsInt()), -2.0},
    });

    struct RoundCase {
        double value, step, expected;
    };
    // RoundOn truncates the quotient and multiplies back: -7.9 / 2 is -3.95, cut to -3, giving -6.
    // A negative step cancels itself out. For 0.35 on 0.1 the result is 3 * 0.1, which in double
    // is 0.30000000000000004, not 0.3.
    for (const RoundCase& c : {RoundCase{7.9, 2.0, 6.0}, RoundCase{-7.9, 2.0, -6.0},
                               RoundCase{7.9, -2.0, 6.0}, RoundCase{0.35, 0.1, 0.30000000000000004}}) {
        CZValue v(c.value);
        v.RoundOn(CZValue(c.step));
        EXPECT_EQ(v.Double(), c.expected) << c.value << " on " << c.step;
    }

    // Exact comparisons: 3.0 and the next double up are unequal.
    const CZValue three(3.0);
    // Doubles near 3 are about 4.44e-16 apart, so adding 4e-16 rounds up to the next double rather
    // than back to 3.0.
    const CZValue next(3.0 + 4e-16);
    EXPECT_EQ(three == next, 0);
    EXPECT_EQ(three != next, 1);
    EXPECT_EQ(next > three, 1);
    EXPECT_TRUE(three < next);
    EXPECT_EQ(three <= 3.0, 1);
    EXPECT_EQ(three >= next, 0);
    // NaN is unordered: only != holds.
    const CZValue nan(kNaN);
    // Each comparison adds 0 or 1, so the sum is 0 only when all five are false.
    EXPECT_EQ((nan == nan) + (nan > 0.0) + (nan < 0.0) + (nan >= nan) + (nan <= 0.0), 0);
    EXPECT_EQ(nan != nan, 1);
}

// The tolerance is absolute and strict: for magnitudes of 2 and more only equal values are near.
TEST(ScalarQuantities, IsNearIsAStrictAbsoluteTolerance) {
    struct Case {
        double a, b;
        bool near;
    };
    const double eps = CZValue::Epsilon();
    // 2^-51, about 4.44e-16, is also the spacing of doubles between 2 and 4, which is why
    // neighbours from 2 upwards are never near.
    EXPECT_EQ(eps, std::ldexp(1.0, -51));
    // 1 and its upper neighbour differ by 2^-52, half the tolerance, and are near; 2 and its
    // neighbour differ by exactly the tolerance and are not. Infinity is not near itself because
    // inf - inf is NaN, which fails the comparison.
    for (const Case& c : {
             Case{1.0, 1.0 + std::ldexp(1.0, -52), true},
             Case{2.0, 2.0 + std::ldexp(1.0, -51), false},
             Case{0.0, eps, false},
             Case{0.0, std::nextafter(eps, 0.0), true},
             Case{-1.0, -1.0 - std::ldexp(1.0, -52), true},
             Case{4.0, 4.0, true},
             Case{kNaN, kNaN, false},
             Case{kInf, kInf, false},
         }) {
        EXPECT_EQ(CZValue(c.a).IsNear(CZValue(c.b)), c.near) << c.a << " and " << c.b;
    }
}

// The static type of the operands picks the operator. Added through base references, two lengths
// lose their unit and 3.0 stays 3.0 even in feet; added as lengths they still convert, to about
// 9.84.
TEST(ScalarQuantities, SumThroughTheBaseIsAPlainValue) {
    UnitsGuard guard;
    CZLength::SetUnits(CZLength::USSurveyFoot);
    const CZLength a(1.0);
    const CZLength b(2.0);
    const CZValue& ra = a;
    const CZValue& rb = b;
    const CZValue sum = ra + rb;
    EXPECT_EQ(typeid(sum), typeid(CZValue));
    EXPECT_EQ(sum.UserValue(), 3.0);
    EXPECT_EQ((a + b).UserValue(), 3.0 * 3.2808333333333333);
}

// Products climb from length to area to volume, while a quotient of two lengths is a bare number.
// Division by a zero length is not trapped: it follows the floating-point rules, giving infinity
// for 3 / 0 and NaN for 0 / 0.
TEST(ScalarQuantities, LengthArithmeticGivesAreasVolumesAndRatios) {
    const CZLength three(3.0);
    const CZLength four(4.0);
    EXPECT_EQ((three * four).Double(), 12.0);
    EXPECT_EQ(typeid(three * four), typeid(CZArea));
    EXPECT_EQ(four.Square().Double(), 16.0);
    EXPECT_EQ((four.Square() * three).Double(), 48.0);
    EXPECT_EQ(CZArea(three, four).Double(), 12.0);
    EXPECT_EQ(three / four, 0.75);
    EXPECT_EQ(three.Factor(four), 0.75);
    EXPECT_EQ((three / 2.0).Double(), 1.5);
    EXPECT_EQ(CZLength(-3.0).Absolute().Double(), 3.0);
    EXPECT_EQ(three / CZLength(0.0), kInf);
    EXPECT_TRUE(std::isnan(CZLength(0.0) / CZLength(0.0)));

    CZLength sum(1.0);
    sum.Add(four);
    sum -= three;
    EXPECT_EQ(sum.Double(), 2.0);

    CZVolume volume;
    volume = -2.0;
    // The volume is its own argument, so Add has to cope with the operand changing: -2 becomes -4,
    // and Absolute gives 4.
    volume.Add(volume);
    EXPECT_EQ(volume.Absolute().Double(), 4.0);

    CZValue x(1.5);
    CZValue y(-2.0);
    x.ExchangeWith(y);
    EXPECT_EQ(x.Double(), -2.0);
    EXPECT_EQ(y.FlipSign().Double(), -1.5);
}

// Plain truncation of value / step times step would give NaN for all of these: 7.9 / 0 is infinite
// and infinity times 0 is NaN, while 7.9 / inf is 0 and 0 times infinity is NaN again.
TEST(ScalarQuantities, RoundOnKeepsTheValueForAZeroOrNonFiniteStep) {
    for (double step : {0.0, -0.0, kNaN, kInf, -kInf}) {
        CZValue v(7.9);
        v.RoundOn(CZValue(step));
        EXPECT_EQ(v.Double(), 7.9) << "step " << step;
    }
}

// Quotients beyond the int32 range are truncated in double; in range the result is that of the
// integer conversion.
TEST(ScalarQuantities, RoundOnTruncatesInDoubleBeyondTheIntRange) {
    struct Case {
        double value, step, expected;
    };
    // The rows with 2147483647.5 and -2147483648.5 still truncate into the int32 range;
    // 2147483648.5 is the first step outside it. An infinite value stays infinite.
    for (const Case& c : {
             Case{5e9 + 0.5, 1.0, 5e9},
             Case{-3e10 - 0.75, 1.0, -3e10},
             Case{1e300, 3.0, std::trunc(1e300 / 3.0) * 3.0},
             Case{2147483647.5, 1.0, 2147483647.0},
             Case{-2147483648.5, 1.0, -2147483648.0},
             Case{2147483648.5, 1.0, 2147483648.0},
             Case{kInf, 2.0, kInf},
             Case{kNaN, 2.0, kNaN},
         }) {
        CZValue v(c.value);
        v.RoundOn(CZValue(c.step));
        // SameBits rather than EXPECT_EQ, since the NaN row would never compare equal to itself.
        EXPECT_TRUE(SameBits(v.Double(), c.expected))
            << c.value << " on " << c.step << " gave " << v.Double();
    }
}

// Converting a double outside the int range is undefined in C++, so AsInt must test the range
// first. 2147483647.9 and -2147483648.9 still truncate to the limits themselves; anything further
// out is held at them.
TEST(ScalarQuantities, AsIntSaturatesAndGivesZeroForNaN) {
    struct Case {
        double metres;
        int expected;
    };
    for (const Case& c : {
             Case{2147483647.9, INT_MAX},
             Case{2147483648.0, INT_MAX},
             Case{3e9, INT_MAX},
             Case{kInf, INT_MAX},
             Case{-2147483648.9, INT_MIN},
             Case{-2147483649.0, INT_MIN},
             Case{-1e300, INT_MIN},
             Case{-kInf, INT_MIN},
             Case{kNaN, 0},
             Case{-0.5, 0},
         }) {
        EXPECT_EQ(CZLength(c.metres).AsInt(), c.expected) << c.metres;
    }
}
