#pragma once

// Fixture of the control tests: a running application whose controller shows one page; the page's lines
// are made by the test before the page is shown (they exist before the platform's first show, as the
// dialogs of the application make them).

#include "AblApplication.h"
#include "GuiFixture.h"

#include <functional>

namespace gui_test {

class ControlsTest : public GuiTest {
protected:
    TestApp* app = new TestApp();
    Ctrl* owner = new Ctrl();

    void SetUp() override {
        GuiTest::SetUp();
        app->AddSubController(0, owner);
    }
    void TearDown() override {
        if (!m_started) {
            delete app; // never handed to the framework
        }
        GuiTest::TearDown();
    }

    // Registers the dialog as page 0 and starts the application, which shows it.
    void show(GUI::BaseDialogC* dialog) {
        owner->AddPage(0, dialog);
        m_started = true;
        ASSERT_EQ(ABL::StartApplication(app, new ABL::DefaultExecuteTesterC(), 15790, 0, 0), 0);
        driver().runUntilIdle();
    }

private:
    bool m_started = false;
};

// Records the notifications of a subject it is attached to.
struct Listener : OBS::CommandC {
    std::vector<std::pair<int, int>> seen;
    std::function<void(int, int)> also;
    void onNotify(int command, int value) {
        seen.emplace_back(command, value);
        if (also) {
            also(command, value);
        }
    }
    OBS::ObserverC<Listener> observer{this, &Listener::onNotify};
};

} // namespace gui_test
