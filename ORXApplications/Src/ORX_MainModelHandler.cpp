/*
 * Puts the main model into the GUI base's model slot and casts it back on request.
 */
#include "ORX_MainModelHandler.h"

#include "ORX_MainModel.h"

#include "HalAssert.h"

namespace ORXApplications {

namespace {
const char* const c_szSource = "ORX_MainModelHandler";
}

CMainModelHandler::CMainModelHandler(CMainModel* pModel) {
    if (!pModel) {
        HAL_Assert("pModel", 0, 0, c_szSource, 29);
    }
    const bool bSet = SetModel(pModel);
    if (!bSet) {
        HAL_Assert("bSet", 0, 0, c_szSource, 31);
    }
}

CMainModel* CMainModelHandler::getMainModel() const {
    // The cast is unchecked at run time, so the model set must be a CMainModel.
    return static_cast<CMainModel*>(GetModel());
}

CQuilletModel* CMainModelHandler::getQuilletModel() const {
    // Needs a model to be set, since the pointer is followed directly.
    return getMainModel()->getQuilletModel();
}

CSetoutModel* CMainModelHandler::getSetoutModel() const {
    return getMainModel()->getSetoutModel();
}

} // namespace ORXApplications
