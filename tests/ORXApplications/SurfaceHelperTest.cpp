// The surface grid: equal division and fixed spacing over four corners, the serpentine order, and
// steps that could never end a pass.

#include "ORX_SurfaceHelper.h"

#include "PlatformTest.h"

#include "HalAssert.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

using ORXApplications::CSurfaceHelper;
using zeplib::CZ3DCoordinate;

namespace app_test {
namespace {

constexpr double kExact = 1e-9;

struct P {
    double e, n, h;
};

class SurfaceHelperTest : public PLT::test::PlatformTest {
protected:
    // Corners 0 to 3; the area's first line runs from corner 0 to corner 1.
    void corners(const P& c0, const P& c1, const P& c2, const P& c3) {
        const P all[] = {c0, c1, c2, c3};
        for (int i = 0; i < 4; ++i) {
            m_helper.setCorner(i, CZ3DCoordinate(all[i].e, all[i].n, all[i].h));
        }
    }
    // A rectangle in the plane height 0: corner 0 at the origin, corner 1 `width` east, the side
    // edges `depth` north.
    void rectangle(double width, double depth) {
        corners({0, 0, 0}, {width, 0, 0}, {width, depth, 0}, {0, depth, 0});
    }
    // Every point of a pass of equal division (grid) or fixed spacing (spaced), bounded so that a
    // pass that never ends fails instead of hanging.
    std::vector<P> pass(bool spaced) {
        std::vector<P> points;
        while (points.size() < 10000 && (spaced ? m_helper.nextSpacedPoint() : m_helper.nextGridPoint())) {
            const CZ3DCoordinate& c = m_helper.getCurrentPoint();
            points.push_back({c.East().Double(), c.North().Double(), c.Elevation().Double()});
        }
        return points;
    }
    static void expectAt(const P& actual, const P& expected, const char* what) {
        EXPECT_NEAR(actual.e, expected.e, kExact) << what;
        EXPECT_NEAR(actual.n, expected.n, kExact) << what;
        EXPECT_NEAR(actual.h, expected.h, kExact) << what;
    }

    CSurfaceHelper m_helper;
};

TEST_F(SurfaceHelperTest, EqualDivisionWalksFiveLinesOfElevenPointsInSerpentineOrder) {
    rectangle(10.0, 4.0);
    m_helper.setSteps(1.0, 1.0);
    m_helper.startGrid();
    EXPECT_EQ(m_helper.getLineCount(), 4);
    const std::vector<P> points = pass(false);
    ASSERT_EQ(points.size(), 55u);
    expectAt(points[0], {0, 0, 0}, "first point: corner 0");
    expectAt(points[10], {10, 0, 0}, "eleventh: corner 1");
    expectAt(points[11], {10, 1, 0}, "twelfth: on the 1-2 edge, one from corner 1");
    expectAt(points[21], {0, 1, 0}, "end of the second line, on the 0-3 edge");
    expectAt(points[22], {0, 2, 0}, "third line starts on the 0-3 edge again");
    expectAt(points[54], {10, 4, 0}, "last point: corner 2");
    EXPECT_FALSE(m_helper.nextGridPoint()) << "the pass is over";
    EXPECT_EQ(m_helper.countGridPoints(), 55);
}

TEST_F(SurfaceHelperTest, LineCountRoundsTheMeanSideEdgeAndAnExactHalfDown) {
    struct Case {
        double depth0, depth1, across;
        int lines;
    };
    const Case cases[] = {{4.5, 4.5, 1.0, 4}, {4.6, 4.6, 1.0, 5}, {4.0, 5.0, 1.0, 4},
                          {4.0, 6.0, 2.0, 2}, {3.0, 3.0, 2.0, 1}, {5.0, 5.0, 2.0, 2}};
    for (const Case& c : cases) {
        corners({0, 0, 0}, {10, 0, 0}, {10, c.depth1, 0}, {0, c.depth0, 0});
        m_helper.setSteps(1.0, c.across);
        m_helper.startGrid();
        EXPECT_EQ(m_helper.getLineCount(), c.lines) << c.depth0 << " " << c.depth1 << " / " << c.across;
    }
}

TEST_F(SurfaceHelperTest, AllCornersEqualGiveOnePointThenFalse) {
    const P c{5, 5, 5};
    corners(c, c, c, c);
    m_helper.setSteps(1.0, 1.0);
    m_helper.startGrid();
    EXPECT_EQ(m_helper.getLineCount(), 0);
    const std::vector<P> points = pass(false);
    ASSERT_EQ(points.size(), 1u);
    expectAt(points[0], c, "the corner");
}

TEST_F(SurfaceHelperTest, FixedSpacingPutsLinesAtTheStepAlongEachEdgeThenOneAtTheLastCorners) {
    rectangle(4.0, 4.5);
    m_helper.setSteps(2.0, 2.0);
    m_helper.startGrid();
    const std::vector<P> points = pass(true);
    // Lines at 0, 2 and 4 along the edges, then at corners 3 and 2; three points a line (0, 2, 4
    // along, the last one exactly on the line's end), alternating direction.
    const std::vector<P> expected = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 2, 0},   {2, 2, 0},   {0, 2, 0},
                                     {0, 4, 0}, {2, 4, 0}, {4, 4, 0}, {4, 4.5, 0}, {2, 4.5, 0}, {0, 4.5, 0}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        expectAt(points[i], expected[i], ("point " + std::to_string(i)).c_str());
    }
    EXPECT_FALSE(m_helper.nextSpacedPoint());
}

