// Guidance vectors through the library's interface: the definition and its copies, the five
// creators, and the calculator's offsets and points on the mixed axis, a sloping straight and a
// shaft, in 2-D and 3-D mode, with its failures.

#include "AxisCalculator.h"
#include "AxisDefinition.h"
#include "GuidanceCalculator.h"
#include "GuidanceVectorDefinition.h"
#include "GuidanceVectorFactory.h"
#include "ThProfileDefinition.h"
#include "Utilities.h"

#include "AxisTestSupport.h"
#include "CalculationsTestSupport.h"
#include "GuidanceTestSupport.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

using VectorPtr = boost::shared_ptr<const GuidanceVectorDefinition>;

// Bound for results of a few floating-point operations, such as cos(pi/2), which comes out near
// 6e-17 and not 0. Where a check passes 0.0 instead, the value must come back exactly as it was
// stored.
constexpr double kClose = 1e-12;

// Takes ownership of the raw pointer that a creator or a plain new hands over. Wrap a pointer once
// only and do not delete it afterwards, or the definition is destroyed twice.
VectorPtr Wrap(GuidanceVectorDefinition* definition) {
    return VectorPtr(definition);
}

// The straight heading at azimuth 0.7 from (1000, 2000), 300 m rising 5 %, without transverse slope.
AxisPtr SlopingStraight() {
    // The height starts at 50 and reaches 50 + 300 * 0.05 = 65 at the end. The expected heights
    // and slopes of the calculator's tests are worked out from these numbers, so a change here
    // must be carried over to them.
    return StraightAxis(1000.0, 2000.0, 0.7, 300.0, 50.0, 5.0);
}

// One row of the runs that repeat a test per mode. The expected points are built with effective3d,
// the calculator and the factory get is3d.
struct Mode {
    std::string name;
    AxisPtr axis;
    // Passed as it stands to the factory and the calculator. It differs from effective3d in the
    // shaft row alone, which thereby checks that the calculator picks 3-D by itself.
    bool is3d;
    // The calculator's mode: 3-D on a shaft whatever is given.
    bool effective3d;
    // Where the mode's origins may lie.
    double first, last;
};

std::vector<Mode> Modes(const AxisPtr& tube) {
    // The ranges leave room at both ends for second points up to 5 m from the origin: on the
    // shaft, which ends at 60, the last origin 50 gives at most 55.
    return {{"2-D", tube, false, false, 10.0, 890.0},
            {"3-D", tube, true, true, 10.0, 890.0},
            {"shaft", TopDownShaft(), false, true, 10.0, 50.0}};
}

// --- The definition ------------------------------------------------------------------------------

TEST(GuidanceVectorDefinition, NewDefinitionIsAxisParallelAtZero) {
    // Declared const, so the getters must be callable on a definition that cannot be changed, as
    // the calculator holds it.
    const GuidanceVectorDefinition definition;
    EXPECT_TRUE(definition.isVectorDirectionAxisParallel());
    EXPECT_TRUE(NearPoint(definition.getVectorOriginPoint(), 0.0, 0.0, 0.0, 0.0));
    EXPECT_TRUE(IsZero(definition.getVectorDirection()));
    EXPECT_EQ(definition.getGuidanceAngleProjectedInFrontViewPlane(), 0.0);
    EXPECT_EQ(definition.getGuidanceAngleProjectedInTopViewPlane(), 0.0);
    EXPECT_EQ(definition.getGuidanceAngleProjectedInSideViewPlane(), 0.0);
}

// One definition goes through straight, straight again and axis-parallel, so each step also shows
// that nothing is left over from the one before. The origin is set once at the start and read
// again after the direction has changed.
TEST(GuidanceVectorDefinition, StraightDirectionIsStoredAsGivenUntilAxisParallelAgain) {
    GuidanceVectorDefinition definition;
    definition.setVectorOriginPoint(AxisPoint(12.0, -0.5, 1.5));
    // The length 2 tells storing from normalising: the setter keeps (2, 0, 0), while the factory
    // turns the same components into (1, 0, 0).
    definition.setVectorDirectionAsStraight(GuidanceOffsets(2.0, 0.0, 0.0));
    EXPECT_FALSE(definition.isVectorDirectionAxisParallel());
    EXPECT_TRUE(NearOffsets(definition.getVectorDirection(), 2.0, 0.0, 0.0, 0.0));
    EXPECT_TRUE(NearPoint(definition.getVectorOriginPoint(), 12.0, -0.5, 1.5, 0.0));

    // Equal components make the ratio in each view 1, hence atan(1) = pi/4. The result is the same
    // whichever of the two components a view measures its angle from, so this checks the angle's
    // size and not its reference direction.
    definition.setVectorDirectionAsStraight(GuidanceOffsets(1.0, 1.0, 1.0));
    EXPECT_NEAR(definition.getGuidanceAngleProjectedInFrontViewPlane(), kPi / 4.0, kClose);
    EXPECT_NEAR(definition.getGuidanceAngleProjectedInTopViewPlane(), kPi / 4.0, kClose);
    EXPECT_NEAR(definition.getGuidanceAngleProjectedInSideViewPlane(), kPi / 4.0, kClose);

    // Going back to axis-parallel must clear the stored (1, 1, 1) as well as change the kind, and
    // must leave the origin alone.
    definition.setVectorDirectionAsAxisParallel();
    EXPECT_TRUE(definition.isVectorDirectionAxisParallel());
    EXPECT_TRUE(IsZero(definition.getVectorDirection()));
    EXPECT_TRUE(NearPoint(definition.getVectorOriginPoint(), 12.0, -0.5, 1.5, 0.0));
}

