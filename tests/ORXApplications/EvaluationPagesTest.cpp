// The pages of the evaluation, each on a page of a test owner: the calculation progress page computing the
// point cache again, the selection of profile and construction stage, and the tabbed panel with its
// rebuilt pages, its remembered tab, its keys and its title.

#include "EvaluationTestSupport.h"

#include "ORX_DrawDialog.h"
#include "ORX_MapDlgBase.h"
#include "ORX_QuilletDlgCalcProgress.h"
#include "ORX_QuilletDlgDirevalPanelBase.h"
#include "ORX_QuilletDlgDirevalSelection.h"

#include "GuiComboLine.h"
#include "PltJournal.h"

#include "ConstructionStage.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using ORXApplications::CQuilletDlgCalcProgress;
using ORXApplications::CQuilletDlgDirevalPanelBase;
using ORXApplications::CQuilletDlgDirevalSelection;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace app_test {
namespace {

constexpr int kPage = 7;

struct Listener : OBS::CommandC {
    std::vector<int> commands;
    void on(int command, int) { commands.push_back(command); }
};

class EvaluationPagesTest : public EvaluationTest {
protected:
    // Shows the dialog as a page of the owner; its results are collected, the owner stays.
    template <typename Dialog> Dialog* showPage(Dialog* dialog) {
        owner()->onDialogResult = [this](int page, int result) {
            m_results.push_back({page, result});
            owner()->ShowPage(0);
        };
        inHandler([&] {
            owner()->AddPage(kPage, dialog);
            owner()->ShowPage(kPage);
        });
        return dialog;
    }

    std::vector<std::pair<int, int>> m_results;
};

TEST_F(EvaluationPagesTest, TheProgressPageComputesThePointsAndKeepsThoseWithResultsInOrder) {
    startWithTunnel();
    // Seventeen points: fourteen on a circle 0.1 m outside the design, a string point with its correction,
    // one where no theoretical profile holds (stationing 5) and one off the axis (stationing 150).
    const std::vector<double> angles = {2.0, 0.3, 5.5, 1.0, 4.1, 0.7, 3.3, 2.6, 6.0, 1.7, 4.8, 0.1, 3.9, 5.1};
    for (const double a : angles) {
        pointCache().addPoint(tunnelPoint(3.1 * std::sin(a), 3.1 * std::cos(a)), 0.0);
    }
    pointCache().addPoint(tunnelPoint(0.0, 2.9), 0.05);
    pointCache().addPoint(tunnelPoint(3.0, 0.0, 5.0), 0.0);
    pointCache().addPoint(tunnelPoint(3.0, 0.0, 150.0), 0.0);
    ASSERT_EQ(pointCache().getCount(), 17);

    const auto mark = PLT::Journal::mark();
    auto* page = showPage(new CQuilletDlgCalcProgress(mainModel()));
    // Before computing: the values of a new page.
    EXPECT_THAT(driver().lines(), ElementsAre(appText(130) + " 1 " + appText(129) + " 1", HasSubstr("100%")));
    EXPECT_THAT(driver().keyLabels()[2], appText(5263));
    EXPECT_TRUE(m_results.empty());

    driver().advance(200);
    EXPECT_THAT(m_results, ElementsAre(std::pair<int, int>{kPage, 1}));
    EXPECT_EQ(page->getTotal(), 17);
    const auto texts = steps(mark, "EditStringCtrlC::SetText");
    ASSERT_FALSE(texts.empty());
    EXPECT_THAT(texts.back(), HasSubstr(appText(130) + " 17 " + appText(129) + " 17"));
    EXPECT_THAT(steps(mark, "ProgressCtrlC::SetProgress").back(), HasSubstr("100, 1"));

    // The two points without results are gone; the others ascend in deroled distance, each 0.1 m outside
    // the circle of radius 3, the string point 0.1 inside plus its correction.
    ASSERT_EQ(pointCache().getCount(), 15);
    double previous = -1.0;
    int stringPoints = 0;
    for (int i = 0; i < pointCache().getCount(); ++i) {
        const ORXApplications::CTunnelPoint& t = *pointCache().getTunnelPointAt(i);
        ASSERT_TRUE(t.isAxisValid() && t.isProfileValid()) << i;
        EXPECT_GT(t.m_DeroledDistance.Double(), previous) << i;
        previous = t.m_DeroledDistance.Double();
        const double radius = std::hypot(t.getAxisX(), t.getAxisY());
        if (radius < 3.0) {
            ++stringPoints;
            EXPECT_NEAR(t.getProfileDistance(), -0.1 + 0.05, kMm);
        } else {
            EXPECT_NEAR(t.getProfileDistance(), 0.1, kMm) << i;
            const double clockwise = std::atan2(t.getAxisX(), t.getAxisY());
            EXPECT_NEAR(t.m_DeroledDistance.Double(), 3.0 * (clockwise < 0 ? clockwise + 2 * kPi : clockwise),
                        kMm)
                << i;
        }
    }
    EXPECT_EQ(stringPoints, 1);
}

TEST_F(EvaluationPagesTest, TheProgressPageOfAnEmptyCacheClosesWithOne) {
    startWithTunnel();
    showPage(new CQuilletDlgCalcProgress(mainModel()));
    driver().advance(200);
    EXPECT_THAT(m_results, ElementsAre(std::pair<int, int>{kPage, 1}));
    EXPECT_EQ(pointCache().getCount(), 0);
}

TEST_F(EvaluationPagesTest, TheSelectionListsTheProfilesWithoutChoosingOneAndSetsTheChosenIndex) {
    startWithOwner();
    loadTunnel();
    for (const wchar_t* name : {L"10.000", L"20.000", L"30.000"}) {
        addCircleProfile(name, {0.0}, 3.0);
    }
    profileCache().setCurrentIndex(0);
    auto* page = showPage(new CQuilletDlgDirevalSelection(mainModel()));
    const GUI::ChoiceCtrlC* profiles = page->getProfileList()->GetChoiceCtrl();
    ASSERT_EQ(profiles->GetEntryCount(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(profiles->GetEntryKey(k), k);
    }
    EXPECT_EQ(utf8(profiles->GetEntryText(1)), "20.000");
    EXPECT_EQ(profiles->SelectedKey(), -1) << "nothing is preselected";
    // The stages of the heading, the current one selected.
    const GUI::ChoiceCtrlC* stages = page->getStageList()->GetChoiceCtrl();
    ASSERT_EQ(stages->GetEntryCount(), 3);
    EXPECT_EQ(utf8(stages->GetEntryText(stages->SelectedKey())), "Calotte");
    EXPECT_EQ(driver().title(), appText(86));

    driver().focus(CQuilletDlgDirevalSelection::c_nProfileLineId);
    driver().press(GUI::KEY_RIGHT);
    driver().press(GUI::KEY_RIGHT);
    driver().focus(CQuilletDlgDirevalSelection::c_nStageLineId);
    driver().press(GUI::KEY_RIGHT);
    driver().press(GUI::KEY_F1);
    EXPECT_THAT(m_results, ElementsAre(std::pair<int, int>{kPage, 1}));
    EXPECT_EQ(profileCache().getCurrentIndex(), 1);
    EXPECT_EQ(projectHelper().currentConstructionStage()->id(), L"CS2");
}

TEST_F(EvaluationPagesTest, AStageTheListDoesNotHoldIsKeptByItsOwnId) {
    startWithOwner();
    loadTunnel();
    addCircleProfile(L"10.000", {0.0}, 3.0);
    // The stage made up for the profile P2 is no stage of the heading.
    projectHelper().setCurrentConstructionStageById(L"P2");
    auto* page = showPage(new CQuilletDlgDirevalSelection(mainModel()));
    EXPECT_EQ(page->getStageList()->GetChoiceCtrl()->SelectedKey(), -1);
    driver().press(GUI::KEY_F1);
    EXPECT_THAT(m_results, ElementsAre(std::pair<int, int>{kPage, 1}));
    EXPECT_EQ(page->getChosenStageId(), L"P2");
    EXPECT_TRUE(projectHelper().currentConstructionStage()->artifical());
    EXPECT_EQ(projectHelper().currentConstructionStage()->id(), L"P2");
    EXPECT_EQ(profileCache().getCurrentIndex(), -1) << "no profile was chosen";
}

TEST_F(EvaluationPagesTest, ThePanelRebuildsItsTwoPagesAndReopensOnTheTabShownLast) {
    startWithTunnel();
    auto* panel = new CQuilletDlgDirevalPanelBase(mainModel());
    panel->rebuildPages();
    showPage(panel);
    ASSERT_EQ(panel->GetPageCount(), 2);
    EXPECT_EQ(utf8(panel->GetPageTitle(0)), appText(221));
    EXPECT_EQ(utf8(panel->GetPageTitle(1)), appText(222));
    EXPECT_EQ(panel->GetPage(0), panel->getDrawDialog());
    EXPECT_EQ(panel->GetPage(1), panel->getMapDialog());

    // The map tab shown, then two rebuilds: two new pages each time, the map tab again.
    driver().press(GUI::KEY_NEXT_TAB);
    ASSERT_EQ(panel->GetCurrentPage(), 1);
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        const ORXApplications::CMapDlgBase* before = panel->getMapDialog();
        inHandler([&] { panel->rebuildPages(); });
        EXPECT_EQ(panel->GetPageCount(), 2) << rebuild;
        EXPECT_NE(panel->getMapDialog(), before) << rebuild;
        EXPECT_EQ(panel->GetCurrentPage(), 1) << rebuild;
        EXPECT_EQ(driver().shownPage(), panel->getMapDialog()) << rebuild;
    }
    // Remembered in the stored settings too.
    quillet().setEvalPanelTab(0);
    mainModel()->loadSettings();
    EXPECT_EQ(quillet().getEvalPanelTab(), 1);
}

TEST_F(EvaluationPagesTest, PageDownAndPageUpOfThePanelAskForTheNextAndThePreviousProfile) {
    startWithTunnel();
    auto* panel = new CQuilletDlgDirevalPanelBase(mainModel());
    panel->rebuildPages();
    showPage(panel);
    Listener listener;
    OBS::ObserverC<Listener> observer(&listener, &Listener::on);
    panel->getSubject()->Attach(&observer);
    driver().press(GUI::KEY_PAGE_DOWN);
    driver().press(GUI::KEY_PAGE_UP);
    driver().press(GUI::KEY_DOWN);
    EXPECT_THAT(listener.commands, ElementsAre(5007, 5008)) << "one command for a key pressed and released";
    EXPECT_EQ(panel->OnKey(GUI::KEY_PAGE_DOWN, false), 0);
    EXPECT_EQ(panel->OnKey(GUI::KEY_PAGE_UP, true), 0);
    EXPECT_EQ(panel->OnKey(GUI::KEY_DOWN, true), 1);
}

TEST_F(EvaluationPagesTest, ThePanelIsTitledByTheStageOrByTheProfileOfAMadeUpStage) {
    startWithTunnel();
    auto* panel = new CQuilletDlgDirevalPanelBase(mainModel());
    panel->rebuildPages();
    showPage(panel);
    EXPECT_EQ(utf8(panel->GetTitle()), appText(288) + ": Ring");
    projectHelper().setCurrentConstructionStageById(L"R3");
    panel->updateTitle();
    EXPECT_EQ(utf8(panel->GetTitle()), appText(291) + ": Circle 3");
}

} // namespace
} // namespace app_test
