#pragma once

// Picks a job database of the instrument from the platform's list. F1 takes the selected entry
// and ends with 1; with nothing selected it ends with 1020, so no caller goes on with a null
// database.

#include "ORX_DialogBaseTable.h"

namespace ABL {
class DatabaseDynListC;
}
namespace ODM {
class DbDatabaseC;
}

namespace ORXApplications {

class CDlgDBSelection : public CDialogBaseTable {
public:
    static constexpr int c_nNoDatabase = 1020;

    explicit CDlgDBSelection(CMainModel* pModel);

    void CreateControls() override;
    void RefreshValues() override;
    void OnF1Pressed() override;

    // Null until a database was chosen.
    ODM::DbDatabaseC* getSelectedDatabase() const { return m_pDatabase; }

private:
    ODM::DbDatabaseC* m_pDatabase;
    ABL::DatabaseDynListC* m_pList;
};

} // namespace ORXApplications
