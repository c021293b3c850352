#pragma once

// The drawing control: a line of a dialog with a pixel rectangle that application code paints in OnPaint.
// The platform calls OnPaint (in the barrier) when the dialog holding the control is displayed and was
// invalidated: on its first show, after Invalidate, SetRect or any change of its dialog, and at once when
// the dialog's Update follows an Invalidate. The canvas is cleared before each OnPaint.
//
//   void CPlot::OnPaint() {
//       BeginDraw();
//       SetPen(GUI::PenC(GUI::COLOR_BLACK, GUI::COLOR_WHITE, GUI::PEN_SOLID));
//       SetLineWidth(1);
//       DrawLine(0, 10, 100, 10);
//       DrawText(5, 20, StringC(L"5.0 cm"), 9, 6);
//       EndDraw();
//   }
//
// Coordinates are the control's own pixels (0, 0 top left, y down), clipped to its rectangle. Drawing calls
// outside BeginDraw and EndDraw are ignored with a trace. Each paint leaves its record in GetCanvas() for
// tests and for the host, which turns it into braille or SVG.

#include "GuiControl.h"
#include "HalString.h"
#include "PlatformApi.h"
#include "PltCanvas.h"

#include <cstdint>
#include <string>

namespace GUI {

// Colours of pens; the first and second colour of a new pen are black and white.
constexpr int COLOR_BLACK = 0;
constexpr int COLOR_WHITE = 1;
constexpr int COLOR_RED = 2;
constexpr int COLOR_GREEN = 3;
constexpr int COLOR_BLUE = 4;
constexpr int COLOR_GREY = 5;

// Pen settings: solid, and dashed in the pen's two colours.
constexpr int PEN_SOLID = 0;
constexpr int PEN_DASHED = 4;

class PLATFORM_API PenC {
public:
    PenC(int color1 = COLOR_BLACK, int color2 = COLOR_WHITE, int setting = PEN_SOLID)
        : m_color1(color1), m_color2(color2), m_setting(setting) {}

    int GetColor1() const { return m_color1; }
    int GetColor2() const { return m_color2; }
    int GetSetting() const { return m_setting; }

private:
    int m_color1;
    int m_color2;
    int m_setting;
};

struct PLATFORM_API SizeC {
    int width = 0;
    int height = 0;
};

class PLATFORM_API DrawCtrlC : public BaseCtrlC {
public:
    DrawCtrlC();
    ~DrawCtrlC() override;

    // The control's place in its dialog; a negative width or height reports an assertion and changes
    // nothing.
    void SetRect(int x, int y, int width, int height);
    void SetRect(const RectC& rect);
    RectC GetRect() const { return m_rect; }
    // The pixel size (width and height of the rectangle).
    SizeC GetSize() const;

    // Draws the control; the default draws nothing.
    virtual void OnPaint();

    void BeginDraw();
    void EndDraw();
    bool IsDrawing() const { return m_drawing; }
    void SetPen(const PenC& pen);
    const PenC& GetPen() const { return m_pen; }
    // Widths below 1 report an assertion and change nothing.
    void SetLineWidth(int width);
    int GetLineWidth() const { return m_lineWidth; }
    void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    // The first `length` characters of the text (all for a negative length) with its anchor at x, y.
    void DrawText(std::int16_t x, std::int16_t y, const StringC& text, int height, int length);

    // What the last paint drew.
    const PLT::Canvas& GetCanvas() const { return m_canvas; }
    // How often the platform called OnPaint.
    int GetPaintCount() const { return m_paints; }

    // The platform's repaint: OnPaint when the control's dialog was invalidated.
    void Paint() override;
    // "[drawing 320x116: 14 lines, 1 text]".
    std::string Describe() const override;

protected:
    // The journal name of the control ("CDrawControl").
    std::string JournalName() const;
    // Whether a paint leaves journal entries (false for the platform's own views).
    virtual bool JournalsPaint() const { return true; }

private:
    // Whether a drawing call may draw; traces the call otherwise.
    bool Drawing(const char* call) const;

    RectC m_rect;
    PenC m_pen;
    int m_lineWidth = 1;
    bool m_drawing = false;
    bool m_dirty = true;
    int m_paints = 0;
    PLT::Canvas m_canvas;
};

} // namespace GUI
