/*
 * Edits the profile-scan settings held by the quillet model. CreateControls builds the controls
 * according to the project and heading type, then RefreshValues copies the model into them;
 * StoreValues copies them back, and F1 calls it before closing. The lists use the model's own
 * values as keys, so no translation takes place in either direction.
 */
#include "ORX_QuilletDlgConfiguration.h"

#include "ORX_AppTexts.h"
#include "ORX_BooleanControl.h"
#include "ORX_ComboboxControl.h"
#include "ORX_IntegerControl.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_QuilletModel.h"
#include "ORX_TextControl.h"

#include "GuiKeys.h"
#include "HalAssert.h"

#include "ConstructionStage.h"
#include "ProjectHelper.h"

#include <map>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletDlgConfiguration";
constexpr int c_nResultShowInfo = 1013;

// A list's key, or the model's value while the list selects nothing.
int selectedOr(const ComboboxControl& list, int modelValue) {
    const int key = list.getValue();
    return key >= 0 ? key : modelValue;
}

} // namespace

CQuilletDlgConfiguration::CQuilletDlgConfiguration(CMainModel* pModel) : CDialogBaseStandard(pModel) {
    SetTitle(getAppText(349));
}

CQuilletDlgConfiguration::~CQuilletDlgConfiguration() = default;

void CQuilletDlgConfiguration::CreateControls() {
    CDialogBaseStandard::CreateControls();
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    const bool projectSet = project->projectIsSet();
    // The heading type is asked for only when a project is set; without one the page behaves as
    // for a heading that is not a shaft, except that it has no projection line.
    const bool shaft =
        projectSet && project->currentHeadingType() == ORXApplicationsBusiness::HeadingTypeShaft;
    const CLabelProvider& labels = *getMainModel()->getLabelProvider();
    // Each control is created only while its pointer is empty, so a repeated call keeps the
    // existing ones and adds no duplicates.
    if (!m_pSetupModeCtrl) {
        m_pSetupModeCtrl = createComboboxControl(
            this, getAppText(204), SetupModeId,
            std::map<int, StringC>{{0, getAppText(200)}, {2, getAppText(223)}}, nullptr);
    }
    if (!m_pScanKindCtrl) {
        std::map<int, StringC> kinds{{1, getAppText(198)}, {2, getAppText(197)}};
        // Scan kind 0 is offered only outside a shaft.
        if (!shaft) {
            kinds[0] = getAppText(199);
        }
        m_pScanKindCtrl = createComboboxControl(this, getAppText(203), ScanKindId, kinds, nullptr);
    }
    if (!m_pSurveyorCtrl) {
        m_pSurveyorCtrl = createTextControl(this, getAppText(202), SurveyorId, StringC());
    }
    if (!m_pNextPosNumberCtrl) {
        m_pNextPosNumberCtrl = createIntegerControl(this, getAppText(196), NextPosNumberId);
    }
    if (!m_pStationingModeCtrl) {
        m_pStationingModeCtrl = createComboboxControl(
            this, labels.stationingModeCaption(), StationingModeId,
            std::map<int, StringC>{{0, labels.stationing2dModeName()}, {1, labels.tunnelmeter3dModeName()}},
            nullptr);
    }
    // The stage is read only with a project set. The text is chosen when the control is created,
    // and RefreshValues does not update it, so it reflects the stage current at that moment.
    if (projectSet && !shaft && !m_pProjectionModeCtrl) {
        const bool tilting = project->currentConstructionStage()->calculationMode() ==
                             ORXApplicationsBusiness::AxisCalculationModeTilted;
        m_pProjectionModeCtrl =
            createReadOnlyTextControl(this, labels.projectionModeCaption(), ProjectionModeId,
                                      tilting ? labels.tiltingModeName() : labels.alwaysVerticalModeName());
    }
    if (!m_pMeasModeCtrl) {
        m_pMeasModeCtrl = createComboboxControl(
            this, getAppText(216), MeasModeId,
            std::map<int, StringC>{{0, getAppText(217)}, {1, getAppText(218)}, {2, getAppText(219)}},
            nullptr);
    }
    if (!m_pMeasConfigFlagCtrl) {
        m_pMeasConfigFlagCtrl = createBooleanControl(this, getAppText(201), MeasConfigFlagId,
                                                     getAppText(5847), getAppText(5848), nullptr);
    }
    if (!m_pIgnoreMeasErrorsCtrl) {
        m_pIgnoreMeasErrorsCtrl = createBooleanControl(this, getAppText(267), IgnoreMeasErrorsId,
                                                       getAppText(5315), getAppText(5316), nullptr);
    }
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    // Indices 0 and 3 label F1 and F4, the two keys handled below.
    setFunctionKey(3, 4733);
    updateFunctionKeys();
    RefreshValues();
}

void CQuilletDlgConfiguration::RefreshValues() {
    CQuilletModel* quillet = getQuilletModel();
    if (!quillet) {
        HAL_Assert("pModel", 0, 0, c_szSource, __LINE__);
    } else if (m_pSetupModeCtrl) {
        m_pSetupModeCtrl->setValue(quillet->getSetupMode());
        m_pScanKindCtrl->setValue(quillet->getScanKind());
        m_pSurveyorCtrl->setText(quillet->getSurveyor());
        m_pNextPosNumberCtrl->setValue(quillet->getNextPosNumber());
        m_pStationingModeCtrl->setValue(quillet->getStationingCalculationMode());
        m_pMeasModeCtrl->setValue(quillet->getMeasMode());
        m_pMeasConfigFlagCtrl->setValue(quillet->getMeasConfigFlag());
        m_pIgnoreMeasErrorsCtrl->setValue(quillet->getIgnoreMeasErrors());
    }
    CDialogBaseStandard::RefreshValues();
}

void CQuilletDlgConfiguration::StoreValues() {
    CDialogBaseStandard::StoreValues();
    CQuilletModel* quillet = getQuilletModel();
    if (!quillet) {
        HAL_Assert("pModel", 0, 0, c_szSource, __LINE__);
        return;
    }
    // Without controls there is nothing to read, so the model keeps its settings.
    if (!m_pSetupModeCtrl) {
        return;
    }
    // The lists go through selectedOr because they can be without a selection; the text, number
    // and yes/no controls are taken as they are.
    quillet->setSetupMode(selectedOr(*m_pSetupModeCtrl, quillet->getSetupMode()));
    quillet->setScanKind(selectedOr(*m_pScanKindCtrl, quillet->getScanKind()));
    quillet->setSurveyor(m_pSurveyorCtrl->getText());
    quillet->setNextPosNumber(m_pNextPosNumberCtrl->getValue());
    quillet->setStationingCalculationMode(
        selectedOr(*m_pStationingModeCtrl, quillet->getStationingCalculationMode()));
    quillet->setMeasMode(selectedOr(*m_pMeasModeCtrl, quillet->getMeasMode()));
    quillet->setMeasConfigFlag(m_pMeasConfigFlagCtrl->getValue());
    quillet->setIgnoreMeasErrors(m_pIgnoreMeasErrorsCtrl->getValue());
}

void CQuilletDlgConfiguration::SetParameter(int) {}

void CQuilletDlgConfiguration::OnF1Pressed() {
    // Storing comes before closing, so the model already holds the new settings when the page
    // reports its result.
    StoreValues();
    Close(GUI::RESULT_OK);
}

void CQuilletDlgConfiguration::OnF4Pressed() {
    // Leaves with a result of its own, 1013, which tells this exit apart from F1's; this handler
    // does not call StoreValues itself.
    Close(c_nResultShowInfo);
}

} // namespace ORXApplications
