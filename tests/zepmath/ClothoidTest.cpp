// The clothoid: its series, the start-point form, the record form and its foot search.

#include "TransitionTestSupport.h"

using namespace zeplib;
using namespace zepmath_test;

namespace {

// The clothoid origins of the worked records, from the same series in 30-digit arithmetic.
const CZCoordinate kShrinkingOrigin(981.510695051796, 1922.20244939327); // Rs 400, Re 200
// With L = 80 both records have A^2 = 80 * 200 * 400 / 200 = 32000. The growing clothoid reaches
// zero curvature 32000 / 200 = 160 m from its start, so this origin lies 80 m beyond the end; the
// shrinking one has its origin 32000 / 400 = 80 m before the start.
const CZCoordinate kGrowingOrigin(1085.30669965004, 2134.0182457186);    // Rs 200, Re 400

// Both clothoid forms agree to rounding (the worked values say about 1e-11 m).
constexpr double kForms = 1e-9;
constexpr double kFormsAngle = 1e-11;

} // namespace

TEST(ClothoidSeries, WorkedValues) {
    // Pins the series cut after four terms: 1 - 1/40 + 1/3456 - 1/599040 = 0.975287682514. A fifth
    // term would add about 5.7e-9, far more than this tolerance, so a longer series fails here
    // although it is closer to the integral.
    EXPECT_NEAR(Probe::ClothoidDX(1.0), 0.975287682514, 5e-13);
    EXPECT_NEAR(Probe::ClothoidDY(1.0), 0.163714047093, 5e-13);
    EXPECT_NEAR(CMathClothoid::Parameter(200.0, 80.0), 126.491106407, kDigits9);
    // Flipping both signs must leave the parameter exactly the same, because A = sqrt(200 * 80)
    // carries no turning sense; the sense has to come from the radii.
    EXPECT_EQ(CMathClothoid::Parameter(-200.0, -80.0), CMathClothoid::Parameter(200.0, 80.0));

    // With A = 100 and |l| = 100 the tangent angle is l^2 / (2 A^2) = 0.5. A negative length
    // mirrors the point through the origin, so x and y both change sign, while the tangent angle,
    // the chord and the chord angle stay positive.
    for (const double l : {100.0, -100.0}) {
        CZAngle tau, chordAngle;
        CZLength chord;
        const CZCoordinate p = Probe::ClothoidLocal(100.0, l, &tau, &chord, &chordAngle);
        const double sign = l > 0 ? 1.0 : -1.0;
        EXPECT_TRUE(NearPoint(p, sign * 97.528768, sign * 16.371405, kDigits6)) << l;
        EXPECT_TRUE(NearPoint(CMathClothoid::GetLocalCoordinate(100.0, l), p, 0.0)) << l;
        EXPECT_NEAR(tau.Double(), 0.5, kClose) << l;
        EXPECT_NEAR(chord.Double(), 98.893294, kDigits6) << l;
        EXPECT_NEAR(chordAngle.Double(), 0.166311784, kDigits9) << l;
    }

    // The outputs begin at 1 so that the zeros checked below prove they were written. A = 0 must
    // give the origin with zero angles and chord, not a division by zero.
    CZAngle tau(1.0), chordAngle(1.0);
    CZLength chord(1.0);
    EXPECT_TRUE(SamePoint(Probe::ClothoidLocal(0.0, 50.0, &tau, &chord, &chordAngle), 0, 0)) << "A = 0";
    EXPECT_EQ(tau.Double(), 0.0);
    EXPECT_EQ(chord.Double(), 0.0);
    EXPECT_EQ(chordAngle.Double(), 0.0);
    EXPECT_EQ(Probe::ClothoidTau(0.0, 50.0), 0.0);
    // The three extra outputs are optional: null pointers are accepted, and a length of 0 gives
    // the origin.
    EXPECT_TRUE(SamePoint(Probe::ClothoidLocal(100.0, 0.0, nullptr, nullptr, nullptr), 0, 0)) << "the origin";
}

