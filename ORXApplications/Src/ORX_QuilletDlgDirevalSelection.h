#pragma once

// The first page of the evaluation: which measured profile of this run (the profile cache) to evaluate
// and against which construction stage. Neither list preselects a profile; the stage list selects the
// current stage when it is listed. F1 makes the chosen stage current, the chosen profile the profile
// cache's current one, and closes with 1.

#include "ORX_DialogBaseStandard.h"

#include <string>
#include <vector>

namespace GUI {
class ComboLineCtrlC;
}

namespace ORXApplications {

class CQuilletDlgDirevalSelection : public CDialogBaseStandard {
public:
    static constexpr int c_nProfileLineId = 1;
    static constexpr int c_nStageLineId = 2;

    explicit CQuilletDlgDirevalSelection(CMainModel* pModel);
    ~CQuilletDlgDirevalSelection() override;

    void CreateControls() override;
    void StoreValues() override;
    void OnShow() override;
    void OnF1Pressed() override;

    int getChosenProfileIndex() const { return m_nChosenProfileIndex; }
    const std::wstring& getChosenStageId() const { return m_chosenStageId; }
    GUI::ComboLineCtrlC* getProfileList() const { return m_pProfileList; }
    GUI::ComboLineCtrlC* getStageList() const { return m_pStageList; }

private:
    void fillProfiles();
    void fillStages();

    int m_nChosenProfileIndex;
    std::wstring m_chosenStageId;
    std::vector<std::wstring> m_stageIds;
    GUI::ComboLineCtrlC* m_pProfileList;
    GUI::ComboLineCtrlC* m_pStageList;
};

} // namespace ORXApplications
