// Blocks and the axis mapper through the library's interface: the own axis of a block on a straight,
// on the curves of the mixed axis and on shafts, its 2-D and 3-D stationings, the calculators built
// on a block, blocks without an own axis, and mapping stationings between axes and blocks.

#include "AxisCalculator.h"
#include "AxisDefinition.h"
#include "AxisMapper.h"
#include "BlockAxisDefinition.h"
#include "GuidanceCalculator.h"
#include "GuidanceVectorFactory.h"

#include "AxisTestSupport.h"
#include "CalculationsTestSupport.h"
#include "GuidanceTestSupport.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

// Checks a block by comparing the axis it builds for itself with points, lengths and stationings
// taken from its reference axis. A block is made from a reference and two stationings on it; its
// own axis is the straight between the two axis points, lengthened by 2 at both ends, with
// stationings that rise from the block's start. Calculators and mappers accept the block in place
// of an axis and work on that own axis. When it cannot be built, asAxisDefinition gives an empty
// pointer, and the tests follow that failure through the classes that take a block.
constexpr double kClose = 1e-9;

using VectorPtr = boost::shared_ptr<const GuidanceVectorDefinition>;

// The axis point (s, 0, 0) in 2-D.
Point3D AxisPointAt(const AxisPtr& axis, double s) {
    return Absolute(axis, AxisPoint(s, 0.0, 0.0), false);
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. The NaN start
// value makes a failed conversion fail the caller's comparison too, since NaN is near no number.
double Stationing3d(AxisCalculator& calculator, double s) {
    double s3d = kNaN;
    EXPECT_TRUE(calculator.stationing2dTo3d(s, s3d)) << "stationing " << s;
    return s3d;
}

// --- Own axes ---------------------------------------------------------------------------------

TEST(BlockAxis, StraightReferenceFrom100To150) {
    // Heights 10 at 100 and 11 at 150.
    const AxisPtr reference = StraightAxis(1000.0, 2000.0, 0.7, 300.0, 8.0, 2.0);
    // The reference climbs 2 % from height 8, so the block rises by 1 over its 50 of plan length.
    const BlockAxisDefinition block(reference, 100.0, 150.0);
    const AxisPtr own = block.asAxisDefinition();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->isTypeHoralVeral());
    // The own axis reaches 2 beyond the block on both sides: 100 - 2 and 150 + 2.
    EXPECT_NEAR(own->minimumStng2d(), 98.0, kClose);
    EXPECT_NEAR(own->maximumStng2d(), 152.0, kClose);
    EXPECT_EQ(block.blockStartStng2d(), 100.0);
    EXPECT_EQ(block.blockEndStng2dOnRefAxis(), 150.0);
    EXPECT_NEAR(block.blockLength2d(), 50.0, kClose);
    EXPECT_NEAR(block.blockEndStng2d(), 150.0, kClose);
    // The grade continues through the extensions: 2 % over 2 is 0.04, so 10 becomes 9.96 at the
    // start and 11 becomes 11.04 at the end.
    EXPECT_NEAR(AxisPointAt(own, own->minimumStng2d()).z, 9.96, kClose);
    EXPECT_NEAR(AxisPointAt(own, own->maximumStng2d()).z, 11.04, kClose);
    // The chord of a straight is the straight itself, so here own axis and reference agree at
    // equal stationings inside the block as well, not just at its ends.
    for (const double s : {100.0, 125.0, 150.0}) {
        const Point3D expected = AxisPointAt(reference, s);
        EXPECT_TRUE(NearPoint(AxisPointAt(own, s), expected.x, expected.y, expected.z, kClose)) << s;
    }
    AxisCalculator onReference(reference);
    EXPECT_NEAR(block.blockStartStng3d(), Stationing3d(onReference, 100.0), kClose);
    // The 3-D length is the slope distance, the root of 50 * 50 + 1 * 1, about 50.01, and thus a
    // little more than the plan length.
    EXPECT_NEAR(block.blockLength3d(), std::hypot(50.0, 1.0), kClose);
    EXPECT_NEAR(block.blockEndStng3d(), block.blockStartStng3d() + std::hypot(50.0, 1.0), kClose);
}

