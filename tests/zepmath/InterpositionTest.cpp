// One process holds both the alignment geometry library and the calculation library with its own
// build of the same sources. Each library must keep its own answers, whichever is loaded first:
// the two builds differ in the four-point line intersection, the end slack of left-hand arcs, the
// tangent slack of vertical curves and the inversion of steep curves in the stationing map. The
// executable is linked twice, once in each order, and checks which order it got.

#include "CrossingLines.h"
#include "StngMapTestSupport.h"
#include "VariantProbe.h"
#include "zepmath.h"

#include <gtest/gtest.h>

#include <link.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zeplib;
using ORX::Calculations::VariantProbe;

namespace {

int CollectObject(dl_phdr_info* info, size_t, void* data) {
    static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name != nullptr ? info->dlpi_name
                                                                                       : "");
    return 0;
}

// The position of the shared object in the order of loading, or -1.
int LoadPosition(const std::string& name) {
    std::vector<std::string> objects;
    dl_iterate_phdr(CollectObject, &objects);
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::string& path = objects[i];
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The arc from (0, 0) to (10, 0) with R = -13 runs anticlockwise about (5, 12); at its end the
// direction of travel is (12, 5) / 13.
const double kArc13 = 13.0 * 2.0 * std::atan(5.0 / 12.0);

} // namespace

TEST(Interposition, LoadOrderIsTheOneLinked) {
    const int zepmath = LoadPosition("libzepmath.so");
    const int calculations = LoadPosition("libcalculations.so");
    ASSERT_GE(zepmath, 0);
    ASSERT_GE(calculations, 0);
#if ZEPMATH_LOADED_FIRST
    EXPECT_LT(zepmath, calculations);
#else
    EXPECT_LT(calculations, zepmath);
#endif
}

TEST(Interposition, NearlyParallelLinesKeepEachLibrarysAnswer) {
    CZCoordinate out(-1, -1);
    EXPECT_EQ(CMathLine::IntLineLine(CZCoordinate(0, 0), CZCoordinate(1.1, 0.3), CZCoordinate(1, 0),
                                     CZCoordinate(12, 3), &out),
              TIntersectionResult::NoIntersection);
    EXPECT_TRUE(out == CZCoordinate(-1, -1));

    double x = -1, y = -1;
    EXPECT_EQ(VariantProbe::intLineLine(0, 0, 1.1, 0.3, 1, 0, 12, 3, x, y),
              TIntersectionResult::OneIntersection);
    EXPECT_GT(std::hypot(x, y), 1e12) << "the determinant 4.44e-16 puts the crossing far away";
}

TEST(Interposition, BothLineIntersectionsAgreeOnCrossingLines) {
    for (const zepmath_test::CrossingLines& c : zepmath_test::CrossingLineTable()) {
        CZCoordinate out;
        ASSERT_EQ(CMathLine::IntLineLine(CZCoordinate(c.ax, c.ay), CZCoordinate(c.bx, c.by),
                                         CZCoordinate(c.cx, c.cy), CZCoordinate(c.dx, c.dy), &out),
                  TIntersectionResult::OneIntersection)
            << c.what;
        double x = 0, y = 0;
        ASSERT_EQ(VariantProbe::intLineLine(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy, x, y),
                  TIntersectionResult::OneIntersection)
            << c.what;
        EXPECT_NEAR(out.East().Double(), x, 1e-9) << c.what;
        EXPECT_NEAR(out.North().Double(), y, 1e-9) << c.what;
    }
}

