#pragma once

// The recording canvas of a drawing control: what one paint drew, in order, in the control's own pixels
// (x to the right, y down, 0, 0 the top left corner, int16 coordinates). Lines are clipped to the control's
// rectangle [0, width − 1] × [0, height − 1]: a line partly outside is kept with its visible piece, one
// wholly outside is not kept; a text is kept when its anchor lies inside. Each item carries the pen and
// line width in force, so a renderer (braille, SVG) can draw items one by one.

#include "HalString.h"
#include "PlatformApi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PLT {

struct PLATFORM_API CanvasPen {
    int color1 = 0; // the drawing colour
    int color2 = 1; // the second colour (dashes of setting 4 alternate the two)
    int setting = 0;

    bool operator==(const CanvasPen& other) const {
        return color1 == other.color1 && color2 == other.color2 && setting == other.setting;
    }
};

struct PLATFORM_API CanvasItem {
    enum class Kind { Pen, LineWidth, Line, Text };

    Kind kind = Kind::Line;
    CanvasPen pen;     // in force (for Pen: the new pen)
    int lineWidth = 1; // in force (for LineWidth: the new width)
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0; // lines only
    std::int16_t y2 = 0;
    StringC text; // texts only
    int textHeight = 0;

    // "pen 0 1 4", "width 2", "line 10,20 30,40", "text 5,6 h9 \"5.0 cm\"".
    std::string Describe() const;
};

class PLATFORM_API Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<CanvasItem>& items() const { return m_items; }
    bool empty() const { return m_items.empty(); }
    std::vector<CanvasItem> lines() const;
    std::vector<CanvasItem> texts() const;
    std::size_t lineCount() const;
    std::size_t textCount() const;
    // Describe of every item, in order.
    std::vector<std::string> describe() const;

    // Recording: an empty canvas of a size (negative sizes count as 0), then the items.
    void clear(int width, int height);
    void setPen(const CanvasPen& pen);
    void setLineWidth(int width);
    // False when the line lies wholly outside and nothing was kept.
    bool line(int x1, int y1, int x2, int y2);
    // The first `length` characters (all for a negative length); false when the anchor lies outside.
    bool text(int x, int y, const StringC& text, int height, int length = -1);

private:
    // An item of the kind with the pen and width in force.
    CanvasItem item(CanvasItem::Kind kind) const;

    int m_width = 0;
    int m_height = 0;
    CanvasPen m_pen;
    int m_lineWidth = 1;
    std::vector<CanvasItem> m_items;
};

} // namespace PLT
