// The global foot search through the model's foot index against the search that evaluates every
// element: on generated tube axes (the regular one, and a mixed one with tight clothoids) the two
// give the same element, foot, stationing, azimuth, radius and offset bit for bit, for points near
// the axis, far from it (up to a kilometre), beyond its ends and in the gaps outside its vertices;
// the index follows the chain when the definition changes; and points far off, not finite, or at
// elements without length are searched with a few evaluations.

#include "MathCircle.h"
#include "alignment/AlignmentModel.h"
#include "alignment/AlignmentProjection.h"
#include "alignment/AxisElements.h"
#include "axis/AxisDefinitionImpl.h"

#include "GeneratedAxis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace ORX::Calculations;
using ORXApplications::CTunnelPoint;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Counts {
    int compared = 0;
    int differing = 0;
    int withoutFootOnAnElement = 0;
};

// Compares both searches at p; counts the points whose foot is not on an element (none, or the
// vertex of a gap). searched, when given, receives what the indexed search evaluated.
void Compare(const CAlignmentModel& model, const zeplib::CZCoordinate& p, Counts& counts,
             CFootSearchCount* searched = nullptr) {
    CTunnelPoint a, b;
    zeplib::CZLength offsetA, offsetB;
    const CHoralElement* indexed =
        searchFoot(model.horizontalElements(), model.footIndex(), p, a, offsetA, searched);
    const CHoralElement* everywhere = searchFootEverywhere(model.horizontalElements(), p, b, offsetB);
    const zeplib::CAxisPointSpec& fa = a.m_AxisPoint.m_AxisPointSpec;
    const zeplib::CAxisPointSpec& fb = b.m_AxisPoint.m_AxisPointSpec;
    const bool same = indexed == everywhere &&
                      (everywhere == nullptr ||
                       (SameBits(fa.m_Length.Double(), fb.m_Length.Double()) &&
                        SameBits(offsetA.Double(), offsetB.Double()) &&
                        SameBits(fa.m_Coordinate.East().Double(), fb.m_Coordinate.East().Double()) &&
                        SameBits(fa.m_Coordinate.North().Double(), fb.m_Coordinate.North().Double()) &&
                        SameBits(fa.m_Azimuth.Double(), fb.m_Azimuth.Double()) &&
                        SameBits(fa.m_Radius.Double(), fb.m_Radius.Double())));
    ++counts.compared;
    if (!same) {
        ++counts.differing;
        ADD_FAILURE() << "the searches differ at " << p.East().Double() << ", " << p.North().Double();
    }
    zeplib::CAxisPointSpec foot;
    zeplib::CZLength offset;
    if (everywhere == nullptr || everywhere->foot(p, foot, offset) != zeplib::TPointMathResult::OnElement) {
        ++counts.withoutFootOnAnElement;
    }
}

// Points of an axis: most within 10 m of it (some beyond its ends), the rest anywhere in its
// extent widened by 100 m.
Counts CompareOnAxis(int elements, int points, std::uint64_t seed) {
    double length = 0.0;
    const boost::shared_ptr<AxisDefinition> definition = axis_fixture::Generate(elements, length);
    const CAlignmentModel& model = AxisDefinitionAccess::impl(*definition)->model();
    double minE = 1e300, minN = 1e300, maxE = -1e300, maxN = -1e300;
    for (int i = 0; i < model.horizontalCount(); ++i) {
        minE = std::min(minE, model.horizontalAt(i)->pointX());
        maxE = std::max(maxE, model.horizontalAt(i)->pointX());
        minN = std::min(minN, model.horizontalAt(i)->pointY());
        maxN = std::max(maxN, model.horizontalAt(i)->pointY());
    }
    AxisCalculator calculator(definition);
    std::mt19937_64 engine(seed);
    std::uniform_real_distribution<double> along(-30.0, length + 30.0), offset(-10.0, 10.0), unit(0.0, 1.0);
    Counts counts;
    while (counts.compared < points) {
        double east = 0.0, north = 0.0, height = 0.0;
        if (unit(engine) < 0.8) {
            const double s = along(engine);
            const double x = offset(engine);
            const double clamped = std::min(std::max(s, 0.0), length);
            calculator.axisCoordsToAbsCoords2d(clamped, x, 0.0, east, north, height);
            if (s != clamped) {
                // Beyond an end: on along the end's direction.
                double azimuth = 0.0;
                calculator.azimuthAtStng2dRad(clamped, azimuth);
                east += (s - clamped) * std::sin(azimuth);
                north += (s - clamped) * std::cos(azimuth);
            }
        } else {
            east = minE - 100.0 + unit(engine) * (maxE - minE + 200.0);
            north = minN - 100.0 + unit(engine) * (maxN - minN + 200.0);
        }
        Compare(model, zeplib::CZCoordinate(east, north), counts);
        if (counts.differing > 10) {
            break;
        }
    }
    return counts;
}

