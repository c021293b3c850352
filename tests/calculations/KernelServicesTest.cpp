// What the profile computations and the business layer use of the calculation kernel, through the
// public headers only: one case per operation, with the result it promises them. The profile
// contour that the theoretical profile rests on is checked inside the library
// (KernelServicesContourTest.cpp).

#include "calculations.h"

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

// Tolerance for results that pass through trigonometry or division. Where a value must come out
// unchanged, the checks pass 0.0 or use EXPECT_EQ instead, so a changed rounding shows there.
constexpr double kClose = 1e-12;
constexpr double kTwoPi = 2.0 * kPi;

// A handle holds its implementation pointer and nothing else (beside its virtual table).
template <class Handle> constexpr bool IsThinHandle() {
    // One pointer's worth of size is the virtual table and the other the implementation, so
    // another data member in a handle makes the assertion below fail while compiling.
    return sizeof(Handle) == 2 * sizeof(void*);
}
static_assert(IsThinHandle<AxisDefinition>() && IsThinHandle<AxisCalculator>() &&
                  IsThinHandle<GuidanceVectorDefinition>() && IsThinHandle<GuidanceCalculator>() &&
                  IsThinHandle<BlockAxisDefinition>() && IsThinHandle<AxisMapper>(),
              "the kernel's handles hold one pointer to their implementation");

// East from (100, 200), 400 m on a 2 % grade from height 100, no transverse slope.
boost::shared_ptr<AxisDefinition> EastOnTwoPercent() {
    // The shared pointer takes over the raw pointer that the factory returns. Azimuths count
    // clockwise from north, so pi / 2 is east, and the two kinks give the grade (108 - 100) / 400
    // = 0.02. The height at stationing 50 is therefore 101, on which the expected numbers of the
    // later cases rest.
    boost::shared_ptr<AxisDefinition> d(AxisDefinitionFactory::createHoralVeralAxis());
    d->addHoralSegmentStraight(0.0, 100.0, 200.0, kPi / 2.0, 400.0);
    d->addVeralPointKink(0.0, 100.0);
    d->addVeralPointKink(400.0, 108.0);
    return d;
}

