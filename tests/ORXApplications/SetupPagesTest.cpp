// The pages of the station setup as the user sees and works them: the configuration and what each of
// its choices does at once, the check pages with and without a project, the last page with and without
// a valid station, the question before leaving, commands a page does not expect, and control jobs that
// are empty, unreadable, too small or too large.

#include "SetupTestSupport.h"

#include "GuiComboLine.h"
#include "GuiKeys.h"
#include "GuiMenuDialog.h"
#include "HalAssert.h"
#include "PltDbFaults.h"
#include "ProjectTypes.h"

#include <gmock/gmock.h>

#include <cstdio>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CSetupController;

// Lines are found by their control id on whichever page is shown, so the helpers work on the
// configuration page and the walk through the wizard starts from the menu. A helper that changes
// the page checks the page it starts from and the page it reaches.
class SetupPagesTest : public SetupTest {
protected:
    // The line of the shown page with the control id.
    GUI::ComboLineCtrlC* line(int id) {
        GUI::BaseDialogC* page = driver().shownDialog();
        // Gives null when no page is shown, when the page has no such line and when the line is of
        // another type.
        return page ? dynamic_cast<GUI::ComboLineCtrlC*>(page->FindLine(id)) : nullptr;
    }
    // Call this and lineMode() while the page with the line is shown: both use the result of
    // line() directly, which is null otherwise.
    int selectedKey(int id) { return line(id)->GetChoiceCtrl()->SelectedKey(); }
    int lineMode(int id) { return line(id)->GetLineMode(); }
    // Steps the choice of a line to the next entry, as the user does with the arrow key.
    void stepChoice(int id) {
        // The arrow key acts on the line that has the focus, so the focus comes first. In a list
        // of two entries a second step leads back to the first.
        driver().focus(id);
        driver().press(GUI::KEY_RIGHT);
    }
    static TPI::MeasConfigC instrumentConfiguration() {
        // Each call reads the instrument anew. A configuration fetched earlier doesn't follow
        // later changes, so a test calls this again after every step it checks.
        TPI::MeasConfigC config;
        EXPECT_TRUE(config.Get());
        return config;
    }

    // From the menu: the configuration page.
    void openConfiguration() {
        // A failed ASSERT in a helper ends the helper and not the test, which then goes on and
        // fails at its own checks.
        ASSERT_EQ(shownPage(), 0);
        choose(0);
        ASSERT_EQ(shownPage(), 1);
    }
    // From the menu, by hand: four targets, the calculation, and on to `page` (7, 8 or 9).
    void walkTo(int page) {
        ASSERT_EQ(shownPage(), 0);
        choose(1);
        // Four targets match the number of points the tests work with. With another setting, page
        // 4 would not follow the last of them.
        for (const char* prism : {"P1", "P2", "P3", "P4"}) {
            measureByHand(prism);
        }
        ASSERT_EQ(shownPage(), 4);
        driver().press(GUI::KEY_F1);
        // F1 on page 4 leads to the first check page, and each further F1 to the next. For page 8:
        // 7 is shown, settle, F1, 8 is shown, stop. The lower bound 7 ends the loop if the setup
        // falls back to the menu, which would otherwise be pressed on and on.
        while (shownPage() < page && shownPage() >= 7) {
            ASSERT_TRUE(settle());
            driver().press(GUI::KEY_F1);
        }
        // The loop settles a page before it leaves it, so the page it stops on still has to settle
        // before a test reads it.
        ASSERT_TRUE(settle());
        ASSERT_EQ(shownPage(), page);
    }
};

// Configuration ids.
constexpr int kAutomatic = 0;
constexpr int kMeasMode = 1;
// The reflector is a text and not a choice: F3 changes it, and F1 passes over this id when it
// stores the lines.
constexpr int kReflector = 2;
constexpr int kPoints = 3;
constexpr int kTwoFaces = 4;
constexpr int kCoordTolerance = 5;
// Shown and typed in gon, while the model's value is compared after conversion with gon().
constexpr int kOriTolerance = 6;

