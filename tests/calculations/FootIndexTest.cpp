// The global foot search through the model's foot index against the search that evaluates every
// element: on generated tube axes the two give the same element, foot, stationing, azimuth,
// radius and offset bit for bit, for points near the axis, far from it, beyond its ends and in the
// gaps outside its vertices; and the index follows the chain when the definition changes.

#include "alignment/AlignmentModel.h"
#include "alignment/AxisElements.h"
#include "axis/AxisDefinitionImpl.h"

#include "GeneratedAxis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

using namespace ORX::Calculations;
using ORXApplications::CTunnelPoint;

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
// vertex of a gap).
void Compare(const CAlignmentModel& model, const zeplib::CZCoordinate& p, Counts& counts) {
    CTunnelPoint a, b;
    zeplib::CZLength offsetA, offsetB;
    const CHoralElement* indexed = searchFoot(model.horizontalElements(), model.footIndex(), p, a, offsetA);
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
