// The draw delegate and the map delegate on pages of a test owner, in the straight tunnel: the text below
// the diagram, the current measured point drawn by the string set-up's correction, all points with the
// last one marked, the polyline of the evaluation, the cursor on a crossing, a theoretical profile with an
// element of no known kind, the evaluation's stationing when no point was measured, and a released page.

#include "EvaluationTestSupport.h"

#include "ORX_DrawDialog.h"
#include "ORX_MapDlgBase.h"
#include "ORX_MapDrawWrapper.h"
#include "ORX_QuilletDirevalResult.h"
#include "ORX_QuilletDrawDelegate.h"
#include "ORX_QuilletMapDelegate.h"

#include "GuiEditString.h"
#include "PltTrace.h"

#include "ConstructionStage.h"
#include "TheoreticalProfile.h"

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ORXApplications::CDrawDialog;
using ORXApplications::CMapDlgBase;
using ORXApplications::CQuilletDrawDelegate;
using ORXApplications::CQuilletMapDelegate;
using ORXApplications::CTunnelPoint;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

namespace app_test {
namespace {

constexpr int kPage = 7;

// Sets a tunnel point as computed: axis values at stationing 50 and, when given, its profile results.
void computed(CTunnelPoint& t, double x, double y, bool withProfile = true, double distance = 0.1,
              double deroled = 1.0) {
    t.m_AxisPoint.m_AxisPointSpec.m_Length = kStationing;
    t.m_AxisPoint.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(x, y);
    t.m_AxisPoint.m_bAxisValid = true;
    t.m_bProfileValid = withProfile;
    t.m_ProfileDistance = distance;
    t.m_DeroledDistance = deroled;
}

class EvaluationDelegatesTest : public EvaluationTest {
protected:
    void SetUp() override {
        EvaluationTest::SetUp();
        startWithTunnel();
    }
    template <typename Dialog> Dialog* show(Dialog* dialog) {
        inHandler([&] {
            owner()->AddPage(kPage, dialog);
            owner()->ShowPage(kPage);
        });
        return dialog;
    }
    CQuilletMapDelegate& mapDelegate() {
        if (!m_map) {
            m_map = show(new CMapDlgBase());
            m_delegate = std::make_unique<CQuilletMapDelegate>(mainModel());
            m_delegate->setMapDialog(m_map);
        }
        return *m_delegate;
    }
    ORXApplications::CMapDrawWrapper& wrapper() { return mapDelegate().getWrapper(); }
    std::string mapText() { return utf8(wrapper().getTextLine()->GetText()); }
    // Points of the point cache with axis values (x, y), profile results and deroled distances as given.
    static void cachePoints(const std::vector<std::pair<double, double>>& offsets) {
        for (const auto& [x, y] : offsets) {
            pointCache().addPoint(tunnelPoint(x, y), 0.0);
            computed(*pointCache().getTunnelPointAt(pointCache().getCount() - 1), x, y);
        }
    }

