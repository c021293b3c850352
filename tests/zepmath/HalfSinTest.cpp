// The half-sine transition.

#include "TransitionTestSupport.h"

using namespace zeplib;
using namespace zepmath_test;

namespace {

// The worked element: from the straight end (0, 0), heading east, 100 m into the arc of radius
// 500; the end point is the exact end of that curve. Lengths 1000 to 1100.
CAxisComplexSpec Worked(double R = 500.0) {
    return Record(0.0, 1100.0, R, CZCoordinate(99.909367, R > 0 ? -2.971385 : 2.971385), 1000.0, 0.0,
                  CZCoordinate(0, 0));
}

// The tangent angle theta(s) = b (s - sin(a s) / a) of the element with a = pi / L, b = 1 / (2R).
double Theta(double L, double R, double s) {
    const double a = kPi / L, b = 1.0 / (2.0 * R);
    return b * (s - std::sin(a * s) / a);
}

} // namespace

TEST(HalfSin, Constants) {
    double a = 0, b = 0;
    Probe::HalfSinConstants(Worked(), &a, &b);
    EXPECT_NEAR(a, kPi / 100, 1e-17);
    EXPECT_EQ(b, 0.001);

    // Shape type 1 takes the radius of its start, the arc end.
    const CAxisComplexSpec arcFirst =
        Record(0.0, 1250.0, 0.0, CZCoordinate(0, 0), 1000.0, -250.0, CZCoordinate(9, 9));
    ASSERT_EQ(arcFirst.m_ShapeType, 1);
    Probe::HalfSinConstants(arcFirst, &a, &b);
    EXPECT_NEAR(a, kPi / 250, 1e-17);
    EXPECT_EQ(b, -0.002);

    CAxisComplexSpec degenerate = Worked();
    degenerate.m_EndPoint.m_Length = 1000.0;
    degenerate.m_EndPoint.m_Radius = 0.0;
    Probe::HalfSinConstants(degenerate, &a, &b);
    EXPECT_EQ(a, std::numeric_limits<double>::max());
    EXPECT_EQ(b, std::numeric_limits<double>::max());
    Probe::HalfSinConstants(Worked(), nullptr, nullptr);
}

TEST(HalfSin, SeriesWorkedValues) {
    const double a = kPi / 100, b = 0.001;
    EXPECT_NEAR(Probe::HalfSinDX(a, b, 10), 9.999999981, kDigits9);
    EXPECT_NEAR(Probe::HalfSinDX(a, b, 100), 99.909324221, kDigits9);
    EXPECT_NEAR(Probe::HalfSinSigma(a, b, 100), 0.029735763, kDigits9);
    EXPECT_EQ(Probe::HalfSinSigma(a, b, 0), 0.0);
    EXPECT_NEAR(Probe::HalfSinDY(a, b, 10), 0.000409883, kDigits9);
    EXPECT_NEAR(Probe::HalfSinDY(a, b, 100), 2.971384141, kDigits9);
    EXPECT_NEAR(Probe::HalfSinDY(kPi / 250, 0.002, 100), 1.248398413, kDigits9);
    EXPECT_TRUE(
        SamePoint(Probe::HalfSinLocal(a, b, 10), Probe::HalfSinDX(a, b, 10), Probe::HalfSinDY(a, b, 10)));
}

// The ordinate starts at 0 on the straight and follows the integral of sin(theta) within 1e-6 m
// over the first 100 m, for a gentle and a sharp element.
TEST(HalfSin, OrdinateStartsOnTheStraightAndFollowsTheIntegral) {
    struct Element {
        double L, R;
    };
    for (const Element& e : {Element{100, 500}, Element{250, 250}}) {
        const double a = kPi / e.L, b = 1.0 / (2.0 * e.R);
        EXPECT_EQ(Probe::HalfSinDY(a, b, 0), 0.0) << e.L << " / " << e.R;
        EXPECT_EQ(Probe::HalfSinDX(a, b, 0), 0.0) << e.L << " / " << e.R;
        for (const double s : {5.0, 10.0, 25.0, 50.0, 75.0, 100.0}) {
            const double y = Simpson([&](double v) { return std::sin(Theta(e.L, e.R, v)); }, 0.0, s);
            EXPECT_NEAR(Probe::HalfSinDY(a, b, s), y, 1e-6) << e.L << " / " << e.R << " at " << s;
            EXPECT_NEAR(Probe::HalfSinDY(a, -b, s), -y, 1e-6)
                << "left-hand, " << e.L << " / " << e.R << " at " << s;
        }
    }
}

// The tangent by the forward difference lies within a few microradians of theta(s + 0.0005).
TEST(HalfSin, TangentByForwardDifference) {
    const double a = kPi / 100, b = 0.001;
    for (const double s : {0.0, 30.0, 99.0}) {
        EXPECT_NEAR(AngleDiff(Probe::HalfSinTau(a, b, s), Theta(100, 500, s + 0.0005)), 0.0, 2e-6) << s;
    }
    EXPECT_NEAR(Probe::HalfSinTau(a, -b, 30.0), 2 * kPi - Theta(100, 500, 30.0005), 2e-6)
        << "left-hand, folded";
}

