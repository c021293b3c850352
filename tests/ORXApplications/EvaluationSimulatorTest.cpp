// The evaluation of a profile measured on the simulated instrument, as sub-controller 99 of a measuring
// controller of the test: a straight tunnel whose surface is the design circle raised by 0.20 m, so the
// measured profile crosses the theoretical one at y = 0.10 m on both walls. The circle is defined from
// the invert, so the deroled distance runs from the floor up the left wall over the crown down the right
// wall, and the crown lies between the two crossings. A profile is measured reflectorless across the
// tunnel in 5 gon steps from 150 gon through the zenith to 250 gon and kept in the profile cache.
//
// Evidence: the journal (the positioner's targets and notices, the timer, on the virtual clock), the
// simulated telescope, the recording canvas of the diagram and the map through the host's renderers, and
// the objects of the map's layers.

#include "EvaluationTestSupport.h"

#include "ORX_DrawControl.h"
#include "ORX_DrawDialog.h"
#include "ORX_MapDlgBase.h"
#include "ORX_MapDrawWrapper.h"
#include "ORX_QuilletDirevalController.h"
#include "ORX_QuilletDlgDirevalPanelBase.h"
#include "ORX_QuilletDlgDirevalSelection.h"
#include "ORX_QuilletMapDelegate.h"

#include "GuiComboLine.h"
#include "GuiEditString.h"
#include "HostSvg.h"
#include "PltJournal.h"
#include "SimInstrument.h"
#include "TpiMeasConfig.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using ORXApplications::CQuilletDirevalController;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::MatchesRegex;

namespace app_test {
namespace {

constexpr double kLift = 0.20;
constexpr double kCrossingY = kLift / 2;
constexpr int kPoints = 61;
// The spacing of the measured points on the wall: 5 gon at about 3.1 m.
const double kPointSpacing = gon(5.0) * (kTunnelRadius + kLift / 2);
// A crossing interpolated on the chord between two points of the wall lies within a few millimetres of
// the true one.
constexpr double kCrossingTolerance = 0.005;

// The analytic crossings with the deroled distance of the invert-start circle: 3 times the angle from
// the floor, clockwise (over the left wall first).
const double kCrossingAngle = std::asin(kCrossingY / kTunnelRadius);
const double kLeftDeroled = kTunnelRadius * (kPi / 2 + kCrossingAngle);
const double kRightDeroled = kTunnelRadius * (3 * kPi / 2 - kCrossingAngle);
const double kCrossingX = std::sqrt(kTunnelRadius * kTunnelRadius - kCrossingY * kCrossingY);

struct Target {
    std::int64_t timeMs;
    double hz, v;
};

// The positioner's targets since the mark: "<object>, hz, v".
std::vector<Target> targets(std::uint64_t mark) {
    std::vector<Target> found;
    for (const PLT::JournalEntry& e : PLT::Journal::since(mark)) {
        if (e.call == "PositTelescopeControllerC::SetTarget") {
            const std::size_t vAt = e.arguments.rfind(", ");
            const std::size_t hzAt = e.arguments.rfind(", ", vAt - 1);
            found.push_back({e.timeMs, std::strtod(e.arguments.c_str() + hzAt + 2, nullptr),
                             std::strtod(e.arguments.c_str() + vAt + 2, nullptr)});
        }
    }
    return found;
}

// When the positioner told of its arrivals since the mark.
std::vector<std::int64_t> arrivals(std::uint64_t mark) {
    std::vector<std::int64_t> times;
    for (const PLT::JournalEntry& e : PLT::Journal::since(mark)) {
        if (e.call.find("PositTelescopeControllerC::Notify") != std::string::npos &&
            e.arguments.find(", 0, 1") != std::string::npos) {
            times.push_back(e.timeMs);
        }
    }
    return times;
}

class EvaluationSimulatorTest : public EvaluationTest {
protected:
    // Measures the profile with a measuring controller of the test and puts it in the profile cache.
    void measureProfile() {
        scene().station = {kTunnelEast, kTunnelNorth + kStationing, kTunnelHeight - 1.5, 1.5, gon(30.0)};
        scene().mesh = SIM::Mesh::cylinder({kTunnelEast, kTunnelNorth - 10.0, kTunnelHeight + kLift},
                                           {kTunnelEast, kTunnelNorth + 110.0, kTunnelHeight + kLift},
                                           kTunnelRadius, 4096);
        useScene();
        startWithOwner();
        mainModel()->setProject(invertStartTunnel());
        m_scan = new ScanTestController(mainModel());
        inHandler([&] {
            owner()->AddSubController(1, m_scan);
            m_scan->AddPage(0, new gui_test::Page());
            m_scan->ShowPage(0);
            owner()->ActivateSubController(1);
        });
        useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
        const double across = gon(100.0);
        for (int k = 0; k < kPoints; ++k) {
            const double v = k <= 30 ? gon(150.0 - 5.0 * k) : gon(400.0 - 5.0 * (k - 30));
            ASSERT_TRUE(measureAt(m_scan, across, v)) << k;
            const TPI::ObservationC o = m_scan->observation();
            pointCache().addPoint(zeplib::CZ3DCoordinate(o.GetEast(), o.GetNorth(), o.GetHeight()), 0.0);
        }
        pointCache().setName(StringC(L"50.000"));
        profileCache().addProfile(pointCache());
        pointCache().clear();
    }

