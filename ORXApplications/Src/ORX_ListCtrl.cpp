/*
 * Fills a one-column list with one of three kinds of entry and maps the selected row back to its
 * file name or id. Each fill runs beginFill, loads an id vector in row order, adds the rows and
 * finishes with endFill. The position in the vector must equal the row number, because the
 * pre-selection and the getters both rely on it. As beginFill empties all three vectors, only the
 * getter for the kind filled last can return an entry.
 */
#include "ORX_ListCtrl.h"

#include "ORX_AppTexts.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"

#include "ConstructionStage.h"
#include "TheoreticalProfile.h"

namespace ORXApplications {

namespace {

// The last position whose id is the current value; −1 when none is.
int lastMatch(const std::vector<std::wstring>& ids, const std::wstring& current, std::size_t first = 0) {
    // The loop goes on after a hit, so the last duplicate wins: ids a, b, a with current a give 2.
    // A nonzero first skips leading rows, but the result still counts from row 0.
    int match = -1;
    for (std::size_t row = first; row < ids.size(); ++row) {
        if (ids[row] == current) {
            match = static_cast<int>(row);
        }
    }
    return match;
}

} // namespace

CListCtrl::CListCtrl(CMainModel* pModel) : m_pModel(pModel) {}

CListCtrl::~CListCtrl() = default;

void CListCtrl::beginFill(int titleText) {
    ClearRows();
    m_ProjectFiles.clear();
    m_ConstructionStageIds.clear();
    m_TheoreticalProfileIds.clear();
    SetColumnFormat(GUI::ColumnFormatC(), 1);
    ApplySetting(0);
    SetColumnTitle(0, getAppText(titleText));
}

void CListCtrl::addRow(const StringC& text) {
    const int row = InsertRow(GetRowCount());
    SetCell(row, 0, text);
}

void CListCtrl::endFill(int selectedRow, int displaySetting) {
    FinishUpdate();
    // The row is -1 when nothing matched, and it is passed on unchanged.
    SelectRow(selectedRow);
    ApplyDisplaySetting(displaySetting);
}

void CListCtrl::fillProjectFiles(const std::vector<std::wstring>& fileNames,
                                 const std::wstring& currentFileName) {
    beginFill(327);
    m_ProjectFiles = fileNames;
    for (const std::wstring& name : fileNames) {
        addRow(StringC(name));
    }
    endFill(lastMatch(m_ProjectFiles, currentFileName), 3);
}

void CListCtrl::fillConstructionStages(
    const std::vector<boost::shared_ptr<ORXApplicationsBusiness::ConstructionStage>>& stages,
    const std::wstring& currentStageId) {
    beginFill(329);
    for (const auto& stage : stages) {
        // Each stage pointer must be non-null, since id() is called through it without a test.
        m_ConstructionStageIds.push_back(stage->id());
    }
    for (const auto& stage : stages) {
        addRow(m_pModel->getLabelProvider()->constructionStageName(stage));
    }
    endFill(lastMatch(m_ConstructionStageIds, currentStageId), 0);
}

void CListCtrl::fillTheoreticalProfiles(
    const std::vector<boost::shared_ptr<ORXApplicationsBusiness::TheoreticalProfile>>& profiles,
    const std::wstring& currentStageId, const std::wstring& firstRowId) {
    beginFill(290);
    // This id belongs to the row with text 356 added below, so the profile at index i has both its
    // row and its id at i + 1.
    m_TheoreticalProfileIds.push_back(firstRowId);
    for (const auto& profile : profiles) {
        m_TheoreticalProfileIds.push_back(profile->id());
    }
    addRow(getAppText(356));
    for (const auto& profile : profiles) {
        addRow(StringC(profile->name()));
    }
    // The search starts at 1 because firstRowId may equal currentStageId, which would otherwise
    // select the first row.
    endFill(lastMatch(m_TheoreticalProfileIds, currentStageId, 1), 0);
}

std::wstring CListCtrl::selected(const std::vector<std::wstring>& ids) const {
    const int row = GetCurrentRow();
    if (row >= 0 && static_cast<std::size_t>(row) < ids.size()) {
        return ids[row];
    }
    return std::wstring();
}

std::wstring CListCtrl::getSelectedProjectFile() const {
    return selected(m_ProjectFiles);
}

std::wstring CListCtrl::getSelectedConstructionStageId() const {
    return selected(m_ConstructionStageIds);
}

std::wstring CListCtrl::getSelectedTheoreticalProfileId() const {
    return selected(m_TheoreticalProfileIds);
}

} // namespace ORXApplications
