// The application framework: the command registry and its static factories, the start call, guards,
// look-ups, the end of an application, and the journal of a start-up.

#include "AblApplication.h"
#include "AblCommand.h"
#include "AblGuard.h"
#include "AblLookup.h"
#include "GuiBusyIndicator.h"
#include "GuiFixture.h"
#include "GuiManager.h"
#include "GuiMenuDialog.h"
#include "HalAssert.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

using namespace gui_test;
using ::testing::ElementsAre;

namespace {

// ---- An application shaped like the plug-in's start-up: model, main controller, menu page ----

struct MainModel : GUI::ModelC {
    // Records its own deletion, so that tests can check when and how often the model dies.
    ~MainModel() override { record("MainModel::~MainModel"); }
};

struct MainMenu : GUI::MenuDialogC {
    // Runs as a callback when the page is shown and not at construction, so the entries appear in
    // the journal after ShowPage.
    void CreateControls() override {
        AddEntry(0, StringC(L"Profile scanning"));
        AddEntry(1, StringC(L"Setting-out"));
        AddEntry(2, StringC(L"Station setup"));
    }
};

// Sets its number and title when built, but leaves the page and keys until it is activated.
struct MainController : GUI::ControllerC {
    MainController() {
        RegisterApplication(15793);
        SetTitle(StringC(L"ORX"));
    }
    ~MainController() override { record("MainController::~MainController"); }
    void OnActivate() override {
        GUI::ControllerC::OnActivate();
        // The page is created on the first activation only; a later one finds it under its id and
        // just shows it again.
        if (!GetPage(10)) {
            AddPage(10, new MainMenu());
        }
        ShowPage(10);
        // Key 3 is the fourth label, as keys count from 0.
        SetFunctionKey(3, GUI::FunctionKeyC(StringC(L"INFO"), true));
    }
};

// Application and model handler in one object. The constructor builds the whole tree of model and
// controller, but nothing is shown until OnStart activates the controller. The model and
// controller are handed over and die with the application.
struct MainApplication : GUI::ApplicationC, GUI::ModelHandlerC {
    static int created;
    MainApplication() {
        ++created;
        RegisterApplication(15793, this);
        SetModel(new MainModel());
        AddSubController(0, new MainController());
    }
    ~MainApplication() override { record("MainApplication::~MainApplication"); }
    // The controller is activated before the base class is called, so the journal shows the whole
    // menu being built before ApplicationC::OnStart.
    void OnStart(bool flag) override {
        ActivateSubController(0);
        GUI::ApplicationC::OnStart(flag);
    }
    // Called once the main controller has closed. Terminate ends the application, which is then
    // deleted, so nothing may touch it afterwards.
    void OnExit() override { Terminate(-1, 0); }
};
int MainApplication::created = 0;

// A static object whose construction enters the application in the command registry, so the tests
// can start it by number without registering it. The registered command gives back 2 as its kind
// and 330 as its name text.
ABL::ApplicationCommandFactoryC<MainApplication, 15793, 2, 330, 330, 15700, ABL::DefaultExecuteTesterC>
    s_factory;

// Forbids every start, whatever the number.
struct RefusingTester : ABL::ExecuteTesterC {
    bool CanExecute(int) override { return false; }
};

class ApplicationTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The counter is static and would otherwise carry over from the test before.
        MainApplication::created = 0;
    }
};

