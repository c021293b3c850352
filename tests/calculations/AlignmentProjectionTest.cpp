// Evaluations on the chains of an alignment model: the foot of a plan point on one element and by
// the global search, points of the horizontal alignment at a stationing (closed forms on straights
// and arcs, clothoids against numerical integration), heights and slopes of the grade line, the
// transverse slope, and the walk from the cached element.

#include "alignment/AlignmentProjection.h"
#include "alignment/AxisConversions.h"
#include "axis/AxisDefinitionImpl.h"

#include "AxisTestSupport.h"
#include "CalculationsTestSupport.h"

#include "MathCircle.h"
#include "MathLongProfCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace ORX::Calculations;
using calculations_test::kNaN;
using calculations_test::kPi;
using ORXApplications::CTunnelPoint;

namespace {

// Tolerance, in metres, radians or percent, for results that have a closed form or are computed by
// the same formula as the expected value.
constexpr double kClose = 1e-9;
// The clothoid series against integration.
constexpr double kSeries = 1e-6;

// A horizontal/vertical axis built by the definition's own add operations.
struct Axis {
    // Owned by value, so the model and each element pointer taken from it live as long as this
    // Axis; a test must keep the Axis in scope while it uses them.
    AxisDefinitionImpl definition;
    // The type is set before a test adds its first element, so the add operations already meet a
    // horizontal/vertical axis.
    Axis() { definition.setAxisType(AxisDefinitionImpl::HoralVeralAxis); }
    CAlignmentModel& model() { return definition.model(); }
};

// The foot of p by the global search: its stationing, offset and the element that holds it.
struct Foot {
    // Mirrors element != nullptr. The other numbers mean something only when this is true, so
    // tests assert it before reading them.
    bool found;
    double stationing;
    // Signed distance across the axis: positive to the right of travel, negative to the left.
    double offset;
    double east;
    double north;
    const CHoralElement* element;
};

// Flattens the result of searchFoot into plain doubles. The fields are copied even when no element
// is returned, so a caller has to look at found first.
Foot SearchFoot(CAlignmentModel& model, double east, double north) {
    CTunnelPoint tp;
    zeplib::CZLength offset;
    const CHoralElement* e =
        searchFoot(model.horizontalElements(), zeplib::CZCoordinate(east, north), tp, offset);
    const zeplib::CAxisPointSpec& spec = tp.m_AxisPoint.m_AxisPointSpec;
    return {e != nullptr,
            spec.m_Length.Double(),
            offset.Double(),
            spec.m_Coordinate.East().Double(),
            spec.m_Coordinate.North().Double(),
            e};
}

// Evaluates the horizontal alignment at stationing s. Callers that leave out ok do so at
// stationings known to lie on the axis; the others pass ok, because the returned spec alone does
// not tell failure from success.
zeplib::CAxisPointSpec PointAt(const CAlignmentModel& model, double s, bool* ok = nullptr) {
    zeplib::CAxisPointSpec spec;
    const bool result = horizontalPointAt(model, zeplib::CZLength(s), spec);
    if (ok != nullptr) {
        *ok = result;
    }
    return spec;
}

// Returns the transverse slope in percent. A failed evaluation is recorded with EXPECT_TRUE, since
// the fatal ASSERT macros cannot be used in a function that returns a value.
double TransSlopePercent(const CAlignmentModel& model, double s) {
    // Starts from a value that is not zero, so the tests that expect 0 outside the points prove
    // that the call wrote the zero itself.
    zeplib::CZSlope slope(1.0);
    EXPECT_TRUE(transSlopeAtStationing(model, zeplib::CZLength(s), slope));
    // The slope is held as an angle, so its tangent times 100 gives percent: an angle of
    // atan(0.03) gives 3.
    return 100.0 * std::tan(slope.Double());
}

// The end of a transition element by Simpson integration of its curvature, linear in the length
// from 1/startRadius to 1/endRadius (0 for a straight end), azimuth growing with positive
// curvature.
zeplib::CZCoordinate IntegrateTransition(double east, double north, double azimuth, double startRadius,
                                         double endRadius, double length, double along) {
    // A radius of 0 stands for a straight end, whose curvature is 0; dividing by it would give
    // infinity.
    const double k1 = startRadius == 0.0 ? 0.0 : 1.0 / startRadius;
    const double k2 = endRadius == 0.0 ? 0.0 : 1.0 / endRadius;
    // Integral of the linear curvature from 0 to l. For radii 0 to 150 over 150 m, k1 is 0 and k2
    // is 1/150, so at l = 150 the angle has grown by 150 * 150 / (150 * 300) = 0.5. The divisor is
    // the full length even when the integration stops earlier at along.
    const auto theta = [&](double l) { return azimuth + k1 * l + (k2 - k1) * l * l / (2.0 * length); };
    // Simpson's rule needs an even number of intervals; with an odd n the 1, 4, 2, ..., 4, 1
    // pattern of weights would not close.
    const int n = 10000;
    const double h = along / n;
    double se = 0.0, sn = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        // East takes the sine and north the cosine because the azimuth is counted clockwise from
        // north.
        se += w * std::sin(theta(i * h));
        sn += w * std::cos(theta(i * h));
    }
    // The weighted sums times h / 3 are the displacement from the start, so the result is in the
    // same coordinates as the start point.
    return zeplib::CZCoordinate(east + se * h / 3.0, north + sn * h / 3.0);
}

} // namespace

