// The pages of setting-out from its menu: the job initialisation (the lines of each task type, picking a
// point, the checks of F1, the job configuration behind F3), the job configuration (the instrument switched
// with the measurement kind, the reflector selection, what reaches the model) and the configuration with
// the information page. Evidence: the shown lines and keys, the journal, the instrument's configuration,
// the model after the page ended, orx/setout.log.

#include "SetoutRunSupport.h"

#include "ORX_DlgDBSelection.h"
#include "ORX_SetoutModel.h"

#include "AblJobLists.h"
#include "GuiComboLine.h"
#include "GuiKeys.h"
#include "GuiListCtrl.h"
#include "SimInstrument.h"
#include "TpiMeasConfig.h"

#include "CSetoutJobConfig.h"
#include "ProjectPersistencyHelper.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CSetoutModel;
using ORXApplicationsData::TEdmKind;
using ORXApplicationsData::TOperationMode;

// Builds a line as the driver reports it, label and value joined by a colon and a blank. Labels
// come from the text table by number, so the expectations don't depend on the wording.
std::string line(int label, const std::string& value) {
    return appText(label) + ": " + value;
}
std::string metres(const std::string& value) {
    return value + " m";
}

// Distinct values for every line of the job initialisation.
void everyValue(CSetoutModel& m) {
    // The task type and both modes are left alone. A test that opens the page with only these
    // values therefore starts from task type 0 and plain stationing.
    m.setTargetStationing(40.0);
    m.setTargetAxisX(-0.5);
    m.setTargetAxisY(1.25);
    m.getTargetPoint() = zeplib::CZ3DCoordinate(2003.5, 5040.25, 401.75);
    m.getSecondPoint() = zeplib::CZ3DCoordinate(2004.5, 5060.25, 402.75);
    m.setLineOffsetX(0.3);
    m.setLineOffsetY(-0.2);
    m.setStationingStep(5.0);
    m.setAxisXStep(0.1);
    m.setAxisYStep(0.2);
    m.setElevationStep(0.3);
    m.setLineStep1(0.4);
    m.setLineStep2(0.6);
}

// Drives the pages through keys and checks them by their number: 0 is the menu, 1 the
// configuration, 2 its information page, 3 the job initialisation and 4 the job configuration. The
// helpers build on one another, from the menu to the job page, and each asserts the page it
// reaches.
class SetoutPagesTest : public SetoutRunTest {
protected:
    // The application with the model as `prepare` leaves it, on the setting-out menu.
    void openMenu(const Prepare& prepare = {}) {
        startOnStage2(prepare);
        choose(1);
        ASSERT_EQ(setoutPage(), 0);
    }
    // The job initialisation from the menu's entry 3.
    void openJobPage(const Prepare& prepare = {}) {
        openMenu(prepare);
        // Entries are counted from 0, so 2 chooses the third one.
        choose(2);
        ASSERT_EQ(setoutPage(), 3);
    }
    // The job initialisation shown anew (by way of the menu) for a task type.
    void showJobPageOf(int taskType) {
        // The task type is changed only while the menu is shown, and the page is then opened
        // again, so that it is built for the new type. From the menu itself no step back is
        // needed, which lets the first pass of a loop use the same call.
        if (setoutPage() == 3) {
            driver().back();
        }
        ASSERT_EQ(setoutPage(), 0);
        setout().setTaskType(taskType);
        choose(2);
        ASSERT_EQ(setoutPage(), 3);
    }
    std::vector<std::string> keys() {
        // The first six labels belong to F1 to F6, so index 4 is F5. The copy relies on the driver
        // giving at least six.
        const std::vector<std::string> labels = driver().keyLabels();
        return std::vector<std::string>(labels.begin(), labels.begin() + 6);
    }
    // The shown page's lines after the first.
    std::vector<std::string> linesAfterFirst() {
        const std::vector<std::string> lines = driver().lines();
        // The test for an empty page is needed because begin() + 1 would run past the end of an
        // empty vector.
        return lines.empty() ? lines : std::vector<std::string>(lines.begin() + 1, lines.end());
    }
    GUI::ComboLineCtrlC* shownLine(int id) {
        // The result is null for a line of another kind, and the tests use it without asking, so
        // pass only ids of combo lines on the shown page.
        return dynamic_cast<GUI::ComboLineCtrlC*>(driver().shownDialog()->FindLine(id));
    }
    static std::vector<std::string> closes(std::uint64_t mark) { return steps(mark, "BaseDialogC::Close"); }
    // Steps the choice line with the id to the right, `n` times.
    void stepRight(int id, int n = 1) {
        // The focus has to be set first, because the key acts on the line that has it. Each press
        // moves the choice on by one entry.
        driver().focus(id);
        for (int i = 0; i < n; ++i) {
            driver().press(GUI::KEY_RIGHT);
        }
    }
    static TPI::MeasConfigC instrument() {
        TPI::MeasConfigC config;
        // Fetches the configuration anew at each call, so a test sees the state after its last
        // key. EXPECT is used because ASSERT can't stand in a function that returns a value.
        EXPECT_TRUE(config.Get());
        return config;
    }
};

