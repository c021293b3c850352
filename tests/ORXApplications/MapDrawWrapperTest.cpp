// The map page (CMapDlgBase) and its draw wrapper on a page of a test owner: the layers in their order,
// the object numbers, symbols and colours of each kind, degenerate lines, the rotation by the transverse
// slope, the cursor, marks and disks, drawing before the wrapper is attached, and the page's keys.

#include "EvaluationTestSupport.h"

#include "ORX_MapDlgBase.h"
#include "ORX_MapDrawWrapper.h"

#include "GuiEditString.h"
#include "HalAssert.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using ORXApplications::CMapDlgBase;
using ORXApplications::CMapDrawWrapper;
using testing::ElementsAre;
using testing::IsEmpty;

namespace app_test {
namespace {

// Draws through the wrapper onto a map page of a running test owner and reads the result back from
// the object lists of the layers. A test normally begins with `attached`, which shows the page and
// ties the wrapper to it; drawing calls then add objects to the theoretical, measured or cursor
// layer, with a number made from a base for the kind plus the index passed in. Two things carry
// over from one drawing to the next: the transverse slope and the geometries the layers held
// before they were cleared. The tests vary both.
constexpr double kEpsilon = 1.1920928955078125e-07;

// This cast and the two below are unchecked. Use them only on an object known to hold that
// geometry; `GetKind` on the geometry tells which one it is.
const GMP::Point3DC& pointOf(const ABL::MapObjectC& object) {
    return static_cast<const GMP::Point3DC&>(*object.geometry);
}
const GMP::LineC& lineOf(const ABL::MapObjectC& object) {
    return static_cast<const GMP::LineC&>(*object.geometry);
}
const GMP::CircularArcC& arcOf(const ABL::MapObjectC& object) {
    return static_cast<const GMP::CircularArcC&>(*object.geometry);
}

class MapDrawWrapperTest : public EvaluationTest {
protected:
    // The owner must be running before `showMap` can add a page to it.
    void SetUp() override {
        EvaluationTest::SetUp();
        startWithOwner();
    }
    // Makes a new page on each call and adds it under page id 7, so a test calls it once. The
    // tests never delete the page themselves.
    CMapDlgBase* showMap() {
        auto* map = new CMapDlgBase();
        inHandler([&] {
            owner()->AddPage(7, map);
            owner()->ShowPage(7);
        });
        return map;
    }
    // Returns the fixture's own wrapper and sets `m_map`, which is null until then. Tests that
    // read `m_map` have to call this first.
    CMapDrawWrapper& attached() {
        m_map = showMap();
        m_wrapper.attachToDialog(m_map);
        return m_wrapper;
    }