// The four terms stay within 1e-8 A of the clothoid itself, the integrals of cos and sin of
// s^2 / (2 A^2), as long as t = l / A stays at most 1.
TEST(ClothoidSeries, LocalPointFollowsTheFresnelIntegrals) {
    for (const double A : {20.0, 126.491106407, 1500.0}) {
        for (const double t : {0.1, 0.35, 0.7, 0.9, 1.0}) {
            const double l = t * A;
            const auto angle = [A](double s) { return s * s / (2 * A * A); };
            const double x = Simpson([&](double s) { return std::cos(angle(s)); }, 0.0, l);
            const double y = Simpson([&](double s) { return std::sin(angle(s)); }, 0.0, l);
            CZAngle tau;
            const CZCoordinate p = Probe::ClothoidLocal(A, l, &tau, nullptr, nullptr);
            // The tolerance grows with A because the series works on t = l / A and its result is
            // scaled by A. The first x term left out is t^17 / 175472640, about 5.7e-9 at t = 1,
            // which fits below 1e-8 but rises steeply for larger t.
            EXPECT_TRUE(NearPoint(p, x, y, 1e-8 * A)) << "A " << A << " t " << t;
            EXPECT_NEAR(tau.Double(), angle(l), kClose) << "A " << A << " t " << t;
        }
    }
}

TEST(ClothoidSeries, RadiiTypeTable) {
    struct Case {
        double rs, re;
        int type;
    };
    for (const Case& c : {
             // Opposite signs get 4 here, whatever the magnitudes. The record classifier
             // CMathComplexShape::GetComplextype never looks at the signs and gives 3 for 300 /
             // -300, so the two must not be swapped for one another.
             Case{300, -200, 4},
             Case{-300, 200, 4},
             Case{0, 200, 0},
             Case{0, -200, 0},
             Case{0, 0, 0},
             Case{200, 0, 1},
             Case{-200, 0, 1},
             Case{400, 200, 2},
             Case{-400, -200, 2},
             Case{200, 400, 3},
             Case{-200, -400, 3},
             Case{200, 200, 3},
         }) {
        EXPECT_EQ(GetRadiiType(c.rs, c.re), c.type) << c.rs << " / " << c.re;
    }
}

TEST(ClothoidStartPoint, WorkedExamples) {
    struct Case {
        const char* what;
        double rs, re, l, x, y, az, R;
    };
    for (const Case& c : {
             // The end azimuth is the start azimuth 0.3 plus l times the mean curvature. Over the
             // full 80 m to radius 200 that is 0.3 + 80 / 400 = 0.5; half way the curvature is
             // 1/400, giving 0.3 + 40 / 800 = 0.35. Positive radii turn right and increase the
             // azimuth.
             Case{"out of a straight, right", 0, 200, 80, 1028.6278, 2074.5502, 0.5, 200},
             Case{"out of a straight, right, half way", 0, 200, 40, 1012.4546, 2038.0069, 0.35, 400},
             Case{"out of a straight, left", 0, -200, 80, 1018.4666, 2077.6934, 0.1, -200},
             Case{"into a straight", 200, 0, 80, 1033.5338, 2072.4759, 0.5, 0},
             Case{"into a straight, half way", 200, 0, 40, 1014.9465, 2037.0619, 0.45, 400},
             Case{"radius shrinking", 400, 200, 80, 1033.4633, 2072.3326, 0.6, 200},
             Case{"radius growing", 200, 400, 80, 1035.8589, 2071.1753, 0.6, 400},
             Case{"S-curve end", 300, -200, 80, 1025.3219, 2075.8451, 0.3 - 1.0 / 15, -200},
         }) {
        const StartPointResult r = StartPoint(c.rs, c.re, c.l);
        EXPECT_TRUE(r.ok) << c.what;
        EXPECT_TRUE(NearPoint(r.P, c.x, c.y, kDigits4)) << c.what;
        EXPECT_NEAR(r.az, c.az, kClose) << c.what;
        // The relative part alone would leave no tolerance for the straight end, where R is 0, so
        // kClose is added.
        EXPECT_NEAR(r.R, c.R, 1e-9 * std::fabs(c.R) + kClose) << c.what;
    }
}

