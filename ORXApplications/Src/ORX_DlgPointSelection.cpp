/*
 * Lists the points of one job database and keeps the coordinate of the chosen one for the caller.
 * CreateControls builds the list and fills it through RefreshValues; OnF1Pressed copies the
 * selected point's values into a member and closes the page, after which getSelectedPoint hands
 * them out.
 */
#include "ORX_DlgPointSelection.h"

#include "ORX_AppTexts.h"

#include "AblJobLists.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "OdmError.h"
#include "OdmTransaction.h"
#include "UtlTrace.h"

#include <memory>

namespace ORXApplications {

namespace {
const char* const c_szSource = "ORX_DlgPointSelection";
}

CDlgPointSelection::CDlgPointSelection(CMainModel* pModel, ODM::DbDatabaseC* pDB)
    : CDialogBaseStandard(pModel), m_pDB(pDB), m_pList(nullptr) {
    if (!m_pDB) {
        HAL_Assert("pDB", 0, 0, c_szSource, 0);
    }
    SetTitle(getAppText(9));
}

void CDlgPointSelection::CreateControls() {
    CDialogBaseStandard::CreateControls();
    // A repeated call keeps the existing list, so its line is not added twice; the keys are set
    // and the values refreshed each time.
    if (!m_pList) {
        m_pList = new ABL::DataManagementPointCtrlC(m_pDB, 0);
        m_pList->SetLabel(getAppText(8));
        AddLine(m_pList);
    }
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    updateFunctionKeys();
    RefreshValues();
}

void CDlgPointSelection::RefreshValues() {
    if (m_pList) {
        m_pList->Refresh();
    }
    CDialogBaseStandard::RefreshValues();
}

void CDlgPointSelection::OnF1Pressed() {
    StoreValues();
    // Reading only: the transaction is ended without a commit, and released on every path.
    std::unique_ptr<ODM::DbTransactionC> transaction(new ODM::DbTransactionC(m_pDB));
    try {
        transaction->Begin(1, 0);
        // Without a list the null reference takes the same path as a list with nothing selected.
        const ODM::DbPointRefC point = m_pList ? m_pList->GetSelectedPoint() : ODM::DbPointRefC();
        if (!point.IsNull()) {
            const TPI::ObservationC observation = point.GetCoordinateObservation();
            // Stored before Close, so the coordinate is in place once the result is set.
            m_SelectedPoint = zeplib::CZ3DCoordinate(observation.GetEast(), observation.GetNorth(),
                                                     observation.GetHeight());
            Close(GUI::RESULT_OK);
        } else {
            Close(c_nNoPoint);
        }
        transaction->End();
    } catch (const ODM::DbErrorC& error) {
        // A database error is traced and then ends the page with the same result as no selection.
        UTL_Trace(c_szSource, 0, 6, "Database Error: %s", error.GetText());
        HAL_Assert("false", 0, 0, c_szSource, 0);
        Close(c_nNoPoint);
    }
    transaction.reset();
}

} // namespace ORXApplications
