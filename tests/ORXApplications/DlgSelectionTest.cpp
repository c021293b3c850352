// The selection page shown by a test owner in the started application: the keys that apply a row,
// what applying does to the project state, and a project file that cannot be used.

#include "KitTestSupport.h"

#include "ORX_DlgSelection.h"
#include "ORX_FunctionKeysI.h"
#include "ORX_ListCtrl.h"

#include "GuiKeys.h"

#include "ConstructionStage.h"
#include "JsonExportProject.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CDlgSelection;

// Drives the selection page with simulated keys and compares the dialog results in the journal
// with the project state left behind. A test starts the owner, usually loads the tunnel project,
// shows a page of kind 0 (project files), 1 (stages) or 2 (profiles of the current stage), selects
// a row and presses a key. Selecting and applying are separate steps: the stage changes when the
// key is handled, not when the row is chosen. The journal mark has to be taken before the key
// under test, since results are read from the mark onwards.
class DlgSelectionTest : public KitTest {
protected:
    static constexpr int kPage = 7;

    // Shows a selection page of the kind as the owner's page 7.
    // The owner goes back to its own page when it ends, so it stays active.
    CDlgSelection* show(int kind) {
        // The page is handed to AddPage and not deleted here. Page 7 is removed first so that a
        // test can show another page under the same number; it must then use the returned page and
        // fetch its list again.
        auto* page = new CDlgSelection(mainModel(), kind);
        owner()->onDialogResult = [this](int, int) { owner()->ShowPage(0); };
        inHandler([&] {
            owner()->RemovePage(kPage);
            owner()->AddPage(kPage, page, 1);
            owner()->ShowPage(kPage);
        });
        return page;
    }
    // The results the owner received from its pages since the mark.
    static std::vector<std::string> results(std::uint64_t mark) {
        return steps(mark, "Callback::OnDialogResult");
    }
    // Builds the whole journal entry, for value 1 "Callback::OnDialogResult(Ctrl, 7, 1)", so a
    // result from another page number would not match.
    static std::string result(int value) {
        return "Callback::OnDialogResult(Ctrl, " + std::to_string(kPage) + ", " + std::to_string(value) + ")";
    }
    // Finds the row by its text, so tests do not depend on the order of the list. A failed
    // ASSERT_GE leaves only this helper; the calling test goes on with the selection it had.
    void choose(CDlgSelection* page, const std::string& row) {
        const int index = rowOf(*page->getList(), row);
        ASSERT_GE(index, 0) << row;
        inHandler([&] { page->getList()->SelectRow(index); });
    }
    // Dereferences the current stage, so it needs a loaded project.
    static std::string stageId() { return utf8(StringC(projectHelper().currentConstructionStage()->id())); }
};

TEST_F(DlgSelectionTest, AProfileRowOrTheWholeStageBecomesCurrent) {
    startWithOwner();
    loadTunnel();
    projectHelper().setCurrentConstructionStageById(L"CS4");
    CDlgSelection* page = show(2);
    ORXApplications::CListCtrl* list = page->getList();
    // CS4 gives four rows: row 0 for the whole stage and three profiles below it.
    ASSERT_EQ(list->RowCount(), 4);
    EXPECT_EQ(utf8(list->GetCell(0, 0)), appText(356));
    EXPECT_EQ(list->GetCurrentRow(), -1) << "a real stage preselects nothing";

    auto mark = PLT::Journal::mark();
    choose(page, "Middle box");
    driver().press(GUI::KEY_F1);
    EXPECT_THAT(results(mark), ElementsAre(result(1)));
    // Applying a profile row replaces CS4 by an artificial stage with the profile's id, and the id
    // in the main model has to follow.
    EXPECT_EQ(stageId(), "P5");
    EXPECT_TRUE(projectHelper().currentConstructionStage()->artifical());
    EXPECT_EQ(utf8(mainModel()->getConstructionStageId()), "P5");

    // The single-profile stage lists its one profile, preselected. The page fills its list once, so
    // the refills are asked for here.
    page = show(2);
    inHandler([&] {
        page->fillList();
        page->fillList();
    });
    list = page->getList();
    ASSERT_EQ(list->RowCount(), 2) << "a refill replaces the rows";
    EXPECT_EQ(utf8(list->GetCell(1, 0)), "Middle box");
    EXPECT_EQ(list->GetCurrentRow(), 1);
}

TEST_F(DlgSelectionTest, TheFirstProfileRowMakesTheWholeStageCurrentAgain) {
    startWithOwner();
    loadTunnel();
    projectHelper().setCurrentConstructionStageById(L"CS4");
    CDlgSelection* page = show(2);
    // CS4 is already current, so row 0 must resolve to CS4 itself and not to an artificial stage
    // such as the P5 of a profile row.
    inHandler([&] { page->getList()->SelectRow(0); });
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(stageId(), "CS4");
    EXPECT_FALSE(projectHelper().currentConstructionStage()->artifical());
    EXPECT_EQ(utf8(mainModel()->getConstructionStageId()), "CS4");
}

