/*
 * Edits the string settings directly in the model, with no copy to discard. StoreValues writes the
 * controls to the model and RefreshValues sets the controls from it, including which of them can
 * be edited. The change handlers ignore their arguments: they store first and then work from the
 * model or the instrument's configuration. The measuring mode and the reflector also involve the
 * instrument, the first by activating a new configuration, the second by reading the present one.
 */
#include "ORX_QuilletDlgStringSetup.h"

#include "ORX_AppTexts.h"
#include "ORX_ComboboxControl.h"
#include "ORX_DistanceControl.h"
#include "ORX_MainModel.h"
#include "ORX_QuilletModel.h"
#include "ORX_TextControl.h"

#include "AblApplication.h"
#include "AblLookup.h"
#include "GuiApplication.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "TpiMeasConfig.h"

#include <cmath>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletDlgStringSetup";

constexpr int c_nWithoutReflector = 1;
constexpr int c_nNoCorrection = 2;
constexpr int c_nReflectorSelection = 604;

// The instrument's present measurement configuration; reported when it cannot be read.
TPI::MeasConfigC presentConfiguration() {
    TPI::MeasConfigC oConfig;
    // A failed read is reported, but the object is returned either way and the callers carry on
    // with it.
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, c_szSource, __LINE__);
    }
    return oConfig;
}

} // namespace

CQuilletDlgStringSetup::CQuilletDlgStringSetup(CMainModel* pModel)
    : CDialogBaseStandard(pModel), m_measModeObserver(this, &CQuilletDlgStringSetup::onStringMeasModeChanged),
      m_reflectorObserver(this, &CQuilletDlgStringSetup::onReflectorChanged),
      m_correctionTypeObserver(this, &CQuilletDlgStringSetup::onCorrectionTypeChanged) {
    SetTitle(getAppText(106));
}

// The controls go first and detach their observers while the lines still exist.
CQuilletDlgStringSetup::~CQuilletDlgStringSetup() = default;

void CQuilletDlgStringSetup::Execute(OBS::ObserverI& observer) {
    observer.Invoke();
}

void CQuilletDlgStringSetup::CreateControls() {
    CDialogBaseStandard::CreateControls();
    // Each control is created once, so CreateControls can run again without doubling lines. The
    // first control also stands for all four in the null checks of RefreshValues and StoreValues.
    if (!m_pMeasModeCtrl) {
        m_pMeasModeCtrl.reset(new ComboboxControl(this, MeasModeId, &m_measModeObserver));
        m_pMeasModeCtrl->setLabel(getAppText(5433));
        m_pMeasModeCtrl->addEntry(0, getAppText(114));
        m_pMeasModeCtrl->addEntry(1, getAppText(115));
    }
    if (!m_pReflectorCtrl) {
        m_pReflectorCtrl = createReadOnlyTextControl(this, getAppText(5678), ReflectorId, StringC());
    }
    if (!m_pCorrectionTypeCtrl) {
        m_pCorrectionTypeCtrl.reset(new ComboboxControl(this, CorrectionTypeId, &m_correctionTypeObserver));
        m_pCorrectionTypeCtrl->setLabel(getAppText(113));
        // The first argument is the stored correction type, not the position in the list: type 2,
        // no correction, is added first, followed by 0 and 1.
        m_pCorrectionTypeCtrl->addEntry(2, getAppText(5474));
        m_pCorrectionTypeCtrl->addEntry(0, getAppText(346));
        m_pCorrectionTypeCtrl->addEntry(1, getAppText(345));
    }
    if (!m_pCorrectionValueCtrl) {
        m_pCorrectionValueCtrl = createDistanceControl(this, getAppText(112), CorrectionValueId);
    }
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    // Index 2 is F3; index 1 stays cleared because the page has no F2 action.
    setFunctionKey(2, 103);
    updateFunctionKeys();
    RefreshValues();
}

