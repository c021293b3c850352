// Measured profiles and their comparison with a reference profile: the closed chain of points,
// the filters, the points met along lines, the crossings at offsets, the centre point, the areas
// and pieces of the over- and under-profile, the circumferences, and the reference's distances.

#include "MeasuredProfile.h"
#include "MeasuredProfileCalculator.h"
#include "ThProfileDefinition.h"

#include "CalculationsTestSupport.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cfloat>
#include <cmath>
#include <vector>

using namespace ORX::Calculations;
using calculations_test::Circle;
using calculations_test::kPi;
using calculations_test::NearProfilePoint;
using calculations_test::Outline;

namespace {

// For results taken straight from the points, such as crossings and the areas of whole outlines.
// Those that go through the densified paths need the wider limits below.
constexpr double kClose = 1e-12;
// Areas and lengths of the densified paths, to the tenth of a millimetre they hold.
constexpr double kPathArea = 1e-6;
constexpr double kPathLength = 1e-3;

using MeasuredPtr = boost::shared_ptr<MeasuredProfile>;

// Each inner list must hold at least x and y, which are read without a check. The order of the
// points is kept and matters: it sets the winding, the start point and which edge closes the
// chain. An empty list gives an empty profile.
MeasuredPtr Measured(const std::vector<std::vector<double>>& points) {
    MeasuredPtr profile(new MeasuredProfile());
    for (const std::vector<double>& p : points) {
        profile->addPoint(ProfilePoint(p[0], p[1]));
    }
    return profile;
}

// The square of the half side about the origin, anticlockwise from the lower left corner.
MeasuredPtr MeasuredSquare(double h) {
    // The side is 2h long, so the half sides 1, 2 and 3 used below enclose 4, 16 and 36 and
    // measure 8, 16 and 24 round.
    return Measured({{-h, -h}, {h, -h}, {h, h}, {-h, h}});
}

// The theoretical square of the half side 1 about the origin, clockwise from the lower left.
boost::shared_ptr<const ThProfileDefinition> TheoreticalSquare() {
    // It starts at the same corner as MeasuredSquare but winds the other way, which lets the
    // distance checks expect the same results from both kinds of reference.
    return Outline({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
}

// The reference comes first and the comparison second. Swapping them would exchange over-profile
// and under-profile.
MeasuredProfileCalculator Against(const MeasuredPtr& reference, const MeasuredPtr& comparison) {
    return MeasuredProfileCalculator(boost::shared_ptr<const MeasuredProfile>(reference), comparison);
}

TEST(MeasuredProfile, PointsFormAClosedChainOfStraights) {
    // With no points, the getters answer with a zero point or a zero length instead of failing, so
    // a caller cannot tell this from a real point at the origin except by the count.
    MeasuredProfile empty;
    EXPECT_EQ(empty.getNumSegments(), 0u);
    EXPECT_EQ(empty.getCircumference(), 0.0);
    EXPECT_TRUE(NearProfilePoint(empty.getPointAt(0), 0, 0, 0));
    EXPECT_TRUE(NearProfilePoint(empty.getSegmentStartAt(0), 0, 0, 0));
    EXPECT_TRUE(NearProfilePoint(empty.getSegmentEndAt(0), 0, 0, 0));

    // A single point forms one segment of length 0 from the point to itself. Its end is that point
    // even for index 5, unlike in longer chains, where an index past the last gives the zero
    // point.
    const MeasuredPtr one = Measured({{2, 3}});
    EXPECT_EQ(one->getNumSegments(), 1u);
    EXPECT_TRUE(NearProfilePoint(one->getSegmentStartAt(0), 2, 3, 0));
    EXPECT_TRUE(NearProfilePoint(one->getSegmentEndAt(0), 2, 3, 0));
    EXPECT_TRUE(NearProfilePoint(one->getSegmentEndAt(5), 2, 3, 0));
    EXPECT_EQ(one->getSegmentRadiusAt(0), 0.0);
    EXPECT_EQ(one->getCircumference(), 0.0);

    // Two points make two segments, there and back, so the circumference is 5 + 5 = 10.
    const MeasuredPtr two = Measured({{0, 0}, {3, 4}});
    EXPECT_EQ(two->getNumSegments(), 2u);
    EXPECT_TRUE(NearProfilePoint(two->getSegmentEndAt(1), 0, 0, 0));
    EXPECT_EQ(two->getCircumference(), 10.0);

    // The sides are 4, 3 and 5 long. The last one, index 2, closes the chain by ending at the
    // first point, while index 3 is out of range and gives the zero point.
    const MeasuredPtr triangle = Measured({{1, 1}, {5, 1}, {5, 4}});
    EXPECT_EQ(triangle->getNumPoints(), 3u);
    EXPECT_EQ(triangle->getCircumference(), 12.0);
    EXPECT_TRUE(NearProfilePoint(triangle->getSegmentEndAt(1), 5, 4, 0));
    EXPECT_TRUE(NearProfilePoint(triangle->getSegmentEndAt(2), 1, 1, 0));
    EXPECT_TRUE(NearProfilePoint(triangle->getSegmentEndAt(3), 0, 0, 0));
    // The largest unsigned index must not wrap: adding 1 to it gives 0, which would wrongly lead
    // to the first point (1, 1).
    EXPECT_TRUE(NearProfilePoint(triangle->getSegmentEndAt(~0u), 0, 0, 0));
    EXPECT_TRUE(NearProfilePoint(triangle->getPointAt(3), 0, 0, 0));

    // After a reset the next point added becomes index 0 again, with nothing left of the old
    // chain.
    triangle->reset();
    triangle->addPoint(ProfilePoint(7, 7));
    EXPECT_EQ(triangle->getNumPoints(), 1u);
    EXPECT_TRUE(NearProfilePoint(triangle->getPointAt(0), 7, 7, 0));
}

TEST(MeasuredProfileCalculator, SideFiltersKeepTheRectangleOfTheirLimits) {
    MeasuredProfileCalculator calculator = Against(MeasuredSquare(1), MeasuredSquare(2));
    // True means that the point is excluded. As long as no filter is set nothing is, however far
    // away; the limits of 1000 m apply only once a side has been set.
    EXPECT_FALSE(calculator.isInFilteredArea(ProfilePoint(5000, 0)));
    calculator.setFilterExcludeRightOf(3.0);
    EXPECT_TRUE(calculator.isInFilteredArea(ProfilePoint(3.5, 0)));
    EXPECT_FALSE(calculator.isInFilteredArea(ProfilePoint(2.5, 0)));
    // Unset sides reach 1000 m.
    EXPECT_TRUE(calculator.isInFilteredArea(ProfilePoint(0, 1001)));
    EXPECT_TRUE(calculator.isInFilteredArea(ProfilePoint(-1001, 0)));
    EXPECT_FALSE(calculator.isInFilteredArea(ProfilePoint(-999, 999)));

    calculator.resetAllFilters();
    calculator.setFilterExcludeAbove(2.0);
    // The second call replaces the first limit instead of adding to it: 2.5 would be excluded
    // under the limit 2 but is kept under 3.
    calculator.setFilterExcludeAbove(3.0);
    EXPECT_FALSE(calculator.isInFilteredArea(ProfilePoint(0, 2.5)));
    EXPECT_TRUE(calculator.isInFilteredArea(ProfilePoint(0, 3.5)));
    // The limits of different sides work together: a point is kept only if it lies within each of
    // them, as (-0.3, -0.9) does, while breaking a single one is enough to be excluded.
    calculator.setFilterExcludeBelow(-1.0);
    calculator.setFilterExcludeLeftOf(-0.5);
    EXPECT_TRUE(calculator.isInFilteredArea(ProfilePoint(0, -1.5)));
    EXPECT_TRUE(calculator.isInFilteredArea(ProfilePoint(-0.7, 0)));
    EXPECT_FALSE(calculator.isInFilteredArea(ProfilePoint(-0.3, -0.9)));
    calculator.resetAllFilters();
    EXPECT_FALSE(calculator.isInFilteredArea(ProfilePoint(0, 3.5)));
}

TEST(MeasuredProfileCalculator, AngleFiltersExcludeTheirWedges) {
    MeasuredProfileCalculator calculator = Against(MeasuredSquare(1), MeasuredSquare(2));
    // Between up and right about the origin.
    calculator.setFilterExcludeBetweenAngles(0.0, kPi / 2.0, ProfilePoint(0, 0));
    EXPECT_TRUE(calculator.isInFilteredArea(ProfilePoint(1, 1)));
    EXPECT_FALSE(calculator.isInFilteredArea(ProfilePoint(-1, 1)));
    EXPECT_FALSE(calculator.isInFilteredArea(ProfilePoint(1, -1)));

    // Half a turn apart: a flat wedge, which excludes nothing.
    MeasuredProfileCalculator flat = Against(MeasuredSquare(1), MeasuredSquare(2));
    flat.setFilterExcludeBetweenAngles(0.0, kPi, ProfilePoint(0, 0));
    for (const double x : {-1.0, 1.0}) {
        EXPECT_FALSE(flat.isInFilteredArea(ProfilePoint(x, 1))) << x;
    }
    // The ring of the over-profile less its cut, a unit wide across 2 m.
    EXPECT_NEAR(flat.overProfileArea(), 12.0 - 2e-4, kPathArea);
}

TEST(MeasuredProfileCalculator, OverlappingWedgesAreBothExcluded) {
    // Up to right and up-right to down-right: the directions between pi/4 and pi/2 lie in both.
    MeasuredProfileCalculator calculator = Against(MeasuredSquare(1), MeasuredSquare(2));
    calculator.setFilterExcludeBetweenAngles(0.0, kPi / 2.0, ProfilePoint(0, 0));
    calculator.setFilterExcludeBetweenAngles(kPi / 4.0, 3.0 * kPi / 4.0, ProfilePoint(0, 0));
    // One direction in the first wedge only, one in both and one in the second only. The middle
    // one would come back as kept if overlapping wedges cancelled each other.
    for (const double direction : {kPi / 8.0, 3.0 * kPi / 8.0, 5.0 * kPi / 8.0}) {
        EXPECT_TRUE(calculator.isInFilteredArea(ProfilePoint(std::sin(direction), std::cos(direction))))
            << direction;
    }
    EXPECT_FALSE(calculator.isInFilteredArea(ProfilePoint(-1, 0)));
    // The kept over-profile is the ring less the three eighths from up to down-right.
    EXPECT_NEAR(calculator.overProfileArea(), 12.0 * 5.0 / 8.0, 1e-3);
}

TEST(MeasuredProfileCalculator, PointsMetAlongLinesAreTheNearestCrossings) {
    const MeasuredProfileCalculator calculator = Against(MeasuredSquare(1), MeasuredSquare(2));
    // The result is the point met, not a distance. The line crosses the profile at x = 2, 1.5 m
    // away, and at x = -2, 2.5 m away, and the nearer one is returned. From (-1.5, 0.5) the left
    // side is nearer, so both directions along the line are searched.
    EXPECT_TRUE(NearProfilePoint(calculator.horizontalDistanceToComparisonProfile(ProfilePoint(0.5, 0.5)), 2,
                                 0.5, kClose));
    EXPECT_TRUE(NearProfilePoint(calculator.verticalDistanceToComparisonProfile(ProfilePoint(0.5, 0.5)), 0.5,
                                 2, kClose));
    EXPECT_TRUE(NearProfilePoint(calculator.horizontalDistanceToComparisonProfile(ProfilePoint(-1.5, 0.5)),
                                 -2, 0.5, kClose));
    // A line that misses the profile: the far point.
    const ProfilePoint far = calculator.horizontalDistanceToComparisonProfile(ProfilePoint(0, 5));
    // Both coordinates take this one value, compared exactly, so a caller has to test for it
    // before using the result as a position.
    EXPECT_EQ(far.x, 3.4028234663852886e38);
    EXPECT_EQ(far.y, 3.4028234663852886e38);

    // Radially: along the reference's outward normal at the foot.
    const MeasuredProfileCalculator radial(TheoreticalSquare(), MeasuredSquare(2));
    // The nearest reference side decides the direction. From (0.5, 0.8) the top is 0.2 away and
    // the right side 0.5, so the ray goes up to y = 2. From (-0.7, 0.2) the left side is nearest
    // and the ray goes left to x = -2.
    EXPECT_TRUE(
        NearProfilePoint(radial.radialDistanceToComparisonProfile(ProfilePoint(0.5, 0.8)), 0.5, 2, kClose));
    EXPECT_TRUE(
        NearProfilePoint(radial.radialDistanceToComparisonProfile(ProfilePoint(-0.7, 0.2)), -2, 0.2, kClose));
}

TEST(MeasuredProfileCalculator, CrossingsAtOffsetsFollowTheKeptPoints) {
    MeasuredProfileCalculator square = Against(MeasuredSquare(1), MeasuredSquare(2));
    // The closing edge from the last point to the first comes first.
    std::vector<ProfilePoint> crossings = square.intersectionsAtGivenUpOffsetOfComparisonProfile(0.0);
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(NearProfilePoint(crossings[0], -2, 0, kClose));
    EXPECT_TRUE(NearProfilePoint(crossings[1], 2, 0, kClose));
    crossings = square.intersectionsAtGivenRightOffsetOfComparisonProfile(1.0);
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(NearProfilePoint(crossings[0], 1, -2, kClose));
    EXPECT_TRUE(NearProfilePoint(crossings[1], 1, 2, kClose));
    // Through kept points: once for each edge meeting there.
    const MeasuredProfileCalculator diamond =
        Against(MeasuredSquare(1), Measured({{0, -2}, {2, 0}, {0, 2}, {-2, 0}}));
    crossings = diamond.intersectionsAtGivenUpOffsetOfComparisonProfile(0.0);
    // The closing edge ends the diamond's left corner and the last edge returns to it, with the
    // right corner shared by two edges in between. Callers that want distinct points have to
    // remove the repeats themselves.
    ASSERT_EQ(crossings.size(), 4u);
    EXPECT_TRUE(NearProfilePoint(crossings[0], -2, 0, kClose));
    EXPECT_TRUE(NearProfilePoint(crossings[1], 2, 0, kClose));
    EXPECT_TRUE(NearProfilePoint(crossings[2], 2, 0, kClose));
    EXPECT_TRUE(NearProfilePoint(crossings[3], -2, 0, kClose));

    // A dropped point is bridged by the edge between its kept neighbours.
    MeasuredProfileCalculator gable =
        Against(MeasuredSquare(1), Measured({{-2, -2}, {2, -2}, {2, 2}, {0, 3}, {-2, 2}}));
    crossings = gable.intersectionsAtGivenUpOffsetOfComparisonProfile(2.2);
    ASSERT_EQ(crossings.size(), 2u);
    // On the edge from (2, 2) to (0, 3) the height 2.2 is reached after a fifth of the way, at x =
    // 2 - 0.2 * 2 = 1.6. The other slope mirrors it.
    EXPECT_TRUE(NearProfilePoint(crossings[0], 1.6, 2.2, kClose));
    EXPECT_TRUE(NearProfilePoint(crossings[1], -1.6, 2.2, kClose));
    // The filter drops the ridge at height 3, and the new edge between its neighbours runs level
    // at height 2. Nothing reaches 2.2 any more, so the list is empty.
    gable.setFilterExcludeAbove(2.5);
    EXPECT_TRUE(gable.intersectionsAtGivenUpOffsetOfComparisonProfile(2.2).empty());

    // Two kept points make no polygon.
    MeasuredProfileCalculator two = Against(MeasuredSquare(1), MeasuredSquare(2));
    // Only the two upper corners remain. Their connecting edge passes through right offset 0 but
    // encloses nothing, so no crossings are reported, while the centre point still comes from the
    // kept points: their midpoint (0, 2).
    two.setFilterExcludeBelow(0.0);
    EXPECT_TRUE(two.intersectionsAtGivenUpOffsetOfComparisonProfile(1.0).empty());
    EXPECT_TRUE(NearProfilePoint(two.leastSquarePointOfComparisonProfile(), 0, 2, kClose));
}

TEST(MeasuredProfileCalculator, CentrePointIsTheFittedCircleCentre) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> points;
        double x, y;
    };
    std::vector<std::vector<double>> circle;
    std::vector<std::vector<double>> rough;
    for (int k = 0; k < 8; ++k) {
        // Eight directions at equal steps, turned by 0.3 rad so that none of the points lies
        // straight above, below or beside the centre.
        const double a = k * kPi / 4.0 + 0.3;
        circle.push_back({3.0 + 5.0 * std::sin(a), -2.0 + 5.0 * std::cos(a)});
        // Alternately 0.1 outside and inside: no three of them fix the centre.
        const double r = 2.0 + (k % 2 == 0 ? 0.1 : -0.1);
        // The four outer points and the four inner ones each form a square about (1, 1), so by
        // symmetry the fitted centre must be (1, 1), although the points do not share one circle.
        rough.push_back({1.0 + r * std::sin(a), 1.0 + r * std::cos(a)});
    }
    // Up to two points give the zero point, the point itself or the midpoint. Points on one line
    // fix no circle, and the result is then their mean, (1.5, 1.5) here. The last case puts a
    // circle of radius 0.5 far from the origin, where squared coordinates of about 5e6 would
    // swallow small differences if the fit were not done with care for rounding.
    const Case cases[] = {
        {"none", {}, 0, 0},
        {"one", {{4, 5}}, 4, 5},
        {"two", {{0, 0}, {2, 4}}, 1, 2},
        {"three of the unit circle", {{1, 0}, {0, 1}, {-1, 0}}, 0, 0},
        {"eight of one circle", circle, 3, -2},
        {"eight about a circle", rough, 1, 1},
        {"on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1.5, 1.5},
        {"far from the origin", {{1000.5, 2000}, {1000, 2000.5}, {999.5, 2000}}, 1000, 2000},
    };
    for (const Case& c : cases) {
        const MeasuredProfileCalculator calculator = Against(MeasuredSquare(1), Measured(c.points));
        EXPECT_TRUE(NearProfilePoint(calculator.leastSquarePointOfComparisonProfile(), c.x, c.y, 1e-9))
            << c.name;
    }
}

TEST(MeasuredProfileCalculator, AreasCompareTheEnclosedParts) {
    const MeasuredPtr reference = Measured({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const MeasuredPtr comparison = Measured({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    const MeasuredPtr referenceClockwise = Measured({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    const MeasuredPtr comparisonClockwise = Measured({{0, 0}, {0, 2}, {4, 2}, {4, 0}});
    // The winding must not matter: both runs expect the same positive areas and the same
    // assignment to over and under.
    for (const bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "anticlockwise");
        const MeasuredProfileCalculator calculator =
            clockwise ? Against(referenceClockwise, comparisonClockwise) : Against(reference, comparison);
        EXPECT_NEAR(calculator.comparisonArea(), 8.0, kClose);
        EXPECT_NEAR(calculator.referenceArea(), 4.0, kClose);
        EXPECT_NEAR(calculator.overProfileArea(), 4.0, kPathArea);
        EXPECT_NEAR(calculator.underProfileArea(), 0.0, kPathArea);
        const std::vector<ProfileArea> over = calculator.overProfileAreaPathes();
        // The extra part lies wholly to one side of the reference, between x = 2 and x = 4, so it
        // has a single outline and needs no cut. The 1e-4 in the limits below allows for the
        // rounding of the densified path.
        ASSERT_EQ(over.size(), 1u);
        for (const ProfilePoint& p : over[0].points()) {
            EXPECT_TRUE(p.x >= 2.0 - 1e-4 && p.x <= 4.0 + 1e-4 && p.y >= -1e-4 && p.y <= 2.0 + 1e-4);
        }
        EXPECT_TRUE(calculator.underProfileAreaPathes().empty());
        EXPECT_NEAR(calculator.comparisonCircumference(), 12.0, kClose);
        EXPECT_NEAR(calculator.referenceCircumference(), 8.0, kClose);
    }
}

TEST(MeasuredProfileCalculator, OverProfileAllRoundComesInTwoPieces) {
    const MeasuredProfileCalculator calculator = Against(MeasuredSquare(1), MeasuredSquare(3));
    const std::vector<ProfileArea> pieces = calculator.overProfileAreaPathes();
    ASSERT_EQ(pieces.size(), 2u);
    // The cut, a unit wide, runs through the middle of the reference across the ring's 4 m.
    EXPECT_NEAR(calculator.overProfileArea(), 32.0 - 4.0 * 1e-4, kPathArea);
    // Because of the cut the over-profile is slightly smaller than the difference of the enclosed
    // areas, so the two must not be compared exactly when the comparison surrounds the reference.
    EXPECT_LT(calculator.overProfileArea(), calculator.comparisonArea() - calculator.referenceArea());
    for (const ProfileArea& piece : pieces) {
        // Start values beyond the coordinates in use, so that the first point replaces both and
        // the loop ends with the horizontal extent of the piece.
        double left = 1e9, right = -1e9;
        for (const ProfilePoint& p : piece.points()) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        // Each piece must stay on one side of the cut, which lies between x = 0 and x = 1e-4. A
        // piece reaching across would still enclose the reference.
        EXPECT_TRUE(right <= 1e-4 || left >= 0.0) << left << " to " << right;
    }
}

TEST(MeasuredProfileCalculator, WithoutCutsOverLessUnderIsTheDifferenceOfTheAreas) {
    // A measured square whose corners reach beyond a theoretical circle of radius 2 and whose
    // sides stay inside it.
    const MeasuredProfileCalculator calculator(Circle(2.0, true), MeasuredSquare(1.8));
    const double over = calculator.overProfileArea();
    const double under = calculator.underProfileArea();
    EXPECT_EQ(calculator.overProfileAreaPathes().size(), 4u);
    EXPECT_EQ(calculator.underProfileAreaPathes().size(), 4u);
    // The part common to both outlines drops out of the subtraction: 12.96 less 4 pi is about
    // 0.394. This is a check on both areas at once that needs no value for either.
    EXPECT_NEAR(over - under, calculator.comparisonArea() - calculator.referenceArea(), kPathArea);
    // At radius 2 area and circumference have the same number, 4 pi. The area is held to a wider
    // tolerance than the circumference.
    EXPECT_NEAR(calculator.referenceArea(), 4.0 * kPi, 1e-3);
    EXPECT_NEAR(calculator.referenceCircumference(), 4.0 * kPi, 1e-9);
}

TEST(MeasuredProfileCalculator, FiltersLimitTheComparisonButNotTheEnclosedAreas) {
    MeasuredProfileCalculator calculator = Against(MeasuredSquare(1), MeasuredSquare(2));
    EXPECT_NEAR(calculator.comparisonCircumference(), 16.0, kClose);
    // The limit runs through the middle of the sides, not through a corner. The circumference and
    // the over-profile are cut exactly there, whereas the crossings at offsets leave out whole
    // points and bridge the gap.
    calculator.setFilterExcludeAbove(0.0);
    EXPECT_NEAR(calculator.comparisonArea(), 16.0, kClose);
    // The lower half of the ring, less the lower half of its cut.
    EXPECT_NEAR(calculator.overProfileArea(), 6.0 - 1e-4, kPathArea);
    EXPECT_NEAR(calculator.underProfileArea(), 0.0, kPathArea);
    // The bottom and the lower halves of both sides.
    EXPECT_NEAR(calculator.comparisonCircumference(), 8.0, kPathLength);
    EXPECT_NEAR(calculator.referenceCircumference(), 4.0, kPathLength);
    // The points met along lines ignore the filters.
    EXPECT_TRUE(NearProfilePoint(calculator.verticalDistanceToComparisonProfile(ProfilePoint(0.5, 0.5)), 0.5,
                                 2, kClose));
}

TEST(MeasuredProfileCalculator, DistancesAreThoseToTheReference) {
    // A measured reference: its points run anticlockwise, its start point is (-1, -1).
    const MeasuredProfileCalculator measured = Against(MeasuredSquare(1), MeasuredSquare(2));
    // The distance is signed: positive outside the reference and negative inside, so (0, 2) gives
    // 1 and (0, 0.5) gives -0.5, both measured to the top side.
    EXPECT_NEAR(measured.calcDistanceToProfile(ProfilePoint(0, 2)), 1.0, kClose);
    EXPECT_NEAR(measured.calcDistanceToProfile(ProfilePoint(0, 0.5)), -0.5, kClose);
    EXPECT_TRUE(NearProfilePoint(measured.calcClosestPointOnProfile(ProfilePoint(0, 2)), 0, 1, kClose));
    // The distance runs along the outline from the start point to the foot of the given point. The
    // foot (-1, 0) is 1 m up the left side. For (0, 1.5) it is (0, 1), after 2 m of left side and
    // 1 m of top. Following the order of the measured points instead would give 7 and 5.
    EXPECT_NEAR(measured.calcDeroledDistanceFromStartPointClockwise(ProfilePoint(-1.5, 0)), 1.0, kClose);
    EXPECT_NEAR(measured.calcDeroledDistanceFromStartPointClockwise(ProfilePoint(0, 1.5)), 3.0, kClose);
    // A theoretical reference, with a filter that does not change them.
    MeasuredProfileCalculator theoretical(TheoreticalSquare(), MeasuredSquare(2));
    // Both feet lie at (0, 1), in the excluded region, yet the results match those of the
    // unfiltered reference.
    theoretical.setFilterExcludeAbove(0.0);
    EXPECT_NEAR(theoretical.calcDistanceToProfile(ProfilePoint(0, 2)), 1.0, kClose);
    EXPECT_NEAR(theoretical.calcDeroledDistanceFromStartPointClockwise(ProfilePoint(0, 1.5)), 3.0, kClose);
}

TEST(MeasuredProfileCalculator, MissingProfilesCountAsEmpty) {
    // The extra parentheses make the first argument an expression; without them the whole line
    // would declare a function. The typed null pointer also selects the constructor for a
    // theoretical reference.
    const MeasuredProfileCalculator calculator((boost::shared_ptr<const ThProfileDefinition>()),
                                               boost::shared_ptr<const MeasuredProfile>());
    EXPECT_EQ(calculator.comparisonArea(), 0.0);
    EXPECT_EQ(calculator.overProfileArea(), 0.0);
    EXPECT_EQ(calculator.referenceCircumference(), 0.0);
    // With no reference the distance is 0, the same as for a point on the outline, so a caller has
    // to know beforehand whether a profile exists.
    EXPECT_EQ(calculator.calcDistanceToProfile(ProfilePoint(1, 1)), 0.0);
    EXPECT_TRUE(NearProfilePoint(calculator.leastSquarePointOfComparisonProfile(), 0, 0, 0));
    // A missing comparison is treated like a line that misses the profile: the far point comes
    // back, not zero.
    EXPECT_EQ(calculator.horizontalDistanceToComparisonProfile(ProfilePoint(0, 0)).x, 3.4028234663852886e38);
}

} // namespace