// ---- the job initialisation ----

TEST_F(SetoutPagesTest, TheJobPageShowsTheLinesOfEachTaskTypeInOrderWithTheirValues) {
    // The expected lines are built once and shared by the cases. Each has its own value, so a line
    // that shows a neighbour's field fails even when its label is right.
    const std::string stationing = line(298, metres("40.000")), axisX = line(308, metres("-0.500")),
                      axisY = line(309, metres("1.250")), east = line(315, metres("2003.500")),
                      north = line(316, metres("5040.250")), elevation = line(317, metres("401.750")),
                      stationingStep = line(301, metres("5.000")), axisXStep = line(320, metres("0.100")),
                      axisYStep = line(321, metres("0.200")), elevationStep = line(341, metres("0.300"));
    struct Case {
        int type;
        std::string name;
        std::vector<std::string> lines;
    };
    // Types 0 to 3 show two target values and then the steps that go with them, in the same order.
    // Type 4 has only the two coordinates, and type 5 has two full points followed by offsets and
    // steps.
    const Case cases[] = {
        {0, appText(298) + " - " + appText(325), {stationing, axisY, stationingStep, axisYStep}},
        {1, appText(298) + " - " + appText(317), {stationing, elevation, stationingStep, elevationStep}},
        {2, appText(298) + " - " + appText(324), {stationing, axisX, stationingStep, axisXStep}},
        {3, appText(325) + " - " + appText(324), {axisX, axisY, axisXStep, axisYStep}},
        {4, appText(315) + " - " + appText(316), {east, north}},
        {5,
         appText(355),
         {east, north, elevation, line(336, metres("2004.500")), line(337, metres("5060.250")),
          line(338, metres("402.750")), line(41, metres("0.300")), line(40, metres("-0.200")),
          line(39, metres("0.400")), line(38, metres("0.600"))}},
    };
    openMenu(everyValue);
    for (const Case& c : cases) {
        SCOPED_TRACE("task type " + std::to_string(c.type));
        showJobPageOf(c.type);
        EXPECT_EQ(driver().title(), appText(339));
        ASSERT_FALSE(driver().lines().empty());
        EXPECT_EQ(driver().lines()[0], line(340, c.name));
        EXPECT_EQ(linesAfterFirst(), c.lines);
        // F5 picks a point: for task 4 on every line, for task 5 only on a coordinate line.
        EXPECT_EQ(keys(), (std::vector<std::string>{appText(5194), "", appText(363), "",
                                                    c.type == 4 ? appText(95) : "", ""}));
    }
    // The page of type 5 is still open after the loop. Lines are focused by id and not by
    // position: 7 is the elevation, though it is the fourth line shown.
    driver().focus(7);
    EXPECT_EQ(keys()[4], appText(95)) << "task 5 on the elevation line";
    driver().focus(11);
    EXPECT_EQ(keys()[4], "") << "task 5 on a line offset";
}

