/*
 * Renders a recorded canvas either as SVG text or as rows of terminal characters. The SVG walks
 * the items in their recorded order, and chainFrom() gathers connected lines and moves the walk
 * past them. The character form takes the canvas's lines, scales them to a grid of dots, collects
 * the dots as bits in cells and turns the cells into text at the end. Both work from the canvas
 * passed in and keep nothing between calls.
 */
#include "HostSvg.h"

#include "HalUnicode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace HOST {

namespace {

// A number outside 0 to 5 falls back to black, so the table is not read past its ends.
const char* colourName(int colour) {
    static const char* const names[] = {"black", "white", "red", "green", "blue", "grey"};
    return colour >= 0 && colour < 6 ? names[colour] : "black";
}

// One pass over the input, so the ampersand of an inserted entity is not escaped again: "a<b"
// gives "a&lt;b". The bytes of a multi-byte UTF-8 character are none of the four and pass
// unchanged.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Dash setting 4 of a pen.
constexpr int kDashed = 4;

// Braille dot bits by (column, row) inside a cell.
constexpr unsigned kDotBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// The one caller passes 0x2800 to 0x28FF, which fits a single wchar_t even where that has 16 bits.
std::string utf8Of(char32_t code) {
    return PLT::NarrowUtf8(std::wstring(1, static_cast<wchar_t>(code)));
}

// The stroke attributes of a line's pen and width.
std::string strokeOf(const PLT::CanvasItem& line) {
    // SVG draws nothing for a stroke width of 0, so a width below 1 is raised to 1.
    std::string stroke = "stroke=\"" + std::string(colourName(line.pen.color1)) + "\" stroke-width=\"" +
                         std::to_string(std::max(1, line.lineWidth)) + "\"";
    if (line.pen.setting == kDashed) {
        stroke += " stroke-dasharray=\"4 4\"";
    }
    return stroke;
}

// The line at `first` and the lines recorded right after it that go on from where the one before ended,
// in the same pen and width: one path. Pen and width items between them draw nothing and are passed
// over; a text ends the path, so the drawing order stays. `first` is moved onto the path's last line.
std::vector<const PLT::CanvasItem*> chainFrom(const std::vector<PLT::CanvasItem>& items, std::size_t& first) {
    // The pointers lead into `items`, so the path is valid as long as that vector is not changed.
    std::vector<const PLT::CanvasItem*> path{&items[first]};
    // `next` runs ahead over pen and width items while `first` moves when a line joins. The caller
    // may therefore meet some passed items again, which is harmless since they draw nothing.
    for (std::size_t next = first + 1; next < items.size(); ++next) {
        const PLT::CanvasItem& item = items[next];
        if (item.kind == PLT::CanvasItem::Kind::Pen || item.kind == PLT::CanvasItem::Kind::LineWidth) {
            continue;
        }
        // The comparison uses the pen and width recorded with each line, so a pen that was changed
        // and set back in between does not split the path. Lines must meet end to start:
        // (0,0)-(10,0) goes on with (10,0)-(10,5), but not with (10,5)-(10,0).
        const PLT::CanvasItem& last = *path.back();
        if (item.kind != PLT::CanvasItem::Kind::Line || item.x1 != last.x2 || item.y1 != last.y2 ||
            !(item.pen == last.pen) || item.lineWidth != last.lineWidth) {
            break;
        }
        path.push_back(&item);
        first = next;
    }
    return path;
}

} // namespace

