/*
 * Shows layers of map objects in a dialog, scaled so that all outlines fit the view at zoom 1. The
 * dialog owns its layers, while a view control, added as a dialog line, does the drawing; dialog
 * and view point at each other, and whichever goes first clears the other's pointer. Adding a
 * layer or changing the mode or zoom only invalidates the view. The fit is worked out afresh when
 * the view paints, and the objects are then drawn layer by layer.
 */
#include "AblMapDialog.h"

#include "../../gui/source/GuiLineSupport.h"
#include "GuiDrawCtrl.h"
#include "GuiEditString.h"
#include "HalAssert.h"
#include "PltEventQueue.h"
#include "PltJournal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ABL {
namespace {

constexpr const char* kSource = "ABL_MapDialog";
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 200;
constexpr double kMinZoom = 1.0 / 64.0;
constexpr double kMaxZoom = 64.0;
constexpr double kMargin = 0.05;    // of the extent, on each side
constexpr double kMinExtent = 2.0;  // metres shown around a single point or an empty map
constexpr double kFarPixel = 30000; // screen positions beyond are pulled in before drawing

// Bounding box that starts inside out, so the first finite point sets all four sides. Points with
// a NaN or infinite coordinate are passed over; a single one could otherwise spoil the scale of
// the whole map.
struct Extent {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void take(const GMP::PlanPointC& p) {
        if (std::isfinite(p.x) && std::isfinite(p.y)) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // Testing x is enough, because take sets both axes together.
    bool empty() const { return !(minX <= maxX); }
};

// World to view pixels: y up in the world, down on the screen.
struct Mapping {
    double centreX = 0.0;
    double centreY = 0.0;
    double scale = 1.0; // pixels per metre
    double originX = 0.0;
    double originY = 0.0;

    // With originX 160, centreX 1000 and scale 10, world x 1005 becomes pixel 210. For y the
    // offset is subtracted: with originY 100 and centreY 500, world y 505 becomes pixel 50, nearer
    // the top.
    int x(double wx) const { return pixel(originX + (wx - centreX) * scale); }
    int y(double wy) const { return pixel(originY - (wy - centreY) * scale); }
    // The clamp has to come before the rounding: a position far outside the view at high zoom
    // might not fit an int.
    static int pixel(double v) { return static_cast<int>(std::lround(std::clamp(v, -kFarPixel, kFarPixel))); }
};

} // namespace

// The map view: the first line of every map dialog, drawing its layers.
class MapViewC : public GUI::DrawCtrlC {
public:
    explicit MapViewC(MapDialogC* map) : m_map(map) {}
    ~MapViewC() override {
        // Leaves the dialog with a null view, which LayerChanged and GetCanvas check for.
        if (m_map) {
            m_map->m_view = nullptr;
        }
    }
    // Called from the dialog's destructor. Afterwards the view draws no objects, and its own
    // destructor leaves the dialog alone.
    void Detach() { m_map = nullptr; }

    void Paint() override {
        // The map takes the client area that its text lines leave.
        if (GUI::BaseDialogC* dialog = GetDialog()) {
            // The height is recalculated at each paint, so text lines added later are allowed for.
            // Two text lines of 20 pixels leave 200 - 40 = 160 for the map; if the lines need more
            // than 200, the height stops at 0.
            int height = kClientHeight;
            for (int i = 0; i < dialog->GetLineCount(); ++i) {
                if (auto* text = dynamic_cast<GUI::EditStringCtrlC*>(dialog->GetLine(i))) {
                    height -= text->GetRect().height;
                }
            }
            height = std::max(height, 0);
            if (height != GetRect().height || GetRect().width != kClientWidth) {
                GUI::detail::QuietJournal quiet;
                SetRect(0, 0, kClientWidth, height);
            }
        }
        GUI::DrawCtrlC::Paint();
    }

    void OnPaint() override {
        if (!m_map) {
            return;
        }
        // Needs the outlines of all layers, so it must be complete before the first object is
        // drawn.
        const Mapping mapping = Fit();
        BeginDraw();
        // Forgets the pen of the previous paint, so the first object sets its pen again.
        m_penSet = false;
        for (const GraphicsLayerC* layer : m_map->m_layers) {
            for (const MapObjectC& object : layer->GetObjects()) {
                DrawObject(object, mapping);
            }
        }
        EndDraw();
    }