// Each setter is paired with the Utilities function that solves the same two view angles. Pointers
// to both let one loop cover the three pairs of views.
TEST(GuidanceVectorDefinition, ViewAngleSettersChangeTheDirectionOnlyAndKeepTheKind) {
    using Setter = void (GuidanceVectorDefinition::*)(double, double, double);
    using Solver = AxisPoint (*)(double, double, double);
    struct Case {
        // Called as (definition.*c.setter)(...), since a pointer to a member function needs an
        // object to work on.
        Setter setter;
        Solver solver;
        double first, second;
    } cases[] = {
        {&GuidanceVectorDefinition::setVectorDirectionFromProjectedAnglesFrontAndTopViewPlane,
         &Utilities::getGuidanceVectorFromFrontAndTopViewAngles, 0.6, 0.3},
        {&GuidanceVectorDefinition::setVectorDirectionFromProjectedAnglesTopAndSideViewPlane,
         &Utilities::getGuidanceVectorFromTopAndSideViewAngles, 0.3, -0.2},
        {&GuidanceVectorDefinition::setVectorDirectionFromProjectedAnglesFrontAndSideViewPlane,
         &Utilities::getGuidanceVectorFromFrontAndSideViewAngles, 0.6, 0.25},
    };
    for (const Case& c : cases) {
        // The third argument, 2.5, must be the same here and in the setter's call below, because
        // the two results are compared without tolerance.
        const AxisPoint expected = c.solver(c.first, c.second, 2.5);
        // A new definition is axis-parallel, so both kinds have to be tried: a setter that forced
        // either kind would pass with one starting state and fail with the other.
        for (const bool axisParallel : {true, false}) {
            GuidanceVectorDefinition definition;
            if (!axisParallel) {
                // Only the kind matters here; the direction (0, 0, 1) is overwritten by the setter
                // under test.
                definition.setVectorDirectionAsStraight(GuidanceOffsets(0.0, 0.0, 1.0));
            }
            (definition.*c.setter)(c.first, c.second, 2.5);
            EXPECT_EQ(definition.isVectorDirectionAxisParallel(), axisParallel);
            // The solver returns its vector as an AxisPoint, whose stationing, x and y correspond
            // to forward, right and up.
            EXPECT_TRUE(NearOffsets(definition.getVectorDirection(), expected.stationing, expected.x,
                                    expected.y, 0.0));
        }
    }
}

// Follows a source through copy construction, assignment and self-assignment, changing the copy in
// between. If the objects shared their state, a change of the copy would show in the source at the
// end.
TEST(GuidanceVectorDefinition, CopiesAreIndependentAndLeaveTheSourceUsable) {
    GuidanceVectorDefinition source;
    source.setVectorOriginPoint(AxisPoint(40.0, 1.0, 2.0));
    source.setVectorDirectionAsStraight(GuidanceOffsets(0.0, 3.0, 4.0));
    // Copying through a const reference makes sure that neither the constructor nor the assignment
    // needs write access to its source.
    const GuidanceVectorDefinition& constSource = source;

    GuidanceVectorDefinition copy(constSource);
    EXPECT_FALSE(copy.isVectorDirectionAxisParallel());
    EXPECT_TRUE(NearPoint(copy.getVectorOriginPoint(), 40.0, 1.0, 2.0, 0.0));
    EXPECT_TRUE(NearOffsets(copy.getVectorDirection(), 0.0, 3.0, 4.0, 0.0));
    // The copy now differs from the source in origin, kind and direction, so shared state would
    // show in each of the three.
    copy.setVectorOriginPoint(AxisPoint(41.0, 0.0, 0.0));
    copy.setVectorDirectionAsAxisParallel();

    GuidanceVectorDefinition assigned;
    assigned = constSource;
    EXPECT_TRUE(NearOffsets(assigned.getVectorDirection(), 0.0, 3.0, 4.0, 0.0));
    // A second assignment must replace what the first one left: the straight direction (0, 3, 4)
    // gives way to the copy's axis-parallel kind.
    assigned = copy;
    EXPECT_TRUE(assigned.isVectorDirectionAxisParallel());
    // Self-assignment: an operator that released its own state before reading the source would
    // lose the origin (41, 0, 0) checked next.
    assigned = *&assigned;
    EXPECT_TRUE(NearPoint(assigned.getVectorOriginPoint(), 41.0, 0.0, 0.0, 0.0));

    // The source is untouched by copying and by the changes of its copies.
    EXPECT_FALSE(source.isVectorDirectionAxisParallel());
    EXPECT_TRUE(NearPoint(source.getVectorOriginPoint(), 40.0, 1.0, 2.0, 0.0));
    EXPECT_TRUE(NearOffsets(source.getVectorDirection(), 0.0, 3.0, 4.0, 0.0));
    // The source must still accept changes after it has been copied, not just be readable.
    source.setVectorDirectionAsStraight(GuidanceOffsets(1.0, 0.0, 0.0));
    EXPECT_TRUE(NearOffsets(source.getVectorDirection(), 1.0, 0.0, 0.0, 0.0));
}