TEST(FootIndex, SearchGivesTheFullSearchResultBitForBit) {
    struct Case {
        int elements;
        int points;
    } cases[] = {{50, 88000}, {500, 10000}, {1000, 2000}};
    int compared = 0;
    for (const Case& c : cases) {
        const Counts counts =
            CompareOnAxis(c.elements, c.points, 20240611u + static_cast<std::uint64_t>(c.elements));
        EXPECT_EQ(counts.differing, 0) << c.elements << " elements";
        EXPECT_GT(counts.withoutFootOnAnElement, 0) << c.elements << " elements";
        compared += counts.compared;
    }
    EXPECT_EQ(compared, 100000);
}

// The extent of an axis's plan.
struct Extent {
    double minE = 1e300, minN = 1e300, maxE = -1e300, maxN = -1e300;
};

Extent ExtentOf(const CAlignmentModel& model) {
    Extent x;
    for (int i = 0; i < model.horizontalCount(); ++i) {
        x.minE = std::min(x.minE, model.horizontalAt(i)->pointX());
        x.maxE = std::max(x.maxE, model.horizontalAt(i)->pointX());
        x.minN = std::min(x.minN, model.horizontalAt(i)->pointY());
        x.maxN = std::max(x.maxN, model.horizontalAt(i)->pointY());
    }
    return x;
}

// The point at the offset to the right of the axis at the stationing, beyond an end on along the
// end's direction.
zeplib::CZCoordinate Beside(AxisCalculator& calculator, double length, double s, double offset) {
    const double clamped = std::min(std::max(s, 0.0), length);
    double east = 0.0, north = 0.0, height = 0.0, azimuth = 0.0;
    calculator.axisCoordsToAbsCoords2d(clamped, 0.0, 0.0, east, north, height);
    calculator.azimuthAtStng2dRad(clamped, azimuth);
    east += (s - clamped) * std::sin(azimuth) + offset * std::cos(azimuth);
    north += (s - clamped) * std::cos(azimuth) - offset * std::sin(azimuth);
    return zeplib::CZCoordinate(east, north);
}

// The mixed axis of the benchmark: arcs of 30 m to 2 km, clothoids from 60 m and 120 m radii among
// its transitions. Its points: half within 10 m of the axis, a quarter within 100 m, a quarter up to
// a kilometre off, some of each beyond the ends; a tenth anywhere in its extent widened by a
// kilometre.
TEST(FootIndex, MixedAxisWithTightClothoidsGivesTheFullSearchResultBitForBit) {
    double length = 0.0;
    const boost::shared_ptr<AxisDefinition> definition = axis_fixture::GenerateMixed(500, 20250301u, length);
    const CAlignmentModel& model = AxisDefinitionAccess::impl(*definition)->model();
    const Extent extent = ExtentOf(model);
    AxisCalculator calculator(definition);
    std::mt19937_64 engine(20250303u);
    std::uniform_real_distribution<double> along(-100.0, length + 100.0), unit(0.0, 1.0);
    Counts counts;
    int farOff = 0;
    while (counts.compared < 3000 && counts.differing <= 10) {
        zeplib::CZCoordinate p;
        const double u = unit(engine);
        if (u < 0.9) {
            const double reach = u < 0.45 ? 10.0 : u < 0.675 ? 100.0 : 1000.0;
            const double offset = (2.0 * unit(engine) - 1.0) * reach;
            farOff += std::fabs(offset) > 500.0 ? 1 : 0;
            p = Beside(calculator, length, along(engine), offset);
        } else {
            p = zeplib::CZCoordinate(
                extent.minE - 1000.0 + unit(engine) * (extent.maxE - extent.minE + 2000.0),
                extent.minN - 1000.0 + unit(engine) * (extent.maxN - extent.minN + 2000.0));
        }
        Compare(model, p, counts);
    }
    // At the centres of the arcs and within a metre of them, where a left-hand arc's feet may lie
    // past its ends.
    for (int i = 1; i < model.horizontalCount(); ++i) {
        const CHoralElement& e = *model.horizontalAt(i);
        if (e.kind() == ElementKind::Arc) {
            const zeplib::CZCoordinate centre = zeplib::CMathCircle::Center(
                e.previousHoral()->point(), e.point(), zeplib::CZLength(e.endRadius()));
            for (const zeplib::CZCoordinate& d :
                 {zeplib::CZCoordinate(0.0, 0.0), zeplib::CZCoordinate(0.0003, -0.0001),
                  zeplib::CZCoordinate(0.3, -0.4), zeplib::CZCoordinate(-0.9, 0.2)}) {
                Compare(model, centre + d, counts);
            }
        }
    }
    EXPECT_EQ(counts.differing, 0);
    EXPECT_GT(counts.compared, 3000);
    EXPECT_GT(farOff, 300);
}