    CMapDlgBase* m_map = nullptr;
    CMapDrawWrapper m_wrapper;
};

// A layer's number is not its position: the measured layer is number 2 at position 0, the
// theoretical one number 1 at position 1, the cursor number 3 at position 2. The wrapper's getters
// are the way to a layer that does not depend on this order.
TEST_F(MapDrawWrapperTest, AttachingAddsTheLayersTwoOneThreeAndATextLineBelowTheMap) {
    CMapDrawWrapper& wrapper = attached();
    ASSERT_EQ(m_map->GetLayerCount(), 3);
    EXPECT_EQ(m_map->GetLayer(0)->GetNumber(), 2);
    EXPECT_EQ(m_map->GetLayer(1)->GetNumber(), 1);
    EXPECT_EQ(m_map->GetLayer(2)->GetNumber(), 3);
    EXPECT_EQ(wrapper.getTheoreticalLayer(), m_map->GetLayer(1));
    EXPECT_EQ(wrapper.getMeasuredLayer(), m_map->GetLayer(0));
    EXPECT_EQ(wrapper.getCursorLayer(), m_map->GetLayer(2));
    EXPECT_EQ(m_map->GetLayerOption(), 1);
    ASSERT_NE(wrapper.getTextLine(), nullptr);
    EXPECT_TRUE(m_map->HasLine(wrapper.getTextLine()));
    EXPECT_EQ(wrapper.getTextLine()->GetLineMode(), GUI::LINE_DISPLAY_ONLY);

    // Attaching again to the same page adds no second set of layers; an empty text changes nothing.
    wrapper.attachToDialog(m_map);
    EXPECT_EQ(m_map->GetLayerCount(), 3);
    wrapper.setInfoText(StringC(L"a | b"));
    wrapper.setInfoText(StringC());
    EXPECT_EQ(utf8(wrapper.getTextLine()->GetText()), "a | b");
}

// Theoretical lines and arcs share the range from 100000, so their indices must differ from each
// other. Segments and marked points share 200000, polyline points and plain measured points
// 300000. Index 4 can therefore serve a segment (200004) and its polyline point (300004) at once,
// but not a segment and a marked point.
TEST_F(MapDrawWrapperTest, EachKindGoesToItsLayerWithItsNumberSymbolAndColour) {
    CMapDrawWrapper& wrapper = attached();
    wrapper.drawTheoreticalPoint();
    wrapper.drawTheoreticalLine(-1.0, 3.0, 1.0, 3.0, 0);
    wrapper.drawTheoreticalArc(0.0, 3.0, 3.0, 0.0, 3.0, 1);
    // The sign of the radius carries only the direction. With -3.0 the arc turns anticlockwise and
    // is stored with radius 3.0.
    wrapper.drawTheoreticalArc(3.0, 0.0, 0.0, 3.0, -3.0, 2);
    wrapper.drawMeasuredSegment(0.0, 3.1, 1.0, 3.0, 4);
    wrapper.drawPolylinePoint(0.0, 3.1, 4);
    wrapper.drawMeasuredPoint(1.0, 3.0, 5);
    // With false the point is drawn alone, which keeps the layer at four objects. True would add
    // the mark as a further object.
    wrapper.drawMeasuredPointMarked(2.0, 2.5, 6, false);

    const auto& theoretical = wrapper.getTheoreticalLayer()->GetObjects();
    ASSERT_EQ(theoretical.size(), 4u);
    EXPECT_EQ(theoretical[0].objectNumber, 100);
    EXPECT_EQ(theoretical[0].point.GetSymbol(), 177);
    EXPECT_EQ(theoretical[1].objectNumber, 100000);
    EXPECT_EQ(theoretical[1].line.GetColor(), ABL::MAP_COLOR_THEORETICAL);
    EXPECT_EQ(theoretical[2].objectNumber, 100001);
    EXPECT_TRUE(arcOf(theoretical[2]).IsClockwise()) << "a positive radius turns clockwise";
    EXPECT_EQ(arcOf(theoretical[2]).GetRadius(), 3.0);
    EXPECT_EQ(theoretical[3].objectNumber, 100002);
    EXPECT_FALSE(arcOf(theoretical[3]).IsClockwise());
    EXPECT_EQ(arcOf(theoretical[3]).GetRadius(), 3.0);
    for (const ABL::MapObjectC& object : theoretical) {
        EXPECT_EQ(object.kind, 2);
        EXPECT_TRUE(object.label.GetText().IsEmpty());
        EXPECT_EQ(object.label.GetDy(), -15);
    }

    const auto& measured = wrapper.getMeasuredLayer()->GetObjects();
    ASSERT_EQ(measured.size(), 4u);
    EXPECT_EQ(measured[0].objectNumber, 200004);
    EXPECT_EQ(measured[0].line.GetColor(), ABL::MAP_COLOR_SEGMENT);
    EXPECT_EQ(measured[1].objectNumber, 300004);
    EXPECT_EQ(measured[1].point.GetSymbol(), 183);
    EXPECT_EQ(measured[2].objectNumber, 300005);
    EXPECT_EQ(measured[2].point.GetSymbol(), 186);
    EXPECT_EQ(measured[3].objectNumber, 200006);
    EXPECT_EQ(measured[3].point.GetSymbol(), 183);
    EXPECT_FALSE(pointOf(measured[3]).HasHeight());
}

// A line is left out only if both differences are within the bound, and a difference equal to the
// bound still counts as coinciding. One coordinate beyond it is enough for drawing, whatever its
// sign.
TEST_F(MapDrawWrapperTest, LinesWhoseEndsCoincideWithinTheBoundAreNotDrawn) {
    CMapDrawWrapper& wrapper = attached();
    struct Case {
        double dx, dy;
        bool drawn;
    };
    // The bound is a power of two, so adding it to 1.0 or 2.0 is exact in double precision and the
    // second case meets the limit without rounding to either side.
    const Case cases[] = {{0.0, 0.0, false},
                          {kEpsilon, -kEpsilon, false},
                          {2 * kEpsilon, 0.0, true},
                          {0.0, -2 * kEpsilon, true},
                          {1.0, 0.0, true}};
    int index = 0;
    for (const Case& c : cases) {
        wrapper.drawTheoreticalLine(1.0, 2.0, 1.0 + c.dx, 2.0 + c.dy, index);
        wrapper.drawTheoreticalArc(1.0, 2.0, 1.0 + c.dx, 2.0 + c.dy, 3.0, index + 50);
        wrapper.drawMeasuredSegment(1.0, 2.0, 1.0 + c.dx, 2.0 + c.dy, index);
        EXPECT_EQ(hasObject(wrapper.getTheoreticalLayer(), 100000 + index), c.drawn) << c.dx << ", " << c.dy;
        EXPECT_EQ(hasObject(wrapper.getTheoreticalLayer(), 100050 + index), c.drawn) << c.dx << ", " << c.dy;
        EXPECT_EQ(hasObject(wrapper.getMeasuredLayer(), 200000 + index), c.drawn) << c.dx << ", " << c.dy;
        ++index;
    }
}

// A slope of 100 percent is 45 degrees, and a positive slope turns clockwise. The point (1, 0)
// then goes to about (0.707, -0.707), and the line start (0, 2) to about (1.414, 1.414).
TEST_F(MapDrawWrapperTest, TheTransverseSlopeTurnsEveryPointAboutTheAxis) {
    CMapDrawWrapper& wrapper = attached();
    struct Case {
        double slopePercent, angle; // the turn, anticlockwise
    };
    for (const Case& c : {Case{0.0, 0.0}, Case{100.0, -kPi / 4}, Case{-100.0, kPi / 4}}) {
        // Clearing first makes element 0 of each layer the object drawn under the slope of this
        // case.
        wrapper.clearTheoreticalLayer();
        wrapper.clearMeasuredLayer();
        wrapper.setTransverseSlope(c.slopePercent);
        wrapper.drawMeasuredPoint(1.0, 0.0, 1);
        wrapper.drawTheoreticalLine(0.0, 2.0, 2.0, 0.0, 0);
        wrapper.drawTheoreticalArc(0.0, 3.0, 3.0, 0.0, 3.0, 1);
        // The expected values follow from x' = x cos - y sin and y' = x sin + y cos, with the zero
        // coordinates left out.
        const double cs = std::cos(c.angle), sn = std::sin(c.angle);
        const auto& point = pointOf(wrapper.getMeasuredLayer()->GetObjects()[0]);
        EXPECT_NEAR(point.GetX(), cs, 1e-12) << c.slopePercent;
        EXPECT_NEAR(point.GetY(), sn, 1e-12) << c.slopePercent;
        const auto& line = lineOf(wrapper.getTheoreticalLayer()->GetObjects()[0]);
        EXPECT_NEAR(line.GetStart().GetX(), -2.0 * sn, 1e-12) << c.slopePercent;
        EXPECT_NEAR(line.GetStart().GetY(), 2.0 * cs, 1e-12) << c.slopePercent;
        EXPECT_NEAR(line.GetEnd().GetX(), 2.0 * cs, 1e-12) << c.slopePercent;
        const auto& arc = arcOf(wrapper.getTheoreticalLayer()->GetObjects()[1]);
        EXPECT_NEAR(arc.GetEnd().GetY(), 3.0 * sn, 1e-12) << c.slopePercent;
    }
}

// The layers are drawn anew after every measured point, most objects where they were: a redraw takes over
// the geometry of an object drawn again exactly as before, and only that.
TEST_F(MapDrawWrapperTest, ARedrawSharesOnlyTheGeometriesOfObjectsDrawnAgainUnchanged) {
    CMapDrawWrapper& wrapper = attached();
    // Clears both layers, draws, and tells for each object whether its geometry is the very object
    // that stood at the same position before. Theoretical objects come first, then measured ones.
    // The old pointers are compared but never followed, as the clearing may have ended what they
    // point to.
    const auto redraw = [&](const std::function<void()>& draw) {
        std::vector<const GMP::GeometryC*> before;
        for (const ABL::GraphicsLayerC* layer : {wrapper.getTheoreticalLayer(), wrapper.getMeasuredLayer()}) {
            for (const ABL::MapObjectC& object : layer->GetObjects()) {
                before.push_back(object.geometry.Get());
            }
        }
        wrapper.clearTheoreticalLayer();
        wrapper.clearMeasuredLayer();
        draw();
        std::vector<bool> shared;
        std::size_t position = 0;
        for (const ABL::GraphicsLayerC* layer : {wrapper.getTheoreticalLayer(), wrapper.getMeasuredLayer()}) {
            for (const ABL::MapObjectC& object : layer->GetObjects()) {
                // A position past the end of the earlier list counts as not shared. With six
                // objects before and seven now, the last one has nothing to be compared with.
                shared.push_back(position < before.size() && object.geometry.Get() == before[position]);
                ++position;
            }
        }
        return shared;
    };
    // Gives six objects, positions 0 to 2 on the theoretical and 3 to 5 on the measured layer; the
    // expected lists below follow this order.
    const auto first = [&] {
        wrapper.drawTheoreticalPoint();
        wrapper.drawTheoreticalLine(-1.0, 3.0, 1.0, 3.0, 0);
        wrapper.drawTheoreticalArc(0.0, 3.0, 3.0, 0.0, 3.0, 1);
        wrapper.drawMeasuredPoint(-0.0, 1.0, 0);
        wrapper.drawMeasuredPoint(2.0, 1.0, 1);
        wrapper.drawMeasuredPointMarked(3.0, 1.0, 2, false);
    };
    // Only fills the layers. The result is dropped, since nothing was drawn before.
    redraw(first);

    // The same drawing with the newest point drawn plainly and one more point: all but that one shared.
    EXPECT_THAT(redraw([&] {
                    first();
                    wrapper.drawMeasuredPoint(4.0, 1.0, 3);
                }),
                ElementsAre(true, true, true, true, true, true, false));
    // Each object changed in one value (a zero's sign, a point becoming a segment): none shared.
    EXPECT_THAT(redraw([&] {
                    wrapper.drawTheoreticalPoint();
                    wrapper.drawTheoreticalLine(-1.0, 3.0, 1.0, 2.5, 0);
                    wrapper.drawTheoreticalArc(0.0, 3.0, 3.0, 0.0, 4.0, 1);
                    // Zero and minus zero are equal under ==, so a plain comparison with the
                    // earlier -0.0 would keep the old geometry. The reuse has to tell the two
                    // apart.
                    wrapper.drawMeasuredPoint(0.0, 1.0, 0);
                    wrapper.drawMeasuredPoint(2.0, 1.5, 1);
                    // The segment gets number 200002, the same as the marked point it replaces.
                    // The number alone therefore cannot decide whether a geometry may be taken
                    // over.
                    wrapper.drawMeasuredSegment(3.0, 1.0, 4.0, 1.0, 2);
                }),
                ElementsAre(true, false, false, false, false, false));
    // Not being shared is only half of it: the objects must also carry the new values, such as the
    // line's end at 2.5 instead of 3.0.
    const auto& theoretical = wrapper.getTheoreticalLayer()->GetObjects();
    EXPECT_EQ(lineOf(theoretical[1]).GetEnd().GetY(), 2.5);
    EXPECT_EQ(arcOf(theoretical[2]).GetRadius(), 4.0);
    const auto& measured = wrapper.getMeasuredLayer()->GetObjects();
    EXPECT_FALSE(std::signbit(pointOf(measured[0]).GetX()));
    EXPECT_EQ(pointOf(measured[1]).GetY(), 1.5);
    EXPECT_EQ(measured[2].geometry->GetKind(), GMP::GeometryKind::Line);

    // A new transverse slope turns everything but the axis point at the origin.
    redraw(first);
    wrapper.setTransverseSlope(100.0);
    EXPECT_THAT(redraw(first), ElementsAre(true, false, false, false, false, false));
    const double half = std::sqrt(0.5);
    // The point (2, 1) turned by 45 degrees clockwise: x is (2 + 1) and y is (1 - 2), each times
    // the square root of one half.
    EXPECT_NEAR(pointOf(wrapper.getMeasuredLayer()->GetObjects()[1]).GetX(), 3.0 * half, 1e-12);
    EXPECT_NEAR(pointOf(wrapper.getMeasuredLayer()->GetObjects()[1]).GetY(), -half, 1e-12);
}

TEST_F(MapDrawWrapperTest, CursorMarksAndDisks) {
    CMapDrawWrapper& wrapper = attached();
    wrapper.drawCursor(1.0, 2.0);
    // A second cursor replaces the first. The layer holds one object under the fixed number 101,
    // at the newer position.
    wrapper.drawCursor(-1.0, 2.5);
    const auto& cursor = wrapper.getCursorLayer()->GetObjects();
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].objectNumber, 101);
    EXPECT_EQ(cursor[0].point.GetSymbol(), 182);
    EXPECT_EQ(pointOf(cursor[0]).GetX(), -1.0);

