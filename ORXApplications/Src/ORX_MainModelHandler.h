#pragma once

// The model handler of every dialog base: holds the main model and reaches the application models
// through it. Dialogs of the station setup reach its model through getMainModel().

#include "GuiModel.h"

namespace ORXApplications {

class CMainModel;
class CQuilletModel;
class CSetoutModel;

class CMainModelHandler : public GUI::ModelHandlerC {
public:
    // A null or refused model is reported ("pModel", "bSet"); construction goes on.
    explicit CMainModelHandler(CMainModel* pModel);

    CMainModel* getMainModel() const;
    CQuilletModel* getQuilletModel() const;
    CSetoutModel* getSetoutModel() const;
};

} // namespace ORXApplications