TEST_F(ApplicationTest, TheStartUpJournalsEachStepInOrder) {
    ASSERT_EQ(ABL::GetCommandRegistry().Execute(15793), 0);
    // The names select which calls are compared, and the list must match completely and in order.
    // Construction comes first, then StartApplication, then the callbacks. Callbacks precede the
    // base calls made from within them, while ApplicationC::OnStart comes last because
    // MainApplication calls it at the end.
    EXPECT_THAT(PLT::Journal::sequence("ABL|GUI::ApplicationC|GUI::ModelHandlerC|GUI::ControllerOwnerC|"
                                       "GUI::ControllerC|GUI::MenuDialogC::AddEntry|Callback::OnStart|"
                                       "Callback::OnActivate|Callback::CreateControls|Callback::OnShow"),
                ElementsAre("CommandRegistryC::Execute(15793)",
                            "ApplicationC::RegisterApplication(MainApplication, 15793, MainApplication)",
                            "ModelHandlerC::SetModel(MainApplication, MainModel)",
                            "ControllerC::RegisterApplication(MainController, 15793)",
                            "ControllerC::SetTitle(MainController, \"ORX\")",
                            "ControllerOwnerC::AddSubController(MainApplication, 0, MainController)",
                            "StartApplication(MainApplication, DefaultExecuteTesterC, 15793, 0, 0)",
                            "Callback::OnStart(MainApplication, true)",
                            "ControllerOwnerC::ActivateSubController(MainApplication, 0)",
                            "Callback::OnActivate(MainController)", "ControllerC::OnActivate(MainController)",
                            "ControllerC::AddPage(MainController, 10, MainMenu, 0)",
                            "ControllerC::ShowPage(MainController, 10)", "Callback::CreateControls(MainMenu)",
                            "MenuDialogC::AddEntry(MainMenu, 0, \"Profile scanning\")",
                            "MenuDialogC::AddEntry(MainMenu, 1, \"Setting-out\")",
                            "MenuDialogC::AddEntry(MainMenu, 2, \"Station setup\")",
                            "Callback::OnShow(MainMenu)", "ApplicationC::OnStart(MainApplication, true)"));
    // INFO was set by the controller on key 3; CONT on key 0 is not set by any code of this
    // application.
    EXPECT_THAT(driver().keyLabels(), ElementsAre("CONT", "", "", "INFO", "", "", "", "", "", "", "", ""));
    EXPECT_EQ(driver().title(), "ORX");
}

TEST_F(ApplicationTest, TheRegistryStartsAnApplicationOnceWhileItRuns) {
    ABL::ApplicationCommandBaseC* command = ABL::GetCommandRegistry().Find(15793);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetKind(), 2);
    EXPECT_EQ(command->GetNameText(), 330);
    EXPECT_EQ(command->Execute(), 0);
    // The second call must not even construct an application, which the counter below confirms.
    EXPECT_EQ(command->Execute(), 1); // running: nothing is created
    EXPECT_EQ(MainApplication::created, 1);
    EXPECT_NE(ABL::FindRunningApplication(15793), nullptr);
    // A number without a registered command gives -1, distinct from the 1 for an application
    // already running.
    EXPECT_EQ(ABL::GetCommandRegistry().Execute(4711), -1);
}

TEST_F(ApplicationTest, TheBackKeyOnTheMainMenuEndsTheApplicationControllersFirstThenModelThenItself) {
    ABL::GetCommandRegistry().Execute(15793);
    // The mark leaves the start-up out of the comparison, so only what the back key causes is
    // listed.
    const auto mark = PLT::Journal::mark();
    driver().back();
    // The menu is the controller's first page, so going back closes the controller with result 2,
    // which leads to OnExit and Terminate. The destructors then run from the inside out:
    // controller, model, application.
    EXPECT_THAT(steps(mark, "TEST|Callback::OnClose|Callback::OnExit|GUI::ApplicationC::Terminate"),
                ElementsAre("Callback::OnClose(MainController, 2)", "Callback::OnExit(MainApplication)",
                            "ApplicationC::Terminate(MainApplication, -1, 0)",
                            "MainController::~MainController()", "MainModel::~MainModel()",
                            "MainApplication::~MainApplication()"));
    EXPECT_EQ(ABL::FindRunningApplication(15793), nullptr);
    EXPECT_EQ(driver().shownDialog(), nullptr);
}

// Both null arguments raise an assertion and return -1, while a tester that says no returns 1
// without one. In each case the caller keeps what it passed.
TEST_F(ApplicationTest, StartApplicationRefusesANullApplicationOrTesterWithAnAssertion) {
    auto* application = new MainApplication();
    auto* tester = new ABL::DefaultExecuteTesterC();
    EXPECT_EQ(ABL::StartApplication(nullptr, tester, 15793, 0, 0), -1);
    EXPECT_EQ(ABL::StartApplication(application, nullptr, 15793, 0, 0), -1);
    ASSERT_EQ(PLT::Assertions::count(), 2u);
    EXPECT_EQ(PLT::Assertions::all()[0].expression, "pApplication");
    EXPECT_EQ(PLT::Assertions::all()[1].expression, "pTester");
    EXPECT_EQ(ABL::FindRunningApplication(15793), nullptr);
    EXPECT_TRUE(PLT::Journal::calls("Callback::OnStart").empty());
    // A refused start takes nothing over.
    RefusingTester refusing;
    // The tester lives on the stack, so a refused start must not delete it. The application was
    // already refused once and is still usable here.
    EXPECT_EQ(ABL::StartApplication(application, &refusing, 15793, 0, 0), 1);
    EXPECT_EQ(ABL::FindRunningApplication(15793), nullptr);
    // No start succeeded, so both objects still belong to the test.
    delete application;
    delete tester;
}

