/*
 * Implements dialogs as ordered lists of line controls, with the focus held as a line id and not
 * as a pointer. A dialog owns the lines added to it until RemoveLine hands one back. Keys go to
 * the focused line first; up and down keys it does not handle move the focus, and SetParameter
 * then stores and refreshes the values. Visible changes mark the dialog invalid and request a
 * repaint, so setters do not draw by themselves.
 */
#include "GuiDialog.h"

#include "GuiInternal.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "HalTexts.h"
#include "PltTrace.h"

#include <algorithm>

namespace GUI {

using detail::argsOf;
using detail::boolText;
using detail::enter;
using detail::nameOf;

namespace {

constexpr int APPLICATION_TEXTS = 15700;
constexpr int CLIENT_WIDTH = 320;
constexpr int CLIENT_HEIGHT = 200;

} // namespace

BaseDialogC::BaseDialogC() : m_alive(std::make_shared<bool>(true)) {}

BaseDialogC::~BaseDialogC() {
    *m_alive = false;
    detail::forgetDialog(this);
    for (BaseCtrlC* line : m_lines) {
        // The line is detached before it is deleted, so its destructor cannot reach the dialog
        // being destroyed.
        line->m_dialog = nullptr;
        delete line;
    }
}

void BaseDialogC::Close(int result) {
    if (!enter("GUI", "BaseDialogC::Close", argsOf(nameOf(*this), result))) {
        return;
    }
    detail::closeDialog(*this, result);
}

void BaseDialogC::SetTitle(const StringC& title) {
    if (enter("GUI", "BaseDialogC::SetTitle", argsOf(nameOf(*this), title.StdString()))) {
        m_title = title;
        MarkInvalid();
    }
}

void BaseDialogC::SetTitle(int textNumber) {
    SetTitle(HAL_GetText(APPLICATION_TEXTS, textNumber));
}

// The dialog owns the line only after true is returned; a refused line stays with the caller.
// Adding the same line twice is refused too, because its m_dialog is already set.
bool BaseDialogC::AddLine(BaseCtrlC* line) {
    const bool accepted = line && !line->m_dialog;
    if (!enter("GUI", "BaseDialogC::AddLine", argsOf(nameOf(*this), line ? line->GetId() : -1),
               boolText(accepted))) {
        return false;
    }
    if (!accepted) {
        PLT::Trace::write("GUI_Dialog", __LINE__, 2,
                          "BaseDialogC::AddLine: null line or one held elsewhere\n");
        return false;
    }
    line->m_dialog = this;
    m_lines.push_back(line);
    MarkInvalid();
    return true;
}

bool BaseDialogC::RemoveLine(BaseCtrlC* line) {
    auto found = std::find(m_lines.begin(), m_lines.end(), line);
    const bool held = found != m_lines.end();
    if (!enter("GUI", "BaseDialogC::RemoveLine", argsOf(nameOf(*this), line ? line->GetId() : -1),
               boolText(held)) ||
        !held) {
        return false;
    }
    // The focus is only an id, so it has to be dropped here. Otherwise a line added later with the
    // same id would hold the focus without an OnFocusChanged call.
    if (line->GetId() == m_focusId && line->GetId() >= 0) {
        m_focusId = -1;
    }
    // The line is the remover's again (a hidden line that is shown later); it is not deleted.
    m_lines.erase(found);
    line->m_dialog = nullptr;
    MarkInvalid();
    return true;
}

bool BaseDialogC::HasLine(const BaseCtrlC* line) const {
    const bool held = line && std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
    enter("GUI", "BaseDialogC::HasLine", nameOf(*this), boolText(held));
    return held;
}

void BaseDialogC::RemoveAllLines() {
    if (!enter("GUI", "BaseDialogC::RemoveAllLines", nameOf(*this))) {
        return;
    }
    std::vector<BaseCtrlC*> lines;
    lines.swap(m_lines);
    m_focusId = -1;
    for (BaseCtrlC* line : lines) {
        line->m_dialog = nullptr;
        // Deletion is queued so that a line can trigger this from its own handler and still return
        // from it.
        PLT::EventQueue::deleteLater([line] { delete line; });
    }
    MarkInvalid();
}

BaseCtrlC* BaseDialogC::GetLine(int position) const {
    return position >= 0 && position < GetLineCount() ? m_lines[position] : nullptr;
}

// With duplicate ids the line added first is found, and later ones cannot be reached by id.
BaseCtrlC* BaseDialogC::FindLine(int id) const {
    for (BaseCtrlC* line : m_lines) {
        if (line->GetId() == id) {
            return line;
        }
    }
    return nullptr;
}

// Moves the focus without calling SetParameter, unlike MoveFocus, so no values are stored here.
bool BaseDialogC::SetFocusLine(int id) {
    BaseCtrlC* line = FindLine(id);
    const bool accepted = line && line->IsFocusable();
    if (!enter("GUI", "BaseDialogC::SetFocusLine", argsOf(nameOf(*this), id), boolText(accepted)) ||
        !accepted) {
        return false;
    }
    ApplyFocus(*line);
    return true;
}

void BaseDialogC::ApplyFocus(BaseCtrlC& line) {
    // Setting the focus to the line that has it sends no notifications and requests no repaint.
    if (line.GetId() == m_focusId) {
        return;
    }
    // The previous line is looked up through m_focusId, so this has to happen before the id
    // changes.
    BaseCtrlC* previous = GetFocusedLine();
    m_focusId = line.GetId();
    if (previous) {
        previous->OnFocusChanged(false);
    }
    line.OnFocusChanged(true);
    MarkInvalid();
}

BaseCtrlC* BaseDialogC::GetFocusedLine() const {
    return m_focusId >= 0 ? FindLine(m_focusId) : nullptr;
}

// Steps through the focusable lines without wrapping round. With three of them and the focus on
// the last, position 2, a step of 1 gives 3, which is out of range, so the focus stays and false
// is returned.
bool BaseDialogC::MoveFocus(int step) {
    std::vector<BaseCtrlC*> focusable;
    for (BaseCtrlC* line : m_lines) {
        if (line->IsFocusable()) {
            focusable.push_back(line);
        }
    }
    if (focusable.empty()) {
        return false;
    }
    auto at = std::find(focusable.begin(), focusable.end(), GetFocusedLine());
    // If no focusable line has the focus, the first one gets it, whatever the direction of the
    // step.
    int next = 0;
    if (at != focusable.end()) {
        next = static_cast<int>(at - focusable.begin()) + step;
        if (next < 0 || next >= static_cast<int>(focusable.size())) {
            return false; // already at the first or last line
        }
    }
    ApplyFocus(*focusable[next]);
    const int id = m_focusId;
    // Runs after the focus has moved, so the id passed is that of the newly focused line.
    callPart(
        "SetParameter", *this, [this, id] { SetParameter(id); }, id);
    return true;
}

RectC BaseDialogC::GetClientRect() const {
    enter("GUI", "BaseDialogC::GetClientRect", nameOf(*this));
    return RectC{0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
}

void BaseDialogC::Invalidate() {
    if (enter("GUI", "BaseDialogC::Invalidate", nameOf(*this))) {
        MarkInvalid();
    }
}

void BaseDialogC::MarkInvalid() {
    m_invalid = true;
    PLT::EventQueue::requestRepaint();
}

// Has a pending repaint carried out now instead of later, and does nothing while the dialog is
// valid.
void BaseDialogC::Update() {
    if (enter("GUI", "BaseDialogC::Update", PLT::ifJournalled([&] { return nameOf(*this); })) && m_invalid) {
        PLT::EventQueue::repaintIfRequested();
    }
}

void BaseDialogC::ShowMsg(const StringC& message) {
    if (enter("GUI", "BaseDialogC::ShowMsg",
              PLT::ifJournalled([&] { return argsOf(nameOf(*this), message.StdString()); }))) {
        m_message = message;
        MarkInvalid();
    }
}

OBS::SubjectC* BaseDialogC::GetSubject() {
    return &m_subject;
}

void BaseDialogC::CreateControls() {
    enter("GUI", "BaseDialogC::CreateControls", nameOf(*this));
}

void BaseDialogC::OnShow() {
    enter("GUI", "BaseDialogC::OnShow", nameOf(*this));
}

void BaseDialogC::OnHide() {
    enter("GUI", "BaseDialogC::OnHide", nameOf(*this));
}

void BaseDialogC::RefreshValues() {
    if (enter("GUI", "BaseDialogC::RefreshValues", PLT::ifJournalled([&] { return nameOf(*this); }))) {
        MarkInvalid();
    }
}

void BaseDialogC::StoreValues() {
    enter("GUI", "BaseDialogC::StoreValues", nameOf(*this));
}

void BaseDialogC::SetParameter(int id) {
    if (enter("GUI", "BaseDialogC::SetParameter", argsOf(nameOf(*this), id))) {
        // Storing comes first; in the opposite order a refresh could overwrite input that has not
        // been stored yet.
        StoreValues();
        RefreshValues();
    }
}

// An up or down key that cannot move the focus also returns false, so the caller sees it as
// unhandled.
bool BaseDialogC::HandleKey(int code) {
    if (BaseCtrlC* line = GetFocusedLine(); line && line->OnKeyEvent(code)) {
        return true;
    }
    if (code == KEY_UP || code == KEY_DOWN) {
        return MoveFocus(code == KEY_UP ? -1 : 1);
    }
    return false;
}

int BaseDialogC::CallOnKey(int, bool) {
    return 1;
}

void BaseDialogC::OnUnhandledFunctionKey(int key) {
    detail::passFunctionKey(*this, key);
}

StandardDialogC::StandardDialogC() = default;
StandardDialogC::~StandardDialogC() = default;

void StandardDialogC::SetCaption(const StringC& caption, int width) {
    if (enter("GUI", "StandardDialogC::SetCaption", argsOf(nameOf(*this), caption.StdString(), width))) {
        m_caption = caption;
        m_captionWidth = width;
        MarkInvalid();
    }
}

void StandardDialogC::SetLineSpacing(int pixels) {
    if (enter("GUI", "StandardDialogC::SetLineSpacing", argsOf(nameOf(*this), pixels))) {
        m_lineSpacing = pixels;
    }
}

} // namespace GUI
