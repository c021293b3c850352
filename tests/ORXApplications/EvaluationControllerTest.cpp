// The evaluation controller as sub-controller 99 of a test owner in the straight tunnel, the instrument
// standing on the axis: its keys, stepping through the points, turning the telescope to the chosen point,
// zooming the diagram, the next and previous measured profiles, the way through the stage and profile
// lists, a failed intersection, and how it ends. Profiles are circles of points made in the test and
// computed by the evaluation's own progress page.

#include "EvaluationTestSupport.h"

#include "ORX_DrawControl.h"
#include "ORX_DrawDialog.h"
#include "ORX_MapDlgBase.h"
#include "ORX_MapDrawWrapper.h"
#include "ORX_QuilletDirevalController.h"
#include "ORX_QuilletDlgDirevalPanelBase.h"
#include "ORX_QuilletMapDelegate.h"

#include "PltJournal.h"
#include "PltTrace.h"
#include "SimInstrument.h"

#include "ConstructionStage.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using ORXApplications::CQuilletDirevalController;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

namespace app_test {
namespace {

// Ten points on a circle 0.1 m outside the design, from the crown clockwise down the right wall.
const std::vector<double> kTenAngles = {0.05, 0.3, 0.55, 0.8, 1.05, 1.3, 1.55, 1.8, 2.05, 2.3};

// Runs the evaluation from a measured circle to its closing and checks it from outside: key
// labels, diagram text, journal, simulated telescope and caches. A test fills the profile cache,
// starts the controller and presses keys; the controller shows its progress page 1 while it
// computes the points and then the panel as page 2. The point cache holds the profile being
// evaluated, while the profile cache keeps the measured ones and the current index. When the
// controller ends, the owner's callback records the id and result and returns to page 0. Time
// moves only through the driver, so a new computation needs an advance before its outcome is read.
class EvaluationControllerTest : public EvaluationTest {
protected:
    void SetUp() override {
        EvaluationTest::SetUp();
        startWithTunnel();
        // The callback stores the result before the page changes. Tests compare the whole list
        // with one pair, which also shows that the controller closed exactly once.
        owner()->onSubControllerClosed = [this](int id, int result) {
            m_closed.push_back({id, result});
            owner()->ShowPage(0);
        };
    }

    // The line below the diagram: "n/count | ...".
    std::string diagramText() const { return utf8(m_controller->getPanel()->getDrawDialog()->getText()); }
    // Cuts the text at its first space: "3/12 | ..." gives "3/12", and an empty profile gives
    // "-/-". The number shown counts from 1, the controller's index from 0.
    std::string chosen() const { return diagramText().substr(0, diagramText().find(' ')); }
    // The radius 3.1 lies 0.1 m outside the design radius of 3.0. Passing an empty list makes a
    // profile without points, not the default ten.
    void evaluate(const std::vector<double>& angles = kTenAngles) {
        addCircleProfile(L"50.000", angles, 3.1);
        m_controller = evaluateCurrentProfile();
    }
    // Fills twelve slots, 0 to 5 for F1 to F6 and 6 to 11 for the same keys with SHIFT. Keys not
    // named stay empty strings, so comparing the whole vector also proves that no other key is
    // labelled.
    static std::vector<std::string> labels(std::initializer_list<std::pair<int, int>> keys) {
        std::vector<std::string> all(12);
        for (const auto& [key, text] : keys) {
            all[static_cast<std::size_t>(key)] = appText(text);
        }
        return all;
    }
    // Runs until the telescope has stopped turning.
    bool untilPositioned() {
        // The simulator's measuring flag also covers turning. The limit of 20000 ends the wait if
        // the telescope never stops, so callers must check the returned value.
        return advanceUntil([] { return !SIM::Instrument::isMeasuring(); }, 20000);
    }

