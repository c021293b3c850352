// The project model: the values its classes start with, the axis and profile definitions it builds,
// and its refusal of element types outside their enumerations.

#include "BusinessTestSupport.h"
#include "CalculationResults.h"

#include <AxisCalculator.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

using namespace business_test;
using ORX::Calculations::AxisCalculator;
using ORX::Calculations::AxisDefinition;

namespace {

// Builds a T over storage filled with a stray pattern, so that a field the constructor leaves alone
// shows as that pattern rather than as a lucky zero.
template <class T> struct OverGarbage {
    // The pattern goes down before the placement new; the other way round it would overwrite the
    // object just built. The arguments are forwarded, so a type built from values, such as
    // ConstructionStage from a heading and a flag, is tested in the same way.
    template <class... Args> explicit OverGarbage(Args&&... args) {
        // With every byte 0xA5, a double that is left alone reads as about -2.5e-127. That is not
        // zero but far below any tolerance, so the tests compare exactly with EXPECT_EQ;
        // EXPECT_NEAR would let it pass.
        std::memset(static_cast<void*>(storage), 0xA5, sizeof(storage));
        object = new (storage) T(std::forward<Args>(args)...);
    }
    // An object made by placement new is ended by calling its destructor. A delete would also try
    // to free storage, which belongs to this struct.
    ~OverGarbage() { object->~T(); }
    // A plain byte array has an alignment of 1; alignas makes the buffer fit for a T.
    alignas(T) unsigned char storage[sizeof(T)];
    // Points into storage of the same instance, so an OverGarbage has to stay where it was made.
    T* object;
};

TEST(ProjectModelTest, NumbersAndEnumerationsStartAtZero) {
    {
        OverGarbage<AxisPointCalculationResults> r;
        EXPECT_EQ(r.object->axisCoordinates.stationing, 0.0);
        EXPECT_EQ(r.object->axisCoordinates.x, 0.0);
        EXPECT_EQ(r.object->axisCoordinates.y, 0.0);
        EXPECT_EQ(r.object->azimuth, 0.0);
        EXPECT_EQ(r.object->longSlope, 0.0);
        EXPECT_EQ(r.object->transSlopePercent, 0.0);
        EXPECT_EQ(r.object->radius, 0.0);
    }
    {
        OverGarbage<ProfileCalculationResults> r;
        EXPECT_EQ(r.object->distance, 0.0);
        EXPECT_EQ(r.object->deroledDistance, 0.0);
        EXPECT_TRUE(r.object->profileName.empty());
    }
    {
        OverGarbage<AbsoluteCoordinates> a;
        OverGarbage<SearchVectorOffsets> o;
        // One sum covers three fields: a single field still holding the pattern makes it differ
        // from zero, and several cannot cancel out because the pattern is negative in each.
        EXPECT_EQ(a.object->east + a.object->north + a.object->height, 0.0);
        EXPECT_EQ(o.object->x + o.object->y + o.object->z, 0.0);
    }
    // Declared before the stage that is built on it, so it is destroyed after that stage.
    OverGarbage<Heading> heading;
    EXPECT_EQ(heading.object->headingType(), HeadingTypeTube);
    // The flag is passed in and read back through artifical(); the calculation mode is not passed,
    // so its value has to come from the constructor itself.
    OverGarbage<ConstructionStage> stage(*heading.object, true);
    EXPECT_EQ(stage.object->calculationMode(), AxisCalculationModeVertical);
    EXPECT_TRUE(stage.object->artifical());
    OverGarbage<Project> project;
    EXPECT_EQ(project.object->projectSource(), ProjectSourceJson);
}

TEST(ProjectModelTest, AbsoluteCoordinatesTakeATypedCoordinateInMetres) {
    // The three values differ, so a swapped pair would show, and .5, .25 and .125 are exact in
    // binary, so they can be compared without a tolerance.
    const AbsoluteCoordinates a(zeplib::CZ3DCoordinate(2000.5, 5000.25, 401.125));
    EXPECT_EQ(a.east, 2000.5);
    EXPECT_EQ(a.north, 5000.25);
    EXPECT_EQ(a.height, 401.125);
}

TEST(ProjectModelTest, TubeAxisDefinitionLeavesRefusedElementsOut) {
    const StraightAxis a;
    boost::shared_ptr<TubeAxis> axis = TubeAxisOf(a);
    EXPECT_FALSE(axis->isShaft());
    EXPECT_EQ(axis->definedRangeStart(), 1000.0);
    EXPECT_EQ(axis->definedRangeEnd(), 1200.0);

    // A clothoid between radii of opposite signs is refused by the library; the axis stays as it
    // was without it. The vertical alignment reaches beyond it, so only the horizontal one limits.
    std::vector<boost::shared_ptr<HorizontalAlignmentElement>> horizontal = axis->horizontalAlignment();
    // The clothoid starts at 1200, just where the defined range ends. Had it been accepted, the
    // horizontal alignment would reach further and the range end checked below would no longer be
    // 1200.
    horizontal.push_back(boost::shared_ptr<HorizontalAlignmentElement>(new HorizontalAlignmentElement(
        HorizontalAlignmentClothoid, 1200.0, 0.0, 0.0, 0.6, 300.0, -300.0, 50.0)));
    // The vector edited above is a copy of the axis's list, so the new element counts only once
    // the list is set back.
    axis->horizontalAlignment(horizontal);
    std::vector<boost::shared_ptr<VerticalAlignmentElement>> vertical = axis->verticalAlignment();
    vertical.push_back(boost::shared_ptr<VerticalAlignmentElement>(
        new VerticalAlignmentElement(VerticalAlignmentArc, 1300.0, 400.0, 1000.0)));
    axis->verticalAlignment(vertical);
    EXPECT_EQ(axis->definedRangeEnd(), 1200.0);

    // Each call builds a definition of its own.
    const boost::shared_ptr<AxisDefinition> first = axis->axisDefinition();
    const boost::shared_ptr<AxisDefinition> second = axis->axisDefinition();
    // Both definitions are still held while their addresses are compared. If the first had been
    // released, the second could have been given the same address.
    EXPECT_NE(first.get(), second.get());
}

TEST(ProjectModelTest, ElementTypesOutsideTheirEnumerationsAreRefused) {
    const StraightAxis a;
    const boost::shared_ptr<TubeAxis> badHorizontal = TubeAxisOf(a);
    // Neither the element's constructor nor the setter refuses the type: these calls stand outside
    // ErrorOf, and an exception here would fail the test. The refusal comes when a definition or a
    // range is asked for.
    badHorizontal->horizontalAlignment(
        {boost::shared_ptr<HorizontalAlignmentElement>(new HorizontalAlignmentElement(
            static_cast<HorizontalAlignmentType>(3), 1000.0, 0.0, 0.0, 0.0, 0.0, 0.0, 10.0))});
    // A second axis, so that each has one bad alignment and the error text can be traced to it.
    const boost::shared_ptr<TubeAxis> badVertical = TubeAxisOf(a);
    badVertical->verticalAlignment({boost::shared_ptr<VerticalAlignmentElement>(
        new VerticalAlignmentElement(static_cast<VerticalAlignmentType>(-1), 1000.0, 0.0, 0.0))});
    const Heading heading;
    const ConstructionStage stage(heading, false);
    const boost::shared_ptr<TheoreticalProfile> badProfile = CircleProfile(stage, L"A", L"A", 2.0, 2.0);
    std::vector<boost::shared_ptr<TheoreticalProfileElement>> elements = badProfile->elements();
    // The bad element is appended to the four of the circle, so the check has to reach past valid
    // elements to find it.
    elements.push_back(boost::shared_ptr<TheoreticalProfileElement>(
        new TheoreticalProfileElement(static_cast<TheoreticalProfileElementType>(2), 0, 0, 1, 1, 0)));
    badProfile->elements(elements);

    struct Case {
        const char* name;
        // Holds the call back until ErrorOf runs it, so that the exception is thrown where it is
        // caught. The lambdas capture by reference and must not outlive the axes and the profile
        // above.
        std::function<void()> call;
        const char* error;
    };
    const Case cases[] = {
        {"horizontal", [&] { badHorizontal->axisDefinition(); }, "invalid horizontal alignment type"},
        {"horizontal range start", [&] { badHorizontal->definedRangeStart(); },
         "invalid horizontal alignment type"},
        {"vertical", [&] { badVertical->axisDefinition(); }, "invalid vertical alignment type"},
        {"vertical range end", [&] { badVertical->definedRangeEnd(); }, "invalid vertical alignment type"},
        {"profile", [&] { badProfile->profileDefinition(); }, "invalid theoretical profile element type"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.call), c.error) << c.name;
    }
    // The model keeps what it held.
    EXPECT_EQ(badHorizontal->horizontalAlignment().size(), 1u);
    // The refused element is still in the list; a failed build does not tidy it away.
    EXPECT_EQ(badVertical->verticalAlignment().size(), 1u);
    EXPECT_EQ(badProfile->elements().size(), 5u);
}

