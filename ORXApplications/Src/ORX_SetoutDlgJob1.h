#pragma once

// The first page of a running setting-out job: the deviations of the last measurement from the
// target. Of its ten lines each task type shows three: the two deviations tested against the
// tolerance and the measured value the next iteration takes over (task type 4: the east and north
// deviations and the measured elevation; task type 5 and unknown types: none).
//
// Lines, control ids 0 to 9: Δ stationing, Δ axis X, Δ axis Y, Δ east, Δ north, Δ elevation, then
// the measured stationing, axis X, axis Y and elevation. The axis values show nothing while they are
// not valid; the coordinate lines always show their values.

#include "ORX_SetoutDlgJobBase.h"

namespace ORXApplications {

class CSetoutDlgJob1 : public CSetoutDlgJobBase {
public:
    CSetoutDlgJob1(CMainModel* pModel, CSOMeasJob* job);
    ~CSetoutDlgJob1() override;

    void CreateControls() override;
    void updatePageValues() override;

    virtual void showLinesByTaskType();
    virtual void hideAllLines();
};

} // namespace ORXApplications