TEST_F(SetoutPagesTest, F5PicksTheTargetOrTheSecondPointByItsLineAndOnOtherLinesDoesNothing) {
    struct Case {
        int type;
        int focus;
        int result; // 0: the page stays
    };
    const Case cases[] = {{4, 1, 0}, {4, 6, 1021}, {5, 5, 1021}, {5, 7, 1021}, {5, 8, 1022}, {5, 10, 1022}};
    openMenu(everyValue);
    for (const Case& c : cases) {
        SCOPED_TRACE("task type " + std::to_string(c.type) + ", line " + std::to_string(c.focus));
        showJobPageOf(c.type);
        driver().focus(c.focus);
        // The mark is set just before the key, so closings from showing the page don't count.
        const auto mark = PLT::Journal::mark();
        driver().press(GUI::KEY_F5);
        if (c.result == 0) {
            EXPECT_THAT(closes(mark), IsEmpty());
            EXPECT_EQ(setoutPage(), 3);
            // The page was not left, so there is no selection to go back from; the next pass
            // leaves it by way of the menu.
            continue;
        }
        EXPECT_THAT(closes(mark),
                    ElementsAre("BaseDialogC::Close(CSetoutDlgJobInit, " + std::to_string(c.result) + ")"));
        ASSERT_NE(dynamic_cast<ORXApplications::CDlgDBSelection*>(driver().shownDialog()), nullptr)
            << "the point selection's job page";
        driver().back(); // no point
        ASSERT_EQ(setoutPage(), 3);
        // The selection replaces the page, and a new one is opened afterwards. The focus must be
        // carried over, or F5 would act on another line when pressed again.
        EXPECT_EQ(driver().shownDialog()->GetFocusLine(), c.focus) << "the new page keeps the line";
        EXPECT_EQ(keys()[4], appText(95));
    }
}

TEST_F(SetoutPagesTest, APointPickedForTheSecondPointChangesOnlyItAndASelectionWithoutAPointNothing) {
    // The pick below takes the first point of this job, so these coordinates are the ones expected
    // in the model.
    JobHelpers::addPoint(measurementJob(), L"TP1", 2010.5, 5070.25, 403.5, 2);
    openMenu(everyValue);
    // An ASSERT in the lambda ends only the lambda. The page check after each call is what stops
    // the test when a pick went wrong.
    const auto pick = [this](int focus, bool point) {
        driver().focus(focus);
        driver().press(GUI::KEY_F5);
        auto* jobs = dynamic_cast<ORXApplications::CDlgDBSelection*>(driver().shownDialog());
        ASSERT_NE(jobs, nullptr);
        if (!point) {
            driver().back();
            return;
        }
        auto* list = dynamic_cast<ABL::DatabaseDynListC*>(jobs->GetList());
        ASSERT_NE(list, nullptr);
        // The row is looked up by the job's name and not assumed, so other jobs in the list don't
        // matter; a negative row means it isn't there.
        const int row = rowOf(*list, kMeasurementJob);
        ASSERT_GE(row, 0);
        inHandler([&] { list->SelectRow(row); });
        driver().press(GUI::KEY_F1); // the job
        driver().press(GUI::KEY_F1); // its first point
    };
    showJobPageOf(5);
    pick(9, true);
    ASSERT_EQ(setoutPage(), 3);
    EXPECT_EQ(setout().getSecondPoint().East().Double(), 2010.5);
    EXPECT_EQ(setout().getSecondPoint().North().Double(), 5070.25);
    EXPECT_EQ(setout().getSecondPoint().Elevation().Double(), 403.5);
    EXPECT_EQ(setout().getTargetPoint().East().Double(), 2003.5) << "the target point stays";
    EXPECT_EQ(setout().getTargetPoint().Elevation().Double(), 401.75);
    // Index 3 is the first line behind the target point's three, so the page shows the new value
    // as well as the model holding it.
    EXPECT_EQ(linesAfterFirst().at(3), line(336, metres("2010.500")));

    // This time the selection is left without a point. The target point must stay, and so must the
    // second point picked before.
    pick(5, false);
    ASSERT_EQ(setoutPage(), 3);
    EXPECT_EQ(setout().getTargetPoint().East().Double(), 2003.5);
    EXPECT_EQ(setout().getTargetPoint().North().Double(), 5040.25);
    EXPECT_EQ(setout().getSecondPoint().East().Double(), 2010.5);
}