// Rs 300 to Re -200 over 80 m turns through zero curvature at 32 m; one parameter serves both
// stretches (A^2 = 9600).
TEST(ClothoidStartPoint, SCurveTurnsAtZeroCurvature) {
    const StartPointResult turning = StartPoint(300, -200, 32);
    EXPECT_TRUE(turning.ok);
    // Radius 0 stands for a straight, so the turning point must report exactly 0 and not a huge
    // radius from dividing by a curvature near zero.
    EXPECT_EQ(turning.R, 0.0);
    // Up to the turning point the curvature falls from 1/300 to 0, so the azimuth gains 32 / (2 *
    // 300) = 4/75.
    EXPECT_NEAR(turning.az, 0.3 + 4.0 / 75, kClose);
    // The curvature at l is (32 - l) / 9600: 12 / 9600 gives radius 800 at 20 m, and -8 / 9600
    // gives -1200 at 40 m, already turning left.
    EXPECT_NEAR(StartPoint(300, -200, 20).R, 800.0, 1e-9);
    EXPECT_NEAR(StartPoint(300, -200, 40).R, -1200.0, 1e-9);

    // The second stretch is the clothoid out of a straight from the turning point.
    CZCoordinate P;
    CZAzimuth az;
    CZLength R;
    // The remaining stretch is 80 - 32 = 48 m, and 48 * 200 = 32 * 300 = 9600, so it has the same
    // parameter as the first.
    ASSERT_TRUE(
        CMathClothoid::Kleinpunkt(turning.P, CZAzimuth(turning.az), 0.0, -200.0, 48.0, 48.0, P, az, R));
    EXPECT_TRUE(NearPoint(StartPoint(300, -200, 80).P, P, kForms));
}

TEST(ClothoidStartPoint, RefusalsKeepTheStartValues) {
    struct Case {
        const char* what;
        double rs, re, L, l;
        bool ok;
    };
    for (const Case& c : {
             // Length 0 succeeds and returns the start itself, but only on a valid element: the
             // case with both lengths 0 is refused. Equal radii and two straights are refused too,
             // since their curvature does not change and no clothoid parameter exists.
             Case{"at the start", 200, 0, 80, 0, true},
             Case{"equal radii", 200, 200, 80, 40, false},
             Case{"two straights", 0, 0, 80, 40, false},
             Case{"beyond the end", 0, 200, 80, 81, false},
             Case{"no length", 0, 200, 0, 0, false},
             Case{"negative length", 0, 200, -80, -10, false},
             Case{"before the start", 0, 200, 80, -1, false},
             Case{"NaN length along", 0, 200, 80, kNaN, false},
             Case{"NaN element length", 0, 200, kNaN, 40, false},
             Case{"NaN end radius", 300, kNaN, 80, 40, false},
             Case{"S-curve with a NaN start radius", kNaN, -200, 80, 40, false},
         }) {
        // StartPoint takes the length along before the element length, the reverse of the order in
        // Case.
        const StartPointResult r = StartPoint(c.rs, c.re, c.l, c.L);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_TRUE(SamePoint(r.P, 1000, 2000)) << c.what;
        EXPECT_EQ(r.az, kAz0) << c.what;
        // NaN never equals itself, so a NaN start radius that was kept needs its own test.
        EXPECT_TRUE(r.R == c.rs || (std::isnan(r.R) && std::isnan(c.rs))) << c.what;
    }
}

// The outputs may be the very inputs.
TEST(ClothoidStartPoint, OutputsMayBeTheInputs) {
    CZCoordinate P(kP0);
    CZAzimuth az(kAz0);
    CZLength rs(400.0), L(kL);
    // P, az and rs are both read and overwritten, so a result must not be stored while the
    // matching input is still needed. L serves as element length and length along, which puts the
    // result at the end; it must match the StartPoint result without any tolerance.
    ASSERT_TRUE(CMathClothoid::Kleinpunkt(P, az, rs, 200.0, L, L, P, az, rs));
    const StartPointResult expected = StartPoint(400, 200, 80);
    EXPECT_TRUE(NearPoint(P, expected.P, 0.0));
    EXPECT_EQ(az.Double(), expected.az);
    EXPECT_EQ(rs.Double(), expected.R);
}