// --- The factory ---------------------------------------------------------------------------------

TEST(GuidanceVectorFactory, CreatorsSetTheOriginAndTheUnitDirection) {
    // Three different values, so that exchanged coordinates would show. Each has an exact binary
    // form.
    const AxisPoint origin(25.0, -0.75, 1.25);
    struct Case {
        std::string name;
        // The creators return raw pointers that the caller owns. With a unique_ptr member a Case
        // can be moved but not copied, so the cases stand in a plain array: a std::vector would
        // have to copy them out of its initializer list.
        std::unique_ptr<GuidanceVectorDefinition> definition;
        bool axisParallel;
        GuidanceOffsets direction;
    };
    // Components are divided by their length: (0, -3, 4) has length 5 and gives (0, -0.6, 0.8).
    // The vertical angle v counts from straight up towards the right, giving (0, sin v, cos v): 0
    // is up, pi/2 is right, and 5pi/4 points down to the left with -sqrt(0.5) in both components.
    Case cases[] = {
        {"axis-parallel",
         std::unique_ptr<GuidanceVectorDefinition>(
             GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(origin)),
         true, GuidanceOffsets()},
        {"components (2, 0, 0)",
         std::unique_ptr<GuidanceVectorDefinition>(
             GuidanceVectorFactory::createAsStraightFromAxisCoordinateAndVectorComponents(
                 origin, GuidanceOffsets(2.0, 0.0, 0.0))),
         false, GuidanceOffsets(1.0, 0.0, 0.0)},
        {"components (0, -3, 4)",
         std::unique_ptr<GuidanceVectorDefinition>(
             GuidanceVectorFactory::createAsStraightFromAxisCoordinateAndVectorComponents(
                 origin, GuidanceOffsets(0.0, -3.0, 4.0))),
         false, GuidanceOffsets(0.0, -0.6, 0.8)},
        {"vertical angle 0",
         std::unique_ptr<GuidanceVectorDefinition>(
             GuidanceVectorFactory::createAsStraightInProfilePlaneWithVerticalAngle(origin, 0.0)),
         false, GuidanceOffsets(0.0, 0.0, 1.0)},
        {"vertical angle pi/2",
         std::unique_ptr<GuidanceVectorDefinition>(
             GuidanceVectorFactory::createAsStraightInProfilePlaneWithVerticalAngle(origin, kPi / 2.0)),
         false, GuidanceOffsets(0.0, 1.0, 0.0)},
        {"vertical angle 5pi/4",
         std::unique_ptr<GuidanceVectorDefinition>(
             GuidanceVectorFactory::createAsStraightInProfilePlaneWithVerticalAngle(origin, 1.25 * kPi)),
         false, GuidanceOffsets(0.0, -std::sqrt(0.5), -std::sqrt(0.5))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.definition->isVectorDirectionAxisParallel(), c.axisParallel);
        // The origin is passed through without calculation and compared exactly; only the
        // direction below gets a tolerance.
        EXPECT_TRUE(NearPoint(c.definition->getVectorOriginPoint(), 25.0, -0.75, 1.25, 0.0));
        const GuidanceOffsets d = c.definition->getVectorDirection();
        EXPECT_TRUE(NearOffsets(d, c.direction.forward, c.direction.right, c.direction.up, kClose));
    }
}

