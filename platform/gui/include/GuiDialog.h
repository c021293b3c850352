#pragma once

// Dialogs. A dialog is registered with its controller as a page under an index (ControllerC::AddPage) or
// added to a tabbed dialog as a tab page. The platform calls, on the GUI thread:
//   first show:   CreateControls (once per dialog), OnShow, then SetParameter with the focused line's id;
//   later shows:  OnShow, RefreshValues;
//   hidden:       OnHide;
//   focus moves:  SetParameter with the newly focused line's control id.
// Close(result) marks the dialog closed at once (no more keys; a second Close is ignored); the owning
// controller's OnDialogResult(page, result) follows after the running handler has returned.
//
// What a screen needs: GetTitle, GetCaption, the lines in order (GetLineCount, GetLine), GetFocusLine,
// GetMsg (the status line), GetFunctionKeyI, and for tabbed dialogs the tabs (GuiTabbedDialog.h).

#include "GuiControl.h"
#include "GuiFunctionKeys.h"
#include "HalString.h"
#include "ObsSubject.h"
#include "PlatformApi.h"

#include <memory>
#include <vector>

namespace GUI {

class ControllerC;
class TabbedDialogC;

class PLATFORM_API BaseDialogC : public FunctionKeyI {
public:
    BaseDialogC();
    ~BaseDialogC() override;
    BaseDialogC(const BaseDialogC&) = delete;
    BaseDialogC& operator=(const BaseDialogC&) = delete;

    // Ends the dialog with a result (a tab page ends its tabbed dialog).
    virtual void Close(int result);
    bool IsClosed() const { return m_closed; }

    void SetTitle(const StringC& title);
    // A text of table 15700.
    void SetTitle(int textNumber);
    const StringC& GetTitle() const { return m_title; }

    // Lines, in the order added; the dialog owns them and deletes them with itself. RemoveLine gives a line
    // back to the caller (not deleted: it may be added again, or the caller deletes it); RemoveAllLines
    // deletes the lines it removes, after the dispatch.
    bool AddLine(BaseCtrlC* line);
    bool RemoveLine(BaseCtrlC* line);
    bool HasLine(const BaseCtrlC* line) const;
    void RemoveAllLines();
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    BaseCtrlC* GetLine(int position) const;
    // The first line with the control id, or null.
    BaseCtrlC* FindLine(int id) const;

    // The focused line's control id, −1 when none. SetFocusLine is false for an id no focusable line has.
    int GetFocusLine() const { return m_focusId; }
    bool SetFocusLine(int id);
    BaseCtrlC* GetFocusedLine() const;

    // 320 × 200 pixels: the 320 × 240 screen less the 16-pixel title and the 24-pixel key bar.
    RectC GetClientRect() const;
    // Asks for a repaint after the current dispatch; Update repaints now when one was asked for.
    void Invalidate();
    void Update();
    bool IsInvalid() const { return m_invalid; }

    // The status line, kept until the next message or page change.
    void ShowMsg(const StringC& message);
    const StringC& GetMsg() const { return m_message; }

    // The dialog's notifier (menus notify their choice through it).
    virtual OBS::SubjectC* GetSubject();

    virtual void CreateControls();
    virtual void OnShow();
    virtual void OnHide();
    // Default: the lines show their values again (a repaint).
    virtual void RefreshValues();
    // Default: the lines keep what was typed (nothing to do for display lines).
    virtual void StoreValues();
    // The focused line's control id at each focus move and first show. Default: store, then refresh.
    virtual void SetParameter(int id);

    // The platform's own handling of a raw key that OnKey (where there is one) left to it: the focused
    // line first, then Up and Down move the focus. True when something used the key.
    virtual bool HandleKey(int code);

    bool IsDisplayed() const { return m_displayed; }
    bool IsCreated() const { return m_created; }
    // The controller the dialog is registered with and its page index (null, −1 when not registered).
    ControllerC* GetController() const { return m_controller; }
    int GetPageIndex() const { return m_pageIndex; }
    // The tabbed dialog the dialog is a tab page of, or null.
    TabbedDialogC* GetTabbedOwner() const { return m_tabbed; }

protected:
    // Key handlers not overridden pass the key to the next member of the key chain.
    void OnUnhandledFunctionKey(int key) override;
    // Asks for a repaint without a journal entry (the platform's own changes).
    void MarkInvalid();

private:
    friend class BaseCtrlC;
    friend class ControllerC;
    friend class TabbedDialogC;
    friend struct DialogAccess;

    // Whether raw keys reach an OnKey handler first (tabbed and table dialogs).
    virtual bool TakesRawKeys() const { return false; }
    virtual int CallOnKey(int code, bool pressed);
    bool MoveFocus(int step);
    void ApplyFocus(BaseCtrlC& line);

    StringC m_title;
    StringC m_message;
    std::vector<BaseCtrlC*> m_lines;
    int m_focusId = -1;
    bool m_closed = false;
    bool m_created = false;
    bool m_displayed = false;
    bool m_invalid = false;
    ControllerC* m_controller = nullptr;
    int m_pageIndex = -1;
    TabbedDialogC* m_tabbed = nullptr;
    OBS::SubjectC m_subject;
    std::shared_ptr<bool> m_alive;
};

class PLATFORM_API StandardDialogC : public BaseDialogC {
public:
    StandardDialogC();
    ~StandardDialogC() override;

    // The caption above the lines, with its width in pixels (0: the client width).
    void SetCaption(const StringC& caption, int width = 0);
    const StringC& GetCaption() const { return m_caption; }
    int GetCaptionWidth() const { return m_captionWidth; }
    // Pixels between lines (the dialogs ask for 16).
    void SetLineSpacing(int pixels);
    int GetLineSpacing() const { return m_lineSpacing; }

private:
    StringC m_caption;
    int m_captionWidth = 0;
    int m_lineSpacing = 0;
};

} // namespace GUI
