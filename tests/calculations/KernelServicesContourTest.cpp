// What the theoretical profile uses of the kernel's profile contour, inside the library: one case
// per operation, on a contour filled through the element setters as the profile does it. The
// outline runs from (-1, 0) up to (-1, 2), over a half circle of radius 1 to (1, 2), down to (1, 0)
// and back to the start: clockwise.

#include "alignment/AlignmentModel.h"
#include "alignment/ProfileContour.h"
#include "axis/BlockAxisDefinitionImpl.h"
#include "base/ORX_TunnelPoint.h"

#include "AxisTestSupport.h"
#include "CalculationsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace ORX::Calculations;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kClose = 1e-12;

struct Vertex {
    int kind; // 1 start point, 2 straight, 3 arc
    double x, y, radius, stationing;
};

const std::vector<Vertex> kOutline = {
    {1, -1.0, 0.0, 0.0, 0.0},      {2, -1.0, 2.0, 0.0, 2.0},       {3, 1.0, 2.0, 1.0, 2.0 + kPi},
    {2, 1.0, 0.0, 0.0, 4.0 + kPi}, {2, -1.0, 0.0, 0.0, 6.0 + kPi},
};

CHoralElement* Element(const Vertex& v) {
    auto* e = new CHoralElement();
    e->setKind(v.kind);
    e->setStationing(v.stationing);
    e->setPointX(v.x);
    e->setPointY(v.y);
    e->setStartRadius(v.radius);
    e->setEndRadius(v.radius);
    return e;
}

// The outline in a new model, its elements added in the given order of kOutline's indices.
std::unique_ptr<CAlignmentModel> Model(const std::vector<int>& order = {0, 1, 2, 3, 4}) {
    std::unique_ptr<CAlignmentModel> model(new CAlignmentModel());
    for (const int i : order) {
        model->profileContour().addElement(Element(kOutline[i]));
    }
    model->profileContour().update();
    return model;
}

ORXApplications::CTunnelPoint Query(double x, double y) {
    ORXApplications::CTunnelPoint tp;
    tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(x, y);
    return tp;
}

::testing::AssertionResult Near(const zeplib::CZCoordinate& c, double x, double y) {
    return calculations_test::Near3(c.X().Double(), c.Y().Double(), 0.0, x, y, 0.0, kClose);
}

TEST(KernelServicesContour, ElementsAndRecords) {
    const CHoralElement none;
    EXPECT_EQ(none.pointX(), 0.0);
    EXPECT_EQ(none.pointY(), 0.0);
    EXPECT_EQ(none.startRadius(), 0.0);
    EXPECT_EQ(none.endRadius(), 0.0);
    std::unique_ptr<CHoralElement> arc(Element(kOutline[2]));
    EXPECT_EQ(arc->kind(), 3);
    EXPECT_EQ(arc->stationing(), 2.0 + kPi);
    EXPECT_EQ(arc->pointX(), 1.0);
    EXPECT_EQ(arc->pointY(), 2.0);
    EXPECT_EQ(arc->startRadius(), 1.0);
    EXPECT_EQ(ORXApplications::CTunnelPoint().getProfileDistance(), 0.0);
}