    // The evaluation with selection first: the profile chosen on its list, computed, the panel shown.
    void evaluate() {
        m_controller = new CQuilletDirevalController(mainModel(), true);
        inHandler([&] {
            m_scan->AddSubController(kEvaluationId, m_controller);
            m_scan->ActivateSubController(kEvaluationId);
        });
        auto* selection = dynamic_cast<ORXApplications::CQuilletDlgDirevalSelection*>(driver().shownDialog());
        ASSERT_NE(selection, nullptr);
        ASSERT_EQ(selection->getProfileList()->GetChoiceCtrl()->SelectedKey(), -1) << "nothing preselected";
        driver().focus(ORXApplications::CQuilletDlgDirevalSelection::c_nProfileLineId);
        driver().press(GUI::KEY_RIGHT);
        driver().press(GUI::KEY_F1);
        driver().advance(200);
        ASSERT_EQ(driver().shownDialog(), m_controller->getPanel());
        ASSERT_EQ(pointCache().getCount(), kPoints);
    }
    ORXApplications::CQuilletDlgDirevalPanelBase* panel() const { return m_controller->getPanel(); }
    ORXApplications::CMapDrawWrapper& map() const { return m_controller->getMapDelegate()->getWrapper(); }
    std::string mapText() const { return utf8(map().getTextLine()->GetText()); }
    const GMP::Point3DC& cursor() const {
        return static_cast<const GMP::Point3DC&>(*map().getCursorLayer()->GetObjects().at(0).geometry);
    }
    // The telescope sees the analytic crossing on the left (−1) or right (+1) wall.
    static void expectTelescopeAt(int side, const std::string& what) {
        double hz = 0.0, v = 0.0;
        const zeplib::CZ3DCoordinate crossing = tunnelPoint(side * kCrossingX, kCrossingY);
        SIM::Instrument::anglesTo(crossing.East().Double(), crossing.North().Double(),
                                  crossing.Elevation().Double(), hz, v);
        const double tolerance = kCrossingTolerance / kTunnelRadius;
        EXPECT_NEAR(std::remainder(SIM::Instrument::telescopeHz() - hz, 2 * kPi), 0.0, tolerance) << what;
        EXPECT_NEAR(SIM::Instrument::telescopeV(), v, tolerance) << what;
    }

