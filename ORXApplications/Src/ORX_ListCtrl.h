#pragma once

// The one-column list of the selection dialog: project files, construction stages or theoretical
// profiles, one per row. Each fill replaces the rows and the ids behind them, pre-selects the last
// row that matches the current choice, and the chosen row reads back as a file name or an id (the
// empty string when no row, or no row of that kind, is chosen).
//
// The profile list starts with a row for the whole construction stage, which carries the stage's id
// and is never pre-selected; a profile row is pre-selected when its id is the current stage's id,
// which is the case exactly when the single-profile stage of that profile is current.

#include "GuiListCtrl.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ORXApplicationsBusiness {
class ConstructionStage;
class TheoreticalProfile;
} // namespace ORXApplicationsBusiness

namespace ORXApplications {

class CMainModel;

class CListCtrl : public GUI::ListMultiColCtrlC {
public:
    explicit CListCtrl(CMainModel* pModel);
    ~CListCtrl() override;

    void fillProjectFiles(const std::vector<std::wstring>& fileNames, const std::wstring& currentFileName);
    std::wstring getSelectedProjectFile() const;

    void fillConstructionStages(
        const std::vector<boost::shared_ptr<ORXApplicationsBusiness::ConstructionStage>>& stages,
        const std::wstring& currentStageId);
    std::wstring getSelectedConstructionStageId() const;

    void fillTheoreticalProfiles(
        const std::vector<boost::shared_ptr<ORXApplicationsBusiness::TheoreticalProfile>>& profiles,
        const std::wstring& currentStageId, const std::wstring& firstRowId);
    std::wstring getSelectedTheoreticalProfileId() const;

private:
    // Empties the list and the ids of every kind, then gives the list its one column and its title.
    void beginFill(int titleText);
    // Appends a row showing the text.
    void addRow(const StringC& text);
    void endFill(int selectedRow, int displaySetting);
    std::wstring selected(const std::vector<std::wstring>& ids) const;

    std::vector<std::wstring> m_ProjectFiles;
    std::vector<std::wstring> m_ConstructionStageIds;
    std::vector<std::wstring> m_TheoreticalProfileIds;
    CMainModel* m_pModel;
};

} // namespace ORXApplications
