// Reflectorless distances on meshes: a cylinder scanned against the closed-form intersection, a plane wall
// far from the origin, the same seed giving the same distances.

#include "InstrumentFixture.h"
#include "SimRayCaster.h"

#include <cstdio>

using namespace tps_test;

namespace {

class RayCastTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
    }
};

// The distance from p along the unit vector d to the infinite cylinder of radius r around the axis through
// a with unit direction w, from inside.
double rayCylinder(const SIM::Vec3& p, const SIM::Vec3& d, const SIM::Vec3& a, const SIM::Vec3& w, double r) {
    const SIM::Vec3 q = {p.x - a.x, p.y - a.y, p.z - a.z};
    const double dw = d.x * w.x + d.y * w.y + d.z * w.z;
    const double qw = q.x * w.x + q.y * w.y + q.z * w.z;
    const SIM::Vec3 dp = {d.x - dw * w.x, d.y - dw * w.y, d.z - dw * w.z};
    const SIM::Vec3 qp = {q.x - qw * w.x, q.y - qw * w.y, q.z - qw * w.z};
    const double A = dp.x * dp.x + dp.y * dp.y + dp.z * dp.z;
    const double B = 2 * (dp.x * qp.x + dp.y * qp.y + dp.z * qp.z);
    const double C = qp.x * qp.x + qp.y * qp.y + qp.z * qp.z - r * r;
    return (-B + std::sqrt(B * B - 4 * A * C)) / (2 * A);
}

// Scans the cylinder scene in a grid of directions; the measured distances in scan order.
std::vector<double> scan(Probe& probe, const std::vector<std::pair<double, double>>& directions,
                         PLT::Driver& driver) {
    std::vector<double> distances;
    for (const auto& [hz, v] : directions) {
        probe.positionAndMeasure(hz, v);
        driver.advance(20000);
        distances.push_back(probe.finished.back() == 0 ? probe.data().GetSlopeDistance() : std::nan(""));
    }
    return distances;
}

TEST_F(RayCastTest, CylinderScanMatchesTheClosedFormWithinNoiseAndFacets) {
    constexpr double R = 5.0;
    constexpr int facets = 1024;
    SIM::Scene scene = baseScene();
    scene.noise.seed = 20240611;
    scene.noise.reflectorless = {0.002, 2e-6};
    scene.noise.angle = gon(0.3e-3);
    // A horizontal tube along a true azimuth of 70 gon; the station 1.2 m right of its axis, 0.8 m low.
    const double axisAzimuth = gon(70.0);
    const SIM::Vec3 w = {std::sin(axisAzimuth), std::cos(axisAzimuth), 0.0};
    const SIM::Vec3 o = axisOf(scene);
    const SIM::Vec3 right = {w.y, -w.x, 0.0};
    const SIM::Vec3 a = {o.x - 1.2 * right.x, o.y - 1.2 * right.y, o.z + 0.8};
    scene.mesh = SIM::Mesh::cylinder({a.x - 200 * w.x, a.y - 200 * w.y, a.z},
                                     {a.x + 200 * w.x, a.y + 200 * w.y, a.z}, R, facets);
    setScene(scene);

    std::vector<std::pair<double, double>> directions;
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < 16; ++j) {
            directions.emplace_back(gon(i * 400.0 / 24 + 3.0), gon(8.0 + j * 24.0));
        }
    }
    Probe probe;
    const std::vector<double> first = scan(probe, directions, driver());
    const double facetError = R * (1 - std::cos(kPi / facets));
    for (std::size_t k = 0; k < directions.size(); ++k) {
        // The closed form along the telescope's true line of sight (displayed Hz + ω at circle 0).
        const auto [hz, v] = directions[k];
        const double azimuth = hz + scene.station.orientation;
        const SIM::Vec3 d = {std::sin(v) * std::sin(azimuth), std::sin(v) * std::cos(azimuth), std::cos(v)};
        const double expected = rayCylinder(o, d, a, w, R);
        const double sigma = 0.002 + 2e-6 * expected;
        // The facets lie inside the circle; along an oblique ray their radial gap grows by 1/cos of the
        // angle of incidence.
        const SIM::Vec3 hit = {o.x + expected * d.x - a.x, o.y + expected * d.y - a.y,
                               o.z + expected * d.z - a.z};
        const double along = hit.x * w.x + hit.y * w.y + hit.z * w.z;
        const SIM::Vec3 n = {(hit.x - along * w.x) / R, (hit.y - along * w.y) / R, (hit.z - along * w.z) / R};
        const double incidence = std::fabs(n.x * d.x + n.y * d.y + n.z * d.z);
        ASSERT_FALSE(std::isnan(first[k])) << "direction " << k;
        EXPECT_NEAR(first[k], expected, 4 * sigma + facetError / incidence)
            << "hz " << hz << " v " << v << " (seed " << scene.noise.seed << ")";
    }
    // The same seed again gives the same distances.
    setScene(scene);
    Probe again;
    EXPECT_EQ(scan(again, directions, driver()), first);
}

TEST_F(RayCastTest, WallFarFromTheOriginMeasuresExactlyWithoutNoise) {
    SIM::Scene scene = baseScene(); // coordinates of 5 · 10^6 m: single precision alone would miss by cm
    const double azimuth = gon(137.0);
    scene.mesh = wallAt(scene, azimuth, 37.123456);
    setScene(scene);
    Probe probe;
    const double hz = azimuth - scene.station.orientation;
    for (double dv : {0.0, 5.0, -7.0}) {
        const double v = gon(100.0 + dv);
        probe.positionAndMeasure(hz, v);
        settle();
        ASSERT_EQ(probe.finished.back(), 0);
        EXPECT_NEAR(probe.data().GetSlopeDistance(), 37.123456 / std::sin(v), 1e-6);
    }
}

TEST_F(RayCastTest, RangesAndTooShort) {
    SIM::Scene scene = baseScene();
    scene.mesh = wallAt(scene, scene.station.orientation, 0.3);
    scene.mesh.append(wallAt(scene, scene.station.orientation + kPi, 650.0));
    setScene(scene);
    ErrorRecorder handler;
    Probe probe;
    probe.positionAndMeasure(0.0, gon(100.0)); // 0.3 m: below the minimum
    settle();
    probe.positionAndMeasure(kPi, gon(100.0)); // 650 m: beyond the reflectorless range
    settle();
    EXPECT_EQ(probe.finished, (std::vector<int>{1, 1}));
    EXPECT_EQ(handler.codes, (std::vector<int>{30, 15}));
}

TEST(RayCasterTest, EmptyMeshNeverHits) {
    SIM::RayCaster caster(SIM::Mesh{}, {0, 0, 0});
    EXPECT_FALSE(caster.cast({0, 1, 0}).has_value());
}

} // namespace
