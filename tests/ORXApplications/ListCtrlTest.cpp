// The selection list: its rows and the ids behind them for project files, construction stages and
// theoretical profiles, the pre-selected row, what a chosen row reads back, and refills.

#include "KitTestSupport.h"

#include "ORX_ListCtrl.h"
#include "ORX_MainModel.h"

#include "ConstructionStage.h"
#include "ProjectHelper.h"
#include "ProjectPersistencyHelper.h"
#include "TheoreticalProfile.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CListCtrl;
using ORXApplications::CMainModel;

// Gives each test its own main model and a list working on it, with the fixture project ready in
// the project folder but not yet loaded; tests that need stages or profiles call loadTunnel first.
class ListCtrlTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        writeFile("orx/Tunnel.qv7mm", projectFixture());
        m_model.reset(new CMainModel());
        m_list.reset(new CListCtrl(m_model.get()));
    }
    // The list was given a raw pointer to the model, so it goes first. Both are released before
    // the base fixture is torn down; left to the members' own destruction, they would outlive that
    // step.
    void TearDown() override {
        m_list.reset();
        m_model.reset();
        AppTest::TearDown();
    }
    ORXApplicationsBusiness::ProjectHelper& helper() { return *m_model->getProjectHelper(); }
    // A failed ASSERT returns from this helper only; the calling test goes on with its next
    // statement.
    void loadTunnel() {
        m_model->setProject(ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm"));
        ASSERT_TRUE(helper().projectIsSet());
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> result;
        for (int row = 0; row < m_list->RowCount(); ++row) {
            result.push_back(utf8(m_list->GetCell(row, 0)));
        }
        return result;
    }
    boost::shared_ptr<ORXApplicationsBusiness::ConstructionStage> stage(const std::wstring& id) {
        return helper().constructionStageForId(id);
    }

    std::unique_ptr<CMainModel> m_model;
    std::unique_ptr<CListCtrl> m_list;
};

TEST_F(ListCtrlTest, ProjectFilesSelectTheLastRowOfTheCurrentFile) {
    // Rows 1 and 3 equal the current file and row 4 differs from it only in case, so the list must
    // keep the last exact match, row 3, and not stop at the first.
    m_list->fillProjectFiles({L"a.qv7mm", L"Tunnel.qv7mm", L"b.qv7mm", L"Tunnel.qv7mm", L"tunnel.qv7mm"},
                             L"Tunnel.qv7mm");
    EXPECT_EQ(utf8(m_list->GetColumnTitle(0)), appText(327));
    EXPECT_THAT(rows(), ElementsAre("a.qv7mm", "Tunnel.qv7mm", "b.qv7mm", "Tunnel.qv7mm", "tunnel.qv7mm"));
    EXPECT_EQ(m_list->GetCurrentRow(), 3) << "the later of the two equal rows, compared case-sensitively";
    EXPECT_EQ(m_list->GetDisplaySetting(), 3);
    // Moving the selection away from the preselected row shows that the getter follows the
    // selected row, not the file name passed to the fill.
    m_list->SelectRow(2);
    EXPECT_EQ(m_list->getSelectedProjectFile(), L"b.qv7mm");
    // The other kinds have no ids behind these rows.
    EXPECT_EQ(m_list->getSelectedConstructionStageId(), L"");
    EXPECT_EQ(m_list->getSelectedTheoreticalProfileId(), L"");
}

// Two ways to have no selection, no rows at all and no matching row, both give the current row -1.
// The getter must then return an empty string instead of using -1 as an index.
TEST_F(ListCtrlTest, AnEmptyListSelectsNothingAndReadsEmpty) {
    m_list->fillProjectFiles({}, L"Tunnel.qv7mm");
    EXPECT_EQ(m_list->RowCount(), 0);
    EXPECT_EQ(m_list->GetCurrentRow(), -1);
    EXPECT_EQ(m_list->getSelectedProjectFile(), L"");
    m_list->fillProjectFiles({L"a.qv7mm"}, L"other.qv7mm");
    EXPECT_EQ(m_list->GetCurrentRow(), -1) << "no row matches";
    EXPECT_EQ(m_list->getSelectedProjectFile(), L"");
}

