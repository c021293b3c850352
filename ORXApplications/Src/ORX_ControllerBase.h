#pragma once

// The base of every controller of the plug-in: a platform controller of application 15700 holding
// the main model, with function-key labels from the table 15700.

#include "ORX_FunctionKeysI.h"

#include "GuiController.h"

namespace OBS {
class ObserverI;
}

namespace ORXApplications {

class CMainModel;
class CQuilletModel;
class CSetoutModel;
class CSetupModel;

class CControllerBase : public GUI::ControllerC, public CFunctionKeysI {
public:
    // A null or refused model is reported ("pModel", "GUI::ControllerC::SetModel(pModel)").
    explicit CControllerBase(CMainModel* pModel);
    ~CControllerBase() override;

    CMainModel* getMainModel() const;
    CQuilletModel* getQuilletModel() const;
    CSetoutModel* getSetoutModel() const;
    CSetupModel* getSetupModel() const;

protected:
    // Starts the platform's positioning application (command 10070) with the observer attached to it, so
    // that it hears the end (the value 1 when positioned); without the application a message (type 3,
    // 6835, text 90) and nothing started.
    void runPlatformPositioning(OBS::ObserverI* observer);
    // Activates the sub-controller under the id; while `pointer` is null it is made with `make` (a
    // factory that gives null when it cannot) and registered first. One that cannot be made is reported
    // with `name` for the caller's source, and nothing is activated.
    template <class Controller, class Make>
    void activateOnFirstUse(int id, Controller*& pointer, Make make, const char* name, const char* source) {
        if (!pointer) {
            pointer = make();
            if (!pointer) {
                reportNotMade(name, source);
                return;
            }
            AddSubController(id, pointer);
        }
        ActivateSubController(id);
    }

private:
    static void reportNotMade(const char* name, const char* source);
};

} // namespace ORXApplications
