#pragma once

// The joint fixture of the application tests: the application as the framework starts it, the simulated
// total station in a scene made in code, and the SQLite measurement and control jobs, with what a test
// reads as evidence. Each test gets a fresh data directory (PlatformTest), a strict driver (an unscripted
// message box fails the test) and, until it sets its own, the base scene.
//
//   class StationSetupTest : public app_test::AppFixture {};
//
//   TEST_F(StationSetupTest, Example) {
//       SIM::Scene& s = scene();                          // baseScene(): ω 30 gon, station not known
//       s.mesh = wallAt(s, gon(100.0), 10.0);             // a wall 10 m off along true azimuth 100 gon
//       const SIM::Prism& p1 = addPrism(s, "P1", gon(50.0), gon(99.0), 30.0);
//       useScene();                                       // the instrument stands in it from now on
//       addFixPoint(p1);                                  // the control job knows P1 (class 1)
//       ASSERT_TRUE(start());                             // main menu shown; start(Start::Command) too
//       choose(2);                                        // menu entry 3, station setup
//       driver().press(GUI::KEY_F1);
//       driver().advance(2000);                           // virtual time: timers, measurements
//       EXPECT_EQ(shots().back().prism, "P1");            // what the instrument really measured
//       ASSERT_TRUE(appliedStation());                    // what the framework was handed
//       EXPECT_EQ(measurementRows("SELECT point FROM stations").size(), 1u);
//   }
//
// station_test::record (StationSupport.h) fills a station record as a station setup does.
//
// Evidence: the platform journal (PLT::Journal, `steps(mark, filter)`), the simulator's shot log (`shots()`:
// the truth beside what was reported), the applied station (`appliedStation()`), the rows of the jobs as
// committed in their files (`measurementRows`, `controlRows`, `JobHelpers::rows`) and the files of the data
// directory (`readFile("orx/setup.log")`).
//
// Starting: `start()` goes through the framework's start call with a CMainApplication of this test binary,
// so `mainModel()` reaches the application's model; `start(Start::Command)` loads the plug-in with dlopen
// and runs its registered command 15700, as the host does (unloaded after the test). A running
// application is deleted by the platform reset at the end of each test; `end()` ends it the user's way.

#include "AppTestSupport.h"
#include "JobSupport.h"
#include "SceneSupport.h"
#include "StationSupport.h"

#include "ORX_MainModel.h"

#include "AblApplication.h"
#include "AblCommand.h"
#include "AblStation.h"
#include "GuiApplication.h"
#include "OdmJobDatabase.h"
#include "SimInstrument.h"
#include "TpiMeasConfig.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app_test {

using PLT::test::JobHelpers;
// The scenes made in code (SceneSupport.h): baseScene, axisOf, polarPoint, wallAt, addPrism, gon, kPi.
using namespace sim_test;

class AppFixture : public AppTest {
protected:
    // The job names the fixture uses: the measurement job is the platform's default, the control job is
    // made the framework's control job when a test first fills it.
    static constexpr const char* kMeasurementJob = "DEFAULT";
    static constexpr const char* kControlJob = "CONTROL";

    enum class Start { Call, Command };

    void SetUp() override {
        AppTest::SetUp();
        m_scene = baseScene();
        PLT::JobDatabases::setMeasurementJob(kMeasurementJob);
    }

    void TearDown() override {
        AppTest::TearDown(); // the platform reset deletes a running application before its code goes
        if (m_plugin) {
            dlclose(m_plugin);
            m_plugin = nullptr;
        }
    }

    // ---- the application ----

    // Starts the application and runs until idle; true when it runs (its main menu is shown).
    bool start(Start way = Start::Call) {
        if (way == Start::Call) {
            startApplication();
        } else {
            m_plugin = m_plugin ? m_plugin : dlopen(ORX_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
            if (!m_plugin) {
                ADD_FAILURE() << "cannot load the plug-in: " << dlerror();
                return false;
            }
            ABL::GetCommandRegistry().Execute(15700);
        }
        driver().runUntilIdle();
        return running();
    }
    static bool running() { return ABL::FindRunningApplication(15700) != nullptr; }
    // Ends the application the user's way: the back key until it has gone (at most 20 times).
    void end() {
        for (int i = 0; i < 20 && running(); ++i) {
            driver().back();
        }
    }
    // The application's main model; only for start(Start::Call), whose classes are this binary's.
    static ORXApplications::CMainModel* mainModel() {
        GUI::ApplicationC* app = ABL::FindRunningApplication(15700);
        return app && app->GetModelHandler()
                   ? static_cast<ORXApplications::CMainModel*>(app->GetModelHandler()->GetModel())
                   : nullptr;
    }
    // Advances virtual time in steps of `stepMs` until `done` holds; false when it did not within `limitMs`.
    bool advanceUntil(const std::function<bool()>& done, std::int64_t limitMs, std::int64_t stepMs = 100) {
        for (std::int64_t waited = 0; !done(); waited += stepMs) {
            if (waited >= limitMs) {
                return false;
            }
            driver().advance(stepMs);
        }
        return true;
    }

    // ---- the instrument ----

    // The scene the next useScene() sets up; baseScene() until changed.
    SIM::Scene& scene() { return m_scene; }
    // The instrument stands in scene() from now on (station record, circle, faults and shot log afresh).
    void useScene() { SIM::Instrument::setScene(m_scene); }
    void useScene(const SIM::Scene& s) {
        m_scene = s;
        useScene();
    }
    // The station and orientation are known to the instrument at start (the circle reads azimuths), or not.
    void knownStation(bool known) { m_scene.knownTrue = known; }
    // The EDM type of the instrument's configuration (TPI::EDM_TYPE_PRISM or _REFLECTORLESS), as the
    // application would set it, for tests that measure before the application does.
    static void useEdmType(int type) {
        TPI::MeasConfigC config;
        ASSERT_TRUE(config.Get());
        ASSERT_TRUE(config.SetEdmType(type));
        ASSERT_TRUE(config.Activate());
    }
    // What the instrument measured since the scene was set, oldest first.
    static std::vector<SIM::Shot> shots() { return SIM::Instrument::shots(); }
    // The station the framework was last handed; empty before any apply.
    static std::optional<ABL::AppliedStation> appliedStation() { return ABL::GetAppliedStation(); }

    // ---- the jobs ----

    static ODM::DbDatabaseC* measurementJob() { return PLT::JobDatabases::open(kMeasurementJob); }
    // The control job, made the framework's control job on first use.
    static ODM::DbDatabaseC* controlJob() {
        PLT::JobDatabases::setControlJob(kControlJob);
        return PLT::JobDatabases::open(kControlJob);
    }
    // A fix point (class 1) of the control job.
    static void addFixPoint(const std::wstring& id, double east, double north, double height) {
        JobHelpers::addPoint(controlJob(), id.c_str(), east, north, height, 1);
    }
    static void addFixPoint(const SIM::Prism& prism) {
        addFixPoint(PLT::WidenUtf8(prism.id), prism.east, prism.north, prism.height);
    }
    // The rows of a query as committed in the job's file, each column as text ("NULL" for NULL).
    static std::vector<std::vector<std::string>> measurementRows(const std::string& sql) {
        return PLT::JobDatabases::inspect(kMeasurementJob, sql);
    }
    static std::vector<std::vector<std::string>> controlRows(const std::string& sql) {
        return PLT::JobDatabases::inspect(kControlJob, sql);
    }

private:
    SIM::Scene m_scene;
    void* m_plugin = nullptr;
};

} // namespace app_test