// The menu comes back with the entry chosen last preselected; F1 ("CONT") chooses the preselected entry.
TEST_F(SetupPagesTest, TheMenuPreselectsTheEntryChosenLastAndF1ChoosesIt) {
    ASSERT_NE(openSetup(), nullptr);
    // Fetches the shown dialog at each call, since every return to the menu may show another one.
    // The -1 means that no menu is shown and matches no entry.
    auto activeEntry = [this] {
        auto* menu = dynamic_cast<GUI::MenuDialogC*>(driver().shownDialog());
        return menu ? menu->GetActiveEntry() : -1;
    };
    EXPECT_EQ(utf8(driver().shownDialog()->GetTitle()), appText(225));
    auto* menu = dynamic_cast<GUI::MenuDialogC*>(driver().shownDialog());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetEntryCount(), 2);
    EXPECT_EQ(utf8(menu->GetEntryText(0)), appText(227));
    EXPECT_EQ(utf8(menu->GetEntryText(1)), appText(228));
    EXPECT_EQ(activeEntry(), 0);
    choose(1);
    EXPECT_EQ(shownPage(), 2);
    driver().back();
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(activeEntry(), 1);
    // Nothing is moved in the menu before F1, so reaching page 2 proves that the preselected entry
    // 1 was taken.
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(shownPage(), 2);
    driver().back();
    // The same round with entry 0 shows that the preselection follows the last choice in both
    // directions and doesn't stick to entry 1.
    choose(0);
    driver().back();
    EXPECT_EQ(activeEntry(), 0);
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(shownPage(), 1);
}

TEST_F(SetupPagesTest, TheConfigurationShowsTheSettingsWithTheirTextsAndKeys) {
    ASSERT_NE(openSetup(), nullptr);
    openConfiguration();
    EXPECT_EQ(utf8(driver().shownDialog()->GetTitle()), appText(229));
    // Lines appear in the order of their ids, as label and value. Lengths have three decimals and
    // angles four, so a tolerance of 0.01 m reads 0.010 m.
    EXPECT_THAT(driver().lines(),
                ElementsAre(appText(274) + ": " + appText(99), appText(5433) + ": " + appText(114),
                            appText(5678) + ": Rerez Circ Prism", appText(233) + ": 4",
                            appText(230) + ": " + appText(5316), appText(231) + ": 0.010 m",
                            appText(232) + ": 0.1000 gon"));
    EXPECT_EQ(line(kMeasMode)->GetChoiceCtrl()->GetEntryCount(), 2);
    EXPECT_EQ(line(kPoints)->GetChoiceCtrl()->GetEntryCount(), 6); // 3 to 8
    EXPECT_EQ(lineMode(kReflector), GUI::LINE_DISPLAY_ONLY);
    const std::vector<std::string> keys = driver().keyLabels();
    // The labels are counted from zero: index 0 belongs to F1 and index 2 to F3.
    EXPECT_EQ(keys[0], appText(5194));
    EXPECT_EQ(keys[2], appText(103));
}

TEST_F(SetupPagesTest, AutomaticSearchForcesTheReflectorModeAndBringsTheReflectorBack) {
    ASSERT_NE(openSetup(), nullptr);
    // Set before the page opens, because the page takes over the model's values when it is shown.
    // The test needs a start without reflector to see it come back.
    setupModel().setMeasMode(1);
    openConfiguration();
    EXPECT_EQ(utf8(line(kReflector)->GetTextCtrl()->GetText()), "---");
    EXPECT_EQ(lineMode(kReflector), GUI::LINE_INACTIVE);
    EXPECT_EQ(lineMode(kTwoFaces), GUI::LINE_INACTIVE);
    EXPECT_EQ(selectedKey(kTwoFaces), 0);

    // One step turns the automatic search on. The page acts on the change itself; F1 isn't needed
    // for the model to follow.
    stepChoice(kAutomatic);
    EXPECT_TRUE(setupModel().isAutomaticMode());
    EXPECT_EQ(setupModel().getMeasMode(), 0);
    EXPECT_EQ(selectedKey(kMeasMode), 0);
    // Locked, so that reflectorless measuring can't be chosen while the search, which needs a
    // reflector, is on.
    EXPECT_EQ(lineMode(kMeasMode), GUI::LINE_INACTIVE);
    EXPECT_EQ(utf8(line(kReflector)->GetTextCtrl()->GetText()), "Rerez Circ Prism");
    EXPECT_EQ(lineMode(kReflector), GUI::LINE_DISPLAY_ONLY);
    EXPECT_EQ(lineMode(kTwoFaces), GUI::LINE_EDITABLE);
}

