// The axis definition: the elements that its add operations append, its refusals, the clothoid
// parameter, shafts, the defined stationing range and resets.

#include "AxisCalculator.h"
#include "axis/AxisDefinitionImpl.h"

#include "CalculationsTestSupport.h"

#include "MathLine.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <memory>
#include <type_traits>

using namespace ORX::Calculations;
using calculations_test::kPi;

namespace {

// Builds axes through the factory and the public add operations, then compares what an axis
// reports and what its alignment model holds with expected values. The handle does not show its
// model, so the checks reach it through AxisDefinitionAccess. They read it by reference, which
// lets a test take it once and watch later adds and resets change it. The tests share no axis,
// because the elements already present decide what the next add operation stores or accepts.
// Elements stand in the order of their stationing, not of the calls, and the expected indices rely
// on that.
constexpr double kClose = 1e-9;

// The reference points into the definition's implementation, so the definition has to outlive it.
const CAlignmentModel& Model(const AxisDefinition& definition) {
    return AxisDefinitionAccess::impl(definition)->model();
}

// The factory hands out a raw pointer; wrapping it at once makes the test its owner, so it is
// deleted even when an ASSERT leaves the test early.
std::unique_ptr<AxisDefinition> HoralVeral() {
    return std::unique_ptr<AxisDefinition>(AxisDefinitionFactory::createHoralVeralAxis());
}

} // namespace

// Checked at compile time: a handle that becomes copyable stops the build instead of failing a
// run.
static_assert(!std::is_copy_constructible<AxisDefinition>::value &&
                  !std::is_copy_assignable<AxisDefinition>::value,
              "a definition handle owns its implementation alone");
static_assert(!std::is_default_constructible<AxisDefinition>::value, "definitions come from the factory");

TEST(AxisDefinition, FactoryCreatesEmptyAxesOfTheirType) {
    const std::unique_ptr<AxisDefinition> axis = HoralVeral();
    EXPECT_TRUE(axis->isTypeHoralVeral());
    EXPECT_FALSE(axis->isShaftAxis());
    EXPECT_FALSE(axis->isShaftAxisTopDown());
    EXPECT_EQ(Model(*axis).horizontalCount(), 0);
    EXPECT_EQ(axis->getStationingMappingOrigin2d(), 0.0);
    EXPECT_EQ(axis->getStationingMappingValue3dAtOrigin(), 0.0);
    // The pair is stored as given, without elements on the axis, so exact comparison is right
    // here.
    axis->setStationingMappingValues(120.0, 1000.5);
    EXPECT_EQ(axis->getStationingMappingOrigin2d(), 120.0);
    EXPECT_EQ(axis->getStationingMappingValue3dAtOrigin(), 1000.5);
    // An implementation constructed directly has no type yet, unlike the definitions that the
    // factory returns.
    EXPECT_EQ(AxisDefinitionImpl().axisType(), AxisDefinitionImpl::TypeNotSet);
}