    // Gives a text such as "[map 320x160, mode 0, zoom 2, layers 1:12 3:4]", where each layer
    // shows its number and object count. A zoom of exactly 1 is left out, and a detached view
    // gives its size only.
    std::string Describe() const override {
        std::string text = "[map " + std::to_string(GetRect().width) + "x" + std::to_string(GetRect().height);
        if (!m_map) {
            return text + "]";
        }
        text += ", mode " + std::to_string(m_map->m_displayMode);
        if (m_map->m_zoom != 1.0) {
            char zoom[32];
            std::snprintf(zoom, sizeof zoom, ", zoom %g", m_map->m_zoom);
            text += zoom;
        }
        text += ", layers";
        if (m_map->m_layers.empty()) {
            text += " none";
        }
        for (const GraphicsLayerC* layer : m_map->m_layers) {
            text += " " + std::to_string(layer->GetNumber()) + ":" + std::to_string(layer->GetObjectCount());
        }
        return text + "]";
    }

protected:
    bool JournalsPaint() const override { return false; }

private:
    // Centres the bounding box in the view and picks the scale. An extent of 100 by 50 m grows to
    // 110 by 55 with the margins; in a view of 320 by 200 the ratios are about 2.91 and 3.64
    // pixels per metre, so 2.91 is used at zoom 1.
    Mapping Fit() const {
        Extent extent;
        for (const GraphicsLayerC* layer : m_map->m_layers) {
            for (const MapObjectC& object : layer->GetObjects()) {
                for (const GMP::PlanPointC& p : object.geometry->Outline()) {
                    extent.take(p);
                }
            }
        }
        Mapping mapping;
        const double width = GetRect().width;
        const double height = GetRect().height;
        mapping.originX = width / 2.0;
        mapping.originY = height / 2.0;
        // An empty map keeps these spans and the centre 0, 0. In a view of 320 by 200 that gives
        // the smaller of 160 and 100, so 100 pixels per metre.
        double spanX = kMinExtent;
        double spanY = kMinExtent;
        if (!extent.empty()) {
            mapping.centreX = (extent.minX + extent.maxX) / 2.0;
            mapping.centreY = (extent.minY + extent.maxY) / 2.0;
            // The lower limit avoids a division by zero for a line lying exactly along one axis. A
            // level line of 10 m has spans 11 and 1e-9, so the width alone decides: 320 / 11,
            // about 29 pixels per metre.
            spanX = std::max((extent.maxX - extent.minX) * (1.0 + 2.0 * kMargin), 1e-9);
            spanY = std::max((extent.maxY - extent.minY) * (1.0 + 2.0 * kMargin), 1e-9);
            // When all points coincide, both spans would be 1e-9 and the scale enormous, so the
            // fixed extent is used instead.
            if (extent.maxX - extent.minX <= 0.0 && extent.maxY - extent.minY <= 0.0) {
                spanX = spanY = kMinExtent;
            }
        }
        // The same scale both ways (aspect kept): the smaller one, so that both extents fit.
        double scale = std::min(width / spanX, height / spanY) * m_map->m_zoom;
        // A view height of 0, which Paint can set when text lines fill the dialog, gives scale 0
        // and ends up here as 1.
        mapping.scale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
        return mapping;
    }

    void Pen(int color, int setting) {
        const PLT::CanvasPen pen{color, GUI::COLOR_WHITE, setting};
        // SetPen is called only on a change. m_penSet is needed as well, because m_pen says
        // nothing about the canvas until the first SetPen of a paint.
        if (!m_penSet || !(pen == m_pen)) {
            SetPen(GUI::PenC(color, GUI::COLOR_WHITE, setting));
            m_pen = pen;
            m_penSet = true;
        }
    }

    void Width(int width) {
        // Widths of 0 or less are drawn as 1.
        const int w = std::max(width, 1);
        if (w != GetLineWidth()) {
            SetLineWidth(w);
        }
    }

    void Segment(int x1, int y1, int x2, int y2) {
        // The narrowing keeps the values: Mapping limits positions to 30000 either way and the
        // symbols add at most 5, within the 16-bit limit of 32767.
        DrawLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                 static_cast<std::int16_t>(y2));
    }