// Each record form equals the start-point form of the same element, for every shape type and
// both turning senses, at the start, the middle and the end.
TEST(ClothoidRecord, EqualsTheStartPointForm) {
    struct Radii {
        double rs, re;
        int type;
    };
    for (const Radii& r :
         {Radii{0, 200, 0}, Radii{0, -200, 0}, Radii{200, 0, 1}, Radii{-200, 0, 1}, Radii{400, 200, 2},
          Radii{-400, -200, 2}, Radii{200, 400, 3}, Radii{-200, -400, 3}}) {
        const CAxisComplexSpec spec = ClothoidRecord(r.rs, r.re);
        // Stops if the record has another type, since the comparisons below would then exercise a
        // different branch from the one intended.
        ASSERT_EQ(spec.m_ShapeType, r.type);
        for (const double l : {0.0, 40.0, 80.0}) {
            const StartPointResult expected = StartPoint(r.rs, r.re, l);
            ASSERT_TRUE(expected.ok);
            CAxisPointSpec out = Sentinel();
            // Records carry absolute lengths, here from 500 to 580, whereas the start-point form
            // counts from 0. The sentinel makes a member that was left unwritten show up in the
            // checks.
            CMathClothoid::Kleinpunkt(spec, 500.0 + l, &out);
            const std::string what =
                std::to_string(r.rs) + " / " + std::to_string(r.re) + " at " + std::to_string(l);
            EXPECT_EQ(out.m_Length.Double(), 500.0 + l) << what;
            EXPECT_TRUE(NearPoint(out.m_Coordinate, expected.P, kForms)) << what;
            EXPECT_NEAR(AngleDiff(out.m_Azimuth.Double(), expected.az), 0.0, kFormsAngle) << what;
            // Purely relative, so where the expected radius is 0 the record form must return
            // exactly 0.
            EXPECT_NEAR(out.m_Radius.Double(), expected.R, 1e-9 * std::fabs(expected.R)) << what;
        }
    }
    CAxisPointSpec out;
    CMathClothoid::Kleinpunkt(ClothoidRecord(200, 0), 580.0, &out);
    EXPECT_EQ(out.m_Radius.Double(), 0.0) << "into a straight: radius 0 at the end";
    CMathClothoid::Kleinpunkt(ClothoidRecord(0, 200), 540.0, &out);
    EXPECT_TRUE(NearPoint(out.m_Coordinate, 1012.4546, 2038.0069, kDigits4));
    EXPECT_NEAR(out.m_Azimuth.Double(), 0.35, kFormsAngle);
    EXPECT_NEAR(out.m_Radius.Double(), 400.0, 1e-9);
}

// Along every record the curvature changes linearly with the length, from 1/Rs at the start to
// 1/Re at the end, so radius times clothoid length is A^2 throughout.
TEST(ClothoidRecord, CurvatureRunsLinearlyBetweenTheEndRadii) {
    for (const auto& radii :
         {std::make_pair(0.0, 200.0), std::make_pair(-200.0, 0.0), std::make_pair(-400.0, -200.0),
          std::make_pair(200.0, 400.0), std::make_pair(0.0, -750.0)}) {
        const double rs = radii.first, re = radii.second;
        const CAxisComplexSpec spec = ClothoidRecord(rs, re);
        // Radius 0 means a straight, hence curvature 0; without this case the straight end would
        // divide by zero.
        const auto curvature = [&](double l) {
            CAxisPointSpec out;
            CMathClothoid::Kleinpunkt(spec, l, &out);
            return out.m_Radius.Double() == 0.0 ? 0.0 : 1.0 / out.m_Radius.Double();
        };
        // The end values are checked against the radii first, because the interpolation below
        // takes its ends from the same function and would accept any linear course.
        EXPECT_NEAR(curvature(500.0), rs == 0.0 ? 0.0 : 1.0 / rs, 1e-12) << rs << " / " << re;
        EXPECT_NEAR(curvature(580.0), re == 0.0 ? 0.0 : 1.0 / re, 1e-12) << rs << " / " << re;
        for (const double l : {507.0, 533.0, 561.5}) {
            // For 200 to 400 at 533 this gives 0.005 - 0.0025 * 33 / 80 = 0.00396875, a radius of
            // about 251.97.
            const double linear =
                curvature(500.0) + (curvature(580.0) - curvature(500.0)) * (l - 500.0) / 80.0;
            EXPECT_NEAR(curvature(l), linear, 1e-12) << rs << " / " << re << " at " << l;
        }
    }
}