// Checks the foot on a single element, with no search involved: its result code, its stationing
// and the sign of its offset, on the element and past both ends.
TEST(ElementFoot, OffsetIsPositiveToTheRightOfTravel) {
    Axis axis;
    axis.definition.addHoralSegmentStraight(0.0, 0.0, 0.0, 0.0, 100.0); // heading north
    // Index 0 is the start point that the first segment brings with it; the straight itself is
    // element 1.
    const CHoralElement& straight = *axis.model().horizontalAt(1);
    // Past either end the stationing is held at that end while the offset is still measured square
    // to the line. So (3, -10) gives stationing 0 and offset 3, not the distance of about 10.4 to
    // the start point.
    struct Case {
        double east, north;
        int result;
        double stationing, offset;
    } cases[] = {
        {5.0, 50.0, zeplib::TPointMathResult::OnElement, 50.0, 5.0},
        {-5.0, 50.0, zeplib::TPointMathResult::OnElement, 50.0, -5.0},
        {0.0, 30.0, zeplib::TPointMathResult::OnElement, 30.0, 0.0},
        {3.0, -10.0, zeplib::TPointMathResult::BeforeStart, 0.0, 3.0},
        {-2.0, 130.0, zeplib::TPointMathResult::BeyondEnd, 100.0, -2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point " << c.east << ", " << c.north);
        zeplib::CAxisPointSpec spec;
        zeplib::CZLength offset;
        EXPECT_EQ(straight.foot(zeplib::CZCoordinate(c.east, c.north), spec, offset), c.result);
        EXPECT_NEAR(spec.m_Length.Double(), c.stationing, kClose);
        EXPECT_NEAR(offset.Double(), c.offset, kClose);
    }
    // The start point has no geometry of its own and no predecessor.
    zeplib::CAxisPointSpec spec;
    // An arbitrary value that the NoResult call has to leave alone, as checked below.
    zeplib::CZLength offset(7.0);
    EXPECT_EQ(axis.model().horizontalAt(0)->foot(zeplib::CZCoordinate(1.0, 1.0), spec, offset),
              zeplib::TPointMathResult::NoResult);
    EXPECT_EQ(offset.Double(), 7.0);
}

// An element stores its own end point, radius and stationing; its start has to come from the
// element before it. The spec is therefore available for element 1 and refused for the start
// point.
TEST(ElementFoot, ComplexSpecTakesTheStartFromThePrecedingElement) {
    Axis axis;
    axis.definition.addHoralSegmentClothoid(20.0, 100.0, 200.0, 0.5, 0.0, -300.0, 60.0);
    const CHoralElement& clothoid = *axis.model().horizontalAt(1);
    zeplib::CAxisComplexSpec spec;
    ASSERT_TRUE(clothoid.toComplexSpec(spec));
    // The clothoid parameter is the root of |R| * L: 300 * 60 = 18000. The sign of the radius,
    // here a left turn, does not enter it.
    EXPECT_NEAR(spec.m_Parameter.Double(), std::sqrt(18000.0), kClose);
    // Start stationing 20 plus length 60.
    EXPECT_EQ(spec.m_EndPoint.m_Length.Double(), 80.0);
    EXPECT_EQ(spec.m_EndPoint.m_Radius.Double(), -300.0);
    EXPECT_TRUE(spec.m_EndPoint.m_Coordinate == clothoid.point());
    EXPECT_EQ(spec.m_StartPoint.m_Length.Double(), 20.0);
    EXPECT_EQ(spec.m_StartPoint.m_Radius.Double(), 0.0);
    EXPECT_TRUE(spec.m_StartPoint.m_Coordinate == zeplib::CZCoordinate(100.0, 200.0));
    EXPECT_EQ(spec.m_ShapeType, 0);
    // Element 0 has no predecessor to supply a start, so the conversion reports failure.
    EXPECT_FALSE(axis.model().horizontalAt(0)->toComplexSpec(spec));
}

TEST(FootSearch, TakesTheNearestFootAndTheVertexOutsideAConvexCorner) {
    Axis axis;
    // North 100 m, then east 100 m: a right turn with its corner at (0, 100).
    axis.definition.addHoralSegmentStraight(0.0, 0.0, 0.0, 0.0, 100.0);
    // Starts at the end point and stationing of the first straight, so the two share the vertex at
    // stationing 100.
    axis.definition.addHoralSegmentStraight(100.0, 0.0, 100.0, kPi / 2.0, 100.0);
    CAlignmentModel& model = axis.model();

    // The second straight also has a foot for this point, at (5, 100), but 50 m away against 5 m
    // on the first.
    const Foot beside = SearchFoot(model, 5.0, 50.0);
    ASSERT_TRUE(beside.found);
    EXPECT_EQ(beside.element, model.horizontalAt(1));
    EXPECT_NEAR(beside.stationing, 50.0, kClose);
    EXPECT_NEAR(beside.offset, 5.0, kClose);

    // Inside the corner both straights hold a foot; the nearer one wins.
    const Foot inside = SearchFoot(model, 8.0, 97.0);
    ASSERT_TRUE(inside.found);
    EXPECT_EQ(inside.element, model.horizontalAt(2));
    // The first straight offers stationing 97 at 8 m, the second 100 + 8 = 108 at 3 m. South of an
    // eastward line is to the right, so the offset is positive.
    EXPECT_NEAR(inside.stationing, 108.0, kClose);
    EXPECT_NEAR(inside.offset, 3.0, kClose);

    // Outside the corner neither does: the first reports the point beyond its end, the second
    // before its start, and the vertex is taken.
    const Foot outside = SearchFoot(model, -5.0, 105.0);
    ASSERT_TRUE(outside.found);
    // The vertex belongs to both straights; the result names the one that starts there.
    EXPECT_EQ(outside.element, model.horizontalAt(2));
    EXPECT_NEAR(outside.stationing, 100.0, kClose);
    EXPECT_NEAR(outside.east, 0.0, kClose);
    EXPECT_NEAR(outside.north, 100.0, kClose);
    // The offset is the signed distance across the second straight, 5 m to its left, and not the
    // distance to the vertex, which is about 7.07 m.
    EXPECT_NEAR(outside.offset, -5.0, kClose);

    // Before the start of the chain no vertex is between two elements.
    EXPECT_FALSE(SearchFoot(model, 0.0, -10.0).found);
    // A chain of the start point alone has nothing to search.
    Axis single;
    // Adds element 0 and nothing after it, so there is no element with a start and an end to
    // project on.
    single.definition.addStartPoint(0.0, 0.0, 0.0);
    EXPECT_FALSE(SearchFoot(single.model(), 0.0, 0.0).found);
}

TEST(FootSearch, SkipsElementsWithoutGeometry) {
    Axis axis;
    axis.definition.addHoralSegmentStraight(0.0, 0.0, 0.0, 0.0, 100.0);
    // Occupies stationing 100 to 150 without a shape. It still carries a point, (0, 150), from
    // which the next element can start.
    axis.definition.addHoralElement(ElementKind::NoGeometry, 150.0, 0.0, 150.0, 0.0, 0.0, 0.0);
    axis.definition.addHoralElement(ElementKind::Straight, 200.0, 0.0, 200.0, 0.0, 0.0, 0.0);
    // The straight after the element without geometry runs from that element's point.
    const Foot foot = SearchFoot(axis.model(), 1.0, 160.0);
    ASSERT_TRUE(foot.found);
    // Index 3 after the start point, the first straight and the element without geometry.
    EXPECT_EQ(foot.element, axis.model().horizontalAt(3));
    // The foot is 10 m past the point at stationing 150, hence 160.
    EXPECT_NEAR(foot.stationing, 160.0, kClose);
    bool ok = true;
    // Stationing 120 falls inside the stretch without geometry: it is within the range of the
    // chain, yet no coordinate can be computed there.
    PointAt(axis.model(), 120.0, &ok);
    EXPECT_FALSE(ok);
}

TEST(FootSearch, SkipsOnlyElementsThatCannotHoldTheNearestFoot) {
    // The search passes over elements whose bound shows they cannot come nearer than a foot
    // already known; it must find exactly what evaluating every element finds.
    const calculations_test::MixedAxis mixed = calculations_test::BuildMixedAxis();
    // A reference into the definition held by mixed, which stays in scope for the whole test.
    CAlignmentModel& model = AxisDefinitionAccess::impl(*mixed.definition)->model();
    // Degenerate elements at the end: an arc of radius 0, a clothoid between equal radii, an arc
    // off the chain's end, a straight of no length.
    AxisDefinitionImpl& impl = *AxisDefinitionAccess::impl(*mixed.definition);
    const CHoralElement& last = *model.horizontalAt(model.horizontalCount() - 1);
    // Copied into doubles before anything is appended, so the four additions below are all placed
    // relative to the original end of the chain.
    const double end = last.stationing(), east = last.pointX(), north = last.pointY();
    // Radius 0 with a length of 30 m: there is no circle from which a bound could be derived.
    impl.addHoralSegmentArc(end, east, north, 1.0, 0.0, 30.0);
    impl.addHoralSegmentClothoid(end + 30.0, east, north, 1.0, 200.0, 200.0, 30.0);
    // Starts 500 m east of the original end, which leaves a gap in the chain.
    impl.addHoralSegmentArc(end + 60.0, east + 500.0, north, 2.0, -80.0, 200.0);
    impl.addHoralSegmentStraight(end + 260.0, east + 40.0, north + 40.0, 0.0, 0.0);

    calculations_test::Random random;
    std::vector<zeplib::CZCoordinate> points;
    for (int i = 0; i < 300; ++i) {
        const double s = random.Uniform(-20.0, end + 300.0);
        zeplib::CAxisPointSpec spec;
        // The stationing is clamped to 0 to end because a point is needed to scatter around; draws
        // beyond either end gather at the end points and so probe the regions outside the chain.
        horizontalPointAt(model, zeplib::CZLength(std::min(std::max(s, 0.0), end)), spec);
        // The first 200 points lie near the axis, where neighbouring elements compete; the last
        // 100 reach up to 3000 m away in each direction, where many distances are large and
        // similar.
        const double reach = i < 200 ? 60.0 : 3000.0;
        points.emplace_back(spec.m_Coordinate.East().Double() + random.Uniform(-reach, reach),
                            spec.m_Coordinate.North().Double() + random.Uniform(-reach, reach));
    }
    // Begins at 1 because an arc's centre needs the previous element's point. Vertices are added
    // since two neighbouring elements can be equally near there, and the tie has to be resolved
    // alike by both searches.
    for (int i = 1; i < model.horizontalCount(); ++i) {
        const CHoralElement& e = *model.horizontalAt(i);
        points.push_back(e.point()); // the vertices
        // An arc of radius 0, such as the one appended above, has no centre and adds its vertex
        // alone.
        if (e.kind() == ElementKind::Arc && e.endRadius() != 0.0) {
            const zeplib::CZCoordinate centre = zeplib::CMathCircle::Center(
                e.previousHoral()->point(), e.point(), zeplib::CZLength(e.endRadius()));
            // All points of an arc are equally far from its centre, so the foot there hangs on
            // rounding and on how ties are decided.
            points.push_back(centre);
            // Half a metre off the centre (0.3 and 0.4 are the legs of 0.5), where the direction
            // to the foot is defined again but still sensitive.
            points.push_back(centre + zeplib::CZCoordinate(0.3, -0.4));
        }
    }
    // Compares the bounded search with the exhaustive one. Equality is exact, without a tolerance,
    // because skipping elements may save work but must not alter a single bit of the result. When
    // neither finds a foot, both pointers are null and also agree.
    const auto expectSame = [&model](const zeplib::CZCoordinate& p) {
        CTunnelPoint a, b;
        zeplib::CZLength offsetA, offsetB;
        const CHoralElement* found = searchFoot(model.horizontalElements(), p, a, offsetA);
        const CHoralElement* everywhere = searchFootEverywhere(model.horizontalElements(), p, b, offsetB);
        const zeplib::CAxisPointSpec& fa = a.m_AxisPoint.m_AxisPointSpec;
        const zeplib::CAxisPointSpec& fb = b.m_AxisPoint.m_AxisPointSpec;
        // Compares the elements by address, which tells neighbours apart even where their feet
        // coincide at a vertex.
        EXPECT_EQ(found, everywhere) << "at " << p.East().Double() << ", " << p.North().Double();
        EXPECT_EQ(fa.m_Length.Double(), fb.m_Length.Double());
        EXPECT_EQ(offsetA.Double(), offsetB.Double());
        EXPECT_TRUE(fa.m_Coordinate == fb.m_Coordinate);
        EXPECT_EQ(fa.m_Azimuth.Double(), fb.m_Azimuth.Double());
        EXPECT_EQ(fa.m_Radius.Double(), fb.m_Radius.Double());
    };
    for (const zeplib::CZCoordinate& p : points) {
        expectSame(p);
    }
    // The bounds follow the elements when they change.
    CHoralElement& moved = *model.horizontalAt(5);
    // The place the vertex of element 5 is about to move to, computed before the move.
    const zeplib::CZCoordinate probe = moved.point() + zeplib::CZCoordinate(-150.0, 80.0);
    // Searching before the change gives bounds kept from the old geometry the chance to exist, so
    // that the searches after it would expose stale ones.
    expectSame(probe);
    // Shifts the point by the same -150 and +80 as the probe, which then lies on the moved vertex.
    // Element 6 changes as well, because it starts at this point.
    moved.setPointX(moved.pointX() - 150.0);
    moved.setPointY(moved.pointY() + 80.0);
    expectSame(probe);
    // Changes a radius and no point, so a bound refreshed on moved points alone would not be
    // enough.
    model.horizontalAt(6)->setEndRadius(-model.horizontalAt(6)->endRadius());
    expectSame(probe);
}

TEST(HorizontalPoint, FirstAndLastStationingAreValidBeyondFails) {
    Axis axis;
    // The chain covers stationing 10 to 90: 50 m of straight, then 30 m of arc.
    axis.definition.addHoralSegmentStraight(10.0, 100.0, 200.0, 0.0, 50.0);
    axis.definition.addHoralSegmentArc(60.0, 100.0, 250.0, 0.0, 100.0, 30.0);
    struct Case {
        double s;
        bool valid;
    } cases[] = {{9.999, false}, {10.0, true}, {60.0, true}, {90.0, true}, {90.001, false}, {kNaN, false}};
    // Both end stationings count as valid and a millimetre beyond either does not. NaN has to be
    // refused too, although every ordered comparison with it is false.
    for (const Case& c : cases) {
        bool ok = !c.valid;
        const zeplib::CAxisPointSpec spec = PointAt(axis.model(), c.s, &ok);
        EXPECT_EQ(ok, c.valid) << "stationing " << c.s;
        if (ok) {
            // The stationing comes back unchanged, so it is compared exactly.
            EXPECT_EQ(spec.m_Length.Double(), c.s);
        }
    }
    // The start stationing is the first real element at length 0; a shared stationing is the end
    // of the element that ends there.
    const zeplib::CAxisPointSpec start = PointAt(axis.model(), 10.0);
    EXPECT_NEAR(start.m_Coordinate.North().Double(), 200.0, kClose);
    const zeplib::CAxisPointSpec joint = PointAt(axis.model(), 60.0);
    // Radius 0 shows that the straight answered at the joint; the arc would report 100.
    EXPECT_EQ(joint.m_Radius.Double(), 0.0);
    EXPECT_NEAR(joint.m_Coordinate.North().Double(), 250.0, kClose);
    // An arc of 30 m on radius 100 turns the azimuth by 30 / 100 = 0.3.
    EXPECT_NEAR(PointAt(axis.model(), 90.0).m_Azimuth.Double(), 0.3, kClose);
}

TEST(HorizontalPoint, StraightAxisFollowsTheClosedForm) {
    // s = s0 + (P - P0).u, x = (P - P0).n_right, y = z - h(s) on a straight axis of azimuth 0.7
    // leaving P0 = (500, 800) at s0 = 25 with a 3 % grade from height 50.
    Axis axis;
    const double a = 0.7, s0 = 25.0, e0 = 500.0, n0 = 800.0;
    axis.definition.addHoralSegmentStraight(s0, e0, n0, a, 200.0);
    axis.definition.addVeralPointKink(s0, 50.0);
    // 6 m of rise over 200 m is the 3 % grade.
    axis.definition.addVeralPointKink(s0 + 200.0, 56.0);
    // The unit vector of travel is (ue, un), east first; the normal to its right is (un, -ue).
    const double ue = std::sin(a), un = std::cos(a);
    const double points[][3] = {
        {560.0, 850.0, 52.0}, {600.0, 900.0, 40.0}, {520.0, 830.0, 70.0}, {610.0, 860.0, 0.0}};
    for (const auto& p : points) {
        SCOPED_TRACE(::testing::Message() << "point " << p[0] << ", " << p[1]);
        const double de = p[0] - e0, dn = p[1] - n0;
        // For (560, 850) de is 60 and dn is 50, so s = 25 + 38.65 + 38.24 = 101.90 and x = 45.89 -
        // 32.21 = 13.68, which is right of the axis.
        const double s = s0 + de * ue + dn * un;
        const double x = de * un - dn * ue;
        const Foot foot = SearchFoot(axis.model(), p[0], p[1]);
        ASSERT_TRUE(foot.found);
        EXPECT_NEAR(foot.stationing, s, kClose);
        EXPECT_NEAR(foot.offset, x, kClose);
        zeplib::CZLength h;
        zeplib::CZSlope slope;
        ASSERT_TRUE(heightAndSlopeAt(axis.model(), zeplib::CZLength(s), h, slope));
        EXPECT_NEAR(h.Double(), 50.0 + 0.03 * (s - s0), kClose);
        EXPECT_NEAR(100.0 * std::tan(slope.Double()), 3.0, kClose);
        CTunnelPoint tp;
        ASSERT_TRUE(absToAxis(axis.model(), zeplib::CZ3DCoordinate(p[0], p[1], p[2]), tp, true));
        // The height is measured from the grade line: for the first point h is about 52.31, so z =
        // 52 gives y of about -0.31.
        EXPECT_NEAR(tp.getAxisY(), p[2] - h.Double(), kClose);
        const zeplib::CAxisPointSpec back = PointAt(axis.model(), s);
        // The way back: the axis point at s, moved by x along the right normal, has to return the
        // original plan point.
        EXPECT_NEAR(back.m_Coordinate.East().Double() + x * un, p[0], kClose);
        EXPECT_NEAR(back.m_Coordinate.North().Double() - x * ue, p[1], kClose);
    }
}

TEST(HorizontalPoint, ArcFollowsTheClosedForm) {
    // R = +100 leaving (0, 0) northwards: the centre is (100, 0); a point at radius r and at the
    // angle theta clockwise from the start radius has s = 100 theta and x = 100 - r.
    Axis axis;
    // 150 m on radius 100 turn through 1.5 rad, so all the angles tested, up to 1.3, have their
    // foot on the arc.
    axis.definition.addHoralSegmentArc(0.0, 0.0, 0.0, 0.0, 100.0, 150.0);
    // One radius inside the circle, one on it and one outside, giving offsets of 8, 0 and -8.5:
    // the centre lies to the right of travel.
    for (const double r : {92.0, 100.0, 108.5}) {
        for (const double theta : {0.2, 0.7, 1.3}) {
            SCOPED_TRACE(::testing::Message() << "r " << r << ", theta " << theta);
            // The start lies due west of the centre, which is why east is 100 minus the cosine
            // term. For r = 92 and theta = 0.2 the point is about (9.83, 18.28), with its foot at
            // stationing 20.
            const double east = 100.0 - r * std::cos(theta), north = r * std::sin(theta);
            const Foot foot = SearchFoot(axis.model(), east, north);
            ASSERT_TRUE(foot.found);
            EXPECT_NEAR(foot.stationing, 100.0 * theta, kClose);
            EXPECT_NEAR(foot.offset, 100.0 - r, kClose);
            const zeplib::CAxisPointSpec spec = PointAt(axis.model(), 100.0 * theta);
            EXPECT_NEAR(spec.m_Coordinate.East().Double(), 100.0 - 100.0 * std::cos(theta), kClose);
            EXPECT_NEAR(spec.m_Coordinate.North().Double(), 100.0 * std::sin(theta), kClose);
            EXPECT_NEAR(spec.m_Azimuth.Double(), theta, kClose);
            EXPECT_EQ(spec.m_Radius.Double(), 100.0);
        }
    }
}

TEST(HorizontalPoint, ClothoidMatchesIntegrationOfItsCurvature) {
    struct Case {
        double startRadius, endRadius, length;
    } cases[] = {
        {0.0, 150.0, 150.0},   // out of a straight, tangent angle 0.5 at the end
        {0.0, -200.0, 100.0},  // to the left
        {200.0, 0.0, 90.0},    // into a straight
        {400.0, 200.0, 50.0},  // radius shrinking
        {-200.0, -400.0, 50.0} // radius growing, to the left
    };
    // A start away from the origin, with an azimuth and stationing that are not 0, so an omitted
    // shift or rotation would show.
    const double e0 = 2000.0, n0 = 3000.0, az0 = 1.1, s0 = 40.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radii " << c.startRadius << " to " << c.endRadius);
        Axis axis;
        ASSERT_TRUE(
            axis.definition.addHoralSegmentClothoid(s0, e0, n0, az0, c.startRadius, c.endRadius, c.length));
        const CHoralElement& element = *axis.model().horizontalAt(1);
        // Integrated over the full length to check the end point that the add operation stored in
        // the element.
        const zeplib::CZCoordinate end =
            IntegrateTransition(e0, n0, az0, c.startRadius, c.endRadius, c.length, c.length);
        EXPECT_NEAR(element.pointX(), end.East().Double(), kSeries);
        EXPECT_NEAR(element.pointY(), end.North().Double(), kSeries);
        // The middle and the end are evaluated through horizontalPointAt, independently of the
        // stored end point checked above.
        for (const double along : {c.length / 2.0, c.length}) {
            const zeplib::CZCoordinate expected =
                IntegrateTransition(e0, n0, az0, c.startRadius, c.endRadius, c.length, along);
            const zeplib::CAxisPointSpec spec = PointAt(axis.model(), s0 + along);
            EXPECT_NEAR(spec.m_Coordinate.East().Double(), expected.East().Double(), kSeries)
                << "at " << along;
            EXPECT_NEAR(spec.m_Coordinate.North().Double(), expected.North().Double(), kSeries)
                << "at " << along;
        }
    }
}