TEST(ProjectModelTest, ShaftAxisStartsItsStationingAtTheShaftTop) {
    // Stationing 100 at (10, 20, 50), down to height 30.
    ShaftAxis axis;
    axis.shaftAlignment(boost::shared_ptr<ShaftAlignment>(new ShaftAlignment(100.0, 10.0, 20.0, 50.0, 30.0)));
    EXPECT_TRUE(axis.isShaft());
    EXPECT_EQ(axis.definedRangeStart(), 100.0);
    // The shaft is 50 - 30 = 20 deep and the stationing grows downwards, so it ends at 100 + 20 =
    // 120.
    EXPECT_EQ(axis.definedRangeEnd(), 120.0);
    AxisCalculator calculator(axis.axisDefinition());
    double e = 0, n = 0, h = 0;
    // Stationing 105 lies 5 below the top, which gives the height 50 - 5 = 45. With both offsets
    // zero the point stays on the shaft's own east and north. The outputs start at 0, so a failed
    // call must stop the test here.
    ASSERT_TRUE(calculator.axisCoordsToAbsCoords2d(105.0, 0.0, 0.0, e, n, h));
    EXPECT_NEAR(e, 10.0, kTight);
    EXPECT_NEAR(n, 20.0, kTight);
    EXPECT_NEAR(h, 45.0, kTight);

    const ShaftAxis copy = axis;
    // Copying the axis copies the pointer, not the alignment: both axes share one object, and a
    // change made through either shows in both.
    EXPECT_EQ(copy.shaftAlignment().get(), axis.shaftAlignment().get());
    EXPECT_EQ(ErrorOf([] { ShaftAxis().axisDefinition(); }), "shaft alignment not set");
}