// The direction must depend on where the origin lies and not on the sense in which the profile is
// defined, so each origin is run against both orientations with the same expected result.
TEST(GuidanceVectorFactory, RadialDirectionOnACirclePointsOutwardOnBothOrientations) {
    // The points lie inside the circle of radius 5, outside it and on it: (3, 4) and (5, 0) are at
    // distance 0 from the line, where the offset from the foot to the point has no direction to
    // offer. The centre is left out, as no outward direction exists there.
    const double origins[][2] = {{0.0, 4.0},  {3.0, 4.0},  {4.5, -2.0}, {-1.0, -0.5},
                                 {-6.0, 2.0}, {0.3, -7.0}, {5.0, 0.0},  {-3.0, 3.0}};
    for (const bool clockwise : {true, false}) {
        const ProfilePtr circle = Circle(5.0, clockwise);
        // Without this check a circle that ignored the flag would let the loop test one
        // orientation twice.
        ASSERT_EQ(circle->isDefinedClockwise(), clockwise);
        for (const auto& o : origins) {
            SCOPED_TRACE(::testing::Message()
                         << (clockwise ? "clockwise " : "anticlockwise ") << o[0] << ", " << o[1]);
            const std::unique_ptr<GuidanceVectorDefinition> definition(
                GuidanceVectorFactory::createAsStraightRadialFromAxisCoordinateAndProfile(
                    circle, AxisPoint(50.0, o[0], o[1])));
            EXPECT_FALSE(definition->isVectorDirectionAxisParallel());
            EXPECT_TRUE(NearPoint(definition->getVectorOriginPoint(), 50.0, o[0], o[1], 0.0));
            // For a circle about (0, 0) the outward unit vector is the point divided by its
            // distance: (3, 4) has r = 5 and gives (0.6, 0.8). An origin inside, such as (0, 4),
            // gives (0, 1), towards the line and on outwards.
            const double r = std::hypot(o[0], o[1]);
            EXPECT_TRUE(NearOffsets(definition->getVectorDirection(), 0.0, o[0] / r, o[1] / r, 1e-9));
        }
    }
}

