// The drawing control: when the platform calls OnPaint, and what a paint leaves on the recording canvas
// (pens, widths, lines and texts in order, clipped to the control).

#include "ControlsFixture.h"
#include "GuiDrawCtrl.h"
#include "GuiFunctionKeys.h"
#include "HalAssert.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

using namespace gui_test;
using ::testing::ElementsAre;

namespace {

// Paints what the test gives it, by default the fixture drawing below.
struct Plot : GUI::DrawCtrlC {
    std::function<void(Plot&)> draw = [](Plot& p) {
        p.BeginDraw();
        p.SetPen(GUI::PenC(GUI::COLOR_WHITE, GUI::COLOR_BLACK, GUI::PEN_DASHED));
        p.SetLineWidth(2);
        p.DrawLine(10, 20, 30, 40);
        p.DrawLine(-10, 50, 50, 50);  // begins left of the control
        p.DrawLine(310, 0, 330, 40);  // leaves it on the right (last column 319)
        p.DrawLine(400, 10, 500, 10); // wholly right of it
        p.DrawLine(0, -5, 0, -1);     // wholly above it
        p.SetPen(GUI::PenC());
        p.DrawText(5, 6, StringC(L"5.0 cm and more"), 9, 6);
        p.DrawText(5, 200, StringC(L"below"), 9, 5); // anchor outside
        p.EndDraw();
    };
    void OnPaint() override { draw(*this); }
};

struct PlotPage : Page {
    Plot* plot = new Plot();
    PlotPage() {
        plot->SetRect(0, 0, 320, 116);
        AddLine(plot);
    }
};

class DrawCtrlTest : public ControlsTest {};

TEST_F(DrawCtrlTest, APaintRecordsPensLinesAndTextsInOrderClippedToTheControl) {
    auto* page = new PlotPage();
    show(page);
    const PLT::Canvas& canvas = page->plot->GetCanvas();
    EXPECT_EQ(canvas.width(), 320);
    EXPECT_EQ(canvas.height(), 116);
    EXPECT_THAT(canvas.describe(), ElementsAre("pen 1 0 4", "width 2", "line 10,20 30,40", "line 0,50 50,50",
                                               "line 310,0 319,18", "pen 0 1 0", "text 5,6 h9 \"5.0 cm\""));
    // Each line carries the pen and width it was drawn with.
    const auto lines = canvas.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].pen, (PLT::CanvasPen{GUI::COLOR_WHITE, GUI::COLOR_BLACK, GUI::PEN_DASHED}));
    EXPECT_EQ(lines[0].lineWidth, 2);
    EXPECT_EQ(page->plot->Describe(), "[drawing 320x116: 3 lines, 1 text]");
}

TEST_F(DrawCtrlTest, OnPaintRunsOnShowAndOnInvalidateWithUpdateNotOnOtherRepaints) {
    auto* page = new PlotPage();
    show(page);
    EXPECT_EQ(page->plot->GetPaintCount(), 1);
    EXPECT_EQ(PLT::Journal::calls("Callback::OnPaint").size(), 1u);

    // A repaint for the key bar alone leaves the drawing as it is.
    inHandler([&] { page->UpdateFunctionKeys(); });
    EXPECT_EQ(page->plot->GetPaintCount(), 1);

    // Invalidate then Update repaints inside the handler.
    int countInHandler = 0;
    inHandler([&] {
        page->Invalidate();
        page->Update();
        countInHandler = page->plot->GetPaintCount();
    });
    EXPECT_EQ(countInHandler, 2);
    EXPECT_EQ(page->plot->GetPaintCount(), 2);
}

TEST_F(DrawCtrlTest, DrawingCallsOutsideBeginAndEndAreIgnoredWithATrace) {
    auto* page = new PlotPage();
    page->plot->draw = [](Plot& p) {
        p.DrawLine(0, 0, 10, 10); // before BeginDraw
        p.BeginDraw();
        p.DrawLine(1, 1, 2, 2);
        p.EndDraw();
        p.SetPen(GUI::PenC(GUI::COLOR_RED));
        p.DrawText(1, 1, StringC(L"late"), 9, -1);
    };
    show(page);
    EXPECT_THAT(page->plot->GetCanvas().describe(), ElementsAre("line 1,1 2,2"));
    EXPECT_EQ(PLT::Trace::count("outside BeginDraw and EndDraw"), 3u);
}

TEST_F(DrawCtrlTest, ABadSizeOrWidthIsReportedAndChangesNothing) {
    Plot plot;
    plot.SetRect(0, 0, 100, 50);
    plot.SetRect(0, 0, -1, 50);
    EXPECT_EQ(plot.GetSize().width, 100);
    EXPECT_EQ(plot.GetSize().height, 50);
    ASSERT_EQ(PLT::Assertions::count(), 1u);

    plot.BeginDraw();
    plot.SetLineWidth(0);
    EXPECT_EQ(plot.GetLineWidth(), 1);
    plot.EndDraw();
    EXPECT_EQ(PLT::Assertions::count(), 2u);
}

TEST_F(DrawCtrlTest, AControlWithoutPixelsRecordsNothing) {
    auto* page = new PlotPage();
    page->plot->SetRect(0, 0, 0, 0);
    show(page);
    EXPECT_EQ(page->plot->GetCanvas().lineCount(), 0u);
    EXPECT_EQ(page->plot->GetCanvas().textCount(), 0u);
}

TEST(Canvas, ClipsEveryDirectionAndKeepsPointsInside) {
    PLT::Canvas canvas(100, 50);
    struct Case {
        int x1, y1, x2, y2;
        const char* kept; // nullptr: nothing kept
    };
    const Case cases[] = {
        {-50, 25, 150, 25, "line 0,25 99,25"}, // through both sides
        {50, -10, 50, 60, "line 50,0 50,49"},  // through top and bottom
        {5, 5, 5, 5, "line 5,5 5,5"},          // a point inside
        {-5, -5, -5, -5, nullptr},             // a point outside
        {-32768, -32768, 32767, 32767, "line 0,0 49,49"},
        {100, 0, 100, 49, nullptr}, // one past the last column
        {-20, 60, 120, 60, nullptr},
    };
    for (const Case& c : cases) {
        canvas.clear(100, 50);
        const bool kept = canvas.line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(kept, c.kept != nullptr) << c.x1 << "," << c.y1;
        if (c.kept) {
            EXPECT_THAT(canvas.describe(), ElementsAre(c.kept));
        }
    }
}

} // namespace