TEST(ProjectModelTest, ProfileDefinitionFollowsTheElementTypes) {
    const Heading heading;
    const ConstructionStage stage(heading, false);
    TheoreticalProfile profile(stage);
    // The profile refers to the very stage it was given, not to a copy, so the stage has to live
    // as long as the profile is used.
    EXPECT_EQ(&profile.parentConstructionStage(), &stage);
    // A straight keeps no radius even when one is stored; an arc keeps the sign of its radius.
    profile.elements({
        boost::shared_ptr<TheoreticalProfileElement>(
            new TheoreticalProfileElement(TheoreticalProfileElementStraight, -2, 0, -2, 2, 5.0)),
        boost::shared_ptr<TheoreticalProfileElement>(
            new TheoreticalProfileElement(TheoreticalProfileElementArc, -2, 2, 2, 2, 2.0)),
        boost::shared_ptr<TheoreticalProfileElement>(
            new TheoreticalProfileElement(TheoreticalProfileElementStraight, 2, 2, 2, 0, 0.0)),
        boost::shared_ptr<TheoreticalProfileElement>(
            new TheoreticalProfileElement(TheoreticalProfileElementArc, 2, 0, -2, 0, -3.0)),
    });
    const auto definition = profile.profileDefinition();
    // Segments keep the order of the elements, so index 0 is the straight stored with 5.0 and
    // index 3 the arc with -3.0. A wrong count stops the test before those indices are read.
    ASSERT_EQ(definition->getNumSegments(), 4u);
    EXPECT_EQ(definition->getSegmentRadiusAt(0), 0.0);
    EXPECT_EQ(definition->getSegmentRadiusAt(1), 2.0);
    EXPECT_EQ(definition->getSegmentRadiusAt(2), 0.0);
    EXPECT_EQ(definition->getSegmentRadiusAt(3), -3.0);
    // profileDefinition() builds anew at each call, unlike sharedProfileDefinition() in the next
    // test.
    EXPECT_NE(profile.profileDefinition().get(), definition.get());
}