    ScanTestController* m_scan = nullptr;
    CQuilletDirevalController* m_controller = nullptr;
};

TEST_F(EvaluationSimulatorTest, TheTelescopeAlternatesBetweenTheCrossingsNextToTheCrown) {
    ASSERT_NO_FATAL_FAILURE(measureProfile());
    ASSERT_NO_FATAL_FAILURE(evaluate());
    EXPECT_EQ(utf8(panel()->GetPageTitle(0)), appText(221));
    EXPECT_EQ(utf8(panel()->GetPageTitle(1)), appText(222));
    // The crown point: the middle of the profile in deroled distance.
    for (int k = 0; k < 6; ++k) {
        driver().press(GUI::KEY_F5);
    }
    const ORXApplications::CTunnelPoint& crown =
        *pointCache().getTunnelPointAt(m_controller->getChosenIndex());
    ASSERT_NEAR(crown.getAxisX(), 0.0, kMm);
    ASSERT_NEAR(crown.getAxisY(), kTunnelRadius + kLift, kMm);

    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F5, true);
    ASSERT_TRUE(m_controller->isAlternating());
    const ORXApplications::CQuilletDirevalResult& crossings = m_controller->getCrossings();
    EXPECT_NEAR(crossings.m_deroledDistance1, kLeftDeroled, kCrossingTolerance);
    EXPECT_NEAR(crossings.m_deroledDistance2, kRightDeroled, kCrossingTolerance);
    EXPECT_LT(std::abs(crossings.m_deroledDistance1 - kLeftDeroled), kPointSpacing);
    EXPECT_NEAR(crossings.m_y1, kCrossingY, kCrossingTolerance);
    EXPECT_NEAR(crossings.m_x2, kCrossingX, kCrossingTolerance);
    EXPECT_NEAR(crossings.m_stationing2, kStationing, kCrossingTolerance);
    // Only F1 while alternating.
    std::vector<std::string> stopOnly(12);
    stopOnly[0] = appText(5458);
    EXPECT_EQ(driver().keyLabels(), stopOnly);

    // The telescope turns to crossing 1 while the map shows crossing 2.
    std::vector<Target> aims = targets(mark);
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_NEAR(aims[0].hz, crossings.m_hz1, 1e-12);
    EXPECT_NEAR(aims[0].v, crossings.m_v1, 1e-12);
    EXPECT_NEAR(cursor().GetX(), kCrossingX, kCrossingTolerance);
    EXPECT_NEAR(cursor().GetY(), kCrossingY, kCrossingTolerance);
    EXPECT_THAT(mapText(), MatchesRegex(".*: 0\\.000 \\| .*: 50\\.000"));
    ASSERT_TRUE(advanceUntil([&] { return arrivals(mark).size() == 1; }, 10000));
    expectTelescopeAt(-1, "at crossing 1");

    // 3 s after the arrival it turns to crossing 2, the map now showing crossing 1; and back again.
    ASSERT_TRUE(advanceUntil([&] { return targets(mark).size() == 2; }, 10000));
    aims = targets(mark);
    EXPECT_EQ(aims[1].timeMs - arrivals(mark)[0], 3 * 1000);
    EXPECT_NEAR(aims[1].hz, crossings.m_hz2, 1e-12);
    EXPECT_NEAR(aims[1].v, crossings.m_v2, 1e-12);
    EXPECT_NEAR(cursor().GetX(), -kCrossingX, kCrossingTolerance);
    ASSERT_TRUE(advanceUntil([&] { return arrivals(mark).size() == 2; }, 10000));
    expectTelescopeAt(+1, "at crossing 2");
    ASSERT_TRUE(advanceUntil([&] { return targets(mark).size() == 3; }, 10000));
    aims = targets(mark);
    EXPECT_EQ(aims[2].timeMs - arrivals(mark)[1], 3 * 1000);
    EXPECT_NEAR(aims[2].hz, crossings.m_hz1, 1e-12);
    EXPECT_THAT(steps(mark, "GUI::TimerC::Start"), testing::Each(HasSubstr("300, 300")));

    // F1 stops once the telescope has arrived; crossing 2 is due. The next SHIFT F5 begins with it.
    ASSERT_TRUE(advanceUntil([&] { return arrivals(mark).size() == 3; }, 10000));
    driver().press(GUI::KEY_F1);
    EXPECT_FALSE(m_controller->isAlternating());
    const auto stopped = PLT::Journal::mark();
    driver().advance(10000);
    EXPECT_TRUE(targets(stopped).empty()) << "no turn after F1";
    EXPECT_EQ(driver().keyLabels()[0], appText(5194));
    driver().press(GUI::KEY_F5, true);
    aims = targets(stopped);
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_NEAR(aims[0].hz, crossings.m_hz2, 1e-12);
    ASSERT_TRUE(advanceUntil([&] { return arrivals(stopped).size() == 1; }, 10000));
    expectTelescopeAt(+1, "resumed at crossing 2");
    driver().press(GUI::KEY_F1);

