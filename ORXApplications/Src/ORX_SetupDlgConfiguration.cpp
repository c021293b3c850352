/*
 * Shows the settings of the setup model as seven lines and writes the user's entries back.
 * CreateControls makes the controls and labels the keys, RefreshValues carries the model to the
 * controls, and StoreValues carries the controls to the model. The two change handlers store,
 * adjust the model and refresh, in that order: storing first keeps pending entries in the other
 * lines, which the refresh would otherwise overwrite. The reflector alone bypasses StoreValues; it
 * reaches the model from the instrument's measurement configuration after the selection started by
 * F3 reports a choice.
 */
#include "ORX_SetupDlgConfiguration.h"

#include "ORX_AngleControl.h"
#include "ORX_AppTexts.h"
#include "ORX_BooleanControl.h"
#include "ORX_ComboboxControl.h"
#include "ORX_DistanceControl.h"
#include "ORX_MainModel.h"
#include "ORX_SetupModel.h"
#include "ORX_TextControl.h"

#include "AblLookup.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "TpiFacade.h"
#include "TpiMeasConfig.h"

#include <cmath>
#include <map>
#include <string>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetupDlgConfiguration";
constexpr int c_nReflectorSelection = 604;
constexpr int c_nReflectorMode = 0;
constexpr int c_nReflectorlessMode = 1;
constexpr int c_nFewestPoints = 3;
constexpr int c_nMostPoints = 8;

// The reflectorless entry exists only when the instrument reports the capability. Without it a
// stored mode 1 has no entry to select, and StoreValues then leaves the model's mode alone.
std::map<int, StringC> measModeEntries() {
    std::map<int, StringC> entries{{c_nReflectorMode, getAppText(114)}};
    if (TPI::HasCapability(TPI::CAPABILITY_REFLECTORLESS)) {
        entries[c_nReflectorlessMode] = getAppText(115);
    }
    return entries;
}

// Offers the counts 3 to 8, both ends included, so six entries. The count is the key as well as
// the text, so the combobox value goes to the model without conversion.
std::map<int, StringC> numberOfPointsEntries() {
    std::map<int, StringC> entries;
    for (int count = c_nFewestPoints; count <= c_nMostPoints; ++count) {
        entries[count] = StringC(std::to_wstring(count));
    }
    return entries;
}

} // namespace

CSetupDlgConfiguration::CSetupDlgConfiguration(CMainModel* pModel)
    : CDialogBaseStandard(pModel), m_pAutomaticModeObserver(new OBS::ObserverC<CSetupDlgConfiguration>(
                                       this, &CSetupDlgConfiguration::onAutomaticModeChanged)),
      m_pMeasModeObserver(
          new OBS::ObserverC<CSetupDlgConfiguration>(this, &CSetupDlgConfiguration::onMeasModeChanged)),
      m_pReflectorObserver(
          new OBS::ObserverC<CSetupDlgConfiguration>(this, &CSetupDlgConfiguration::onReflectorChosen)) {
    SetTitle(getAppText(229));
}

// The controls go first: they detach their observers from the lines.
CSetupDlgConfiguration::~CSetupDlgConfiguration() {
    // Members are destroyed in reverse order of declaration, and the observers are declared after
    // the controls. Without these resets the observers would be gone before the two controls that
    // were given them.
    m_pAutomaticMode.reset();
    m_pMeasMode.reset();
}

void CSetupDlgConfiguration::Execute(OBS::ObserverI& observer) {
    observer.Invoke();
}

// A control is made only if it does not exist yet, so a repeated call keeps the ones already
// there. Only the first two lines get an observer, as a change there affects other lines; the rest
// are read when StoreValues runs.
void CSetupDlgConfiguration::CreateControls() {
    CDialogBaseStandard::CreateControls();
    if (!m_pAutomaticMode) {
        m_pAutomaticMode = createBooleanControl(this, getAppText(274), AutomaticModeId, getAppText(98),
                                                getAppText(99), m_pAutomaticModeObserver.get());
    }
    if (!m_pMeasMode) {
        m_pMeasMode = createComboboxControl(this, getAppText(5433), MeasModeId, measModeEntries(),
                                            m_pMeasModeObserver.get());
    }
    if (!m_pReflector) {
        m_pReflector = createReadOnlyTextControl(this, getAppText(5678), ReflectorId, StringC());
    }
    if (!m_pNumberOfPoints) {
        m_pNumberOfPoints =
            createComboboxControl(this, getAppText(233), NumberOfPointsId, numberOfPointsEntries(), nullptr);
    }
    if (!m_pTwoFaces) {
        m_pTwoFaces = createBooleanControl(this, getAppText(230), TwoFacesId, getAppText(5315),
                                           getAppText(5316), nullptr);
    }
    if (!m_pCoordTolerance) {
        m_pCoordTolerance = createDistanceControl(this, getAppText(231), CoordToleranceId);
    }
    if (!m_pOriTolerance) {
        m_pOriTolerance = createAngleControl(this, getAppText(232), OriToleranceId);
    }
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    setFunctionKey(2, 103);
    updateFunctionKeys();
    // Has to follow the creation of all seven controls: RefreshValues tests only the first one and
    // then uses the others.
    RefreshValues();
}

