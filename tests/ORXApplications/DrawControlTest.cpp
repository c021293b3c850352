// The development diagram (CDrawControl in CDrawDialog) on a page of a test owner: the grid steps, the
// world-to-screen mapping, the fitted window with its margins and zoom, the scale bar's label, the traces
// of a paint, the markers and the polyline as the recording canvas and the host's SVG and braille
// renderers have them, and the controls or windows that cannot be drawn.

#include "EvaluationTestSupport.h"

#include "ORX_DrawControl.h"
#include "ORX_DrawDialog.h"

#include "HostSvg.h"

#include "PltConfig.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using ORXApplications::CDrawControl;
using ORXApplications::CDrawDialog;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace app_test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 116; // the dialog's 200 pixels less 84 for the text line

struct Plotted {
    double deroled;
    double overprofile;
    bool valid;
};

// The vertices of each <polyline> of an SVG with its stroke width.
struct Polyline {
    int width;
    std::vector<std::pair<int, int>> points;
};
std::vector<Polyline> polylinesOf(const std::string& svg) {
    std::vector<Polyline> found;
    const std::regex element(
        R"re(<polyline points="([^"]*)" fill="none" stroke="[a-z]+" stroke-width="(\d+)")re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) {
        Polyline line{std::stoi((*it)[2]), {}};
        std::istringstream points((*it)[1]);
        int x = 0;
        int y = 0;
        char comma = 0;
        while (points >> x >> comma >> y) {
            line.points.emplace_back(x, y);
        }
        found.push_back(line);
    }
    return found;
}

class DrawControlTest : public EvaluationTest {
protected:
    void SetUp() override {
        EvaluationTest::SetUp();
        startWithOwner();
    }

    CDrawDialog* showDiagram() {
        auto* dialog = new CDrawDialog(mainModel());
        inHandler([&] {
            owner()->AddPage(7, dialog);
            owner()->ShowPage(7);
        });
        return dialog;
    }
    // Points of the point cache with their tunnel point's results as given.
    static void plot(const std::vector<Plotted>& points) {
        for (const Plotted& p : points) {
            pointCache().addPoint(tunnelPoint(0.0, 3.0), 0.0);
            ORXApplications::CTunnelPoint& t = *pointCache().getTunnelPointAt(pointCache().getCount() - 1);
            t.m_AxisPoint.m_bAxisValid = p.valid;
            t.m_bProfileValid = p.valid;
            t.m_DeroledDistance = p.deroled;
            t.m_ProfileDistance = p.overprofile;
        }
    }
};

TEST_F(DrawControlTest, GridStepIsTheNextStepOfTheSeriesWithATenthOfAMetreAsLeast) {
    struct Case {
        double value, step;
    };
    const Case cases[] = {{0.03, 0.05}, {0.15, 0.2},    {1.5, 2.0},  {0.005, 0.01},  {0.1, 0.1},
                          {0.0, 0.01},  {0.021, 0.025}, {0.06, 0.1}, {120.0, 200.0}, {2.5e5, 2.5e5}};
    for (const Case& c : cases) {
        EXPECT_NEAR(CDrawControl::gridStep(c.value), c.step, c.step * 1e-12) << c.value;
    }
    // A scale that is no number gives no grid, and the search ends.
    EXPECT_EQ(CDrawControl::gridStep(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(CDrawControl::gridStep(std::nan("")), 0.0);
}

TEST_F(DrawControlTest, WorldToScreenDropsTheFractionAndSaturatesAtSixteenBits) {
    CDrawControl* control = showDiagram()->getDrawControl();
    ASSERT_EQ(control->GetSize().width, kWidth);
    ASSERT_EQ(control->GetSize().height, kHeight);
    control->setWorldWindow(0.0, kWidth, kHeight, 0.0, false); // one metre a pixel, centre (160, 58)
    EXPECT_EQ(control->worldToScreenX(160.0 + 2.5), 160 + 2);
    EXPECT_EQ(control->worldToScreenX(160.0 - 2.5), 160 - 2);
    EXPECT_EQ(control->worldToScreenY(58.0 + 2.5), 58 - 2);
    EXPECT_EQ(control->worldToScreenY(58.0 - 2.5), 58 + 2);
    EXPECT_DOUBLE_EQ(control->screenToWorldX(162), 162.0);
    EXPECT_DOUBLE_EQ(control->screenToWorldY(56), 60.0);

    // Far outside the window the values stop at the ends of the 16-bit range instead of wrapping.
    control->setWorldWindow(0.0, 0.001, 0.001, 0.0, false);
    EXPECT_EQ(control->worldToScreenX(1e12), 32767);
    EXPECT_EQ(control->worldToScreenX(-1e12), -32768);
    EXPECT_EQ(control->worldToScreenY(1e12), -32768);
    EXPECT_EQ(control->worldToScreenY(-1e12), 32767);
    EXPECT_EQ(control->worldToScreenX(40.0), 32767) << "origin plus a value just inside stays saturated";
}

TEST_F(DrawControlTest, TheWindowHoldsTheOriginWithFivePercentMargins) {
    CDrawControl* control = showDiagram()->getDrawControl();
    // Every overprofile above zero: the vertical range still starts at 0.
    plot({{1.0, 0.1, true}, {2.0, 0.3, true}, {3.0, 0.2, true}, {9.0, -4.0, false}});
    driver().paint();
    EXPECT_NEAR(control->getLeft(), -0.15, 1e-9);
    EXPECT_NEAR(control->getRight(), 3.15, 1e-9);
    EXPECT_NEAR(control->getBottom(), -0.015, 1e-9);
    EXPECT_NEAR(control->getTop(), 0.315, 1e-9);

    // Zoom 2 halves the vertical extent only.
    control->zoom(2.0);
    driver().paint();
    EXPECT_NEAR(control->getLeft(), -0.15, 1e-9);
    EXPECT_NEAR(control->getRight(), 3.15, 1e-9);
    EXPECT_NEAR(control->getBottom(), -0.0075, 1e-9);
    EXPECT_NEAR(control->getTop(), 0.1575, 1e-9);
}

TEST_F(DrawControlTest, WithoutValidPointsTheAxesTicksAndScaleBarAreStillDrawn) {
    CDrawControl* control = showDiagram()->getDrawControl();
    plot({{1.0, 0.1, false}});
    const PLT::Canvas canvas = driver().paint();
    EXPECT_NEAR(control->getLeft(), -0.55, 1e-9);
    EXPECT_NEAR(control->getRight(), 0.55, 1e-9);
    EXPECT_NEAR(control->getBottom(), -0.55, 1e-9);
    EXPECT_NEAR(control->getTop(), 0.55, 1e-9);
    // Axes, ticks and the scale bar in width 1, no line of the profile's width.
    EXPECT_GT(canvas.lineCount(), 10u);
    for (const PLT::CanvasItem& line : canvas.lines()) {
        EXPECT_EQ(line.lineWidth, 1) << line.Describe();
    }
    ASSERT_EQ(canvas.textCount(), 1u);
    EXPECT_EQ(utf8(canvas.texts()[0].text), "20.0 cm");
}

TEST_F(DrawControlTest, ScaleBarIsLabelledInCentimetresOrInches) {
    EXPECT_EQ(utf8(CDrawControl::scaleLabel(0.05)), "5.0 cm");
    PLT::Config::setDistanceUnit(PLT::DistanceUnit::Foot);
    EXPECT_EQ(utf8(CDrawControl::scaleLabel(0.05)), "2.0 in");
    // On the canvas: a step of 0.1 m in feet.
    showDiagram();
    plot({{1.0, 0.4, true}, {2.0, 0.5, true}});
    const PLT::Canvas canvas = driver().paint();
    ASSERT_EQ(canvas.textCount(), 1u);
    EXPECT_EQ(utf8(canvas.texts()[0].text), "3.9 in");
}

TEST_F(DrawControlTest, APaintTracesEveryPointAndTheValidCount) {
    showDiagram();
    plot({{1.0, 0.1, true}, {2.0, -0.25, false}, {3.0, -0.05, true}});
    PLT::Trace::clear();
    driver().paint();
    EXPECT_THAT(PLT::Trace::texts(), ElementsAre("Overprofile: 0.100, Valid\n", "NOT VALID\n",
                                                 "Overprofile: -0.050, Valid\n", "XXX 2 valid points\n"));
}

TEST_F(DrawControlTest, TheMarkersAreDashedVerticalLinesInSwappedAndNormalColours) {
    CDrawControl* control = showDiagram()->getDrawControl();
    plot({{0.0, 0.1, true}, {4.0, 0.3, true}});
    control->setMarkerPosition(1.0);
    control->setMarkerPosition(3.0);
    EXPECT_EQ(control->getPreviousMarker(), 1.0);
    const PLT::Canvas canvas = driver().paint();
    std::vector<std::string> drawn = canvas.describe();
    drawn.resize(7);
    // x range −0.2 .. 4.2: 4.4 m over 320 pixels; markers from the top edge to the bottom one.
    const int current = 160 + static_cast<int>(std::trunc((3.0 - 2.0) / (4.4 / kWidth)));
    const int previous = 160 + static_cast<int>(std::trunc((1.0 - 2.0) / (4.4 / kWidth)));
    const auto vertical = [](int x) {
        return testing::MatchesRegex("line " + std::to_string(x) + ",[01] " + std::to_string(x) + ",115");
    };
    EXPECT_THAT(drawn, ElementsAre("width 1", "pen 1 0 4", vertical(current), "pen 0 1 4", vertical(previous),
                                   "pen 0 1 0", testing::StartsWith("line ")));
}

TEST_F(DrawControlTest, TheProfileIsOnePolylineThroughTheValidPointsInCacheOrder) {
    showDiagram();
    // Not sorted: the diagram keeps the cache's order; the invalid point is left out.
    const std::vector<Plotted> points = {
        {2.0, 0.20, true}, {1.0, 0.05, true}, {1.5, -0.4, false}, {3.0, -0.10, true}, {4.0, 0.15, true}};
    plot(points);
    const PLT::Canvas canvas = driver().paint();

    // The window of these points: x 0 .. 4 and y −0.1 .. 0.2 widened by 5 per cent each side.
    const double left = 0.0 - 4.0 / 10.0 / 2.0, right = 4.0 + 4.0 / 10.0 / 2.0;
    const double bottom = -0.1 - (0.2 - -0.1) / 10.0 / 2.0, top = 0.2 + (0.2 - -0.1) / 10.0 / 2.0;
    const double xScale = (right - left) / kWidth, yScale = (top - bottom) / kHeight;
    std::vector<std::pair<int, int>> expected;
    for (const Plotted& p : points) {
        if (p.valid) {
            expected.emplace_back(
                160 + static_cast<int>(std::trunc((p.deroled - (left + right) / 2) / xScale)),
                58 - static_cast<int>(std::trunc((p.overprofile - (top + bottom) / 2) / yScale)));
        }
    }
    std::vector<Polyline> profile;
    for (const Polyline& line : polylinesOf(HOST::canvasToSvg(canvas))) {
        if (line.width == 2) {
            profile.push_back(line);
        }
    }
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_EQ(profile[0].points, expected);

    // The host's braille rendering shows lines too.
    const std::vector<std::string> braille = HOST::canvasToBraille(canvas, 40, 8, false);
    ASSERT_EQ(braille.size(), 8u);
    EXPECT_THAT(braille, Contains(HasSubstr("#")));
}

TEST_F(DrawControlTest, AControlOrWindowWithoutAScalePaintsNothing) {
    CDrawControl* control = showDiagram()->getDrawControl();
    plot({{1.0, 0.1, true}, {2.0, 0.3, true}});
    for (const auto& size : {std::pair<int, int>{0, kHeight}, {kWidth, 0}}) {
        control->SetRect(0, 0, size.first, size.second);
        EXPECT_TRUE(driver().paint().empty()) << size.first << " x " << size.second;
    }
    // Values spanning the double range give a window that is no number: nothing drawn, the paint ends.
    control->SetRect(0, 0, kWidth, kHeight);
    plot({{1e308, 1e308, true}, {-1e308, -1e308, true}});
    EXPECT_EQ(driver().paint().lineCount(), 0u);
}

TEST_F(DrawControlTest, F6OfTheDiagramPageSendsTheAimCommand) {
    CDrawDialog* dialog = showDiagram();
    std::vector<int> commands;
    struct Listener : OBS::CommandC {
        std::vector<int>* out;
        void on(int command, int) { out->push_back(command); }
    } listener;
    listener.out = &commands;
    OBS::ObserverC<Listener> observer(&listener, &Listener::on);
    dialog->getSubject()->Attach(&observer);
    dialog->SetFunctionKey(5, GUI::FunctionKeyC(StringC(L"Aim"), true));
    driver().press(GUI::KEY_F6);
    EXPECT_THAT(commands, ElementsAre(5005));
}

} // namespace
} // namespace app_test
