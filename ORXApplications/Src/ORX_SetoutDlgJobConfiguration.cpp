/*
 * Edits the settings of one setting-out job in place: RefreshValues copies the configuration into
 * the lines and StoreValues copies the lines back. The lines are made in the constructor, so they
 * exist before the first show. Two observers drive the side paths: a new measuring kind is stored
 * and also activated in the instrument's measuring configuration, and a confirmed reflector
 * selection is read from there into the job. Both then call RefreshValues, which overwrites the
 * lines, so edits are stored beforehand.
 */
#include "ORX_SetoutDlgJobConfiguration.h"

#include "ORX_AppTexts.h"
#include "ORX_ComboboxControl.h"
#include "ORX_DistanceControl.h"
#include "ORX_IntegerControl.h"
#include "ORX_TextControl.h"

#include "AblLookup.h"
#include "GuiKeys.h"
#include "GuiManager.h"
#include "HalAssert.h"
#include "TpiFacade.h"
#include "TpiMeasConfig.h"

#include "CSetoutJobConfig.h"

#include <cmath>
#include <map>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetoutDlgJobConfiguration";
constexpr int c_nReflectorSelectionFunction = 604;

using ORXApplicationsData::TEdmKind;
using ORXApplicationsData::TOperationMode;

std::map<int, StringC> measKindEntries() {
    std::map<int, StringC> entries{{TEdmKind::Infrared, getAppText(114)}};
    // On an instrument without this capability the list holds the infrared entry alone.
    if (TPI::HasCapability(TPI::CAPABILITY_REFLECTORLESS)) {
        entries[TEdmKind::Reflectorless] = getAppText(115);
    }
    return entries;
}

} // namespace

CSetoutDlgJobConfiguration::CSetoutDlgJobConfiguration(CMainModel* pModel,
                                                       ORXApplicationsBusiness::CSetoutJobConfig* pConf,
                                                       const StringC& titleSuffix)
    : CDialogBaseStandard(pModel), m_pConf(pConf),
      m_pMeasKindObserver(new OBS::ObserverC<CSetoutDlgJobConfiguration>(
          this, &CSetoutDlgJobConfiguration::onMeasKindChanged)),
      m_pReflectorObserver(new OBS::ObserverC<CSetoutDlgJobConfiguration>(
          this, &CSetoutDlgJobConfiguration::onReflectorChosen)) {
    // A missing configuration is reported and the dialog is still built; the later methods test
    // the pointer before they use it.
    if (!pConf) {
        HAL_Assert("pConf", 0, 0, c_szSource, 40);
    }
    SetTitle(StringC(getAppText(42).StdString() + L" " + titleSuffix.StdString()));
    createLines();
}

// The kind's line goes first: it detaches its observer from the line.
CSetoutDlgJobConfiguration::~CSetoutDlgJobConfiguration() {
    m_pMeasKind.reset();
}

void CSetoutDlgJobConfiguration::Execute(OBS::ObserverI& observer) {
    observer.Invoke();
}

void CSetoutDlgJobConfiguration::createLines() {
    if (!m_pMeasKind) {
        m_pMeasKind = createComboboxControl(this, getAppText(5433), MeasKindId, measKindEntries(),
                                            m_pMeasKindObserver.get());
    }
    if (!m_pReflector) {
        m_pReflector = createReadOnlyTextControl(this, getAppText(5678), ReflectorId, StringC());
    }
    if (!m_pPrismHeight) {
        m_pPrismHeight = createDistanceControl(this, getAppText(207), PrismHeightId);
        // Preset here because RefreshValues leaves this line's value alone for a kind other than
        // infrared, whereas StoreValues reads it for every kind; the preset keeps the configured
        // height from being replaced by that of an unset line.
        if (m_pConf) {
            m_pPrismHeight->setValue(m_pConf->getPrismHeight());
        }
    }
    if (!m_pTolerance) {
        m_pTolerance = createDistanceControl(this, getAppText(157), ToleranceId);
    }
    if (!m_pIterations) {
        m_pIterations = createIntegerControl(this, getAppText(101), IterationsId);
    }
    if (!m_pOperationMode) {
        m_pOperationMode =
            createComboboxControl(this, getAppText(342), OperationModeId,
                                  std::map<int, StringC>{{TOperationMode::Manual, getAppText(99)},
                                                         {TOperationMode::Automatic, getAppText(98)}},
                                  nullptr);
    }
    if (!m_pWaitTime) {
        m_pWaitTime = createIntegerControl(this, getAppText(100), WaitTimeId);
    }
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    setFunctionKey(2, 103);
    updateFunctionKeys();
}

void CSetoutDlgJobConfiguration::OnShow() {
    CDialogBaseStandard::OnShow();
    // Fills the lines on each show, as createLines gives a configured value to the prism height
    // only.
    RefreshValues();
}

