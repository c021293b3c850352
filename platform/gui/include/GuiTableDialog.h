#pragma once

// The table dialog: a dialog whose line is a list of rows. Raw keys reach OnKey first, pressed then
// released; what OnKey leaves to the platform (1) goes to the focused line, the list.

#include "GuiDialog.h"
#include "PlatformApi.h"

namespace GUI {

class PLATFORM_API TableDialogC : public StandardDialogC {
public:
    TableDialogC();
    ~TableDialogC() override;

    // 0: handled; 1: let the platform act.
    virtual int OnKey(int code, bool pressed);

private:
    bool TakesRawKeys() const override { return true; }
    int CallOnKey(int code, bool pressed) override;
};

} // namespace GUI
