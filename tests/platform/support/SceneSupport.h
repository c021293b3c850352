#pragma once

// Scenes of the simulated total station made in code, shared by the platform's instrument tests, the host
// tests and the application tests. Everything is in the scene's own frame: azimuths clockwise from grid
// north, zenith angles from the vertical, radians and metres. Header-only.
//
//   SIM::Scene scene = sim_test::baseScene();                       // ω 30 gon, station not known
//   scene.mesh = sim_test::wallAt(scene, sim_test::gon(100.0), 10.0);
//   sim_test::addPrism(scene, "P1", sim_test::gon(50.0), sim_test::gon(99.0), 30.0);
//   SIM::Instrument::setScene(scene);

#include "SimScene.h"

#include <cmath>
#include <string>

namespace sim_test {

constexpr double kPi = 3.141592653589793;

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

// Adds a prism at a true azimuth, zenith angle and distance from the instrument axis; gives it.
inline const SIM::Prism& addPrism(SIM::Scene& scene, const std::string& id, double azimuth, double zenith,
                                  double distance) {
    const SIM::Vec3 p = polarPoint(scene, azimuth, zenith, distance);
    scene.prisms.push_back({id, p.x, p.y, p.z});
    return scene.prisms.back();
}

} // namespace sim_test
