#pragma once

// Combo lines: a label on the left and a value on the right, of one kind, with its inner control.
//
//   auto* line = new GUI::ComboLineCtrlC(GUI::COMBO_DISTANCE);
//   line->GetWidget()->SetId(3);                 // the control id SetParameter reports
//   dialog->AddLine(line);
//   line->SetLabel(StringC(L"Tolerance"));
//   line->GetDistanceCtrl()->SetValue(0.05);      // metres, shown in the distance unit
//   line->SetLineMode(GUI::LINE_EDITABLE);
//
// | kind | inner control | value |
// | 1 text | GetTextCtrl | a text |
// | 2 integer | GetIntegerCtrl | an int |
// | 9 distance | GetDistanceCtrl | metres, shown in the distance unit |
// | 11 angle, 15 horizontal, 16 vertical angle | GetAngleCtrl | radians, shown in the angle unit |
// | 23 progress | GetProgressCtrl | a percentage 0 to 100 |
// | 24 choice list | GetChoiceCtrl | entries (key, text), one selected or none |
//
// Another kind's inner control is null, reported as the assertion "false". An unknown kind acts as kind 1.
//
// Modes and typing are those of every editable line (GuiEditableLine.h). A choice line takes no typing:
// in mode 3 Left and Right step its entries (round), and it notifies (1, key) for such a change by the
// user; a change by the program notifies nothing. A choice list never selects an entry by itself, and
// selecting a key it does not hold leaves no selection (GetSelectedKey −1). Distances and angles refuse
// input that is not a finite number, and an empty input unless SetAcceptEmpty(true).

#include "GuiEditableLine.h"
#include "HalString.h"
#include "ObsSubject.h"
#include "PlatformApi.h"

#include <memory>
#include <string>
#include <vector>

namespace GUI {

constexpr int COMBO_TEXT = 1;
constexpr int COMBO_INTEGER = 2;
constexpr int COMBO_DISTANCE = 9;
constexpr int COMBO_ANGLE = 11;
constexpr int COMBO_HZ_ANGLE = 15;
constexpr int COMBO_V_ANGLE = 16;
constexpr int COMBO_PROGRESS = 23;
constexpr int COMBO_CHOICE = 24;

class ComboLineCtrlC;

// What the inner controls share: the line they belong to and how the line shows and takes their value.
class PLATFORM_API LineValueC {
public:
    explicit LineValueC(ComboLineCtrlC& line) : m_line(line) {}
    virtual ~LineValueC();
    LineValueC(const LineValueC&) = delete;
    LineValueC& operator=(const LineValueC&) = delete;

    ComboLineCtrlC& GetLine() const { return m_line; }
    // The value as the line shows it; empty when it holds none.
    virtual std::wstring ShownText() const = 0;

protected:
    friend class ComboLineCtrlC;
    // Whether the user can type into it, and the text an edit that begins with Backspace starts from.
    virtual bool TakesInput() const { return true; }
    virtual std::wstring InputText() const { return ShownText(); }
    // Takes a confirmed input; false when it is refused (the value unchanged).
    virtual bool Accept(const std::wstring& input) = 0;
    // Left (−1) and Right (+1) on the line; true when the value changed.
    virtual bool Step(int direction);
    // "DistanceCtrlC::SetValue" and the like, for this line.
    bool Enter(const char* call, const std::string& arguments = {}, const std::string& result = {}) const;
    void Changed() const;

private:
    ComboLineCtrlC& m_line;
};

class PLATFORM_API TextCtrlC : public LineValueC {
public:
    using LineValueC::LineValueC;
    void SetText(const StringC& text);
    StringC GetText() const;
    void Clear();
    // The line's edit notifications (4, 1, 6).
    OBS::SubjectC* GetSubject() const;

    std::wstring ShownText() const override { return m_text; }

protected:
    bool Accept(const std::wstring& input) override;

private:
    std::wstring m_text;
};

class PLATFORM_API IntegerCtrlC : public LineValueC {
public:
    using LineValueC::LineValueC;
    void SetValue(int value);
    int GetValue() const;
    // No value is shown; GetValue gives 0.
    void Clear();
    bool HasValue() const { return m_hasValue; }

    std::wstring ShownText() const override;

protected:
    bool Accept(const std::wstring& input) override;

private:
    int m_value = 0;
    bool m_hasValue = true;
};

// A distance or an angle.
class PLATFORM_API NumberCtrlC : public LineValueC {
public:
    using LineValueC::LineValueC;
    void SetValue(double value);
    // The value; NaN when the line holds none (cleared).
    double GetValue() const;
    // Whether the user may confirm an empty input (it leaves no value).
    void SetAcceptEmpty(bool accept);
    bool GetAcceptEmpty() const { return m_acceptEmpty; }
    // No value is shown.
    void Clear();
    bool HasValue() const { return m_hasValue; }

