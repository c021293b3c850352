#pragma once

// The measuring settings of a setting-out job (page 4 of the setting-out controller): measurement kind
// (prism, or reflectorless where the instrument can), the control points' reflector (shown only), prism
// height, tolerance, iterations, manual or automatic operation and the wait time between points. The page
// edits the configuration it is given (the controller's copy), which reaches the setting-out model only
// when the page ends with 1.
//
// A change of the measurement kind switches the instrument's measurement configuration at once. F3 opens
// the platform's reflector selection; the reflector chosen there becomes the control-point reflector (a
// cancelled selection changes nothing). F1 stores and ends with 1.
//
// Reflectorless greys the prism height, which keeps its value: the line starts with the configuration's
// prism height, so storing writes that value back unchanged.

#include "ORX_DialogBaseStandard.h"

#include "ObsSubject.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORXApplicationsBusiness {
class CSetoutJobConfig;
}

namespace ORXApplications {

class ComboboxControl;
class DistanceControl;
class IntegerControl;
class TextControl;

class CSetoutDlgJobConfiguration : public OBS::CommandC, public CDialogBaseStandard {
public:
    enum ControlId {
        MeasKindId = 0,
        ReflectorId = 1,
        PrismHeightId = 2,
        ToleranceId = 3,
        IterationsId = 4,
        OperationModeId = 5,
        WaitTimeId = 6
    };

    // The configuration is not owned. The title is text 42, a blank and the suffix.
    CSetoutDlgJobConfiguration(CMainModel* pModel, ORXApplicationsBusiness::CSetoutJobConfig* pConf,
                               const StringC& titleSuffix);
    ~CSetoutDlgJobConfiguration() override;

    void Execute(OBS::ObserverI& observer) override;

    void OnShow() override;
    void RefreshValues() override;
    void StoreValues() override;
    void OnF1Pressed() override;
    void OnF3Pressed() override;

    void onMeasKindChanged(int command, int value);
    // The end of the reflector selection: (604, 1) chosen, (604, 0) cancelled.
    void onReflectorChosen(int command, int value);

private:
    void createLines();

    ORXApplicationsBusiness::CSetoutJobConfig* m_pConf;
    boost::shared_ptr<ComboboxControl> m_pMeasKind;
    boost::shared_ptr<TextControl> m_pReflector;
    boost::shared_ptr<DistanceControl> m_pPrismHeight;
    boost::shared_ptr<DistanceControl> m_pTolerance;
    boost::shared_ptr<IntegerControl> m_pIterations;
    boost::shared_ptr<ComboboxControl> m_pOperationMode;
    boost::shared_ptr<IntegerControl> m_pWaitTime;
    std::unique_ptr<OBS::ObserverC<CSetoutDlgJobConfiguration>> m_pMeasKindObserver;
    std::unique_ptr<OBS::ObserverC<CSetoutDlgJobConfiguration>> m_pReflectorObserver;
};

} // namespace ORXApplications
