// The value types of the calculation library: point arithmetic, azimuth and elevation with their
// near-zero thresholds, normalising, profile points, and the ordering of named points by id.

#include "CalculationsTestSupport.h"

#include <set>
#include <vector>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

// The last argument is the tolerance, and 0.0 demands exact values. The three arguments of a
// constructor differ from one another, so two fields taken in the wrong order fail here.
TEST(ValueTypes, ThreeDoubleTypesStartAtZeroAndKeepFieldOrder) {
    EXPECT_TRUE(NearPoint(Point3D(), 0.0, 0.0, 0.0, 0.0));
    EXPECT_TRUE(NearPoint(Point3D(1.0, 2.0, 3.0), 1.0, 2.0, 3.0, 0.0));
    EXPECT_TRUE(NearPoint(AxisPoint(), 0.0, 0.0, 0.0, 0.0));
    EXPECT_TRUE(NearPoint(AxisPoint(4.0, 5.0, 6.0), 4.0, 5.0, 6.0, 0.0));
    const GuidanceOffsets g(7.0, 8.0, 9.0);
    EXPECT_TRUE(Near3(g.forward, g.right, g.up, 7.0, 8.0, 9.0, 0.0));
    const MeasurementPolar m(0.1, 0.2, 0.3);
    EXPECT_TRUE(Near3(m.horAngle, m.verAngle, m.slopeDist, 0.1, 0.2, 0.3, 0.0));
    // A const object without an initialiser compiles only when the type sets its own fields, so
    // this line checks that at compile time too.
    const MeasurementPolar zero;
    EXPECT_TRUE(Near3(zero.horAngle, zero.verAngle, zero.slopeDist, 0.0, 0.0, 0.0, 0.0));
}

TEST(ValueTypes, PointArithmeticAndLengths) {
    const Point3D a(1.0, 2.0, 2.0);
    // The difference b - a is (3, 4, -3): length2D leaves out z and gives 5, where the length in
    // space would be the root of 34.
    const Point3D b(4.0, 6.0, -1.0);
    EXPECT_TRUE(NearPoint(b - a, 3.0, 4.0, -3.0, 0.0));
    EXPECT_TRUE(NearPoint(a + b, 5.0, 8.0, 1.0, 0.0));
    EXPECT_DOUBLE_EQ(a.length(), 3.0);
    EXPECT_DOUBLE_EQ((b - a).length2D(), 5.0);
}

TEST(ValueTypes, AzimuthClockwiseFromNorthWithMillimetreThreshold) {
    struct Case {
        Point3D p;
        double azimuth;
    };
    // The angle runs from +y towards +x, hence atan2(x, y), and 2 pi is added to a negative
    // result: (-0.002, 0.0005) gives -1.326 and so 4.957. One horizontal component above 1 mm is
    // enough for a real angle, and the height plays no part, as the 7.0 shows.
    const Case cases[] = {
        {{0.0, 1.0, 0.0}, 0.0},
        {{1.0, 0.0, 0.0}, kPi / 2.0},
        {{0.0, -1.0, 0.0}, kPi},
        {{-1.0, 0.0, 0.0}, 3.0 * kPi / 2.0},
        {{0.0005, 0.0005, 7.0}, 0.0}, // both horizontal components below 1 mm
        {{0.0005, 0.002, 0.0}, std::atan2(0.0005, 0.002)},
        {{-0.002, 0.0005, 0.0}, std::atan2(-0.002, 0.0005) + 2.0 * kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.p.x << ", " << c.p.y << ", " << c.p.z << ")");
        EXPECT_NEAR(c.p.azimuth(), c.azimuth, kClose);
    }
}

