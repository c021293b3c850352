#pragma once

// The message dialog, run modally by its caller (who creates and deletes it). Button set 2 answers OK (1),
// set 12 Yes (4) or No (5), set 0 only through its active function keys F1 to F6 (101 to 106); the back
// key answers 2 with every set. Types 0, 2 and 3 choose the frame only; the number is shown beside the text.
//
// While DoModal runs nothing else is dispatched and the virtual clock stands. The answer comes from the
// modal handler the host or the scripted driver installs (GuiManagerC::SetModalHandler); without one the
// dialog takes its default: OK for set 2, No for set 12, the back key for set 0.

#include "GuiFunctionKeys.h"
#include "HalString.h"
#include "PlatformApi.h"

#include <vector>

namespace GUI {

class PLATFORM_API MessageDialogC : public FunctionKeyI {
public:
    MessageDialogC(int type, int number);
    ~MessageDialogC() override;
    MessageDialogC(const MessageDialogC&) = delete;
    MessageDialogC& operator=(const MessageDialogC&) = delete;

    void SetType(int type);
    void SetNumber(int number);
    void SetButtons(int buttons);
    void SetText(const StringC& text);
    void SetTitle(const StringC& title);
    int GetType() const { return m_type; }
    int GetNumber() const { return m_number; }
    int GetButtons() const { return m_buttons; }
    const StringC& GetText() const { return m_text; }
    const StringC& GetTitle() const { return m_title; }

    int DoModal();

    // The answers the dialog accepts (2 always; 1; 4 and 5; 101 to 106 for active keys F1 to F6).
    std::vector<int> GetAcceptedAnswers() const;
    bool Accepts(int answer) const;
    // The answer without a script: 1 for set 2, 5 for set 12, else 2.
    int GetDefaultAnswer() const;

private:
    int m_type;
    int m_number;
    int m_buttons = 2;
    StringC m_text;
    StringC m_title;
};

} // namespace GUI
