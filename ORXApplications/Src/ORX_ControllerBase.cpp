/*
 * Ties a platform controller to the main model and reaches the other models through it. The
 * constructor registers the text table and hands the model to the platform base; the getters fetch
 * it back from there, so no second pointer has to be kept in step. Positioning runs as a separate
 * platform command whose controller is given the caller's observer.
 */
#include "ORX_ControllerBase.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"
#include "ORX_MessageDialog.h"

#include "AblCommand.h"
#include "AblLookup.h"
#include "HalAssert.h"
#include "ObsSubject.h"

#include <memory>

namespace ORXApplications {

namespace {
const char* const c_szSource = "ORX_ControllerBase";
constexpr int c_nPlatformPositioning = 10070;
constexpr int c_nTextNoPositioning = 90;
} // namespace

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

// The cast is unchecked: it relies on the model being the CMainModel that the constructor handed
// to SetModel.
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

void CControllerBase::reportNotMade(const char* name, const char* source) {
    HAL_Assert(name, 0, 0, source, 0);
}

void CControllerBase::runPlatformPositioning(OBS::ObserverI* observer) {
    ABL::CommandRegistryC& registry = ABL::GetCommandRegistry();
    if (!registry.Find(c_nPlatformPositioning)) {
        std::unique_ptr<CMessageDialog> message(new CMessageDialog(3, 6835, 2, c_nTextNoPositioning));
        message->DoModal();
        return;
    }
    registry.Execute(c_nPlatformPositioning);
    // The controller is looked up after the command was executed. If none is found, the observer
    // is not attached, and the caller is not told.
    if (GUI::ControllerC* positioning = ABL::FindController(c_nPlatformPositioning)) {
        positioning->GetSubject()->Attach(observer);
    }
}

} // namespace ORXApplications