TEST(BlockAxis, BlockEndingBeforeItsStartRunsBackwards) {
    // From 150 back to 100: the own axis starts at the reference point at 150 and runs towards
    // that at 100, with stationings rising from 148.
    const AxisPtr reference = StraightAxis(1000.0, 2000.0, 0.7, 300.0, 8.0, 2.0);
    const BlockAxisDefinition block(reference, 150.0, 100.0);
    const AxisPtr own = block.asAxisDefinition();
    ASSERT_TRUE(own);
    EXPECT_NEAR(own->minimumStng2d(), 148.0, kClose);
    EXPECT_NEAR(own->maximumStng2d(), 202.0, kClose);
    // The length stays positive for a reversed block, which puts its end at 150 + 50 = 200 on the
    // own axis although that point has stationing 100 on the reference.
    EXPECT_NEAR(block.blockLength2d(), 50.0, kClose);
    EXPECT_NEAR(block.blockEndStng2d(), 200.0, kClose);
    // The two stationings run against each other and add up to 300: 150 meets 150, 125 meets 175
    // and 100 meets 200.
    for (const double s : {150.0, 125.0, 100.0}) {
        const Point3D expected = AxisPointAt(reference, s);
        EXPECT_TRUE(NearPoint(AxisPointAt(own, 300.0 - s), expected.x, expected.y, expected.z, kClose)) << s;
    }
    EXPECT_NEAR(block.blockLength3d(), std::hypot(50.0, 1.0), kClose);
}

TEST(BlockAxis, CurvedStretchIsReplacedByItsChord) {
    const MixedAxis mixed = BuildMixedAxis();
    const AxisPtr reference = mixed.definition;
    // From the arc through a clothoid onto a straight, over the vertical curve, while the
    // transverse slope changes from 2.5 % to -1.625 %.
    const double s1 = 250.0, s2 = 450.0;
    const BlockAxisDefinition block(reference, s1, s2);
    const AxisPtr own = block.asAxisDefinition();
    ASSERT_TRUE(own);

    const Point3D a1 = AxisPointAt(reference, s1);
    const Point3D a2 = AxisPointAt(reference, s2);
    const double c = std::hypot(a2.x - a1.x, a2.y - a1.y);
    // The curve must be clearly longer than its chord, or the checks below could not tell a block
    // that kept the reference's length from one that uses the chord.
    EXPECT_LT(c, s2 - s1 - 1.0);
    EXPECT_NEAR(block.blockLength2d(), c, kClose);
    EXPECT_NEAR(block.blockEndStng2d(), s1 + c, kClose);
    // The end has two stationings, a smaller one along the chord and the original one on the
    // reference; callers must not mix them.
    EXPECT_LT(block.blockEndStng2d(), block.blockEndStng2dOnRefAxis());
    EXPECT_NEAR(own->minimumStng2d(), s1 - 2.0, kClose);
    EXPECT_NEAR(own->maximumStng2d(), s1 + c + 2.0, kClose);
    // On a curve the own axis and the reference are expected to meet at the two block ends, where
    // position and height agree.
    EXPECT_TRUE(NearPoint(AxisPointAt(own, s1), a1.x, a1.y, a1.z, kClose));
    EXPECT_TRUE(NearPoint(AxisPointAt(own, s1 + c), a2.x, a2.y, a2.z, kClose));

    // A straight at the chord's azimuth and grade, the transverse slope kept before and after.
    AxisCalculator onOwn(own);
    // Height difference over plan length, so the chord replaces the vertical curve as well as the
    // horizontal one.
    const double grade = (a2.z - a1.z) / c;
    const double azimuth = std::atan2(a2.x - a1.x, a2.y - a1.y);
    // The outer two positions lie in the extensions, 1.5 beyond the block, where the slope keeps
    // its value from the nearer end. Between the ends it changes linearly: halfway from 2.5 to
    // -1.625 it is 0.4375. The reference gives -1.625 at 450, three quarters of the way from 2.5
    // at 300 to -3.0 at 500.
    struct Value {
        double s;
        double transSlope;
    } values[] = {{s1 - 1.5, 2.5}, {s1 + 0.5 * c, 0.5 * (2.5 - 1.625)}, {s1 + c + 1.5, -1.625}};
    for (const Value& v : values) {
        SCOPED_TRACE(v.s);
        double value = kNaN;
        ASSERT_TRUE(onOwn.azimuthAtStng2dRad(v.s, value));
        EXPECT_NEAR(value, azimuth, kClose);
        ASSERT_TRUE(onOwn.radiusAtStng2d(v.s, value));
        // Radius 0 stands for a straight and is not a computed result, so it is compared exactly.
        EXPECT_EQ(value, 0.0);
        ASSERT_TRUE(onOwn.longSlopeAtStng2dPercent(v.s, value));
        EXPECT_NEAR(value, 100.0 * grade, kClose);
        ASSERT_TRUE(onOwn.transSlopeAtStng2dPercentClockwise(v.s, value));
        EXPECT_NEAR(value, v.transSlope, kClose);
    }

    // The own axis continues the reference's 3-D stationing at s1, and meets its end at the
    // spatial distance of the two axis points.
    AxisCalculator onReference(reference);
    EXPECT_NEAR(block.blockStartStng3d(), Stationing3d(onReference, s1), kClose);
    EXPECT_NEAR(block.blockLength3d(), (a2 - a1).length(), kClose);
    // The start is checked twice, as the block reports it and as a calculator on the own axis
    // derives it, so the two cannot drift apart unnoticed.
    EXPECT_NEAR(Stationing3d(onOwn, s1), block.blockStartStng3d(), kClose);
    EXPECT_NEAR(Stationing3d(onOwn, block.blockEndStng2d()), block.blockEndStng3d(), kMicron);
}