    // Leaving ends the evaluation with 1; the stage of the start is current and stored.
    driver().press(GUI::KEY_F1);
    EXPECT_FALSE(m_controller->IsActive());
    EXPECT_EQ(projectHelper().currentConstructionStage()->id(), L"C1");
    EXPECT_EQ(utf8(mainModel()->getConstructionStageId()), "C1");
}

TEST_F(EvaluationSimulatorTest, TheDiagramAndTheMapShowTheMeasuredProfile) {
    ASSERT_NO_FATAL_FAILURE(measureProfile());
    ASSERT_NO_FATAL_FAILURE(evaluate());

    // The diagram: one polyline of width 2 through the valid points in cache order.
    ASSERT_EQ(driver().shownPage(), panel()->getDrawDialog());
    const PLT::Canvas diagram = driver().paint();
    const ORXApplications::CDrawControl& control = *panel()->getDrawDialog()->getDrawControl();
    const double xScale = (control.getRight() - control.getLeft()) / diagram.width();
    const double yScale = (control.getTop() - control.getBottom()) / diagram.height();
    const double xCentre = (control.getRight() + control.getLeft()) / 2;
    const double yCentre = (control.getTop() + control.getBottom()) / 2;
    std::ostringstream expected;
    for (int i = 0; i < pointCache().getCount(); ++i) {
        const ORXApplications::CTunnelPoint& t = *pointCache().getTunnelPointAt(i);
        expected << (i ? " " : "")
                 << diagram.width() / 2 +
                        static_cast<int>(std::trunc((t.m_DeroledDistance.Double() - xCentre) / xScale))
                 << ","
                 << diagram.height() / 2 -
                        static_cast<int>(std::trunc((t.getProfileDistance() - yCentre) / yScale));
    }
    const std::string svg = HOST::canvasToSvg(diagram);
    const std::regex profile(
        R"re(<polyline points="([^"]*)" fill="none" stroke="black" stroke-width="2"/>)re");
    std::vector<std::string> polylines;
    for (std::sregex_iterator it(svg.begin(), svg.end(), profile), end; it != end; ++it) {
        polylines.push_back((*it)[1]);
    }
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0], expected.str());
    EXPECT_THAT(HOST::canvasToBraille(diagram, 40, 8, false), testing::Contains(HasSubstr("#")));
    // The chosen point, the first: 45 degrees below the axis on the left wall, where the raised circle is
    // 2.855 m from the axis, 0.145 m inside the design, at a deroled distance of 3 π / 4.
    EXPECT_EQ(utf8(panel()->getDrawDialog()->getText()), "1/61 | -0.145 | 50.000 | 2.356");

    // The map: layers added in the order 2, 1, 3; the theoretical profile with its axis point, the measured
    // polyline with its vertices between the segments, one cursor.
    driver().press(GUI::KEY_NEXT_TAB);
    ORXApplications::CMapDlgBase* page = panel()->getMapDialog();
    ASSERT_EQ(driver().shownPage(), page);
    ASSERT_EQ(page->GetLayerCount(), 3);
    EXPECT_EQ(page->GetLayer(0)->GetNumber(), 2);
    EXPECT_EQ(page->GetLayer(1)->GetNumber(), 1);
    EXPECT_EQ(page->GetLayer(2)->GetNumber(), 3);
    EXPECT_EQ(objectNumbers(page->GetLayer(1)), (std::vector<int>{100, 100000, 100001, 100002, 100003}));
    std::vector<int> polyline;
    for (int i = 0; i + 1 < kPoints; ++i) {
        polyline.push_back(200000 + i);
        polyline.push_back(300000 + i);
    }
    polyline.push_back(300000 + kPoints - 1);
    EXPECT_THAT(objectNumbers(page->GetLayer(0)), ElementsAreArray(polyline));
    EXPECT_EQ(objectNumbers(page->GetLayer(2)), std::vector<int>{101});
    const PLT::Canvas drawnMap = driver().paint();
    EXPECT_GT(drawnMap.lineCount(), static_cast<std::size_t>(kPoints));
    EXPECT_THAT(HOST::canvasToSvg(drawnMap), HasSubstr("<polyline"));
    EXPECT_THAT(mapText(), MatchesRegex(".*: -0\\.145 \\| .*: 50\\.000"));
}

} // namespace
} // namespace app_test
