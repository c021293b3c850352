// The construction stage: the theoretical profile at a heading stationing (constant and morphed
// sections), the transverse slope, and the axis definition with the stage's slopes.

#include "BusinessTestSupport.h"

#include <AxisCalculator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using namespace business_test;
using ORX::Calculations::AxisCalculator;

namespace {

// Sets up one construction stage with four circular profiles, then puts section or slope
// definitions on it and queries them by stationing. Setting a definition replaces the previous
// one, so a test can run several cases on one stage. Slopes are read in two ways: straight from
// the stage, and through an AxisCalculator working on the axis definition that the stage builds.
// The two ways treat constant slope elements differently, and the tests fix both results.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ConstructionStageTest : public ::testing::Test {
protected:
    ConstructionStageTest() : fixture(TubeStage(StraightAxis())), stage(*fixture.stage) {
        a = CircleProfile(stage, L"A", L"A", 2.0, 2.0);
        // Shares the id "A" with `a` but differs in name and radius. This shows that the decision
        // to morph depends on the ids and not on pointers or shapes.
        aAgain = CircleProfile(stage, L"A other", L"A", 3.0, 2.0);
        b = CircleProfile(stage, L"B", L"B", 2.5, 2.0);
        c = CircleProfile(stage, L"C", L"C", 3.0, 2.0);
        stage.theoreticalProfiles({a, aAgain, b, c});
    }

    // Must stay declared before `stage`: members are initialised in declaration order, and `stage`
    // is a reference to what the fixture holds.
    StageFixture fixture;
    ConstructionStage& stage;
    boost::shared_ptr<TheoreticalProfile> a, aAgain, b, c;
};

TEST_F(ConstructionStageTest, ProfileComesFromTheFirstSectionHoldingTheStationing) {
    // Both ends of a section belong to it, and the sections are tried in list order. Stationing 10
    // lies in the first two sections and gives `a` from the first. A constant section gives its
    // start profile throughout, so `c` never shows up there.
    stage.theoreticalSectionsDefinition({
        Section(TheoreticalSectionConstant, 0, 10, a, c),
        Section(TheoreticalSectionConstant, 10, 20, b, b),
        Section(TheoreticalSectionInterpolated, 20, 30, a, aAgain), // equal ids: no morph
        Section(TheoreticalSectionInterpolated, 40, 50, a, c),
    });
    struct Case {
        double stationing;
        const TheoreticalProfile* expected; // null: none; &morphed: a new morphed profile
    };
    // Serves purely as a marker: the cases compare its address, not its content. It has to be
    // declared before the table that stores its address.
    const TheoreticalProfile morphed(stage);
    const Case cases[] = {
        {0, a.get()},  {10, a.get()},     {15, b.get()},   {20, b.get()},  {25, a.get()},
        {30, a.get()}, {35, nullptr},     {40, &morphed},  {45, &morphed}, {50, &morphed},
        {-1, nullptr}, {50.001, nullptr}, {kNaN, nullptr},
    };
    for (const Case& k : cases) {
        const boost::shared_ptr<TheoreticalProfile> got =
            stage.theoreticalProfileAtHeadingStationing(k.stationing);
        if (k.expected != &morphed) {
            // Compares addresses, so outside a morph the stage has to hand out its own profile
            // object and not an equal copy. NaN and the gap between 30 and 40 give null.
            EXPECT_EQ(got.get(), k.expected) << k.stationing;
            continue;
        }
        ASSERT_TRUE(got) << k.stationing;
        EXPECT_EQ(got->name(), L"A - C") << k.stationing;
        EXPECT_TRUE(got->id().empty()) << k.stationing;
        EXPECT_EQ(&got->parentConstructionStage(), &stage);
        // A morphed profile is a new object, even at 40 and 50 where it coincides with an end of
        // the section. The size check after the loop shows that it isn't added to the stage's list
        // either.
        for (const auto& known : stage.theoreticalProfiles()) {
            EXPECT_NE(got.get(), known.get()) << k.stationing;
        }
    }
    EXPECT_EQ(stage.theoreticalProfiles().size(), 4u);
}

