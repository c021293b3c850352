/*
 * Shows the platform's database list and turns the selected entry into a database pointer.
 * CreateControls builds the list once and fills it through RefreshValues; F1 closes with a code
 * that tells whether getSelectedDatabase can be used.
 */
#include "ORX_DlgDBSelection.h"

#include "ORX_AppTexts.h"

#include "AblJobLists.h"

namespace ORXApplications {

CDlgDBSelection::CDlgDBSelection(CMainModel* pModel)
    : CDialogBaseTable(pModel), m_pDatabase(nullptr), m_pList(nullptr) {
    SetTitle(StringC(c_nAppTextTable, 10));
}

void CDlgDBSelection::CreateControls() {
    CDialogBaseTable::CreateControls();
    if (!m_pList) {
        m_pList = new ABL::DatabaseDynListC(2, 0, 0);
        SetList(m_pList);
    }
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    updateFunctionKeys();
    RefreshValues();
}

void CDlgDBSelection::RefreshValues() {
    if (m_pList) {
        m_pList->Refresh(0);
    }
    CDialogBaseTable::RefreshValues();
}

void CDlgDBSelection::OnF1Pressed() {
    StoreValues();
    const ABL::DatabaseEntryC* entry = m_pList ? m_pList->GetSelectedEntry() : nullptr;
    // Overwrites an earlier choice, so F1 without a selection leaves null, not the previous
    // database.
    m_pDatabase = entry ? entry->GetDatabase() : nullptr;
    Close(m_pDatabase ? 1 : c_nNoDatabase);
}

} // namespace ORXApplications
