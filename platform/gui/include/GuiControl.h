#pragma once

// The base of every line (control) a dialog holds: combo lines, edit lines, lists, drawing controls.
// A dialog keeps its lines in the order added, owns them and routes keys to the focused one; the kinds of
// line derive from BaseCtrlC and override what they need.

#include "PlatformApi.h"

#include <string>

namespace GUI {

class BaseDialogC;

struct PLATFORM_API RectC {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class PLATFORM_API BaseCtrlC {
public:
    BaseCtrlC();
    virtual ~BaseCtrlC();
    BaseCtrlC(const BaseCtrlC&) = delete;
    BaseCtrlC& operator=(const BaseCtrlC&) = delete;

    // The control id the dialog reports through SetParameter and the driver focuses by; −1 when none.
    virtual int GetId() const { return m_id; }
    void SetCtrlId(int id) { m_id = id; }

    // Whether the line can take the focus (display-only and inactive lines cannot).
    virtual bool IsFocusable() const { return false; }
    // A raw key for the focused line; true when the line used it (editing, choice steps, list rows).
    virtual bool OnKeyEvent(int code);
    // The back key for the focused line; true when it cancelled something (an edit), so the dialog stays.
    virtual bool OnBackKey();
    // The line got or lost the focus.
    virtual void OnFocusChanged(bool focused);
    // Called at each repaint while the dialog holding the line is displayed (drawing controls paint here).
    virtual void Paint();
    // What the line shows, for journals and plain screen dumps.
    virtual std::string Describe() const;

    // The dialog holding the line, or null.
    BaseDialogC* GetDialog() const { return m_dialog; }
    // Asks for a repaint of the dialog holding the line.
    void Invalidate();

private:
    friend class BaseDialogC;
    BaseDialogC* m_dialog = nullptr;
    int m_id = -1;
};

} // namespace GUI