// Follows a factory in a shared library: loading runs its static constructor, which registers the
// command, and unloading runs the destructor, which removes it. The number must be absent before
// and after.
TEST_F(ApplicationTest, APlugInsStaticFactoryRegistersAtLoadAndUnregistersAtUnload) {
    EXPECT_EQ(ABL::GetCommandRegistry().Find(15792), nullptr);
    // RTLD_NOW resolves all symbols at once, so an unresolved function fails here and not in the
    // middle of the test. RTLD_LOCAL keeps the library's symbols from serving libraries loaded
    // later.
    void* plugin = dlopen(ORX_TEST_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    ASSERT_NE(ABL::GetCommandRegistry().Find(15792), nullptr);
    EXPECT_EQ(ABL::GetCommandRegistry().Execute(15792), 0);
    EXPECT_NE(ABL::FindRunningApplication(15792), nullptr);
    EXPECT_NE(driver().shownDialog(), nullptr);
    driver().back(); // the application ends and is deleted before its code goes
    EXPECT_EQ(ABL::FindRunningApplication(15792), nullptr);
    EXPECT_EQ(dlclose(plugin), 0);
    EXPECT_EQ(ABL::GetCommandRegistry().Find(15792), nullptr);
    EXPECT_THAT(PLT::Journal::sequence("CommandRegistryC::Unregister"),
                ElementsAre("CommandRegistryC::Unregister(15792)"));
}

// ---- Guards ----

struct GuardedPage : Page {};
// Adds a guard under id 0 while being constructed, keeps whether that was accepted, and records
// the closing of its sub-controllers.
struct GuardedCtrl : Ctrl {
    bool added = false;
    GuardedCtrl() { added = AddGuardController(0, CreateMeasStartController()); }
    void OnSubControllerClosed(int id, int result) override {
        record("GuardedCtrl::OnSubControllerClosed", PLT::journalArgs(id, result));
    }
};

TEST_F(ApplicationTest, AGuardIdlesUntilClosedAndItsOwnerHearsOfIt) {
    auto* app = new TestApp();
    auto* owner = new GuardedCtrl();
    auto* page = new GuardedPage();
    owner->AddPage(0, page);
    app->AddSubController(0, owner);
    EXPECT_TRUE(owner->added);
    EXPECT_FALSE(owner->AddGuardController(0, CreateMeasStartController())); // id in use
    ABL::StartApplication(app, new ABL::DefaultExecuteTesterC(), 15790, 0, 0);

    // A minute of virtual time passes without the guard becoming active or closing by itself.
    driver().advance(60000);
    EXPECT_TRUE(owner->IsActive());
    EXPECT_FALSE(owner->GetGuardController(0)->IsActive());
    const auto mark = PLT::Journal::mark();
    EXPECT_TRUE(driver().closeGuard(0, 3));
    // No guard has id 7, so nothing is closed and the owner hears nothing.
    EXPECT_FALSE(driver().closeGuard(7, 3));
    // Callback::OnShow is in the filter to prove its absence: the page stays displayed and is not
    // shown again when the guard closes.
    EXPECT_THAT(steps(mark, "TEST|Callback::OnShow"),
                ElementsAre("GuardedCtrl::OnSubControllerClosed(0, 3)"));
    EXPECT_EQ(driver().shownDialog(), page);
    EXPECT_TRUE(owner->IsActive());

    // The hook must be set before the controller is built, because the guard is added in its
    // constructor.
    PLT::GuiHooks::refuseGuardControllers(true);
    GuardedCtrl refused;
    EXPECT_FALSE(refused.added);
}

// ---- Look-ups ----

struct FunctionCtrl : Ctrl {};
struct FunctionDialog : Page {};

// Functions, controllers and dialogs are each looked up by number, and every look-up is tried
// before registration, while registered and after removal. Absence shows as false or a null
// pointer.
TEST_F(ApplicationTest, FunctionsAndWhatTheyLeaveRunningAreFoundByNumberOrAbsent) {
    EXPECT_FALSE(ABL::RunFunction(26));
    EXPECT_EQ(ABL::FindController(604), nullptr);
    EXPECT_EQ(GUI::GetGuiManager().GetDialog(604), nullptr);

    int runs = 0;
    // The lambda holds a reference to the local counter, so it must be unregistered before the
    // test ends.
    ABL::RegisterFunction(26, [&runs](int) { return ++runs > 0; });
    EXPECT_TRUE(ABL::RunFunction(26));
    EXPECT_EQ(runs, 1);
    ABL::UnregisterFunction(26);
    EXPECT_FALSE(ABL::RunFunction(26));

    auto* selection = new FunctionCtrl();
    auto* dialog = new FunctionDialog();
    // Registering does not hand over ownership here: the test deletes both objects itself below.
    ABL::RegisterController(604, selection);
    GUI::GetGuiManager().RegisterDialog(604, dialog);
    EXPECT_EQ(ABL::FindController(604), selection);
    EXPECT_EQ(GUI::GetGuiManager().GetDialog(604), dialog);
    delete dialog;
    delete selection; // going away unregisters
    EXPECT_EQ(ABL::FindController(604), nullptr);
    EXPECT_EQ(GUI::GetGuiManager().GetDialog(604), nullptr);
}

// Starts a second application from within a handler, on top of the running menu. While it runs,
// its controller and page can be found by the application's number, and when it ends the menu
// comes back.
TEST_F(ApplicationTest, APlatformApplicationStartedFromAHandlerTakesTheScreenAndGivesItBack) {
    ABL::GetCommandRegistry().Execute(15793);
    // Kept so that the end of the test can check that the very same dialog returns, not a new one.
    GUI::BaseDialogC* menu = driver().shownDialog();
    auto* positioning = new TestApp(10070);
    auto* controller = new FunctionCtrl();
    auto* page = new FunctionDialog();
    controller->AddPage(0, page);
    positioning->AddSubController(0, controller);
    inHandler(
        [positioning] { ABL::StartApplication(positioning, new ABL::DefaultExecuteTesterC(), 10070, 0, 0); });
    EXPECT_EQ(ABL::FindRunningApplication(10070), positioning);
    EXPECT_EQ(ABL::FindController(10070), controller);
    EXPECT_EQ(GUI::GetGuiManager().GetDialog(10070), page);
    EXPECT_EQ(driver().shownDialog(), page);

    // Closing the only controller ends the whole application. This deletes the controller, so the
    // pointers to it, its page and its application are not used afterwards.
    inHandler([controller] { controller->Close(1); });
    EXPECT_EQ(ABL::FindRunningApplication(10070), nullptr);
    EXPECT_EQ(driver().shownDialog(), menu);
    EXPECT_TRUE(menu->IsDisplayed());
}

// Two handlers share one model, which lives until the last of them lets go. A refused SetModel
// leaves the handler's present model in place and the offered one with the caller.
TEST_F(ApplicationTest, ModelsAreCountedAndAHandlerRefusesNoModel) {
    auto* model = new MainModel();
    {
        GUI::ModelHandlerC first;
        GUI::ModelHandlerC second;
        EXPECT_TRUE(first.SetModel(model));
        EXPECT_TRUE(second.SetModel(model));
        // The count comes from the handlers alone; the creating pointer holds no reference.
        EXPECT_EQ(model->GetRefCount(), 2);
        // Null is refused and does not act as a release; ReleaseModel exists for that.
        EXPECT_FALSE(first.SetModel(nullptr));
        EXPECT_EQ(first.GetModel(), model);
        PLT::GuiHooks::refuseSetModel(true);
        auto* refused = new GUI::ModelC();
        EXPECT_FALSE(second.SetModel(refused)); // not taken over
        EXPECT_EQ(second.GetModel(), model);
        // The handler did not take this model over, so nobody else would delete it.
        delete refused;
        PLT::GuiHooks::refuseSetModel(false);
        first.ReleaseModel();
        EXPECT_EQ(model->GetRefCount(), 1);
        // One reference is left, so the destructor must not have run yet.
        EXPECT_TRUE(PLT::Journal::calls("TEST::MainModel::~MainModel").empty());
    }
    // The end of the block destroyed the second handler, which gave up the last reference, and the
    // model died exactly once.
    EXPECT_EQ(PLT::Journal::calls("TEST::MainModel::~MainModel").size(), 1u);
}

TEST_F(ApplicationTest, TheBusyIndicatorNests) {
    EXPECT_FALSE(GUI::GetGuiManager().IsBusy());
    {
        GUI::BusyIndicatorC outer;
        {
            GUI::BusyIndicatorC inner;
            EXPECT_EQ(GUI::BusyIndicatorC::Depth(), 2);
        }
        // Only the inner indicator is gone. The depth fell from 2 to 1, and the display stays busy
        // until it reaches 0.
        EXPECT_TRUE(GUI::GetGuiManager().IsBusy());
    }
    EXPECT_FALSE(GUI::GetGuiManager().IsBusy());
}

} // namespace