TEST_F(SetoutPagesTest, F1RefusesAStationingAtEitherEndOfTheAxisForTasksZeroToTwoOnly) {
    struct Case {
        int type;
        double stationing;
        bool refused;
    };
    // The fixture's axis runs from stationing 0 to 200.
    const Case cases[] = {{0, 0.0, true},    {1, 200.0, true}, {2, 0.0, true},   {2, 200.0, true},
                          {0, 0.001, false}, {3, 0.0, false},  {3, 200.0, false}};
    openMenu(everyValue);
    for (const Case& c : cases) {
        SCOPED_TRACE("task type " + std::to_string(c.type) + ", stationing " + std::to_string(c.stationing));
        setout().setTargetStationing(c.stationing);
        showJobPageOf(c.type);
        const std::size_t modals = driver().modals().size();
        if (c.refused) {
            // The answer is given before the key because the message opens and is answered while
            // the key is handled. It is queued only when a message is expected.
            driver().answer(GUI::MSGRES_OK);
        }
        const auto mark = PLT::Journal::mark();
        driver().press(GUI::KEY_F1);
        if (c.refused) {
            // Counting from the number taken before makes sure that just one message came, and
            // that the last one in the list belongs to this key.
            ASSERT_EQ(driver().modals().size(), modals + 1);
            EXPECT_EQ(driver().modals().back().type, 0);
            EXPECT_EQ(driver().modals().back().number, 6849);
            EXPECT_EQ(driver().modals().back().buttons, 2);
            EXPECT_EQ(driver().modals().back().text, appText(37));
            EXPECT_EQ(setoutPage(), 3) << "the page stays";
            EXPECT_THAT(closes(mark), IsEmpty());
        } else {
            EXPECT_EQ(driver().modals().size(), modals);
            EXPECT_THAT(closes(mark), ElementsAre("BaseDialogC::Close(CSetoutDlgJobInit, 1)"));
            ASSERT_EQ(driver().activeController()->GetControllerId(), 0) << "the job runs";
            // An accepted F1 starts the job, so it has to be left again before the next case can
            // show the page.
            driver().back();
            ASSERT_EQ(setoutPage(), 3);
        }
    }
}

TEST_F(SetoutPagesTest, F1RefusesATaskTypeOutsideTheSixAndStartsNoJob) {
    // The value is put into the model before the page opens, since the list itself offers no such
    // type.
    openJobPage([](CSetoutModel& m) { m.setTaskType(9); });
    const std::vector<std::string> log = logLines();
    EXPECT_THAT(linesAfterFirst(), IsEmpty()) << "no value lines";
    // -1 is the key of a list without a selection. It must not reach the model, which still holds
    // 9 at the end.
    EXPECT_EQ(shownLine(1)->GetChoiceCtrl()->GetSelectedKey(), -1);
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(setoutPage(), 3);
    EXPECT_THAT(closes(mark), IsEmpty());
    // Three signs together show that nothing started: the page did not close, no controller was
    // added and the log is the same as before.
    EXPECT_THAT(steps(mark, "GUI::ControllerOwnerC::AddSubController"), IsEmpty());
    EXPECT_EQ(logLines(), log) << "no job started";
    EXPECT_EQ(setout().getTaskType(), 9) << "kept as it is";
}

TEST_F(SetoutPagesTest, SwitchingTheTaskTypeStoresTheLinesSoAxisYAndItsStepStayFromZeroToThree) {
    openJobPage(everyValue);
    driver().focus(3);
    driver().type(L"2.5");
    driver().focus(16);
    driver().type(L"0.75");
    // Three steps lead from type 0 through 1 and 2 to 3. Types 1 and 2 have no line for axis Y or
    // its step, so the typed 2.5 and 0.75 survive only because the first switch stores the lines
    // in the model.
    stepRight(1, 3);
    EXPECT_EQ(driver().lines()[0], line(340, appText(325) + " - " + appText(324)));
    EXPECT_THAT(linesAfterFirst(), ElementsAre(line(308, metres("-0.500")), line(309, metres("2.500")),
                                               line(320, metres("0.100")), line(321, metres("0.750"))));
    EXPECT_EQ(setout().getTaskType(), 3);
    EXPECT_EQ(setout().getTargetAxisY(), 2.5);
    EXPECT_EQ(setout().getAxisYStep(), 0.75);
}

TEST_F(SetoutPagesTest, InTunnelMetresTheStationingIsShownConvertedAndStoredBack) {
    openJobPage([](CSetoutModel& m) {
        everyValue(m);
        // Set after the other values and before the page opens, as the page takes its label and
        // its conversion from the mode.
        m.setStationingMode(1);
    });
    // The axis rises 1 % on its first 80 m: 40 m along it are 40 · √1.0001 of tunnel metre.
    const double factor = std::sqrt(1.0001);
    EXPECT_EQ(linesAfterFirst().at(0), line(302, metres(fixed3(40.0 * factor))));
    driver().focus(2);
    driver().type(L"50");
    driver().press(GUI::KEY_F3); // stores, then the job configuration
    // The model keeps the stationing along the axis, not the number shown. A small tolerance is
    // needed because the value has gone through the conversion and back.
    EXPECT_NEAR(setout().getTargetStationing(), 50.0 / factor, 1e-9);
}