TEST(HeightAndSlope, StraightGradeBetweenKinks) {
    Axis axis;
    axis.definition.addVeralPointKink(0.0, 100.0);
    axis.definition.addVeralPointKink(100.0, 102.0);
    zeplib::CZLength h;
    zeplib::CZSlope slope;
    ASSERT_TRUE(heightAndSlopeAt(axis.model(), zeplib::CZLength(50.0), h, slope));
    EXPECT_NEAR(h.Double(), 101.0, kClose);
    EXPECT_NEAR(100.0 * std::tan(slope.Double()), 2.0, kClose);
    // A millimetre outside either end point has no height, and neither has NaN.
    for (const double s : {-0.001, 100.001, kNaN}) {
        EXPECT_FALSE(heightAndSlopeAt(axis.model(), zeplib::CZLength(s), h, slope)) << s;
    }
    // The last stationing still belongs to the grade line.
    ASSERT_TRUE(heightAndSlopeAt(axis.model(), zeplib::CZLength(100.0), h, slope));
    EXPECT_NEAR(h.Double(), 102.0, kClose);

    // A single point has no grade, nor have two at one stationing.
    Axis single;
    single.definition.addVeralPointKink(0.0, 100.0);
    EXPECT_FALSE(heightAndSlopeAt(single.model(), zeplib::CZLength(0.0), h, slope));
    single.definition.addVeralPointKink(0.0, 101.0);
    // The two points differ in height by 1 m over a length of 0, so no grade can be formed.
    EXPECT_FALSE(heightAndSlopeAt(single.model(), zeplib::CZLength(0.0), h, slope));
}

