#pragma once

// The application object of 15700: makes the main model its model and the main controller its
// sub-controller 0. The platform owns both once registered.

#include "GuiApplication.h"

namespace ORXApplications {

class CMainApplication : public GUI::ApplicationC, public GUI::ModelHandlerC {
public:
    CMainApplication();
    ~CMainApplication() override;

    // Activates the main controller, then the platform's start handling.
    void OnStart(bool flag) override;
    void OnExit() override;
};

} // namespace ORXApplications