TEST(HalfSin, KleinpunktOnTheWorkedElement) {
    struct Case {
        const char* what;
        double s, x, y, tolerance;
    };
    for (const Case& c : {
             Case{"the straight end is the start point", 1000, 0, 0, 1e-12},
             Case{"half way", 1050, 49.998754, -0.236597, kDigits6},
             Case{"the arc end", 1100, 99.909335, -2.971012, kDigits6},
         }) {
        for (const double R : {500.0, -500.0}) {
            CAxisPointSpec out = Sentinel();
            CMathHalfSin::Kleinpunkt(Worked(R), c.s, &out);
            const double sign = R > 0 ? 1.0 : -1.0;
            EXPECT_TRUE(NearPoint(out.m_Coordinate, c.x, sign * c.y, c.tolerance)) << c.what << ", R " << R;
            EXPECT_EQ(out.m_Length.Double(), c.s) << c.what;
            EXPECT_EQ(out.m_Radius.Double(), -999.0) << c.what << ": the radius is not written";
        }
    }
    CAxisPointSpec middle;
    CMathHalfSin::Kleinpunkt(Worked(), 1050.0, &middle);
    EXPECT_NEAR(middle.m_Azimuth.Double(), 1.588962, kDigits6);
    CMathHalfSin::Kleinpunkt(Worked(-500.0), 1050.0, &middle);
    EXPECT_NEAR(middle.m_Azimuth.Double(), kPi - 1.588962, kDigits6) << "mirrored about the east axis";

    // The chord angle takes only the first term of the ordinate, so the far end misses C_hi by
    // a few tenths of a millimetre.
    CAxisPointSpec end;
    CMathHalfSin::Kleinpunkt(Worked(), 1100.0, &end);
    EXPECT_NEAR((end.m_Coordinate - Worked().m_EndPoint.m_Coordinate).Length().Double(), 0.00037, 1e-5);
}

// Run from the arc end to the straight (shape type 1), the curve passes the same points with
// the opposite azimuths.
TEST(HalfSin, ReversedElementRetracesTheCurve) {
    const CAxisComplexSpec forwards = Worked();
    const CAxisComplexSpec backwards =
        Record(0.0, 1100.0, 0.0, CZCoordinate(0, 0), 1000.0, -500.0, forwards.m_EndPoint.m_Coordinate);
    ASSERT_EQ(backwards.m_ShapeType, 1);
    for (const double s : {1000.0, 1030.0, 1100.0}) {
        CAxisPointSpec f, b;
        CMathHalfSin::Kleinpunkt(forwards, s, &f);
        CMathHalfSin::Kleinpunkt(backwards, 2100.0 - s, &b);
        EXPECT_TRUE(NearPoint(b.m_Coordinate, f.m_Coordinate, 1e-9)) << s;
    }
    // The tangent is a forward difference in the local frame of either end: at the same point
    // the two directions differ by a few microradians from exactly opposite.
    CAxisPointSpec f, b;
    CMathHalfSin::Kleinpunkt(forwards, 1030.0, &f);
    CMathHalfSin::Kleinpunkt(backwards, 1070.0, &b);
    EXPECT_NEAR(std::cos(b.m_Azimuth.Double() - f.m_Azimuth.Double()), -1.0, 1e-10);
}

TEST(HalfSin, LotWorkedCases) {
    const CAxisComplexSpec spec = Worked();
    CAxisPointSpec at30, start, end;
    CMathHalfSin::Kleinpunkt(spec, 1030.0, &at30);
    CMathHalfSin::Kleinpunkt(spec, 1000.0, &start);
    CMathHalfSin::Kleinpunkt(spec, 1100.0, &end);

    struct Case {
        const char* what;
        CZCoordinate p;
        TPointMathResult::Type result;
        double length, tolerance;
    };
    for (const Case& c : {
             Case{"5 m right at 30 m", Across(at30, 5), TPointMathResult::OnElement, 1030, 0.0004},
             Case{"5 m left at 30 m", Across(at30, -5), TPointMathResult::OnElement, 1030, 0.0004},
             Case{"5 m before the straight end", Along(start.m_Coordinate, start.m_Azimuth.Double() + kPi, 5),
                  TPointMathResult::BeforeStart, 1000, 0},
             Case{"10 m beyond the arc end", Along(end.m_Coordinate, end.m_Azimuth.Double(), 10),
                  TPointMathResult::BeyondEnd, 1100, 0},
         }) {
        CAxisPointSpec out = Sentinel();
        EXPECT_EQ(CMathHalfSin::Lot(spec, c.p, &out), c.result) << c.what;
        EXPECT_NEAR(out.m_Length.Double(), c.length, c.tolerance) << c.what;
        EXPECT_EQ(out.m_Radius.Double(), -999.0) << c.what << ": the radius is not written";
    }
}

// Shape types 2 and 3 are not half-sines: nothing written, no foot.
TEST(HalfSin, UnhandledShapeTypesWriteNothing) {
    for (const int type : {2, 3, -1, 7}) {
        const CAxisComplexSpec spec = WithType(Worked(), type);
        CAxisPointSpec out = Sentinel();
        CMathHalfSin::Kleinpunkt(spec, 1040.0, &out);
        EXPECT_EQ(CMathHalfSin::Lot(spec, CZCoordinate(40, -2), &out), TPointMathResult::NoResult) << type;
        EXPECT_TRUE(SamePoint(out.m_Coordinate, -555.0, -666.0)) << type;
        EXPECT_EQ(out.m_Length.Double(), -777.0) << type;
    }
}

TEST(HalfSin, TauNeuClosedForm) {
    const double s = 30.0, L = 100.0;
    EXPECT_NEAR(Probe::HalfSinTauNeu(Worked(), s),
                (s * s / L + (L / (kPi * kPi)) * (std::cos(kPi * s / L) - 1.0)) / 500.0, kClose);
    CAxisComplexSpec straight = Worked();
    straight.m_EndPoint.m_Radius = 0.0;
    EXPECT_EQ(Probe::HalfSinTauNeu(straight, s), kPi / 2);
}