    std::wstring ShownText() const override;

protected:
    // An edit that begins with Backspace starts from the number without its unit.
    std::wstring InputText() const override;
    bool Accept(const std::wstring& input) override;
    virtual std::wstring Format(double value, bool withUnit) const = 0;
    virtual bool Parse(const std::wstring& input, double& value) const = 0;
    virtual const char* ClassName() const = 0;

private:
    double m_value = 0.0;
    bool m_hasValue = true;
    bool m_acceptEmpty = false;
};

class PLATFORM_API DistanceCtrlC : public NumberCtrlC {
public:
    using NumberCtrlC::NumberCtrlC;

protected:
    std::wstring Format(double value, bool withUnit) const override;
    bool Parse(const std::wstring& input, double& value) const override;
    const char* ClassName() const override { return "DistanceCtrlC"; }
};

class PLATFORM_API AngleCtrlC : public NumberCtrlC {
public:
    using NumberCtrlC::NumberCtrlC;

protected:
    std::wstring Format(double value, bool withUnit) const override;
    bool Parse(const std::wstring& input, double& value) const override;
    const char* ClassName() const override { return "AngleCtrlC"; }
};

class PLATFORM_API ProgressCtrlC : public LineValueC {
public:
    using LineValueC::LineValueC;
    // A percentage, clamped to 0 to 100; the second argument is only journalled.
    void SetProgress(int percent, int arg);
    int GetProgress() const;

    std::wstring ShownText() const override;

protected:
    bool TakesInput() const override { return false; }
    bool Accept(const std::wstring&) override { return false; }

private:
    int m_percent = 0;
};

class PLATFORM_API ChoiceCtrlC : public LineValueC {
public:
    using LineValueC::LineValueC;
    // Appends an entry; a key it holds already gets the new text in place.
    void AddEntry(int key, const StringC& text);
    // False when it holds no such key; removing the selected entry leaves no selection.
    bool RemoveEntry(int key);
    void RemoveAllEntries();
    // A key it does not hold leaves no selection.
    void SelectKey(int key);
    // −1 when no entry is selected.
    int GetSelectedKey() const;
    // The same without a journal entry (renderers, the platform's own steps).
    int SelectedKey() const;
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // Key and text at a position in the order added; −1 and empty outside.
    int GetEntryKey(int position) const;
    StringC GetEntryText(int position) const;
    // Notifies (1, key) when the user changes the choice.
    OBS::SubjectC* GetSubject() const;

    std::wstring ShownText() const override;

protected:
    bool TakesInput() const override { return false; }
    bool Accept(const std::wstring&) override { return false; }
    bool Step(int direction) override;

private:
    struct Entry {
        int key;
        StringC text;
    };
    int PositionOf(int key) const;

    std::vector<Entry> m_entries;
    int m_selected = -1; // position, −1 none
};

class PLATFORM_API ComboLineCtrlC : public EditableLineC {
public:
    explicit ComboLineCtrlC(int kind);
    ~ComboLineCtrlC() override;

    // The kind acted on: 1 for a kind outside the list.
    int GetKind() const { return m_kind; }

    void SetLabel(const StringC& label);
    const StringC& GetLabel() const { return m_label; }

    // The inner control of the line's kind, else null (assertion "false").
    TextCtrlC* GetTextCtrl();
    IntegerCtrlC* GetIntegerCtrl();
    DistanceCtrlC* GetDistanceCtrl();
    AngleCtrlC* GetAngleCtrl();
    ProgressCtrlC* GetProgressCtrl();
    ChoiceCtrlC* GetChoiceCtrl();

    // The inner control whatever its kind (renderers).
    const LineValueC& GetValueCtrl() const { return *m_value; }
    // The value as shown: "---" when inactive, the input while editing.
    std::wstring GetShownValue() const;

    bool OnKeyEvent(int code) override;
    // "Label: value", or "Label:" when the value is empty.
    std::string Describe() const override;
    std::string JournalName() const override;

protected:
    const char* LineClass() const override { return "ComboLineCtrlC"; }
    bool TakesInput() const override { return m_value->TakesInput(); }
    std::wstring InputText() const override { return m_value->InputText(); }
    bool AcceptInput(const std::wstring& input) override { return m_value->Accept(input); }

private:
    template <typename T> T* Inner(const char* call);

    int m_kind;
    StringC m_label;
    std::unique_ptr<LineValueC> m_value;
};

} // namespace GUI
