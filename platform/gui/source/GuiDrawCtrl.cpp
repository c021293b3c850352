/*
 * Lets a control draw into a canvas that keeps its lines and texts, which Describe sums up as
 * text. Paint empties the canvas and calls OnPaint, where a subclass draws between BeginDraw and
 * EndDraw; pen, width, line and text calls outside that pair are traced and ignored. Nothing is
 * repainted while both the control and its dialog are unmarked.
 */
#include "GuiDrawCtrl.h"

#include "GuiDialog.h"
#include "GuiInternal.h"
#include "GuiLineSupport.h"
#include "HalAssert.h"
#include "PltTrace.h"

namespace GUI {

using detail::argsOf;
using detail::enter;

DrawCtrlC::DrawCtrlC() = default;
DrawCtrlC::~DrawCtrlC() = default;

std::string DrawCtrlC::JournalName() const {
    return detail::lineName(*this);
}

// A width or height of zero is allowed, while a negative one leaves the old rectangle in place.
// The canvas takes the new size at the next Paint or BeginDraw.
void DrawCtrlC::SetRect(int x, int y, int width, int height) {
    const bool valid = width >= 0 && height >= 0;
    if (!enter("GUI", "DrawCtrlC::SetRect", argsOf(JournalName(), x, y, width, height))) {
        return;
    }
    if (!valid) {
        HAL_Assert("width >= 0 && height >= 0", width, height, "GUI_DrawCtrl", 1);
        return;
    }
    m_rect = RectC{x, y, width, height};
    m_dirty = true;
    Invalidate();
}

void DrawCtrlC::SetRect(const RectC& rect) {
    SetRect(rect.x, rect.y, rect.width, rect.height);
}

SizeC DrawCtrlC::GetSize() const {
    const SizeC size{m_rect.width, m_rect.height};
    enter("GUI", "DrawCtrlC::GetSize", JournalName(),
          std::to_string(size.width) + "x" + std::to_string(size.height));
    return size;
}

void DrawCtrlC::OnPaint() {
    enter("GUI", "DrawCtrlC::OnPaint", JournalName());
}

bool DrawCtrlC::Drawing(const char* call) const {
    if (!m_drawing) {
        PLT::Trace::write("GUI_DrawCtrl", __LINE__, 2,
                          "DrawCtrlC::%s outside BeginDraw and EndDraw, ignored\n", call);
    }
    return m_drawing;
}

void DrawCtrlC::BeginDraw() {
    if (!enter("GUI", "DrawCtrlC::BeginDraw", JournalName())) {
        return;
    }
    if (m_drawing) {
        PLT::Trace::write("GUI_DrawCtrl", __LINE__, 2, "DrawCtrlC::BeginDraw while drawing, ignored\n");
        return;
    }
    // A drawing starts on an empty canvas with a new pen.
    m_drawing = true;
    // Because of this clearing, a second BeginDraw within the same OnPaint discards what the first
    // one drew.
    m_canvas.clear(m_rect.width, m_rect.height);
    m_pen = PenC();
    m_lineWidth = 1;
}

void DrawCtrlC::EndDraw() {
    if (enter("GUI", "DrawCtrlC::EndDraw", JournalName()) && Drawing("EndDraw")) {
        m_drawing = false;
    }
}

void DrawCtrlC::SetPen(const PenC& pen) {
    if (enter("GUI", "DrawCtrlC::SetPen",
              argsOf(JournalName(), pen.GetColor1(), pen.GetColor2(), pen.GetSetting())) &&
        Drawing("SetPen")) {
        m_pen = pen;
        m_canvas.setPen(PLT::CanvasPen{pen.GetColor1(), pen.GetColor2(), pen.GetSetting()});
    }
}

void DrawCtrlC::SetLineWidth(int width) {
    if (!enter("GUI", "DrawCtrlC::SetLineWidth", argsOf(JournalName(), width)) || !Drawing("SetLineWidth")) {
        return;
    }
    // A refused width leaves the previous one in effect.
    if (width < 1) {
        HAL_Assert("width > 0", width, 0, "GUI_DrawCtrl", 2);
        return;
    }
    m_lineWidth = width;
    m_canvas.setLineWidth(width);
}

void DrawCtrlC::DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    if (enter("GUI", "DrawCtrlC::DrawLine", argsOf(JournalName(), x1, y1, x2, y2)) && Drawing("DrawLine")) {
        m_canvas.line(x1, y1, x2, y2);
    }
}

void DrawCtrlC::DrawText(std::int16_t x, std::int16_t y, const StringC& text, int height, int length) {
    if (enter("GUI", "DrawCtrlC::DrawText", argsOf(JournalName(), x, y, text.StdString(), height, length)) &&
        Drawing("DrawText")) {
        m_canvas.text(x, y, text, height, length);
    }
}

void DrawCtrlC::Paint() {
    BaseDialogC* dialog = GetDialog();
    if (!m_dirty && !(dialog && dialog->IsInvalid())) {
        return;
    }
    // The flag is reset before OnPaint, so a SetRect made during painting marks the control again
    // and is not lost.
    m_dirty = false;
    ++m_paints;
    // A drawing left open outside Paint would otherwise make the BeginDraw in OnPaint be ignored.
    m_drawing = false;
    // Clearing here as well means that an OnPaint which draws nothing leaves an empty canvas, not
    // the previous picture.
    m_canvas.clear(m_rect.width, m_rect.height);
    if (JournalsPaint()) {
        callPart("OnPaint", *this, [this] { OnPaint(); });
    } else {
        // The object lives until the end of this branch and therefore covers the whole OnPaint
        // call.
        detail::QuietJournal quiet;
        PLT::EventQueue::barrier("paint", [this] { OnPaint(); });
    }
    // A drawing without EndDraw is closed here. What it drew stays on the canvas.
    if (m_drawing) {
        PLT::Trace::write("GUI_DrawCtrl", __LINE__, 2, "DrawCtrlC::OnPaint ended without EndDraw\n");
        m_drawing = false;
    }
}

// One line and two texts on a 100 by 40 area give "[drawing 100x40: 1 line, 2 texts]".
std::string DrawCtrlC::Describe() const {
    const std::size_t lines = m_canvas.lineCount();
    const std::size_t texts = m_canvas.textCount();
    return "[drawing " + std::to_string(m_rect.width) + "x" + std::to_string(m_rect.height) + ": " +
           std::to_string(lines) + (lines == 1 ? " line, " : " lines, ") + std::to_string(texts) +
           (texts == 1 ? " text]" : " texts]");
}

} // namespace GUI
