#pragma once

// The sub-controller that picks a point stored on the instrument: page 0 a job database, page 1 a
// point of that job. A chosen point ends the controller with the point-chosen flag set; a point page
// that ends with 1020 ends it without a point; any other end of the point page goes back to the
// job list, with the chosen job forgotten. A job page that ends other than with 1 ends the
// controller. Its owner then asks isPointSelected and getSelectedPoint.

#include "ORX_ControllerBase.h"

#include "ZCoordinate.h"

namespace ODM {
class DbDatabaseC;
}

namespace ORXApplications {

class CDlgDBSelection;
class CDlgPointSelection;

class CPointSelectionController : public CControllerBase {
public:
    static constexpr int c_nPageJob = 0;
    static constexpr int c_nPagePoint = 1;

    explicit CPointSelectionController(CMainModel* pModel);

    // Shows the job page.
    void OnActivate() override;
    void OnClose(int result) override;
    void OnDialogResult(int page, int result) override;

    // Removes every page and shows a new one of the index (0 job, 1 point); the page shown already
    // is reported and shown again as it is.
    virtual void showPage(int index);

    bool isPointSelected() const { return m_bPointSelected; }
    const zeplib::CZ3DCoordinate& getSelectedPoint() const { return m_SelectedPoint; }

private:
    CDlgDBSelection* m_pDlgDBSelection;
    ODM::DbDatabaseC* m_pDatabase;
    CDlgPointSelection* m_pDlgPointSelection;
    bool m_bPointSelected;
    zeplib::CZ3DCoordinate m_SelectedPoint;
};

} // namespace ORXApplications
