#pragma once

// What the tests of the setting-out application share. SetoutFixture<Base> adds to a fixture of the joint
// fixture's family (KitTest, SetupTest) the application started with the fixture project's stage CS2
// stored (SetoutTestSupport.h: the axis runs straight north from (2000, 5000) rising 1 %), so that
// setting-out finds it when it starts, and what the tests read. SetoutRunTest stands the instrument at
// (1999, 5030, 399.5), 1.5 m high, 1 m left of the axis, in front of a vertical wall parallel to the axis 3 m
// to its right (axis X = 3); the circle is not oriented at start (ω 30 gon): a run orients it through the
// platform's positioning (menu entry 2, 10070) or knows the station from the start.
//
//   startOnStage2([](CSetoutModel& m) { wallJob(m, 40.0, 1.0); });   // stored before setting-out reads it
//   choose(1);                                                       // the setting-out menu
//   choose(2);                                                       // its entry 3: the job, no positioning
//   driver().press(GUI::KEY_F1);                                     // the job runs: the job panel
//
// Evidence besides the fixture's: the lines of orx/setout.log with their stamps and tags, the messages the
// job panel showed (journal), the laser pointer's switches (simulator).

#include "KitTestSupport.h"
#include "SetoutTestSupport.h"

#include "ORX_SetoutModel.h"

#include "AblApplication.h"
#include "GuiApplication.h"
#include "GuiDialog.h"
#include "GuiKeys.h"
#include "PltClock.h"
#include "SimInstrument.h"

#include "CSetoutJobConfig.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace app_test {

template <typename Base> class SetoutFixture : public Base {
protected:
    using Prepare = std::function<void(ORXApplications::CSetoutModel&)>;

    static ORXApplications::CSetoutModel& setout() { return *Base::mainModel()->getSetoutModel(); }

    // Uses the scene, starts the application and stores the fixture project with stage CS2; `prepare`
    // sets the setting-out model before the settings are saved (setting-out loads them when it starts).
    void startOnStage2(const Prepare& prepare = {}) {
        this->useScene();
        ASSERT_TRUE(this->start());
        Base::loadTunnel();
        Base::projectHelper().setCurrentConstructionStageById(L"CS2");
        Base::mainModel()->setConstructionStageId(StringC(L"CS2"));
        if (prepare) {
            prepare(setout());
        }
        ASSERT_TRUE(Base::mainModel()->saveSettings());
    }

    // A job of task type 0 at (stationing, axis X 0, axis Y y), in front of a wall at axis X 3:
    // reflectorless, tolerance 0.02, two iterations, manual, no steps.
    static void wallJob(ORXApplications::CSetoutModel& model, double stationing, double y) {
        model.setTaskType(0);
        model.setTargetStationing(stationing);
        model.setTargetAxisY(y);
        model.setTargetAxisX(0.0);
        ORXApplicationsBusiness::CSetoutJobConfig& config = model.getJobConfig();
        config.setMeasKind(ORXApplicationsData::TEdmKind::Reflectorless);
        config.setTolerance(0.02);
        config.setNumberOfIterations(2);
        config.setOperationMode(ORXApplicationsData::TOperationMode::Manual);
    }

    static GUI::ControllerC* mainController() {
        GUI::ApplicationC* app = ABL::FindRunningApplication(15700);
        return app ? app->GetSubController(0) : nullptr;
    }
    static GUI::ControllerC* setoutController() {
        GUI::ControllerC* main = mainController();
        return main ? main->GetSubController(1) : nullptr;
    }
    // The index of the shown page when the setting-out controller shows it, else −1.
    int setoutPage() {
        GUI::BaseDialogC* dialog = this->driver().shownDialog();
        GUI::ControllerC* setout = setoutController();
        return dialog && setout && dialog->GetController() == setout ? dialog->GetPageIndex() : -1;
    }

    // Of the messages dialogs showed since the mark, those that are one of the application texts, by number.
    static std::vector<int> messagesSince(std::uint64_t mark, const std::vector<int>& numbers) {
        std::vector<int> shown;
        for (const PLT::JournalEntry& entry : PLT::Journal::since(mark)) {
            if (entry.call != "BaseDialogC::ShowMsg") {
                continue;
            }
            for (int n : numbers) {
                const std::string quoted = "\"" + appText(n) + "\"";
                if (entry.arguments.size() >= quoted.size() &&
                    entry.arguments.compare(entry.arguments.size() - quoted.size(), quoted.size(), quoted) ==
                        0) {
                    shown.push_back(n);
                }
            }
        }
        return shown;
    }

    // The lines of the setting-out log, without their CR LF.
    std::vector<std::string> logLines() const { return logFileLines(this->readFile("orx/setout.log")); }
    static std::string stampAt(std::int64_t ms, const std::string& tag) { return logStamp(ms, tag); }
};

class SetoutRunTest : public SetoutFixture<KitTest> {
protected:
    static constexpr double kWallX = 3.0;

    void SetUp() override {
        KitTest::SetUp();
        scene().station = {1999.0, 5030.0, 399.5, 1.5, gon(30.0)};
        scene().mesh = SIM::Mesh::quad({2000.0 + kWallX, 4990.0, 380.0}, {2000.0 + kWallX, 5110.0, 380.0},
                                       {2000.0 + kWallX, 5110.0, 420.0}, {2000.0 + kWallX, 4990.0, 420.0});
    }

    // Turns the telescope by hand onto the point of stage CS2 at (stationing, x, y).
    void aimAt(double stationing, double x, double y) {
        const zeplib::CZ3DCoordinate p = setout_test::onStage2(stationing, x, y);
        double hz = 0.0;
        double v = 0.0;
        SIM::Instrument::anglesTo(p.East().Double(), p.North().Double(), p.Elevation().Double(), hz, v);
        driver().aim(hz, v);
    }
    // Runs virtual time until the instrument rests; false when it did not within a minute.
    bool settle() {
        return advanceUntil([] { return !SIM::Instrument::isMeasuring(); }, 60000);
    }
    // The axis values of a true point on stage CS2: stationing, axis X, axis Y.
    static void axisOfPoint(double east, double north, double height, double& s, double& x, double& y) {
        s = north - 5000.0;
        x = east - 2000.0;
        y = height - (400.0 + 0.01 * s);
    }
};

} // namespace app_test
