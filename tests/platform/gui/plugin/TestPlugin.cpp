// A plug-in as the application plug-in is built: its application registers through a static factory
// object when the library is loaded and unregisters when it is unloaded.

#include "AblCommand.h"
#include "GuiApplication.h"
#include "GuiController.h"
#include "GuiDialog.h"

namespace {

class PluginPage : public GUI::StandardDialogC {};

class PluginController : public GUI::ControllerC {
public:
    PluginController() { AddPage(0, new PluginPage()); }
    void OnActivate() override {
        GUI::ControllerC::OnActivate();
        ShowPage(0);
    }
};

class PluginApplication : public GUI::ApplicationC, public GUI::ModelHandlerC {
public:
    PluginApplication() {
        RegisterApplication(15792, this);
        AddSubController(0, new PluginController());
    }
};

ABL::ApplicationCommandFactoryC<PluginApplication, 15792, 2, 330, 330, 15700, ABL::DefaultExecuteTesterC>
    s_factory;

} // namespace
