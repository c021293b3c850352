/*
 * A dialog line that shows a label and one value, whose class is chosen by the line's kind at
 * construction and stays the same afterwards. Application code fetches the value object through
 * the getter for its kind and sets it; each setter passes Enter (thread check and journal),
 * stores, and calls Changed where the display is affected, which invalidates the line. User input
 * takes another way: Accept and Step only store the new value and answer whether they took it,
 * leaving redraw and notification to the caller, as OnKeyEvent does for a choice.
 */
#include "GuiComboLine.h"

#include "GuiInternal.h"
#include "GuiKeys.h"
#include "GuiLineSupport.h"
#include "HalAssert.h"
#include "HalUnicode.h"
#include "PltTrace.h"

#include <algorithm>
#include <limits>

namespace GUI {

using detail::argsOf;
using detail::enter;
using detail::note;

namespace {

bool knownKind(int kind) {
    // A new kind needs a case here and in makeValue: missing here it is turned into a text line,
    // missing there it gets a text value under its own kind.
    switch (kind) {
        case COMBO_TEXT:
        case COMBO_INTEGER:
        case COMBO_DISTANCE:
        case COMBO_ANGLE:
        case COMBO_HZ_ANGLE:
        case COMBO_V_ANGLE:
        case COMBO_PROGRESS:
        case COMBO_CHOICE:
            return true;
        default:
            return false;
    }
}

std::unique_ptr<LineValueC> makeValue(ComboLineCtrlC& line, int kind) {
    switch (kind) {
        case COMBO_INTEGER:
            return std::make_unique<IntegerCtrlC>(line);
        case COMBO_DISTANCE:
            return std::make_unique<DistanceCtrlC>(line);
        // The three angle kinds share one value class. The default branch serves COMBO_TEXT, since
        // the constructor has already replaced unknown kinds.
        case COMBO_ANGLE:
        case COMBO_HZ_ANGLE:
        case COMBO_V_ANGLE:
            return std::make_unique<AngleCtrlC>(line);
        case COMBO_PROGRESS:
            return std::make_unique<ProgressCtrlC>(line);
        case COMBO_CHOICE:
            return std::make_unique<ChoiceCtrlC>(line);
        default:
            return std::make_unique<TextCtrlC>(line);
    }
}

std::string utf8(const std::wstring& text) {
    return PLT::NarrowUtf8(text);
}

} // namespace

// ---- LineValueC ----

LineValueC::~LineValueC() = default;

bool LineValueC::Step(int) {
    // By default a value has nothing to step through; ChoiceCtrlC overrides this.
    return false;
}

bool LineValueC::Enter(const char* call, const std::string& arguments, const std::string& result) const {
    // A line's name is made only for a journal that records: values are set at every refresh.
    if (!PLT::Journal::enabled()) {
        // The thread check stays even without a journal, because setters change their value only
        // when this answers true.
        return detail::onGuiThread();
    }
    const std::string name = m_line.JournalName();
    return enter("GUI", call, arguments.empty() ? name : name + ", " + arguments, result);
}

void LineValueC::Changed() const {
    m_line.Invalidate();
}

// ---- TextCtrlC ----

void TextCtrlC::SetText(const StringC& text) {
    if (Enter("TextCtrlC::SetText", PLT::journalText(text.StdString()))) {
        m_text = text.StdString();
        Changed();
    }
}

StringC TextCtrlC::GetText() const {
    Enter("TextCtrlC::GetText", {}, PLT::journalText(m_text));
    return StringC(m_text);
}

void TextCtrlC::Clear() {
    if (Enter("TextCtrlC::Clear")) {
        m_text.clear();
        Changed();
    }
}

OBS::SubjectC* TextCtrlC::GetSubject() const {
    return GetLine().GetSubject();
}

bool TextCtrlC::Accept(const std::wstring& input) {
    // Any text is taken, the empty one included.
    m_text = input;
    return true;
}

// ---- IntegerCtrlC ----

void IntegerCtrlC::SetValue(int value) {
    if (Enter("IntegerCtrlC::SetValue", PLT::journalText(value))) {
        m_value = value;
        m_hasValue = true;
        Changed();
    }
}

int IntegerCtrlC::GetValue() const {
    // An empty value reads as 0, so a caller cannot tell it from a stored 0.
    const int value = m_hasValue ? m_value : 0;
    Enter("IntegerCtrlC::GetValue", {}, PLT::journalText(value));
    return value;
}

void IntegerCtrlC::Clear() {
    if (Enter("IntegerCtrlC::Clear")) {
        // Only the flag is dropped; the old number stays in m_value but is no longer shown or
        // returned.
        m_hasValue = false;
        Changed();
    }
}

std::wstring IntegerCtrlC::ShownText() const {
    return m_hasValue ? std::to_wstring(m_value) : std::wstring();
}

bool IntegerCtrlC::Accept(const std::wstring& input) {
    const std::optional<int> value = detail::parseInteger(input);
    if (!value) {
        // Refused input leaves the previous value as it was.
        return false;
    }
    m_value = *value;
    m_hasValue = true;
    return true;
}

// ---- NumberCtrlC, DistanceCtrlC, AngleCtrlC ----

void NumberCtrlC::SetValue(double value) {
    // Distances and angles share this code, so ClassName() supplies the class part of the journal
    // entry.
    if (Enter((std::string(ClassName()) + "::SetValue").c_str(), PLT::journalText(value))) {
        m_value = value;
        m_hasValue = true;
        Changed();
    }
}

double NumberCtrlC::GetValue() const {
    // Empty reads as NaN, which compares unequal to everything, itself included; callers have to
    // test it with std::isnan.
    const double value = m_hasValue ? m_value : std::numeric_limits<double>::quiet_NaN();
    Enter((std::string(ClassName()) + "::GetValue").c_str(), {}, PLT::journalText(value));
    return value;
}

void NumberCtrlC::SetAcceptEmpty(bool accept) {
    if (Enter((std::string(ClassName()) + "::SetAcceptEmpty").c_str(), PLT::journalText(accept))) {
        m_acceptEmpty = accept;
    }
}

void NumberCtrlC::Clear() {
    if (Enter((std::string(ClassName()) + "::Clear").c_str())) {
        m_hasValue = false;
        Changed();
    }
}

std::wstring NumberCtrlC::ShownText() const {
    // The shown text carries the unit, the text offered for editing in InputText does not.
    return m_hasValue ? Format(m_value, true) : std::wstring();
}

std::wstring NumberCtrlC::InputText() const {
    return m_hasValue ? Format(m_value, false) : std::wstring();
}

bool NumberCtrlC::Accept(const std::wstring& input) {
    // Blank input never reaches Parse. It empties the value when m_acceptEmpty is set and is
    // refused otherwise.
    if (input.find_first_not_of(L" \t") == std::wstring::npos) {
        if (!m_acceptEmpty) {
            return false;
        }
        m_hasValue = false;
        return true;
    }
    // Parsed into a local, because Parse writes 0.0 on failure and would otherwise overwrite the
    // value being kept.
    double value = 0.0;
    if (!Parse(input, value)) {
        return false;
    }
    m_value = value;
    m_hasValue = true;
    return true;
}

std::wstring DistanceCtrlC::Format(double value, bool withUnit) const {
    return detail::distanceText(value, withUnit);
}

bool DistanceCtrlC::Parse(const std::wstring& input, double& value) const {
    const std::optional<double> parsed = detail::parseDistance(input);
    // On failure `value` becomes 0.0, so only the returned bool tells a parsed zero from bad
    // input.
    value = parsed.value_or(0.0);
    return parsed.has_value();
}

std::wstring AngleCtrlC::Format(double value, bool withUnit) const {
    return detail::angleText(value, withUnit);
}

bool AngleCtrlC::Parse(const std::wstring& input, double& value) const {
    const std::optional<double> parsed = detail::parseAngle(input);
    value = parsed.value_or(0.0);
    return parsed.has_value();
}

// ---- ProgressCtrlC ----

void ProgressCtrlC::SetProgress(int percent, int arg) {
    if (Enter("ProgressCtrlC::SetProgress", PLT::journalArgs(percent, arg))) {
        // The journal keeps the number as passed, the line the clamped one: 130 is recorded as 130
        // and shown as "100%". `arg` is only journaled.
        m_percent = std::clamp(percent, 0, 100);
        Changed();
    }
}

int ProgressCtrlC::GetProgress() const {
    Enter("ProgressCtrlC::GetProgress", {}, PLT::journalText(m_percent));
    return m_percent;
}

std::wstring ProgressCtrlC::ShownText() const {
    return std::to_wstring(m_percent) + L"%";
}

// ---- ChoiceCtrlC ----

int ChoiceCtrlC::PositionOf(int key) const {
    // Turns a key into a position in m_entries, -1 when absent. m_selected holds such a position,
    // not a key, so every change of the list has to keep it in step.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ChoiceCtrlC::AddEntry(int key, const StringC& text) {
    if (!Enter("ChoiceCtrlC::AddEntry", PLT::journalArgs(key, text.StdString()))) {
        return;
    }
    const int at = PositionOf(key);
    // A known key only gets a new text and keeps its place, so keys stay unique and the selection
    // remains valid.
    if (at >= 0) {
        m_entries[static_cast<std::size_t>(at)].text = text;
    } else {
        m_entries.push_back(Entry{key, text});
    }
    Changed();
}

bool ChoiceCtrlC::RemoveEntry(int key) {
    // Looked up before Enter, because the journal entry carries the result. A missing key is
    // therefore journaled too, as "false".
    const int at = PositionOf(key);
    if (!Enter("ChoiceCtrlC::RemoveEntry", PLT::journalText(key), detail::boolText(at >= 0)) || at < 0) {
        return false;
    }
    m_entries.erase(m_entries.begin() + at);
    // Keeps the same entry selected after the erase: with position 2 selected, removing position 0
    // moves the selection to 1. Removing the selected entry itself leaves none selected.
    if (m_selected == at) {
        m_selected = -1;
    } else if (m_selected > at) {
        --m_selected;
    }
    Changed();
    return true;
}

void ChoiceCtrlC::RemoveAllEntries() {
    if (Enter("ChoiceCtrlC::RemoveAllEntries")) {
        m_entries.clear();
        m_selected = -1;
        Changed();
    }
}

void ChoiceCtrlC::SelectKey(int key) {
    const int at = PositionOf(key);
    if (Enter("ChoiceCtrlC::SelectKey", PLT::journalText(key), at >= 0 ? "selected" : "no such key")) {
        // An unknown key gives -1 here and so clears the selection rather than keeping the old
        // one.
        m_selected = at;
        Changed();
    }
}

int ChoiceCtrlC::SelectedKey() const {
    // The unjournaled form, which OnKeyEvent uses so that a key press does not show up as an
    // application call.
    return m_selected >= 0 ? m_entries[static_cast<std::size_t>(m_selected)].key : -1;
}

int ChoiceCtrlC::GetSelectedKey() const {
    const int key = SelectedKey();
    Enter("ChoiceCtrlC::GetSelectedKey", {}, PLT::journalText(key));
    return key;
}

int ChoiceCtrlC::GetEntryKey(int position) const {
    // Positions outside the list give -1, and an empty text in GetEntryText. Neither makes a
    // journal entry.
    return position >= 0 && position < GetEntryCount() ? m_entries[static_cast<std::size_t>(position)].key
                                                       : -1;
}

StringC ChoiceCtrlC::GetEntryText(int position) const {
    return position >= 0 && position < GetEntryCount() ? m_entries[static_cast<std::size_t>(position)].text
                                                       : StringC();
}

OBS::SubjectC* ChoiceCtrlC::GetSubject() const {
    return GetLine().GetSubject();
}

std::wstring ChoiceCtrlC::ShownText() const {
    return m_selected >= 0 ? m_entries[static_cast<std::size_t>(m_selected)].text.StdString()
                           : std::wstring();
}

bool ChoiceCtrlC::Step(int direction) {
    const int count = GetEntryCount();
    if (count == 0) {
        return false;
    }
    int next = 0;
    if (m_selected < 0) {
        // With nothing selected, a step forward starts at the first entry and a step back at the
        // last.
        next = direction > 0 ? 0 : count - 1;
    } else {
        // Wraps at both ends. The added count is needed because % keeps the sign in C++: with 3
        // entries, stepping back from 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2.
        next = ((m_selected + direction) % count + count) % count;
    }
    // Happens with a single entry that is already selected; false spares the caller a notification
    // without a change.
    if (next == m_selected) {
        return false;
    }
    m_selected = next;
    return true;
}

// ---- ComboLineCtrlC ----

ComboLineCtrlC::ComboLineCtrlC(int kind) : m_kind(knownKind(kind) ? kind : COMBO_TEXT) {
    enter("GUI", "ComboLineCtrlC::ComboLineCtrlC", PLT::journalText(kind), PLT::journalText(m_kind));
    if (!knownKind(kind)) {
        PLT::Trace::write("GUI_ComboLine", __LINE__, 2,
                          "ComboLineCtrlC: unknown kind %d, a text line instead\n", kind);
    }
    // The value object is given this line, to which it reports its changes and from which it takes
    // its journal name.
    m_value = makeValue(*this, m_kind);
}

ComboLineCtrlC::~ComboLineCtrlC() = default;

std::string ComboLineCtrlC::JournalName() const {
    const int id = GetId();
    // A line of kind 2 with id 5 ends in "[2]#5"; with a negative id the "#" part is left out.
    return detail::nameOf(*this) + "[" + std::to_string(m_kind) + "]" +
           (id >= 0 ? "#" + std::to_string(id) : std::string());
}

void ComboLineCtrlC::SetLabel(const StringC& label) {
    if (EnterCall("SetLabel", PLT::journalText(label.StdString()))) {
        m_label = label;
        Invalidate();
    }
}

template <typename T> T* ComboLineCtrlC::Inner(const char* call) {
    // The cast gives null when the getter does not fit the line's kind. That is journaled as
    // "null" and reported as an assertion carrying the kind, and the caller gets null. A call
    // refused by EnterCall returns null without this assertion.
    T* inner = dynamic_cast<T*>(m_value.get());
    if (!EnterCall(call, {}, inner ? "ok" : "null")) {
        return nullptr;
    }
    if (!inner) {
        HAL_Assert("false", m_kind, 0, "GUI_ComboLine", 1);
    }
    return inner;
}

TextCtrlC* ComboLineCtrlC::GetTextCtrl() {
    return Inner<TextCtrlC>("GetTextCtrl");
}

IntegerCtrlC* ComboLineCtrlC::GetIntegerCtrl() {
    return Inner<IntegerCtrlC>("GetIntegerCtrl");
}

DistanceCtrlC* ComboLineCtrlC::GetDistanceCtrl() {
    return Inner<DistanceCtrlC>("GetDistanceCtrl");
}

AngleCtrlC* ComboLineCtrlC::GetAngleCtrl() {
    return Inner<AngleCtrlC>("GetAngleCtrl");
}

ProgressCtrlC* ComboLineCtrlC::GetProgressCtrl() {
    return Inner<ProgressCtrlC>("GetProgressCtrl");
}

ChoiceCtrlC* ComboLineCtrlC::GetChoiceCtrl() {
    return Inner<ChoiceCtrlC>("GetChoiceCtrl");
}

std::wstring ComboLineCtrlC::GetShownValue() const {
    // Tested first, so an inactive line hides its value even while an edit is open.
    if (GetLineMode() == LINE_INACTIVE) {
        return L"---";
    }
    return IsEditing() ? EditingText() : m_value->ShownText();
}

bool ComboLineCtrlC::OnKeyEvent(int code) {
    if (m_kind != COMBO_CHOICE) {
        return EditableLineC::OnKeyEvent(code);
    }
    // An editable choice: Left and Right step it.
    if (GetLineMode() != LINE_EDITABLE || (code != KEY_LEFT && code != KEY_RIGHT)) {
        // False leaves the key unhandled here, as for a choice that is not editable.
        return false;
    }
    if (m_value->Step(code == KEY_RIGHT ? 1 : -1)) {
        // The cast holds because makeValue builds a ChoiceCtrlC for COMBO_CHOICE and m_value is
        // not replaced later.
        const int key = static_cast<ChoiceCtrlC&>(*m_value).SelectedKey();
        note("GUI", "Input::Choice", argsOf(JournalName(), key));
        Invalidate();
        // Sent after the new selection is stored, so observers that query the line already see it.
        // There is no separate confirmation: each step counts as a confirmed edit.
        Notify(LINE_EDIT_CONFIRMED, key);
    }
    // The key counts as handled even when Step changed nothing, for instance in an empty list.
    return true;
}

std::string ComboLineCtrlC::Describe() const {
    const std::string value = utf8(GetShownValue());
    const std::string label = utf8(m_label.StdString());
    // Without a label the value stands alone, with no colon. A label without a value keeps its
    // colon, so "Points" and an empty value give "Points:".
    if (label.empty()) {
        return value;
    }
    return value.empty() ? label + ":" : label + ": " + value;
}

} // namespace GUI