TEST(KernelServicesContour, ModelHoldsOneContourThatUpdateSortsLinksAndOrients) {
    CAlignmentModel empty;
    EXPECT_EQ(empty.profileContour().elementCount(), 0);
    EXPECT_TRUE(empty.profileContour().isClockwise());

    // Added out of order: update sorts by stationing and links the neighbours.
    const std::unique_ptr<CAlignmentModel> model = Model({0, 3, 1, 2, 4});
    const CProfileContour& contour = model->profileContour();
    ASSERT_EQ(contour.elementCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(contour.elementAt(i)->stationing(), kOutline[i].stationing) << i;
        EXPECT_EQ(contour.elementAt(i)->previous(), i == 0 ? nullptr : contour.elementAt(i - 1)) << i;
        EXPECT_EQ(contour.elementAt(i)->next(), i == 4 ? nullptr : contour.elementAt(i + 1)) << i;
    }
    EXPECT_EQ(contour.elementAt(5), nullptr);
    EXPECT_TRUE(contour.isClockwise());

    // The reverse outline is anticlockwise; with fewer than three elements the flag stays.
    CAlignmentModel reverse;
    CProfileContour& anticlockwise = reverse.profileContour();
    const double xs[] = {-1.0, 1.0, 1.0, -1.0, -1.0};
    const double ys[] = {0.0, 0.0, 2.0, 2.0, 0.0};
    for (int i = 0; i < 5; ++i) {
        anticlockwise.addElement(Element({i == 0 ? 1 : 2, xs[i], ys[i], 0.0, 2.0 * i}));
        anticlockwise.update();
        if (i < 2) {
            EXPECT_TRUE(anticlockwise.isClockwise()) << i;
        }
    }
    EXPECT_FALSE(anticlockwise.isClockwise());

    // Added at the end; clearing keeps the orientation.
    auto* last = Element({2, 0.0, -1.0, 0.0, 9.5});
    anticlockwise.addElement(last);
    EXPECT_EQ(anticlockwise.elementAt(anticlockwise.elementCount() - 1), last);
    anticlockwise.clearElements();
    EXPECT_EQ(anticlockwise.elementCount(), 0);
    EXPECT_FALSE(anticlockwise.isClockwise());
}

TEST(KernelServicesContour, Queries) {
    const std::unique_ptr<CAlignmentModel> model = Model();
    const CProfileContour& contour = model->profileContour();

    // Inside over the bottom: negative, the foot's unrolled length along the closing side.
    ORXApplications::CTunnelPoint tp = Query(0.25, 0.5);
    ASSERT_TRUE(contour.projectPoint(tp));
    EXPECT_NEAR(tp.getProfileDistance(), -0.5, kClose);
    EXPECT_NEAR(tp.getStationing(), 4.75 + kPi, kClose);
    EXPECT_TRUE(Near(tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate, 0.25, 0.0));
    // Outside over the crown: the radial foot on the arc.
    tp = Query(0.0, 3.5);
    ASSERT_TRUE(contour.projectPoint(tp));
    EXPECT_NEAR(tp.getProfileDistance(), 0.5, kClose);
    EXPECT_NEAR(tp.getStationing(), 2.0 + kPi / 2.0, kClose);

    ORXApplications::CTunnelPoint at;
    at.m_AxisPoint.m_AxisPointSpec.m_Length = zeplib::CZLength(2.0 + kPi / 2.0);
    ASSERT_TRUE(contour.pointAtStationing(at));
    EXPECT_TRUE(Near(at.m_AxisPoint.m_AxisPointSpec.m_Coordinate, 0.0, 3.0));
    at.m_AxisPoint.m_AxisPointSpec.m_Length = zeplib::CZLength(7.0 + kPi);
    EXPECT_FALSE(contour.pointAtStationing(at));

    // The given point moves outwards along the normal at its foot.
    zeplib::CZCoordinate moved;
    ASSERT_TRUE(contour.offsetPoint(zeplib::CZCoordinate(0.25, 0.5), 1.0, moved));
    EXPECT_TRUE(Near(moved, 0.25, -0.5));

    // The sides in their order; the crown does not reach down to the line.
    const std::vector<zeplib::CZCoordinate> crossings =
        contour.intersectionsWithLine(zeplib::CZCoordinate(-5.0, 1.0), zeplib::CZCoordinate(5.0, 1.0));
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_TRUE(Near(crossings[0], -1.0, 1.0));
    EXPECT_TRUE(Near(crossings[1], 1.0, 1.0));
}

TEST(BlockAxisImplementation, KeepsTheReferenceAndTheStationingsAsGiven) {
    const boost::shared_ptr<const AxisDefinition> reference =
        calculations_test::StraightAxis(1000.0, 2000.0, 0.7, 300.0, 8.0, 2.0);
    const long shares = reference.use_count();
    const BlockAxisDefinition block(reference, 150.0, 100.0);
    const BlockAxisDefinitionImpl* impl = block.getImpl();
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(reference.use_count(), shares + 1);
    EXPECT_EQ(impl->referenceAxis(), reference);
    EXPECT_EQ(impl->blockStart(), 150.0);
    EXPECT_EQ(impl->blockEnd(), 100.0);
    EXPECT_EQ(impl->ownAxis(), block.asAxisDefinition());
}

} // namespace