TEST(AxisDefinition, ShaftRangeAndDirection) {
    // The range starts at the given stationing and is as long as the height difference, whichever
    // way the shaft runs: 100 to 60 and 60 to 100 both give 0 to 40. Equal heights give an empty
    // range and count as top-down, so the direction is false just for an end above the start.
    struct Case {
        double startHeight, endHeight;
        double minimum, maximum;
        bool topDown;
    } cases[] = {
        {100.0, 60.0, 0.0, 40.0, true}, {60.0, 100.0, 0.0, 40.0, false}, {100.0, 100.0, 0.0, 0.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "heights " << c.startHeight << " to " << c.endHeight);
        const std::unique_ptr<AxisDefinition> shaft(
            AxisDefinitionFactory::createShaftAxis(1000.0, 2000.0, c.startHeight, c.endHeight, 0.0));
        EXPECT_TRUE(shaft->isShaftAxis());
        EXPECT_FALSE(shaft->isTypeHoralVeral());
        EXPECT_EQ(shaft->minimumStng2d(), c.minimum);
        EXPECT_EQ(shaft->maximumStng2d(), c.maximum);
        EXPECT_EQ(shaft->isShaftAxisTopDown(), c.topDown);
        // The plan position alone, and two kinks.
        const CAlignmentModel& model = Model(*shaft);
        // ASSERT rather than EXPECT, since the next lines index into the list and need the element
        // to exist.
        ASSERT_EQ(model.horizontalCount(), 1);
        EXPECT_EQ(model.horizontalAt(0)->kind(), ElementKind::StartPoint);
        EXPECT_EQ(model.horizontalAt(0)->pointX(), 1000.0);
        EXPECT_EQ(model.horizontalAt(0)->pointY(), 2000.0);
        ASSERT_EQ(model.verticalCount(), 2);
        EXPECT_EQ(model.verticalAt(0)->height(), c.startHeight);
        EXPECT_EQ(model.verticalAt(1)->height(), c.endHeight);
    }
    // The last argument is the stationing at the start height: 7.5 plus the 30 between the heights
    // 50 and 20 ends at 37.5.
    const std::unique_ptr<AxisDefinition> shifted(
        AxisDefinitionFactory::createShaftAxis(0.0, 0.0, 50.0, 20.0, 7.5));
    EXPECT_EQ(shifted->minimumStng2d(), 7.5);
    EXPECT_EQ(shifted->maximumStng2d(), 37.5);
}

TEST(AxisDefinition, ShaftRefusesEverythingButItsOwnElements) {
    const std::unique_ptr<AxisDefinition> shaft(
        AxisDefinitionFactory::createShaftAxis(0.0, 0.0, 100.0, 60.0, 0.0));
    EXPECT_FALSE(shaft->addHoralSegmentStraight(0.0, 0.0, 0.0, 0.0, 10.0));
    EXPECT_FALSE(shaft->addHoralSegmentArc(0.0, 0.0, 0.0, 0.0, 100.0, 10.0));
    EXPECT_FALSE(shaft->addHoralSegmentClothoid(0.0, 0.0, 0.0, 0.0, 0.0, 100.0, 10.0));
    // This point lies on the shaft itself, as 20 below the start height of 100 is 80. It is
    // refused all the same, because the two kinks are already there.
    EXPECT_FALSE(shaft->addVeralPointKink(20.0, 80.0));
    EXPECT_FALSE(shaft->addVeralPointArc(20.0, 80.0, 100.0));
    EXPECT_FALSE(shaft->addVeralPointParabola(20.0, 80.0, 100.0));
    EXPECT_FALSE(shaft->addTransSlopeSegmentConstant(0.0, 10.0, 2.0));
    EXPECT_FALSE(shaft->addTransSlopeSegmentLinear(0.0, 10.0, 2.0, 3.0));
    // A refused call must leave the lists as the factory filled them, so the counts are checked
    // besides the return values.
    const CAlignmentModel& model = Model(*shaft);
    EXPECT_EQ(model.horizontalCount(), 1);
    EXPECT_EQ(model.verticalCount(), 2);
    EXPECT_EQ(model.transSlopeCount(), 0);

    // After a reset a shaft takes its start point and kinks again.
    shaft->resetHoral();
    shaft->resetVeral();
    // On a shaft the straight leaves just its start point, so the count is 1 where a horal-veral
    // axis would hold 2. Its azimuth and length add no second element.
    EXPECT_TRUE(shaft->addHoralSegmentStraight(0.0, 5.0, 6.0, 1.0, 40.0));
    EXPECT_EQ(model.horizontalCount(), 1);
    EXPECT_TRUE(shaft->addVeralPointKink(0.0, 100.0));
}