// ---- the job configuration ----

class SetoutJobConfigurationTest : public SetoutPagesTest {
protected:
    // The job configuration, opened with F3 from the job initialisation.
    void openJobConfiguration(const Prepare& prepare = {}) {
        openJobPage(prepare);
        driver().press(GUI::KEY_F3);
        ASSERT_EQ(setoutPage(), 4);
        ASSERT_EQ(driver().title(), appText(42) + " " + appText(339));
    }
    // Refers to the configuration in the model, not to the values being edited on the page, so a
    // test can see when edits arrive.
    static ORXApplicationsBusiness::CSetoutJobConfig& config() { return setout().getJobConfig(); }
};

TEST_F(SetoutJobConfigurationTest, AChangeOfTheMeasurementKindSwitchesTheInstrumentAtOnceWithoutASecondTry) {
    // The instrument is told to refuse this one mode before the page opens. The page starts
    // without a reflector, so the first step to the right is the one that meets the refusal.
    scene().refusedEdmModes = {{TPI::EDM_TYPE_PRISM, 3}};
    openJobConfiguration([](CSetoutModel& m) { m.getJobConfig().setMeasKind(TEdmKind::Reflectorless); });
    struct Step {
        int edmType, edmMode, thirdValue;
    };
    // To the prism, whose mode 3 the instrument refuses (the mode stays, 4 is not tried), and back.
    const Step steps[] = {{TPI::EDM_TYPE_PRISM, -1, 2}, {TPI::EDM_TYPE_REFLECTORLESS, 1, 0}};
    for (const Step& s : steps) {
        const int modeBefore = instrument().GetEdmMode();
        const auto mark = PLT::Journal::mark();
        // The list has two kinds, so a step right from the first leads to the second and the next
        // step leads round to the first again.
        stepRight(0);
        const TPI::MeasConfigC now = instrument();
        EXPECT_EQ(now.GetEdmType(), s.edmType);
        EXPECT_EQ(now.GetEdmMode(), s.edmMode < 0 ? modeBefore : s.edmMode);
        EXPECT_EQ(now.GetThirdValue(), s.thirdValue);
        EXPECT_FALSE(now.GetSwitch());
        // Written with this-> because the local array of the same name hides the journal helper of
        // the fixture.
        EXPECT_EQ(this->steps(mark, "MeasConfigC::SetEdmMode").size(), 1u) << "no second try";
        EXPECT_EQ(this->steps(mark, "MeasConfigC::Activate").size(), 1u);
    }
    EXPECT_EQ(config().getMeasKind(), TEdmKind::Reflectorless) << "the model's only with F1";
}

TEST_F(SetoutJobConfigurationTest, WithoutReflectorlessMeasuringOnlyThePrismIsOffered) {
    // Set before the page opens, as the list of kinds is checked right after that. The count is
    // asserted first, so that entry 0 is sure to exist.
    SIM::Hooks::removeReflectorless(true);
    openJobConfiguration([](CSetoutModel& m) { m.getJobConfig().setMeasKind(TEdmKind::Infrared); });
    GUI::ChoiceCtrlC* kinds = shownLine(0)->GetChoiceCtrl();
    ASSERT_EQ(kinds->GetEntryCount(), 1);
    EXPECT_EQ(kinds->GetEntryKey(0), 0);
    EXPECT_EQ(utf8(kinds->GetEntryText(0)), appText(114));
}

