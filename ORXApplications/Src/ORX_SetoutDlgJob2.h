#pragma once

// The second page of a running setting-out job: the measured point, as axis values (stationing, axis
// X, axis Y; no value while they are not valid) or, for task type 4, as coordinates (east, north,
// elevation). Control ids 0 to 5 in that order.

#include "ORX_SetoutDlgJobBase.h"

namespace ORXApplications {

class CSetoutDlgJob2 : public CSetoutDlgJobBase {
public:
    CSetoutDlgJob2(CMainModel* pModel, CSOMeasJob* job);
    ~CSetoutDlgJob2() override;

    void CreateControls() override;
    void updatePageValues() override;
};

} // namespace ORXApplications