TEST(AxisDefinition, ResetShaftAnswersWithoutMissingElements) {
    // A shared pointer here, because the calculator below is constructed from one.
    boost::shared_ptr<AxisDefinition> shaft(
        AxisDefinitionFactory::createShaftAxis(1000.0, 2000.0, 100.0, 60.0, 0.0));
    shaft->resetHoral();
    shaft->resetVeral();
    shaft->resetTransSlope();
    // Without kinks there are no heights to take a length or a direction from, so the range falls
    // back to 0 to 0 and the direction to false.
    EXPECT_EQ(shaft->minimumStng2d(), 0.0);
    EXPECT_EQ(shaft->maximumStng2d(), 0.0);
    EXPECT_FALSE(shaft->isShaftAxisTopDown());
    AxisCalculator calculator(shaft);
    double a = 1.0, b = 1.0, c = 1.0;
    EXPECT_FALSE(calculator.axisCoordsToAbsCoords2d(0.0, 1.0, 2.0, a, b, c));
    EXPECT_FALSE(calculator.absCoordsToAxisCoords3d(0.0, 1.0, 2.0, a, b, c));
    EXPECT_FALSE(calculator.tangent3dAtStng2d(0.0, a, b, c));
    EXPECT_FALSE(calculator.azimuthAtStng2dRad(0.0, a));

    // One list emptied is as good as both.
    boost::shared_ptr<AxisDefinition> half(
        AxisDefinitionFactory::createShaftAxis(1000.0, 2000.0, 100.0, 60.0, 0.0));
    half->resetHoral();
    AxisCalculator onHalf(half);
    EXPECT_FALSE(onHalf.absCoordsToAxisCoords2d(1000.0, 2000.0, 90.0, a, b, c));
    // The kinks at 100 and 60 are still present and give the direction by themselves, while the
    // projection above fails for want of the plan position.
    EXPECT_TRUE(half->isShaftAxisTopDown());
}

TEST(AxisDefinition, RangeIsWhereBothAlignmentsReach) {
    const std::unique_ptr<AxisDefinition> axis = HoralVeral();
    axis->addHoralSegmentStraight(0.0, 0.0, 0.0, 0.0, 200.0);
    // Continues the straight, which runs along y from 0 to 200, and carries the horizontal
    // alignment on to stationing 500.
    axis->addHoralSegmentArc(200.0, 0.0, 200.0, 0.0, 500.0, 300.0);
    // Fewer than two vertical points: no range.
    EXPECT_EQ(axis->minimumStng2d(), 0.0);
    EXPECT_EQ(axis->maximumStng2d(), 0.0);
    axis->addVeralPointKink(20.0, 10.0);
    EXPECT_EQ(axis->maximumStng2d(), 0.0);
    axis->addVeralPointKink(800.0, 12.0);
    // The range is the overlap of both alignments: the larger start of 0 and 20, and the smaller
    // end of 500 and 800.
    EXPECT_EQ(axis->minimumStng2d(), 20.0);
    EXPECT_EQ(axis->maximumStng2d(), 500.0);
    // The transverse slope does not limit it.
    axis->addTransSlopeSegmentConstant(100.0, 150.0, 2.0);
    EXPECT_EQ(axis->minimumStng2d(), 20.0);
    EXPECT_EQ(axis->maximumStng2d(), 500.0);
    axis->resetHoral();
    EXPECT_EQ(axis->maximumStng2d(), 0.0);
}

TEST(AxisDefinition, FirstStraightAppendsItsStartPoint) {
    const std::unique_ptr<AxisDefinition> axis = HoralVeral();
    const CAlignmentModel& model = Model(*axis);
    ASSERT_TRUE(axis->addHoralSegmentStraight(10.0, 100.0, 200.0, 0.4, 50.0));
    // One call gives two elements, since an element describes the end of its segment and the first
    // one needs a start point before it.
    ASSERT_EQ(model.horizontalCount(), 2);
    const CHoralElement& start = *model.horizontalAt(0);
    EXPECT_EQ(start.kind(), ElementKind::StartPoint);
    EXPECT_EQ(start.stationing(), 10.0);
    EXPECT_EQ(start.pointX(), 100.0);
    EXPECT_EQ(start.pointY(), 200.0);
    const CHoralElement& straight = *model.horizontalAt(1);
    EXPECT_EQ(straight.kind(), ElementKind::Straight);
    // The stationing at the end of the segment, 10 + 50, not the one passed in.
    EXPECT_EQ(straight.stationing(), 60.0);
    // The azimuth counts from the y axis towards x, hence the sine for x and the cosine for y.
    EXPECT_NEAR(straight.pointX(), 100.0 + 50.0 * std::sin(0.4), kClose);
    EXPECT_NEAR(straight.pointY(), 200.0 + 50.0 * std::cos(0.4), kClose);
    EXPECT_EQ(straight.endRadius(), 0.0);
    EXPECT_EQ(straight.startRadius(), 0.0);
    EXPECT_EQ(straight.parameter(), 0.0);

    // Later segments append one element each, even when they do not continue the previous one.
    ASSERT_TRUE(axis->addHoralSegmentStraight(500.0, 0.0, 0.0, 0.0, 10.0));
    ASSERT_TRUE(axis->addHoralSegmentArc(60.0, 7.0, 8.0, 0.0, -200.0, 30.0));
    ASSERT_EQ(model.horizontalCount(), 4);
    // Sorted by stationing: the arc ending at 90 before the straight ending at 510.
    EXPECT_EQ(model.horizontalAt(2)->kind(), ElementKind::Arc);
    EXPECT_EQ(model.horizontalAt(2)->endRadius(), -200.0);
    EXPECT_EQ(model.horizontalAt(2)->startRadius(), -200.0);
    EXPECT_EQ(model.horizontalAt(3)->stationing(), 510.0);
    // The straight was added before the arc, so inserting the arc between them must also renew the
    // straight's link to its predecessor.
    EXPECT_EQ(model.horizontalAt(3)->previous(), model.horizontalAt(2));
}