TEST(KernelServices, ValueTypes) {
    EXPECT_TRUE(NearPoint(Point3D(), 0.0, 0.0, 0.0, 0.0));
    EXPECT_TRUE(NearPoint(Point3D(1.0, 2.0, 3.0), 1.0, 2.0, 3.0, 0.0));

    const ProfilePoint none;
    EXPECT_TRUE(NearProfilePoint(none, 0.0, 0.0, 0.0));
    // Whole numbers keep the arithmetic exact: a - b is (3 - 1, 4 + 2) = (2, 6), and the length of
    // (3, 4) is exactly 5.
    const ProfilePoint a(3.0, 4.0), b(1.0, -2.0);
    EXPECT_TRUE(NearProfilePoint(a - b, 2.0, 6.0, 0.0));
    EXPECT_TRUE(NearProfilePoint(a + b, 4.0, 2.0, 0.0));
    EXPECT_TRUE(NearProfilePoint(a / 2.0, 1.5, 2.0, 0.0));
    EXPECT_EQ(a.length(), 5.0);

    // The area must hold its own points. Emptying the vector it was built from, and later the one
    // taken from it, leaves its three points in place and in order.
    std::vector<ProfilePoint> polygon = {a, b, none};
    const ProfileArea area(polygon);
    polygon.clear();
    std::vector<ProfilePoint> points = area.points();
    ASSERT_EQ(points.size(), 3u);
    points.clear();
    EXPECT_EQ(area.points().size(), 3u);
    EXPECT_TRUE(NearProfilePoint(area.points()[1], 1.0, -2.0, 0.0));

    const AxisPoint axisPoint(120.0, -0.5, 1.5);
    EXPECT_TRUE(NearPoint(axisPoint, 120.0, -0.5, 1.5, 0.0));
    const GuidanceOffsets offsets(3.0, 0.5, 0.2);
    EXPECT_TRUE(NearOffsets(offsets, 3.0, 0.5, 0.2, 0.0));

    const MeasurementPolar zero;
    EXPECT_TRUE(Near3(zero.horAngle, zero.verAngle, zero.slopeDist, 0.0, 0.0, 0.0, 0.0));
    const MeasurementPolar measurement(0.5, 1.5, 20.0);
    EXPECT_TRUE(
        Near3(measurement.horAngle, measurement.verAngle, measurement.slopeDist, 0.5, 1.5, 20.0, 0.0));

    const NamedPoint3D unnamed;
    EXPECT_TRUE(Near3(unnamed.X(), unnamed.Y(), unnamed.Z(), 0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(unnamed.Name(), L"");
    const NamedPoint3D fix(L"FP7", Point3D(10.0, 20.0, 30.0));
    const NamedPoint3D copy(fix);
    EXPECT_TRUE(Near3(copy.X(), copy.Y(), copy.Z(), 10.0, 20.0, 30.0, 0.0));
    EXPECT_EQ(copy.Name(), L"FP7");
    const NamedPoint3D sameName(L"FP7", Point3D(-1.0, -1.0, -1.0));
    // The order looks at the name alone. Two points named FP7 with different coordinates are
    // equivalent, neither being less, so an ordered set or map using this operator would keep just
    // one of them.
    EXPECT_FALSE(fix < sameName);
    EXPECT_FALSE(sameName < fix);
    // Names compare character by character, not as numbers: FP10 comes before FP7 because '1'
    // precedes '7'. The larger X of 99 plays no part.
    EXPECT_TRUE(NamedPoint3D(L"FP10", Point3D(99.0, 0.0, 0.0)) < fix);

    const NamedMeasurementPolar noMeasurement;
    EXPECT_TRUE(Near3(noMeasurement.HorAngle(), noMeasurement.VerAngle(), noMeasurement.SlopeDist(), 0.0, 0.0,
                      0.0, 0.0));
    EXPECT_EQ(noMeasurement.Name(), L"");
    const NamedMeasurementPolar named(L"B", measurement);
    const NamedMeasurementPolar namedCopy(named);
    EXPECT_TRUE(
        Near3(namedCopy.HorAngle(), namedCopy.VerAngle(), namedCopy.SlopeDist(), 0.5, 1.5, 20.0, 0.0));
    EXPECT_EQ(namedCopy.Name(), L"B");
    // The same rule as for named points: A precedes B although its angles and distance are larger,
    // and an equal name is not less even when the measurements differ.
    EXPECT_TRUE(NamedMeasurementPolar(L"A", MeasurementPolar(9.0, 9.0, 9.0)) < named);
    EXPECT_FALSE(named < NamedMeasurementPolar(L"B", zero));
}

TEST(KernelServices, Utilities) {
    const double hz = 0.7, v = 1.2, d = 25.0;
    // The horizontal angle turns clockwise from the Y axis and the vertical angle counts from the
    // zenith. The horizontal distance is thus d * sin(v), split by sin(hz) into X and cos(hz) into
    // Y, while the height is d * cos(v).
    EXPECT_TRUE(NearPoint(Utilities::convertToLocalCoordinates(MeasurementPolar(hz, v, d)),
                          d * std::sin(hz) * std::sin(v), d * std::cos(hz) * std::sin(v), d * std::cos(v),
                          kClose));

    // The point lies in the quadrant where atan2 returns a negative angle, about -2.498, so a full
    // turn is added to bring it between 0 and 2 pi, about 3.785. The horizontal distance is 5 and
    // so is the height, which makes the vertical angle pi / 4.
    const MeasurementPolar m = Utilities::convertToPolarMeasurement(Point3D(-3.0, -4.0, 5.0));
    EXPECT_TRUE(Near3(m.horAngle, m.verAngle, m.slopeDist, std::atan2(-3.0, -4.0) + kTwoPi,
                      std::atan2(5.0, 5.0), std::sqrt(50.0), kClose));
    // The measurement runs from the first point to the second: (7 - 10, 6 - 10, 6 - 1) is (-3, -4,
    // 5), the vector just converted. Swapping the arguments would turn the direction round.
    const MeasurementPolar between =
        Utilities::convertToPolarMeasurement(Point3D(10.0, 10.0, 1.0), Point3D(7.0, 6.0, 6.0));
    EXPECT_TRUE(Near3(between.horAngle, between.verAngle, between.slopeDist, m.horAngle, m.verAngle,
                      m.slopeDist, kClose));

    // The differences are 2, 3 and 6, whose squares add up to 49, so the root is exact and needs
    // no tolerance.
    EXPECT_EQ(Utilities::distance3dBetween(Point3D(1.0, 2.0, 3.0), Point3D(3.0, 5.0, 9.0)), 7.0);
    EXPECT_TRUE(NearPoint(Utilities::averageCordinates(
                              {Point3D(0.0, 0.0, 0.0), Point3D(2.0, 4.0, 6.0), Point3D(4.0, 2.0, 3.0)}),
                          2.0, 2.0, 3.0, kClose));

    // The angle is normalised in place. The range is half open: a negative angle gains a full
    // turn, and exactly 2 pi becomes 0.
    double angle = -0.5;
    Utilities::angleAsZeroToTwoPi(angle);
    EXPECT_EQ(angle, -0.5 + kTwoPi);
    angle = kTwoPi;
    Utilities::angleAsZeroToTwoPi(angle);
    EXPECT_EQ(angle, 0.0);

    EXPECT_NEAR(Utilities::angleRadToPercent(std::atan(0.05)), 5.0, kClose);
    EXPECT_NEAR(Utilities::anglePercentToRad(5.0), std::atan(0.05), kClose);
    // Both the unit and the sense of rotation change, hence the minus sign: 2 % clockwise is
    // -atan(0.02) anticlockwise.
    EXPECT_NEAR(Utilities::transSlopePercentClockwiseToRadAntiClockwise(2.0), -std::atan(0.02), kClose);
}

TEST(KernelServices, AxisDefinitions) {
    const std::unique_ptr<AxisDefinition> empty(AxisDefinitionFactory::createHoralVeralAxis());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isTypeHoralVeral());
    // An axis without segments reports the range 0 to 0, so equal limits can mean that nothing has
    // been added yet.
    EXPECT_EQ(empty->minimumStng2d(), 0.0);
    EXPECT_EQ(empty->maximumStng2d(), 0.0);

    // A second name for the same object: the segments below go into the axis that was just checked
    // while empty.
    AxisDefinition& tube = *empty;
    EXPECT_TRUE(tube.addHoralSegmentStraight(10.0, 0.0, 0.0, 0.0, 100.0));
    // A radius of 0 stands for the straight end of the clothoid. Over 50 m to radius 200 it turns
    // by 50 / (2 * 200) = 0.125 rad, which is the azimuth at which the arc after it starts.
    EXPECT_TRUE(tube.addHoralSegmentClothoid(110.0, 0.0, 100.0, 0.0, 0.0, 200.0, 50.0));
    EXPECT_TRUE(tube.addHoralSegmentArc(160.0, 6.2, 149.5, 0.125, 200.0, 60.0));
    EXPECT_TRUE(tube.addVeralPointKink(0.0, 50.0));
    EXPECT_TRUE(tube.addVeralPointArc(100.0, 52.0, 3000.0));
    EXPECT_TRUE(tube.addVeralPointParabola(180.0, 49.0, 4000.0));
    EXPECT_TRUE(tube.addVeralPointKink(250.0, 50.0));
    EXPECT_TRUE(tube.addTransSlopeSegmentLinear(10.0, 220.0, 2.0, -3.0));
    // Where both alignments reach.
    EXPECT_EQ(tube.minimumStng2d(), 10.0);
    // The horizontal alignment ends at 160 + 60 = 220, before the last kink at 250, so it sets the
    // upper limit. At the lower end it also decides, starting at 10 while the vertical alignment
    // starts at 0.
    EXPECT_EQ(tube.maximumStng2d(), 220.0);

    // A shaft is stationed downwards from its upper height: 12 at height 80 and 12 + (80 - 30) =
    // 62 at height 30. Stationing 22 is therefore 10 m down, at height 70, with the plan position
    // unchanged.
    const boost::shared_ptr<AxisDefinition> shaft(
        AxisDefinitionFactory::createShaftAxis(5.0, 6.0, 80.0, 30.0, 12.0));
    ASSERT_TRUE(shaft);
    EXPECT_TRUE(shaft->isShaftAxis());
    EXPECT_EQ(shaft->minimumStng2d(), 12.0);
    EXPECT_EQ(shaft->maximumStng2d(), 62.0);
    // A shaft takes neither horizontal nor transverse slope segments. The add methods report this
    // by returning false, so a caller has to look at the result.
    EXPECT_FALSE(shaft->addHoralSegmentArc(12.0, 5.0, 6.0, 0.0, 100.0, 10.0));
    EXPECT_FALSE(shaft->addTransSlopeSegmentLinear(12.0, 62.0, 1.0, 1.0));
    AxisCalculator onShaft(shaft);
    // The slope starts at -1 so that the expected 0 must have been written by the call.
    double e = 0.0, n = 0.0, h = 0.0, slope = -1.0;
    ASSERT_TRUE(onShaft.axisCoordsToAbsCoords2d(22.0, 0.0, 0.0, e, n, h));
    EXPECT_TRUE(Near3(e, n, h, 5.0, 6.0, 70.0, kClose));
    ASSERT_TRUE(onShaft.transSlopeAtStng2dPercentClockwise(22.0, slope));
    EXPECT_EQ(slope, 0.0);
}

TEST(KernelServices, AxisCalculator) {
    const boost::shared_ptr<AxisDefinition> axis = EastOnTwoPercent();
    // The count is read before the calculator exists, so the check measures only the share that
    // the calculator takes.
    const long shares = axis.use_count();
    AxisCalculator calculator(axis);
    EXPECT_EQ(axis.use_count(), shares + 1); // shared, not copied

    double e = 0.0, n = 0.0, h = 0.0, s = 0.0, x = 0.0, y = 0.0;
    // Facing east, 1 m to the right is south, which lowers the northing from 200 to 199. In the
    // 2-D form up is vertical: the axis height of 101 plus 2 gives 103.
    ASSERT_TRUE(calculator.axisCoordsToAbsCoords2d(50.0, 1.0, 2.0, e, n, h));
    EXPECT_TRUE(Near3(e, n, h, 150.0, 199.0, 103.0, kClose));
    ASSERT_TRUE(calculator.absCoordsToAxisCoords2d(150.0, 199.0, 103.0, s, x, y));
    EXPECT_TRUE(Near3(s, x, y, 50.0, 1.0, 2.0, kClose));
    // Stationing 401 lies beyond the end at 400, and the point at easting 99 lies 1 m before the
    // start. Both directions refuse such input instead of extending the axis.
    EXPECT_FALSE(calculator.axisCoordsToAbsCoords2d(401.0, 0.0, 0.0, e, n, h));
    EXPECT_FALSE(calculator.absCoordsToAxisCoords2d(99.0, 200.0, 100.0, s, x, y));

    // In 3-D the section stands square to the grade: up tilts backwards.
    const double l = std::atan(0.02);
    ASSERT_TRUE(calculator.axisCoordsToAbsCoords(50.0, 1.0, 2.0, e, n, h, true, true));
    EXPECT_TRUE(Near3(e, n, h, 150.0 - 2.0 * std::sin(l), 199.0, 101.0 + 2.0 * std::cos(l), 1e-9));
    // The input is the absolute point that the call above has just written, so the order of the
    // two matters: together they must lead back to (50, 1, 2).
    ASSERT_TRUE(calculator.absCoordsToAxisCoords(e, n, h, s, x, y, true, true));
    EXPECT_TRUE(Near3(s, x, y, 50.0, 1.0, 2.0, 1e-9));

    double value = -1.0;
    ASSERT_TRUE(calculator.azimuthAtStng2dRad(50.0, value));
    EXPECT_NEAR(value, kPi / 2.0, kClose);
    ASSERT_TRUE(calculator.longSlopeAtStng2dRad(50.0, value));
    EXPECT_NEAR(value, l, kClose);
    ASSERT_TRUE(calculator.transSlopeAtStng2dPercentClockwise(50.0, value));
    EXPECT_EQ(value, 0.0);
    // A straight reports the radius 0, not a very large one, so callers must check for zero before
    // dividing by it.
    ASSERT_TRUE(calculator.radiusAtStng2d(50.0, value));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(calculator.azimuthAtStng2dRad(-1.0, value));

    double s3d = 0.0, s2d = 0.0;
    ASSERT_TRUE(calculator.stationing2dTo3d(50.0, s3d));
    // The 3-D stationing follows the grade: each metre in plan is sqrt(1 + 0.02 * 0.02) m long, so
    // 50 m become about 50.01 m. The reverse call must undo this.
    EXPECT_NEAR(s3d, 50.0 * std::sqrt(1.0004), 1e-9);
    ASSERT_TRUE(calculator.stationing3dTo2d(s3d, s2d));
    EXPECT_NEAR(s2d, 50.0, 1e-9);
}

TEST(KernelServices, Guidance) {
    const AxisPtr axis = EastOnTwoPercent();
    using VectorPtr = boost::shared_ptr<const GuidanceVectorDefinition>;

    const VectorPtr alongAxis(
        GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(AxisPoint(50.0, 1.0, 2.0)));
    EXPECT_TRUE(alongAxis->isVectorDirectionAxisParallel());
    GuidanceCalculator parallel(alongAxis, axis, false);
    // Ten metres forward lead to stationing 60 with the offsets (1, 2) kept. The axis is 101.2
    // high there, so the point is at height 103.2.
    EXPECT_TRUE(NearPoint(parallel.absolutePointAtForwardValue(10.0), 160.0, 199.0, 103.2, 1e-9));
    // The point is at stationing 53, where the guided line is 1 m right of the axis and at height
    // 101.06 + 2 = 103.06. It is thus 3 m forward, 0.5 m further right and 0.2 m above the line.
    EXPECT_TRUE(NearOffsets(parallel.calculateOffsets(Point3D(153.0, 198.5, 103.26)), 3.0, 0.5, 0.2, 1e-9));

    // From (50, 0, 0) to (60, 0, 0) in 3-D: along the grade.
    const VectorPtr throughTwo(GuidanceVectorFactory::createAsStraightFromPairOfAxisCoordinates(
        axis, AxisPoint(50.0, 0.0, 0.0), AxisPoint(60.0, 0.0, 0.0), true, true));
    // The direction is expressed relative to the axis, so a line along the grade has no upward
    // part, although it climbs in absolute coordinates.
    EXPECT_TRUE(NearOffsets(throughTwo->getVectorDirection(), 1.0, 0.0, 0.0, 1e-12));
    GuidanceCalculator straight(throughTwo, axis, true);
    const double l = std::atan(0.02);
    EXPECT_TRUE(NearPoint(straight.absolutePointAtForwardValue(5.0), 150.0 + 5.0 * std::cos(l), 200.0,
                          101.0 + 5.0 * std::sin(l), 1e-9));
    // The point lies at the height of the graded line, 101.2 at stationing 60, and 1 m south of
    // it. The forward distance is therefore measured along the slope, about 10.002 m, and the
    // upward offset is 0.
    EXPECT_TRUE(NearOffsets(straight.calculateOffsets(Point3D(160.0, 199.0, 101.2)), std::hypot(10.0, 0.2),
                            1.0, 0.0, 1e-9));

    // Outward from the circle of radius 5 at the point (3, 4) of the section: (0, 0.6, 0.8).
    const VectorPtr radial(GuidanceVectorFactory::createAsStraightRadialFromAxisCoordinateAndProfile(
        Circle(5.0, true), AxisPoint(50.0, 3.0, 4.0)));
    EXPECT_TRUE(NearOffsets(radial->getVectorDirection(), 0.0, 0.6, 0.8, 1e-9));
}

} // namespace
