#pragma once

// The base of every controller of the plug-in: a platform controller of application 15700 holding
// the main model, with function-key labels from the table 15700.

#include "ORX_FunctionKeysI.h"

#include "GuiController.h"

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
};

} // namespace ORXApplications