void CSetupDlgConfiguration::RefreshValues() {
    const CSetupModel* model = getMainModel()->getSetupModel();
    if (model && m_pAutomaticMode) {
        const bool automatic = model->isAutomaticMode();
        m_pAutomaticMode->setValue(automatic);
        // Automatic search measures prisms only.
        const int measMode = automatic ? c_nReflectorMode : model->getMeasMode();
        // With automatic search on and a stored mode 1, the list shows 0, and the reflector and
        // two-faces lines below follow that 0. The model itself still holds 1 until a store or the
        // change handler writes 0.
        m_pMeasMode->setValue(measMode);
        if (automatic) {
            m_pMeasMode->setInactive();
        } else {
            m_pMeasMode->setEditable();
        }
        if (measMode != c_nReflectorMode) {
            m_pReflector->setText(StringC(L"---"));
            m_pReflector->setInactive();
        } else {
            m_pReflector->setText(model->getReflector());
            m_pReflector->setReadOnly();
        }
        m_pNumberOfPoints->setValue(model->getNumberOfPoints());
        if (measMode != c_nReflectorMode) {
            m_pTwoFaces->setValue(false);
            m_pTwoFaces->setInactive();
        } else {
            m_pTwoFaces->setValue(model->isTwoFacesMode());
            m_pTwoFaces->setEditable();
        }
        m_pCoordTolerance->setValue(model->getCoordTolerance());
        m_pOriTolerance->setValue(model->getOriTolerance());
    }
    CDialogBaseStandard::RefreshValues();
}

void CSetupDlgConfiguration::StoreValues() {
    CDialogBaseStandard::StoreValues();
    CSetupModel* model = getMainModel()->getSetupModel();
    if (!model) {
        HAL_Assert("pSU", 0, 0, c_szSource, 101);
        return;
    }
    if (!m_pAutomaticMode) {
        return;
    }
    model->setAutomaticMode(m_pAutomaticMode->getValue());
    // A list without a selection (a stored value it does not offer) keeps the model's value.
    const int measMode = m_pMeasMode->getValue();
    if (measMode >= 0) {
        model->setMeasMode(measMode);
    }
    const int points = m_pNumberOfPoints->getValue();
    if (points >= 0) {
        model->setNumberOfPoints(points);
    }
    model->setTwoFacesMode(m_pTwoFaces->getValue());
    const double coordTolerance = m_pCoordTolerance->getValue();
    // NaN or infinity from the control does not reach the model, which keeps its last tolerance.
    if (std::isfinite(coordTolerance)) {
        model->setCoordTolerance(coordTolerance);
    }
    const double oriTolerance = m_pOriTolerance->getValue();
    if (std::isfinite(oriTolerance)) {
        model->setOriTolerance(oriTolerance);
    }
}

void CSetupDlgConfiguration::OnF1Pressed() {
    StoreValues();
    Close(GUI::RESULT_OK);
}

void CSetupDlgConfiguration::OnF3Pressed() {
    // Entries are stored before the selection starts, since onReflectorChosen ends a choice with
    // RefreshValues, which would reset them to the model's values.
    StoreValues();
    ABL::RunFunction(c_nReflectorSelection);
    // The observer is attached only if a controller for 604 is found; otherwise no choice is
    // reported back to this dialog.
    if (GUI::ControllerC* selection = ABL::FindController(c_nReflectorSelection)) {
        selection->GetSubject()->Attach(m_pReflectorObserver.get());
    }
}

void CSetupDlgConfiguration::onAutomaticModeChanged(int, int) {
    StoreValues();
    if (CSetupModel* model = getMainModel()->getSetupModel()) {
        if (model->isAutomaticMode()) {
            // Has to come after StoreValues, which has just written the mode still shown in the
            // list, possibly 1.
            model->setMeasMode(c_nReflectorMode);
        }
    }
    RefreshValues();
}

void CSetupDlgConfiguration::onMeasModeChanged(int, int) {
    StoreValues();
    CSetupModel* model = getMainModel()->getSetupModel();
    TPI::MeasConfigC oConfig;
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, c_szSource, 220);
    }
    oConfig.SetSwitch(false);
    if (model && model->getMeasMode() != c_nReflectorMode) {
        oConfig.SetEdmType(TPI::EDM_TYPE_REFLECTORLESS);
        oConfig.SetEdmMode(1);
        // Cleared after StoreValues, which has just written whatever the two-faces line showed.
        model->setTwoFacesMode(false);
    } else {
        oConfig.SetEdmType(TPI::EDM_TYPE_PRISM);
        oConfig.SetEdmMode(2);
    }
    oConfig.Activate();
    RefreshValues();
}

void CSetupDlgConfiguration::onReflectorChosen(int, int value) {
    // Detaching comes before the check of the result, so a cancelled selection ends the attachment
    // too.
    if (OBS::SubjectC* subject = m_pReflectorObserver->GetSubject()) {
        subject->Detach(m_pReflectorObserver.get());
    }
    // A cancelled selection leaves the instrument's reflector as it was, which need not be the one of
    // the settings: the settings keep theirs.
    if (value != 1) {
        return;
    }
    TPI::MeasConfigC oConfig;
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, c_szSource, 242);
    }
    if (CSetupModel* model = getMainModel()->getSetupModel()) {
        model->setReflector(oConfig.GetReflector());
    }
    RefreshValues();
}

} // namespace ORXApplications
