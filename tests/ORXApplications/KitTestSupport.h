#pragma once

// What the tests of the UI kit's controllers and pages share: the joint fixture with the fixture project
// in the project folder, and a test owner (a plain controller with a page) active below the main
// controller, to which a test adds the controller or page it drives.
//
//   class MyTest : public app_test::KitTest {};
//   TEST_F(MyTest, Example) {
//       startWithOwner();
//       inHandler([&] { owner()->AddSubController(1, controller); owner()->ActivateSubController(1); });
//   }

#include "AppFixture.h"

#include "ORX_MainModel.h"

#include "GuiListCtrl.h"
#include "HalAssert.h"

#include "ProjectHelper.h"
#include "ProjectPersistencyHelper.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace app_test {

// The project of the fixture (fixtures/project.json): site S1 with the tube heading H1 (stages CS1 with
// the profiles P1 and P2, CS2 with P3, CS4 with P4, P5, P6; a straight axis from east 2000, north 5000
// heading north for 100 m, then an arc and a clothoid up to stationing 200) and the shaft heading H2.
inline std::string projectFixture() {
    std::ifstream in(std::string(ORX_APP_FIXTURES) + "/project.json", std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// The lines of a log file's text without their CR LF; a last line without CR LF fails the test.
inline std::vector<std::string> logFileLines(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end = log.find("\r\n"); end != std::string::npos; end = log.find("\r\n", begin)) {
        lines.push_back(log.substr(begin, end - begin));
        begin = end + 2;
    }
    EXPECT_EQ(begin, log.size()) << "the log ends with a whole line";
    return lines;
}

// "%.3f", as the logs write numbers.
inline std::string fixed3(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

// The time stamp and user tag of a log line written at the virtual time `ms`: platform.json starts the
// clock at 2020-03-05 09:07:03.
inline std::string logStamp(std::int64_t ms, const std::string& tag) {
    const long long seconds = 9 * 3600 + 7 * 60 + 3 + ms / 1000;
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%2d-%2d-%d %2d:%2d:%2d <%s> ", 5, 3, 2020,
                  static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60), tag.c_str());
    return stamp;
}

class KitTest : public AppFixture {
protected:
    static constexpr int kOwnerId = 40;

    void SetUp() override {
        AppFixture::SetUp();
        writeFile("orx/Tunnel.qv7mm", projectFixture());
    }

    // Starts the application and activates a test owner with a page below the main controller.
    void startWithOwner() {
        ASSERT_TRUE(start());
        GUI::ControllerC* main = driver().activeController();
        m_owner = new gui_test::Ctrl();
        gui_test::inHandler([&] {
            main->AddSubController(kOwnerId, m_owner);
            m_owner->AddPage(0, new gui_test::Page());
            main->ActivateSubController(kOwnerId);
        });
    }
    gui_test::Ctrl* owner() const { return m_owner; }
    static void inHandler(const std::function<void()>& code) { gui_test::inHandler(code); }

    static ORXApplicationsBusiness::ProjectHelper& projectHelper() {
        return *mainModel()->getProjectHelper();
    }
    // The fixture project made current through the main model.
    static void loadTunnel() {
        mainModel()->setProject(
            ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm"));
        ASSERT_TRUE(projectHelper().projectIsSet());
    }
    // The row of a list whose first cell reads the text; −1 when none does.
    static int rowOf(const GUI::ListMultiColCtrlC& list, const std::string& text) {
        for (int row = 0; row < list.RowCount(); ++row) {
            if (utf8(list.GetCell(row, 0)) == text) {
                return row;
            }
        }
        return -1;
    }
    static std::size_t assertionsOf(const std::string& expression) {
        std::size_t count = 0;
        for (const auto& a : PLT::Assertions::all()) {
            count += a.expression == expression ? 1 : 0;
        }
        return count;
    }

private:
    gui_test::Ctrl* m_owner = nullptr;
};

} // namespace app_test
