#pragma once

// The profile-scan configuration (page 1 of the profile-scan controller), its lines in the order of their
// ids: 0 the set-up mode (0 the platform's positioning, 2 the station setup), 1 the scan kind (the vertical
// profile not offered in a shaft), 2 the surveyor, 3 the next position number, 4 the stationing mode,
// 5 the profile orientation of the current stage (shown only, and only with a project on a tube), 6 the
// measuring mode, 7 whether the measuring settings are kept, 8 whether measuring errors are ignored.
//
// F1 stores and ends with 1, F4 ends with 1013 (the information page) without storing; the lines keep
// the user's choices until then, so F4 and the back key leave the model as it was. A stored value a list
// does not offer (set-up mode 1, the vertical profile in a shaft) shows no selection and is kept.

#include "ORX_DialogBaseStandard.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class BooleanControl;
class ComboboxControl;
class IntegerControl;
class TextControl;

class CQuilletDlgConfiguration : public CDialogBaseStandard {
public:
    enum ControlId {
        SetupModeId = 0,
        ScanKindId = 1,
        SurveyorId = 2,
        NextPosNumberId = 3,
        StationingModeId = 4,
        ProjectionModeId = 5,
        MeasModeId = 6,
        MeasConfigFlagId = 7,
        IgnoreMeasErrorsId = 8
    };

    explicit CQuilletDlgConfiguration(CMainModel* pModel);
    ~CQuilletDlgConfiguration() override;

    void CreateControls() override;
    void RefreshValues() override;
    void StoreValues() override;
    // A focus move stores nothing.
    void SetParameter(int id) override;
    void OnF1Pressed() override;
    void OnF4Pressed() override;

private:
    boost::shared_ptr<ComboboxControl> m_pSetupModeCtrl;
    boost::shared_ptr<ComboboxControl> m_pScanKindCtrl;
    boost::shared_ptr<TextControl> m_pSurveyorCtrl;
    boost::shared_ptr<IntegerControl> m_pNextPosNumberCtrl;
    boost::shared_ptr<ComboboxControl> m_pStationingModeCtrl;
    boost::shared_ptr<TextControl> m_pProjectionModeCtrl;
    boost::shared_ptr<ComboboxControl> m_pMeasModeCtrl;
    boost::shared_ptr<BooleanControl> m_pIgnoreMeasErrorsCtrl;
    boost::shared_ptr<BooleanControl> m_pMeasConfigFlagCtrl;
};

} // namespace ORXApplications