void CSetoutDlgJobConfiguration::RefreshValues() {
    if (!m_pConf) {
        HAL_Assert("m_pConf", 0, 0, c_szSource, 57);
        CDialogBaseStandard::RefreshValues();
        return;
    }
    m_pMeasKind->setValue(m_pConf->getMeasKind());
    // Reflector and prism height apply only to infrared measuring. Both branches set the state of
    // both lines, because a change of kind brings the same controls back through here.
    if (m_pConf->getMeasKind() != TEdmKind::Infrared) {
        m_pReflector->setText(StringC(L"---"));
        m_pReflector->setInactive();
        m_pPrismHeight->setInactive();
    } else {
        m_pReflector->setText(m_pConf->getConfigCPReflector());
        m_pReflector->setReadOnly();
        m_pPrismHeight->setValue(m_pConf->getPrismHeight());
        m_pPrismHeight->setEditable();
    }
    m_pTolerance->setValue(m_pConf->getTolerance());
    m_pIterations->setValue(m_pConf->getNumberOfIterations());
    m_pOperationMode->setValue(m_pConf->getOperationMode());
    m_pWaitTime->setValue(m_pConf->getWaitTime());
    CDialogBaseStandard::RefreshValues();
}

void CSetoutDlgJobConfiguration::StoreValues() {
    CDialogBaseStandard::StoreValues();
    if (!m_pConf) {
        HAL_Assert("m_pConf", 0, 0, c_szSource, 90);
        return;
    }
    // A list without a selection (a stored value it does not offer) and a line without a number keep
    // the configuration's value.
    const int kind = m_pMeasKind->getValue();
    if (kind >= 0) {
        m_pConf->setMeasKind(static_cast<TEdmKind::Type>(kind));
    }
    const double prismHeight = m_pPrismHeight->getValue();
    // The test rejects NaN and infinity only; a zero or negative number is passed on to the
    // setter.
    if (std::isfinite(prismHeight)) {
        m_pConf->setPrismHeight(prismHeight);
    }
    const double tolerance = m_pTolerance->getValue();
    if (std::isfinite(tolerance)) {
        m_pConf->setTolerance(tolerance);
    }
    m_pConf->setNumberOfIterations(m_pIterations->getValue());
    const int operationMode = m_pOperationMode->getValue();
    if (operationMode >= 0) {
        m_pConf->setOperationMode(static_cast<TOperationMode::Type>(operationMode));
    }
    m_pConf->setWaitTime(m_pWaitTime->getValue());
}

void CSetoutDlgJobConfiguration::OnF1Pressed() {
    StoreValues();
    Close(GUI::RESULT_OK);
}

void CSetoutDlgJobConfiguration::OnF3Pressed() {
    // Stored first, since a confirmed selection ends in RefreshValues, which would put the
    // configuration's old values over unsaved edits.
    StoreValues();
    ABL::RunFunction(c_nReflectorSelectionFunction);
    // The outcome arrives in onReflectorChosen through this observer; when the manager finds no
    // such dialog, nothing is attached and the configuration keeps its reflector.
    if (GUI::BaseDialogC* selection = GUI::GetGuiManager().GetDialog(c_nReflectorSelectionFunction)) {
        selection->GetSubject()->Attach(m_pReflectorObserver.get());
    }
}

void CSetoutDlgJobConfiguration::onMeasKindChanged(int, int) {
    // Stores the new kind before it is read back below, together with other edits that the final
    // RefreshValues would otherwise overwrite.
    StoreValues();
    TPI::MeasConfigC oConfig;
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, c_szSource, 188);
    }
    oConfig.SetSwitch(false);
    // With no configuration the prism settings are taken, the same as for infrared.
    if (m_pConf && m_pConf->getMeasKind() != TEdmKind::Infrared) {
        oConfig.SetEdmType(TPI::EDM_TYPE_REFLECTORLESS);
        oConfig.SetEdmMode(1);
        oConfig.SetThirdValue(0);
    } else {
        oConfig.SetEdmType(TPI::EDM_TYPE_PRISM);
        oConfig.SetEdmMode(3);
        oConfig.SetThirdValue(2);
    }
    // Activated only after type, mode and third value are set, so that they take effect as one
    // matching set.
    oConfig.Activate();
    RefreshValues();
}

void CSetoutDlgJobConfiguration::onReflectorChosen(int, int value) {
    // Detached for a cancelled selection too, so the next F3 attaches the observer afresh instead
    // of adding it a second time.
    if (OBS::SubjectC* subject = m_pReflectorObserver->GetSubject()) {
        subject->Detach(m_pReflectorObserver.get());
    }
    // A cancelled selection leaves the instrument's reflector as it was, which need not be the job's.
    if (value != 1) {
        return;
    }
    TPI::MeasConfigC oConfig;
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, c_szSource, 211);
    }
    if (m_pConf) {
        // The reflector comes from the instrument's configuration, read after the selection; the
        // observer's value tells only whether a choice was confirmed.
        m_pConf->setConfigCPReflector(oConfig.GetReflector());
    }
    RefreshValues();
}

} // namespace ORXApplications