TEST_F(SetoutJobConfigurationTest, ReflectorlessGreysReflectorAndPrismHeightAndKeepsThePrismHeightStored) {
    openJobConfiguration([](CSetoutModel& m) {
        m.getJobConfig().setMeasKind(TEdmKind::Reflectorless);
        m.getJobConfig().setConfigCPReflector(StringC(L"Rerez Mini Prism"));
        m.setPrismHeight(1.5);
    });
    // Greyed lines only show that the value is not used. The reflector line shows dashes while the
    // configured name is still kept, as the step to the prism proves.
    EXPECT_EQ(shownLine(1)->GetLineMode(), GUI::LINE_INACTIVE);
    EXPECT_EQ(shownLine(2)->GetLineMode(), GUI::LINE_INACTIVE);
    EXPECT_EQ(driver().lines().at(1), line(5678, "---"));

    // Back to the prism: its reflector and height show again.
    stepRight(0);
    EXPECT_EQ(driver().lines().at(1), line(5678, "Rerez Mini Prism"));
    EXPECT_EQ(driver().lines().at(2), line(207, metres("1.500")));
    EXPECT_EQ(shownLine(2)->GetLineMode(), GUI::LINE_EDITABLE);
    // Returning to reflectorless before F1 is the point of the test: the height is stored from a
    // greyed line and must still be 1.5.
    stepRight(0);
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(setoutPage(), 3);
    EXPECT_EQ(config().getMeasKind(), TEdmKind::Reflectorless);
    EXPECT_EQ(config().getPrismHeight(), 1.5) << "stored unchanged from the greyed line";
}

TEST_F(SetoutJobConfigurationTest, F3TakesTheChosenReflectorForTheControlPointsAndACancelChangesNothing) {
    openJobConfiguration([](CSetoutModel& m) { m.getJobConfig().setMeasKind(TEdmKind::Infrared); });
    // The name is read from the model and not written out, so the test holds for whatever
    // reflector a fresh model has.
    const std::string before = utf8(config().getConfigCPReflector());
    driver().press(GUI::KEY_F3);
    ASSERT_TRUE(driver().cancelReflector());
    EXPECT_EQ(driver().lines().at(1), line(5678, before));
    driver().press(GUI::KEY_F3);
    ASSERT_TRUE(driver().chooseReflector("Rerez 360 Prism"));
    EXPECT_EQ(driver().lines().at(1), line(5678, "Rerez 360 Prism"));
    // The page already shows the new reflector, but the model must keep the old one until F1, or
    // leaving with back could not discard it.
    EXPECT_EQ(utf8(config().getConfigCPReflector()), before) << "the model's only with F1";
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(utf8(config().getConfigCPReflector()), "Rerez 360 Prism");
}

TEST_F(SetoutJobConfigurationTest, OnlyF1TakesTheEditsIntoTheModelAndEitherWayTheJobPageFollows) {
    openJobConfiguration();
    // The same edits are used for both ways out. One step right reaches automatic only from
    // manual, so the second round would end on manual if the first had leaked into the model.
    const auto edit = [this] {
        driver().focus(3);
        driver().type(L"0.05");
        driver().focus(4);
        driver().type(L"4");
        stepRight(5); // automatic
        driver().focus(6);
        driver().type(L"7");
    };
    edit();
    driver().back();
    ASSERT_EQ(setoutPage(), 3);
    // 0.02, 2, manual and 5 are the values from before the edits.
    EXPECT_EQ(config().getTolerance(), 0.02);
    EXPECT_EQ(config().getNumberOfIterations(), 2);
    EXPECT_EQ(config().getOperationMode(), TOperationMode::Manual);
    EXPECT_EQ(config().getWaitTime(), 5);

    driver().press(GUI::KEY_F3);
    edit();
    // Set after the edits, so the one commit counted belongs to F1.
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(setoutPage(), 3);
    EXPECT_EQ(config().getTolerance(), 0.05);
    EXPECT_EQ(config().getNumberOfIterations(), 4);
    EXPECT_EQ(config().getOperationMode(), TOperationMode::Automatic);
    EXPECT_EQ(config().getWaitTime(), 7);
    EXPECT_EQ(steps(mark, "ConfigSetArchiveC::Commit").size(), 1u) << "saved";
}

// ---- the configuration ----