TEST(HeightAndSlope, RoundingIsEvaluatedBetweenItsTangentPoints) {
    for (const int kind : {ElementKind::CircleRounding, ElementKind::ParabolaRounding}) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind);
        Axis axis;
        axis.definition.addVeralPointKink(0.0, 100.0);
        // The middle point sits between grades of +2 % and -3 %, a crest to be rounded with radius
        // 2000.
        axis.definition.addVeralElement(kind, 200.0, 104.0, 2000.0);
        axis.definition.addVeralPointKink(400.0, 98.0);
        CAlignmentModel& model = axis.model();
        zeplib::CZCoordinate t1, t2;
        zeplib::CZLength length;
        // The tangent points depend on the grades on both sides, so the rounding point needs both
        // its neighbours.
        ASSERT_TRUE(RoundingTangentPoints(*model.verticalAt(0), *model.verticalAt(1), *model.verticalAt(2),
                                          t1, t2, length));
        // In the profile, east carries the stationing and north the height.
        const double s1 = t1.East().Double(), s2 = t2.East().Double();
        ASSERT_LT(s1, 200.0);
        ASSERT_GT(s2, 200.0);
        // Probes outside, exactly on and between the tangent points; onCurve tells which formula
        // supplies the expected value. The tangent points themselves count as part of the curve.
        struct Probe {
            double s;
            bool onCurve;
        } probes[] = {{s1 - 20.0, false},         {s1, true}, {200.0, true},
                      {(200.0 + s2) / 2.0, true}, {s2, true}, {s2 + 20.0, false}};
        for (const Probe& p : probes) {
            zeplib::CZLength h, expectedH;
            zeplib::CZSlope slope, expectedSlope;
            ASSERT_TRUE(heightAndSlopeAt(model, zeplib::CZLength(p.s), h, slope)) << p.s;
            // On the curve the expected value comes straight from the library's curve computation,
            // so this checks that heightAndSlopeAt picks the right curve and passes it the right
            // points.
            if (p.onCurve) {
                const zeplib::CZCoordinate a(0.0, 100.0), b(200.0, 104.0), c(400.0, 98.0);
                const zeplib::CZLength R(2000.0), at(p.s);
                if (kind == ElementKind::CircleRounding) {
                    zeplib::CMathLongProfCurve::calcSlopeAndLengthOfCircleAt(a, b, c, R, at, expectedH,
                                                                             expectedSlope);
                } else {
                    zeplib::CMathLongProfCurve::calcLengthAndSlopeOfParabolAt(a, b, c, R, at, expectedH,
                                                                              expectedSlope);
                }
            } else {
                const bool before = p.s < 200.0;
                const double grade = before ? 0.02 : -0.03;
                // Off the curve the line is taken from the vertex or the first point: 20 m before
                // s1 the height is 100 + 0.02 * s, after the curve 104 - 0.03 * (s - 200).
                expectedH = zeplib::CZLength(before ? 100.0 + grade * p.s : 104.0 + grade * (p.s - 200.0));
                expectedSlope = zeplib::CZSlopePercent(grade * 100.0);
            }
            EXPECT_NEAR(h.Double(), expectedH.Double(), kClose) << p.s;
            EXPECT_NEAR(slope.Double(), expectedSlope.Double(), kClose) << p.s;
        }
    }
}