TEST_F(SurfaceHelperTest, FixedSpacingEndsEachLineExactlyOnItsEnd) {
    // A skewed area: side edges of different lengths and a line not a multiple of the step.
    corners({0, 0, 0}, {3.5, 0, 1}, {4, 3, 1}, {0, 2, 0});
    m_helper.setSteps(1.0, 1.5);
    m_helper.startGrid();
    const std::vector<P> points = pass(true);
    ASSERT_FALSE(points.empty());
    ASSERT_LT(points.size(), 10000u);
    expectAt(points[4], {3.5, 0, 1}, "the first line ends on corner 1");
    const P& last = points.back();
    expectAt(last, {0, 2, 0}, "the last line ends on corner 3 (it runs from corner 2)");
}

TEST_F(SurfaceHelperTest, StepsThatCannotEndAPassLeaveTheHelperNotReady) {
    struct Case {
        const char* what;
        double along, across;
        bool grid, spaced; // whether each pass has points
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"along step 0", 0.0, 1.0, false, false},   {"negative along step", -1.0, 1.0, false, false},
        {"along step NaN", nan, 1.0, false, false}, {"infinite along step", inf, 1.0, false, false},
        {"across step 0", 1.0, 0.0, true, false},   {"negative across step", 1.0, -2.0, true, false},
        {"across step NaN", 1.0, nan, true, false}, {"infinite across step", 1.0, inf, true, false},
        {"good steps", 1.0, 1.0, true, true},
    };
    for (const Case& c : cases) {
        for (bool spaced : {false, true}) {
            rectangle(10.0, 4.0);
            m_helper.setSteps(c.along, c.across);
            m_helper.startGrid();
            const std::vector<P> points = pass(spaced);
            EXPECT_LT(points.size(), 10000u) << c.what << " ended";
            EXPECT_EQ(!points.empty(), spaced ? c.spaced : c.grid)
                << c.what << (spaced ? " spaced" : " grid");
        }
    }
}

TEST_F(SurfaceHelperTest, EqualDivisionKeepsTheUndividedCountForANearZeroAcrossStep) {
    rectangle(2.0, 3.0);
    m_helper.setSteps(1.0, 1e-9);
    m_helper.startGrid();
    // The side edge of 3 counts as 3 lines; the step is reported.
    EXPECT_EQ(m_helper.getLineCount(), 3);
    EXPECT_EQ(pass(false).size(), 4u * 3u);
    ASSERT_FALSE(PLT::Assertions::all().empty());
    EXPECT_EQ(PLT::Assertions::all().front().expression, "fabs(dDistDelta)>1.192092896e-07F");
}

TEST_F(SurfaceHelperTest, ChangingACornerOrAStepNeedsANewStart) {
    rectangle(10.0, 4.0);
    m_helper.setSteps(1.0, 1.0);
    EXPECT_FALSE(m_helper.nextGridPoint()) << "never started";
    m_helper.startGrid();
    ASSERT_TRUE(m_helper.nextGridPoint());
    m_helper.setCorner(2, CZ3DCoordinate(10.0, 5.0, 0.0));
    EXPECT_FALSE(m_helper.nextGridPoint());
    EXPECT_FALSE(m_helper.nextSpacedPoint());
    m_helper.startGrid();
    ASSERT_TRUE(m_helper.nextSpacedPoint());
    m_helper.setSteps(1.0, 1.0);
    EXPECT_FALSE(m_helper.nextSpacedPoint());
}

} // namespace
} // namespace app_test
