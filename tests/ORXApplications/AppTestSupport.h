#pragma once

// Fixture of the plug-in's tests: the platform with a strict scripted driver (GuiFixture.h), the
// folder orx/ in the data directory, and the application started as the framework starts it.

#include "GuiFixture.h"

#include "ORX_AppTexts.h"
#include "ORX_MainApplication.h"

#include "AblApplication.h"
#include "HalTexts.h"
#include "HalUnicode.h"

#include <string>

namespace app_test {

// Text n of the table 15700 in UTF-8.
inline std::string appText(int number) {
    return PLT::NarrowUtf8(ORXApplications::getAppText(number).StdString());
}

inline std::string utf8(const StringC& text) {
    return PLT::NarrowUtf8(text.StdString());
}

class AppTest : public gui_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        writeFile("orx/.keep", "");
    }

    // Starts a new CMainApplication through the framework's start call.
    int startApplication() {
        return ABL::StartApplication(new ORXApplications::CMainApplication(),
                                     new ABL::DefaultExecuteTesterC(), 15700, 0, 0);
    }

    // Chooses menu entry `index` (0 based) of the shown menu with its digit key.
    void choose(int index) { driver().press(GUI::KEY_DIGIT_0 + index + 1); }
};

} // namespace app_test