TEST_F(SetupPagesTest, TheMeasuringModeSetsTheInstrumentAtOnce) {
    ASSERT_NE(openSetup(), nullptr);
    // Starts with two faces on, so that the switch to reflectorless measuring has something to
    // clear, both in the model and in the line.
    setupModel().setTwoFacesMode(true);
    openConfiguration();
    EXPECT_EQ(selectedKey(kTwoFaces), 1);

    stepChoice(kMeasMode); // reflectorless
    EXPECT_EQ(setupModel().getMeasMode(), 1);
    EXPECT_FALSE(setupModel().isTwoFacesMode());
    EXPECT_EQ(selectedKey(kTwoFaces), 0);
    EXPECT_EQ(lineMode(kTwoFaces), GUI::LINE_INACTIVE);
    EXPECT_EQ(utf8(line(kReflector)->GetTextCtrl()->GetText()), "---");
    // Read from the instrument and not from the model: the mode has to arrive there while the page
    // is still open.
    TPI::MeasConfigC config = instrumentConfiguration();
    EXPECT_EQ(config.GetEdmType(), 3);
    EXPECT_EQ(config.GetEdmMode(), 1);
    EXPECT_FALSE(config.GetSwitch());

    // The list has two entries, so this step to the right wraps from key 1 to key 0.
    stepChoice(kMeasMode); // back to the reflector
    EXPECT_EQ(setupModel().getMeasMode(), 0);
    config = instrumentConfiguration();
    EXPECT_EQ(config.GetEdmType(), 2);
    EXPECT_EQ(config.GetEdmMode(), 2);
    EXPECT_EQ(lineMode(kTwoFaces), GUI::LINE_EDITABLE);
}

// An instrument without reflectorless measuring offers the reflector only; a stored reflectorless mode
// then shows no selection and stays as it is.
TEST_F(SetupPagesTest, WithoutReflectorlessMeasuringTheListOffersTheReflectorOnly) {
    // Comes before the setup opens, since the entries of the list depend on what the instrument
    // can do.
    SIM::Hooks::removeReflectorless(true);
    ASSERT_NE(openSetup(), nullptr);
    setupModel().setMeasMode(1);
    openConfiguration();
    EXPECT_EQ(line(kMeasMode)->GetChoiceCtrl()->GetEntryCount(), 1);
    // Key 1 isn't in the list, whose one entry has key 0, hence no selection.
    EXPECT_EQ(selectedKey(kMeasMode), -1);
    // F1 stores the lines, and here the mode line has nothing selected. Storing its -1 would
    // destroy the mode, so the model must still hold 1 afterwards.
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(setupModel().getMeasMode(), 1);
    EXPECT_EQ(shownPage(), 0);
}

TEST_F(SetupPagesTest, F3LetsTheUserChooseTheReflectorAndACancelKeepsTheSetting) {
    ASSERT_NE(openSetup(), nullptr);
    openConfiguration();
    // The journal is read from this mark on, which leaves out the steps of opening the setup and
    // the page.
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F3);
    EXPECT_THAT(steps(mark, "RunFunction"), ElementsAre("RunFunction(604)"));
    ASSERT_TRUE(driver().chooseReflector("Rerez Mini Prism"));
    EXPECT_EQ(utf8(setupModel().getReflector()), "Rerez Mini Prism");
    EXPECT_EQ(utf8(line(kReflector)->GetTextCtrl()->GetText()), "Rerez Mini Prism");

    // The instrument's reflector is another one now; a cancelled selection leaves the setting alone.
    TPI::MeasConfigC config = instrumentConfiguration();
    // With a different name in the instrument, a setting overwritten after the cancel would be
    // noticed: it would read Reflective Tape.
    ASSERT_TRUE(config.SetReflector(StringC(L"Reflective Tape")));
    ASSERT_TRUE(config.Activate());
    driver().press(GUI::KEY_F3);
    ASSERT_TRUE(driver().cancelReflector());
    EXPECT_EQ(utf8(setupModel().getReflector()), "Rerez Mini Prism");
    EXPECT_EQ(utf8(line(kReflector)->GetTextCtrl()->GetText()), "Rerez Mini Prism");
}