TEST(ValueTypes, ElevationAngleAboveTheHorizontalPlane) {
    struct Case {
        Point3D p;
        double elevation;
    };
    // A point 0.0009 up stays below the threshold and gets 0 instead of pi / 2. (3, 4, 5) has a
    // horizontal length of 5 and so lies at 45 degrees. A tiny horizontal part beside a real
    // height still counts: 0.0005 against 2.0 takes 0.00025 off the right angle.
    const Case cases[] = {
        {{0.0, 0.0, 0.0}, 0.0},         {{0.0, 0.0, 0.0009}, 0.0},
        {{0.0, 0.0, 1.0}, kPi / 2.0},   {{0.0, 0.0, -1.0}, -kPi / 2.0},
        {{3.0, 4.0, 0.0}, 0.0},         {{3.0, 4.0, 5.0}, kPi / 4.0},
        {{3.0, 4.0, -5.0}, -kPi / 4.0}, {{0.0005, 0.0, 2.0}, kPi / 2.0 - std::atan2(0.0005, 2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.p.x << ", " << c.p.y << ", " << c.p.z << ")");
        EXPECT_NEAR(c.p.elevationAngle(), c.elevation, kClose);
    }
}

TEST(ValueTypes, NormalizedOffsetsHaveUnitLength) {
    const GuidanceOffsets n = GuidanceOffsets(0.0, 3.0, 4.0).normalized();
    EXPECT_TRUE(Near3(n.forward, n.right, n.up, 0.0, 0.6, 0.8, kClose));
    EXPECT_DOUBLE_EQ(GuidanceOffsets(0.0, 3.0, 4.0).length(), 5.0);
    EXPECT_NEAR(GuidanceOffsets(-2.0, 7.0, 1e-3).normalized().length(), 1.0, kClose);
}

TEST(ValueTypes, NormalizingTheZeroVectorGivesZero) {
    // A plain division by the length would give NaN for 0 / 0. The value 1e-320 is not zero, but
    // its square underflows to 0, so a length taken from the squares is 0 as well.
    for (const GuidanceOffsets& g :
         {GuidanceOffsets(), GuidanceOffsets(0.0, -0.0, 0.0), GuidanceOffsets(1e-320, 0.0, 0.0)}) {
        const GuidanceOffsets n = g.normalized();
        EXPECT_TRUE(Near3(n.forward, n.right, n.up, 0.0, 0.0, 0.0, 0.0));
    }
}

TEST(ValueTypes, ProfilePointArithmetic) {
    // The values here are exact in binary, such as 0.25 and -4.5, so EXPECT_EQ on doubles needs no
    // tolerance.
    const ProfilePoint q = ProfilePoint(1.0, 2.0) / 4.0;
    EXPECT_EQ(q.x, 0.25);
    EXPECT_EQ(q.y, 0.5);
    const ProfilePoint p(3.0, -4.0);
    EXPECT_EQ((p * 2.0).x, 6.0);
    EXPECT_EQ((p * 2.0).y, -8.0);
    EXPECT_EQ((p + q).x, 3.25);
    EXPECT_EQ((p - q).y, -4.5);
    EXPECT_EQ(p.length(), 5.0);
    EXPECT_EQ(ProfilePoint().length(), 0.0);
}

TEST(ValueTypes, NamedPointsCarryValuesAndName) {
    const NamedPoint3D p(L"FP1", Point3D(1.0, 2.0, 3.0));
    NamedPoint3D copy(p);
    EXPECT_EQ(copy.Name(), L"FP1");
    EXPECT_TRUE(Near3(copy.X(), copy.Y(), copy.Z(), 1.0, 2.0, 3.0, 0.0));
    NamedPoint3D assigned;
    EXPECT_EQ(assigned.Name(), L"");
    assigned = p;
    EXPECT_EQ(assigned.Name(), L"FP1");
    EXPECT_EQ(assigned.Z(), 3.0);

    const NamedMeasurementPolar m(L"M7", MeasurementPolar(0.5, 1.5, 12.0));
    NamedMeasurementPolar mc;
    mc = m;
    EXPECT_EQ(mc.Name(), L"M7");
    EXPECT_TRUE(Near3(mc.HorAngle(), mc.VerAngle(), mc.SlopeDist(), 0.5, 1.5, 12.0, 0.0));
}

TEST(ValueTypes, NamesOrderByCodeUnitAndEqualNamesAreEquivalent) {
    // By code unit B (66) comes before a (97); an order that ignores case would put a first.
    EXPECT_TRUE(NamedPoint3D(L"B", Point3D()) < NamedPoint3D(L"a", Point3D()));
    EXPECT_FALSE(NamedPoint3D(L"a", Point3D()) < NamedPoint3D(L"B", Point3D()));
    EXPECT_TRUE(NamedMeasurementPolar(L"B", MeasurementPolar()) <
                NamedMeasurementPolar(L"a", MeasurementPolar()));

    // Same name, other coordinates: neither is less than the other, which a std::set takes as the
    // same key.
    const NamedPoint3D first(L"P", Point3D(1.0, 1.0, 1.0));
    const NamedPoint3D second(L"P", Point3D(2.0, 2.0, 2.0));
    EXPECT_FALSE(first < second);
    EXPECT_FALSE(second < first);
    // The list is inserted in order and a set keeps the element it already has, so second is
    // dropped and X stays 1.
    std::set<NamedPoint3D> points{first, second};
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points.begin()->X(), 1.0);

    std::set<NamedMeasurementPolar> measurements{
        NamedMeasurementPolar(L"M", MeasurementPolar(1.0, 0.0, 0.0)),
        NamedMeasurementPolar(L"M", MeasurementPolar(2.0, 0.0, 0.0))};
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements.begin()->HorAngle(), 1.0);
}

TEST(ValueTypes, ProfileAreaKeepsItsOwnCopyOfThePoints) {
    std::vector<ProfilePoint> points{{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}};
    const ProfileArea area(points);
    // Emptying the source shows whether area refers to it or holds its own points.
    points.clear();
    ASSERT_EQ(area.points().size(), 3u);
    EXPECT_EQ(area.points()[2].y, 1.0);
    ProfileArea copy;
    EXPECT_TRUE(copy.points().empty());
    copy = area;
    EXPECT_EQ(ProfileArea(copy).points().size(), 3u);
}

} // namespace
