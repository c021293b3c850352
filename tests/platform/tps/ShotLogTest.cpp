// The shot log of the simulated total station: one record per distance measured or failed, with the
// scene's truth (direction, what was hit, the true point and distance) beside what was reported.

#include "InstrumentFixture.h"

#include <cmath>

using namespace tps_test;

namespace {

constexpr double kOnPlane = 1e-9; // metres

class ShotLogTest : public InstrumentTest {
protected:
    // The wall 10 m off along true azimuth 130 gon, where the telescope looks at displayed Hz 100 gon
    // (ω 30 gon, circle not turned); no noise.
    static constexpr double kWallAzimuth = 130.0 * kPi / 200.0;

    void SetUp() override {
        InstrumentTest::SetUp();
        m_scene = baseScene();
        m_scene.mesh = wallAt(m_scene, kWallAzimuth, 10.0);
        addPrism(m_scene, "P1", gon(330.0), gon(98.0), 40.0);
        setScene(m_scene);
        useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
        m_handler.Register(); // the platform reset of the set-up withdrew it
    }

    // Positions at displayed (hz, v) gon and measures; the shot it logged.
    SIM::Shot shootAt(double hzGon, double vGon) {
        const std::size_t before = SIM::Instrument::shots().size();
        m_probe.positionAndMeasure(gon(hzGon), gon(vGon));
        settle();
        const std::vector<SIM::Shot> shots = SIM::Instrument::shots();
        EXPECT_EQ(shots.size(), before + 1) << "one record per distance";
        return shots.empty() ? SIM::Shot{} : shots.back();
    }

    // Signed distance of a point from the wall's plane (through its centre, normal along the azimuth).
    double offPlane(const SIM::Shot& shot) const {
        const SIM::Vec3 c = polarPoint(m_scene, kWallAzimuth, kPi / 2, 10.0);
        return (shot.east - c.x) * std::sin(kWallAzimuth) + (shot.north - c.y) * std::cos(kWallAzimuth);
    }

    SIM::Scene m_scene;
    Probe m_probe;
    ErrorRecorder m_handler;
};

TEST_F(ShotLogTest, ReflectorlessShotsLogTheTruePointOnTheWallAndReportItsDistance) {
    const SIM::Vec3 o = axisOf(m_scene);
    for (const auto& [hz, v] : {std::pair{100.0, 100.0}, {112.5, 93.0}, {88.0, 107.5}}) {
        SCOPED_TRACE(testing::Message() << "Hz " << hz << " V " << v);
        const SIM::Shot shot = shootAt(hz, v);
        EXPECT_EQ(shot.code, 0);
        EXPECT_EQ(shot.edmType, TPI::EDM_TYPE_REFLECTORLESS);
        EXPECT_EQ(shot.target, SIM::ShotTarget::Facet);
        EXPECT_LT(shot.facet, 2u) << "one of the quad's two triangles";
        EXPECT_NEAR(offPlane(shot), 0.0, kOnPlane);
        // The true direction is the displayed one turned by ω, and the point lies along it.
        EXPECT_NEAR(shot.azimuth, gon(hz + 30.0), kAngle);
        EXPECT_NEAR(shot.zenith, gon(v), kAngle);
        EXPECT_NEAR(std::hypot(shot.east - o.x, shot.north - o.y, shot.height - o.z), shot.trueDistance,
                    kOnPlane);
        EXPECT_NEAR(shot.trueDistance, 10.0 / (std::cos(gon(hz - 100.0)) * std::sin(gon(v))), kOnPlane);
        EXPECT_EQ(shot.distance, shot.trueDistance) << "no noise, no fault";
        EXPECT_DOUBLE_EQ(shot.hz, gon(hz));
        EXPECT_TRUE(shot.fault.empty());
    }
    EXPECT_EQ(SIM::Instrument::shots().front().timeMs, 2000 + 200 + 1500) << "turn, settle, distance";
    setScene(m_scene);
    EXPECT_TRUE(SIM::Instrument::shots().empty()) << "a new scene starts a new log";
}

TEST_F(ShotLogTest, FaultsAndFailuresAreLoggedWithTheKindThatActed) {
    struct Case {
        const char* what;
        const char* fault; // scripted for the next distance, or null
        double value;
        double hz; // displayed gon; 300 looks away from the wall
        int code;
        SIM::ShotTarget target;
        double lengthened; // reported − true
    };
    const Case cases[] = {
        {"offset", "distanceOffset", 0.5, 100.0, 0, SIM::ShotTarget::Facet, 0.5},
        {"shortened", "distanceOffset", -0.25, 100.0, 0, SIM::ShotTarget::Facet, -0.25},
        {"scripted failure keeps the truth", "noReturn", 0.0, 100.0, 15, SIM::ShotTarget::Facet, NAN},
        {"nothing to hit", nullptr, 0.0, 300.0, 15, SIM::ShotTarget::Nothing, NAN},
        {"positioning failed", "positioningFailed", 0.0, 100.0, 40, SIM::ShotTarget::Nothing, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault) {
            ASSERT_TRUE(driver().fault(c.fault, 1, c.value));
        }
        const SIM::Shot shot = shootAt(c.hz, 100.0);
        EXPECT_EQ(shot.code, c.code);
        EXPECT_EQ(shot.fault, c.fault ? c.fault : "");
        EXPECT_EQ(shot.target, c.target);
        if (c.code == 0) {
            EXPECT_NEAR(shot.distance - shot.trueDistance, c.lengthened, 1e-12);
            EXPECT_NEAR(shot.trueDistance, 10.0, kOnPlane);
        } else {
            EXPECT_TRUE(std::isnan(shot.distance)) << "nothing reported";
        }
        EXPECT_EQ(std::isnan(shot.east), c.target == SIM::ShotTarget::Nothing);
    }
}

TEST_F(ShotLogTest, PrismShotsNameThePrismAndItsCentre) {
    useEdmType(TPI::EDM_TYPE_PRISM);
    const SIM::Prism& p1 = m_scene.prisms[0];
    double hz = 0.0;
    double v = 0.0;
    anglesTo({p1.east, p1.north, p1.height}, hz, v);
    // Aimed 0.1 gon off: the beam still finds P1 and the telescope turns onto its centre.
    SIM::Shot shot = shootAt(hz * 200.0 / kPi + 0.1, v * 200.0 / kPi);
    EXPECT_EQ(shot.code, 0);
    EXPECT_EQ(shot.edmType, TPI::EDM_TYPE_PRISM);
    EXPECT_EQ(shot.target, SIM::ShotTarget::Prism);
    EXPECT_EQ(shot.prism, "P1");
    EXPECT_EQ(shot.east, p1.east);
    EXPECT_EQ(shot.height, p1.height);
    EXPECT_NEAR(shot.trueDistance, 40.0, 1e-9);
    EXPECT_NEAR(shot.azimuth, gon(330.0), kAngle);
    EXPECT_NEAR(shot.zenith, gon(98.0), kAngle);
    EXPECT_NEAR(shot.hz, hz, kAngle) << "reported on the prism's centre";

    shot = shootAt(hz * 200.0 / kPi + 5.0, v * 200.0 / kPi);
    EXPECT_EQ(shot.code, 20) << "no prism in the beam";
    EXPECT_EQ(shot.target, SIM::ShotTarget::Nothing);
    EXPECT_TRUE(shot.prism.empty());
}

} // namespace