TEST_F(SetoutPagesTest, TheConfigurationHasTwoLinesWithoutAProjectOrForAShaftAndThreeForATube) {
    struct Case {
        const char* what;
        std::function<void()> project;
        std::vector<std::string> lines;
    };
    const std::string positioning = line(204, appText(200)), stationing = line(294, appText(296));
    // The projects are set from the menu before the page is opened, because the lines depend on
    // the project at that moment. The third line appears only for a tube, and its value follows
    // the stage.
    const Case cases[] = {
        {"no project", [] { mainModel()->resetProject(); }, {positioning, stationing}},
        {"a shaft",
         [] {
             auto project = ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm");
             const auto headings = project->sites()[0]->headings();
             // Swapping the two headings puts the other one first, which makes the current project
             // a shaft as far as the page is concerned.
             project->sites()[0]->headings({headings[1], headings[0]});
             mainModel()->setProject(project);
         },
         {positioning, stationing}},
        {"a tube on its tilting stage CS1",
         [] {
             // Loads the project again, which undoes the swap of the case before.
             mainModel()->setProject(
                 ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm"));
         },
         {positioning, stationing, line(295, appText(307))}},
        {"a tube on its always vertical stage CS2",
         [] { projectHelper().setCurrentConstructionStageById(L"CS2"); },
         {positioning, stationing, line(295, appText(306))}},
    };
    openMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.project();
        choose(0);
        ASSERT_EQ(setoutPage(), 1);
        EXPECT_EQ(driver().title(), appText(348));
        EXPECT_EQ(driver().lines(), c.lines);
        EXPECT_EQ(keys(), (std::vector<std::string>{appText(5194), "", "", appText(4733), "", ""}));
        driver().back();
        ASSERT_EQ(setoutPage(), 0);
    }
}

TEST_F(SetoutPagesTest, F4ChangesNothingAndTheInformationPageLeadsBackToTheConfiguration) {
    openMenu();
    choose(0);
    // Both choices are changed but not confirmed, so that what F4 and the way back do with open
    // edits can be seen.
    stepRight(0); // the station setup
    stepRight(1); // tunnel metres
    driver().press(GUI::KEY_F4);
    EXPECT_EQ(setoutPage(), 2);
    EXPECT_EQ(driver().title(), appText(66));
    EXPECT_EQ(setout().getPositioningMode(), 0);
    EXPECT_EQ(setout().getStationingMode(), 0);
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(setoutPage(), 1);
    // The page comes back with the model's values and not with the two edits: leaving for the
    // information page discards them.
    EXPECT_THAT(driver().lines(),
                ElementsAre(line(204, appText(200)), line(294, appText(296)), line(295, appText(306))));
}

TEST_F(SetoutPagesTest, F1SwitchesTheLogOnWritesTheConfigurationSavesAndAppliesTheStationingMode) {
    openMenu();
    // The log is switched off first; the line found after F1 could not be there unless F1 had
    // switched it on again before writing.
    setout().setLogEnabled(false);
    choose(0);
    stepRight(0);
    stepRight(1);
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(setoutPage(), 0);
    // Only the last line is compared, because starting the application may have written others
    // before. Its time is taken from the same clock the log uses.
    EXPECT_EQ(logLines().back(), stampAt(PLT::Clock::now(), "AutoLogin (A)") +
                                     "SetOut Configuration <> PositioningMode: ORXSetup / StationingMode: " +
                                     appText(297) + " / ProjectionMode: " + appText(306) + " / ");
    EXPECT_EQ(steps(mark, "ConfigSetArchiveC::Commit").size(), 1u);
    EXPECT_TRUE(projectHelper().tunnelmeterHelper().is3dTunnelMeterUsed());
    // The labels follow: the job page names the tunnel metre.
    choose(2);
    ASSERT_EQ(setoutPage(), 3);
    // Only the start of the line is compared, since the value that follows the label is not the
    // matter here.
    EXPECT_EQ(linesAfterFirst().at(0).substr(0, appText(302).size()), appText(302));
    // What was saved comes back.
    setout().setPositioningMode(0);
    mainModel()->loadSettings();
    // One step to the right led from 0 straight to 2, since the list has no entry for 1.
    EXPECT_EQ(setout().getPositioningMode(), 2);
    EXPECT_EQ(setout().getStationingMode(), 1);
}

TEST_F(SetoutPagesTest, AStoredPositioningModeTheListDoesNotOfferShowsNoSelectionAndIsKept) {
    // 1 lies between the two modes the list is seen to offer, 0 and 2, so it can come only from
    // stored settings and not from the page.
    openMenu([](CSetoutModel& m) { m.setPositioningMode(1); });
    choose(0);
    EXPECT_EQ(shownLine(0)->GetChoiceCtrl()->GetSelectedKey(), -1);
    driver().press(GUI::KEY_F1);
    // F1 with no selection must leave the mode alone; storing the list's -1 would lose the
    // setting.
    EXPECT_EQ(setout().getPositioningMode(), 1);
}

} // namespace
} // namespace app_test
