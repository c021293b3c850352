#pragma once

// The GUI manager: what is on the screen and the entry points of hosts and the scripted driver.
//
// Screen state for a renderer: GetShownDialog (the page displayed), GetShownPage (its current tab page or
// itself), GetScreenTitle, GetKeyBar (the merged function keys), GetModalDialog (the message box while one
// is modal), IsBusy. Input: PostKey and PostFocus queue a key or a focus move; the queue delivers them
// (PltEventQueue.h). Platform functions register their dialogs under their number for GetDialog.

#include "GuiFunctionKeys.h"
#include "HalString.h"
#include "PlatformApi.h"

#include <functional>
#include <vector>

namespace GUI {

class BaseDialogC;
class ControllerC;
class MessageDialogC;

class PLATFORM_API GuiManagerC {
public:
    // The dialog a platform function registered under its number, else the displayed dialog of the
    // controller found under that number; null when there is none.
    BaseDialogC* GetDialog(int number) const;
    void RegisterDialog(int number, BaseDialogC* dialog);
    void UnregisterDialog(int number);

    BaseDialogC* GetShownDialog() const;
    BaseDialogC* GetShownPage() const;
    // The shown dialog's title, else its controller's, else that of the active controller.
    StringC GetScreenTitle() const;
    // Twelve records: per key the active record of the key chain, else an inactive empty one.
    std::vector<FunctionKeyC> GetKeyBar() const;
    MessageDialogC* GetModalDialog() const;
    bool IsBusy() const;

    // Queues a key: GUI::KEY_F1 … KEY_F6 (with `shift` the second level), KEY_BACK, or a raw code.
    void PostKey(int code, bool shift = false);
    // Queues a focus move in the shown page to the line with the control id.
    void PostFocus(int id);

    // Who answers modal message dialogs (the host's terminal, the scripted driver). An answer the dialog
    // does not accept is replaced by its default, with a trace.
    using ModalHandler = std::function<int(MessageDialogC& dialog)>;
    void SetModalHandler(ModalHandler handler);
    // What the host does at each repaint, after the displayed lines painted.
    void SetPaintHandler(std::function<void()> handler);
};

PLATFORM_API GuiManagerC& GetGuiManager();

} // namespace GUI
