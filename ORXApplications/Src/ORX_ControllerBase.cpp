#include "ORX_ControllerBase.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"

#include "HalAssert.h"

namespace ORXApplications {

namespace {
const char* const c_szSource = "ORX_ControllerBase";
}

CControllerBase::CControllerBase(CMainModel* pModel) {
    RegisterApplication(c_nAppTextTable);
    if (!pModel) {
        HAL_Assert("pModel", 0, 0, c_szSource, 32);
    }
    if (!SetModel(pModel)) {
        HAL_Assert("GUI::ControllerC::SetModel(pModel)", 0, 0, c_szSource, 33);
    }
}

CControllerBase::~CControllerBase() = default;

CMainModel* CControllerBase::getMainModel() const {
    return static_cast<CMainModel*>(GetModel());
}

CQuilletModel* CControllerBase::getQuilletModel() const {
    return getMainModel()->getQuilletModel();
}

CSetoutModel* CControllerBase::getSetoutModel() const {
    return getMainModel()->getSetoutModel();
}

CSetupModel* CControllerBase::getSetupModel() const {
    return getMainModel()->getSetupModel();
}

} // namespace ORXApplications
