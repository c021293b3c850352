#pragma once

// Test fixture of the GUI framework: a platform with a strict scripted driver, and small controllers,
// dialogs and an application whose virtuals run hooks a test sets. Their class names show in the journal
// ("Callback::OnActivate(ChildCtrl)"), so each role has its own class.

#include "GuiApplication.h"
#include "GuiController.h"
#include "GuiDialog.h"
#include "GuiKeys.h"
#include "PlatformTest.h"
#include "PltDriver.h"
#include "PltEventQueue.h"
#include "PltJournal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gui_test {

// Records a step of a test object into the journal (area TEST), between the platform's entries.
inline void record(const std::string& call, const std::string& arguments = {}) {
    PLT::Journal::record("TEST", call.c_str(), arguments);
}

class Page : public GUI::StandardDialogC {
public:
    std::function<void()> onF1;
    std::function<void()> onCreate;

    void CreateControls() override {
        GUI::StandardDialogC::CreateControls();
        SetFunctionKey(0, GUI::FunctionKeyC(StringC(L"OK"), true));
        if (onCreate) {
            onCreate();
        }
    }
    void OnF1Pressed() override {
        if (onF1) {
            onF1();
        } else {
            Close(GUI::RESULT_OK);
        }
    }
};

class Ctrl : public GUI::ControllerC, public OBS::CommandC {
public:
    std::function<void()> onActivate;
    std::function<void(int)> onClose;
    std::function<void(int, int)> onDialogResult;
    std::function<void(int, int)> onSubControllerClosed;
    int firstPage = 0;

    void OnActivate() override {
        GUI::ControllerC::OnActivate();
        if (onActivate) {
            onActivate();
        } else if (GetCurrentPageIndex() < 0 && GetPage(firstPage)) {
            ShowPage(firstPage);
        }
    }
    void OnClose(int result) override {
        if (onClose) {
            onClose(result);
        }
        GUI::ControllerC::OnClose(result);
    }
    void OnDialogResult(int page, int result) override {
        if (onDialogResult) {
            onDialogResult(page, result);
        }
    }
    void OnSubControllerClosed(int id, int result) override {
        if (onSubControllerClosed) {
            onSubControllerClosed(id, result);
        }
    }
};

class TestApp : public GUI::ApplicationC, public GUI::ModelHandlerC {
public:
    explicit TestApp(int number = 15790) { RegisterApplication(number, this); }
};

// Runs code as the handler of one dispatch, as a key or timer handler would.
inline void inHandler(const std::function<void()>& code) {
    PLT::EventQueue::dispatch("test handler", code);
}

class GuiTest : public PLT::test::PlatformTest {
protected:
    void SetUp() override {
        PLT::test::PlatformTest::SetUp();
        m_driver = std::make_unique<PLT::Driver>();
        m_driver->setStrict(true);
        m_driver->setFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    }
    void TearDown() override {
        m_driver.reset();
        PLT::test::PlatformTest::TearDown();
    }
    PLT::Driver& driver() { return *m_driver; }

    // The entries of the areas or calls in `filter` (JournalEntry::matches) from a mark on.
    static std::vector<std::string> steps(std::uint64_t mark, const std::string& filter) {
        return PLT::Journal::sequence(filter, mark);
    }

private:
    std::unique_ptr<PLT::Driver> m_driver;
};

} // namespace gui_test
