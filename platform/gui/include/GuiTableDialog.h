#pragma once

// The table dialog: a dialog whose line is a list of rows. Raw keys reach OnKey first, pressed then
// released; what OnKey leaves to the platform (1) goes to the focused line, the list (Up and Down move its
// current row).

#include "GuiDialog.h"
#include "PlatformApi.h"

namespace GUI {

class ListMultiColCtrlC;

class PLATFORM_API TableDialogC : public StandardDialogC {
public:
    TableDialogC();
    ~TableDialogC() override;

    // The list becomes the dialog's line (owned) and takes the focus; a list set before is removed and
    // deleted. False for a null list or one another dialog holds.
    bool SetList(ListMultiColCtrlC* list);
    // The list, null when none is set (or it was removed from the dialog).
    ListMultiColCtrlC* GetList() const;

    // 0: handled; 1: let the platform act.
    virtual int OnKey(int code, bool pressed);

private:
    bool TakesRawKeys() const override { return true; }
    int CallOnKey(int code, bool pressed) override;

    ListMultiColCtrlC* m_list = nullptr;
};

} // namespace GUI
