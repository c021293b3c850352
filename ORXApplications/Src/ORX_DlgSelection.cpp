/*
 * Fills a list according to the kind given at construction and turns the chosen row into a change
 * of the shared main model. F1, F2 and Enter all meet in applySelection, which reads the row for
 * that kind, applies it and closes the page. Stages and profiles both go through
 * applyConstructionStage, because a profile row also yields a stage id; project files go through
 * loadProjectFile, whose failure is the one case that leaves the page open.
 */
#include "ORX_DlgSelection.h"

#include "ORX_ListCtrl.h"
#include "ORX_MainModel.h"
#include "ORX_MessageDialog.h"

#include "GuiBusyIndicator.h"
#include "GuiKeys.h"
#include "UtlTrace.h"

#include "ConstructionStage.h"
#include "ProjectHelper.h"
#include "ProjectPersistencyHelper.h"
#include "StringHelper.h"

#include <exception>
#include <memory>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_DlgSelection";
// These values are the kinds callers pass to the constructor; both fillList and applySelection
// switch on them, so a new kind needs a case in each.
constexpr int c_nKindProjectFiles = 0;
constexpr int c_nKindConstructionStages = 1;
constexpr int c_nKindTheoreticalProfiles = 2;
constexpr int c_nKeyEnter = 13;

void showLoadingFailed() {
    std::unique_ptr<CMessageDialog> message(new CMessageDialog(3, 6864, 2, StringC(L"loading failed.")));
    message->DoModal();
}

} // namespace

CDlgSelection::CDlgSelection(CMainModel* pModel, int kind)
    : CDialogBaseTable(pModel), m_pList(new CListCtrl(pModel)), m_nKind(kind) {
    SetList(m_pList);
}

void CDlgSelection::CreateControls() {
    CDialogBaseTable::CreateControls();
    fillList();
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    updateFunctionKeys();
}

void CDlgSelection::fillList() {
    GUI::BusyIndicatorC busy;
    ORXApplicationsBusiness::ProjectHelper* helper = getMainModel()->getProjectHelper();
    // Read once for the switch below; without a project the current stage is not asked for, since
    // its id and profiles are read through a pointer.
    const bool projectSet = helper->projectIsSet();
    switch (m_nKind) {
        case c_nKindProjectFiles:
            m_pList->fillProjectFiles(ORXApplicationsBusiness::ProjectPersistencyHelper::loadableProjects(),
                                      helper->currentProjectFileName());
            break;
        case c_nKindConstructionStages:
            if (projectSet) {
                m_pList->fillConstructionStages(helper->constructionStages(),
                                                helper->currentConstructionStage()->id());
            } else {
                m_pList->fillConstructionStages({}, std::wstring());
            }
            break;
        case c_nKindTheoreticalProfiles:
            if (projectSet) {
                // Held in a local so that the profiles and both ids come from the same stage
                // object.
                const auto stage = helper->currentConstructionStage();
                m_pList->fillTheoreticalProfiles(stage->theoreticalProfiles(), stage->id(), stage->id());
            } else {
                m_pList->fillTheoreticalProfiles({}, std::wstring(), std::wstring());
            }
            break;
        default:
            break;
    }
}

void CDlgSelection::OnF1Pressed() {
    applySelection(false);
}

void CDlgSelection::OnF2Pressed() {
    applySelection(true);
}

int CDlgSelection::OnKey(int code, bool pressed) {
    // Only the press counts; reacting to the release as well would apply the choice a second time.
    if (pressed && code == c_nKeyEnter) {
        OnF1Pressed();
        return 0;
    }
    return 1;
}

void CDlgSelection::applySelection(bool alternative) {
    StoreValues();
    switch (m_nKind) {
        case c_nKindConstructionStages:
            applyConstructionStage(m_pList->getSelectedConstructionStageId());
            break;
        case c_nKindTheoreticalProfiles:
            applyConstructionStage(m_pList->getSelectedTheoreticalProfileId());
            break;
        // The braces limit the scope of fileName; without them the jump to default would cross its
        // initialisation, which C++ forbids.
        case c_nKindProjectFiles: {
            const std::wstring fileName = m_pList->getSelectedProjectFile();
            // An empty name means nothing was chosen and falls through to Close. The message
            // appears after loadProjectFile has returned, so the busy indicator object of that
            // method is already destroyed.
            if (!fileName.empty() && !loadProjectFile(fileName)) {
                showLoadingFailed();
                return;
            }
            break;
        }
        default:
            break;
    }
    Close(alternative ? c_nAlternativeResult : GUI::RESULT_OK);
}

void CDlgSelection::applyConstructionStage(const std::wstring& id) {
    // No choice changes nothing here; applySelection still closes the page.
    if (id.empty()) {
        return;
    }
    CMainModel* model = getMainModel();
    try {
        // The helper goes first because it may refuse the id by throwing; the label provider and
        // the stored id are touched only after it has accepted.
        model->getProjectHelper()->setCurrentConstructionStageById(id);
    } catch (const std::exception& error) {
        // The project helper keeps the stage it had; nothing is stored.
        UTL_Trace(c_szSource, 0, 6, "ORXApplications::CDlgSelection::applySelection: %s\n", error.what());
        return;
    }
    model->updateLabelProvider();
    model->setConstructionStageId(ORXApplicationsBusiness::StringHelper::toRerezString(id));
}

bool CDlgSelection::loadProjectFile(const std::wstring& fileName) {
    GUI::BusyIndicatorC busy;
    CMainModel* model = getMainModel();
    const auto project = ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(fileName);
    if (project) {
        // A file that loads can still be refused by the project helper, so success is judged by
        // projectIsSet afterwards and not by the loaded pointer alone.
        model->setProject(project);
        // The main model resets the project when the project helper refuses it.
        if (model->getProjectHelper()->projectIsSet()) {
            return true;
        }
    }
    // Reached both when nothing was loaded and when the project was refused; the project that was
    // current before is gone in either case.
    model->resetProject();
    return false;
}

} // namespace ORXApplications
