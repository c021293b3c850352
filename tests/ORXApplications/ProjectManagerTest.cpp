// The project manager as a sub-controller of a test owner in the started application: its page flow
// (journal of the pages it registers, shows and removes), the overview's lines and keys, and the
// project state the pages change.

#include "KitTestSupport.h"

#include "ORX_ProjectManagerController.h"
#include "ORX_ProjectManagerDlgOverview.h"

#include "GuiKeys.h"
#include "GuiTableDialog.h"

#include "Axis.h"
#include "ConstructionStage.h"
#include "TheoreticalProfile.h"

#include <boost/pointer_cast.hpp>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CProjectManagerController;
using ORXApplications::CProjectManagerDlgOverview;

// Fixture that runs the manager as sub-controller 1 of the test owner and compares its page steps,
// taken from the journal, with strings built by add(), show() and remove(). Those strings must
// match the journal's wording character for character, so a change of that wording breaks the flow
// tests even if the flow itself is unchanged.
class ProjectManagerTest : public KitTest {
protected:
    static constexpr int kId = 1;
    static constexpr const char* kPages =
        "ControllerC::AddPage|ControllerC::ShowPage|ControllerC::RemovePage";

    // Needs startWithOwner() first, because the manager is hung below owner(). Adding and
    // activating happen in one handler, and activation already shows the first page; a test that
    // wants those steps must take its mark before this call.
    CProjectManagerController* startManager() {
        auto* manager = new CProjectManagerController(mainModel());
        inHandler([&] {
            owner()->AddSubController(kId, manager);
            owner()->ActivateSubController(kId);
        });
        return manager;
    }
    // The page steps of the manager since the mark.
    static std::vector<std::string> pages(std::uint64_t mark) {
        // Steps of the three page calls can come from other controllers too. The opening bracket
        // in the search text ties the match to the first argument, the controller that made the
        // call.
        std::vector<std::string> result;
        for (const std::string& step : steps(mark, kPages)) {
            if (step.find("(CProjectManagerController") != std::string::npos) {
                result.push_back(step);
            }
        }
        return result;
    }
    static std::string add(int index, const char* dialog) {
        return "ControllerC::AddPage(CProjectManagerController, " + std::to_string(index) + ", " + dialog +
               ", 1)";
    }
    static std::string show(int index) {
        return "ControllerC::ShowPage(CProjectManagerController, " + std::to_string(index) + ")";
    }
    static std::string remove(int index) {
        return "ControllerC::RemovePage(CProjectManagerController, " + std::to_string(index) + ")";
    }
    // Picks a row of the shown list page and confirms it.
    void pick(const std::string& row) {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
        // the old page still shown.
        auto* page = dynamic_cast<GUI::TableDialogC*>(driver().shownDialog());
        ASSERT_NE(page, nullptr) << "a list page is shown";
        const int index = rowOf(*page->GetList(), row);
        ASSERT_GE(index, 0) << row;
        // The row has to be selected before F1, since the key confirms whatever row is selected at
        // that moment.
        inHandler([&] { page->GetList()->SelectRow(index); });
        driver().press(GUI::KEY_F1);
    }
    static std::string line(int label, const std::string& value) { return appText(label) + ": " + value; }
    // The fixture project with the shaft heading first, so that it is the current heading.
    static void setShaftFirst() {
        // The headings are swapped before the project is handed to the main model, so it never
        // sees the old order. `headings` is a copy of the list, which keeps it valid while the
        // setter replaces the site's own list. The new list names exactly two headings, so a third
        // one in the fixture would be dropped here.
        auto project = ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm");
        const auto headings = project->sites()[0]->headings();
        project->sites()[0]->headings({headings[1], headings[0]});
        mainModel()->setProject(project);
        ASSERT_TRUE(projectHelper().projectIsSet());
    }
    // Needs a current construction stage; the pointer is followed unchecked.
    static std::string stageId() { return utf8(StringC(projectHelper().currentConstructionStage()->id())); }
};

// Page 3 is the file list and page 0 the overview. The old page is removed before the next one is
// added, and the order in ElementsAre pins that down.
TEST_F(ProjectManagerTest, WithoutAProjectTheFileListComesFirstThenTheOverview) {
    startWithOwner();
    auto mark = PLT::Journal::mark();
    startManager();
    EXPECT_THAT(pages(mark), ElementsAre(add(3, "CDlgSelection"), show(3)));
    EXPECT_EQ(driver().title(), appText(145));

    // A fresh mark, so that the second expectation holds only the steps the choice of the file
    // causes.
    mark = PLT::Journal::mark();
    pick("Tunnel.qv7mm");
    EXPECT_THAT(pages(mark), ElementsAre(remove(3), add(0, "CProjectManagerDlgOverview"), show(0)));
    EXPECT_TRUE(projectHelper().projectIsSet());
    EXPECT_EQ(driver().title(), appText(153) + ": Nordröhre");
}