TEST(HeightAndSlope, RoundedFirstAndLastPointsActAsKinks) {
    Axis axis;
    // A first or last point has a grade on one side alone, so its radius of 5000 has nothing to
    // round.
    axis.definition.addVeralPointArc(0.0, 100.0, 5000.0);
    axis.definition.addVeralPointKink(100.0, 102.0);
    axis.definition.addVeralPointParabola(200.0, 101.0, 5000.0);
    zeplib::CZLength h;
    zeplib::CZSlope slope;
    // Stationing, height and slope in percent. The grades are +2 and -1, so 160 gives 102 - 0.01 *
    // 60 = 101.4; the values at 0 and 200 are the points' own heights.
    const double expected[][3] = {
        {0.0, 100.0, 2.0}, {40.0, 100.8, 2.0}, {160.0, 101.4, -1.0}, {200.0, 101.0, -1.0}};
    for (const auto& e : expected) {
        ASSERT_TRUE(heightAndSlopeAt(axis.model(), zeplib::CZLength(e[0]), h, slope)) << e[0];
        EXPECT_NEAR(h.Double(), e[1], kClose) << e[0];
        EXPECT_NEAR(100.0 * std::tan(slope.Double()), e[2], kClose) << e[0];
    }
}

TEST(HeightAndSlope, RoundingThatRoundsNothingActsAsAKink) {
    // Equal grades on both sides, and a radius of 0: the curve computations refuse them, the
    // grade goes on through the point (as in the stationing map).
    struct Case {
        int kind;
        double height;
        double radius;
    } cases[] = {{ElementKind::CircleRounding, 102.0, 3000.0},
                 {ElementKind::ParabolaRounding, 102.0, 3000.0},
                 {ElementKind::ParabolaRounding, 103.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << c.kind << ", height " << c.height << ", radius " << c.radius);
        Axis axis;
        axis.definition.addVeralPointKink(0.0, 100.0);
        // With height 102 both grades are 2 % and there is no angle to round. With 103 they are 3
        // % and 1 %, but the radius is 0.
        axis.definition.addVeralElement(c.kind, 100.0, c.height, c.radius);
        axis.definition.addVeralPointKink(200.0, 104.0);
        for (const double s : {50.0, 100.0, 150.0}) {
            zeplib::CZLength h;
            zeplib::CZSlope slope;
            ASSERT_TRUE(heightAndSlopeAt(axis.model(), zeplib::CZLength(s), h, slope)) << s;
            // At 100 itself both branches give the point's height. In the last case 150 gives 103
            // + 0.01 * 50 = 103.5.
            const double grade = s <= 100.0 ? (c.height - 100.0) / 100.0 : (104.0 - c.height) / 100.0;
            const double expected = s <= 100.0 ? 100.0 + grade * s : c.height + grade * (s - 100.0);
            EXPECT_NEAR(h.Double(), expected, kClose) << s;
        }
    }
}