TEST(ProjectModelTest, SharedProfileDefinitionIsKeptUntilTheElementsAreSetAgain) {
    const Heading heading;
    const ConstructionStage stage(heading, false);
    const boost::shared_ptr<TheoreticalProfile> profile = CircleProfile(stage, L"A", L"A", 2.0, 1.0);
    // Held to the end of the test, so its address cannot be reused by the renewed definition it is
    // compared with.
    const auto kept = profile->sharedProfileDefinition();
    EXPECT_EQ(profile->sharedProfileDefinition().get(), kept.get());
    ASSERT_EQ(kept->getNumSegments(), 4u);
    EXPECT_EQ(kept->getSegmentRadiusAt(0), 2.0);

    // New elements give a new definition of them; the old one stays as it was for whoever holds it.
    profile->elements(RectangleProfile(stage, L"B", L"B", 1.5, 3.0)->elements());
    const auto renewed = profile->sharedProfileDefinition();
    EXPECT_NE(renewed.get(), kept.get());
    ASSERT_EQ(renewed->getNumSegments(), 4u);
    // The sides of the rectangle are straights, so the radius is 0 where the circle had 2.0.
    EXPECT_EQ(renewed->getSegmentRadiusAt(0), 0.0);
    EXPECT_EQ(renewed->getSegmentStartAt(1).x, -1.5);
    EXPECT_EQ(kept->getSegmentRadiusAt(0), 2.0);

    // A definition that cannot be built is not kept: every call throws.
    std::vector<boost::shared_ptr<TheoreticalProfileElement>> elements = profile->elements();
    elements.push_back(boost::shared_ptr<TheoreticalProfileElement>(
        new TheoreticalProfileElement(static_cast<TheoreticalProfileElementType>(2), 0, 0, 1, 1, 0)));
    // Setting the elements has to drop the rectangle's definition too; otherwise the first call
    // below would return it instead of throwing.
    profile->elements(elements);
    // The second round shows that the first failure left nothing behind that a later call could
    // return.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(ErrorOf([&] { profile->sharedProfileDefinition(); }),
                  "invalid theoretical profile element type")
            << call;
    }
}

TEST(ProjectModelTest, StationingEquationKeepsItsValues) {
    // The two stationings differ and are exact in binary, so a mix-up shows and no tolerance is
    // needed.
    const StationingEquation equation(L"E1", L"7", 1234.5, 1240.25, true);
    EXPECT_EQ(equation.name(), L"E1");
    EXPECT_EQ(equation.id(), L"7");
    EXPECT_EQ(equation.headingStationing(), 1234.5);
    EXPECT_EQ(equation.orxTunnelmeter(), 1240.25);
    EXPECT_TRUE(equation.isAgainstHeadingStationing());
}

} // namespace
