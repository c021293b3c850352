// Start-up, main menu, application controllers and the information page, driven through the
// platform's scripted driver.

#include "AppTestSupport.h"

#include "ORX_DlgDBSelection.h"
#include "ORX_DlgInfo.h"
#include "ORX_MainController.h"
#include "ORX_MainMenu.h"
#include "ORX_MainModel.h"
#include "ORX_SetoutModel.h"

#include "GmpDateTime.h"
#include "GuiComboLine.h"
#include "GuiDateTime.h"

#include "AblCommand.h"
#include "GuiKeys.h"
#include "GuiMenuDialog.h"
#include "HalAssert.h"
#include "OdmJobDatabase.h"
#include "PltConfig.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace app_test {
namespace {

// Drives application 15700 from loading or start-up through the main menu into its controllers and
// back, and checks what shows on the outside: the current dialog, the journal of platform calls,
// reported assertions and the setting-out log file. Tests start the application, send choices and
// keys through the scripted driver, and reach the model through the running application. The model
// can therefore be asked for its state only while the application runs. Back on the main menu ends
// it, which the tests that loop over several starts rely on between cases. Journal marks limit a
// check to the calls made after them.
class ShellTest : public AppTest {
protected:
    ORXApplications::CMainModel* model() {
        auto* app = dynamic_cast<GUI::ApplicationC*>(ABL::FindRunningApplication(15700));
        // Null when 15700 is not running. The static_cast is unchecked and relies on the model
        // handler holding a CMainModel, which the start-up test confirms by its SetModel steps.
        return app ? static_cast<ORXApplications::CMainModel*>(app->GetModelHandler()->GetModel()) : nullptr;
    }
    std::string setoutLog() const { return readFile("orx/setout.log"); }
    // Dereferences the model without a test, so call it only between a successful start and the
    // back key that ends the application.
    int currentApplication() { return model()->getCurrentApplication(); }
};

TEST_F(ShellTest, LoadingRegistersTheCommandAndStartPassesItsArgumentsToTheStartCall) {
    // The command must be absent first, otherwise finding it after dlopen would not show that
    // loading the plugin registered it.
    ASSERT_EQ(ABL::GetCommandRegistry().Find(15700), nullptr);
    // RTLD_NOW resolves the plugin's undefined functions here, so a missing one fails the load
    // with a dlerror text instead of surfacing at a later call. RTLD_LOCAL keeps its symbols out
    // of global lookup, so the start function is fetched through this handle.
    void* plugin = dlopen(ORX_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    ABL::ApplicationCommandBaseC* command = ABL::GetCommandRegistry().Find(15700);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetKind(), 2);
    EXPECT_EQ(command->GetNameText(), 330);
    EXPECT_EQ(command->GetDescriptionText(), 330);
    EXPECT_EQ(command->GetTextTable(), 15700);

    // dlsym returns an untyped address; the cast must match the exported function's real
    // signature, two ints in and an int out, because nothing checks it.
    auto* start = reinterpret_cast<int (*)(int, int)>(dlsym(plugin, "Start15700"));
    ASSERT_NE(start, nullptr);
    // Two different non-zero arguments show up in the journal as 4, 5, which would reveal a
    // swapped or dropped one.
    EXPECT_EQ(start(4, 5), 0);
    EXPECT_THAT(PLT::Journal::sequence("StartApplication"),
                ElementsAre(HasSubstr("DefaultExecuteTesterC, 15700, 4, 5)")));
    EXPECT_EQ(start(0, 0), 1); // running already: the start call's answer is passed on
    driver().back();           // ends the application before its code goes
    EXPECT_EQ(ABL::FindRunningApplication(15700), nullptr);

    // Unloading takes the command out of the registry again. From here on, command and start point
    // into code and data that may be gone and must not be used.
    EXPECT_EQ(dlclose(plugin), 0);
    EXPECT_EQ(ABL::GetCommandRegistry().Find(15700), nullptr);
}

TEST_F(ShellTest, StartUpRegistersModelAndControllerThenShowsTheMenu) {
    const auto mark = PLT::Journal::mark();
    ASSERT_EQ(startApplication(), 0);
    // Each alternative between the bars selects calls by prefix: GUI::ControllerOwnerC brings in
    // both AddSubController and ActivateSubController, and ABL::SystemInfoC both the number and
    // the device type.
    const auto steps = PLT::Journal::sequence(
        "ApplicationC::RegisterApplication|ModelHandlerC::SetModel|GUI::ControllerOwnerC|ABL::"
        "StartApplication|"
        "ConfigSetArchiveC::Open|ControllerC::AddPage|ControllerC::ShowPage|MenuDialogC::AddEntry|"
        "ControllerC::SetTitle|ABL::SystemInfoC|FunctionKeyI::SetFunctionKey",
        mark);
    const std::string info = utf8(HAL_GetText(GUI::PLATFORM_TEXTS, 4733));
    // ElementsAre fixes the order and the number of steps. The model is set before the main
    // controller is added, the controller is added before StartApplication and activated after it,
    // and the menu page is shown before its three entries are filled in.
    EXPECT_THAT(steps,
                ElementsAre("ApplicationC::RegisterApplication(CMainApplication, 15700, CMainApplication)",
                            "SystemInfoC::GetNumberText()", "SystemInfoC::GetDeviceType()",
                            "ModelHandlerC::SetModel(CMainApplication, CMainModel)",
                            "ModelHandlerC::SetModel(CControllerBase, CMainModel)",
                            "ControllerC::SetTitle(CMainController, \"" + appText(330) + "\")",
                            "ControllerOwnerC::AddSubController(CMainApplication, 0, CMainController)",
                            "StartApplication(CMainApplication, DefaultExecuteTesterC, 15700, 0, 0)",
                            "ControllerOwnerC::ActivateSubController(CMainApplication, 0)",
                            "ConfigSetArchiveC::Open(15700, 0)",
                            "FunctionKeyI::SetFunctionKey(MenuDialogC, 0, \"CONT\", true)",
                            "ModelHandlerC::SetModel(CMainModelHandler, CMainModel)",
                            "ControllerC::AddPage(CMainController, 10, CMainMenu, 0)",
                            "ControllerC::ShowPage(CMainController, 10)",
                            "MenuDialogC::AddEntry(CMainMenu, 0, \"" + appText(352) + "\")",
                            "MenuDialogC::AddEntry(CMainMenu, 1, \"" + appText(351) + "\")",
                            "MenuDialogC::AddEntry(CMainMenu, 2, \"" + appText(223) + "\")",
                            "FunctionKeyI::SetFunctionKey(CMainController, 3, \"" + info + "\", true)"));
    // The log tag of the setting-out log is SYSTEM from the start.
    model()->getSetoutModel()->writeLog("x");
    EXPECT_THAT(readFile("orx/setout.log"), HasSubstr("<SYSTEM> x"));

    auto* menu = dynamic_cast<GUI::MenuDialogC*>(driver().shownDialog());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetEntryCount(), 3);
    EXPECT_EQ(utf8(menu->GetEntryText(1)), appText(351));
    EXPECT_EQ(utf8(menu->GetEntryText(2)), appText(223));
    // Key index 3 is F4, the key that opens the information page; its label comes from the
    // platform's text table, not the application's.
    EXPECT_EQ(driver().keyLabels().at(3), utf8(HAL_GetText(GUI::PLATFORM_TEXTS, 4733)));
    // Every object the model owns was made: nothing was reported.
    EXPECT_EQ(PLT::Assertions::count(), 0u);
    // 0 stands until a choice is made; the first two menu entries then set 1 and 2.
    EXPECT_EQ(model()->getCurrentApplication(), 0);
}