TEST_F(SetupPagesTest, F1StoresTheLinesInOrderSavesTheSettingsAndShowsTheMenu) {
    ASSERT_NE(openSetup(), nullptr);
    openConfiguration();
    stepChoice(kPoints); // 5
    stepChoice(kTwoFaces);
    driver().focus(kCoordTolerance);
    driver().type(L"0.02");
    driver().focus(kOriTolerance);
    driver().type(L"0.05");
    // Taken after the typing, so that the steps below come from F1 alone and not from the edits.
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    // The number after # is the id of the line that is read. The order is 0, 1, 3, 4, 5, 6; id 2,
    // the reflector, is missing because its line is not read back.
    EXPECT_THAT(steps(mark, "ChoiceCtrlC::GetSelectedKey|DistanceCtrlC::GetValue|AngleCtrlC::GetValue"),
                ElementsAre(HasSubstr("#0)"), HasSubstr("#1)"), HasSubstr("#3)"), HasSubstr("#4)"),
                            HasSubstr("#5)"), HasSubstr("#6)")));
    EXPECT_THAT(steps(mark, "ConfigSetArchiveC::Commit"), ElementsAre("ConfigSetArchiveC::Commit()"));
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(setupModel().getNumberOfPoints(), 5);
    EXPECT_TRUE(setupModel().isTwoFacesMode());
    EXPECT_DOUBLE_EQ(setupModel().getCoordTolerance(), 0.02);
    // The angle passes through a conversion from the typed gon, so it is compared with a small
    // margin.
    EXPECT_NEAR(setupModel().getOriTolerance(), gon(0.05), 1e-12);
    EXPECT_EQ(utf8(setupModel().getReflector()), "Rerez Circ Prism") << "the reflector is not stored";

    // The back key leaves the configuration without saving.
    choose(0);
    // A second mark, since the first one would still count the saving done by F1.
    const auto back = PLT::Journal::mark();
    driver().back();
    EXPECT_EQ(shownPage(), 0);
    EXPECT_THAT(steps(back, "ConfigSetArchiveC::Commit"), IsEmpty());
}

TEST_F(SetupPagesTest, TheWizardPagesShowTheirCaptionsAndKeys) {
    ASSERT_NE(openSetup(), nullptr);
    choose(1);
    GUI::StandardDialogC* page = dynamic_cast<GUI::StandardDialogC*>(driver().shownDialog());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(utf8(page->GetTitle()), appText(234));
    EXPECT_EQ(utf8(page->GetCaption()), appText(245) + " " + appText(91));
    EXPECT_EQ(page->GetCaptionWidth(), 380);
    // The counter shows the targets measured so far and the number wanted. The second line is a
    // single blank, not an empty text.
    EXPECT_THAT(driver().lines(), ElementsAre("0 / 4 " + appText(235), " "));
    EXPECT_EQ(driver().keyLabels()[0], appText(91));
    // The mode is changed from the menu because entry 1 picks the page on the way in: by hand or
    // automatic.
    driver().back();
    setupModel().setAutomaticMode(true);
    choose(1);
    page = dynamic_cast<GUI::StandardDialogC*>(driver().shownDialog());
    EXPECT_EQ(utf8(page->GetCaption()), appText(277) + " " + utf8(HAL_GetText(GUI::PLATFORM_TEXTS, 4668)));
    EXPECT_EQ(driver().keyLabels()[0], appText(4668));
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(utf8(driver().shownDialog()->GetTitle()), appText(275));
    EXPECT_THAT(driver().lines(), ElementsAre(appText(276)));
    // Once F1 has started the search, its page offers no labelled key.
    EXPECT_THAT(driver().keyLabels(), ::testing::Each(""));
}