    // Set by evaluate() or by the test itself, null until then. It still points to the controller
    // after closing, until the owner removes the sub-controller.
    CQuilletDirevalController* m_controller = nullptr;
    std::vector<std::pair<int, int>> m_closed;
};

TEST_F(EvaluationControllerTest, ThePanelOffersTheKeysOfTheEvaluation) {
    evaluate();
    ASSERT_EQ(driver().shownDialog(), m_controller->getPanel());
    const std::vector<std::string> diagram = labels({{0, 5194},
                                                     {1, 127},
                                                     {2, 128},
                                                     {3, 126},
                                                     {4, 125},
                                                     {5, 124},
                                                     {8, 5796},
                                                     {9, 5800},
                                                     {10, 123},
                                                     {11, 350}});
    EXPECT_EQ(driver().keyLabels(), diagram);
    // On the map tab the map's own SHIFT F2 to F4 are empty keys.
    driver().press(GUI::KEY_NEXT_TAB);
    ASSERT_EQ(driver().shownPage(), m_controller->getPanel()->getMapDialog());
    std::vector<std::string> map = diagram;
    // Index 7 is unlabelled on both tabs, so the labels cannot show that the map has claimed SHIFT
    // F2; the check for active keys below does.
    map[8] = map[9] = "";
    EXPECT_EQ(driver().keyLabels(), map);
    for (const int key : {7, 8, 9}) {
        EXPECT_TRUE(m_controller->getPanel()->getMapDialog()->IsFunctionKeyActive(key)) << key;
    }
    EXPECT_EQ(driver().title(), appText(288) + ": Ring");
}

TEST_F(EvaluationControllerTest, StepsJumpToTheOtherEndAndMoveTheMarker) {
    evaluate();
    EXPECT_EQ(chosen(), "1/10");
    struct Step {
        int key;
        const char* after;
    };
    // From point 1: −1 to the last, +1 back, +1 +1, −5 past the start to the last, −1, +5 past the end to 1.
    const Step steps[] = {{GUI::KEY_F3, "10/10"}, {GUI::KEY_F4, "1/10"},  {GUI::KEY_F4, "2/10"},
                          {GUI::KEY_F4, "3/10"},  {GUI::KEY_F2, "10/10"}, {GUI::KEY_F3, "9/10"},
                          {GUI::KEY_F5, "1/10"},  {GUI::KEY_F5, "6/10"}};
    // A step past an end lands on the end opposite, not on a wrapped count: 5 back from 3 gives
    // 10, not 8, and 5 on from 9 gives 1, not 4.
    for (const Step& s : steps) {
        driver().press(s.key);
        EXPECT_EQ(chosen(), s.after);
    }
    EXPECT_EQ(m_controller->getChosenIndex(), 5);
    const ORXApplications::CDrawControl* control =
        m_controller->getPanel()->getDrawDialog()->getDrawControl();
    // The marker sits at the arc length on the design radius 3.0, not on the measured 3.1: 3.0 *
    // 1.3 = 3.9 for index 5. The previous marker stays at the point left by the last step, 3.0 *
    // 0.05 = 0.15.
    EXPECT_NEAR(control->getCurrentMarker(), 3.0 * kTenAngles[5], kMm) << "the marker at the chosen point";
    EXPECT_NEAR(control->getPreviousMarker(), 3.0 * kTenAngles[0], kMm);
}

TEST_F(EvaluationControllerTest, AnEmptyProfileKeepsTheIndexAndTurnsNothing) {
    evaluate({});
    const auto mark = PLT::Journal::mark();
    // With no points the four step keys must leave the index at 0, and F6 must not reach the
    // positioning, which would appear in the journal as SetTarget.
    for (const int key : {GUI::KEY_F2, GUI::KEY_F3, GUI::KEY_F4, GUI::KEY_F5, GUI::KEY_F6}) {
        driver().press(key);
    }
    EXPECT_EQ(m_controller->getChosenIndex(), 0);
    EXPECT_EQ(diagramText(), "-/- | -.--- | -.--- | -.---");
    EXPECT_THAT(steps(mark, "PositTelescopeControllerC::SetTarget"), IsEmpty());
}

TEST_F(EvaluationControllerTest, AimTurnsTheTelescopeToTheChosenPointFromEitherPage) {
    evaluate();
    // Three steps on the diagram choose index 3, and one more on the map tab chooses index 4. The
    // second target differs from the first, so a telescope that stayed where it was would fail the
    // second round.
    for (const int step : {3, 1}) {
        if (step == 1) {
            // Then the same from the map page.
            driver().press(GUI::KEY_NEXT_TAB);
            ASSERT_EQ(driver().shownPage(), m_controller->getPanel()->getMapDialog());
        }
        for (int k = 0; k < step; ++k) {
            driver().press(GUI::KEY_F4);
        }
        const int index = m_controller->getChosenIndex();
        const zeplib::CZ3DCoordinate target = *pointCache().getCoordinateAt(index);
        PLT::Trace::clear();
        driver().press(GUI::KEY_F6);
        EXPECT_EQ(PLT::Trace::count("Activate Positioner ------>NOW\n"), 1u);
        ASSERT_TRUE(untilPositioned());
        double hz = 0.0, v = 0.0;
        // The expected angles come from the simulator's own geometry for the point's coordinates,
        // independently of the controller's calculation.
        SIM::Instrument::anglesTo(target.East().Double(), target.North().Double(),
                                  target.Elevation().Double(), hz, v);
        EXPECT_NEAR(SIM::Instrument::telescopeHz(), hz, 1e-6) << index;
        EXPECT_NEAR(SIM::Instrument::telescopeV(), v, 1e-6) << index;
    }
}

TEST_F(EvaluationControllerTest, ShiftF3AndShiftF4ZoomTheDiagramVertically) {
    evaluate();
    const ORXApplications::CDrawControl* control =
        m_controller->getPanel()->getDrawDialog()->getDrawControl();
    // The control works out its window while painting, so a paint is needed before the extent is
    // read, here and again after the zoom.
    driver().paint();
    const double extent = control->getTop() - control->getBottom();
    driver().press(GUI::KEY_F3, true);
    EXPECT_EQ(control->getZoomFactor(), 2.0);
    driver().paint();
    EXPECT_NEAR(control->getTop() - control->getBottom(), extent / 2.0, 1e-12);
    // Each press halves the factor, from 2 over 1 to 0.5, so zooming out does not stop at the
    // initial size.
    driver().press(GUI::KEY_F4, true);
    driver().press(GUI::KEY_F4, true);
    EXPECT_EQ(control->getZoomFactor(), 0.5);
}

TEST_F(EvaluationControllerTest, PageDownAndUpLoadTheNeighbouringProfilesAndKeepTheChosenIndex) {
    addCircleProfile(L"10.000", kTenAngles, 3.1);
    addCircleProfile(L"20.000", anglesFrom(0.2, 0.2, 12), 3.2);
    // Starts at the first of two profiles, so Page Down has exactly one neighbour to go to.
    profileCache().setCurrentIndex(0);
    m_controller = evaluateCurrentProfile();
    driver().press(GUI::KEY_F4);
    driver().press(GUI::KEY_F4);
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_PAGE_DOWN);
    // Gives the progress page time to compute the new profile; the panel returns only after that.
    driver().advance(200);
    EXPECT_THAT(
        steps(mark, "GUI::ControllerC::ShowPage"),
        ElementsAre(HasSubstr("CQuilletDirevalController, 1"), HasSubstr("CQuilletDirevalController, 2")));
    EXPECT_EQ(profileCache().getCurrentIndex(), 1);
    EXPECT_EQ(utf8(pointCache().getName()), "20.000");
    // Two steps chose index 2 in the profile of ten points. The count changes to 12 while the
    // index is kept, and the distance of 0.2 (3.2 less 3.0) shows that the point at that index
    // belongs to the new profile.
    EXPECT_EQ(chosen(), "3/12") << "the chosen index stays";
    EXPECT_NEAR(pointCache().getTunnelPointAt(2)->getProfileDistance(), 0.2, kMm);