    // A point symbol around x, y.
    void Symbol(int symbol, int x, int y) {
        switch (symbol) {
            case 182: // cross
                Segment(x - 4, y, x + 4, y);
                Segment(x, y - 4, x, y + 4);
                break;
            case 183: // small filled square
                for (int dy = -1; dy <= 1; ++dy) {
                    Segment(x - 1, y + dy, x + 1, y + dy);
                }
                break;
            case 186: // dot
                Segment(x, y, x, y);
                break;
            case 177: // diamond
                Segment(x - 3, y, x, y - 3);
                Segment(x, y - 3, x + 3, y);
                Segment(x + 3, y, x, y + 3);
                Segment(x, y + 3, x - 3, y);
                break;
            case 450: // ring
                Segment(x - 2, y - 5, x + 2, y - 5);
                Segment(x + 2, y - 5, x + 5, y - 2);
                Segment(x + 5, y - 2, x + 5, y + 2);
                Segment(x + 5, y + 2, x + 2, y + 5);
                Segment(x + 2, y + 5, x - 2, y + 5);
                Segment(x - 2, y + 5, x - 5, y + 2);
                Segment(x - 5, y + 2, x - 5, y - 2);
                Segment(x - 5, y - 2, x - 2, y - 5);
                break;
            // Also used for symbol 0, which DrawObject passes for a point without a point
            // attribute.
            default: // small square outline
                Segment(x - 2, y - 2, x + 2, y - 2);
                Segment(x + 2, y - 2, x + 2, y + 2);
                Segment(x + 2, y + 2, x - 2, y + 2);
                Segment(x - 2, y + 2, x - 2, y - 2);
                break;
        }
    }

    void DrawObject(const MapObjectC& object, const Mapping& mapping) {
        const std::vector<GMP::PlanPointC> outline = object.geometry->Outline();
        // The point symbol and the label are both placed at outline[0], so an empty outline must
        // stop here.
        if (outline.empty()) {
            return;
        }
        const bool point = object.geometry->GetKind() == GMP::GeometryKind::Point;
        if (point) {
            // A point without its own attribute takes the colour of the line attribute.
            Pen(object.hasPointAttribute ? object.point.GetColor() : object.line.GetColor(), GUI::PEN_SOLID);
            Width(1);
            Symbol(object.hasPointAttribute ? object.point.GetSymbol() : 0, mapping.x(outline[0].x),
                   mapping.y(outline[0].y));
        } else {
            const LineAttributeC& line = object.line;
            // Styles other than dashed are drawn solid.
            Pen(line.GetColor(), line.GetStyle() == GUI::PEN_DASHED ? GUI::PEN_DASHED : GUI::PEN_SOLID);
            Width(line.GetWidth());
            // An outline of n points gives n - 1 segments and is not closed here, so a closed
            // shape has to repeat its first point. A single point draws no segment but can still
            // carry a label.
            for (std::size_t i = 1; i < outline.size(); ++i) {
                Segment(mapping.x(outline[i - 1].x), mapping.y(outline[i - 1].y), mapping.x(outline[i].x),
                        mapping.y(outline[i].y));
            }
        }
        const LabelAttributeC& label = object.label;
        if (!label.GetText().IsEmpty()) {
            // The offsets are added in pixels after the mapping, so a label keeps its distance
            // from the object at any zoom; a positive dy moves it down.
            const int x = mapping.x(outline[0].x) + label.GetDx();
            const int y = mapping.y(outline[0].y) + label.GetDy();
            // The offsets come after the limit in Mapping and could take the sum out of the 16-bit
            // range, hence a second clamp.
            DrawText(static_cast<std::int16_t>(std::clamp(x, -32768, 32767)),
                     static_cast<std::int16_t>(std::clamp(y, -32768, 32767)), label.GetText(),
                     label.GetHeight(), -1);
        }
    }

    MapDialogC* m_map;
    PLT::CanvasPen m_pen;
    bool m_penSet = false;
};

// ---- MapDialogC ----

MapDialogC::MapDialogC(int style) {
    PLT::Journal::record("ABL", "MapDialogC::MapDialogC", PLT::journalText(style));
    auto* view = new MapViewC(this);
    {
        GUI::detail::QuietJournal quiet;
        view->SetRect(0, 0, kClientWidth, kClientHeight);
        AddLine(view);
        SetFunctionKey(8, GUI::FunctionKeyC(StringC(L"ZOOM+"), true));
        SetFunctionKey(9, GUI::FunctionKeyC(StringC(L"ZOOM-"), true));
    }
    m_view = view;
}