TEST_F(ConstructionStageTest, MorphedProfileLiesBetweenItsEnds) {
    stage.theoreticalSectionsDefinition({Section(TheoreticalSectionInterpolated, 40, 50, a, c)});
    // Halfway along the section the radius is 2.0 + (3.0 - 2.0) * (45 - 40) / (50 - 40) = 2.5.
    const boost::shared_ptr<TheoreticalProfile> middle = stage.theoreticalProfileAtHeadingStationing(45);
    ASSERT_TRUE(middle);
    ASSERT_EQ(middle->elements().size(), 4u);
    for (const auto& e : middle->elements()) {
        EXPECT_EQ(e->type(), TheoreticalProfileElementArc);
        // The sign of the radius is left open here; the check concerns the size alone.
        EXPECT_NEAR(std::fabs(e->radius()), 2.5, 1e-6);
        // Both circles are centred at (0, 2), so the start points of the morphed arcs must lie 2.5
        // away from that same centre.
        EXPECT_NEAR(std::hypot(e->startX(), e->startY() - 2.0), 2.5, 1e-6);
    }

    // Segments of radius exactly 0 come back as straights.
    const auto narrow = RectangleProfile(stage, L"narrow", L"N", 2.0, 3.0);
    const auto wide = RectangleProfile(stage, L"wide", L"W", 3.0, 4.0);
    stage.theoreticalSectionsDefinition({Section(TheoreticalSectionInterpolated, 0, 10, narrow, wide)});
    const boost::shared_ptr<TheoreticalProfile> box = stage.theoreticalProfileAtHeadingStationing(5);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->elements().size(), 4u);
    for (const auto& e : box->elements()) {
        EXPECT_EQ(e->type(), TheoreticalProfileElementStraight);
        // Compared exactly, without a tolerance: a radius that was merely close to 0 would not
        // count as a straight.
        EXPECT_EQ(e->radius(), 0.0);
    }
    EXPECT_EQ(box->name(), L"narrow - wide");
}

TEST_F(ConstructionStageTest, ProfilesThatCannotBeBuiltGiveAnEmptyPointer) {
    // Seen from the triangle's centroid, the rays miss the rectangle far to its right: the morph
    // refuses the pair.
    const auto farRectangle = ProfileOf(stage, L"R", L"R", {{7, 0, 0}, {7, 4, 0}, {13, 4, 0}, {13, 0, 0}});
    const auto triangle = ProfileOf(stage, L"T", L"T", {{-3, 0, 0}, {0, 4, 0}, {3, 0, 0}});
    const auto broken = CircleProfile(stage, L"X", L"X", 2.0, 2.0);
    // Works on a copy of the element list, which is put back with one element more. The circle's
    // own elements stay valid, so the appended type is what spoils the profile.
    std::vector<boost::shared_ptr<TheoreticalProfileElement>> elements = broken->elements();
    elements.push_back(boost::shared_ptr<TheoreticalProfileElement>(
        new TheoreticalProfileElement(static_cast<TheoreticalProfileElementType>(9), 0, 4, 0, 4, 0)));
    broken->elements(elements);
    struct Case {
        const char* name;
        boost::shared_ptr<TheoreticalSectionElement> section;
        double stationing;
    };
    const Case cases[] = {
        {"a morph that is refused", Section(TheoreticalSectionInterpolated, 0, 10, farRectangle, triangle),
         5},
        {"section of zero length", Section(TheoreticalSectionInterpolated, 10, 10, a, c), 10},
        {"bad element type", Section(TheoreticalSectionInterpolated, 0, 10, a, broken), 5},
        {"no end profile", Section(TheoreticalSectionInterpolated, 0, 10, a, nullptr), 5},
        {"unknown section type", Section(static_cast<TheoreticalSectionElementType>(2), 0, 10, a, c), 5},
    };
    for (const Case& k : cases) {
        // The section under test is the sole one and holds the queried stationing. An empty result
        // therefore comes from building the profile, not from a failed lookup. The section of zero
        // length is queried at 10, the one stationing it holds.
        stage.theoreticalSectionsDefinition({k.section});
        // Declared outside the macro so that the value assigned inside it can still be checked
        // afterwards.
        boost::shared_ptr<TheoreticalProfile> got;
        EXPECT_NO_THROW(got = stage.theoreticalProfileAtHeadingStationing(k.stationing)) << k.name;
        EXPECT_FALSE(got) << k.name;
    }
}

TEST_F(ConstructionStageTest, TransverseSlopeComesFromTheFirstElementHoldingTheStationing) {
    // Without any slope definition the slope is 0, the same value as for a stationing outside all
    // elements.
    EXPECT_EQ(stage.transverseSlopeAtHeadingStationing(15), 0.0);
    stage.transverseSlopeDefinition({
        Slope(TransverseSlopeLinear, 10, 20, 2, 4),
        Slope(TransverseSlopeConstant, 20, 30, 5, 9), // the end value is not used
        Slope(TransverseSlopeLinear, 40, 40, 6, 8),
    });
    // At 15 the first element gives 2 + (4 - 2) * 5 / 10 = 3. At 20 two elements meet and the
    // earlier one wins, giving 4 and not 5. The element of zero length at 40 gives the mean of its
    // values, (6 + 8) / 2 = 7.
    const struct {
        double stationing, slope;
    } cases[] = {{15, 3}, {10, 2}, {20, 4}, {25, 5}, {30, 5}, {40, 7}, {35, 0}, {9.999, 0}, {kNaN, 0}};
    for (const auto& k : cases) {
        EXPECT_EQ(stage.transverseSlopeAtHeadingStationing(k.stationing), k.slope) << k.stationing;
    }
}