TEST(Interposition, LeftHandArcEndKeepsEachLibrarysAnswer) {
    struct Case {
        const char* what;
        double R, px, py;
        TPointMathResult::Type geometry, calculations;
    };
    for (const Case& c : {
             Case{"0.4 mm beyond the end", -13, 10 + 0.0004 * 12 / 13, 0.0004 * 5 / 13,
                  TPointMathResult::BeyondEnd, TPointMathResult::OnElement},
             Case{"0.6 mm beyond the end", -13, 10 + 0.0006 * 12 / 13, 0.0006 * 5 / 13,
                  TPointMathResult::BeyondEnd, TPointMathResult::BeyondEnd},
             Case{"mirrored, 0.4 mm beyond the end", 13, 10 + 0.0004 * 12 / 13, -0.0004 * 5 / 13,
                  TPointMathResult::BeyondEnd, TPointMathResult::BeyondEnd},
         }) {
        CAxisPointSpec foot;
        EXPECT_EQ(
            CMathCircle::Lot(CZCoordinate(0, 0), CZCoordinate(10, 0), c.R, CZCoordinate(c.px, c.py), &foot),
            c.geometry)
            << c.what;
        EXPECT_NEAR(foot.m_Length.Double(), kArc13, 1e-12) << c.what;
        double length = 0;
        EXPECT_EQ(VariantProbe::circleLot(0, 0, 10, 0, c.R, c.px, c.py, length), c.calculations) << c.what;
        EXPECT_NEAR(length, c.calculations == TPointMathResult::OnElement ? kArc13 + 0.0004 : kArc13, 1e-8)
            << c.what;
    }
    EXPECT_NEAR(kArc13, 10.2646, 5e-5);
}

// The crest through (0, 0), (100, 2), (200, 0) with R = 1000 starts at 80.0039988.
TEST(Interposition, VerticalCurveTangentSlackKeepsEachLibrarysAnswer) {
    const CZCoordinate P0(0, 0), P1(100, 2), P2(200, 0);
    CZCoordinate t1, t2, centre;
    CZLength length;
    ASSERT_TRUE(CMathLongProfCurve::calcPIPointsAndLengthOfCircle(P0, P1, P2, 1000, t1, t2, length, centre));
    struct Case {
        const char* what;
        double beyond;
        bool geometry, calculations;
    };
    for (const Case& c : {
             Case{"at the tangent point", 0.0, true, true},
             Case{"1e-6 m before it", 1e-6, false, true},
             Case{"2e-4 m before it", 2e-4, false, false},
         }) {
        const double stationing = t1.East().Double() - c.beyond;
        CZLength height(-1.0);
        CZSlope slope;
        EXPECT_EQ(
            CMathLongProfCurve::calcSlopeAndLengthOfCircleAt(P0, P1, P2, 1000, stationing, height, slope),
            c.geometry)
            << c.what;
        double probed = -1.0;
        EXPECT_EQ(VariantProbe::circleHeightAt(0, 0, 100, 2, 200, 0, 1000, stationing, probed),
                  c.calculations)
            << c.what;
        if (c.calculations) {
            EXPECT_NEAR(probed, 1.60007998, 1e-7) << c.what;
        } else {
            EXPECT_EQ(probed, -1.0) << c.what;
        }
    }
}

// The circle through (0, 0), (100, 200), (200, 0) with R = 100 as one curved element: 1 m of
// tunnel metre past its start is 11.008959 in stationing, which only the slope-scaled correction
// of the calculation library finds.
TEST(Interposition, SteepCurveInversionKeepsEachLibrarysAnswer) {
    zepmath_test::VectorElements map;
    const CStngMapCurved3DDef curve =
        zepmath_test::CurveDefinition({0, 0}, {100, 200}, {200, 0}, {false, 100});
    CZCoordinate t1, t2;
    double length = 0;
    ASSERT_TRUE(zepmath_test::CurveExtent(curve, t1, t2, length));
    map.AddCurve(t1.East().Double(), t2.East().Double(), length, curve);

    double S = -1.0;
    EXPECT_FALSE(CMathStngMap2D3D::get2DStngFrom3DTM(&map, t1.East().Double(), 0, true, 1.0, S));
    EXPECT_EQ(S, -1.0);

    double probed = -1.0;
    EXPECT_TRUE(VariantProbe::curveStationing3dTo2d(0, 0, 100, 200, 200, 0, 100, 1.0, probed));
    EXPECT_NEAR(probed, 11.008959, 1e-4);
}
