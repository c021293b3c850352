// The profile contour's queries: the foot with its signed distance and unrolled length, the point
// at an unrolled length, the point moved along the normal (bisectors at the vertices), and the
// crossings with a line.

#include "alignment/ProfileContour.h"
#include "profiles/ThProfileDefinitionImpl.h"

#include "CalculationsTestSupport.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ORX::Calculations;
using calculations_test::Outline;
using calculations_test::ProfilePtr;
using calculations_test::UnitSquare;

namespace {

constexpr double kClose = 1e-12;
const double kHalfRoot2 = std::sqrt(0.5);

const CProfileContour& ContourOf(const ProfilePtr& profile) {
    return ThProfileDefinitionAccess::impl(*profile)->contour();
}

ORXApplications::CTunnelPoint Query(double x, double y) {
    ORXApplications::CTunnelPoint tp;
    tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(x, y);
    return tp;
}

::testing::AssertionResult Near(const zeplib::CZCoordinate& c, double x, double y,
                                double tolerance = kClose) {
    if (std::fabs(c.X().Double() - x) <= tolerance && std::fabs(c.Y().Double() - y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << c.X().Double() << ", " << c.Y().Double() << ") is not (" << x << ", " << y << ")";
}

struct ProjectionCase {
    double x, y;
    double distance;      // positive outside
    double footX, footY;  // the foot replaces the query point
    double stationing[2]; // on the clockwise and on the anticlockwise square
};

// On the unit square; the last four feet are clamped to a segment end, the first two of them with
// the query on the tangent through that end.
const ProjectionCase kSquareCases[] = {
    {0.5, 1.5, 0.5, 0.5, 1.0, {1.5, 2.5}},          {0.5, 0.75, -0.25, 0.5, 1.0, {1.5, 2.5}},
    {0.2, 0.5, -0.2, 0.0, 0.5, {0.5, 3.5}},         {1.5, 1.0, 0.5, 1.0, 1.0, {2.0, 2.0}},
    {0.0, -0.5, 0.5, 0.0, 0.0, {0.0, 0.0}},         {1.5, 1.5, kHalfRoot2, 1.0, 1.0, {2.0, 2.0}},
    {-0.5, -0.5, kHalfRoot2, 0.0, 0.0, {0.0, 0.0}},
};

TEST(ProfileContourQueries, ProjectionIsPositiveOutsideOnBothOrientations) {
    for (const bool clockwise : {true, false}) {
        const ProfilePtr square = UnitSquare(clockwise);
        const CProfileContour& contour = ContourOf(square);
        ASSERT_EQ(contour.isClockwise(), clockwise);
        for (const ProjectionCase& c : kSquareCases) {
            SCOPED_TRACE(testing::Message()
                         << (clockwise ? "clockwise " : "anticlockwise ") << c.x << ", " << c.y);
            ORXApplications::CTunnelPoint tp = Query(c.x, c.y);
            ASSERT_TRUE(contour.projectPoint(tp));
            EXPECT_NEAR(tp.getProfileDistance(), c.distance, kClose);
            EXPECT_TRUE(Near(tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate, c.footX, c.footY));
            const double stationing = c.stationing[clockwise ? 0 : 1];
            EXPECT_NEAR(tp.getStationing(), stationing, kClose);
            EXPECT_NEAR(tp.m_DeroledDistance.Double(), stationing, kClose);
            EXPECT_TRUE(tp.isProfileValid());
            EXPECT_TRUE(tp.isAxisValid());
        }
    }
}

TEST(ProfileContourQueries, ClampedFootOnTheTangentTakesTheSideOfTheMeetingSegment) {
    // On the clockwise square (1.5, 1) lies on the tangent of the top side beyond its end and
    // (0, -0.5) on that of the left side before the start point: both outside, like on the
    // anticlockwise square, the second through the closing segment.
    const ProfilePtr square = UnitSquare(true);
    for (const auto& q : {std::vector<double>{1.5, 1.0}, std::vector<double>{0.0, -0.5},
                          std::vector<double>{1.0, 1.5}, std::vector<double>{-0.5, 0.0}}) {
        ORXApplications::CTunnelPoint tp = Query(q[0], q[1]);
        ASSERT_TRUE(ContourOf(square).projectPoint(tp));
        EXPECT_NEAR(tp.getProfileDistance(), 0.5, kClose) << q[0] << ", " << q[1];
    }
    // An open chain has free ends: beyond the end of its last segment the segment's own side
    // counts (0 as the right).
    const ProfilePtr open(new ThProfileDefinition());
    open->addSegmentStraight(0, 0, 0, 1);
    open->addSegmentStraight(0, 1, 1, 1);
    ORXApplications::CTunnelPoint tp = Query(1.5, 1.0);
    ASSERT_TRUE(ContourOf(open).projectPoint(tp));
    EXPECT_NEAR(std::fabs(tp.getProfileDistance()), 0.5, kClose);
}

TEST(ProfileContourQueries, QueriesFailOnContoursOfFewerThanTwoElements) {
    const ProfilePtr empty(new ThProfileDefinition());
    const CProfileContour& contour = ContourOf(empty);
    ORXApplications::CTunnelPoint tp = Query(0.5, 0.5);
    tp.m_AxisPoint.m_AxisPointSpec.m_Length = zeplib::CZLength(0.0);
    EXPECT_FALSE(contour.projectPoint(tp));
    EXPECT_FALSE(contour.pointAtStationing(tp));
    EXPECT_FALSE(tp.isProfileValid());
    EXPECT_TRUE(Near(tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate, 0.5, 0.5));
    zeplib::CZCoordinate result(7.0, 7.0);
    EXPECT_FALSE(contour.offsetPoint(zeplib::CZCoordinate(0.5, 0.5), 1.0, result));
    EXPECT_TRUE(Near(result, 7.0, 7.0));
    EXPECT_TRUE(
        contour.intersectionsWithLine(zeplib::CZCoordinate(-5, 0.5), zeplib::CZCoordinate(5, 0.5)).empty());
}

TEST(ProfileContourQueries, PointAtStationingCoversTheOutlineOnly) {
    const ProfilePtr square = UnitSquare(true);
    const CProfileContour& contour = ContourOf(square);
    struct Case {
        double stationing;
        bool found;
        double x, y;
    };
    const Case cases[] = {
        {0.0, true, 0.0, 0.0}, {0.5, true, 0.0, 0.5}, {1.5, true, 0.5, 1.0}, {2.0, true, 1.0, 1.0},
        {3.6, true, 0.4, 0.0}, {4.0, true, 0.0, 0.0}, {4.0001, false, 0, 0}, {-0.0001, false, 0, 0},
    };
    for (const Case& c : cases) {
        ORXApplications::CTunnelPoint tp = Query(9.0, 9.0);
        tp.m_AxisPoint.m_AxisPointSpec.m_Length = zeplib::CZLength(c.stationing);
        EXPECT_EQ(contour.pointAtStationing(tp), c.found) << c.stationing;
        if (c.found) {
            EXPECT_TRUE(Near(tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate, c.x, c.y)) << c.stationing;
        } else {
            EXPECT_TRUE(Near(tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate, 9.0, 9.0)) << c.stationing;
        }
    }
    // At a vertex the segment ending there: the top side's direction, east.
    ORXApplications::CTunnelPoint tp;
    tp.m_AxisPoint.m_AxisPointSpec.m_Length = zeplib::CZLength(2.0);
    ASSERT_TRUE(contour.pointAtStationing(tp));
    EXPECT_NEAR(tp.getAzimuth(), std::acos(0.0), kClose);
}

TEST(ProfileContourQueries, OffsetMovesTheQueryPointAlongTheOutwardNormal) {
    struct Case {
        double x, y, offset;
        double toX, toY;
    };
    const Case cases[] = {
        {0.5, 1.5, 0.0, 0.5, 1.5},                           // no offset: the point itself
        {0.5, 0.75, 0.5, 0.5, 1.25},                         // the normal at the foot, applied at the point
        {0.2, 0.5, -1.0, 1.2, 0.5},                          // inwards
        {1.5, 1.5, 1.0, 1.5 + kHalfRoot2, 1.5 + kHalfRoot2}, // at the vertex (1, 1): the bisector
        {0.9995, 1.5, 1.0, 0.9995 + kHalfRoot2, 1.5 + kHalfRoot2}, // within 1 mm of it
        {0.0005, -0.5, 1.0, 0.0005 - kHalfRoot2,
         -0.5 - kHalfRoot2}, // the closing vertex, with the first side
    };
    for (const bool clockwise : {true, false}) {
        const ProfilePtr square = UnitSquare(clockwise);
        for (const Case& c : cases) {
            // The anticlockwise square runs the other way: its vertex near (0.9995, 1) is (1, 1)
            // reached from the right side, its closing vertex (0, 0) from the left side.
            if (!clockwise && (c.x == 0.9995 || c.x == 0.0005)) {
                continue;
            }
            zeplib::CZCoordinate moved;
            ASSERT_TRUE(ContourOf(square).offsetPoint(zeplib::CZCoordinate(c.x, c.y), c.offset, moved));
            EXPECT_TRUE(Near(moved, c.toX, c.toY, 1e-9))
                << (clockwise ? "clockwise " : "anticlockwise ") << c.x;
        }
    }
    zeplib::CZCoordinate same;
    ASSERT_TRUE(ContourOf(UnitSquare(true)).offsetPoint(zeplib::CZCoordinate(0.3, 0.7), 0.0, same));
    EXPECT_EQ(same.X().Double(), 0.3);
    EXPECT_EQ(same.Y().Double(), 0.7);
}

TEST(ProfileContourQueries, NormalAtAHairpinVertexIsTheElementsOwn) {
    // Up and straight back down: at (0, 1) the two normals cancel.
    const ProfilePtr hairpin(new ThProfileDefinition());
    hairpin->addSegmentStraight(0, 0, 0, 1);
    hairpin->addSegmentStraight(0, 1, 0, 0);
    const CProfileContour& contour = ContourOf(hairpin);
    zeplib::CZCoordinate normal;
    ASSERT_NE(contourNormalAt(contour.elements(), 1.0, normal), nullptr);
    EXPECT_TRUE(Near(normal, 1.0, 0.0));
    zeplib::CZCoordinate moved;
    ASSERT_TRUE(contour.offsetPoint(zeplib::CZCoordinate(0.0, 1.5), 1.0, moved));
    EXPECT_TRUE(std::isfinite(moved.X().Double()) && std::isfinite(moved.Y().Double()));
    EXPECT_NEAR(std::fabs(moved.X().Double()), 1.0, kClose);
    EXPECT_NEAR(moved.Y().Double(), 1.5, kClose);
}

TEST(ProfileContourQueries, LineCrossingsComeInElementOrder) {
    // A circle of radius 2 as two half circles from (-2, 0): the upper one first.
    const ProfilePtr circle = Outline({{-2, 0, 2.0}, {2, 0, 2.0}});
    const CProfileContour& contour = ContourOf(circle);
    const double r3 = std::sqrt(3.0);
    // One arc crossed twice: the crossing farther along the line's direction first.
    std::vector<zeplib::CZCoordinate> crossings =
        contour.intersectionsWithLine(zeplib::CZCoordinate(-10, 1), zeplib::CZCoordinate(10, 1));
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(Near(crossings[0], r3, 1.0, 1e-9));
    EXPECT_TRUE(Near(crossings[1], -r3, 1.0, 1e-9));
    crossings = contour.intersectionsWithLine(zeplib::CZCoordinate(10, 1), zeplib::CZCoordinate(-10, 1));
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(Near(crossings[0], -r3, 1.0, 1e-9));
    // Both arcs, one crossing each; a line past the circle meets nothing.
    crossings = contour.intersectionsWithLine(zeplib::CZCoordinate(1, -10), zeplib::CZCoordinate(1, 10));
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(Near(crossings[0], 1.0, r3, 1e-9));
    EXPECT_TRUE(Near(crossings[1], 1.0, -r3, 1e-9));
    EXPECT_TRUE(
        contour.intersectionsWithLine(zeplib::CZCoordinate(-10, 3), zeplib::CZCoordinate(10, 3)).empty());

    // Straights: the left side before the right one; through a vertex once from each side.
    const ProfilePtr square = UnitSquare(true);
    crossings =
        ContourOf(square).intersectionsWithLine(zeplib::CZCoordinate(5, 0.5), zeplib::CZCoordinate(-5, 0.5));
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(Near(crossings[0], 0.0, 0.5));
    EXPECT_TRUE(Near(crossings[1], 1.0, 0.5));
    crossings =
        ContourOf(square).intersectionsWithLine(zeplib::CZCoordinate(0, 0), zeplib::CZCoordinate(2, 2));
    EXPECT_EQ(crossings.size(), 4u);
}

} // namespace

namespace {

// A closed outline of n segments about the origin, straights and arcs in turn, its vertices at
// radii between 3 and 6 m; arcs bulge outwards or inwards at random.
ProfilePtr RandomOutline(calculations_test::Random& random, int n) {
    std::vector<calculations_test::Vertex> vertices;
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * M_PI * i / n;
        const double r = random.Uniform(3.0, 6.0);
        double radius = 0.0;
        if (i % 2 == 1) {
            radius = random.Sign() * random.Uniform(2.0, 12.0);
        }
        vertices.push_back({r * std::cos(angle), r * std::sin(angle), radius});
    }
    return Outline(vertices);
}

} // namespace

TEST(ProfileContourQueries, PassingOverElementsByTheirBoundGivesTheFullSearchResultBitForBit) {
    // Passing over by the bounds kept with the elements (nearestElement) and by the contour's own
    // (projectPoint), against the walk over every element.
    calculations_test::Random random;
    int compared = 0;
    int clamped = 0;
    for (int profileIndex = 0; profileIndex < 40; ++profileIndex) {
        const ProfilePtr profile = RandomOutline(random, profileIndex % 2 == 0 ? 40 : 7);
        const auto& elements = ContourOf(profile).elements();
        for (int k = 0; k < 500; ++k) {
            // Mostly near the outline, some at its centre and some far off.
            const double extent = k % 10 == 0 ? 60.0 : 8.0;
            const zeplib::CZCoordinate p(random.Uniform(-extent, extent), random.Uniform(-extent, extent));
            ORXApplications::CTunnelPoint filtered = Query(p.X().Double(), p.Y().Double());
            ORXApplications::CTunnelPoint full = filtered;
            zeplib::CZLength filteredOffset, fullOffset;
            const CHoralElement* a = nearestElement(elements, p, filtered, filteredOffset, true);
            const CHoralElement* b = nearestElement(elements, p, full, fullOffset, false);
            ASSERT_EQ(a, b) << "profile " << profileIndex << " point " << k;
            ASSERT_NE(a, nullptr);
            const zeplib::CAxisPointSpec& fa = filtered.m_AxisPoint.m_AxisPointSpec;
            const zeplib::CAxisPointSpec& fb = full.m_AxisPoint.m_AxisPointSpec;
            EXPECT_EQ(fa.m_Coordinate.X().Double(), fb.m_Coordinate.X().Double());
            EXPECT_EQ(fa.m_Coordinate.Y().Double(), fb.m_Coordinate.Y().Double());
            EXPECT_EQ(fa.m_Azimuth.Double(), fb.m_Azimuth.Double());
            EXPECT_EQ(fa.m_Radius.Double(), fb.m_Radius.Double());
            EXPECT_EQ(fa.m_Length.Double(), fb.m_Length.Double());
            EXPECT_EQ(filteredOffset.Double(), fullOffset.Double());
            // The contour's own query, through the bounds it keeps, takes the same foot.
            ORXApplications::CTunnelPoint projected = Query(p.X().Double(), p.Y().Double());
            ASSERT_TRUE(ContourOf(profile).projectPoint(projected));
            const zeplib::CAxisPointSpec& fp = projected.m_AxisPoint.m_AxisPointSpec;
            EXPECT_EQ(fp.m_Coordinate.X().Double(), fb.m_Coordinate.X().Double());
            EXPECT_EQ(fp.m_Coordinate.Y().Double(), fb.m_Coordinate.Y().Double());
            EXPECT_EQ(fp.m_Azimuth.Double(), fb.m_Azimuth.Double());
            EXPECT_EQ(fp.m_Length.Double(), fb.m_Length.Double());
            EXPECT_EQ(std::fabs(projected.m_ProfileDistance.Double()), std::fabs(fullOffset.Double()));
            ++compared;
            if (fa.m_Coordinate.X().Double() == a->pointX() && fa.m_Coordinate.Y().Double() == a->pointY()) {
                ++clamped;
            }
        }
    }
    EXPECT_EQ(compared, 20000);
    // Feet at a vertex (clamped ones among them) are part of what was compared.
    EXPECT_GT(clamped, 100);
}