TEST_F(ListCtrlTest, ConstructionStagesShowTheirNamesAndSelectTheCurrentStage) {
    loadTunnel();
    helper().setCurrentConstructionStageById(L"CS2");
    m_list->fillConstructionStages(helper().constructionStages(), L"CS2");
    EXPECT_EQ(utf8(m_list->GetColumnTitle(0)), appText(329));
    EXPECT_THAT(rows(), ElementsAre("Calotte", "Bench", "Invert"));
    EXPECT_EQ(m_list->GetCurrentRow(), 1);
    EXPECT_EQ(m_list->GetDisplaySetting(), 0);
    // The third stage has the id CS4, since the fixture has no CS3. The id therefore has to come
    // from the list's stored ids and cannot be derived from the row number or the shown name.
    m_list->SelectRow(2);
    EXPECT_EQ(m_list->getSelectedConstructionStageId(), L"CS4");
}

TEST_F(ListCtrlTest, ProfilesOfAStageStartWithTheWholeStage) {
    loadTunnel();
    const auto invert = stage(L"CS4");
    // Row 0 stands for the whole stage and carries the id passed in, so the profiles P4, P5 and P6
    // are shifted to rows 1 to 3. Selecting row 2 therefore reads back P5.
    m_list->fillTheoreticalProfiles(invert->theoreticalProfiles(), L"CS4", L"CS4");
    EXPECT_EQ(utf8(m_list->GetColumnTitle(0)), appText(290));
    EXPECT_THAT(rows(), ElementsAre(appText(356), "Narrow box", "Middle box", "Wide box"));
    EXPECT_EQ(m_list->GetCurrentRow(), -1) << "a real stage preselects no row, not even its own";
    m_list->SelectRow(0);
    EXPECT_EQ(m_list->getSelectedTheoreticalProfileId(), L"CS4");
    m_list->SelectRow(2);
    EXPECT_EQ(m_list->getSelectedTheoreticalProfileId(), L"P5");

    // The single-profile stage of P6 being current preselects its row.
    m_list->fillTheoreticalProfiles(invert->theoreticalProfiles(), L"P6", L"P6");
    EXPECT_EQ(m_list->GetCurrentRow(), 3);
    EXPECT_EQ(m_list->getSelectedTheoreticalProfileId(), L"P6");
}

TEST_F(ListCtrlTest, ARefillReplacesTheRowsAndTheIds) {
    loadTunnel();
    m_list->fillConstructionStages(helper().constructionStages(), L"CS1");
    // The identical second fill would show six rows if the list appended instead of starting over.
    m_list->fillConstructionStages(helper().constructionStages(), L"CS1");
    EXPECT_THAT(rows(), ElementsAre("Calotte", "Bench", "Invert"));
    EXPECT_EQ(m_list->GetCurrentRow(), 0);
    m_list->SelectRow(2);
    EXPECT_EQ(m_list->getSelectedConstructionStageId(), L"CS4");

    const auto invert = stage(L"CS4");
    m_list->fillTheoreticalProfiles(invert->theoreticalProfiles(), L"CS4", L"CS4");
    // With P4 passed in, both row 0 and the profile's own row 1 carry that id. The preselection
    // must land on row 1, so the leading row does not count as a match.
    m_list->fillTheoreticalProfiles(invert->theoreticalProfiles(), L"P4", L"P4");
    EXPECT_EQ(m_list->RowCount(), 4);
    EXPECT_EQ(m_list->GetCurrentRow(), 1);
    m_list->SelectRow(0);
    EXPECT_EQ(m_list->getSelectedTheoreticalProfileId(), L"P4") << "the first row carries the new id";
    EXPECT_EQ(m_list->getSelectedConstructionStageId(), L"") << "the stage ids went with the refill";

    // Changing to another kind of content must drop the profile ids too; otherwise row 0 would
    // still read back P4 next to the new file name.
    m_list->fillProjectFiles({L"x.qv7mm"}, L"");
    EXPECT_THAT(rows(), ElementsAre("x.qv7mm"));
    m_list->SelectRow(0);
    EXPECT_EQ(m_list->getSelectedTheoreticalProfileId(), L"");
    EXPECT_EQ(m_list->getSelectedProjectFile(), L"x.qv7mm");
}

} // namespace
} // namespace app_test
