#pragma once

// The set-up of a string of single points: page 3 of the string measuring controller, titled 106. Lines:
// 0 the measuring mode (0 with reflector, 1 without), 1 the reflector (shown only; "---" without one),
// 2 the correction type (2 none, 0 and 1 with the correction value), 3 the correction value (inactive
// without a correction).
//
// The dialog works on the model: every store writes the mode, the correction type and value into it.
// Choosing the measuring mode sets up the instrument's EDM at once (type 2, mode 2 with reflector; type 3,
// mode 1 without). F3 opens the platform's reflector selection (function 604); the reflector chosen there
// becomes the string's. F1 ends with 1.

#include "ORX_DialogBaseStandard.h"

#include "ObsSubject.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class ComboboxControl;
class DistanceControl;
class TextControl;

class CQuilletDlgStringSetup : public OBS::CommandC, public CDialogBaseStandard {
public:
    enum ControlId { MeasModeId = 0, ReflectorId = 1, CorrectionTypeId = 2, CorrectionValueId = 3 };

    explicit CQuilletDlgStringSetup(CMainModel* pModel);
    ~CQuilletDlgStringSetup() override;

    void Execute(OBS::ObserverI& observer) override;

    void CreateControls() override;
    void RefreshValues() override;
    void StoreValues() override;
    void OnF1Pressed() override;
    void OnF3Pressed() override;

    void onStringMeasModeChanged(int command, int value);
    void onReflectorChanged(int command, int value);
    void onCorrectionTypeChanged(int command, int value);

private:
    OBS::ObserverC<CQuilletDlgStringSetup> m_measModeObserver;
    OBS::ObserverC<CQuilletDlgStringSetup> m_reflectorObserver;
    OBS::ObserverC<CQuilletDlgStringSetup> m_correctionTypeObserver;
    boost::shared_ptr<ComboboxControl> m_pMeasModeCtrl;
    boost::shared_ptr<TextControl> m_pReflectorCtrl;
    boost::shared_ptr<ComboboxControl> m_pCorrectionTypeCtrl;
    boost::shared_ptr<DistanceControl> m_pCorrectionValueCtrl;
};

} // namespace ORXApplications