TEST(MathHelperTest, InterpolatesOnTheLineThroughBothPoints) {
    // Values outside the two points are extrapolated, not clamped: x = 30 gives 2 + 2 * 20 / 10 =
    // 6. With zero width the mean is returned whatever x is, so there is no division by zero.
    const struct {
        double x, x1, x2, y1, y2, expected;
    } cases[] = {
        {15, 10, 20, 2, 4, 3}, {10, 10, 20, 2, 4, 2}, {20, 10, 20, 2, 4, 4},
        {30, 10, 20, 2, 4, 6}, {0, 10, 20, 2, 4, 0},  {7, 5, 5, 2, 4, 3}, // zero width: the mean
    };
    for (const auto& k : cases) {
        EXPECT_DOUBLE_EQ(MathHelper::interpolate(k.x, k.x1, k.x2, k.y1, k.y2), k.expected) << k.x;
    }
}

double TransSlopeAt(const boost::shared_ptr<const ORX::Calculations::AxisDefinition>& definition, double s) {
    AxisCalculator calculator(definition);
    // Starts as NaN, so a calculator that fails without writing a slope can't match an expected
    // value by chance.
    double slope = kNaN;
    // An ASSERT can't be used in a function that returns a value, hence the EXPECT; the caller's
    // comparison still runs after a failure.
    EXPECT_TRUE(calculator.transSlopeAtStng2dPercentClockwise(s, slope)) << s;
    return slope;
}

TEST_F(ConstructionStageTest, TubeAxisDefinitionCarriesTheSlopesAsLinearRuns) {
    EXPECT_EQ(TransSlopeAt(stage.axisDefinition(), 1050), 0.0);
    stage.transverseSlopeDefinition({
        Slope(TransverseSlopeLinear, 1000, 1100, 2, 4),
        Slope(TransverseSlopeConstant, 1100, 1200, 5, 7),
    });
    const auto definition = stage.axisDefinition();
    EXPECT_NEAR(TransSlopeAt(definition, 1050), 3.0, kTight);
    // The constant element enters the axis as a run from its start to its end value.
    EXPECT_NEAR(TransSlopeAt(definition, 1150), 6.0, kTight);
    // At the same stationing the axis gives 5 + (7 - 5) * 50 / 100 = 6, while the stage's own
    // lookup holds the start value. The two queries can't be exchanged for one another inside a
    // constant element.
    EXPECT_EQ(stage.transverseSlopeAtHeadingStationing(1150), 5.0);

    // Each call builds its own definition; the heading's own axis carries no slopes.
    EXPECT_NE(stage.axisDefinition().get(), definition.get());
    // Building the definition must not write the stage's slopes back into the axis that belongs to
    // the heading.
    EXPECT_EQ(TransSlopeAt(fixture.heading->axis()->axisDefinition(), 1050), 0.0);
}

TEST(ConstructionStageAxisTest, ShaftIgnoresTheSlopesAndOtherHeadingTypesAreRefused) {
    Heading heading;
    heading.headingType(HeadingTypeShaft);
    boost::shared_ptr<ShaftAxis> shaft(new ShaftAxis());
    shaft->shaftAlignment(boost::shared_ptr<ShaftAlignment>(new ShaftAlignment(0.0, 10.0, 20.0, 50.0, 30.0)));
    heading.axis(shaft);
    // The heading is declared first because the stage is built on it. Later changes to the
    // heading's type and axis take effect in the next call of axisDefinition().
    ConstructionStage stage(heading, false);
    stage.transverseSlopeDefinition({Slope(TransverseSlopeLinear, 0, 20, 2, 4)});
    const auto definition = stage.axisDefinition();
    EXPECT_TRUE(definition->isShaftAxis());
    // Interpolating the slopes set above would give 3 at stationing 10; the shaft's definition
    // gives 0.
    EXPECT_EQ(TransSlopeAt(definition, 10), 0.0);

    const auto errorOf = [&stage] { return ErrorOf([&stage] { stage.axisDefinition(); }); };
    heading.headingType(static_cast<HeadingType>(2));
    EXPECT_EQ(errorOf(), "invalid heading type");
    // The type is made valid again before the axis is removed, so that the second error can come
    // from the missing axis alone.
    heading.headingType(HeadingTypeTube);
    heading.axis(boost::shared_ptr<IAxis>());
    EXPECT_EQ(errorOf(), "axis not set");
}

} // namespace
