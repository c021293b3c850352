#pragma once

// The third page of a running setting-out job: the measured point's east, north and elevation
// (control ids 0 to 2).

#include "ORX_SetoutDlgJobBase.h"

namespace ORXApplications {

class CSetoutDlgJob3 : public CSetoutDlgJobBase {
public:
    CSetoutDlgJob3(CMainModel* pModel, CSOMeasJob* job);
    ~CSetoutDlgJob3() override;

    void CreateControls() override;
    void updatePageValues() override;
};

} // namespace ORXApplications