TEST(TransverseSlope, LinearBetweenPointsAndZeroOutside) {
    Axis axis;
    axis.definition.addTransSlopeSegmentLinear(100.0, 200.0, 2.0, 4.0);
    // Begins where the linear segment ends, with another value, so the slope jumps at 200 from 4 %
    // to -1 %.
    axis.definition.addTransSlopeSegmentConstant(200.0, 300.0, -1.0);
    const CAlignmentModel& model = axis.model();
    // At the jump the segment that ends there wins: 200 gives 4 and 200.5 gives -1. In between the
    // value is linear, so 175 gives 2 + 0.75 * 2 = 3.5.
    const double expected[][2] = {{99.0, 0.0},  {100.0, 2.0},  {150.0, 3.0},  {175.0, 3.5},
                                  {200.0, 4.0}, {200.5, -1.0}, {300.0, -1.0}, {300.5, 0.0}};
    for (const auto& e : expected) {
        EXPECT_NEAR(TransSlopePercent(model, e[0]), e[1], kClose) << e[0];
    }
    // NaN counts as outside: the call succeeds and returns exactly 0.
    EXPECT_EQ(TransSlopePercent(model, kNaN), 0.0);

    Axis single;
    single.definition.addTransSlopeElement(10.0, 5.0);
    // One point spans no segment, so its 5 % is not used even at its own stationing.
    EXPECT_EQ(TransSlopePercent(single.model(), 10.0), 0.0);
    // The temporary Axis lives until the end of the full expression, so the model reference stays
    // valid during the call.
    EXPECT_EQ(TransSlopePercent(Axis().model(), 10.0), 0.0);
}