TEST(ClothoidRecord, LengthAndOrigin) {
    EXPECT_NEAR(CMathClothoid::Length(ClothoidRecord(0, 200)).Double(), 80.0, 1e-12);
    EXPECT_NEAR(CMathClothoid::Length(ClothoidRecord(-200, 0)).Double(), 80.0, 1e-12);
    // Measured from the origin, the ends lie at 32000 / 400 = 80 m and 32000 / 200 = 160 m, and
    // the element is the 80 m between them.
    EXPECT_NEAR(CMathClothoid::Length(ClothoidRecord(400, 200)).Double(), 80.0, 1e-12);
    EXPECT_NEAR(CMathClothoid::Length(ClothoidRecord(200, 400)).Double(), 80.0, 1e-12);

    // Both builds (their line crossings differ) agree with one reference within half of 1e-9 m.
    const CZCoordinate shrinking = Probe::ClothoidOrigin(ClothoidRecord(400, 200));
    const CZCoordinate growing = Probe::ClothoidOrigin(ClothoidRecord(200, 400));
    EXPECT_TRUE(NearPoint(shrinking, 981.5107, 1922.2024, kDigits4));
    EXPECT_TRUE(NearPoint(growing, 1085.3067, 2134.0182, kDigits4));
    EXPECT_TRUE(NearPoint(shrinking, kShrinkingOrigin, 5e-10));
    EXPECT_TRUE(NearPoint(growing, kGrowingOrigin, 5e-10));

    // The origin is where the start-point form arrives when it walks back from P0 or runs on.
    CZCoordinate P;
    CZAzimuth az;
    CZLength R;
    // Walking backwards reverses the azimuth by pi and turns a right-hand curve into a left-hand
    // one, so the start radius becomes -400. The origin is then 80 m away.
    ASSERT_TRUE(CMathClothoid::Kleinpunkt(kP0, CZAzimuth(kAz0 + kPi), -400.0, 0.0, 80.0, 80.0, P, az, R));
    EXPECT_TRUE(NearPoint(shrinking, P, kForms));
    ASSERT_TRUE(CMathClothoid::Kleinpunkt(kP0, CZAzimuth(kAz0), 200.0, 0.0, 160.0, 160.0, P, az, R));
    EXPECT_TRUE(NearPoint(growing, P, kForms));
}

TEST(ClothoidRecord, LotWorkedCases) {
    const CAxisComplexSpec spec = ClothoidRecord(0, 200);
    CAxisPointSpec end, at540;
    CMathClothoid::Kleinpunkt(spec, 580.0, &end);
    CMathClothoid::Kleinpunkt(spec, 540.0, &at540);
    // A negative offset lies to the left of the direction of travel.
    const CZCoordinate left3 = Across(at540, -3.0);
    EXPECT_TRUE(NearPoint(left3, 1009.6365, 2039.0356, kDigits4));

    // The search stops once the point is at most 0.0004 m along the tangent: 3 m outside the
    // curve that leaves the foot 0.00026 m past the point at 540.
    struct Case {
        const char* what;
        CZCoordinate p;
        TPointMathResult::Type result;
        double length, radius;
    };
    for (const Case& c : {
             // Off the ends the result code tells which side was missed, and the output holds the
             // nearer end point, with its length and radius, rather than a foot on the extended
             // tangent.
             Case{"10 m behind the start", Along(kP0, kAz0 + kPi, 10), TPointMathResult::BeforeStart, 500, 0},
             Case{"10 m beyond the end", Along(end.m_Coordinate, end.m_Azimuth.Double(), 10),
                  TPointMathResult::BeyondEnd, 580, 200},
             Case{"3 m left of 540", left3, TPointMathResult::OnElement, 540.00026, 399.997},
         }) {
        CAxisPointSpec out = Sentinel();
        EXPECT_EQ(CMathClothoid::Lot(spec, c.p, &out), c.result) << c.what;
        EXPECT_NEAR(out.m_Length.Double(), c.length, 5e-6) << c.what;
        EXPECT_NEAR(out.m_Radius.Double(), c.radius, 5e-4) << c.what;
    }
    CAxisPointSpec out;
    EXPECT_EQ(CMathClothoid::Lot(spec, Across(at540, -2500.0), &out), TPointMathResult::NoResult)
        << "2500 m aside";
}

