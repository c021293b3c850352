/*
 * These tests pin down the angle helpers: wrapping into the range from 0 up to but not including
 * 2π, the in-place variant, and the conversion from gon to radians. Most results are compared bit
 * for bit, because a value that rounds up to 2π would already break the range. Non-finite input
 * gives NaN from the wrapping function, whereas the in-place variant returns false and leaves its
 * argument unchanged.
 */
#include "PlatformTest.h"

#include "GmpAngles.h"
#include "PltJournal.h"

#include <cmath>
#include <limits>

namespace {

class AngleTest : public PLT::test::PlatformTest {};

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST_F(AngleTest, WrapsIntoZeroToTwoPi) {
    struct Case {
        double angle;
        double wrapped;
        double tolerance; // 0: bit for bit
    };
    // Cases with a tolerance build their input by adding to a multiple of 2π, which already
    // rounds. The huge angles are compared with fmod, which is exact.
    const Case cases[] = {
        {0.0, 0.0, 0},
        {-0.0, 0.0, 0},
        {1.0, 1.0, 0},
        {kPi, kPi, 0},
        {kTwoPi, 0.0, 0},
        {-0.1, kTwoPi - 0.1, 0},
        {-kTwoPi, 0.0, 0},
        {kTwoPi + 0.5, 0.5, 1e-15},
        {3 * kTwoPi + 0.25, 0.25, 1e-14},
        {-3 * kTwoPi - 0.25, kTwoPi - 0.25, 1e-14},
        {-1e-17, 0.0, 0}, // adding 2π rounds to 2π itself
        {1e300, std::fmod(1e300, kTwoPi), 0},
        {-1e300, std::fmod(-1e300, kTwoPi) + kTwoPi, 0},
    };
    for (const Case& c : cases) {
        const double w = GMP::AngleRange0To2Pi(c.angle);
        EXPECT_GE(w, 0.0) << c.angle;
        EXPECT_LT(w, kTwoPi) << c.angle;
        // -0.0 compares equal to 0.0, so only the sign bit shows that a negative zero was turned
        // into a positive one.
        EXPECT_FALSE(std::signbit(w)) << c.angle;
        if (c.tolerance == 0) {
            EXPECT_EQ(w, c.wrapped) << c.angle;
        } else {
            EXPECT_NEAR(w, c.wrapped, c.tolerance) << c.angle;
        }
    }
    for (double bad : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(std::isnan(GMP::AngleRange0To2Pi(bad)));
    }
}

TEST_F(AngleTest, NormalizeLeavesNonFiniteAnglesAlone) {
    double angle = -0.1;
    EXPECT_TRUE(GMP::NormalizeAngle(angle));
    EXPECT_EQ(angle, kTwoPi - 0.1);
    for (double bad : {kNaN, kInf, -kInf}) {
        double value = bad;
        EXPECT_FALSE(GMP::NormalizeAngle(value));
        // NaN is unequal to itself and needs isnan, while the infinities can be compared directly.
        EXPECT_TRUE(std::isnan(bad) ? std::isnan(value) : value == bad);
    }
}

TEST_F(AngleTest, ConvertsGonToRadians) {
    EXPECT_EQ(GMP::ConvertToRadians(0.1), 0.0015707963267948967);
    // 200 gon are half a circle, so the factor is π/200 and 0.1 gon gives about 0.00157.
    EXPECT_EQ(GMP::ConvertToRadians(200.0), kPi);
    EXPECT_EQ(GMP::ConvertToRadians(-100.0), -kPi / 2);
    EXPECT_EQ(PLT::Journal::calls("ConvertToRadians").front().result, "0.0015707963267948967");
}

} // namespace
