// The map dialog and its graphics layers: layer order, the objects with their numbers and attributes, the
// view's paint, the text line below the map and the zoom keys.

#include "AblMapDialog.h"
#include "ControlsFixture.h"
#include "GuiEditString.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "PltScreenText.h"

#include <gmock/gmock.h>

using namespace gui_test;
using ::testing::ElementsAre;

namespace {

// The empty text means no label is wanted; the offsets are still stored with each object, as the
// GetDy check of -15 shows.
const ABL::LabelAttributeC kNoLabel(StringC(), 10, -15, 10);

// What a map page draws: layers 2, 1, 3 as the map pages add them, a text line below.
struct MapPage : ABL::MapDialogC {
    // The constructor argument is the layer's number, not its place. The place comes from the
    // order of the AddLayer calls in the constructor.
    ABL::GraphicsLayerC* theoretical = new ABL::GraphicsLayerC(1);
    ABL::GraphicsLayerC* measured = new ABL::GraphicsLayerC(2);
    ABL::GraphicsLayerC* cursor = new ABL::GraphicsLayerC(3);
    GUI::EditStringCtrlC* text = new GUI::EditStringCtrlC(0, 0, 320, 50);
    MapPage() : ABL::MapDialogC(0) {
        // Layer 2 goes in first, so GetLayer(0) gives number 2 and GetLayer(1) gives number 1.
        // Changing these calls changes the indexes and the layer text the tests expect.
        AddLayer(measured);
        AddLayer(theoretical);
        AddLayer(cursor);
        SetLayerOption(1);
        text->SetDisplaySetting(0);
        text->SetLineMode(GUI::LINE_DISPLAY_ONLY);
        AddTextLine(text);
    }
    // Draws a small tunnel profile: an axis point, the left wall from (-3, 0) up to (-3, 3), and a
    // clockwise arc of radius 3 to (3, 3). The ends of the arc are 6 apart, twice the radius, so
    // it is a half circle over the top. The measured point and the cursor share one position on
    // two layers. The last argument of each call is the object number by which the tests find the
    // object again.
    void drawProfile() {
        theoretical->AddGeometry(new GMP::Point3DC(0, 0, GMP::UNDEFINED_HEIGHT), ABL::PointAttributeC(177, 0),
                                 kNoLabel, 2, 100);
        theoretical->AddGeometry(new GMP::LineC(GMP::Point3DC(-3, 0), GMP::Point3DC(-3, 3)),
                                 ABL::LineAttributeC(0, -1, GUI::COLOR_BLUE, 3), kNoLabel, 2, 100000);
        theoretical->AddGeometry(new GMP::CircularArcC(GMP::Point3DC(-3, 3), GMP::Point3DC(3, 3), 3, true),
                                 ABL::LineAttributeC(0, -1, GUI::COLOR_BLUE, 3), kNoLabel, 2, 100001);
        measured->AddGeometry(new GMP::Point3DC(-3.1, 1), ABL::PointAttributeC(186, 0), kNoLabel, 2, 300000);
        cursor->AddGeometry(new GMP::Point3DC(-3.1, 1), ABL::PointAttributeC(182, 0), kNoLabel, 2, 101);
    }
};

// A map page that takes SHIFT F3 and SHIFT F4 for itself.
struct QuietMapPage : MapPage {
    // Counts both keys together. The overrides do not call the base class, so the zoom stays as it
    // was.
    int presses = 0;
    void OnShiftF3Pressed() override { ++presses; }
    void OnShiftF4Pressed() override { ++presses; }
};

// Returns the numbers in the order in which the objects were added to the layer, which lets a test
// check content and order at once.
std::vector<int> numbers(const ABL::GraphicsLayerC& layer) {
    std::vector<int> found;
    for (const ABL::MapObjectC& object : layer.GetObjects()) {
        found.push_back(object.objectNumber);
    }
    return found;
}

class MapDialogTest : public ControlsTest {};

TEST_F(MapDialogTest, LayersAreKeptInTheOrderAddedWithTheirObjects) {
    MapPage map;
    ASSERT_EQ(map.GetLayerCount(), 3);
    EXPECT_EQ(map.GetLayer(0)->GetNumber(), 2);
    EXPECT_EQ(map.GetLayer(1)->GetNumber(), 1);
    EXPECT_EQ(map.GetLayer(2)->GetNumber(), 3);
    // An index past the last layer gives null, not an assertion or the last layer.
    EXPECT_EQ(map.GetLayer(3), nullptr);
    EXPECT_EQ(map.GetLayerOption(), 1);

    map.drawProfile();
    EXPECT_THAT(numbers(*map.theoretical), ElementsAre(100, 100000, 100001));
    const ABL::MapObjectC& axis = map.theoretical->GetObjects()[0];
    // An object carries either a point or a line attribute, and this flag tells which: true for
    // the axis point, false for the arc.
    EXPECT_TRUE(axis.hasPointAttribute);
    EXPECT_EQ(axis.point.GetSymbol(), 177);
    EXPECT_EQ(axis.kind, 2);
    EXPECT_EQ(axis.label.GetDy(), -15);
    const ABL::MapObjectC& arc = map.theoretical->GetObjects()[2];
    EXPECT_FALSE(arc.hasPointAttribute);
    EXPECT_EQ(arc.line.GetColor(), GUI::COLOR_BLUE);
    EXPECT_EQ(arc.line.GetMode(), 3);
    EXPECT_EQ(arc.geometry->GetKind(), GMP::GeometryKind::Arc);
    // The "cw" comes from the true passed to the arc, and "kind 2" from the argument before the
    // object number.
    EXPECT_EQ(arc.Describe(), "100001 arc(-3, 3; 3, 3; r 3, cw) colour 4 kind 2");
    EXPECT_EQ(map.measured->FindObjects(300000).size(), 1u);
}

TEST_F(MapDialogTest, RemovingAllGeometriesEmptiesOneLayerOnly) {
    MapPage map;
    map.drawProfile();
    map.theoretical->RemoveAllGeometries();
    EXPECT_EQ(map.theoretical->GetObjectCount(), 0);
    EXPECT_EQ(map.measured->GetObjectCount(), 1);
    EXPECT_EQ(map.cursor->GetObjectCount(), 1);
}

TEST_F(MapDialogTest, ANullGeometryOrALayerOfAnotherMapIsRefused) {
    MapPage map;
    // The pointer type is spelled out because the geometry is null here. The refused call adds no
    // object and raises one of the three assertions counted below.
    EXPECT_FALSE(
        map.measured->AddGeometry(GMP::Ptr<GMP::GeometryC>(), ABL::PointAttributeC(183, 0), kNoLabel, 2, 1));
    // The map's constructor has already added this layer, so adding it once more is refused and
    // the count stays at 3.
    EXPECT_FALSE(map.AddLayer(map.measured));
    EXPECT_FALSE(map.AddLayer(nullptr));
    EXPECT_EQ(map.measured->GetObjectCount(), 0);
    EXPECT_EQ(map.GetLayerCount(), 3);
    EXPECT_EQ(PLT::Assertions::count(), 3u);
}

TEST_F(MapDialogTest, TheShownMapPaintsItsLayersAboveTheTextLine) {
    auto* map = new MapPage();
    map->drawProfile();
    map->text->SetText(StringC(L"Profile distance: 0.100 | Stationing: 12.000"));
    show(map);
    const PLT::Canvas& canvas = map->GetCanvas();
    EXPECT_EQ(canvas.width(), 320);
    EXPECT_EQ(canvas.height(), 150); // the client area less the 50-pixel text line
    EXPECT_GT(canvas.lineCount(), 10u);
    // Each pair is a layer number and its object count in the order added: layer 2 has one object,
    // layer 1 has three and layer 3 has one.
    EXPECT_THAT(driver().lines(), ElementsAre("[map 320x150, mode 2, layers 2:1 1:3 3:1]",
                                              "Profile distance: 0.100 | Stationing: 12.000"));
    // What the driver paints for the screen must match the map's own canvas.
    EXPECT_EQ(driver().paint().describe(), canvas.describe());
}

TEST_F(MapDialogTest, TheViewFitsTheLayersWithYUpAndTheAspectKept) {
    auto* map = new MapPage();
    map->measured->AddGeometry(new GMP::LineC(GMP::Point3DC(0, 0), GMP::Point3DC(10, 5)),
                               ABL::LineAttributeC(0, -1, GUI::COLOR_RED, 3), kNoLabel, 2, 200000);
    show(map);
    const auto lines = map->GetCanvas().lines();
    ASSERT_EQ(lines.size(), 1u);
    // 10 by 5 metres with 5 per cent margins in 320 by 150 pixels: the height fits, 150 / 5.5 pixels a metre.
    const double scale = 150 / 5.5;
    EXPECT_NEAR(lines[0].x2 - lines[0].x1, 10 * scale, 1.0);
    // Pixel rows count downwards, so the southern end of the line has the larger y.
    EXPECT_NEAR(lines[0].y1 - lines[0].y2, 5 * scale, 1.0); // north is up
    // The width is not used up, so the drawing is centred on column 160, half of 320.
    EXPECT_NEAR((lines[0].x1 + lines[0].x2) / 2.0, 160, 1.0);
    EXPECT_EQ(lines[0].pen.color1, GUI::COLOR_RED);
}

TEST_F(MapDialogTest, ShiftF3AndF4ZoomUnlessASubclassTakesThem) {
    auto* map = new MapPage();
    map->drawProfile();
    show(map);
    driver().press(GUI::KEY_F3, true);
    // Each press doubles or halves the zoom: from 1 to 2 here, then back to 1 and on to 0.5 with
    // the two presses of F4.
    EXPECT_EQ(map->GetZoom(), 2.0);
    driver().press(GUI::KEY_F4, true);
    driver().press(GUI::KEY_F4, true);
    EXPECT_EQ(map->GetZoom(), 0.5);
    // The labels run F1 to F6 and then the same keys with SHIFT, so index 8 is SHIFT F3.
    EXPECT_EQ(driver().keyLabels()[8], "ZOOM+");
}

TEST_F(MapDialogTest, ASubclassReplacesTheZoomKeys) {
    auto* map = new QuietMapPage();
    show(map);
    driver().press(GUI::KEY_F3, true);
    driver().press(GUI::KEY_F4, true);
    EXPECT_EQ(map->presses, 2);
    EXPECT_EQ(map->GetZoom(), 1.0);
}

TEST_F(MapDialogTest, TheDisplayModeAndTheViewUpdateAreJournalled) {
    auto* map = new MapPage();
    show(map);
    // Taken after show(), so that entries made while the map is first shown do not count.
    const auto mark = PLT::Journal::mark();
    inHandler([&] {
        map->SetDisplayMode(1);
        map->Redraw();
        map->UpdateView(1);
    });
    EXPECT_THAT(steps(mark, "MapDialogC"),
                ElementsAre("MapDialogC::SetDisplayMode(MapPage, 1)", "MapDialogC::Redraw(MapPage)",
                            "MapDialogC::UpdateView(MapPage, 1)"));
    EXPECT_EQ(map->GetDisplayMode(), 1);
}

} // namespace