// Past an end by less than the 0.0005 m slack the search still runs, but it cannot leave the
// 0.0001 m inset, so between 0.0004 and 0.0005 m it gives up after its 3000 steps.
TEST(ClothoidRecord, LotNearTheEnds) {
    const CAxisComplexSpec spec = ClothoidRecord(0, 200);
    CAxisPointSpec start, end;
    CMathClothoid::Kleinpunkt(spec, 500.0, &start);
    CMathClothoid::Kleinpunkt(spec, 580.0, &end);

    struct Case {
        double past;
        TPointMathResult::Type atEnd, atStart;
    };
    for (const Case& c : {
             // Seen from the inset position 579.9999, a point 0.0002 m past the end is 0.0003 m
             // ahead and meets the 0.0004 m stop; one 0.00045 m past is 0.00055 m ahead and does
             // not. At 0.0006 m the slack is exceeded and the end code is returned.
             Case{0.0002, TPointMathResult::OnElement, TPointMathResult::OnElement},
             Case{0.00045, TPointMathResult::NoResult, TPointMathResult::NoResult},
             Case{0.0006, TPointMathResult::BeyondEnd, TPointMathResult::BeforeStart},
         }) {
        CAxisPointSpec out;
        const CZCoordinate beyond = Along(end.m_Coordinate, end.m_Azimuth.Double(), c.past);
        EXPECT_EQ(CMathClothoid::Lot(spec, beyond, &out), c.atEnd) << c.past << " beyond the end";
        // Even without a result the output has been written: it keeps the last search position,
        // held at the inset. Callers must go by the result code, not by the output.
        if (c.atEnd == TPointMathResult::NoResult) {
            EXPECT_NEAR(out.m_Length.Double(), 580.0 - 0.0001, 1e-12);
        }
        const CZCoordinate before = Along(start.m_Coordinate, start.m_Azimuth.Double() + kPi, c.past);
        EXPECT_EQ(CMathClothoid::Lot(spec, before, &out), c.atStart) << c.past << " before the start";
        if (c.atStart == TPointMathResult::NoResult) {
            EXPECT_NEAR(out.m_Length.Double(), 500.0 + 0.0001, 1e-12);
        }
    }

    int steps = 0;
    CAxisPointSpec out;
    const CZCoordinate stuck = Along(end.m_Coordinate, end.m_Azimuth.Double(), 0.00045);
    // Runs the search directly because Lot does not report its step count. The count shows that it
    // ended at the step limit and not through an earlier exit.
    EXPECT_EQ(Probe::ClothoidIterate(spec, 580.00045, stuck, &out, &steps), TPointMathResult::NoResult);
    EXPECT_EQ(steps, 3000);
    EXPECT_NEAR(out.m_Length.Double(), 580.0 - 0.0001, 1e-12);
}

// Shape types outside 0 to 3 (radii of opposite signs never get one): nothing written, no foot,
// no length.
TEST(ClothoidRecord, UnknownShapeTypesWriteNothing) {
    for (const int type : {4, -1}) {
        // The rest of the record stays valid, so the type alone must cause the refusal.
        const CAxisComplexSpec spec = WithType(ClothoidRecord(0, 200), type);
        CAxisPointSpec out = Sentinel();
        CMathClothoid::Kleinpunkt(spec, 540.0, &out);
        // The point lies close to the element, so distance cannot explain the missing foot. The
        // same output went through both calls, and the sentinel checks below therefore cover both.
        EXPECT_EQ(CMathClothoid::Lot(spec, CZCoordinate(1010, 2040), &out), TPointMathResult::NoResult)
            << type;
        EXPECT_TRUE(SamePoint(out.m_Coordinate, -555.0, -666.0)) << type;
        EXPECT_EQ(out.m_Length.Double(), -777.0) << type;
        EXPECT_EQ(CMathClothoid::Length(spec).Double(), 0.0) << type;
    }
}