TEST_F(DlgSelectionTest, EnterPressedActsAsFOneAndReleasedDoesNothing) {
    startWithOwner();
    loadTunnel();
    CDlgSelection* page = show(1);
    choose(page, "Bench");
    auto mark = PLT::Journal::mark();
    int handled = -1;
    // The release is reported as handled (1), yet the page neither closes nor applies the chosen
    // "Bench".
    inHandler([&] { handled = page->OnKey(GUI::KEY_ENTER, false); });
    EXPECT_EQ(handled, 1);
    EXPECT_THAT(steps(mark, "BaseDialogC::Close"), IsEmpty());
    EXPECT_EQ(stageId(), "CS1");

    driver().press(GUI::KEY_ENTER);
    // The mark dates from before the release, so exactly one result here also shows that the
    // release sent none.
    EXPECT_THAT(results(mark), ElementsAre(result(1)));
    EXPECT_EQ(stageId(), "CS2");
    EXPECT_EQ(utf8(mainModel()->getConstructionStageId()), "CS2");
}

TEST_F(DlgSelectionTest, FTwoOnceLabelledByTheCallerAppliesAndEndsWith1023) {
    startWithOwner();
    loadTunnel();
    CDlgSelection* page = show(1);
    EXPECT_EQ(driver().keyLabels().at(1), "") << "the page labels no F2";
    auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F2);
    EXPECT_THAT(results(mark), IsEmpty()) << "an unlabelled key is not delivered";

    ORXApplications::CFunctionKeysI keys;
    inHandler([&] {
        // The label goes into the page's own key set, and UpdateFunctionKeys has to follow before
        // F2 is pressed again. Index 1 is F2, as the keys count from 0.
        keys.setFunctionKey(1, 150, page->GetFunctionKeyI());
        page->UpdateFunctionKeys();
    });
    choose(page, "Invert");
    mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F2);
    EXPECT_THAT(results(mark), ElementsAre(result(CDlgSelection::c_nAlternativeResult)));
    EXPECT_EQ(stageId(), "CS4");
}

TEST_F(DlgSelectionTest, NoChosenRowChangesNothingAndStillEnds) {
    startWithOwner();
    loadTunnel();
    CDlgSelection* page = show(1);
    // Row -1 clears the selection. F1 still ends the page with result 1, so that result alone does
    // not tell an owner that a row was applied.
    inHandler([&] { page->getList()->SelectRow(-1); });
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    EXPECT_THAT(results(mark), ElementsAre(result(1)));
    EXPECT_EQ(stageId(), "CS1");
}

TEST_F(DlgSelectionTest, AFileThatCannotBeLoadedOrUsedLeavesNoProjectAndThePageOpen) {
    writeFile("orx/Broken.qv7mm", "{ not a project");
    // A project that reads but that the project helper refuses: no construction stage.
    auto stageless = ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm");
    // Without stages the file still reads, so it fails at a later step than Broken.qv7mm, but both
    // must end in the same message.
    for (const auto& heading : stageless->sites()[0]->headings()) {
        heading->constructionStages({});
    }
    ASSERT_TRUE(ORXApplicationsBusiness::JsonExportProject().writeProject(
        ORXApplicationsBusiness::ProjectPersistencyHelper::projectDirectory() + L"Stageless.qv7mm",
        stageless));
    startWithOwner();
    loadTunnel();

    // Each round begins with the tunnel loaded, first by loadTunnel() and then by the end of the
    // round before. A failed load must therefore also drop the project that was set.
    for (const char* file : {"Broken.qv7mm", "Stageless.qv7mm"}) {
        CDlgSelection* page = show(0);
        choose(page, file);
        const auto mark = PLT::Journal::mark();
        // The answer is given before the key, because the message opens while F1 is being handled.
        driver().answer(GUI::MSGRES_OK);
        driver().press(GUI::KEY_F1);
        ASSERT_FALSE(driver().modals().empty()) << file;
        const PLT::Driver::Modal& modal = driver().modals().back();
        EXPECT_EQ(modal.type, 3) << file;
        EXPECT_EQ(modal.number, 6864) << file;
        EXPECT_EQ(modal.buttons, 2) << file;
        EXPECT_EQ(modal.text, "loading failed.") << file;
        EXPECT_THAT(results(mark), IsEmpty()) << file << ": the page stays";
        EXPECT_EQ(driver().shownDialog(), page) << file;
        EXPECT_FALSE(projectHelper().projectIsSet()) << file;

        // Another choice on the same page loads.
        choose(page, "Tunnel.qv7mm");
        driver().press(GUI::KEY_F1);
        EXPECT_THAT(results(mark), ElementsAre(result(1))) << file;
        EXPECT_TRUE(projectHelper().projectIsSet()) << file;
        EXPECT_EQ(utf8(mainModel()->getProjectFileName()), "Tunnel.qv7mm") << file;
    }
    // One message for each bad file, so the two loads of Tunnel.qv7mm raised none.
    EXPECT_EQ(driver().modals().size(), 2u);
}

TEST_F(DlgSelectionTest, WithoutAProjectTheStageAndProfileListsAreEmpty) {
    startWithOwner();
    for (int kind : {1, 2}) {
        CDlgSelection* page = show(kind);
        EXPECT_EQ(page->getList()->RowCount(), kind == 2 ? 1 : 0) << kind << ": only the whole-stage row";
        const auto mark = PLT::Journal::mark();
        driver().press(GUI::KEY_F1);
        EXPECT_THAT(results(mark), ElementsAre(result(1))) << kind;
        EXPECT_FALSE(projectHelper().projectIsSet());
    }
}

} // namespace
} // namespace app_test
