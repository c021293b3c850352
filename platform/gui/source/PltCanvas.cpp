/*
 * Records drawing calls as a list of items, so that a picture can be examined without reading
 * pixels. Pen and line width are current state, which is stamped on each item as it is made. Lines
 * are clipped to the canvas before they are kept, while a text is kept or refused by its start
 * point alone. Clearing sets the size and drops both the items and the state.
 */
#include "PltCanvas.h"

#include "HalUnicode.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace PLT {
namespace {

constexpr int kMaxSize = 32767; // coordinates are int16

// Liang–Barsky: shortens the segment to the rectangle [0, maxX] × [0, maxY]; false when nothing is left.
bool clip(double& x1, double& y1, double& x2, double& y2, double maxX, double maxY) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    // Negative p means the segment enters across that edge and raises t0, positive means it leaves
    // and lowers t1. With maxX 99, a line from (-50,10) to (50,10) has p[0] = -100 and q[0] = -50,
    // so t0 becomes 0.5 and the new x1 is -50 + 0.5 * 100 = 0.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1, maxX - x1, y1, maxY - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false; // parallel to this edge and outside it
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    // Both ends are computed from the old start point, which the next lines overwrite.
    const double sx = x1;
    const double sy = y1;
    x1 = sx + t0 * dx;
    y1 = sy + t0 * dy;
    x2 = sx + t1 * dx;
    y2 = sy + t1 * dy;
    return true;
}

std::int16_t pixel(double value, double max) {
    // The clamp keeps a rounded value on the canvas; max is at most 32766 here, so the cast to
    // int16 loses nothing.
    return static_cast<std::int16_t>(std::clamp(std::lround(value), 0L, static_cast<long>(max)));
}

} // namespace

std::string CanvasItem::Describe() const {
    switch (kind) {
        case Kind::Pen:
            return "pen " + std::to_string(pen.color1) + " " + std::to_string(pen.color2) + " " +
                   std::to_string(pen.setting);
        case Kind::LineWidth:
            return "width " + std::to_string(lineWidth);
        case Kind::Line:
            return "line " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
                   std::to_string(y2);
        case Kind::Text:
            return "text " + std::to_string(x1) + "," + std::to_string(y1) + " h" +
                   std::to_string(textHeight) + " \"" + NarrowUtf8(text.StdString()) + "\"";
    }
    return {};
}

Canvas::Canvas(int width, int height) {
    clear(width, height);
}

std::vector<CanvasItem> Canvas::lines() const {
    std::vector<CanvasItem> found;
    std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(found),
                 [](const CanvasItem& item) { return item.kind == CanvasItem::Kind::Line; });
    return found;
}

std::vector<CanvasItem> Canvas::texts() const {
    std::vector<CanvasItem> found;
    std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(found),
                 [](const CanvasItem& item) { return item.kind == CanvasItem::Kind::Text; });
    return found;
}

std::size_t Canvas::lineCount() const {
    return static_cast<std::size_t>(std::count_if(m_items.begin(), m_items.end(), [](const CanvasItem& item) {
        return item.kind == CanvasItem::Kind::Line;
    }));
}

std::size_t Canvas::textCount() const {
    return static_cast<std::size_t>(std::count_if(m_items.begin(), m_items.end(), [](const CanvasItem& item) {
        return item.kind == CanvasItem::Kind::Text;
    }));
}

std::vector<std::string> Canvas::describe() const {
    std::vector<std::string> texts;
    texts.reserve(m_items.size());
    for (const CanvasItem& item : m_items) {
        texts.push_back(item.Describe());
    }
    return texts;
}

void Canvas::clear(int width, int height) {
    // A negative size becomes 0, and a canvas with a zero side refuses every line and text.
    m_width = std::clamp(width, 0, kMaxSize);
    m_height = std::clamp(height, 0, kMaxSize);
    m_pen = CanvasPen();
    m_lineWidth = 1;
    m_items.clear();
}

// The state is copied into the item, so a later setPen or setLineWidth leaves earlier items as
// they were.
CanvasItem Canvas::item(CanvasItem::Kind kind) const {
    CanvasItem item;
    item.kind = kind;
    item.pen = m_pen;
    item.lineWidth = m_lineWidth;
    return item;
}

void Canvas::setPen(const CanvasPen& pen) {
    // The state changes first, because item() reads it and the recorded entry has to show the new
    // pen.
    m_pen = pen;
    m_items.push_back(item(CanvasItem::Kind::Pen));
}

void Canvas::setLineWidth(int width) {
    m_lineWidth = width;
    m_items.push_back(item(CanvasItem::Kind::LineWidth));
}

bool Canvas::line(int x1, int y1, int x2, int y2) {
    if (m_width <= 0 || m_height <= 0) {
        return false;
    }
    double ax = x1;
    double ay = y1;
    double bx = x2;
    double by = y2;
    // The last pixel is one less than the size: a width of 100 has columns 0 to 99.
    const double maxX = m_width - 1;
    const double maxY = m_height - 1;
    if (!clip(ax, ay, bx, by, maxX, maxY)) {
        return false;
    }
    CanvasItem kept = item(CanvasItem::Kind::Line);
    kept.x1 = pixel(ax, maxX);
    kept.y1 = pixel(ay, maxY);
    kept.x2 = pixel(bx, maxX);
    kept.y2 = pixel(by, maxY);
    m_items.push_back(kept);
    return true;
}

bool Canvas::text(int x, int y, const StringC& text, int height, int length) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return false;
    }
    CanvasItem kept = item(CanvasItem::Kind::Text);
    kept.x1 = static_cast<std::int16_t>(x);
    kept.y1 = static_cast<std::int16_t>(y);
    const std::wstring& all = text.StdString();
    // A negative length takes the whole text; a length beyond the end is harmless, since substr
    // stops there.
    kept.text = StringC(length < 0 ? all : all.substr(0, static_cast<std::size_t>(length)));
    kept.textHeight = height;
    m_items.push_back(kept);
    return true;
}

} // namespace PLT