    wrapper.drawMeasuredPointMarked(1.0, 2.0, 7, true);
    // The mark follows its point and always has number 102, whatever index the point was given.
    EXPECT_THAT(objectNumbers(wrapper.getMeasuredLayer()), ElementsAre(200007, 102));
    const auto& marked = wrapper.getMeasuredLayer()->GetObjects();
    EXPECT_EQ(marked[1].point.GetSymbol(), 450);
    EXPECT_EQ(pointOf(marked[1]).GetX(), 1.0);
    EXPECT_EQ(pointOf(marked[1]).GetY(), 2.0);

    wrapper.clearMeasuredLayer();
    wrapper.drawMeasuredDisk(1.0, 2.0, 0.05, 8);
    EXPECT_THAT(objectNumbers(wrapper.getMeasuredLayer()), ElementsAre(201, 202, 203, 204, 200008));
    const auto& disk = wrapper.getMeasuredLayer()->GetObjects();
    // Left, top, right, bottom and left again. The fifth entry repeats the first so that the last
    // quarter can look up its end at `quarter + 1`. Going from left over the top to the right is
    // what makes the arcs clockwise.
    const double corners[5][2] = {{0.95, 2.0}, {1.0, 2.05}, {1.05, 2.0}, {1.0, 1.95}, {0.95, 2.0}};
    for (int quarter = 0; quarter < 4; ++quarter) {
        const GMP::CircularArcC& arc = arcOf(disk[static_cast<std::size_t>(quarter)]);
        EXPECT_EQ(disk[static_cast<std::size_t>(quarter)].line.GetColor(), ABL::MAP_COLOR_DISK);
        EXPECT_TRUE(arc.IsClockwise());
        EXPECT_EQ(arc.GetRadius(), 0.05);
        EXPECT_NEAR(arc.GetStart().GetX(), corners[quarter][0], 1e-12);
        EXPECT_NEAR(arc.GetStart().GetY(), corners[quarter][1], 1e-12);
        EXPECT_NEAR(arc.GetEnd().GetX(), corners[quarter + 1][0], 1e-12);
        EXPECT_NEAR(arc.GetEnd().GetY(), corners[quarter + 1][1], 1e-12);
    }
    // The centre comes after the four quarters and is numbered like a marked point, 200000 plus
    // the index.
    EXPECT_EQ(disk[4].point.GetSymbol(), 183);