TEST(TransverseSlope, ZeroLengthFirstSegmentGivesTheLaterPointsValue) {
    // Points (0, 2 %), (0, 3 %), (10, 3 %): at 0 the bracketing points share the stationing.
    Axis axis;
    axis.definition.addTransSlopeElement(0.0, 2.0);
    axis.definition.addTransSlopeElement(0.0, 3.0);
    axis.definition.addTransSlopeElement(10.0, 3.0);
    // Interpolating between the first two points would divide 0 by 0 and give NaN, so the value is
    // tested for being finite before it is compared.
    const double at0 = TransSlopePercent(axis.model(), 0.0);
    EXPECT_TRUE(std::isfinite(at0));
    EXPECT_NEAR(at0, 3.0, kClose);
    // Past the doubled stationing, the segment from 0 to 10 is evaluated as usual.
    EXPECT_NEAR(TransSlopePercent(axis.model(), 5.0), 3.0, kClose);
}

TEST(HorizontalWalk, MovesTowardsTheFootAndAcceptsWhereItWouldReverse) {
    Axis axis;
    // Five straights of 100 m heading north.
    for (int i = 0; i < 5; ++i) {
        // Element i + 1 covers stationing 100 * i to 100 * (i + 1), each straight starting where
        // the one before ended.
        axis.definition.addHoralSegmentStraight(100.0 * i, 0.0, 100.0 * i, 0.0, 100.0);
    }
    CAlignmentModel& model = axis.model();
    const zeplib::CZCoordinate p(4.0, 250.0); // on element 3 (200 to 300)
    // From 1 the walk has to go two elements forward, from 5 two back; both must end on element 3.
    for (const int start : {1, 5}) {
        SCOPED_TRACE(::testing::Message() << "walk from element " << start);
        // The cached element is where the walk begins, and the walk leaves the element it accepted
        // in its place.
        model.setCachedElement(model.horizontalAt(start));
        CTunnelPoint tp;
        ASSERT_TRUE(projectHorizontal(model, p, tp, false));
        EXPECT_EQ(model.cachedElement(), model.horizontalAt(3));
        EXPECT_NEAR(tp.getStationing(), 250.0, kClose);
        EXPECT_NEAR(tp.getAxisX(), 4.0, kClose);
    }

    // Two straights meeting at a convex corner: beyond the first's end, before the second's start.
    Axis corner;
    corner.definition.addHoralSegmentStraight(0.0, 0.0, 0.0, 0.0, 100.0);
    corner.definition.addHoralSegmentStraight(100.0, 0.0, 100.0, kPi / 2.0, 100.0);
    CAlignmentModel& cornerModel = corner.model();
    cornerModel.setCachedElement(cornerModel.horizontalAt(1));
    CTunnelPoint tp;
    // Calls the walk directly, so a fallback to the search cannot hide a failure. Element 1 sends
    // it forward and element 2 would send it back; turning round would go on for ever, so it stops
    // on element 2 at the shared vertex.
    ASSERT_TRUE(walkHorizontal(cornerModel, zeplib::CZCoordinate(-5.0, 105.0), tp));
    EXPECT_EQ(cornerModel.cachedElement(), cornerModel.horizontalAt(2));
    EXPECT_NEAR(tp.getStationing(), 100.0, kClose);

    // Walking back onto the start point fails and keeps the cache; running off the end clears it.
    model.setCachedElement(model.horizontalAt(2));
    // From element 2 the walk steps back to element 1, which reports the point before its start.
    // What remains is the start point, which has no geometry to project on.
    EXPECT_FALSE(walkHorizontal(model, zeplib::CZCoordinate(0.0, -20.0), tp));
    EXPECT_EQ(model.cachedElement(), model.horizontalAt(2));
    // Relies on the cache still holding element 2 from the failed walk above; from there it passes
    // element 5, which ends at 500.
    EXPECT_FALSE(walkHorizontal(model, zeplib::CZCoordinate(0.0, 520.0), tp));
    EXPECT_EQ(model.cachedElement(), nullptr);
    // Without a cached element the search runs, and caches what it finds.
    ASSERT_TRUE(projectHorizontal(model, p, tp, false));
    EXPECT_EQ(model.cachedElement(), model.horizontalAt(3));
    EXPECT_FALSE(projectHorizontal(model, zeplib::CZCoordinate(0.0, -20.0), tp, true));
    // Unlike the walk back onto the start point, a failed projection drops the cached element,
    // here element 3 from the call before.
    EXPECT_EQ(model.cachedElement(), nullptr);
}
