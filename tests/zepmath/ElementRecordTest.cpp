// The element records and the classifier of transition elements.

#include "ZepmathTestSupport.h"

using namespace zeplib;
using namespace zepmath_test;

namespace {

bool SameSpec(const CAxisPointSpec& s, const CAxisPointSpec& t) {
    return s.m_Length == t.m_Length && s.m_Azimuth == t.m_Azimuth && s.m_Radius == t.m_Radius &&
           s.m_Coordinate == t.m_Coordinate;
}

CAxisPointSpec Spec(double length, double azimuth, double radius, double x, double y) {
    CAxisPointSpec spec;
    spec.m_Length = length;
    spec.m_Azimuth = CZAzimuth(azimuth);
    spec.m_Radius = radius;
    spec.m_Coordinate = CZCoordinate(x, y);
    return spec;
}

} // namespace

TEST(ElementRecords, PointSpecStartsAtZeroAndCopiesEveryMember) {
    const CAxisPointSpec zero;
    EXPECT_EQ(zero.m_Length.Double(), 0.0);
    EXPECT_EQ(zero.m_Azimuth.Double(), 0.0);
    EXPECT_EQ(zero.m_Radius.Double(), 0.0);
    EXPECT_TRUE(SamePoint(zero.m_Coordinate, 0.0, 0.0));

    const CAxisPointSpec spec = Spec(12.5, 1.5, -300.0, 7.0, -8.0);
    const CAxisPointSpec copy(spec);
    CAxisPointSpec assigned;
    CAxisPointSpec& result = (assigned = spec);
    EXPECT_EQ(&result, &assigned);
    EXPECT_TRUE(SameSpec(copy, spec));
    EXPECT_TRUE(SameSpec(assigned, spec));
}

TEST(ElementRecords, ComplexSpecStartsUnclassifiedAsZeroAndCopiesTheShapeType) {
    const CAxisComplexSpec zero;
    EXPECT_EQ(zero.m_ShapeType, 0);
    EXPECT_EQ(zero.m_Parameter.Double(), 0.0);
    EXPECT_TRUE(SameSpec(zero.m_EndPoint, CAxisPointSpec()));
    EXPECT_TRUE(SameSpec(zero.m_StartPoint, CAxisPointSpec()));

    CAxisComplexSpec spec;
    spec.m_Parameter = 150.0;
    spec.m_EndPoint = Spec(200.0, 0.5, 400.0, 1.0, 2.0);
    spec.m_StartPoint = Spec(100.0, 0.25, 0.0, 3.0, 4.0);
    spec.m_ShapeType = 2;
    const CAxisComplexSpec copy(spec);
    CAxisComplexSpec assigned;
    CAxisComplexSpec& result = (assigned = spec);
    EXPECT_EQ(&result, &assigned);
    for (const CAxisComplexSpec* s : {&copy, static_cast<const CAxisComplexSpec*>(&assigned)}) {
        EXPECT_EQ(s->m_ShapeType, 2);
        EXPECT_EQ(s->m_Parameter.Double(), 150.0);
        EXPECT_TRUE(SameSpec(s->m_EndPoint, spec.m_EndPoint));
        EXPECT_TRUE(SameSpec(s->m_StartPoint, spec.m_StartPoint));
    }
}

// Other libraries copy the records member by member in this order: the point record's length,
// azimuth, radius, coordinate; the transition's parameter, end point (the larger length), start
// point, shape type.
TEST(ElementRecords, MembersKeepTheirOrder) {
    const CAxisPointSpec p;
    EXPECT_LT(static_cast<const void*>(&p.m_Length), static_cast<const void*>(&p.m_Azimuth));
    EXPECT_LT(static_cast<const void*>(&p.m_Azimuth), static_cast<const void*>(&p.m_Radius));
    EXPECT_LT(static_cast<const void*>(&p.m_Radius), static_cast<const void*>(&p.m_Coordinate));
    const CAxisComplexSpec c;
    EXPECT_LT(static_cast<const void*>(&c.m_Parameter), static_cast<const void*>(&c.m_EndPoint));
    EXPECT_LT(static_cast<const void*>(&c.m_EndPoint), static_cast<const void*>(&c.m_StartPoint));
    EXPECT_LT(static_cast<const void*>(&c.m_StartPoint), static_cast<const void*>(&c.m_ShapeType));
}

TEST(ElementRecords, ResultCodes) {
    EXPECT_EQ(TPointMathResult::OnElement, 0);
    EXPECT_EQ(TPointMathResult::BeforeStart, 1);
    EXPECT_EQ(TPointMathResult::BeyondEnd, 2);
    EXPECT_EQ(TPointMathResult::NoResult, 3);
    EXPECT_EQ(TIntersectionResult::NoIntersection, 0);
    EXPECT_EQ(TIntersectionResult::OneIntersection, 1);
    EXPECT_EQ(TIntersectionResult::TwoIntersections, 2);
    EXPECT_EQ(TIntersectionResult::Collinear, 3);
    EXPECT_EQ(TIntersectionResult::Tangent, 4);
}

// Radii below 0.2 m in magnitude count as a straight; the magnitudes decide between 2 and 3.
TEST(ElementRecords, ShapeTypeTable) {
    struct Case {
        double start, end;
        int type;
    };
    for (const Case& c : {
             Case{0.19, 500, 0},   // the small start radius is a straight
             Case{500, 0.19, 1},   // the small end radius is a straight
             Case{0.2, 500, 3},    // 0.2 itself is a radius, and 0.2 <= 500
             Case{-300, 150, 2},   // magnitudes compared: 300 > 150
             Case{150, -300, 3},   // 150 <= 300
             Case{300, -300, 3},   // equal magnitudes
             Case{0, 0, 0},        // both straight
             Case{0.1, -0.15, 0},  // both below the threshold
             Case{0, -250, 0},     // from a straight to a left-hand curve
             Case{-0.2, 0, 1},     // -0.2 is a radius
             Case{-0.19, -0.2, 0}, // only the end is a radius
         }) {
        CAxisComplexSpec spec;
        spec.m_ShapeType = 7; // overwritten in every case
        spec.m_StartPoint.m_Radius = c.start;
        spec.m_EndPoint.m_Radius = c.end;
        CMathComplexShape::GetComplextype(&spec);
        EXPECT_EQ(spec.m_ShapeType, c.type) << "start " << c.start << ", end " << c.end;
        EXPECT_EQ(spec.m_StartPoint.m_Radius.Double(), c.start) << "the start radius stays";
        EXPECT_EQ(spec.m_EndPoint.m_Radius.Double(), c.end) << "the end radius stays";
    }
}