    // A radius not above 0 is reported and the disk drawn all the same.
    wrapper.drawMeasuredDisk(1.0, 2.0, 0.0, 9);
    EXPECT_EQ(assertionsOf("diskRadius > 0.0"), 1u);
    EXPECT_TRUE(hasObject(wrapper.getMeasuredLayer(), 200009));
}

// Each drawing call tests its layer first, reports the missing one by its member name and returns,
// so a call too early is noticed but does not crash.
TEST_F(MapDrawWrapperTest, BeforeAttachingEveryDrawingReportsItsLayerAndDrawsNothing) {
    CMapDrawWrapper wrapper;
    struct Case {
        const char* layer;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"m_thProfLayer", [&] { wrapper.drawTheoreticalPoint(); }},
        {"m_thProfLayer", [&] { wrapper.drawTheoreticalLine(0, 0, 1, 1, 0); }},
        {"m_thProfLayer", [&] { wrapper.drawTheoreticalArc(0, 3, 3, 0, 3, 0); }},
        {"m_measProfLayer", [&] { wrapper.drawMeasuredSegment(0, 0, 1, 1, 0); }},
        {"m_measProfLayer", [&] { wrapper.drawPolylinePoint(0, 0, 0); }},
        {"m_measProfLayer", [&] { wrapper.drawMeasuredPoint(0, 0, 0); }},
        {"m_measProfLayer", [&] { wrapper.drawMeasuredPointMarked(0, 0, 0, true); }},
        {"m_measProfLayer", [&] { wrapper.drawMeasuredDisk(0, 0, 0.05, 0); }},
        {"m_cursorLayer", [&] { wrapper.drawCursor(0, 0); }},
    };
    for (const Case& c : cases) {
        PLT::Assertions::clear();
        c.draw();
        // One report even for the disk and for the marked point, which draw several objects when
        // attached: the layer is tested once for the whole call.
        ASSERT_EQ(PLT::Assertions::all().size(), 1u) << c.layer;
        EXPECT_EQ(PLT::Assertions::all()[0].expression, c.layer);
        EXPECT_EQ(PLT::Assertions::all()[0].source, "ORX_MapDrawWrapper");
    }
    // The rest needs no layer and does nothing without a page.
    wrapper.clearTheoreticalLayer();
    wrapper.clearMeasuredLayer();
    wrapper.setInfoText(StringC(L"x"));
    wrapper.refresh();
    wrapper.updateMapView();
    wrapper.setMapMode(true);

    // Attached afterwards, the page holds nothing of the calls before.
    CMapDlgBase* map = showMap();
    wrapper.attachToDialog(map);
    // Goes over every layer of the page, so a drawing remembered from before the attaching would
    // show up wherever it landed.
    for (int position = 0; position < map->GetLayerCount(); ++position) {
        EXPECT_THAT(objectNumbers(map->GetLayer(position)), IsEmpty());
    }
    // Detached, it forgets the page again.
    wrapper.detachFromDialog();
    // Drops what has been reported so far, so that the count below covers the cursor call alone.
    PLT::Assertions::clear();
    wrapper.drawCursor(0, 0);
    EXPECT_EQ(assertionsOf("m_cursorLayer"), 1u);
}

TEST_F(MapDrawWrapperTest, TheMapPageSendsF6AndShiftF2AndKeepsShiftF3AndF4FromZooming) {
    CMapDlgBase* map = showMap();
    struct Listener : OBS::CommandC {
        std::vector<int> commands;
        void on(int command, int) { commands.push_back(command); }
    } listener;
    // Declared after the listener it points to, so it is destroyed before it.
    OBS::ObserverC<Listener> observer(&listener, &Listener::on);
    map->getSubject()->Attach(&observer);
    for (const int key : {5, 7, 8, 9}) {
        map->SetFunctionKey(key, GUI::FunctionKeyC(StringC(L"k"), true));
    }
    driver().press(GUI::KEY_F6);
    driver().press(GUI::KEY_F2, true);
    driver().press(GUI::KEY_F3, true);
    driver().press(GUI::KEY_F4, true);
    // Four presses give two commands, 5005 for F6 and 5006 for shifted F2. The other two give none
    // and leave the zoom at 1.0, so they are swallowed rather than passed on.
    EXPECT_THAT(listener.commands, ElementsAre(5005, 5006));
    EXPECT_EQ(map->GetZoom(), 1.0);
}

} // namespace
} // namespace app_test