TEST_F(SetupPagesTest, ThePositionPageShowsTheStationingInTheProject) {
    placeStation(2000.5, 5050.0); // on the fixture project's axis, 50 m along it
    ASSERT_NE(openSetup(), nullptr);
    loadTunnel();
    struct Case {
        ORXApplicationsBusiness::StationingCalculationMode mode;
        int label;
        double stationing;
    };
    // The same station gives two values. Along the heading it is 50.000 m; the factor
    // sqrt(1.0001), that of a rise of 0.01 per metre, makes it 50.0025 m before rounding and
    // 50.002 m as printed. Three decimals are enough to tell the two modes apart.
    const Case cases[] = {
        {ORXApplicationsBusiness::StationingCalculationModeHeading, 298, 50.0},
        {ORXApplicationsBusiness::StationingCalculationModeTunnelmeter3d, 302, 50.0 * std::sqrt(1.0001)}};
    for (const Case& c : cases) {
        // Has to be set before the walk, as page 7 forms its text when it is shown.
        projectHelper().setCurrentStationingCalculationMode(c.mode);
        walkTo(7);
        char stationing[32];
        std::snprintf(stationing, sizeof stationing, "%.3f m", c.stationing);
        EXPECT_EQ(utf8(dynamic_cast<GUI::StandardDialogC*>(driver().shownDialog())->GetCaption()),
                  appText(248));
        EXPECT_THAT(driver().lines(), ElementsAre(appText(238) + " " + appText(c.label) + " " + stationing,
                                                  appText(239) + " " + appText(5261)));
        EXPECT_EQ(driver().keyLabels()[0], appText(5261));
        EXPECT_EQ(driver().keyLabels()[5], appText(5260));
        // Back from the check page leads to the menu, where the walk of the next case must start.
        driver().back();
    }
}

TEST_F(SetupPagesTest, TheLastPageOffersThePositionOnlyForAValidStation) {
    ASSERT_NE(openSetup(), nullptr);
    walkTo(9);
    EXPECT_EQ(utf8(dynamic_cast<GUI::StandardDialogC*>(driver().shownDialog())->GetCaption()), appText(243));
    // The first line names the key text for setting the position, and that key is F1, as its label
    // shows.
    EXPECT_THAT(driver().lines(), ElementsAre(appText(250) + " " + appText(364), " "));
    std::vector<std::string> keys = driver().keyLabels();
    EXPECT_EQ(keys[0], appText(364));
    EXPECT_EQ(keys[4], appText(5275));
    EXPECT_EQ(keys[5], appText(5262));

    // The deviations of the station, as lengths and an angle.
    driver().answer(GUI::MSGRES_OK);
    driver().press(GUI::KEY_F5);
    ASSERT_EQ(driver().modals().size(), 1u);
    const PLT::Driver::Modal& deviations = driver().modals()[0];
    EXPECT_EQ(deviations.type, 3);
    EXPECT_EQ(deviations.number, 6862);
    EXPECT_EQ(deviations.buttons, 2);
    // The simulated targets fit the station exactly, so all four deviations are zero: three
    // lengths with three decimals and an angle with four.
    EXPECT_EQ(deviations.text, appText(252) + ": 0.000 m\n" + appText(253) + ": 0.000 m\n" + appText(254) +
                                   ": 0.000 m\n" + appText(255) + ": 0.0000 gon");
    EXPECT_EQ(shownPage(), 9);
    driver().back();

    // Without a valid station: the deviations and a way out.
    setupModel().setCoordTolerance(-1.0);
    walkTo(9);
    EXPECT_EQ(utf8(dynamic_cast<GUI::StandardDialogC*>(driver().shownDialog())->GetCaption()), appText(244));
    EXPECT_THAT(driver().lines(), ElementsAre(appText(251) + " " + appText(5275), " "));
    keys = driver().keyLabels();
    EXPECT_EQ(keys[0], appText(5194));
    EXPECT_EQ(keys[4], appText(5275));
    EXPECT_EQ(keys[5], "");
    // F1 now leaves instead of setting the position: the measurements are dropped and no station
    // is applied.
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(setupModel().getNumberOfMeasurements(), 0);
    EXPECT_FALSE(appliedStation());
}

