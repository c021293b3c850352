#pragma once

// The setting-out configuration (page 1 of the setting-out controller): how the instrument is positioned
// before a job (0 the platform's positioning, 2 this program's station setup) and how stationings are
// shown (0 heading stationing, 1 3-D tunnel metre); for a tube heading of a loaded project also the
// profile orientation of the current stage, shown only. F1 stores and ends with 1, F4 ends with 1013
// (the information page) without storing. A stored positioning mode the list does not offer shows no
// selection and is kept as it is.

#include "ORX_DialogBaseStandard.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class ComboboxControl;
class TextControl;

class CSetoutDlgConfiguration : public CDialogBaseStandard {
public:
    enum ControlId { PositioningModeId = 0, StationingModeId = 1, ProjectionId = 2 };

    explicit CSetoutDlgConfiguration(CMainModel* pModel);
    ~CSetoutDlgConfiguration() override;

    void CreateControls() override;
    void RefreshValues() override;
    void StoreValues() override;
    // A focus move stores nothing: the lines keep the user's choice until F1, so that F4 and the back key
    // leave the settings as they were.
    void SetParameter(int id) override;
    void OnF1Pressed() override;
    void OnF4Pressed() override;

private:
    boost::shared_ptr<ComboboxControl> m_pPositioningMode;
    boost::shared_ptr<ComboboxControl> m_pStationingMode;
    boost::shared_ptr<TextControl> m_pProjection;
};

} // namespace ORXApplications
