// Azimuth and length of a horizontal alignment element given by two situation records, the
// transition record of the two, and the builders of situation records.

#include "DataTestSupport.h"

#include "OrxDataHelper.h"

#include "MathClothoid.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ORXApplicationsData;
using data_test::thrownMessage;

namespace {

using H = OrxDataHelper;

constexpr double kPi = 3.14159265358979323846;
// Much tighter than the arc tolerance: in the line tests below it is used for azimuths only.
constexpr double kLineTolerance = 1e-12; // metres and radians
constexpr double kArcTolerance = 1e-9;

// The difference of two azimuths, in (-pi, pi].
double turn(double a, double b) {
    // Takes out whole turns, so azimuths on both sides of north compare as close. For 6.2 and 0.1
    // the plain difference is 6.1, while this gives about -0.183. Without it a reader answering
    // just under 2 pi for azimuth 0 would fail.
    return std::remainder(a - b, 2 * kPi);
}

// Fills a record by hand, without the builders, so that a reader can be tested on its own. The
// values go in by position, so they must follow the member order of OrxSituationElement. Radius 0
// stands for a straight.
OrxSituationElement record(TSituationType::Type type, double stationing, double east, double north,
                           double radius = 0.0, double parameter = 0.0) {
    return OrxSituationElement{type, stationing, east, north, radius, parameter};
}

// The expected values follow sqrt(length / |1/r1 - 1/r2|), with a straight counted as curvature 0.
// For -300 and -600 the curvatures differ by 1/600, so 100 * 600 = 60000 and its root is 244.949.
// The order and the common sign of the radii make no difference. Equal curvatures would divide by
// zero and give 0 instead.
TEST(SituationGeometry, ClothoidParameter) {
    struct Case {
        double r1, r2, length, parameter;
    };
    for (const Case& c : {
             Case{0, 500, 100, 223.60679774997897}, // sqrt(50000)
             Case{500, 0, 100, 223.60679774997897},
             Case{0, -500, 100, 223.60679774997897},
             Case{400, 400, 100, 0},
             Case{-300, -600, 100, 244.94897427831782}, // sqrt(60000)
             Case{600, 300, 100, 244.94897427831782},
             Case{1e-7, 500, 100, 223.60679774997897}, // within 2^-23 of a straight
             Case{400, 400 + 1e-7, 100, 0},            // equal within 2^-23
             Case{0, 0, 100, 0},
         }) {
        EXPECT_DOUBLE_EQ(H::calculateClothoidParameter(c.r1, c.r2, c.length), c.parameter)
            << c.r1 << " " << c.r2 << " " << c.length;
    }
}

TEST(SituationGeometry, LineAndArcBuiltComeBackThroughTheReaders) {
    // Serves as the previous record for every line and arc below, so it has to lie at the same
    // stationing and coordinates that the builders are given as their start.
    const OrxSituationElement begin = H::situationBeginElement(1000.0, 2600000.0, 1200000.0);
    EXPECT_EQ(begin.type, TSituationType::BeginPoint);
    EXPECT_EQ(begin.radius, 0.0);
    EXPECT_EQ(begin.parameter, 0.0);

    // Covers two axis directions and all four quadrants: 0.7, 3.0, 4.5 and 6.0 lie in the first to
    // the fourth.
    for (const double azimuth : {0.0, 0.7, kPi / 2, 3.0, 4.5, 6.0}) {
        const OrxSituationElement line =
            H::situationLineElement(1000.0, 2600000.0, 1200000.0, azimuth, 250.0);
        EXPECT_EQ(line.type, TSituationType::Line);
        // The builder is given the start, but the record it returns describes the end of the
        // element: 1000 + 250.
        EXPECT_EQ(line.stationing, 1250.0);
        EXPECT_NEAR(turn(H::azimuthAtSituationElement(begin, line), azimuth), 0.0, kLineTolerance) << azimuth;
        // Doubles near 2600000 lie about 4.7e-10 apart, so the length cannot be expected back
        // within 1e-12. Spread over 250 m, the same rounding moves the azimuth by only about
        // 1e-12.
        EXPECT_NEAR(H::lengthAtSituationElement(begin, line), 250.0, 1e-9) << azimuth;

        // Both signs are used because the sign gives the side of the curve and must survive in the
        // record.
        for (const double radius : {300.0, -300.0, 2500.0}) {
            const OrxSituationElement arc =
                H::situationArcElement(1000.0, 2600000.0, 1200000.0, azimuth, 180.0, radius);
            EXPECT_EQ(arc.type, TSituationType::Circle);
            EXPECT_EQ(arc.stationing, 1180.0);
            EXPECT_EQ(arc.radius, radius);
            // The azimuth asked for is the tangent at the start. The chord would be off by half
            // the turning angle, which is 0.3 for 180 m on radius 300.
            EXPECT_NEAR(turn(H::azimuthAtSituationElement(begin, arc), azimuth), 0.0, kArcTolerance)
                << azimuth << " " << radius;
            // The length runs along the arc. For radius 300 the straight distance between the two
            // points is only about 177.3 m.
            EXPECT_NEAR(H::lengthAtSituationElement(begin, arc), 180.0, kArcTolerance)
                << azimuth << " " << radius;
        }
    }
}

TEST(SituationGeometry, LineReaderInSmallNumbers) {
    const OrxSituationElement previous = record(TSituationType::Line, 0, 0, 0);
    // East comes before north: 3 east and 4 north lie 5 apart, and the azimuth, counted from north
    // towards east, is atan2(3, 4), about 0.6435.
    const OrxSituationElement east = record(TSituationType::Line, 5, 3, 4);
    EXPECT_DOUBLE_EQ(H::azimuthAtSituationElement(previous, east), std::atan2(3.0, 4.0));
    EXPECT_DOUBLE_EQ(H::lengthAtSituationElement(previous, east), 5.0);

    // Open is a straight like Line.
    const OrxSituationElement open = record(TSituationType::Open, 5, 3, 4);
    EXPECT_EQ(H::azimuthAtSituationElement(previous, open), H::azimuthAtSituationElement(previous, east));
    EXPECT_EQ(H::lengthAtSituationElement(previous, open), H::lengthAtSituationElement(previous, east));

    // Coincident points: azimuth 0, length 0.
    const OrxSituationElement same = record(TSituationType::Line, 5, 0, 0);
    EXPECT_EQ(H::azimuthAtSituationElement(previous, same), 0.0);
    // The stationing still advances by 5, so the length of a straight is taken from the
    // coordinates and not from the stationing.
    EXPECT_EQ(H::lengthAtSituationElement(previous, same), 0.0);
}

TEST(SituationGeometry, TypesWithoutGeometryAreRefused) {
    const OrxSituationElement previous = record(TSituationType::Line, 0, 0, 0);
    // Includes 5, which getComplexSpecification below accepts as a transition before the element,
    // but which the readers refuse as the element itself.
    for (const int type : {0, 5, 7, -1}) {
        const OrxSituationElement element = record(static_cast<TSituationType::Type>(type), 10, 10, 0);
        EXPECT_EQ(thrownMessage([&] { H::azimuthAtSituationElement(previous, element); }),
                  "invalid situation element type")
            << type;
        EXPECT_EQ(thrownMessage([&] { H::lengthAtSituationElement(previous, element); }),
                  "invalid situation element type")
            << type;
    }
}

TEST(SituationGeometry, TransitionRecordFromTwoSituationRecords) {
    // The previous record supplies the start point of the transition and the second one its end
    // point, each with its coordinates, radius and stationing, the last going into m_Length.
    const OrxSituationElement previous = record(TSituationType::Circle, 100, 10, 20, 250.0, 0);
    const OrxSituationElement clothoid = record(TSituationType::Clothoid, 180, 30, 90, 500.0, -200.0);
    const zeplib::CAxisComplexSpec transition = H::getComplexSpecification(previous, clothoid);
    EXPECT_EQ(transition.m_StartPoint.m_Coordinate.East().Double(), 10.0);
    EXPECT_EQ(transition.m_StartPoint.m_Coordinate.North().Double(), 20.0);
    EXPECT_EQ(transition.m_StartPoint.m_Length.Double(), 100.0);
    EXPECT_EQ(transition.m_StartPoint.m_Radius.Double(), 250.0);
    EXPECT_EQ(transition.m_EndPoint.m_Coordinate.East().Double(), 30.0);
    EXPECT_EQ(transition.m_EndPoint.m_Coordinate.North().Double(), 90.0);
    EXPECT_EQ(transition.m_EndPoint.m_Length.Double(), 180.0);
    EXPECT_EQ(transition.m_EndPoint.m_Radius.Double(), 500.0);
    EXPECT_EQ(transition.m_Parameter.Double(), 200.0); // the absolute parameter
    EXPECT_EQ(transition.m_ShapeType, 3);              // radius growing
    // The two records carry no azimuths, and the function leaves both at 0 instead of working them
    // out.
    EXPECT_EQ(transition.m_StartPoint.m_Azimuth.Double(), 0.0);
    EXPECT_EQ(transition.m_EndPoint.m_Azimuth.Double(), 0.0);

    // After a transition (Clothoid, CubicParabola, 5) the start radius is 0, whatever is stored.
    for (const int type : {3, 4, 5}) {
        // Only the type is changed and the stored radius stays 250, so the 0 expected below can
        // come only from the type. The shape type then changes with it, from 3 to 0.
        OrxSituationElement afterTransition = previous;
        afterTransition.type = static_cast<TSituationType::Type>(type);
        const zeplib::CAxisComplexSpec s = H::getComplexSpecification(afterTransition, clothoid);
        EXPECT_EQ(s.m_StartPoint.m_Radius.Double(), 0.0) << type;
        EXPECT_EQ(s.m_ShapeType, 0) << type;
    }
}

// A clothoid and a cubic parabola out of a straight, built from their start, come back through
// the readers with the builder's start azimuth and length.
TEST(SituationGeometry, TransitionsThroughTheReaders) {
    const OrxSituationElement begin = H::situationBeginElement(0.0, 1000.0, 2000.0);
    // The sign stays in the radius alone: the parameter is the same positive value for both
    // curves.
    for (const double endRadius : {400.0, -400.0}) {
        const OrxSituationElement clothoid =
            H::situationClothoidElement(0.0, 1000.0, 2000.0, 0.9, 120.0, 0.0, endRadius);
        EXPECT_EQ(clothoid.type, TSituationType::Clothoid);
        EXPECT_EQ(clothoid.stationing, 120.0);
        EXPECT_EQ(clothoid.radius, endRadius);
        // Out of a straight the squared parameter is length times end radius, 120 * 400 = 48000,
        // so the parameter is about 219.09.
        EXPECT_DOUBLE_EQ(clothoid.parameter, std::sqrt(120.0 * 400.0));
        EXPECT_NEAR(H::lengthAtSituationElement(begin, clothoid), 120.0, kArcTolerance);
        EXPECT_NEAR(turn(H::azimuthAtSituationElement(begin, clothoid), 0.9), 0.0, kArcTolerance);
    }
    // Between two radii, after the arc that ends with the start radius.
    const OrxSituationElement arcEnd = record(TSituationType::Circle, 0.0, 0.0, 0.0, 300.0);
    const OrxSituationElement widening = H::situationClothoidElement(0.0, 0.0, 0.0, 0.3, 80.0, 300.0, 600.0);
    EXPECT_NEAR(H::lengthAtSituationElement(arcEnd, widening), 80.0, kArcTolerance);
    EXPECT_NEAR(turn(H::azimuthAtSituationElement(arcEnd, widening), 0.3), 0.0, kArcTolerance);

    // The cubic parabola's start azimuth is that of its end tangent frame: out of a straight
    // from (0, 0) with the parabola's far end on the north side, the azimuth lies near north.
    const OrxSituationElement origin = record(TSituationType::Line, 0, 0, 0);
    // This record is written by hand and not built, so there is no exact start azimuth or length
    // to expect back. Its end lies 2 east and 100 north, about 0.02 off north and 100.02 away, and
    // the bounds below are wide to match.
    const OrxSituationElement parabola = record(TSituationType::CubicParabola, 100, 2, 100, 500.0, 0);
    const double azimuth = H::azimuthAtSituationElement(origin, parabola);
    EXPECT_TRUE(std::isfinite(azimuth));
    EXPECT_LT(std::fabs(turn(azimuth, 0.0)), 0.05);
    EXPECT_NEAR(H::lengthAtSituationElement(origin, parabola), 100.0, 1.0);
}

TEST(SituationGeometry, ClothoidBuilderRefusesOppositeRadii) {
    // Tried in both orders, since either radius may be the negative one.
    EXPECT_EQ(thrownMessage([] { H::situationClothoidElement(0, 0, 0, 0, 100, 300, -300); }),
              "clothoid must not have different sign of start and end radius");
    EXPECT_EQ(thrownMessage([] { H::situationClothoidElement(0, 0, 0, 0, 100, -300, 300); }),
              "clothoid must not have different sign of start and end radius");
    // A zero radius counts as neither sign, so a straight may lead into a curve to either side.
    const OrxSituationElement fromStraight = H::situationClothoidElement(0, 0, 0, 0, 100, 0, -300);
    EXPECT_EQ(fromStraight.radius, -300.0);
    EXPECT_DOUBLE_EQ(fromStraight.parameter, std::sqrt(30000.0));
    // At azimuth 0 the curve runs almost due north: 100 m ending on radius 300 turns by about
    // 0.167, which leaves roughly 99.7 to the north and 5.6 to the west.
    EXPECT_GT(fromStraight.north, 99.0);
    EXPECT_LT(fromStraight.east, 0.0); // a left-hand curve
}

} // namespace
