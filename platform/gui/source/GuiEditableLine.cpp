/*
 * Turns raw keys into edits of a line: OnKeyEvent passes a key to the LineEditor, and the returned
 * step decides whether to redraw, notify or finish. Every edit ends in FinishEdit, which offers
 * confirmed text to AcceptInput and then tells the observers of m_subject. Enter, Up, Down and
 * loss of focus confirm; the back key and leaving the editable mode cancel.
 */
#include "GuiEditableLine.h"

#include "GuiKeys.h"
#include "GuiLineSupport.h"
#include "HalAssert.h"
#include "HalUnicode.h"
#include "PltTrace.h"

namespace GUI {

using detail::argsOf;
using detail::enter;
using detail::note;

void WidgetC::SetId(int id) {
    if (enter("GUI", "WidgetC::SetId", argsOf(detail::nameOf(m_line), id))) {
        m_line.SetCtrlId(id);
        m_line.Invalidate();
    }
}

EditableLineC::EditableLineC() : m_widget(*this), m_editor(std::make_unique<detail::LineEditor>()) {}

EditableLineC::~EditableLineC() = default;

std::string EditableLineC::JournalName() const {
    return detail::lineName(*this);
}

// The result tells the caller whether to go on, with the journal on or off. A line named "X#3"
// with argument 2 is recorded as "X#3, 2".
bool EditableLineC::EnterCall(const char* method, const std::string& arguments,
                              const std::string& result) const {
    // The line's name is made only for a journal that records.
    if (!PLT::Journal::enabled()) {
        return detail::onGuiThread();
    }
    const std::string name = JournalName();
    return enter("GUI", std::string(LineClass()) + "::" + method,
                 arguments.empty() ? name : name + ", " + arguments, result);
}

void EditableLineC::SetLineMode(int mode) {
    if (!EnterCall("SetLineMode", PLT::journalText(mode))) {
        return;
    }
    if (mode < LINE_INACTIVE || mode > LINE_EDITABLE) {
        HAL_Assert("mode >= 0 && mode <= 3", mode, 0, "GUI_EditableLine", 1);
        return;
    }
    // The mode is stored before the edit is cancelled, so observers told of the cancel already
    // find the new mode.
    m_mode = mode;
    if (mode != LINE_EDITABLE && m_editor->editing()) {
        FinishEdit(false);
    }
    Invalidate();
}

OBS::SubjectC* EditableLineC::GetSubject() {
    return &m_subject;
}

bool EditableLineC::IsEditing() const {
    return m_editor->editing();
}

// The underscore marks the typing position on the display only; FinishEdit takes the text from the
// editor without it.
std::wstring EditableLineC::EditingText() const {
    return m_editor->text() + L"_";
}

void EditableLineC::Notify(int command, int value) {
    m_subject.Notify(command, value);
}

bool EditableLineC::OnKeyEvent(int code) {
    if (m_mode != LINE_EDITABLE || !TakesInput()) {
        return false;
    }
    switch (m_editor->key(code, InputText())) {
        case detail::LineEditor::Step::Started:
            Invalidate();
            Notify(LINE_EDIT_STARTED, 0);
            return true;
        case detail::LineEditor::Step::Typed:
            Invalidate();
            return true;
        case detail::LineEditor::Step::Finished:
            FinishEdit(true);
            // Up and Down go on to move the focus.
            return code == KEY_ENTER;
        case detail::LineEditor::Step::Unused:
            break;
    }
    return false;
}

void EditableLineC::FinishEdit(bool confirm) {
    // Ending the editor first means AcceptInput and the observers find IsEditing() false.
    const std::wstring input = m_editor->end();
    const bool accepted = confirm && AcceptInput(input);
    if (confirm && !accepted) {
        PLT::Trace::write("GUI_EditableLine", __LINE__, 2, "%s: input \"%s\" refused, value kept\n",
                          JournalName().c_str(), PLT::NarrowUtf8(input).c_str());
    }
    note("GUI", accepted ? "Input::Confirmed" : (confirm ? "Input::Refused" : "Input::Cancelled"),
         argsOf(JournalName(), input));
    Invalidate();
    // Observers get a refused input as cancelled; only the journal tells the two apart. This comes
    // last, when value and edit state are settled.
    Notify(accepted ? LINE_EDIT_CONFIRMED : LINE_EDIT_CANCELLED, 0);
}

bool EditableLineC::OnBackKey() {
    if (!m_editor->editing()) {
        return false;
    }
    FinishEdit(false);
    return true;
}

// After Up or Down the edit has already ended in OnKeyEvent, so the focus change that follows does
// not confirm twice.
void EditableLineC::OnFocusChanged(bool focused) {
    if (!focused && m_editor->editing()) {
        FinishEdit(true);
    }
}

} // namespace GUI