    CMapDlgBase* m_map = nullptr;
    std::unique_ptr<CQuilletMapDelegate> m_delegate;
};

TEST_F(EvaluationDelegatesTest, TheDiagramTextShowsTheChosenPointOrDashes) {
    CDrawDialog* dialog = show(new CDrawDialog(mainModel()));
    CQuilletDrawDelegate delegate(mainModel());
    delegate.refresh();
    EXPECT_EQ(assertionsOf("m_drawDialog"), 1u) << "no page yet";
    delegate.setDrawDialog(dialog);
    const auto text = [&] { return driver().lines().at(1); };

    delegate.refresh();
    EXPECT_EQ(text(), "-/- | -.--- | -.--- | -.---") << "an empty cache";
    cachePoints({{0.0, 3.1}, {1.0, 2.9}, {-1.0, 2.95}});
    computed(*pointCache().getTunnelPointAt(1), 1.0, 2.9, true, -0.15, 1.571);
    delegate.setChosenIndex(3);
    delegate.refresh();
    EXPECT_EQ(text(), "-/- | -.--- | -.--- | -.---") << "an index equal to the count";
    delegate.setChosenIndex(1);
    delegate.refresh();
    EXPECT_EQ(text(), "2/3 | -0.150 | 50.000 | 1.571");
    // The validity of the point is not looked at.
    pointCache().getTunnelPointAt(1)->invalidate();
    delegate.refresh();
    EXPECT_EQ(text(), "2/3 | -0.150 | 50.000 | 1.571");
}

TEST_F(EvaluationDelegatesTest, TheCurrentStringPointIsADiskAMarkedOrAPlainPointByItsCorrection) {
    struct Case {
        int scanKind, correctionType;
        double correction;
        std::vector<int> objects;
    };
    const Case cases[] = {
        {2, 1, 0.05, {201, 202, 203, 204, 200012}}, // a disk of the correction's radius
        {2, 0, 0.05, {200012, 102}},                // a marked point
        {2, 0, 0.0, {200012}},
        {2, 2, 0.05, {200012}},
        {0, 1, 0.05, {200012}}, // a profile point
    };
    mapDelegate().initMap(false);
    quillet().setPointNumber(12);
    computed(quillet().getCurrentPoint(), 1.0, 2.9, true, 0.05);
    for (const Case& c : cases) {
        quillet().setScanKind(c.scanKind);
        quillet().setCorrectionType(c.correctionType);
        quillet().setCorrectionValue(c.correction);
        mapDelegate().updateMeasuredPoint();
        EXPECT_EQ(objectNumbers(wrapper().getMeasuredLayer()), c.objects)
            << c.correctionType << ", " << c.correction;
    }
    const auto& disk = wrapper().getMeasuredLayer()->GetObjects();
    quillet().setScanKind(2);
    quillet().setCorrectionType(1);
    quillet().setCorrectionValue(0.05);
    mapDelegate().updateMeasuredPoint();
    EXPECT_EQ(static_cast<const GMP::CircularArcC&>(*disk[0].geometry).GetRadius(), 0.05);
    EXPECT_THAT(mapText(), MatchesRegex(".*: 0\\.050 \\| .*: 50\\.000"));
    // The theoretical profile at the point's stationing with the axis point.
    EXPECT_EQ(objectNumbers(wrapper().getTheoreticalLayer()),
              (std::vector<int>{100, 100000, 100001, 100002, 100003}));

    // A point without axis values: nothing drawn; without profile results either the text shows dashes.
    quillet().getCurrentPoint().invalidate();
    mapDelegate().updateMeasuredPoint();
    EXPECT_THAT(mapText(), MatchesRegex(".*: -\\.--- \\| .*: -\\.---"));
    EXPECT_THAT(objectNumbers(wrapper().getTheoreticalLayer()), IsEmpty()) << "no stationing, no profile";
}

TEST_F(EvaluationDelegatesTest, AllPointsAreDrawnWithTheLastOneMarkedAndShown) {
    quillet().setScanKind(2);
    quillet().setCorrectionType(0);
    quillet().setCorrectionValue(0.02);
    cachePoints({{0.0, 3.1}, {1.0, 2.9}, {-1.0, 2.95}});
    computed(*pointCache().getTunnelPointAt(2), -1.0, 2.95, false);
    mapDelegate().initMap(true);
    EXPECT_THAT(mapText(), MatchesRegex(".*: -\\.--- \\| .*: -\\.---"));
    mapDelegate().updateMeasuredPoint();
    EXPECT_THAT(objectNumbers(wrapper().getMeasuredLayer()), ElementsAre(300000, 300001, 200002, 102));
    EXPECT_THAT(mapText(), MatchesRegex(".*: -\\.--- \\| .*: 50\\.000"))
        << "the last point has no profile result";
}

TEST_F(EvaluationDelegatesTest, ThePolylineSkipsEveryPairWithAPointWithoutAxisValues) {
    cachePoints({{0.0, 3.1}, {1.0, 2.9}, {2.0, 2.2}, {2.9, 0.5}, {3.1, 0.0}});
    pointCache().getTunnelPointAt(1)->invalidate();
    mapDelegate().showEvaluation();
    // Pairs (0, 1) and (1, 2) go; (2, 3) and the last pair (3, 4) give segments and vertices.
    EXPECT_THAT(objectNumbers(wrapper().getMeasuredLayer()),
                ElementsAre(200002, 300002, 200003, 300003, 300004));
    const auto& cursor = wrapper().getCursorLayer()->GetObjects();
    ASSERT_EQ(cursor.size(), 1u) << "the cursor on point 0";
    EXPECT_EQ(static_cast<const GMP::Point3DC&>(*cursor[0].geometry).GetY(), 3.1);
}

TEST_F(EvaluationDelegatesTest, AnEmptyCacheGivesNoPolylineAndLeavesTheCursor) {
    computed(quillet().getCurrentPoint(), 1.0, 2.9);
    mapDelegate().showEvaluation();
    EXPECT_THAT(objectNumbers(wrapper().getMeasuredLayer()), IsEmpty());
    EXPECT_THAT(objectNumbers(wrapper().getCursorLayer()), IsEmpty());
    EXPECT_EQ(objectNumbers(wrapper().getTheoreticalLayer()).size(), 5u);
}

TEST_F(EvaluationDelegatesTest, InIntersectionModeTheCursorAndTextShowTheCrossingWithDistanceZero) {
    cachePoints({{0.0, 3.1}, {1.0, 2.9}});
    mapDelegate().showEvaluation();
    ORXApplications::CQuilletDirevalResult crossings;
    crossings.m_stationing1 = 50.0;
    crossings.m_x1 = -2.99;
    crossings.m_y1 = 0.1;
    crossings.m_stationing2 = 50.25;
    crossings.m_x2 = 2.99;
    crossings.m_y2 = 0.1;
    mapDelegate().setIntersectionResult(&crossings);
    mapDelegate().setIntersectionMode(true);
    for (const bool first : {true, false}) {
        mapDelegate().setShowFirstCrossing(first);
        mapDelegate().updateCursor();
        EXPECT_THAT(mapText(),
                    MatchesRegex(first ? ".*: 0\\.000 \\| .*: 50\\.000" : ".*: 0\\.000 \\| .*: 50\\.250"));
        const auto& cursor =
            static_cast<const GMP::Point3DC&>(*wrapper().getCursorLayer()->GetObjects()[0].geometry);
        EXPECT_EQ(cursor.GetX(), first ? -2.99 : 2.99);
        EXPECT_EQ(cursor.GetY(), 0.1);
    }
    // Without the record the chosen point comes back.
    mapDelegate().clearIntersectionResult();
    mapDelegate().setChosenIndex(1);
    mapDelegate().updateCursor();
    EXPECT_THAT(mapText(), MatchesRegex(".*: 0\\.100 \\| .*: 50\\.000"));
}

TEST_F(EvaluationDelegatesTest, AnElementOfNoKnownKindEndsTheProfileThereAndTheDrawingGoesOn) {
    // The stage's circle with a third element of a kind the map does not draw.
    const auto stage = projectHelper().currentConstructionStage();
    const auto profile = stage->theoreticalProfileAtHeadingStationing(kStationing);
    ASSERT_TRUE(profile);
    auto elements = profile->elements();
    elements[2] = boost::make_shared<ORXApplicationsBusiness::TheoreticalProfileElement>(
        static_cast<ORXApplicationsBusiness::TheoreticalProfileElementType>(7), 0.0, -3.0, -3.0, 0.0, 3.0);
    profile->elements(elements);
    cachePoints({{0.0, 3.1}, {1.0, 2.9}});
    computed(quillet().getCurrentPoint(), 0.0, 3.1);
    PLT::Trace::clear();
    mapDelegate().showEvaluation();
    EXPECT_THAT(objectNumbers(wrapper().getTheoreticalLayer()), ElementsAre(100, 100000, 100001));
    EXPECT_EQ(PLT::Trace::count("invalid theoretical profile element"), 1u);
    EXPECT_TRUE(hasObject(wrapper().getCursorLayer(), 101)) << "the rest of the drawing is done";
    EXPECT_TRUE(hasObject(wrapper().getMeasuredLayer(), 200000));
}

TEST_F(EvaluationDelegatesTest, WithoutAMeasuredPointTheEvaluationTakesTheStationingOfTheCache) {
    ASSERT_FALSE(quillet().getCurrentPoint().isAxisValid());
    cachePoints({{0.0, 3.1}, {1.0, 2.9}});
    pointCache().getTunnelPointAt(0)->invalidate();
    mapDelegate().showEvaluation();
    EXPECT_THAT(objectNumbers(wrapper().getTheoreticalLayer()),
                ElementsAre(100, 100000, 100001, 100002, 100003));
}

TEST_F(EvaluationDelegatesTest, AReleasedMapPageIsNoLongerDrawnOn) {
    cachePoints({{0.0, 3.1}, {1.0, 2.9}});
    computed(quillet().getCurrentPoint(), 0.0, 3.1);
    mapDelegate().initMap(true);
    mapDelegate().updateMeasuredPoint();
    ASSERT_TRUE(hasObject(wrapper().getMeasuredLayer(), 200001));
    mapDelegate().releaseMapDialog();
    EXPECT_EQ(mapDelegate().getMapDialog(), nullptr);
    // The page goes, as a panel's rebuild deletes it; drawing afterwards touches nothing.
    inHandler([&] { owner()->RemovePage(kPage); });
    driver().runUntilIdle();
    PLT::Assertions::clear();
    mapDelegate().updateMeasuredPoint();
    mapDelegate().showEvaluation();
    mapDelegate().updateCursor();
    mapDelegate().initMap(true);
    EXPECT_EQ(PLT::Assertions::count(), 0u);
    // A new page is drawn on again.
    CMapDlgBase* page = show(new CMapDlgBase());
    mapDelegate().setMapDialog(page);
    mapDelegate().updateMeasuredPoint();
    EXPECT_TRUE(hasObject(wrapper().getMeasuredLayer(), 200001));
    EXPECT_EQ(wrapper().getMeasuredLayer()->GetMapDialog(), page);
}

} // namespace
} // namespace app_test
