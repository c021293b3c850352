#pragma once

// A graphics layer of the map dialog: geometries (GMP::Point3DC, GMP::LineC, GMP::CircularArcC) with
// their attributes, a kind and an object number, kept in the order added. Points carry a point attribute
// (symbol, colour), lines and arcs a line attribute (style, width, colour, mode); both carry a label
// attribute (text, offsets and height in pixels). The map dialog draws its layers in the order they were
// added to it, and each layer's objects in order.
//
//   auto* layer = new ABL::GraphicsLayerC(2);
//   map->AddLayer(layer);                                   // the map dialog owns it from now on
//   layer->AddGeometry(new GMP::Point3DC(x, y, GMP::UNDEFINED_HEIGHT), ABL::PointAttributeC(186, 0),
//                      ABL::LabelAttributeC(StringC(), 10, -15, 10), 2, 300000 + i);
//
// Point symbols the map draws: 177 a diamond, 182 a cross (the cursor), 183 a small filled square, 186 a
// dot, 450 a ring; any other a small square outline.

#include "GmpGeometry.h"
#include "GuiDrawCtrl.h"
#include "HalString.h"
#include "PlatformApi.h"

#include <string>
#include <vector>

namespace ABL {

class MapDialogC;

// The three line colours of the scan map: the theoretical profile, measured segments and the arcs of
// measured disks.
constexpr int MAP_COLOR_THEORETICAL = GUI::COLOR_BLUE;
constexpr int MAP_COLOR_SEGMENT = GUI::COLOR_RED;
constexpr int MAP_COLOR_DISK = GUI::COLOR_GREEN;

class PLATFORM_API PointAttributeC {
public:
    PointAttributeC(int symbol = 0, int color = 0) : m_symbol(symbol), m_color(color) {}
    int GetSymbol() const { return m_symbol; }
    int GetColor() const { return m_color; }

private:
    int m_symbol;
    int m_color;
};

class PLATFORM_API LineAttributeC {
public:
    // Style 0 solid (4 dashed); a width below 1 draws one pixel wide; mode is kept as given.
    LineAttributeC(int style = 0, int width = -1, int color = 0, int mode = 0)
        : m_style(style), m_width(width), m_color(color), m_mode(mode) {}
    int GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    int GetColor() const { return m_color; }
    int GetMode() const { return m_mode; }

private:
    int m_style;
    int m_width;
    int m_color;
    int m_mode;
};

class PLATFORM_API LabelAttributeC {
public:
    // A text drawn beside the geometry, offset by dx, dy pixels (y down); an empty text draws nothing.
    LabelAttributeC(const StringC& text = StringC(), int dx = 0, int dy = 0, int height = 10)
        : m_text(text), m_dx(dx), m_dy(dy), m_height(height) {}
    const StringC& GetText() const { return m_text; }
    int GetDx() const { return m_dx; }
    int GetDy() const { return m_dy; }
    int GetHeight() const { return m_height; }

private:
    StringC m_text;
    int m_dx;
    int m_dy;
    int m_height;
};

// One object of a layer.
struct PLATFORM_API MapObjectC {
    GMP::Ptr<GMP::GeometryC> geometry;
    bool hasPointAttribute = false; // else the line attribute applies
    PointAttributeC point;
    LineAttributeC line;
    LabelAttributeC label;
    int kind = 0;
    int objectNumber = 0;

    // "300001 point(1, 2) symbol 186 kind 2", "100000 line(0, 0; 1, 1) colour 4 kind 2".
    std::string Describe() const;
};

class PLATFORM_API GraphicsLayerC {
public:
    explicit GraphicsLayerC(int number);
    ~GraphicsLayerC();
    GraphicsLayerC(const GraphicsLayerC&) = delete;
    GraphicsLayerC& operator=(const GraphicsLayerC&) = delete;

    int GetNumber() const { return m_number; }

    // Adds an object; false (with an assertion, nothing added) for a null geometry.
    bool AddGeometry(const GMP::Ptr<GMP::GeometryC>& geometry, const PointAttributeC& point,
                     const LabelAttributeC& label, int kind, int objectNumber);
    bool AddGeometry(const GMP::Ptr<GMP::GeometryC>& geometry, const LineAttributeC& line,
                     const LabelAttributeC& label, int kind, int objectNumber);
    void RemoveAllGeometries();

    // The objects in the order added.
    const std::vector<MapObjectC>& GetObjects() const { return m_objects; }
    int GetObjectCount() const { return static_cast<int>(m_objects.size()); }
    // The objects with that number.
    std::vector<MapObjectC> FindObjects(int objectNumber) const;
    // The map dialog the layer was added to, or null.
    MapDialogC* GetMapDialog() const { return m_map; }

private:
    friend class MapDialogC;
    bool Add(MapObjectC object);
    void Changed() const;

    int m_number;
    std::vector<MapObjectC> m_objects;
    MapDialogC* m_map = nullptr;
};

} // namespace ABL