MapDialogC::~MapDialogC() {
    // The view must let go of the dialog here: if it is destroyed later, its destructor would
    // write to m_view of an object that no longer exists.
    if (auto* view = dynamic_cast<MapViewC*>(m_view)) {
        view->Detach();
    }
    for (GraphicsLayerC* layer : m_layers) {
        // Cleared first, so the layer holds no pointer to this dialog while it is being deleted.
        layer->m_map = nullptr;
        delete layer;
    }
}

bool MapDialogC::AddLayer(GraphicsLayerC* layer) {
    // A layer belongs to one dialog at most. A null layer, or one that already has a dialog, is
    // refused; an accepted one is owned from here on and deleted in the destructor.
    const bool accepted = layer && !layer->m_map;
    PLT::Journal::record("ABL", "MapDialogC::AddLayer",
                         GUI::detail::nameOf(*this) + ", " +
                             (layer ? std::to_string(layer->GetNumber()) : "null"),
                         accepted ? "true" : "false");
    if (!accepted) {
        HAL_Assert("layer", layer ? layer->GetNumber() : 0, 0, kSource, 1);
        return false;
    }
    layer->m_map = this;
    // The order of adding is the order of drawing, so later layers are painted over earlier ones.
    m_layers.push_back(layer);
    LayerChanged();
    return true;
}

GraphicsLayerC* MapDialogC::GetLayer(int position) const {
    return position >= 0 && position < GetLayerCount() ? m_layers[static_cast<std::size_t>(position)]
                                                       : nullptr;
}

void MapDialogC::SetLayerOption(int option) {
    PLT::Journal::record("ABL", "MapDialogC::SetLayerOption",
                         GUI::detail::nameOf(*this) + ", " + std::to_string(option));
    // Only stored; unlike the display mode, it doesn't invalidate the view.
    m_layerOption = option;
}

void MapDialogC::SetDisplayMode(int mode) {
    PLT::Journal::record("ABL", "MapDialogC::SetDisplayMode",
                         GUI::detail::nameOf(*this) + ", " + std::to_string(mode));
    m_displayMode = mode;
    LayerChanged();
}

void MapDialogC::UpdateView(int flag) {
    PLT::Journal::record("ABL", "MapDialogC::UpdateView", PLT::ifJournalled([&] {
                             return GUI::detail::nameOf(*this) + ", " + std::to_string(flag);
                         }));
    LayerChanged();
    // A dialog that isn't displayed is only marked as changed, without asking for a repaint.
    if (IsDisplayed()) {
        PLT::EventQueue::repaintIfRequested();
    }
}

void MapDialogC::Redraw() {
    PLT::Journal::record("ABL", "MapDialogC::Redraw",
                         PLT::ifJournalled([&] { return GUI::detail::nameOf(*this); }));
    LayerChanged();
    if (IsDisplayed()) {
        PLT::EventQueue::repaintIfRequested();
    }
}

bool MapDialogC::AddTextLine(GUI::EditStringCtrlC* line) {
    PLT::Journal::record("ABL", "MapDialogC::AddTextLine", GUI::detail::nameOf(*this));
    return AddLine(line);
}

void MapDialogC::SetZoom(double factor) {
    PLT::Journal::record("ABL", "MapDialogC::SetZoom",
                         GUI::detail::nameOf(*this) + ", " + PLT::journalText(factor));
    // Zero, negative and non-finite factors are ignored and the old zoom stays. Others are limited
    // to 1/64 to 64, so a factor of 100 is stored as 64.
    if (std::isfinite(factor) && factor > 0.0) {
        m_zoom = std::clamp(factor, kMinZoom, kMaxZoom);
        LayerChanged();
    }
}

const PLT::Canvas& MapDialogC::GetCanvas() const {
    // Gives the returned reference something lasting to refer to once the view is gone.
    static const PLT::Canvas empty;
    return m_view ? m_view->GetCanvas() : empty;
}

void MapDialogC::OnShiftF3Pressed() {
    // Six doublings take zoom 1 to 64; further ones stay there through the clamp in SetZoom.
    SetZoom(m_zoom * 2.0);
    Redraw();
}

void MapDialogC::OnShiftF4Pressed() {
    SetZoom(m_zoom / 2.0);
    Redraw();
}

void MapDialogC::LayerChanged() {
    if (m_view) {
        m_view->Invalidate();
    }
}

} // namespace ABL
