#pragma once

// What combo lines and edit lines share: the control id through the widget side, the line mode and the
// user's typing.
//
// Line modes: 0 inactive (shows "---", takes no focus), 1 display-only (no focus), 2 read-only (takes the
// focus, no input), 3 editable (the default). On an editable line the first typed character (or Backspace)
// starts an edit and the line's subject notifies 4; Enter confirms it (1) and ESC cancels it (6); Up and
// Down confirm it as well before the focus moves, and so does any other loss of the focus. The new value is
// in place before 1 is sent. Input the line refuses keeps the old value and notifies 6. This platform
// never sends 5.

#include "GuiControl.h"
#include "ObsSubject.h"
#include "PlatformApi.h"

#include <memory>
#include <string>

namespace GUI {

namespace detail {
class LineEditor;
}

constexpr int LINE_INACTIVE = 0;
constexpr int LINE_DISPLAY_ONLY = 1;
constexpr int LINE_READ_ONLY = 2;
constexpr int LINE_EDITABLE = 3;

// Notifications of a line's subject.
constexpr int LINE_EDIT_CONFIRMED = 1; // also a choice changed by the user: (1, key)
constexpr int LINE_EDIT_STARTED = 4;
constexpr int LINE_EDIT_CANCELLED = 6;

// The widget side of a line: its control id.
class PLATFORM_API WidgetC {
public:
    explicit WidgetC(BaseCtrlC& line) : m_line(line) {}
    void SetId(int id);
    int GetId() const { return m_line.GetId(); }

private:
    BaseCtrlC& m_line;
};

class PLATFORM_API EditableLineC : public BaseCtrlC {
public:
    ~EditableLineC() override;

    WidgetC* GetWidget() { return &m_widget; }

    // 0 to 3; other values report an assertion and change nothing. Leaving mode 3 cancels an edit.
    void SetLineMode(int mode);
    int GetLineMode() const { return m_mode; }
    // The line's notifier (edit notifications).
    OBS::SubjectC* GetSubject();
    bool IsEditing() const;

    bool IsFocusable() const override { return m_mode >= LINE_READ_ONLY; }
    bool OnKeyEvent(int code) override;
    bool OnBackKey() override;
    void OnFocusChanged(bool focused) override;

    // The line in journal entries: "ComboLineCtrlC[9]#3", "EditStringCtrlC".
    virtual std::string JournalName() const;

protected:
    EditableLineC();
    // "ComboLineCtrlC": the class in the names of journalled calls.
    virtual const char* LineClass() const = 0;
    // Whether the user types into the line, the text an edit that begins with Backspace starts from, and
    // the taking of a confirmed input (false: refused, value unchanged).
    virtual bool TakesInput() const = 0;
    virtual std::wstring InputText() const = 0;
    virtual bool AcceptInput(const std::wstring& input) = 0;

    // The input while editing, with a cursor mark ("12.5_").
    std::wstring EditingText() const;
    void Notify(int command, int value);
    // A journal entry of a call on this line ("ComboLineCtrlC::SetLabel(ComboLineCtrlC[9]#3, …)").
    bool EnterCall(const char* method, const std::string& arguments = {},
                   const std::string& result = {}) const;

private:
    void FinishEdit(bool confirm);

    WidgetC m_widget;
    int m_mode = LINE_EDITABLE;
    std::unique_ptr<detail::LineEditor> m_editor;
    OBS::SubjectC m_subject;
};

} // namespace GUI
