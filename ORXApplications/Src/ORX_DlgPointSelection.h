#pragma once

// The point page of the point selection: the points of one job database. F1 reads the coordinate of
// the highlighted point inside a transaction and ends with 1; with no point highlighted, or when the
// job database fails, it ends with 1020 and the point read before stays.

#include "ORX_DialogBaseStandard.h"

#include "ZCoordinate.h"

namespace ABL {
class DataManagementPointCtrlC;
}
namespace ODM {
class DbDatabaseC;
}

namespace ORXApplications {

class CDlgPointSelection : public CDialogBaseStandard {
public:
    static constexpr int c_nNoPoint = 1020;

    // The job database is not owned; a null one is reported ("pDB").
    CDlgPointSelection(CMainModel* pModel, ODM::DbDatabaseC* pDB);

    void CreateControls() override;
    void RefreshValues() override;
    void OnF1Pressed() override;

    // East, north and height of the point read on F1.
    const zeplib::CZ3DCoordinate& getSelectedPoint() const { return m_SelectedPoint; }

private:
    zeplib::CZ3DCoordinate m_SelectedPoint;
    ODM::DbDatabaseC* m_pDB;
    ABL::DataManagementPointCtrlC* m_pList;
};

} // namespace ORXApplications