std::string canvasToSvg(const PLT::Canvas& canvas) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << canvas.width() << "\" height=\""
        << canvas.height() << "\" viewBox=\"0 0 " << canvas.width() << " " << canvas.height() << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    const std::vector<PLT::CanvasItem>& items = canvas.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PLT::CanvasItem& item = items[i];
        if (item.kind == PLT::CanvasItem::Kind::Line) {
            // `item` stays bound to the first line while chainFrom() moves `i` to the last one, so
            // the coordinates and stroke below are still those of the path's start.
            const std::vector<const PLT::CanvasItem*> path = chainFrom(items, i);
            if (path.size() == 1) {
                out << "<line x1=\"" << item.x1 << "\" y1=\"" << item.y1 << "\" x2=\"" << item.x2
                    << "\" y2=\"" << item.y2 << "\"";
            } else {
                // The first start point and then the end of each line: a closed triangle of three
                // lines gives four points, the last equal to the first.
                out << "<polyline points=\"" << item.x1 << "," << item.y1;
                for (const PLT::CanvasItem* line : path) {
                    out << " " << line->x2 << "," << line->y2;
                }
                // Without this SVG would fill the outline in black.
                out << "\" fill=\"none\"";
            }
            out << " " << strokeOf(item) << "/>\n";
        } else if (item.kind == PLT::CanvasItem::Kind::Text) {
            out << "<text x=\"" << item.x1 << "\" y=\"" << item.y1 << "\" font-size=\""
                << std::max(1, item.textHeight) << "\" fill=\"" << colourName(item.pen.color1) << "\">"
                << escaped(PLT::NarrowUtf8(item.text.StdString())) << "</text>\n";
        }
    }
    out << "</svg>\n";
    return out.str();
}

std::vector<std::string> canvasToBraille(const PLT::Canvas& canvas, int columns, int rows, bool utf8) {
    // Negative sizes become 0 before the conversion to size_t below, which would make them huge.
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    // 40 × 10 cells give 80 × 40 dots. For a canvas of 320 × 240 the smaller of 79/319 and 39/239,
    // about 0.163, becomes the scale below, so pixel row 239 lands on dot 39 and column 319 on dot
    // 52.
    const int dotsWide = columns * 2;
    const int dotsHigh = rows * 4;
    std::vector<unsigned> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    if (dotsWide > 0 && dotsHigh > 0 && canvas.width() > 0 && canvas.height() > 0) {
        // Pixel 0 maps onto dot 0 and the last pixel onto the last dot of the tighter direction.
        const double scale = std::min(canvas.width() > 1 ? (dotsWide - 1.0) / (canvas.width() - 1.0) : 1.0,
                                      canvas.height() > 1 ? (dotsHigh - 1.0) / (canvas.height() - 1.0) : 1.0);
        // Dots outside the grid are dropped, so a line may run off the canvas. Dot (5,6) falls
        // into column 2 of cell row 1 and sets the bit for column 1, row 2 inside it, 0x20.
        auto set = [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < dotsWide && y < dotsHigh) {
                cells[static_cast<std::size_t>(y / 4) * columns + x / 2] |= kDotBits[x % 2][y % 4];
            }
        };
        for (const PLT::CanvasItem& line : canvas.lines()) {
            int x0 = static_cast<int>(std::lround(line.x1 * scale));
            int y0 = static_cast<int>(std::lround(line.y1 * scale));
            const int x1 = static_cast<int>(std::lround(line.x2 * scale));
            const int y1 = static_cast<int>(std::lround(line.y2 * scale));
            // Bresenham over the dots.
            const int dx = std::abs(x1 - x0);
            // dy is held negative so that one error term serves both directions. From (0,0) to
            // (3,1) the error starts at 3 - 1 = 2, and the dots are (0,0), (1,0), (2,1) and (3,1).
            const int dy = -std::abs(y1 - y0);
            const int sx = x0 < x1 ? 1 : -1;
            const int sy = y0 < y1 ? 1 : -1;
            int error = dx + dy;
            for (;;) {
                set(x0, y0);
                // Tested after the dot is set, so the end point is drawn and a line of no length
                // still leaves one dot.
                if (x0 == x1 && y0 == y1) {
                    break;
                }
                // Taken once for both tests, because the first of them may change `error` before
                // the second is made.
                const int twice = 2 * error;
                if (twice >= dy) {
                    error += dy;
                    x0 += sx;
                }
                if (twice <= dx) {
                    error += dx;
                    y0 += sy;
                }
            }
        }
    }
    std::vector<std::string> text;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            const unsigned dots = cells[static_cast<std::size_t>(r) * columns + c];
            // In UTF-8 an empty cell is U+2800, a blank braille character, so rows keep their
            // width in characters. Without UTF-8 the dots of a cell shrink to one '#'.
            row += utf8 ? utf8Of(0x2800 + dots) : std::string(1, dots ? '#' : ' ');
        }
        text.push_back(row);
    }
    return text;
}

} // namespace HOST