TEST_F(ShellTest, EverySettingOutChoiceLogsTheStartBeforeTheControllerRuns) {
    startApplication();
    // Choices count from 0 while application numbers count from 1, so entry 1, setting out, makes
    // the current application 2.
    choose(1);
    EXPECT_EQ(currentApplication(), 2);
    EXPECT_EQ(utf8(driver().shownDialog()->GetTitle()), appText(333)); // the setting-out menu
    // Log lines end in CR LF, and single-digit date and time fields are padded with a space, so
    // minute 7 is written as " 7". The comparisons below are exact, so the clock has to stand
    // still during the test.
    const std::string separator = std::string(74, '*') + "\r\n";
    // The line is written before the tag becomes "AutoLogin (A)"; the setting-out lines after it carry that.
    const std::string started = separator + " 5- 3-2020  9: 7: 3 <SYSTEM> Log started 6.8\r\n";
    EXPECT_EQ(setoutLog(), started);
    model()->getSetoutModel()->writeLog("in");
    EXPECT_EQ(setoutLog(), started + " 5- 3-2020  9: 7: 3 <AutoLogin (A)> in\r\n");

    // Closing the controller (the back key on its menu) puts the tag back to SYSTEM before it goes: the
    // next line written while the menu shows carries it. The next choice builds a new controller.
    driver().back();
    EXPECT_NE(dynamic_cast<GUI::MenuDialogC*>(driver().shownDialog()), nullptr);
    // Marked after the first controller has come and gone, so the single AddSubController expected
    // below belongs to the second choice.
    const auto mark = PLT::Journal::mark();
    choose(1);
    EXPECT_THAT(PLT::Journal::sequence("GUI::ControllerOwnerC::AddSubController", mark),
                ElementsAre(HasSubstr(", 1, ")));
    // The log is appended to: the first visit's lines stay, and the second visit adds its own
    // start block.
    EXPECT_EQ(setoutLog(), started + " 5- 3-2020  9: 7: 3 <AutoLogin (A)> in\r\n" + started);
}

