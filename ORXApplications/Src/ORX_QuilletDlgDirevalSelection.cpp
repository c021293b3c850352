/*
 * Lets the user pick a measured profile and a construction stage, and applies both on F1. The
 * constructor takes the current choices from the models, CreateControls builds and fills the two
 * lists, and StoreValues copies the selections into members; only OnF1Pressed writes them back to
 * the project and the profile cache. The list keys are positions: a profile's key is its index in
 * the cache, a stage's key its place in m_stageIds, which leads back to the stage id.
 */
#include "ORX_QuilletDlgDirevalSelection.h"

#include "ORX_AppTexts.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_QuilletModel.h"

#include "GuiComboLine.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "UtlTrace.h"

#include "ConstructionStage.h"
#include "ProjectHelper.h"

#include <exception>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletDlgDirevalSelection";
constexpr int c_nTitle = 86;
constexpr int c_nProfileLabel = 85;
constexpr int c_nStageLabel = 288;
constexpr int c_nKeyOk = 5194;

// The line joins the dialog before its label and mode are set; the caller keeps a plain pointer to
// read the selection later.
GUI::ComboLineCtrlC* newChoiceLine(GUI::BaseDialogC& dialog, int id, int label) {
    auto* line = new GUI::ComboLineCtrlC(GUI::COMBO_CHOICE);
    line->GetWidget()->SetId(id);
    dialog.AddLine(line);
    line->SetLabel(getAppText(label));
    line->SetLineMode(GUI::LINE_EDITABLE);
    return line;
}

} // namespace

CQuilletDlgDirevalSelection::CQuilletDlgDirevalSelection(CMainModel* pModel)
    : CDialogBaseStandard(pModel), m_nChosenProfileIndex(-1), m_pProfileList(nullptr), m_pStageList(nullptr) {
    // Without a profile-scan model the index stays -1, which stands for no profile.
    if (const CQuilletModel* model = getQuilletModel()) {
        m_nChosenProfileIndex = model->getProfileCache().getCurrentIndex();
    }
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    if (project->projectIsSet()) {
        m_chosenStageId = project->currentConstructionStage()->id();
    }
    SetTitle(c_nTitle);
}

CQuilletDlgDirevalSelection::~CQuilletDlgDirevalSelection() = default;

void CQuilletDlgDirevalSelection::CreateControls() {
    CDialogBaseStandard::CreateControls();
    // The null checks let this method run again without adding a second pair of lines or filling
    // m_stageIds twice.
    if (!m_pProfileList) {
        m_pProfileList = newChoiceLine(*this, c_nProfileLineId, c_nProfileLabel);
        fillProfiles();
    }
    if (!m_pStageList) {
        m_pStageList = newChoiceLine(*this, c_nStageLineId, c_nStageLabel);
        fillStages();
    }
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, c_nKeyOk);
    updateFunctionKeys();
    RefreshValues();
}

void CQuilletDlgDirevalSelection::fillProfiles() {
    const CProfileCache& profiles = getQuilletModel()->getProfileCache();
    for (int k = 0; k < profiles.getCount(); ++k) {
        // A missing profile is skipped but the keys are not closed up: with index 1 missing, the
        // entries have keys 0 and 2, so a key can go to setCurrentIndex unchanged.
        if (const CPointCache* profile = profiles.getProfileAt(k)) {
            m_pProfileList->GetChoiceCtrl()->AddEntry(k, profile->getName());
        }
    }
}

void CQuilletDlgDirevalSelection::fillStages() {
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    if (!project->projectIsSet()) {
        return;
    }
    const auto stages = project->constructionStages();
    const CLabelProvider* labels = getMainModel()->getLabelProvider();
    // Stays -1, a key no entry has, when the current stage is not in the list.
    int selected = -1;
    for (const auto& stage : stages) {
        // The size before push_back is the place the id is about to take, so the first stage gets
        // key 0 and the second key 1.
        const int key = static_cast<int>(m_stageIds.size());
        m_stageIds.push_back(stage->id());
        m_pStageList->GetChoiceCtrl()->AddEntry(key, labels->constructionStageName(stage));
        if (stage->id() == m_chosenStageId) {
            selected = key;
        }
    }
    m_pStageList->GetChoiceCtrl()->SelectKey(selected);
}

void CQuilletDlgDirevalSelection::StoreValues() {
    CDialogBaseStandard::StoreValues();
    if (!getQuilletModel()) {
        HAL_Assert("pQuilletModel", 0, 0, c_szSource, 1);
        return;
    }
    if (m_pProfileList) {
        m_nChosenProfileIndex = m_pProfileList->GetChoiceCtrl()->GetSelectedKey();
    }
    if (m_pStageList) {
        const int key = m_pStageList->GetChoiceCtrl()->GetSelectedKey();
        // A key outside the id list keeps the stage id set by the constructor or an earlier store.
        if (key >= 0 && key < static_cast<int>(m_stageIds.size())) {
            m_chosenStageId = m_stageIds[static_cast<std::size_t>(key)];
        }
    }
}

void CQuilletDlgDirevalSelection::OnShow() {
    CDialogBaseStandard::OnShow();
}

void CQuilletDlgDirevalSelection::OnF1Pressed() {
    // Must come first, so that the members hold what the lists show now.
    StoreValues();
    CMainModel* model = getMainModel();
    ORXApplicationsBusiness::ProjectHelper* project = model->getProjectHelper();
    if (project->projectIsSet()) {
        try {
            // A failure here is only traced; the chosen profile is still set and the page still
            // closes with OK.
            project->setCurrentConstructionStageById(m_chosenStageId);
        } catch (const std::exception& error) {
            // The project helper keeps the stage it had.
            UTL_Trace(c_szSource, 2, 6, "ORXApplications::CQuilletDlgDirevalSelection::OnF1Pressed: %s\n",
                      error.what());
        }
    }
    model->updateLabelProvider();
    if (CQuilletModel* quillet = getQuilletModel()) {
        quillet->getProfileCache().setCurrentIndex(m_nChosenProfileIndex);
    }
    Close(GUI::RESULT_OK);
}

} // namespace ORXApplications
