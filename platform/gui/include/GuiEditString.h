#pragma once

// The edit line: one text in a rectangle of the dialog (320 × 50 pixels for the text lines below a page
// or a drawing), without a label. Display-only lines show texts the application writes; in mode 3 the user
// types into it like any editable line (GuiEditableLine.h). A text may hold line feeds; the screen shows
// one row per line of it.

#include "GuiEditableLine.h"
#include "HalString.h"
#include "PlatformApi.h"

#include <string>

namespace GUI {

class PLATFORM_API EditStringCtrlC : public EditableLineC {
public:
    // A negative width or height reports an assertion; the size is then 0.
    EditStringCtrlC(int x, int y, int width, int height);
    ~EditStringCtrlC() override;

    RectC GetRect() const { return m_rect; }
    // Journalled only (the text lines ask for 0).
    void SetDisplaySetting(int setting);
    int GetDisplaySetting() const { return m_displaySetting; }

    void SetText(const StringC& text);
    StringC GetText() const;
    void Clear();
    // The text without a journal entry (renderers).
    const StringC& Text() const { return m_text; }
    // The text as shown: "---" when inactive, the input while editing.
    std::wstring GetShownText() const;

    std::string Describe() const override;

protected:
    const char* LineClass() const override { return "EditStringCtrlC"; }
    bool TakesInput() const override { return true; }
    std::wstring InputText() const override { return m_text.StdString(); }
    bool AcceptInput(const std::wstring& input) override;

private:
    RectC m_rect;
    int m_displaySetting = 0;
    StringC m_text;
};

} // namespace GUI
