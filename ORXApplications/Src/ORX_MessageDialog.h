#pragma once

// The program's message box: type, number and button set are the platform's; the text is a text
// of the table 15700 or given. Callers create it on the heap, run DoModal and delete it.

#include "GuiMessageDialog.h"

namespace ORXApplications {

class CMessageDialog : public GUI::MessageDialogC {
public:
    CMessageDialog(int type, int number, int buttons, int textNumber);
    CMessageDialog(int type, int number, int buttons, const StringC& text);
};

} // namespace ORXApplications
