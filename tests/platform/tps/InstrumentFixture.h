#pragma once

// Test fixture of the simulated total station: the GUI fixture's platform and strict driver, a scene made
// in code, and a measurement object that records its callbacks (also into the journal, area TEST).

#include "../gui/GuiFixture.h"
#include "GmpAngles.h"
#include "PltJournal.h"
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

constexpr double kPi = 3.141592653589793;
constexpr double kMm = 1e-3;
constexpr double kAngle = 1e-9; // radians

inline double gon(double value) {
    return value * kPi / 200.0;
}

// The station of most tests: a true pose far from the origin, the circle not oriented (ω = 30 gon).
inline SIM::Scene baseScene() {
    SIM::Scene scene;
    scene.station = {601000.0, 5201000.0, 400.0, 1.5, gon(30.0)};
    return scene;
}

// The scene's instrument axis (the true station plus the instrument height).
inline SIM::Vec3 axisOf(const SIM::Scene& scene) {
    return {scene.station.east, scene.station.north, scene.station.height + scene.station.instrumentHeight};
}

// A point at a true azimuth, zenith angle and distance from the scene's instrument axis.
inline SIM::Vec3 polarPoint(const SIM::Scene& scene, double azimuth, double zenith, double distance) {
    const SIM::Vec3 o = axisOf(scene);
    return {o.x + distance * std::sin(zenith) * std::sin(azimuth),
            o.y + distance * std::sin(zenith) * std::cos(azimuth), o.z + distance * std::cos(zenith)};
}

// A flat wall facing the station, `distance` metres away along the true azimuth, 40 m wide and high.
inline SIM::Mesh wallAt(const SIM::Scene& scene, double azimuth, double distance) {
    const SIM::Vec3 c = polarPoint(scene, azimuth, kPi / 2, distance);
    const double ux = std::cos(azimuth) * 20.0;
    const double uy = -std::sin(azimuth) * 20.0;
    return SIM::Mesh::quad({c.x - ux, c.y - uy, c.z - 20.0}, {c.x + ux, c.y + uy, c.z - 20.0},
                           {c.x + ux, c.y + uy, c.z + 20.0}, {c.x - ux, c.y - uy, c.z + 20.0});
}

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
