#pragma once

// Guard controllers: the framework's measurement-start controller, which a measuring controller adds with
// AddGuardController(id, CreateMeasStartController()). A guard idles beside the controller tree and never
// ends by itself; when it ends (the scripted driver's closeGuard), its owner gets
// OnSubControllerClosed(id, result).

#include "GuiController.h"
#include "PlatformApi.h"

namespace ABL {

class PLATFORM_API MeasStartControllerC : public GUI::ControllerC {
public:
    MeasStartControllerC();
    ~MeasStartControllerC() override;
};

} // namespace ABL

// A new measurement-start controller; the controller it is added to owns it.
PLATFORM_API ABL::MeasStartControllerC* CreateMeasStartController();
