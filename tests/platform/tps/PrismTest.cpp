// Prism distances: the prism nearest the line of sight within the beam tolerance, fine aiming, and what
// hides a prism or leaves it out of range.

#include "InstrumentFixture.h"

using namespace tps_test;

namespace {

class PrismTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        m_scene = baseScene();
        m_scene.knownTrue = true;
        // P1 and P2 0.1 gon apart; P3 hidden behind a wall; P4 beyond the prism range.
        const auto add = [&](const char* id, double azimuth, double zenith, double distance) {
            const SIM::Vec3 p = polarPoint(m_scene, azimuth, zenith, distance);
            m_scene.prisms.push_back({id, p.x, p.y, p.z});
        };
        add("P1", gon(50.0), gon(98.0), 40.0);
        add("P2", gon(50.1), gon(98.0), 60.0);
        add("P3", gon(250.0), gon(100.0), 30.0);
        add("P4", gon(150.0), gon(100.0), 3500.0);
        m_scene.mesh = wallAt(m_scene, gon(250.0), 20.0);
        setScene(m_scene);
        useEdmType(TPI::EDM_TYPE_PRISM);
        m_handler.Register(); // the platform reset of the set-up withdrew it
    }
    // Aims roughly and measures; the result.
    int measureAt(double hz, double v) {
        m_probe.positionAndMeasure(hz, v);
        settle();
        return m_probe.finished.back();
    }
    SIM::Scene m_scene;
    Probe m_probe;
    ErrorRecorder m_handler;
};

TEST_F(PrismTest, NearestPrismWithinTheBeamIsMeasuredAndAimedAtItsCentre) {
    struct Case {
        double hz;
        double v;
        int result;
        double distance; // 0 when failing
        int code;
    };
    const Case cases[] = {
        {gon(50.02), gon(98.1), 0, 40.0, 0},  // P1 is nearer the line of sight than P2
        {gon(50.08), gon(97.95), 0, 60.0, 0}, // P2
        {gon(50.5), gon(98.0), 1, 0.0, 20},   // 0.4 gon off P2: beyond the tolerance
        {gon(250.0), gon(100.0), 1, 0.0, 15}, // P3 behind the wall
        {gon(150.0), gon(100.0), 1, 0.0, 15}, // P4 out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        m_handler.codes.clear();
        EXPECT_EQ(measureAt(c.hz, c.v), c.result);
        if (c.result == 0) {
            EXPECT_NEAR(m_probe.data().GetSlopeDistance(), c.distance, kMm);
            // The prism's direction, not the rough aim.
            const SIM::Prism& prism = m_scene.prisms[c.distance == 40.0 ? 0 : 1];
            double hz = 0.0;
            double v = 0.0;
            anglesTo({prism.east, prism.north, prism.height}, hz, v);
            EXPECT_NEAR(m_probe.data().GetHz(), hz, kAngle);
            EXPECT_NEAR(SIM::Instrument::telescopeV(), v, kAngle);
        } else {
            EXPECT_EQ(m_handler.codes, std::vector<int>{c.code});
        }
    }
}

TEST_F(PrismTest, AimAtPrismTurnsOntoItsCentreInTheTelescopesFace) {
    driver().aim(gon(10.0), gon(300.0)); // face two
    ASSERT_TRUE(driver().aimAtPrism("P1"));
    double hz = 0.0;
    double v = 0.0;
    anglesTo(SIM::Vec3{m_scene.prisms[0].east, m_scene.prisms[0].north, m_scene.prisms[0].height}, hz, v);
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), PLT::wrapAngle(hz + kPi), kAngle);
    EXPECT_NEAR(SIM::Instrument::telescopeV(), 2 * kPi - v, kAngle);
    EXPECT_FALSE(driver().aimAtPrism("P9"));
    EXPECT_TRUE(m_probe.finished.empty());
}

} // namespace