void CQuilletDlgStringSetup::RefreshValues() {
    CDialogBaseStandard::RefreshValues();
    CQuilletModel* quillet = getQuilletModel();
    if (!quillet || !m_pMeasModeCtrl) {
        return;
    }
    m_pMeasModeCtrl->setValue(quillet->getStringMeasMode());
    if (quillet->getStringMeasMode() == c_nWithoutReflector) {
        // The dashes are display only. StoreValues does not read this line, so the model keeps its
        // reflector and shows it again when the mode returns to 0.
        m_pReflectorCtrl->setText(StringC(L"---"));
        m_pReflectorCtrl->setInactive();
    } else {
        m_pReflectorCtrl->setText(quillet->getReflector());
        m_pReflectorCtrl->setReadOnly();
    }
    m_pCorrectionTypeCtrl->setValue(quillet->getCorrectionType());
    m_pCorrectionValueCtrl->setValue(quillet->getCorrectionValue());
    // An inactive value line still shows the model's value, so the number is there again when type
    // 0 or 1 is chosen.
    if (quillet->getCorrectionType() == c_nNoCorrection) {
        m_pCorrectionValueCtrl->setInactive();
    } else {
        m_pCorrectionValueCtrl->setEditable();
    }
}

void CQuilletDlgStringSetup::StoreValues() {
    CDialogBaseStandard::StoreValues();
    CQuilletModel* quillet = getQuilletModel();
    if (!quillet || !m_pMeasModeCtrl) {
        return;
    }
    // A list without a selection, or a line without a value, keeps the model's value.
    if (const int mode = m_pMeasModeCtrl->getValue(); mode >= 0) {
        quillet->setStringMeasMode(mode);
    }
    if (const int type = m_pCorrectionTypeCtrl->getValue(); type >= 0) {
        quillet->setCorrectionType(type);
    }
    // The isfinite test keeps NaN and infinities out of the model.
    if (const double value = m_pCorrectionValueCtrl->getValue(); std::isfinite(value)) {
        quillet->setCorrectionValue(value);
    }
}

void CQuilletDlgStringSetup::onStringMeasModeChanged(int, int) {
    // The new mode has to reach the model first, since the EDM settings below are chosen from
    // there.
    StoreValues();
    const CQuilletModel* quillet = getQuilletModel();
    if (!quillet) {
        return;
    }
    const bool withoutReflector = quillet->getStringMeasMode() == c_nWithoutReflector;
    // Starting from the present configuration carries over the settings not changed here. Mode 1
    // gives the reflectorless type with EDM mode 1, mode 0 the prism type with EDM mode 2; they
    // are set before Activate so that they take effect together.
    TPI::MeasConfigC oConfig = presentConfiguration();
    oConfig.SetSwitch(false);
    oConfig.SetEdmType(withoutReflector ? TPI::EDM_TYPE_REFLECTORLESS : TPI::EDM_TYPE_PRISM);
    oConfig.SetEdmMode(withoutReflector ? 1 : 2);
    oConfig.Activate();
    RefreshValues();
}

// The refresh after storing switches the value line: type 2 makes it inactive, types 0 and 1 make
// it editable.
void CQuilletDlgStringSetup::onCorrectionTypeChanged(int, int) {
    StoreValues();
    RefreshValues();
}

void CQuilletDlgStringSetup::OnF1Pressed() {
    StoreValues();
    Close(GUI::RESULT_OK);
}

void CQuilletDlgStringSetup::OnF3Pressed() {
    // Stored before the selection opens, because onReflectorChanged refreshes every control from
    // the model and would overwrite input not yet stored.
    StoreValues();
    ABL::RunFunction(c_nReflectorSelection);
    // The application can be looked up only after RunFunction has started it; if none is found,
    // nothing is attached and the reflector stays as it is.
    if (GUI::ApplicationC* selection = ABL::FindRunningApplication(c_nReflectorSelection)) {
        selection->GetSubject()->Attach(&m_reflectorObserver);
    }
}

void CQuilletDlgStringSetup::onReflectorChanged(int, int) {
    // Detached after one notification, so each F3 press follows a single selection and can attach
    // the observer afresh.
    if (OBS::SubjectC* subject = m_reflectorObserver.GetSubject()) {
        subject->Detach(&m_reflectorObserver);
    }
    // The choice is read back from the instrument's configuration, as the notification's arguments
    // are not used.
    const TPI::MeasConfigC oConfig = presentConfiguration();
    if (CQuilletModel* quillet = getQuilletModel()) {
        quillet->setReflector(oConfig.GetReflector());
    }
    RefreshValues();
}

} // namespace ORXApplications
