#pragma once

// Test fixture of the simulated total station: the GUI fixture's platform and strict driver, a scene made
// in code (SceneSupport.h), and a measurement object that records its callbacks (also into the journal, area
// TEST).

#include "../gui/GuiFixture.h"
#include "GmpAngles.h"
#include "PltJournal.h"
#include "SceneSupport.h"
#include "SimInstrument.h"
#include "TblMeasErrorHandler.h"
#include "TblMeasurement.h"
#include "TpiMeasConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace tps_test {

// The scenes made in code (SceneSupport.h): baseScene, axisOf, polarPoint, wallAt, addPrism, gon, kPi.
using namespace sim_test;

constexpr double kMm = 1e-3;
constexpr double kAngle = 1e-9; // radians

// A measurement object whose callbacks are recorded.
class Probe : public TBL::MeasurementC {
public:
    std::vector<int> finished;
    int updates = 0;
    std::function<void(int)> onFinished;
    std::function<void()> onUpdate;

    explicit Probe(std::string name = "Probe") : m_name(std::move(name)) {
        SetSurveyModel(new TBL::SurveyModelC());
    }

    void OnMeasurementFinished(int result) override {
        finished.push_back(result);
        PLT::Journal::record("TEST", (m_name + ".finished").c_str(), std::to_string(result));
        if (onFinished) {
            onFinished(result);
        }
    }
    void OnMeasurementUpdate() override {
        ++updates;
        PLT::Journal::record("TEST", (m_name + ".update").c_str(), {});
        if (onUpdate) {
            onUpdate();
        }
    }

    bool position(double hz, double v) { return start({v > kPi ? 2 : 1}, hz, v); }
    bool measure() { return start({3}, 0.0, 0.0); }
    bool positionAndMeasure(double hz, double v) { return start({v > kPi ? 2 : 1, 3}, hz, v); }
    bool start(const std::vector<int>& actions, double hz, double v) {
        TBL::MeasRequestC request;
        for (int code : actions) {
            request.AddAction(code);
        }
        return StartMeasurement(request, hz, v, 1);
    }
    TPI::MeasDataC data() const { return GetSurveyModel()->GetCurrentMeasData(); }

private:
    std::string m_name;
};

// An error handler, registered while it lives, that keeps the codes it hears (also into the journal,
// "Handler.error").
struct ErrorRecorder : TBL::MeasErrorHandlerC {
    std::vector<int> codes;
    ErrorRecorder() { Register(); }
    bool OnMeasError(int code) override {
        codes.push_back(code);
        PLT::Journal::record("TEST", "Handler.error", std::to_string(code));
        return true;
    }
    int last() const { return codes.empty() ? 0 : codes.back(); }
};

// An observer that keeps the notifications it hears.
struct Listener : OBS::CommandC {
    std::vector<std::pair<int, int>> heard;
    void onNotify(int command, int value) { heard.emplace_back(command, value); }
    OBS::ObserverC<Listener> observer{this, &Listener::onNotify};
};

class InstrumentTest : public gui_test::GuiTest {
protected:
    // Long enough for any request of the default timing.
    static constexpr std::int64_t kLong = 20000;

    void setScene(const SIM::Scene& scene) { SIM::Instrument::setScene(scene); }
    // The EDM type of the next requests (3 reflectorless, 2 prism).
    static void useEdmType(int type) {
        TPI::MeasConfigC config;
        ASSERT_TRUE(config.Get());
        ASSERT_TRUE(config.SetEdmType(type));
        ASSERT_TRUE(config.Activate());
    }
    // A scene with a wall 20 m away where the telescope points at start (displayed Hz 0, V 100 gon).
    SIM::Scene wallScene() {
        SIM::Scene scene = baseScene();
        scene.mesh = wallAt(scene, scene.station.orientation, 20.0);
        return scene;
    }
    void settle() { driver().advance(kLong); }
    // The displayed face-one angles of a point.
    static void anglesTo(const SIM::Vec3& p, double& hz, double& v) {
        SIM::Instrument::anglesTo(p.x, p.y, p.z, hz, v);
    }
};

} // namespace tps_test