TEST_F(ProjectManagerTest, TheKeysLeadThroughTheListsBackToANewOverviewAndFOneEnds) {
    startWithOwner();
    loadTunnel();
    auto mark = PLT::Journal::mark();
    startManager();
    EXPECT_THAT(pages(mark), ElementsAre(add(0, "CProjectManagerDlgOverview"), show(0)));
    // Kept for comparing addresses only; the page is removed by the next key and must not be used
    // through this pointer.
    const GUI::BaseDialogC* first = driver().shownDialog();

    // F5: the stages, then the profiles of the chosen stage, then a new overview.
    mark = PLT::Journal::mark();
    // F5 takes page 0 away and brings page 1, the choice there brings page 2, and the choice on
    // that one brings page 0 again. The mark spans all three steps, so one list checks the whole
    // round.
    driver().press(GUI::KEY_F5);
    EXPECT_EQ(driver().title(), appText(329));
    pick("Invert");
    EXPECT_EQ(driver().title(), appText(290));
    EXPECT_EQ(stageId(), "CS4");
    pick("Wide box");
    EXPECT_THAT(pages(mark),
                ElementsAre(remove(0), add(1, "CDlgSelection"), show(1), remove(1), add(2, "CDlgSelection"),
                            show(2), remove(2), add(0, "CProjectManagerDlgOverview"), show(0)));
    // Choosing a profile moves the current stage as well: "Invert" made CS4 current, and "Wide
    // box" replaces it by P6.
    EXPECT_EQ(stageId(), "P6");
    EXPECT_NE(driver().shownDialog(), first) << "a freshly built overview";
    EXPECT_THAT(driver().lines(), ::testing::Contains(line(291, "Wide box")));

    // F3: the files; leaving the list with the back key leads to the overview as well.
    mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F3);
    EXPECT_EQ(driver().title(), appText(145));
    driver().back();
    EXPECT_THAT(pages(mark), ElementsAre(remove(0), add(3, "CDlgSelection"), show(3), remove(3),
                                         add(0, "CProjectManagerDlgOverview"), show(0)));

    mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    // The manager's own OnClose comes first, then the owner is told that its sub-controller has
    // closed.
    EXPECT_THAT(steps(mark, "Callback::OnClose|Callback::OnSubControllerClosed"),
                ElementsAre("Callback::OnClose(CProjectManagerController, 1)",
                            "Callback::OnSubControllerClosed(Ctrl, 1, 1)"));
}

// ElementsAre fixes the number and order of the nine lines, so a line added to the overview has to
// be added here too. Key labels are indexed by key number less one: 0 is F1, 2 is F3, 4 is F5 and
// 5 is F6.
TEST_F(ProjectManagerTest, TheOverviewOfATubeSumsUpTheProject) {
    startWithOwner();
    loadTunnel();
    startManager();
    EXPECT_THAT(driver().lines(),
                ElementsAre(line(283, "North portal"), line(286, "Main tube"), line(357, "Axis 1"),
                            line(288, "Calotte"), line(291, appText(356)), line(280, "0.000 - 200.000"),
                            line(281, "0.000 - 200.000"), line(289, "0.000 - 200.000"),
                            line(292, "0.000 - 200.000")));
    const std::vector<std::string> keys = driver().keyLabels();
    EXPECT_EQ(keys.at(0), appText(5194));
    EXPECT_EQ(keys.at(2), appText(150));
    EXPECT_EQ(keys.at(4), appText(350));
    EXPECT_EQ(keys.at(5), appText(149));
}

// P3 stands for one profile and shows its name, "Low box". CS2 and CS4 show the general text 356
// instead.
TEST_F(ProjectManagerTest, TheProfileLineNamesTheProfileOfASingleProfileStageOnly) {
    struct Case {
        const wchar_t* stage;
        std::string profile;
    };
    const Case cases[] = {{L"P3", "Low box"}, {L"CS2", appText(356)}, {L"CS4", appText(356)}};
    startWithOwner();
    loadTunnel();
    for (const Case& c : cases) {
        // Set before the manager starts, because the lines are read from the overview that the
        // start builds.
        projectHelper().setCurrentConstructionStageById(c.stage);
        startManager();
        EXPECT_THAT(driver().lines(), ::testing::Contains(line(291, c.profile))) << utf8(StringC(c.stage));
        driver().press(GUI::KEY_F1);
        // The next round adds a new manager under the same id, so the closed one has to leave the
        // owner first.
        inHandler([&] { owner()->RemoveSubController(kId); });
    }
}

