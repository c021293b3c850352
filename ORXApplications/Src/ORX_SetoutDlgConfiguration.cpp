/*
 * Moves the setout model's positioning and stationing modes into two selection lists and back.
 * CreateControls builds the lines once and ends with RefreshValues, which reads the model;
 * StoreValues is the way back and is called here only from F1. The projection line takes no part
 * in this exchange: its text is fixed when it is created.
 */
#include "ORX_SetoutDlgConfiguration.h"

#include "ORX_AppTexts.h"
#include "ORX_ComboboxControl.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_SetoutModel.h"
#include "ORX_TextControl.h"

#include "GuiKeys.h"
#include "HalAssert.h"

#include "ConstructionStage.h"
#include "ProjectHelper.h"

#include <map>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetoutDlgConfiguration";
constexpr int c_nResultShowInfo = 1013;

} // namespace

CSetoutDlgConfiguration::CSetoutDlgConfiguration(CMainModel* pModel) : CDialogBaseStandard(pModel) {
    SetTitle(getAppText(348));
}

CSetoutDlgConfiguration::~CSetoutDlgConfiguration() = default;

void CSetoutDlgConfiguration::CreateControls() {
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    const bool projectSet = project->projectIsSet();
    // The heading type is asked for only when a project is set; without one, shaft is false and
    // projectSet alone leaves the projection line out.
    const bool shaft =
        projectSet && project->currentHeadingType() == ORXApplicationsBusiness::HeadingTypeShaft;
    CDialogBaseStandard::CreateControls();
    const CLabelProvider& labels = *getMainModel()->getLabelProvider();
    // The null checks keep a repeated call from adding the same line twice; the keys and values
    // below are set again on every call.
    if (!m_pPositioningMode) {
        m_pPositioningMode = createComboboxControl(
            this, getAppText(204), PositioningModeId,
            std::map<int, StringC>{{0, getAppText(200)}, {2, getAppText(223)}}, nullptr);
    }
    if (!m_pStationingMode) {
        m_pStationingMode = createComboboxControl(
            this, labels.stationingModeCaption(), StationingModeId,
            std::map<int, StringC>{{0, labels.stationing2dModeName()}, {1, labels.tunnelmeter3dModeName()}},
            nullptr);
    }
    if (projectSet && !shaft && !m_pProjection) {
        const bool tilting = project->currentConstructionStage()->calculationMode() ==
                             ORXApplicationsBusiness::AxisCalculationModeTilted;
        m_pProjection =
            createReadOnlyTextControl(this, labels.projectionModeCaption(), ProjectionId,
                                      tilting ? labels.tiltingModeName() : labels.alwaysVerticalModeName());
    }
    clearFunctionKeys(GetFunctionKeyI());
    // Key positions count from zero: 0 is served by OnF1Pressed and 3 by OnF4Pressed.
    setFunctionKey(0, 5194);
    setFunctionKey(3, 4733);
    updateFunctionKeys();
    RefreshValues();
}

void CSetoutDlgConfiguration::RefreshValues() {
    const CSetoutModel* model = getSetoutModel();
    // Both outcomes go on to the base refresh, so a missing model or lines not yet created skip
    // only the two setValue calls.
    if (!model) {
        HAL_Assert("pSO", 0, 0, c_szSource, 47);
    } else if (m_pPositioningMode && m_pStationingMode) {
        m_pPositioningMode->setValue(model->getPositioningMode());
        m_pStationingMode->setValue(model->getStationingMode());
    }
    CDialogBaseStandard::RefreshValues();
}

void CSetoutDlgConfiguration::StoreValues() {
    CDialogBaseStandard::StoreValues();
    CSetoutModel* model = getSetoutModel();
    if (!model) {
        HAL_Assert("pSO", 0, 0, c_szSource, 61);
        return;
    }
    if (!m_pPositioningMode || !m_pStationingMode) {
        return;
    }
    // A list without a selection (a stored mode it does not offer) keeps the model's value.
    const int positioningMode = m_pPositioningMode->getValue();
    // A negative value stands for no selection; 0 is a real mode and must pass this test.
    if (positioningMode >= 0) {
        model->setPositioningMode(positioningMode);
    }
    const int stationingMode = m_pStationingMode->getValue();
    if (stationingMode >= 0) {
        model->setStationingMode(stationingMode);
    }
}

void CSetoutDlgConfiguration::SetParameter(int) {}

void CSetoutDlgConfiguration::OnF1Pressed() {
    // Storing comes before closing, so the model already holds the new modes when the dialog ends
    // with its result.
    StoreValues();
    Close(GUI::RESULT_OK);
}

void CSetoutDlgConfiguration::OnF4Pressed() {
    Close(c_nResultShowInfo);
}

} // namespace ORXApplications
