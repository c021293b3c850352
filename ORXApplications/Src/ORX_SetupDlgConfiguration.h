#pragma once

// The station-setup configuration (page 1): automatic target search or aiming by hand, measuring mode
// (reflector, or reflectorless where the instrument can), the reflector in use (shown only), the number
// of targets, two faces, and the accepted standard deviations of the station's coordinates and
// orientation. F1 (text 5194) stores and ends with 1; F3 (text 103) lets the user choose the reflector.
//
// Changes take effect at once: automatic search forces the reflector mode; the reflectorless mode
// switches two faces off; a change of the measuring mode sets the instrument's measurement configuration.
// A stored choice the lists do not offer shows no selection and is kept as it is.

#include "ORX_DialogBaseStandard.h"

#include "ObsSubject.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORXApplications {

class AngleControl;
class BooleanControl;
class ComboboxControl;
class DistanceControl;
class TextControl;

class CSetupDlgConfiguration : public OBS::CommandC, public CDialogBaseStandard {
public:
    // Control ids, in the order of the lines.
    enum ControlId {
        AutomaticModeId = 0,
        MeasModeId = 1,
        ReflectorId = 2,
        NumberOfPointsId = 3,
        TwoFacesId = 4,
        CoordToleranceId = 5,
        OriToleranceId = 6
    };

    explicit CSetupDlgConfiguration(CMainModel* pModel);
    ~CSetupDlgConfiguration() override;

    void Execute(OBS::ObserverI& observer) override;

    void CreateControls() override;
    void RefreshValues() override;
    void StoreValues() override;
    void OnF1Pressed() override;
    void OnF3Pressed() override;

    void onAutomaticModeChanged(int command, int value);
    void onMeasModeChanged(int command, int value);
    // The end of the reflector selection: (604, 1) chosen, (604, 0) cancelled.
    void onReflectorChosen(int command, int value);

private:
    boost::shared_ptr<BooleanControl> m_pAutomaticMode;
    boost::shared_ptr<ComboboxControl> m_pMeasMode;
    boost::shared_ptr<TextControl> m_pReflector;
    boost::shared_ptr<ComboboxControl> m_pNumberOfPoints;
    boost::shared_ptr<BooleanControl> m_pTwoFaces;
    boost::shared_ptr<DistanceControl> m_pCoordTolerance;
    boost::shared_ptr<AngleControl> m_pOriTolerance;
    std::unique_ptr<OBS::ObserverC<CSetupDlgConfiguration>> m_pAutomaticModeObserver;
    std::unique_ptr<OBS::ObserverC<CSetupDlgConfiguration>> m_pMeasModeObserver;
    std::unique_ptr<OBS::ObserverC<CSetupDlgConfiguration>> m_pReflectorObserver;
};

} // namespace ORXApplications