TEST(AxisDefinition, ClothoidParameterFromTheRadiiAndLength) {
    // The squared parameter is the length times the product of the radii over their difference:
    // 300 * 600 / 300 * 60 = 36000. A zero radius stands for a straight end and leaves radius
    // times length, 300 * 60 = 18000. Equal radii give 0. The radius 1e-8 is treated as zero, so
    // the last case is the root of 250 * 40, which is 100.
    struct Case {
        double startRadius, endRadius, length, parameter;
    } cases[] = {
        {0.0, 300.0, 60.0, std::sqrt(18000.0)},
        {300.0, 0.0, 60.0, std::sqrt(18000.0)},
        {300.0, 600.0, 60.0, std::sqrt(36000.0)},
        {-600.0, -300.0, 60.0, std::sqrt(36000.0)},
        {300.0, 300.0, 60.0, 0.0},
        {1e-8, 250.0, 40.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radii " << c.startRadius << " to " << c.endRadius);
        EXPECT_NEAR(AxisDefinitionImpl::clothoidParameter(c.startRadius, c.endRadius, c.length), c.parameter,
                    kClose);
        const std::unique_ptr<AxisDefinition> axis = HoralVeral();
        // The same radii through the public operation: the element keeps them as passed, even
        // 1e-8, and carries the same parameter as the static function.
        ASSERT_TRUE(axis->addHoralSegmentClothoid(0.0, 0.0, 0.0, 0.0, c.startRadius, c.endRadius, c.length));
        const CHoralElement& clothoid = *Model(*axis).horizontalAt(1);
        EXPECT_EQ(clothoid.kind(), ElementKind::Clothoid);
        EXPECT_EQ(clothoid.stationing(), c.length);
        EXPECT_EQ(clothoid.startRadius(), c.startRadius);
        EXPECT_EQ(clothoid.endRadius(), c.endRadius);
        EXPECT_NEAR(clothoid.parameter(), c.parameter, kClose);
    }
}

TEST(AxisDefinition, ClothoidWithRadiiOfOppositeSignsIsRefused) {
    const std::unique_ptr<AxisDefinition> axis = HoralVeral();
    // Between these radii the curvature would change its sign inside the segment. The refusal
    // comes before anything is stored, so not even the start point of a first segment remains.
    EXPECT_FALSE(axis->addHoralSegmentClothoid(0.0, 0.0, 0.0, 0.0, -300.0, 500.0, 60.0));
    EXPECT_EQ(Model(*axis).horizontalCount(), 0);
}

TEST(AxisDefinition, SegmentsThatCannotBeComputedEndAtTheirStart) {
    // These calls succeed and the segment keeps its kind and end stationing, but an arc or
    // clothoid without a usable geometry gets its start as its end point. The second arc is 10
    // longer than the circumference of its circle, about 314.16.
    struct Case {
        int kind;
        double radius, length;
    } cases[] = {
        {ElementKind::Arc, 0.0, 40.0},                     // no radius
        {ElementKind::Arc, 50.0, 2.0 * kPi * 50.0 + 10.0}, // beyond its full circle
        {ElementKind::Clothoid, 300.0, 60.0},              // equal radii
        {ElementKind::Straight, 0.0, -25.0},               // a negative length is stored as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << c.kind << ", radius " << c.radius << ", length " << c.length);
        const std::unique_ptr<AxisDefinition> axis = HoralVeral();
        if (c.kind == ElementKind::Arc) {
            ASSERT_TRUE(axis->addHoralSegmentArc(100.0, 10.0, 20.0, 0.3, c.radius, c.length));
        } else if (c.kind == ElementKind::Clothoid) {
            ASSERT_TRUE(axis->addHoralSegmentClothoid(100.0, 10.0, 20.0, 0.3, c.radius, c.radius, c.length));
        } else {
            ASSERT_TRUE(axis->addHoralSegmentStraight(100.0, 10.0, 20.0, 0.3, c.length));
        }
        const CAlignmentModel& model = Model(*axis);
        ASSERT_EQ(model.horizontalCount(), 2);
        // A length of -25 puts the end at stationing 75, before the start point at 100, so sorting
        // moves the straight to index 0. With a positive length the segment follows its start
        // point at index 1.
        const CHoralElement& e = *model.horizontalAt(c.length < 0.0 ? 0 : 1);
        EXPECT_EQ(e.kind(), c.kind);
        EXPECT_EQ(e.stationing(), 100.0 + c.length);
        if (c.kind != ElementKind::Straight) {
            EXPECT_EQ(e.pointX(), 10.0);
            EXPECT_EQ(e.pointY(), 20.0);
        } else {
            // The straight is computed with its negative length, so it ends 25 behind the start
            // against the azimuth.
            EXPECT_NEAR(e.pointY(), 20.0 - 25.0 * std::cos(0.3), kClose);
        }
    }
}

TEST(AxisDefinition, VerticalPointsAndTransverseSlopes) {
    const std::unique_ptr<AxisDefinition> axis = HoralVeral();
    // Added as 300, 0, 150 on purpose: the arrays below list kinds and roundings by rising
    // stationing, with 0 as the rounding of a kink.
    EXPECT_TRUE(axis->addVeralPointParabola(300.0, 12.0, 8000.0));
    EXPECT_TRUE(axis->addVeralPointKink(0.0, 10.0));
    EXPECT_TRUE(axis->addVeralPointArc(150.0, 11.0, 4000.0));
    const CAlignmentModel& model = Model(*axis);
    ASSERT_EQ(model.verticalCount(), 3);
    const int kinds[] = {ElementKind::Kink, ElementKind::CircleRounding, ElementKind::ParabolaRounding};
    const double roundings[] = {0.0, 4000.0, 8000.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(model.verticalAt(i)->kind(), kinds[i]);
        EXPECT_EQ(model.verticalAt(i)->roundingValue(), roundings[i]);
    }

    EXPECT_TRUE(axis->addTransSlopeSegmentConstant(10.0, 20.0, 2.5));
    EXPECT_TRUE(axis->addTransSlopeSegmentLinear(20.0, 40.0, -1.0, 3.0));
    // A slope segment is stored as its two end points. Stationing 20 therefore appears twice,
    // which keeps the jump from 2.5 to -1.0, and the two points stay in the order in which they
    // were added.
    const double points[][2] = {{10.0, 2.5}, {20.0, 2.5}, {20.0, -1.0}, {40.0, 3.0}};
    ASSERT_EQ(model.transSlopeCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(model.transSlopeAt(i)->kind(), ElementKind::TransSlope);
        EXPECT_EQ(model.transSlopeAt(i)->stationing(), points[i][0]);
        EXPECT_EQ(model.transSlopeAt(i)->value(), points[i][1]);
    }
    axis->resetTransSlope();
    EXPECT_EQ(model.transSlopeCount(), 0);
    axis->resetVeral();
    EXPECT_EQ(model.verticalCount(), 0);
}