TEST_F(SetupPagesTest, TheChecksAskBeforeLeavingAndYesLeaves) {
    struct Case {
        int page;
        int message;
    };
    ASSERT_NE(openSetup(), nullptr);
    // The three pages ask the same question under a message number of their own, which tells them
    // apart in the list of messages.
    for (const Case c : {Case{7, 6859}, Case{8, 6860}, Case{9, 6861}}) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        walkTo(c.page);
        // The list of messages grows over all rounds, so the new question is found by comparing
        // with the count before it.
        const std::size_t asked = driver().modals().size();
        driver().answer(GUI::MSGRES_NO);
        driver().press(GUI::KEY_F6);
        ASSERT_EQ(driver().modals().size(), asked + 1);
        const PLT::Driver::Modal& question = driver().modals().back();
        EXPECT_EQ(question.type, 2);
        EXPECT_EQ(question.number, c.message);
        EXPECT_EQ(question.buttons, 12);
        EXPECT_EQ(question.text, appText(237));
        EXPECT_EQ(shownPage(), c.page) << "no keeps the page";
        // The same key on the same page, now with yes. The menu and the cleared measurements are
        // also what the walk of the next round needs.
        driver().answer(GUI::MSGRES_YES);
        driver().press(GUI::KEY_F6);
        EXPECT_EQ(shownPage(), 0);
        EXPECT_EQ(setupModel().getNumberOfMeasurements(), 0);
    }
    EXPECT_FALSE(appliedStation());
}

// A result a page does not expect is reported with the page's place and does nothing else.
TEST_F(SetupPagesTest, ACommandAPageDoesNotExpectIsReported) {
    // One entry per page from 0 to 9: the place in the controller's source that its report
    // carries. They don't rise with the page number, page 4 having 261 and page 5 having 210.
    // Moving code in that source means adjusting these values and the 313 for page 10 below.
    const int lines[] = {150, 164, 177, 190, 261, 210, 239, 274, 287, 309};
    CSetupController* setup = nullptr;
    for (int page = 0; page <= 10; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // A page may have ended the setup in the round before. The old pointer is compared here
        // and not used until it has been renewed.
        if (!setup || driver().activeController() != setup) {
            // With the application still running, the setup is chosen again from the main menu as
            // entry 2; otherwise openSetup() starts everything.
            setup = running() ? (choose(2), dynamic_cast<CSetupController*>(driver().activeController()))
                              : openSetup();
            ASSERT_NE(setup, nullptr);
        }
        // Cleared for each page, so that the single report counted below belongs to this page.
        PLT::Assertions::clear();
        if (page <= 9) {
            // Showing and closing are two separate handler runs: the page must be up before it can
            // be closed with a result.
            inHandler([setup, page] { setup->showPage(page); });
            inHandler([this] { driver().shownDialog()->Close(4999); });
        } else {
            // Page 10 isn't shown; its result is handed to the controller directly.
            inHandler([setup] { setup->OnDialogResult(10, 1); });
        }
        ASSERT_EQ(PLT::Assertions::count(), 1u);
        EXPECT_EQ(PLT::Assertions::all()[0].expression, "false");
        EXPECT_EQ(PLT::Assertions::all()[0].source, "ORX_SetupController");
        EXPECT_EQ(PLT::Assertions::all()[0].line, page <= 9 ? lines[page] : 313);
        // Lets time pass, so that a timer the page may have left running doesn't reach into the
        // next round.
        driver().advance(20000);
    }
}