// Points a kilometre and a hundred kilometres off the mixed axis (to its sides and beyond its ends),
// not finite, and at elements without length or geometry: the search through the index finds what
// the full search finds, evaluating a handful of the 500 elements, never all of them.
TEST(FootIndex, FarAndBadPointsEndAfterFewEvaluations) {
    double length = 0.0;
    const boost::shared_ptr<AxisDefinition> definition = axis_fixture::GenerateMixed(500, 20250301u, length);
    const CAlignmentModel& model = AxisDefinitionAccess::impl(*definition)->model();
    AxisCalculator calculator(definition);
    struct Case {
        double s, offset;
    };
    std::vector<zeplib::CZCoordinate> points;
    for (const double reach : {1000.0, 100000.0}) {
        for (const Case& c :
             {Case{length / 3.0, reach}, Case{length / 3.0, -reach}, Case{2.0 * length / 3.0, reach},
              Case{-reach, 0.0}, Case{length + reach, 0.0}, Case{-reach, reach}}) {
            points.push_back(Beside(calculator, length, c.s, c.offset));
        }
    }
    Counts counts;
    int mostEvaluated = 0;
    for (const zeplib::CZCoordinate& p : points) {
        CFootSearchCount searched;
        Compare(model, p, counts, &searched);
        mostEvaluated = std::max(mostEvaluated, searched.evaluated);
        EXPECT_LT(searched.evaluated, 60) << p.East().Double() << ", " << p.North().Double();
    }
    EXPECT_EQ(counts.differing, 0);

    // Not finite: no foot, nothing evaluated; the conversion fails.
    for (const zeplib::CZCoordinate& p :
         {zeplib::CZCoordinate(kNaN, 50000.0), zeplib::CZCoordinate(10000.0, kInf),
          zeplib::CZCoordinate(-kInf, kNaN)}) {
        CFootSearchCount searched;
        CTunnelPoint tp;
        zeplib::CZLength offset;
        EXPECT_EQ(searchFoot(model.horizontalElements(), model.footIndex(), p, tp, offset, &searched),
                  nullptr);
        EXPECT_EQ(searched.evaluated, 0);
        EXPECT_EQ(searchFootEverywhere(model.horizontalElements(), p, tp, offset), nullptr);
    }
    double s = 0.0, x = 0.0, y = 0.0;
    EXPECT_FALSE(calculator.absCoordsToAxisCoords2d(kNaN, 50000.0, 500.0, s, x, y));

    // Elements without length (a straight, an arc, a clothoid), without a centre (radius 0) and a
    // clothoid between equal radii (left at its start point), where the axis goes on.
    AxisDefinitionImpl& impl = *AxisDefinitionAccess::impl(*definition);
    const CHoralElement& last = *model.horizontalAt(model.horizontalCount() - 1);
    const double end = last.stationing(), east = last.pointX(), north = last.pointY();
    double azimuth = 0.0;
    calculator.azimuthAtStng2dRad(end, azimuth);
    impl.addHoralSegmentStraight(end, east, north, azimuth, 0.0);
    impl.addHoralSegmentArc(end, east, north, azimuth, 80.0, 0.0);
    impl.addHoralSegmentClothoid(end, east, north, azimuth, 0.0, 80.0, 0.0);
    impl.addHoralSegmentArc(end, east, north, azimuth, 0.0, 20.0);
    impl.addHoralSegmentClothoid(end + 20.0, east, north, azimuth, 150.0, 150.0, 20.0);
    impl.addHoralSegmentStraight(end + 40.0, east, north, azimuth, 50.0);
    for (const Case& c : {Case{end + 10.0, 0.0}, Case{end + 10.0, 3.0}, Case{end + 30.0, -200.0},
                          Case{end + 45.0, 1000.0}, Case{end + 500.0, 0.0}}) {
        const zeplib::CZCoordinate p(east + (c.s - end) * std::sin(azimuth) + c.offset * std::cos(azimuth),
                                     north + (c.s - end) * std::cos(azimuth) - c.offset * std::sin(azimuth));
        CFootSearchCount searched;
        Compare(model, p, counts, &searched);
        EXPECT_LT(searched.evaluated, 60) << c.s << ", " << c.offset;
    }
    EXPECT_EQ(counts.differing, 0);
    RecordProperty("most_evaluated", mostEvaluated);
}