TEST_F(ShellTest, TheSetoutLogTagIsSystemOutsideSettingOut) {
    startApplication();
    model()->getSetoutModel()->writeLog("a");
    choose(1);
    driver().back();
    model()->getSetoutModel()->writeLog("b");
    // Substrings are compared because choosing setting out also writes its start block between the
    // two lines.
    const std::string log = setoutLog();
    EXPECT_THAT(log, HasSubstr("<SYSTEM> a\r\n"));
    EXPECT_THAT(log, HasSubstr("<SYSTEM> b\r\n"));
}

TEST_F(ShellTest, StationSetupLeavesTheCurrentApplicationAndEachControllerIsMadeOnce) {
    startApplication();
    choose(0);
    EXPECT_EQ(currentApplication(), 1);
    driver().back();                 // the profile-scan menu ends profile scanning
    // Given before the choice, because the warning comes up while choose(2) is still running.
    driver().answer(GUI::MSGRES_OK); // the station setup warns of a control job without fix points
    choose(2);
    // Still 1 from the profile scan: station setup does not set a number of its own, and leaving
    // the scan does not reset it.
    EXPECT_EQ(currentApplication(), 1);
    EXPECT_EQ(utf8(driver().shownDialog()->GetTitle()), appText(225)); // the station-setup menu
    driver().back();
    EXPECT_NE(dynamic_cast<ORXApplications::CMainMenu*>(driver().shownDialog()), nullptr);
    EXPECT_EQ(setoutLog(), ""); // no setting-out chosen: nothing written
}

TEST_F(ShellTest, TheInformationPageEndsIntoANewMenu) {
    startApplication();
    driver().press(GUI::KEY_F4);
    EXPECT_EQ(utf8(driver().shownDialog()->GetTitle()), appText(66));
    driver().press(GUI::KEY_F1);
    auto* menu = dynamic_cast<GUI::MenuDialogC*>(driver().shownDialog());
    ASSERT_NE(menu, nullptr);
    // Counted from start-up without a mark, so the one removal is that of leaving the information
    // page.
    EXPECT_EQ(PLT::Journal::calls("ControllerC::RemoveAllPages").size(), 1u);
    EXPECT_EQ(PLT::Journal::sequence("ControllerC::AddPage").size(), 3u); // menu, info, new menu
    // The new menu is observed: a choice still reaches the controller.
    choose(0);
    EXPECT_EQ(currentApplication(), 1);
}

TEST_F(ShellTest, F1WithoutAMenuOnlyReportsTheAssertion) {
    startApplication();
    PLT::Assertions::clear();
    // Built on the running application's model but given no pages, so F1 finds no menu to act on.
    ORXApplications::CMainController bare(model());
    bare.OnF1Pressed();
    ASSERT_EQ(PLT::Assertions::count(), 1u);
    EXPECT_EQ(PLT::Assertions::all()[0].expression, "false");
    EXPECT_EQ(PLT::Assertions::all()[0].source, "ORX_MainController");
    // Pins the report to one assertion in the controller's source; an edit there that moves the
    // assertion needs this number changed as well.
    EXPECT_EQ(PLT::Assertions::all()[0].line, 115);
}

// The lines of the shown information page as "label: value".
std::vector<std::string> infoLines(PLT::Driver& driver) {
    std::vector<std::string> lines;
    GUI::BaseDialogC* dialog = driver.shownDialog();
    for (int i = 0; i < dialog->GetLineCount(); ++i) {
        // The cast result is used at once, so this helper is meant for pages made up entirely of
        // combo lines.
        auto* line = dynamic_cast<GUI::ComboLineCtrlC*>(dialog->GetLine(i));
        lines.push_back(utf8(line->GetLabel()) + ": " + PLT::NarrowUtf8(line->GetShownValue()));
    }
    return lines;
}