TEST_F(SetupPagesTest, TooFewOrTooManyFixPointsAreWarnedOfAndTheSetupGoesOn) {
    struct Case {
        int fixPoints;
        int text;
    };
    controlJob();
    // One count below the accepted range and one above it, each with its own text under the same
    // message number.
    for (const Case c : {Case{3, 258}, Case{501, 265}}) {
        SCOPED_TRACE(c.fixPoints);
        // The job keeps its points between the rounds, so counting starts at what is there: the
        // first round adds F0 to F2, the second F3 to F500, which makes 501.
        for (int i = static_cast<int>(controlRows("SELECT name FROM points").size()); i < c.fixPoints; ++i) {
            addFixPoint(L"F" + std::to_wstring(i), 1000.0 + i, 2000.0, 400.0);
        }
        const std::size_t warned = driver().modals().size();
        // The warning comes up while the setup opens, so its answer has to be ready before that.
        driver().answer(GUI::MSGRES_OK);
        ASSERT_NE(openSetup(false), nullptr);
        ASSERT_EQ(driver().modals().size(), warned + 1);
        EXPECT_EQ(driver().modals().back().type, 3);
        EXPECT_EQ(driver().modals().back().number, 6858);
        EXPECT_EQ(driver().modals().back().buttons, 2);
        EXPECT_EQ(driver().modals().back().text, appText(c.text));
        // The warning doesn't cut the list: all points are taken over, even the 501.
        EXPECT_EQ(setupModel().getNumberOfControlPoints(), c.fixPoints);
        EXPECT_EQ(shownPage(), 0);
        choose(1);
        EXPECT_EQ(shownPage(), 2) << "the setup goes on";
        end();
    }
}

// A control job without fix points, or one that cannot be read, leads through the warning and the
// measured targets to the last page without a station, and out; nothing is applied and what the
// measurement job and the settings held stays.
TEST_F(SetupPagesTest, AnEmptyOrUnreadableControlJobEndsWithoutAStationAndLosesNothing) {
    struct Case {
        const char* what;
        bool unreadable;
    };
    controlJob(); // there, and empty
    // A point in the other job, as the witness that a setup without a station changes nothing
    // there.
    JobHelpers::addPoint(measurementJob(), L"KEPT", 601005.0, 5201005.0, 400.0);
    driver().answer(GUI::MSGRES_OK);
    ASSERT_NE(openSetup(false), nullptr);
    // Four points suit the walk below, and a reflector other than the Rerez Circ Prism shows that
    // the stored value survives and isn't replaced by the default.
    setupModel().setNumberOfPoints(4);
    setupModel().setReflector(StringC(L"Rerez Mini Prism"));
    // Saved because the setup loads the settings when it starts; values held just in the model
    // would be gone in the rounds below.
    ASSERT_TRUE(mainModel()->saveSettings());
    end();
    for (const Case& c : {Case{"empty", false}, Case{"unreadable", true}}) {
        SCOPED_TRACE(c.what);
        PLT::Assertions::clear();
        if (c.unreadable) {
            // Armed right before the setup opens, so that the failure falls into this round's
            // reading of the job.
            PLT::DbFaults::failAvailability(2);
        }
        driver().answer(GUI::MSGRES_OK);
        ASSERT_NE(openSetup(false), nullptr);
        EXPECT_EQ(driver().modals().back().text, appText(258));
        EXPECT_EQ(setupModel().getNumberOfControlPoints(), 0);
        // Both cases look the same to the user, with the same warning and no points. The
        // unreadable job differs by one assertion.
        EXPECT_EQ(assertionsOf("false"), c.unreadable ? 1u : 0u);
        walkTo(9);
        EXPECT_EQ(utf8(dynamic_cast<GUI::StandardDialogC*>(driver().shownDialog())->GetCaption()),
                  appText(244));
        driver().press(GUI::KEY_F1);
        EXPECT_EQ(shownPage(), 0);
        EXPECT_FALSE(appliedStation());
        // Exactly the one row: the point is still there and the four measured targets have added
        // none.
        EXPECT_EQ(measurementRows("SELECT name FROM points"),
                  (std::vector<std::vector<std::string>>{{"KEPT"}}));
        EXPECT_EQ(utf8(setupModel().getReflector()), "Rerez Mini Prism");
        end();
    }
}

} // namespace
} // namespace app_test
