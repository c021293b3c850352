// Combining a face-one and a face-two measurement of one target.

#include "GmpCombineFaces.h"
#include "InstrumentFixture.h"

using namespace tps_test;

namespace {

// Checks how GMP::CombineFaces merges a face-two and a face-one record of one target, passed in
// that order. The helper derives horizontal distance and height difference from the angle and
// slope distance, so each record is consistent in itself. The tests read the mean brought to face
// one, the status bits for differences over the limits, and the refusal when an angle is missing.
TPI::MeasDataC measurement(double hz, double v, double d, double reflectorHeight = 0.0) {
    TPI::MeasDataC m;
    m.SetHz(hz);
    m.SetV(v);
    m.SetSlopeDistance(d);
    // In face two V lies past 200 gon and its sine is negative; the absolute value keeps the
    // distance positive.
    m.SetHorizontalDistance(d * std::fabs(std::sin(v)));
    m.SetHeightDifference(d * std::cos(v) - reflectorHeight);
    m.SetValidity(31);
    return m;
}

TEST(CombineFacesTest, MeansAcrossTheZeroDirection) {
    struct Case {
        double hz1;
        double hz2; // face two
        double expectedHz;
    };
    const Case cases[] = {
        {gon(399.998), gon(200.004), gon(0.001)}, // face one just below 400, face two past 200
        {gon(0.002), gon(199.996), gon(399.999)},
        {gon(100.0), gon(300.002), gon(100.001)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedHz);
        int status = -1;
        TPI::MeasDataC out;
        // First case: face two turns to 200.004 - 200 = 0.004 gon and face one counts as -0.002,
        // so the mean is 0.001. V gives (400 - 300.004 + 99.998) / 2 = 99.997 gon.
        ASSERT_TRUE(GMP::CombineFaces(measurement(c.hz2, gon(300.004), 10.004, 0.1),
                                      measurement(c.hz1, gon(99.998), 10.0, 0.1), status, kPi / 400,
                                      kPi / 400, 0.5, 0.005, 0.01, out));
        EXPECT_NEAR(out.GetHz(), c.expectedHz, kAngle);
        EXPECT_NEAR(out.GetV(), gon(99.997), kAngle);
        EXPECT_NEAR(out.GetSlopeDistance(), 10.002, 1e-12);
        EXPECT_NEAR(out.GetHeightDifference(), 10.002 * std::cos(gon(99.997)) - 0.1, 1e-9);
        EXPECT_EQ(out.GetFace(), 1);
        EXPECT_EQ(out.GetValidity(), 31u);
        EXPECT_EQ(status, 0);
    }
}

TEST(CombineFacesTest, StatusFlagsDifferencesAndMissingAnglesRefuse) {
    int status = 0;
    TPI::MeasDataC out;
    // Hz and V each differ by 1 gon against a limit of 0.5, the distance by 1 against 0.5. The
    // call still succeeds; exceeded limits only set bits.
    ASSERT_TRUE(GMP::CombineFaces(measurement(gon(201.0), gon(300.0), 11.0),
                                  measurement(gon(0.0), gon(101.0), 10.0), status, gon(0.5), gon(0.5), 0.5, 0,
                                  0, out));
    EXPECT_EQ(status, GMP::COMBINE_HZ_LIMIT | GMP::COMBINE_V_LIMIT | GMP::COMBINE_DISTANCE_LIMIT);

    TPI::MeasDataC noDistance = measurement(gon(200.0), gon(300.0), 0.0);
    noDistance.SetValidity(TPI::VALID_ANGLES);
    ASSERT_TRUE(
        GMP::CombineFaces(noDistance, measurement(0.0, gon(100.0), 10.0), status, 1, 1, 1, 0, 0, out));
    EXPECT_EQ(out.GetValidity(), TPI::VALID_ANGLES) << "what both records have";

    // Only V is missing. The preset status and output show that a refusal writes to neither.
    TPI::MeasDataC noAngles = measurement(gon(200.0), gon(300.0), 10.0);
    noAngles.SetValidity(TPI::VALID_HZ | TPI::VALID_DISTANCES);
    TPI::MeasDataC untouched = measurement(1.0, 1.0, 1.0);
    status = 7;
    EXPECT_FALSE(
        GMP::CombineFaces(noAngles, measurement(0.0, gon(100.0), 10.0), status, 1, 1, 1, 0, 0, untouched));
    EXPECT_EQ(status, 7);
    EXPECT_DOUBLE_EQ(untouched.GetHz(), 1.0);
}

} // namespace
