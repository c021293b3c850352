/*
 * Holds one string in m_text and shows it, a placeholder or the running input. Typed text arrives
 * through AcceptInput once an edit is confirmed, while callers use SetText and Clear. These
 * setters change nothing when EnterCall returns false.
 */
#include "GuiEditString.h"

#include "GuiCall.h"
#include "HalAssert.h"
#include "HalUnicode.h"

namespace GUI {

EditStringCtrlC::EditStringCtrlC(int x, int y, int width, int height) {
    detail::enter("GUI", "EditStringCtrlC::EditStringCtrlC", PLT::journalArgs(x, y, width, height));
    // A negative size is reported but the position survives: (5, 6, -1, 20) becomes (5, 6, 0, 0).
    if (width < 0 || height < 0) {
        HAL_Assert("width >= 0 && height >= 0", width, height, "GUI_EditString", 1);
        m_rect = RectC{x, y, 0, 0};
    } else {
        m_rect = RectC{x, y, width, height};
    }
}

EditStringCtrlC::~EditStringCtrlC() = default;

void EditStringCtrlC::SetDisplaySetting(int setting) {
    if (EnterCall("SetDisplaySetting", PLT::journalText(setting))) {
        m_displaySetting = setting;
    }
}

void EditStringCtrlC::SetText(const StringC& text) {
    if (EnterCall("SetText", PLT::ifJournalled([&] { return PLT::journalText(text.StdString()); }))) {
        m_text = text;
        Invalidate();
    }
}

StringC EditStringCtrlC::GetText() const {
    EnterCall("GetText", {}, PLT::journalText(m_text.StdString()));
    return m_text;
}

void EditStringCtrlC::Clear() {
    if (EnterCall("Clear")) {
        m_text = StringC();
        Invalidate();
    }
}

std::wstring EditStringCtrlC::GetShownText() const {
    if (GetLineMode() == LINE_INACTIVE) {
        return L"---";
    }
    return IsEditing() ? EditingText() : m_text.StdString();
}

std::string EditStringCtrlC::Describe() const {
    return PLT::NarrowUtf8(GetShownText());
}

// Takes any text, even an empty one, so a confirmed edit is not refused here. FinishEdit redraws
// afterwards.
bool EditStringCtrlC::AcceptInput(const std::wstring& input) {
    m_text = StringC(input);
    return true;
}

} // namespace GUI