// A creator that finds no direction still returns a definition: it is straight, has the given
// origin and a zero direction. Callers recognise the failure by that zero, not by a null pointer
// or by the kind.
TEST(GuidanceVectorFactory, CreatorsWithoutADirectionGiveTheZeroStraightDirection) {
    const MixedAxis mixed = BuildMixedAxis();
    const AxisPtr axis = mixed.definition;
    const AxisPoint origin(120.0, 0.5, 1.0);
    const ProfilePtr noSegments(new ThProfileDefinition());
    // At stationing -5, before the axis begins. The failing creator must hand back this origin as
    // given, although it does not lie on the axis.
    const AxisPoint before(-5.0, 0.0, 0.0);
    struct Case {
        std::string name;
        // Owned by nobody until the loop wraps it, once per case.
        GuidanceVectorDefinition* definition;
        AxisPoint origin;
    } cases[] = {
        {"zero components",
         GuidanceVectorFactory::createAsStraightFromAxisCoordinateAndVectorComponents(origin,
                                                                                      GuidanceOffsets()),
         origin},
        {"components not finite",
         GuidanceVectorFactory::createAsStraightFromAxisCoordinateAndVectorComponents(
             origin, GuidanceOffsets(1.0, kNaN, 0.0)),
         origin},
        {"vertical angle not finite",
         GuidanceVectorFactory::createAsStraightInProfilePlaneWithVerticalAngle(origin, kInf), origin},
        {"identical axis points",
         GuidanceVectorFactory::createAsStraightFromPairOfAxisCoordinates(axis, origin, origin, false, true),
         origin},
        {"second point beyond the axis",
         GuidanceVectorFactory::createAsStraightFromPairOfAxisCoordinates(
             axis, origin, AxisPoint(990.0, 0.0, 0.0), true, true),
         origin},
        {"origin before the axis",
         GuidanceVectorFactory::createAsStraightFromPairOfAxisCoordinates(axis, before, origin, false, true),
         before},
        {"no axis",
         GuidanceVectorFactory::createAsStraightFromPairOfAxisCoordinates(
             AxisPtr(), origin, AxisPoint(130.0, 0.0, 0.0), false, true),
         origin},
        {"profile without segments",
         GuidanceVectorFactory::createAsStraightRadialFromAxisCoordinateAndProfile(noSegments, origin),
         origin},
        {"no profile",
         GuidanceVectorFactory::createAsStraightRadialFromAxisCoordinateAndProfile(
             boost::shared_ptr<const ThProfileDefinition>(), origin),
         origin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VectorPtr vector = Wrap(c.definition);
        EXPECT_FALSE(vector->isVectorDirectionAxisParallel());
        EXPECT_TRUE(IsZero(vector->getVectorDirection()));
        EXPECT_TRUE(
            NearPoint(vector->getVectorOriginPoint(), c.origin.stationing, c.origin.x, c.origin.y, 0.0));
        // The calculator fails on the zero direction.
        for (const bool is3d : {false, true}) {
            // The calculator gets a valid axis in each case, even for the definition created
            // without one, so the zero results come from the stored direction alone.
            GuidanceCalculator calculator(vector, axis, is3d);
            EXPECT_TRUE(
                IsZero(calculator.calculateOffsets(Absolute(axis, AxisPoint(130.0, 0.0, 0.0), is3d))));
            // At forward 0 the direction would drop out of origin + 0 * direction, so only an
            // explicit failure gives zero here and not the origin.
            EXPECT_TRUE(IsZero(calculator.absolutePointAtForwardValue(0.0)));
            EXPECT_TRUE(IsZero(calculator.absolutePointAtForwardValue(5.0)));
        }
    }
}

// --- The calculator --------------------------------------------------------------------------------

TEST(GuidanceCalculator, VectorThroughTwoAxisPointsReachesTheSecondAtItsDistance) {
    const MixedAxis mixed = BuildMixedAxis();
    struct Case {
        AxisPoint origin, second;
    };
    // The origins and second points differ in stationing, in offsets or in both, so that the
    // vector has to be found from absolute points and not from differences of axis coordinates.
    const std::vector<Case> onTheTube = {
        {AxisPoint(120.0, 0.4, 1.5), AxisPoint(160.0, -1.2, 3.0)},  // from a clothoid into the arc
        {AxisPoint(740.0, 0.5, 2.0), AxisPoint(760.0, 2.0, 1.0)},   // across a kink of the grade line
        {AxisPoint(400.0, -2.0, 0.5), AxisPoint(380.0, -2.0, 0.5)}, // backwards, trans slope changing
        {AxisPoint(600.0, 0.0, 0.0), AxisPoint(600.0, 1.0, 3.0)},   // across the section
    };
    // The shaft needs cases of its own, since it ends at 60 and the tube's stationings start at
    // 120. The second case runs back up the shaft, from 50 to 45.
    const std::vector<Case> onTheShaft = {
        {AxisPoint(10.0, 0.5, -0.3), AxisPoint(30.0, 1.5, 0.7)},
        {AxisPoint(50.0, -1.0, 1.0), AxisPoint(45.0, 2.0, 0.0)},
        {AxisPoint(20.0, 0.0, 0.0), AxisPoint(20.0, 1.0, 1.0)},
    };
    for (const Mode& mode : Modes(mixed.definition)) {
        for (const Case& c : mode.axis->isShaftAxis() ? onTheShaft : onTheTube) {
            SCOPED_TRACE(::testing::Message()
                         << mode.name << " from " << c.origin.stationing << " to " << c.second.stationing);
            // The factory and the calculator must get the same mode: a stored direction refers to
            // the frame of its mode, and read in the other one it would point elsewhere on a
            // grade.
            const VectorPtr straight = Wrap(GuidanceVectorFactory::createAsStraightFromPairOfAxisCoordinates(
                mode.axis, c.origin, c.second, mode.is3d, true));
            const Point3D o = Absolute(mode.axis, c.origin, mode.effective3d);
            const Point3D p = Absolute(mode.axis, c.second, mode.effective3d);
            // On the shaft from (10, 0.5, -0.3) to (30, 1.5, 0.7) the steps are 20, 1 and 1, so
            // the distance is sqrt(402), about 20.05.
            const double distance = (p - o).length();

            GuidanceCalculator calculator(straight, mode.axis, mode.is3d);
            // The second point lies on the vector, hence no right or up offset. Forward equals the
            // distance in metres only because the stored direction has unit length.
            EXPECT_TRUE(NearOffsets(calculator.calculateOffsets(p), distance, 0.0, 0.0, kMicron));
            EXPECT_TRUE(NearPoint(calculator.absolutePointAtForwardValue(distance), p.x, p.y, p.z, kMicron));
            EXPECT_TRUE(NearPoint(calculator.absolutePointAtForwardValue(0.0), o.x, o.y, o.z, kMicron));
            EXPECT_TRUE(NearOffsets(calculator.calculateOffsets(o), 0.0, 0.0, 0.0, kMicron));

            // An axis-parallel vector from the same origin must start at the same absolute point,
            // although it takes its way there through the axis and not along a straight.
            GuidanceCalculator alongAxis(
                Wrap(GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(c.origin)), mode.axis,
                mode.is3d);
            EXPECT_TRUE(NearPoint(alongAxis.absolutePointAtForwardValue(0.0), o.x, o.y, o.z, kMicron));
        }
    }
}

// For an axis-parallel vector the offsets are taken in axis coordinates: right is 0.8 - 0.3 = 0.5,
// up is 1.2 - 1.0 = 0.2, and forward is the difference of stationings in the calculator's mode.
TEST(GuidanceCalculator, AxisParallelOffsetsAreAxisCoordinateDifferences) {
    const MixedAxis mixed = BuildMixedAxis();
    for (const Mode& mode : Modes(mixed.definition)) {
        SCOPED_TRACE(mode.name);
        // Both s and s + 3 must lie on the axis; 43 is still within the shaft's 60 m.
        const double s = mode.axis->isShaftAxis() ? 40.0 : 200.0;
        const AxisPoint origin(s, 0.3, 1.0);
        const Point3D p = Absolute(mode.axis, AxisPoint(s + 3.0, 0.8, 1.2), mode.effective3d);
        // Forward along the 3-D stationing in 3-D mode (on a shaft it is the 2-D one).
        double forward = 3.0;
        if (mode.effective3d) {
            AxisCalculator axisCalculator(mode.axis);
            double from = 0.0, to = 0.0;
            // Both ends are converted and then subtracted, because the 3-D length up to s depends
            // on the grades before it. A failed conversion ends the test here, before a zero could
            // pass for a stationing.
            ASSERT_TRUE(axisCalculator.stationing2dTo3d(s, from));
            ASSERT_TRUE(axisCalculator.stationing2dTo3d(s + 3.0, to));
            forward = to - from;
        }
        if (mode.is3d) {
            // Makes sure the chosen place has a grade, without which 2-D and 3-D stationings would
            // advance alike and the test could not tell them apart. On a 5 % grade, for example, 3
            // m become 3 * sqrt(1.0025), about 3.0037. The shaft is left out, as its forward value
            // stays 3.
            EXPECT_GT(forward, 3.0 + 1e-5); // the grade lengthens the 3-D stationing
        }

        GuidanceVectorDefinition definition;
        definition.setVectorOriginPoint(origin);
        // A direction from view angles leaves the vector axis-parallel.
        definition.setVectorDirectionFromProjectedAnglesFrontAndTopViewPlane(0.6, 0.3, 1.0);
        ASSERT_TRUE(definition.isVectorDirectionAxisParallel());
        // The calculator takes a shared pointer, which deletes its object, so it gets a copy on
        // the heap and not the address of the local definition.
        GuidanceCalculator calculator(VectorPtr(new GuidanceVectorDefinition(definition)), mode.axis,
                                      mode.is3d);
        EXPECT_TRUE(NearOffsets(calculator.calculateOffsets(p), forward, 0.5, 0.2, kMicron));

        // Going forward keeps the origin's own offsets 0.3 and 1.0, not those of the measured
        // point.
        const Point3D q = Absolute(mode.axis, AxisPoint(s + 3.0, 0.3, 1.0), mode.effective3d);
        EXPECT_TRUE(NearPoint(calculator.absolutePointAtForwardValue(forward), q.x, q.y, q.z, kMicron));
    }
}

// Sets directions straight into the definition and compares ten metres forward with steps worked
// out by hand, which pins down the frame that the stored components refer to in each mode.
TEST(GuidanceCalculator, In2dModeStoredDirectionsAreInTheVerticalProfileFrame) {
    // Along the axis (1, 0, 0) and straight up (0, 0, 1): horizontal and plumb in 2-D mode, along
    // and square to the 5 % grade in 3-D mode; on a shaft along it (downwards) and north.
    const double l = std::atan(0.05);
    // Must equal the azimuth in SlopingStraight. It counts from north towards east, so the
    // horizontal heading is (sin a, cos a), about (0.644, 0.765).
    const double a = 0.7;
    struct Case {
        std::string name;
        AxisPtr axis;
        bool is3d;
        GuidanceOffsets direction;
        Point3D step; // per metre forward
    } cases[] = {
        {"2-D along", SlopingStraight(), false, {1, 0, 0}, {std::sin(a), std::cos(a), 0.0}},
        {"2-D up", SlopingStraight(), false, {0, 0, 1}, {0.0, 0.0, 1.0}},
        {"3-D along",
         SlopingStraight(),
         true,
         {1, 0, 0},
         {std::cos(l) * std::sin(a), std::cos(l) * std::cos(a), std::sin(l)}},
        {"3-D up",
         SlopingStraight(),
         true,
         {0, 0, 1},
         {-std::sin(l) * std::sin(a), -std::sin(l) * std::cos(a), std::cos(l)}},
        {"shaft along", TopDownShaft(), false, {1, 0, 0}, {0.0, 0.0, -1.0}},
        {"shaft up", TopDownShaft(), false, {0, 0, 1}, {0.0, 1.0, 0.0}},
    };
    // Stationing 20 and the 10 m forward from it lie on both the 300 m straight and the 60 m
    // shaft.
    const AxisPoint origin(20.0, 0.5, 0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuidanceVectorDefinition* definition = new GuidanceVectorDefinition();
        definition->setVectorOriginPoint(origin);
        definition->setVectorDirectionAsStraight(c.direction);
        GuidanceCalculator calculator(Wrap(definition), c.axis, c.is3d);
        // The same rule as effective3d above: a shaft counts as 3-D even when the flag is false.
        const Point3D o = Absolute(c.axis, origin, c.is3d || c.axis->isShaftAxis());
        const Point3D p = calculator.absolutePointAtForwardValue(10.0);
        // For example, "3-D along" climbs 10 * sin(l), about 0.499 m, while "2-D along" stays at
        // the height of its origin.
        EXPECT_TRUE(NearPoint(p - o, 10.0 * c.step.x, 10.0 * c.step.y, 10.0 * c.step.z, 1e-9));
        EXPECT_TRUE(NearOffsets(calculator.calculateOffsets(p), 10.0, 0.0, 0.0, 1e-9));
    }
}

// Checks the two calculations against each other at random points: a point's forward value leads
// to its foot on the vector, and measuring that foot must return the same forward value with no
// offset.
TEST(GuidanceCalculator, PointsAtTheirForwardValueLieOnTheVector) {
    Random random;
    const MixedAxis mixed = BuildMixedAxis();
    for (const Mode& mode : Modes(mixed.definition)) {
        SCOPED_TRACE(mode.name);
        for (int i = 0; i < 200; ++i) {
            const AxisPoint origin(random.Uniform(mode.first, mode.last), random.Uniform(-3.0, 3.0),
                                   random.Uniform(-3.0, 3.0));
            // Even runs take components, which the factory normalises; odd runs take a second axis
            // point at most 5 m of stationing away. Both ways of making a straight vector thus get
            // half of the 200 runs.
            GuidanceVectorDefinition* definition =
                i % 2 == 0 ? GuidanceVectorFactory::createAsStraightFromAxisCoordinateAndVectorComponents(
                                 origin, GuidanceOffsets(random.Uniform(-1, 1), random.Uniform(-1, 1),
                                                         random.Uniform(-1, 1)))
                           : GuidanceVectorFactory::createAsStraightFromPairOfAxisCoordinates(
                                 mode.axis, origin,
                                 AxisPoint(origin.stationing + random.Uniform(-5.0, 5.0),
                                           random.Uniform(-3.0, 3.0), random.Uniform(-3.0, 3.0)),
                                 mode.is3d, true);
            GuidanceCalculator calculator(Wrap(definition), mode.axis, mode.is3d);
            // A point away from the origin and in general off the vector, so that right and up are
            // not zero.
            const Point3D p = Absolute(mode.axis, origin, mode.effective3d) + random.Point(8.0);
            const GuidanceOffsets offsets = calculator.calculateOffsets(p);
            const Point3D q = calculator.absolutePointAtForwardValue(offsets.forward);
            EXPECT_TRUE(NearOffsets(calculator.calculateOffsets(q), offsets.forward, 0.0, 0.0, kMicron));
            // The offsets are those of p from its foot q.
            EXPECT_NEAR((p - q).length(), std::hypot(offsets.right, offsets.up), kMicron);
        }
    }
}

// A stored direction's length must not influence the result, however short it is. The long form,
// made by the factory, serves as the reference for the short one.
TEST(GuidanceCalculator, ShortStoredDirectionIsNormalisedBeforeItsAzimuthIsTaken) {
    // Stored by the setter below a millimetre: the same vector as its long form.
    const AxisPtr axis = SlopingStraight();
    const AxisPoint origin(100.0, 0.0, 1.0);
    for (const bool is3d : {false, true}) {
        for (const GuidanceOffsets& d :
             {GuidanceOffsets(0.0005, 0.0002, 0.0), GuidanceOffsets(0.0, 0.0004, 0.0003)}) {
            SCOPED_TRACE(::testing::Message()
                         << (is3d ? "3-D " : "2-D ") << d.forward << ", " << d.right << ", " << d.up);
            // Built with the setter, since it keeps the length as given; the factory would
            // normalise the direction and there would be nothing short left to test.
            GuidanceVectorDefinition* shortForm = new GuidanceVectorDefinition();
            shortForm->setVectorOriginPoint(origin);
            shortForm->setVectorDirectionAsStraight(d);
            GuidanceCalculator calculator(Wrap(shortForm), axis, is3d);
            // Scaled by 1e4 the directions become (5, 2, 0) and (0, 4, 3), with lengths of about
            // 5.39 and 5, so the factory can normalise them without trouble.
            GuidanceCalculator longForm(
                Wrap(GuidanceVectorFactory::createAsStraightFromAxisCoordinateAndVectorComponents(
                    origin, GuidanceOffsets(d.forward * 1e4, d.right * 1e4, d.up * 1e4))),
                axis, is3d);
            const Point3D p = longForm.absolutePointAtForwardValue(10.0);
            // Forward must read 10 metres: dividing by the unnormalised length, or not at all,
            // would scale it by a factor of about 2000.
            EXPECT_TRUE(NearOffsets(calculator.calculateOffsets(p), 10.0, 0.0, 0.0, 1e-9));
            const Point3D q = calculator.absolutePointAtForwardValue(10.0);
            EXPECT_TRUE(NearPoint(q, p.x, p.y, p.z, 1e-9));
        }
    }
}

// In 3-D mode an axis-parallel vector needs two conversions, 2-D to 3-D for the origin and back
// again for the point sought. Each is made to fail alone.
TEST(GuidanceCalculator, AxisParallelIn3dFailsWhenEitherStationingConversionFails) {
    // On a tube: an origin stationing that does not convert, and a forward value whose 3-D
    // stationing does not convert back.
    const AxisPtr tube = SlopingStraight();
    GuidanceCalculator noOriginStationing(
        Wrap(GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(AxisPoint(kNaN, 0.0, 0.0))), tube,
        true);
    // The measured point is a valid one on the tube, so the zero can only come from the origin's
    // stationing.
    EXPECT_TRUE(IsZero(noOriginStationing.calculateOffsets(Absolute(tube, AxisPoint(30.0, 0.5, 0.5), true))));
    EXPECT_TRUE(IsZero(noOriginStationing.absolutePointAtForwardValue(0.0)));
    GuidanceCalculator fromFifty(
        Wrap(GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(AxisPoint(50.0, 0.0, 0.0))), tube,
        true);
    EXPECT_TRUE(IsZero(fromFifty.absolutePointAtForwardValue(kInf)));
    // The counterpart with a finite value: the same calculator works, so the zero before it came
    // from the infinite forward value, and a failure does not stick to the calculator.
    EXPECT_FALSE(IsZero(fromFifty.absolutePointAtForwardValue(10.0)));
}

// No conversion limits the origin on a shaft, so only the point that is measured or sought has to
// lie on the axis.
TEST(GuidanceCalculator, AxisParallelOnAShaftCountsInItsOwnStationing) {
    // On a shaft 2-D and 3-D stationings are the same: an origin below the bottom (70; the shaft
    // ends at 60) still measures the points inside, as in 2-D mode on a tube.
    const AxisPtr shaft = TopDownShaft();
    const VectorPtr belowTheBottom =
        Wrap(GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(AxisPoint(70.0, 0.25, -0.5)));
    const Point3D inside = Absolute(shaft, AxisPoint(30.0, 0.5, 0.5), true);
    for (const bool is3d : {false, true}) {
        SCOPED_TRACE(is3d ? "3-D" : "2-D");
        GuidanceCalculator calculator(belowTheBottom, shaft, is3d);
        // Differences from the origin: 30 - 70 = -40 forward, 0.5 - 0.25 = 0.25 right and 0.5 -
        // (-0.5) = 1.0 up.
        EXPECT_TRUE(NearOffsets(calculator.calculateOffsets(inside), -40.0, 0.25, 1.0, kMicron));
        // Forty metres back from 70 is stationing 30, with the origin's offsets kept.
        const Point3D q = Absolute(shaft, AxisPoint(30.0, 0.25, -0.5), true);
        EXPECT_TRUE(NearPoint(calculator.absolutePointAtForwardValue(-40.0), q.x, q.y, q.z, kMicron));
        // The origin itself lies outside.
        EXPECT_TRUE(IsZero(calculator.absolutePointAtForwardValue(0.0)));
    }
}

// Each case breaks one input and expects zero from both calculations in both modes, so callers can
// rely on a zero result and need not expect an exception.
TEST(GuidanceCalculator, FailuresGiveZero) {
    const AxisPtr axis = SlopingStraight(); // stationing 0 to 300
    // A forward value of 300 leads from here to about 350, past the end at 300.
    const VectorPtr alongAt50 =
        Wrap(GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(AxisPoint(50.0, 0, 0)));
    const VectorPtr straightAt50 =
        Wrap(GuidanceVectorFactory::createAsStraightFromAxisCoordinateAndVectorComponents(
            AxisPoint(50.0, 0.0, 0.0), GuidanceOffsets(1.0, 0.2, 0.1)));
    // The creator with components is not given an axis, so it accepts an origin at 400; the
    // failure appears only once the calculator looks for that origin.
    const VectorPtr straightAt400 =
        Wrap(GuidanceVectorFactory::createAsStraightFromAxisCoordinateAndVectorComponents(
            AxisPoint(400.0, 0.0, 0.0), GuidanceOffsets(1.0, 0.0, 0.0)));
    // The setter stores the NaN as given, whereas the factory would replace the direction by zero
    // and so test a different failure.
    GuidanceVectorDefinition* notFinite = new GuidanceVectorDefinition();
    notFinite->setVectorOriginPoint(AxisPoint(50.0, 0.0, 0.0));
    notFinite->setVectorDirectionAsStraight(GuidanceOffsets(1.0, kNaN, 0.0));
    const VectorPtr straightNotFinite = Wrap(notFinite);
    const Point3D inside = Absolute(axis, AxisPoint(60.0, 1.0, 1.0), false);
    // The straight extended to stationing 400 by hand, with the height 50 + 400 * 0.05 = 70, a
    // place the axis itself cannot supply.
    const Point3D beyond(1000.0 + 400.0 * std::sin(0.7), 2000.0 + 400.0 * std::cos(0.7), 70.0);
    struct Case {
        std::string name;
        VectorPtr vector;
        AxisPtr axis;
        Point3D point;  // for the offsets
        double forward; // for the point
    } cases[] = {
        {"point beyond the axis, forward beyond it", alongAt50, axis, beyond, 300.0},
        {"origin beyond the axis", straightAt400, axis, inside, 1.0},
        {"point not finite", straightAt50, axis, Point3D(kNaN, 2000.0, 50.0), kNaN},
        {"stored direction not finite", straightNotFinite, axis, inside, 1.0},
        {"no axis", straightAt50, AxisPtr(), inside, 1.0},
        {"no vector", VectorPtr(), axis, inside, 1.0},
    };
    for (const Case& c : cases) {
        for (const bool is3d : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (is3d ? " 3-D" : " 2-D"));
            // Creating a calculator without an axis or without a vector must succeed; the failure
            // shows only in the results.
            GuidanceCalculator calculator(c.vector, c.axis, is3d);
            EXPECT_TRUE(IsZero(calculator.calculateOffsets(c.point)));
            EXPECT_TRUE(IsZero(calculator.absolutePointAtForwardValue(c.forward)));
        }
    }
}

} // namespace