// The bounds of the elements of the mixed axis against the feet themselves, for points up to 30 m
// off each element, most within a metre of it (where a clothoid bulges from the chords of its
// samples): no foot is nearer than its bound, nor than the element's box; and the bound is tight,
// within a millimetre of the foot for straights and arcs, within half a metre for clothoids.
TEST(FootBound, NoFootIsNearerThanItsBoundAndTheBoundIsTight) {
    double length = 0.0;
    const boost::shared_ptr<AxisDefinition> definition = axis_fixture::GenerateMixed(500, 20250301u, length);
    const CAlignmentModel& model = AxisDefinitionAccess::impl(*definition)->model();
    std::mt19937_64 engine(20250304u);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int checked = 0, straights = 0, arcs = 0, clothoids = 0;
    for (int i = 1; i < model.horizontalCount() && i < 250; ++i) {
        const CHoralElement& e = *model.horizontalAt(i);
        const CFootBound bound = CFootBound::of(e);
        double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
        ASSERT_TRUE(bound.box(minX, minY, maxX, maxY)) << i;
        straights += e.kind() == ElementKind::Straight ? 1 : 0;
        arcs += e.kind() == ElementKind::Arc ? 1 : 0;
        clothoids += e.kind() == ElementKind::Clothoid ? 1 : 0;
        const double from = e.previousHoral()->stationing(), to = e.stationing();
        for (int k = 0; k < 40; ++k) {
            zeplib::CAxisPointSpec at;
            ASSERT_TRUE(horizontalPointAt(model, zeplib::CZLength(from + unit(engine) * (to - from)), at));
            const double offset = (2.0 * unit(engine) - 1.0) * (k < 30 ? 1.0 : 30.0);
            const double a = at.m_Azimuth.Double();
            const zeplib::CZCoordinate p =
                at.m_Coordinate + zeplib::CZCoordinate(offset * std::cos(a), -offset * std::sin(a));
            const double px = p.East().Double(), py = p.North().Double();
            zeplib::CAxisPointSpec foot;
            zeplib::CZLength footOffset;
            const int result = e.foot(p, foot, footOffset);
            ASSERT_NE(result, zeplib::TPointMathResult::NoResult) << i;
            const double distance = (p - foot.m_Coordinate).Length().Double();
            const double dx = std::max({minX - px, 0.0, px - maxX}),
                         dy = std::max({minY - py, 0.0, py - maxY});
            EXPECT_LE(std::sqrt(dx * dx + dy * dy), distance) << i << " at " << px << ", " << py;
            EXPECT_LE(bound.anyFoot(px, py), distance) << i << " at " << px << ", " << py;
            if (result == zeplib::TPointMathResult::OnElement) {
                EXPECT_LE(bound.onElement(px, py), distance) << i << " at " << px << ", " << py;
                const double tight = e.kind() == ElementKind::Clothoid ? 0.5 : 0.002;
                EXPECT_GE(bound.onElement(px, py), distance - tight) << i << " at " << px << ", " << py;
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 249 * 40);
    // Straights, arcs and clothoids among them.
    EXPECT_GT(straights, 20);
    EXPECT_GT(arcs, 20);
    EXPECT_GT(clothoids, 40);
}

TEST(FootIndex, FollowsTheChainWhenTheDefinitionChanges) {
    double length = 0.0;
    const boost::shared_ptr<AxisDefinition> definition = axis_fixture::Generate(8, length);
    const CAlignmentModel& model = AxisDefinitionAccess::impl(*definition)->model();
    AxisCalculator calculator(definition);
    double east = 0.0, north = 0.0, height = 0.0, azimuth = 0.0;
    calculator.axisCoordsToAbsCoords2d(length, 0.0, 0.0, east, north, height);
    calculator.azimuthAtStng2dRad(length, azimuth);
    // A point 20 m beyond the end, 3 m to the right: no foot on the chain until it grows by a
    // straight of 40 m.
    const zeplib::CZCoordinate p(east + 20.0 * std::sin(azimuth) + 3.0 * std::cos(azimuth),
                                 north + 20.0 * std::cos(azimuth) - 3.0 * std::sin(azimuth));
    Counts counts;
    Compare(model, p, counts);
    EXPECT_EQ(counts.withoutFootOnAnElement, 1);
    definition->addHoralSegmentStraight(length, east, north, azimuth, 40.0);
    CTunnelPoint tp;
    zeplib::CZLength offset;
    const CHoralElement* found = searchFoot(model.horizontalElements(), model.footIndex(), p, tp, offset);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, model.horizontalAt(model.horizontalCount() - 1));
    EXPECT_NEAR(tp.m_AxisPoint.m_AxisPointSpec.m_Length.Double(), length + 20.0, 1e-6);
    EXPECT_NEAR(offset.Double(), 3.0, 1e-6);
    Compare(model, p, counts);
    EXPECT_EQ(counts.differing, 0);
    EXPECT_EQ(counts.withoutFootOnAnElement, 1);
}

} // namespace