TEST(BlockAxis, ShaftBlockRunsTwoMetresBeyondBothHeights) {
    // The own shaft runs from stationing 5 - 2 = 3 to 25 + 2 = 27. Top-down from 100 that gives
    // the heights 97 and 73, rising from 50 it gives 53 and 77, so the direction of the reference
    // is kept.
    struct Case {
        std::string name;
        double startHeight, endHeight; // of the reference shaft, stationing from 0
        double ownStart, ownEnd;       // heights of the own shaft
        bool topDown;
    } cases[] = {
        {"top-down", 100.0, 50.0, 97.0, 73.0, true},
        {"rising", 50.0, 100.0, 53.0, 77.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisPtr reference(
            AxisDefinitionFactory::createShaftAxis(1000.0, 2000.0, c.startHeight, c.endHeight, 0.0));
        const BlockAxisDefinition block(reference, 5.0, 25.0);
        const AxisPtr own = block.asAxisDefinition();
        ASSERT_TRUE(own);
        EXPECT_TRUE(own->isShaftAxis());
        EXPECT_EQ(own->isShaftAxisTopDown(), c.topDown);
        EXPECT_EQ(own->minimumStng2d(), 3.0);
        EXPECT_EQ(own->maximumStng2d(), 27.0);
        EXPECT_TRUE(NearPoint(AxisPointAt(own, 3.0), 1000.0, 2000.0, c.ownStart, kClose));
        EXPECT_TRUE(NearPoint(AxisPointAt(own, 27.0), 1000.0, 2000.0, c.ownEnd, kClose));
        // The offsets beside the axis are not zero, so the orientation of the cross-section is
        // compared with the reference too; points on the axis alone would not show a turned one.
        for (const double s : {5.0, 25.0}) {
            const Point3D expected = Absolute(reference, AxisPoint(s, 0.5, -1.0), true);
            EXPECT_TRUE(NearPoint(Absolute(own, AxisPoint(s, 0.5, -1.0), true), expected.x, expected.y,
                                  expected.z, kClose));
        }
        EXPECT_NEAR(block.blockLength2d(), 20.0, kClose);
        EXPECT_NEAR(block.blockEndStng2d(), 25.0, kClose);
        // Along these vertical axes the 2-D stationing already measures the true length, so the
        // 3-D values are the same 5, 20 and 25.
        EXPECT_NEAR(block.blockStartStng3d(), 5.0, kClose);
        EXPECT_NEAR(block.blockLength3d(), 20.0, kClose);
        EXPECT_NEAR(block.blockEndStng3d(), 25.0, kClose);
    }
}

TEST(BlockAxis, CalculatorsOnABlockWorkOnItsOwnAxis) {
    const MixedAxis mixed = BuildMixedAxis();
    const BlockAxisDefinition block(mixed.definition, 200.0, 320.0); // on the arc
    const AxisPtr own = block.asAxisDefinition();
    ASSERT_TRUE(own);
    // Half the chord, not half of the 120 along the arc: with radius 300 the chord is 600 *
    // sin(0.2), about 119.2.
    const double middle = 200.0 + 0.5 * block.blockLength2d();

    // Before the block's start the own axis answers, the reference's chord point differs from its arc.
    AxisCalculator onBlock(block);
    AxisCalculator onOwn(own);
    // One position in the extension before the block, one inside it and one in the extension
    // behind it.
    for (const double s : {198.5, middle, block.blockEndStng2d() + 1.5}) {
        Point3D p, q;
        ASSERT_TRUE(onBlock.axisCoordsToAbsCoords3d(s, 0.5, 0.2, p.x, p.y, p.z));
        ASSERT_TRUE(onOwn.axisCoordsToAbsCoords3d(s, 0.5, 0.2, q.x, q.y, q.z));
        // A tolerance of zero, because both calculators work on the same axis and have to give
        // identical numbers.
        EXPECT_TRUE(NearPoint(p, q.x, q.y, q.z, 0.0));
    }
    const Point3D chordMiddle = AxisPointAt(own, middle);
    // Shows that the own axis is really a different line here: the middle of the chord lies about
    // 6 from the arc, 300 * (1 - cos(0.2)).
    EXPECT_GT((chordMiddle - AxisPointAt(mixed.definition, middle)).length(), 1.0);
    double e = 0.0, n = 0.0, h = 0.0;
    // The own axis begins at 198. The reference does cover 197.5, so the refusal shows that a
    // calculator on a block does not fall back to it.
    EXPECT_FALSE(onBlock.axisCoordsToAbsCoords2d(197.5, 0.0, 0.0, e, n, h));

    const AxisPoint origin(middle, 0.5, 0.2);
    for (const bool is3d : {false, true}) {
        SCOPED_TRACE(is3d ? "3-D" : "2-D");
        GuidanceCalculator guidance(
            VectorPtr(GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(origin)), block, is3d);
        // A forward value counts along the stationing that the guidance uses. In 2-D it is simply
        // added; in 3-D it is added to the 3-D stationing and converted back, which on a grade
        // moves the 2-D stationing by a little less than 5.
        double s = middle + 5.0;
        if (is3d) {
            ASSERT_TRUE(onOwn.stationing3dTo2d(Stationing3d(onOwn, middle) + 5.0, s));
        }
        const Point3D expected = Absolute(own, AxisPoint(s, 0.5, 0.2), is3d);
        EXPECT_TRUE(NearPoint(guidance.absolutePointAtForwardValue(5.0), expected.x, expected.y, expected.z,
                              kMicron));
        // The point has the offsets 1.5 and 0.0 against the vector's 0.5 and 0.2 at the same
        // stationing, which leaves 0.0, 1.0 and -0.2.
        EXPECT_TRUE(NearOffsets(guidance.calculateOffsets(Absolute(own, AxisPoint(middle, 1.5, 0.0), is3d)),
                                0.0, 1.0, -0.2, kMicron));
    }
}

TEST(BlockAxis, BlocksWithoutAnOwnAxisFailEverywhere) {
    const MixedAxis mixed = BuildMixedAxis();
    // A grade line that ends in a rounding has no 3-D stationing.
    const boost::shared_ptr<AxisDefinition> noTunnelMetre(AxisDefinitionFactory::createHoralVeralAxis());
    noTunnelMetre->addHoralSegmentStraight(0.0, 0.0, 0.0, 0.0, 200.0);
    noTunnelMetre->addVeralPointKink(0.0, 100.0);
    noTunnelMetre->addVeralPointArc(200.0, 104.0, 2000.0);
    {
        // Confirms first that this reference yields both axis points and lacks just the 3-D
        // stationing, so that its case below fails for the named reason.
        AxisCalculator onReference(noTunnelMetre);
        Point3D p;
        double s3d = 0.0;
        ASSERT_TRUE(onReference.axisCoordsToAbsCoords2d(20.0, 0.0, 0.0, p.x, p.y, p.z));
        ASSERT_TRUE(onReference.axisCoordsToAbsCoords2d(80.0, 0.0, 0.0, p.x, p.y, p.z));
        ASSERT_FALSE(onReference.stationing2dTo3d(20.0, s3d));
    }
    // The mixed axis is 950 long, so 990 lies beyond it and -5 before it. Two equal stationings
    // give a chord of length zero, which has no direction.
    struct Case {
        std::string name;
        AxisPtr reference;
        double s1, s2;
    } cases[] = {
        {"zero chord", mixed.definition, 200.0, 200.0},
        {"end beyond the reference", mixed.definition, 900.0, 990.0},
        {"start before the reference", mixed.definition, -5.0, 100.0},
        {"no 3-D stationing at the start", noTunnelMetre, 20.0, 80.0},
        {"shaft beyond its bottom", TopDownShaft(), 50.0, 70.0},
        {"no reference", AxisPtr(), 10.0, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BlockAxisDefinition block(c.reference, c.s1, c.s2);
        EXPECT_FALSE(block.asAxisDefinition());
        // The two stationings passed in are still reported. The length becomes 0, and the end on
        // the own axis therefore falls together with the start.
        EXPECT_EQ(block.blockStartStng2d(), c.s1);
        EXPECT_EQ(block.blockEndStng2dOnRefAxis(), c.s2);
        EXPECT_EQ(block.blockLength2d(), 0.0);
        EXPECT_EQ(block.blockEndStng2d(), c.s1);

        // Constructing a calculator on such a block is allowed, even without a reference; the
        // failure shows in the return value of the queries.
        AxisCalculator calculator(block);
        double a = 0.0, b = 0.0, d = 0.0;
        EXPECT_FALSE(calculator.axisCoordsToAbsCoords2d(c.s1, 0.0, 0.0, a, b, d));
        EXPECT_FALSE(calculator.absCoordsToAxisCoords3d(0.0, 0.0, 0.0, a, b, d));
        EXPECT_FALSE(calculator.azimuthAtStng2dRad(c.s1, a));
        EXPECT_FALSE(calculator.transSlopeAtStng2dPercentClockwise(c.s1, a));
        EXPECT_FALSE(calculator.stationing2dTo3d(c.s1, a));
        EXPECT_FALSE(calculator.tangent3dAtStng2d(c.s1, a, b, d));

        for (const bool is3d : {false, true}) {
            GuidanceCalculator guidance(
                VectorPtr(
                    GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(AxisPoint(c.s1, 0.0, 0.0))),
                block, is3d);
            // These calls have no success flag, so a zero point and zero offsets are what a caller
            // gets when the axis is missing.
            EXPECT_TRUE(IsZero(guidance.absolutePointAtForwardValue(0.0)));
            EXPECT_TRUE(IsZero(guidance.calculateOffsets(Point3D(1000.0, 5000.0, 400.0))));
        }
        // The failing block stands once as the target and once as the source, since either side
        // alone must be enough to prevent the mapping.
        const AxisMapper into(mixed.definition, block);
        const AxisMapper outOf(block, mixed.definition);
        for (const AxisMapper* mapper : {&into, &outOf}) {
            EXPECT_FALSE(mapper->canMap(c.s1, false));
            // Zero is also an ordinary stationing, so a caller that needs to tell the two apart
            // has to ask canMap.
            EXPECT_EQ(mapper->mapStationing(c.s1, false, false), 0.0);
            EXPECT_EQ(mapper->mapStationing(c.s1, true, true), 0.0);
        }
    }
}

// --- The mapper ------------------------------------------------------------------------------

TEST(AxisMapper, SameAxisGivesTheStationingBack) {
    const MixedAxis mixed = BuildMixedAxis();
    const AxisMapper mapper(mixed.definition, mixed.definition);
    AxisCalculator calculator(mixed.definition);
    // Straights and arcs to the micrometre, clothoids to their foot's stopping rule.
    struct Case {
        double s;
        double tolerance;
    } cases[] = {{0.5, kMicron},   {50.0, kMicron},  {250.0, kMicron}, {440.0, kMicron}, {600.0, kMicron},
                 {749.0, kMicron}, {751.0, kMicron}, {949.5, kMicron}, {175.0, 5e-4},    {333.3, 5e-4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        const double s3d = Stationing3d(calculator, c.s);
        EXPECT_TRUE(mapper.canMap(c.s, false));
        EXPECT_TRUE(mapper.canMap(s3d, true));
        // The two flags state whether the input and the output are 3-D stationings; the four calls
        // go through their combinations.
        EXPECT_NEAR(mapper.mapStationing(c.s, false, false), c.s, c.tolerance);
        EXPECT_NEAR(mapper.mapStationing(c.s, false, true), s3d, c.tolerance);
        EXPECT_NEAR(mapper.mapStationing(s3d, true, false), c.s, c.tolerance);
        EXPECT_NEAR(mapper.mapStationing(s3d, true, true), s3d, c.tolerance);
    }
}

TEST(AxisMapper, MapsBetweenAReferenceAndItsBlock) {
    const MixedAxis mixed = BuildMixedAxis();
    const AxisPtr reference = mixed.definition;
    const BlockAxisDefinition block(reference, 250.0, 450.0);
    // A second block with equal stationings but its own object, so the mapping between blocks
    // cannot rest on comparing the same instance.
    const BlockAxisDefinition other(reference, 250.0, 450.0);
    const AxisMapper into(reference, block);
    const AxisMapper outOf(block, reference);
    const AxisMapper blockToBlock(block, other);
    const double end = block.blockEndStng2d();

    EXPECT_NEAR(into.mapStationing(250.0, false, false), 250.0, kMicron);
    // The axes meet at the block ends, so these map exactly onto each other: 450 on the reference
    // becomes the chord's shorter end stationing, and outOf turns it back into 450.
    EXPECT_NEAR(into.mapStationing(450.0, false, false), end, kMicron);
    EXPECT_NEAR(into.mapStationing(250.0, false, true), block.blockStartStng3d(), kMicron);
    EXPECT_NEAR(into.mapStationing(450.0, false, true), block.blockEndStng3d(), kMicron);
    EXPECT_NEAR(outOf.mapStationing(250.0, false, false), 250.0, kMicron);
    EXPECT_NEAR(outOf.mapStationing(end, false, false), 450.0, kMicron);
    EXPECT_NEAR(outOf.mapStationing(block.blockEndStng3d(), true, false), 450.0, kMicron);
    EXPECT_NEAR(blockToBlock.mapStationing(300.0, false, false), 300.0, kMicron);
    // Within the block the reference's arc lies off the chord; its points still map onto it.
    const double inside = into.mapStationing(350.0, false, false);
    EXPECT_TRUE(into.canMap(350.0, false));
    EXPECT_GT(inside, 250.0);
    EXPECT_LT(inside, end);
}

TEST(AxisMapper, PointTheTargetCannotProjectGivesZero) {
    const MixedAxis mixed = BuildMixedAxis();
    const BlockAxisDefinition block(mixed.definition, 250.0, 450.0);
    const AxisMapper into(mixed.definition, block);
    // In the first two cases the source has the point but the block's short axis does not reach
    // it. In the last two the source itself gives no point: 2000 is past its end at 950, and NaN
    // is no position.
    struct Case {
        std::string name;
        double s;
        bool inputIs3d;
    } cases[] = {
        {"far beyond the block's end", 800.0, false},
        {"far before its start", 20.0, false},
        {"beyond the source", 2000.0, false},
        {"3-D stationing not finite", kNaN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(into.canMap(c.s, c.inputIs3d));
        // The kind of output asked for must make no difference once the mapping has failed.
        for (const bool outputIs3d : {false, true}) {
            EXPECT_EQ(into.mapStationing(c.s, c.inputIs3d, outputIs3d), 0.0);
        }
    }
}

} // namespace