    // At the last profile Page Down does nothing; Page Up goes back.
    const auto last = PLT::Journal::mark();
    // The second mark separates this press from the page changes above, so an empty list means
    // that nothing was computed again.
    driver().press(GUI::KEY_PAGE_DOWN);
    EXPECT_THAT(steps(last, "GUI::ControllerC::ShowPage"), IsEmpty());
    driver().press(GUI::KEY_PAGE_UP);
    driver().advance(200);
    EXPECT_EQ(profileCache().getCurrentIndex(), 0);
    EXPECT_EQ(utf8(pointCache().getName()), "10.000");
}

// The only profile is both first and last, so both keys meet their limit. The advance leaves time
// for a delayed page change to show up.
TEST_F(EvaluationControllerTest, WithOneProfileNextAndPreviousDoNothing) {
    evaluate();
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_PAGE_DOWN);
    driver().press(GUI::KEY_PAGE_UP);
    driver().advance(200);
    EXPECT_THAT(steps(mark, "GUI::ControllerC::ShowPage"), IsEmpty());
    EXPECT_EQ(profileCache().getCurrentIndex(), 0);
}

TEST_F(EvaluationControllerTest, ShiftF6LeadsThroughTheStagesAndProfilesBackToThePanel) {
    evaluate();
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F6, true);
    EXPECT_EQ(driver().title(), appText(329));
    // Only the list's own key: the evaluation's keys wait for the panel.
    EXPECT_EQ(driver().keyLabels(), labels({{0, 5194}}));
    // F1 goes on to the profile list although no stage was selected here.
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(driver().title(), appText(290));
    // Nothing selected: the row of the whole stage, then the profile R3 below it.
    driver().press(GUI::KEY_DOWN);
    driver().press(GUI::KEY_DOWN);
    driver().press(GUI::KEY_F1);
    driver().advance(200);
    // Page 3 is the stage list and page 4 the profile list. Choosing a profile changes the design,
    // so the points are computed again on page 1 before the panel returns.
    EXPECT_THAT(
        steps(mark, "GUI::ControllerC::ShowPage"),
        ElementsAre(HasSubstr("CQuilletDirevalController, 3"), HasSubstr("CQuilletDirevalController, 4"),
                    HasSubstr("CQuilletDirevalController, 1"), HasSubstr("CQuilletDirevalController, 2")));
    EXPECT_EQ(driver().shownDialog(), m_controller->getPanel());
    EXPECT_EQ(projectHelper().currentConstructionStage()->id(), L"R3");
    EXPECT_EQ(driver().title(), appText(291) + ": Circle 3");

    // Leaving restores the stage of the start, also in the stored settings.
    driver().press(GUI::KEY_F1);
    EXPECT_THAT(m_closed, ElementsAre(std::pair<int, int>{kEvaluationId, 1}));
    EXPECT_EQ(projectHelper().currentConstructionStage()->id(), L"C1");
    // The model is first set to R3 in memory, so the C1 read after loadSettings() can only come
    // from the stored settings.
    mainModel()->setConstructionStageId(StringC(L"R3"));
    mainModel()->loadSettings();
    EXPECT_EQ(utf8(mainModel()->getConstructionStageId()), "C1");
}

