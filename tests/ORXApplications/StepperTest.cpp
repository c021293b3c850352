// The stepper of the profile scan: ranges across 0, the end angle measured once, the dead zone, the step
// width, constant point spacing (checked against the geometry of the points) and the tilted plane.

#include "AppFixture.h"

#include "ORX_Stepper.h"

#include "HalAssert.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using ORXApplications::CStepper;

namespace app_test {
namespace {

constexpr double kAngle = 1e-9; // radians

double toGon(double radians) {
    return radians * 200.0 / kPi;
}

// The difference of two angles, wrapped into [−π, π).
double turn(double from, double to) {
    return std::remainder(to - from, 2 * kPi);
}

class StepperTest : public AppFixture {};

TEST_F(StepperTest, StepsRunThroughTheRangeAndEndOnTheEndAngleOnce) {
    struct Case {
        const char* name;
        double step, start, end; // gon
        bool limitRange, increasing, skipDeadZone;
        std::vector<double> angles; // gon, after each call that returns true
        bool endsAfter;             // the call after them returns false
    };
    const Case cases[] = {
        {"across 0", 20, 350, 50, true, true, true, {370, 390, 10, 30, 50}, true},
        {"a range that ends on the start of the turn",
         25,
         300,
         0,
         true,
         true,
         false,
         {325, 350, 375, 0},
         true},
        {"decreasing into the dead zone", 10, 240, 100, true, false, true, {162, 152, 142}, false},
        {"increasing into the dead zone", 10, 160, 300, true, true, true, {238, 248}, false},
        {"the dead zone off", 10, 210, 100, true, false, false, {200, 190}, false},
        {"decreasing to the end", 30, 150, 50, true, false, true, {120, 90, 60, 50}, true},
    };
    for (const Case& c : cases) {
        CStepper stepper(gon(c.step), gon(c.end), gon(c.start), c.limitRange, c.increasing, false, 0.0, false,
                         c.skipDeadZone);
        EXPECT_NEAR(stepper.getCurrentAngle(), gon(c.start), kAngle) << c.name;
        for (std::size_t n = 0; n < c.angles.size(); ++n) {
            ASSERT_TRUE(stepper.nextAngle(10.0)) << c.name << ", step " << n;
            EXPECT_NEAR(turn(stepper.getCurrentAngle(), gon(c.angles[n])), 0.0, kAngle)
                << c.name << ", step " << n << ": " << toGon(stepper.getCurrentAngle());
            EXPECT_GE(stepper.getCurrentAngle(), 0.0) << c.name;
            EXPECT_LT(stepper.getCurrentAngle(), 2 * kPi) << c.name;
        }
        if (c.endsAfter) {
            EXPECT_TRUE(stepper.isFinished()) << c.name;
            EXPECT_FALSE(stepper.nextAngle(10.0)) << c.name;
            EXPECT_EQ(stepper.getCurrentAngle(), gon(c.end)) << c.name;
        } else {
            EXPECT_FALSE(stepper.isFinished()) << c.name;
        }
    }
}

TEST_F(StepperTest, WithoutTheRangeFlagTheStepperNeverFinishes) {
    CStepper stepper(gon(7.0), gon(50.0), gon(380.0), false, true, false, 0.0, false, false);
    double previous = stepper.getCurrentAngle();
    for (int n = 0; n < 200; ++n) {
        ASSERT_TRUE(stepper.nextAngle(10.0)) << n;
        EXPECT_NEAR(turn(previous, stepper.getCurrentAngle()), gon(7.0), kAngle) << n;
        previous = stepper.getCurrentAngle();
    }
    // Three and a half turns: it wrapped through 0 again and again.
    EXPECT_NEAR(turn(gon(380.0 + 200 * 7.0), stepper.getCurrentAngle()), 0.0, 1e-8);
}

TEST_F(StepperTest, TheStepWidthIndexScalesTheConfiguredStep) {
    CStepper stepper(gon(10.0), gon(399.0), gon(1.0), true, true, false, 0.0, false, false);
    struct Case {
        unsigned int index;
        double width; // gon
    };
    const Case cases[] = {{5, 5.0}, {10, 5.0}, {4000000000u, 5.0}, {3, 3.0}, {9, 9.0}, {0, 10.0}};
    for (const Case& c : cases) {
        stepper.setStepWidthIndex(c.index);
        EXPECT_NEAR(stepper.getStepWidth(), gon(c.width), 1e-15) << c.index;
        const double before = stepper.getCurrentAngle();
        ASSERT_TRUE(stepper.nextAngle(10.0));
        EXPECT_NEAR(stepper.getCurrentAngle() - before, gon(c.width), kAngle) << c.index;
    }
}

// The angle, seen from the instrument, of the point one spacing on from the point at `angle` and
// distance d along the line from the point at `previous` and distance p: where a flat surface through
// the two points goes on.
double nextOnTheLine(double previous, double p, double angle, double d, double spacing) {
    const double px = p * std::sin(previous), py = p * std::cos(previous);
    const double cx = d * std::sin(angle), cy = d * std::cos(angle);
    const double length = std::hypot(cx - px, cy - py);
    const double nx = cx + spacing * (cx - px) / length, ny = cy + spacing * (cy - py) / length;
    return std::atan2(nx, ny);
}

TEST_F(StepperTest, ConstantSpacingStepsOneSpacingAlongTheSurface) {
    const double start = gon(100.0);
    CStepper stepper(0.5, gon(300.0), start, true, true, false, 0.0, true, false);
    ASSERT_TRUE(stepper.nextAngle(10.0));
    const double first = stepper.getCurrentAngle() - start;
    EXPECT_NEAR(first, 0.0498806, 1e-7);
    // The first point is taken one spacing on from a made-up point 2 asin(0.025) = 0.0500052 rad back at
    // the same distance.
    EXPECT_NEAR(2 * std::asin(0.025), 0.0500052, 1e-7);
    EXPECT_NEAR(first, nextOnTheLine(start - 2 * std::asin(0.025), 10.0, start, 10.0, 0.5) - start, 1e-12);
    // Then from the two measured points, whatever their distances.
    const double second = stepper.getCurrentAngle();
    ASSERT_TRUE(stepper.nextAngle(10.6));
    EXPECT_NEAR(stepper.getCurrentAngle(), nextOnTheLine(start, 10.0, second, 10.6, 0.5), 1e-12);

    // A negative spacing steps the other way.
    CStepper back(-0.5, gon(300.0), start, true, true, false, 0.0, true, false);
    ASSERT_TRUE(back.nextAngle(10.0));
    EXPECT_NEAR(back.getCurrentAngle() - start, -0.0498806, 1e-7);
}

TEST_F(StepperTest, WithoutADistanceConstantSpacingStepsFromTheLastOneNeverByMetresAsRadians) {
    const double start = gon(100.0);
    // Before any distance: as from one of 5 m, not 0.5 rad.
    CStepper none(0.5, gon(300.0), start, true, true, false, 0.0, true, false);
    CStepper fiveMetres(none);
    ASSERT_TRUE(none.nextAngle(0.0));
    ASSERT_TRUE(fiveMetres.nextAngle(5.0));
    EXPECT_NEAR(none.getCurrentAngle() - start, 0.0998, 1e-3);
    EXPECT_EQ(none.getCurrentAngle(), fiveMetres.getCurrentAngle());
    // The first measured distance then makes its own previous point, as at the start of a scan.
    CStepper fresh(0.5, gon(300.0), none.getCurrentAngle(), true, true, false, 0.0, true, false);
    ASSERT_TRUE(none.nextAngle(12.0));
    ASSERT_TRUE(fresh.nextAngle(12.0));
    EXPECT_EQ(none.getCurrentAngle(), fresh.getCurrentAngle());

    // After a distance a failed one stands in for the last measured distance.
    CStepper measured(0.5, gon(300.0), start, true, true, false, 0.0, true, false);
    ASSERT_TRUE(measured.nextAngle(10.0));
    CStepper again(measured);
    ASSERT_TRUE(measured.nextAngle(0.0));
    ASSERT_TRUE(again.nextAngle(10.0));
    EXPECT_EQ(measured.getCurrentAngle(), again.getCurrentAngle());
}

TEST_F(StepperTest, TheTiltedPlaneTurnsTheScanAngleIntoHzAndV) {
    struct Case {
        double a, tilt, hz, v; // gon
    };
    const Case cases[] = {{50, 5, 4.98465, 50.19595}, {150, 5, -4.98465, 149.80405}};
    for (const Case& c : cases) {
        CStepper stepper(gon(5.0), gon(250.0), gon(c.a), true, false, true, gon(c.tilt), false, true);
        stepper.calcTiltedAngles(gon(123.0));
        EXPECT_NEAR(toGon(stepper.getTiltedHz()), c.hz, 1e-5) << c.a;
        EXPECT_NEAR(toGon(stepper.getTiltedV()), c.v, 1e-5) << c.a;
    }
    // Untilted it is the plain vertical profile, the zenith and the nadir included.
    PLT::Assertions::clear();
    for (int n = 0; n <= 40; ++n) {
        const double a = kPi * n / 40;
        CStepper stepper(gon(5.0), gon(250.0), a, true, false, true, 0.0, false, false);
        stepper.setBaseHz(0.3);
        stepper.calcTiltedAngles();
        EXPECT_NEAR(stepper.getTiltedHz(), 0.3, 1e-12) << toGon(a);
        EXPECT_NEAR(stepper.getTiltedV(), a, 1e-12) << toGon(a);
    }
    EXPECT_TRUE(PLT::Assertions::all().empty());
}

TEST_F(StepperTest, TiltedAnglesOfAnUntiltedStepperAreReportedAndGivenAsStored) {
    CStepper stepper(gon(5.0), gon(250.0), gon(150.0), true, false, false, 0.0, false, true);
    PLT::Assertions::clear();
    EXPECT_EQ(stepper.getTiltedV(), gon(150.0));
    EXPECT_EQ(stepper.getTiltedHz(), 0.0);
    ASSERT_EQ(PLT::Assertions::all().size(), 2u);
    EXPECT_EQ(PLT::Assertions::all()[0].expression, "m_bTilted");
    EXPECT_EQ(PLT::Assertions::all()[0].source, "ORX_Stepper");
}

} // namespace
} // namespace app_test