TEST_F(ProjectManagerTest, ATubeWithoutHorizontalElementsShowsNone) {
    startWithOwner();
    loadTunnel();
    const auto tube =
        boost::dynamic_pointer_cast<ORXApplicationsBusiness::TubeAxis>(projectHelper().currentAxis());
    // The cast gives null for an axis that is not a tube, and the next line would follow that
    // pointer.
    ASSERT_TRUE(tube);
    tube->horizontalAlignment({});
    startManager();
    EXPECT_THAT(driver().lines(), ::testing::Contains(line(280, appText(146))));
}

TEST_F(ProjectManagerTest, TheOverviewOfAShaftShowsItsStartPointAndRange) {
    startWithOwner();
    setShaftFirst();
    startManager();
    EXPECT_THAT(driver().lines(),
                ElementsAre(line(283, "North portal"), line(287, "Ventilation shaft"),
                            line(357, "Shaft axis"), line(288, "Shaft lining"), line(291, appText(356)),
                            line(358, "2050.000, 5020.000, 450.000"), line(282, "0.000 - 50.000"),
                            line(289, appText(146))));
}

// Unlike F3 and F5, F6 removes no page: the same overview object stays and changes its lines,
// title and keys in place. F1 and F3 keep their labels, while those of F5 and F6 become empty.
TEST_F(ProjectManagerTest, FSixDropsTheProjectAndItsFileAndTheStageKeysGo) {
    startWithOwner();
    loadTunnel();
    startManager();
    const GUI::BaseDialogC* overview = driver().shownDialog();
    driver().press(GUI::KEY_F6);
    EXPECT_FALSE(projectHelper().projectIsSet());
    EXPECT_EQ(utf8(mainModel()->getProjectFileName()), "");
    EXPECT_EQ(driver().shownDialog(), overview) << "the page stays";
    EXPECT_THAT(driver().lines(), ElementsAre(appText(148), "", appText(147)));
    EXPECT_EQ(driver().title(), appText(153) + ": ");
    const std::vector<std::string> keys = driver().keyLabels();
    EXPECT_EQ(keys.at(0), appText(5194));
    EXPECT_EQ(keys.at(2), appText(150));
    EXPECT_EQ(keys.at(4), "");
    EXPECT_EQ(keys.at(5), "");

    // Without a project F5 and F6 do nothing.
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F5);
    driver().press(GUI::KEY_F6);
    EXPECT_THAT(pages(mark), IsEmpty());
    EXPECT_EQ(driver().shownDialog(), overview);
}

TEST_F(ProjectManagerTest, AStationingTheTunnelMetreCannotMapIsShownAsItIs) {
    startWithOwner();
    setShaftFirst();
    // A section reaching beyond the shaft (0 to 50), in 3-D tunnel-metre mode, which maps a shaft's
    // stationings only inside its range.
    const auto stage = projectHelper().currentConstructionStage();
    // This replaces the sections of the stage by a single one whose start, 10, lies within the
    // shaft and whose end, 80, lies 30 m beyond it.
    stage->theoreticalSectionsDefinition(
        {boost::shared_ptr<ORXApplicationsBusiness::TheoreticalSectionElement>(
            new ORXApplicationsBusiness::TheoreticalSectionElement(
                ORXApplicationsBusiness::TheoreticalSectionElementType(0), 10.0, 80.0, nullptr, nullptr))});
    projectHelper().setCurrentStationingCalculationMode(
        ORXApplicationsBusiness::StationingCalculationModeTunnelmeter3d);
    // Proves that the conversion really throws for 80; without that the test would pass without
    // ever reaching the case it is about.
    ASSERT_THROW(projectHelper().tunnelmeterHelper().displayStngValue(80.0), std::exception);

    startManager();
    EXPECT_NE(dynamic_cast<CProjectManagerDlgOverview*>(driver().shownDialog()), nullptr);
    EXPECT_THAT(driver().lines(), ::testing::Contains(line(289, "10.000 - 80.000")));
    EXPECT_EQ(driver().lines().size(), 8u) << "every line was made";
}

} // namespace
} // namespace app_test
