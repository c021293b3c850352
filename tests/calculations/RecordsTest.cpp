// The axis point and tunnel point records: defaults, what copying and assignment take over,
// invalidation and the getters.

#include "base/ORX_TunnelPoint.h"

#include <gtest/gtest.h>

#include <cmath>

using ORXApplications::CAxisPoint;
using ORXApplications::CTunnelPoint;

namespace {

// Tolerance for the slope percentages, where converting through atan and back rounds. Values that
// are merely stored and read back are compared exactly.
constexpr double kClose = 1e-12;

// A tunnel point with every field set, the flags and versions to values no constructor gives.
CTunnelPoint Filled() {
    CTunnelPoint p;
    // The versions 7 and 9 differ from each other and from the default 1, so a test can tell a
    // copied version from a kept one and the outer record's from the axis point's.
    p.m_nRecordVersion = 7;
    zeplib::CAxisPointSpec& spec = p.m_AxisPoint.m_AxisPointSpec;
    spec.m_Length = 1234.5;
    spec.m_Azimuth = zeplib::CZAzimuth(1.25);
    spec.m_Radius = -800.0;
    spec.m_Coordinate = zeplib::CZCoordinate(0.75, -1.5);
    p.m_AxisPoint.m_Height = 432.1;
    // Slopes are held as angles, so a gradient of 0.05 goes in as its arctangent and reads back as
    // 5 percent.
    p.m_AxisPoint.m_LongSlope = zeplib::CZSlope(std::atan(0.05));
    p.m_AxisPoint.m_TransSlope = zeplib::CZSlope(-std::atan(0.03));
    p.m_AxisPoint.m_bAxisValid = true;
    p.m_AxisPoint.m_bPlanValid = true;
    p.m_AxisPoint.m_nRecordVersion = 9;
    p.m_ProfileDistance = -0.042;
    p.m_DeroledDistance = 12.5;
    p.m_bProfileValid = true;
    return p;
}

// Compares the fields that both copying and assignment take over. The plan flag and the two record
// versions are left out because assignment keeps the target's own; each caller checks those
// itself.
void ExpectSameValues(const CTunnelPoint& p, const CTunnelPoint& q) {
    EXPECT_EQ(p.getStationing(), q.getStationing());
    EXPECT_EQ(p.getAzimuth(), q.getAzimuth());
    EXPECT_EQ(p.getRadius(), q.getRadius());
    EXPECT_EQ(p.getAxisX(), q.getAxisX());
    EXPECT_EQ(p.getAxisY(), q.getAxisY());
    EXPECT_EQ(p.m_AxisPoint.m_Height.Double(), q.m_AxisPoint.m_Height.Double());
    EXPECT_EQ(p.m_AxisPoint.m_LongSlope.Double(), q.m_AxisPoint.m_LongSlope.Double());
    EXPECT_EQ(p.m_AxisPoint.m_TransSlope.Double(), q.m_AxisPoint.m_TransSlope.Double());
    EXPECT_EQ(p.isAxisValid(), q.isAxisValid());
    EXPECT_EQ(p.getProfileDistance(), q.getProfileDistance());
    EXPECT_EQ(p.m_DeroledDistance.Double(), q.m_DeroledDistance.Double());
    EXPECT_EQ(p.isProfileValid(), q.isProfileValid());
}

// A default point has zero values, so the flags are what distinguish it from a real point at
// stationing 0.
TEST(Records, DefaultPointsAreZeroAndInvalid) {
    const CTunnelPoint p;
    EXPECT_EQ(p.m_nRecordVersion, 1);
    EXPECT_EQ(p.m_AxisPoint.m_nRecordVersion, 1);
    EXPECT_FALSE(p.isAxisValid());
    EXPECT_FALSE(p.m_AxisPoint.m_bPlanValid);
    EXPECT_FALSE(p.isProfileValid());
    for (const double v :
         {p.getStationing(), p.getAxisX(), p.getAxisY(), p.getAzimuth(), p.getRadius(),
          p.getProfileDistance(), p.m_DeroledDistance.Double(), p.m_AxisPoint.m_Height.Double(),
          p.getLongSlopePercent(), p.getTransSlopePercent()}) {
        EXPECT_EQ(v, 0.0);
    }
}

// Copy construction, unlike assignment, also takes over the plan flag and both versions, hence the
// extra checks after the shared comparison.
TEST(Records, CopyConstructionCopiesEveryField) {
    const CTunnelPoint source = Filled();
    const CTunnelPoint copy(source);
    ExpectSameValues(copy, source);
    EXPECT_EQ(copy.m_nRecordVersion, 7);
    EXPECT_TRUE(copy.m_AxisPoint.m_bPlanValid);
    EXPECT_EQ(copy.m_AxisPoint.m_nRecordVersion, 9);
}

TEST(Records, AssignmentKeepsPlanValidTrailingIntAndRecordVersion) {
    const CTunnelPoint source = Filled();
    CTunnelPoint target;
    // Assigning in a separate statement matters: an initialiser in the declaration would call the
    // copy constructor and carry over the fields this test expects to be kept.
    target = source;
    ExpectSameValues(target, source);
    EXPECT_EQ(target.m_nRecordVersion, 1);
    EXPECT_FALSE(target.m_AxisPoint.m_bPlanValid);
    EXPECT_EQ(target.m_AxisPoint.m_nRecordVersion, 1);

    // The axis point's own assignment, the other way round.
    CAxisPoint axis = source.m_AxisPoint;
    // The source now has the plan flag cleared and version 3 while the target has true and 9, so
    // keeping the target's flag is shown for true as well as for false.
    axis.m_bPlanValid = false;
    axis.m_nRecordVersion = 3;
    CAxisPoint other = Filled().m_AxisPoint;
    other = axis;
    EXPECT_TRUE(other.m_bPlanValid);
    EXPECT_EQ(other.m_nRecordVersion, 9);
    EXPECT_TRUE(other.m_bAxisValid);
    EXPECT_EQ(other.m_AxisPointSpec.m_Length.Double(), 1234.5);
}

// Because the numbers survive, code that uses a point must look at its flags; a plausible
// stationing does not mean that the point is valid.
TEST(Records, InvalidateClearsTheThreeFlagsAndKeepsTheValues) {
    CTunnelPoint p = Filled();
    // One call on the tunnel point also reaches into the axis point it contains and clears both
    // flags there.
    p.invalidate();
    EXPECT_FALSE(p.isProfileValid());
    EXPECT_FALSE(p.isAxisValid());
    EXPECT_FALSE(p.m_AxisPoint.m_bPlanValid);
    EXPECT_EQ(p.getStationing(), 1234.5);
    EXPECT_EQ(p.getAxisX(), 0.75);
    EXPECT_EQ(p.getProfileDistance(), -0.042);
}

TEST(Records, GettersInMetresRadiansAndPercent) {
    const CTunnelPoint p = Filled();
    EXPECT_EQ(p.getStationing(), 1234.5);
    EXPECT_EQ(p.getAxisX(), 0.75);
    EXPECT_EQ(p.getAxisY(), -1.5);
    EXPECT_EQ(p.getAzimuth(), 1.25);
    EXPECT_EQ(p.getRadius(), -800.0);
    EXPECT_EQ(p.getProfileDistance(), -0.042);

    struct Case {
        double angle;
        double percent;
    };
    // The percentage is 100 times the tangent of the angle with its sign kept. The last case,
    // about -0.876 radians, gives -120, so steep slopes are not limited to 100.
    const Case cases[] = {
        {std::atan(0.05), 5.0}, {-std::atan(0.03), -3.0}, {0.0, 0.0}, {-std::atan(1.2), -120.0}};
    for (const Case& c : cases) {
        // The point stays invalid here, and the percent getters still convert the stored angle
        // without regard to the flags.
        CTunnelPoint q;
        q.m_AxisPoint.m_LongSlope = zeplib::CZSlope(c.angle);
        q.m_AxisPoint.m_TransSlope = zeplib::CZSlope(c.angle);
        EXPECT_NEAR(q.getLongSlopePercent(), c.percent, kClose) << "angle " << c.angle;
        EXPECT_NEAR(q.getTransSlopePercent(), c.percent, kClose) << "angle " << c.angle;
    }
}

} // namespace