TEST_F(ShellTest, InformationPageFromTheMainMenuNamesTheDeviceAndHasNoApplicationLine) {
    // Only a device of type 1 has a controller-number line, placed before the device type.
    struct Case {
        int deviceType;
        std::string device;
    };
    // 0 and 5 lie just outside the named types 1 to 4 and both fall back to text 354.
    const Case cases[] = {{1, "CS"}, {2, "TS"}, {3, "GS"}, {4, "GR"}, {0, appText(354)}, {5, appText(354)}};
    for (const Case& c : cases) {
        // Written before the start, since the device type is already read while the application
        // starts up; each case therefore needs a start of its own.
        writeConfig(R"({"units": {"distance": "m", "angle": "gon"}, "startDateTime": "2020-03-05T09:07:03",
                        "system": {"deviceType": )" +
                    std::to_string(c.deviceType) + "}}");
        ASSERT_EQ(startApplication(), 0);
        driver().press(GUI::KEY_F4);
        const auto lines = infoLines(driver());
        const std::size_t count = c.deviceType == 1 ? 6u : 5u;
        ASSERT_EQ(lines.size(), count) << c.deviceType << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0], appText(65) + ": " + appText(330));
        // The version's date goes through the platform's formatter, so the expectation follows the
        // date format in force.
        EXPECT_EQ(lines[1], appText(64) + ": 6.8 (" +
                                utf8(GUI::FormatDate(GMP::MakeDateTime(2020, 3, 3, 0, 0, 0))) + ")");
        EXPECT_THAT(lines[2], HasSubstr(appText(63) + ": "));
        EXPECT_THAT(lines[3], HasSubstr(appText(59) + ": "));
        if (c.deviceType == 1) {
            EXPECT_THAT(lines[4], HasSubstr(appText(268) + ": "));
        }
        // Taken from the end because the controller-number line shifts it: index 5 for type 1,
        // index 4 for the others.
        EXPECT_EQ(lines.back(), appText(269) + ": " + c.device) << c.deviceType;
        // F1 leads from the information page to a new menu, and back on that menu ends the
        // application, so the next case can start it with its own configuration.
        driver().press(GUI::KEY_F1);
        driver().back();
        ASSERT_EQ(ABL::FindRunningApplication(15700), nullptr);
    }
}

// The job page, noting the database chosen when F1 ends it.
struct JobPage : ORXApplications::CDlgDBSelection {
    using CDlgDBSelection::CDlgDBSelection;
    // Points to the test's string and is not owned; it must be set before F1 is pressed, as the
    // handler writes through it unchecked.
    std::string* chosen = nullptr;
    void OnF1Pressed() override {
        // The base handler closes the page, and the selection is read from the page afterwards, so
        // the page has to outlive its own Close until this handler returns.
        CDlgDBSelection::OnF1Pressed();
        *chosen = getSelectedDatabase() ? utf8(getSelectedDatabase()->GetName()) : std::string("null");
    }
};

TEST_F(ShellTest, TheJobPageEndsWithTheChosenJobOrWithNoDatabaseWhenNoneIsSelected) {
    struct Case {
        bool jobs;
        int result;
        std::string database;
    };
    // With both jobs configured, the page ends with 1 and the measurement job "Scan", not the
    // control job "Fix". The case without jobs comes first because the loop does not undo the
    // configuration or the opened databases.
    const Case cases[] = {{false, ORXApplications::CDlgDBSelection::c_nNoDatabase, "null"},
                          {true, 1, "Scan"}};
    for (const Case& c : cases) {
        if (c.jobs) {
            writeConfig(R"({"jobs": {"measurement": "Scan", "control": "Fix"}})");
            PLT::JobDatabases::open("Scan");
            PLT::JobDatabases::open("Fix");
        }
        ASSERT_EQ(startApplication(), 0);
        std::string chosen;
        auto* page = new JobPage(model());
        page->chosen = &chosen;
        auto* controller = dynamic_cast<ORXApplications::CMainController*>(driver().activeController());
        gui_test::inHandler([&] {
            // Page number 50 keeps clear of the main menu, which start-up adds as page 10.
            controller->AddPage(50, page);
            controller->ShowPage(50);
        });
        const auto mark = PLT::Journal::mark();
        driver().press(GUI::KEY_F1);
        // The result is the last argument of Close, hence the closing bracket in the match;
        // ElementsAre also demands that F1 closes exactly one dialog.
        EXPECT_THAT(PLT::Journal::sequence("BaseDialogC::Close", mark),
                    ElementsAre(HasSubstr(", " + std::to_string(c.result) + ")")));
        EXPECT_EQ(chosen, c.database);
        driver().back();
        ASSERT_EQ(ABL::FindRunningApplication(15700), nullptr);
    }
}

TEST_F(ShellTest, InformationPageOfAnApplicationShowsItAfterTheVersion) {
    startApplication();
    auto* model = this->model();
    // Set before the page is built, so the number is in place whenever the page reads it; 2 is
    // setting out, named by text 351 as in the menu.
    model->setCurrentApplication(2);
    ORXApplications::CDlgInfo* page = new ORXApplications::CDlgInfo(model, false);
    auto* controller = dynamic_cast<ORXApplications::CMainController*>(driver().activeController());
    gui_test::inHandler([&] {
        controller->AddPage(50, page);
        controller->ShowPage(50);
    });
    const auto lines = infoLines(driver());
    ASSERT_GE(lines.size(), 3u);
    // From the main menu, index 2 holds the line labelled 63; here the application line takes that
    // place.
    EXPECT_EQ(lines[2], appText(62) + ": " + appText(351));
}

} // namespace
} // namespace app_test