TEST_F(EvaluationControllerTest, AFailedIntersectionShowsItsMessageAndChangesNothing) {
    // A single point is used to make the intersection fail. The message must leave the controller
    // out of its alternating state and F1 with its usual label.
    evaluate({0.5});
    driver().answer(GUI::MSGRES_OK);
    driver().press(GUI::KEY_F5, true);
    ASSERT_EQ(driver().modals().size(), 1u);
    EXPECT_EQ(driver().modals()[0].type, 0);
    EXPECT_EQ(driver().modals()[0].number, 6851);
    EXPECT_EQ(driver().modals()[0].buttons, 2);
    EXPECT_EQ(driver().modals()[0].text, appText(7));
    EXPECT_FALSE(m_controller->isAlternating());
    EXPECT_EQ(driver().keyLabels()[0], appText(5194));
}

TEST_F(EvaluationControllerTest, WithoutAChosenProfileTheSelectionEndsTheEvaluationWithTwo) {
    addCircleProfile(L"50.000", kTenAngles, 3.1);
    profileCache().setCurrentIndex(0);
    m_controller = startEvaluation(true);
    EXPECT_EQ(driver().title(), appText(86));
    driver().press(GUI::KEY_F1); // no profile chosen on the list
    // Confirming the list with no row chosen ends with 2, as the back key on the panel does, while
    // F1 on the panel ends with 1. The current index, set to 0 before the start, is cleared to -1.
    EXPECT_THAT(m_closed, ElementsAre(std::pair<int, int>{kEvaluationId, 2}));
    EXPECT_EQ(profileCache().getCurrentIndex(), -1);
}

TEST_F(EvaluationControllerTest, WithoutAProjectTheProfileShowsEmptyAndTheStoredOneStaysAsMeasured) {
    addCircleProfile(L"50.000", kTenAngles, 3.1);
    // The project goes after the profile is stored but before the evaluation starts, so there are
    // measured points but no design to compute them against.
    mainModel()->resetProject();
    m_controller = evaluateCurrentProfile();
    ASSERT_EQ(driver().shownDialog(), m_controller->getPanel());
    EXPECT_EQ(pointCache().getCount(), 0);
    EXPECT_EQ(diagramText(), "-/- | -.--- | -.--- | -.---");
    const ORXApplications::CMapDrawWrapper& map = m_controller->getMapDelegate()->getWrapper();
    EXPECT_THAT(objectNumbers(map.getTheoreticalLayer()), IsEmpty());
    EXPECT_THAT(objectNumbers(map.getMeasuredLayer()), IsEmpty());
    // The stored profile keeps its ten points, none of them computed.
    const ORXApplications::CPointCache& stored = *profileCache().getProfileAt(0);
    ASSERT_EQ(stored.getCount(), 10);
    for (int i = 0; i < stored.getCount(); ++i) {
        EXPECT_FALSE(stored.getTunnelPointAt(i)->isAxisValid()) << i;
    }
    // SHIFT F5 still raises its one message, F6 has no point to aim at, and F1 must still close
    // normally with result 1.
    driver().answer(GUI::MSGRES_OK);
    driver().press(GUI::KEY_F5, true);
    EXPECT_EQ(driver().modals().size(), 1u);
    driver().press(GUI::KEY_F6);
    driver().press(GUI::KEY_F1);
    EXPECT_THAT(m_closed, ElementsAre(std::pair<int, int>{kEvaluationId, 1}));
}

TEST_F(EvaluationControllerTest, TheBackKeyOnThePanelEndsTheEvaluation) {
    evaluate();
    driver().back();
    driver().runUntilIdle();
    EXPECT_THAT(m_closed, ElementsAre(std::pair<int, int>{kEvaluationId, 2}));
    // The map delegate let go of the deleted page; the controller goes with nothing drawn on it.
    EXPECT_EQ(m_controller->getMapDelegate()->getMapDialog(), nullptr);
    inHandler([&] { owner()->RemoveSubController(kEvaluationId); });
    driver().runUntilIdle();
}

} // namespace
} // namespace app_test
