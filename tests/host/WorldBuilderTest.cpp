// The world builder on a straight level axis with a circular profile of radius 3 m centred on the axis
// (profile over stationings 10 to 40 only): ring geometry, noise, prisms, the reflectorless shot of the
// simulated instrument at the built wall, and the refusals.

#include "HostTestSupport.h"
#include "InstrumentFixture.h"
#include "SimMesh.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using ::testing::HasSubstr;
using namespace tps_test;

constexpr double kRadius = 3.0;
constexpr double kOverbreak = 0.25;
constexpr double kAxisEast = 1000.0;
constexpr double kAxisHeight = 400.0;
constexpr double kExact = 1e-9;

class WorldBuilderTest : public InstrumentTest {
protected:
    host_test::Run world(std::vector<std::string> extra) {
        std::vector<std::string> arguments = {"world", "--project",
                                              host_test::fixturePath("straight-circle.qv7mm"), "--out",
                                              dataPath("scene")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return host_test::runOrx(arguments, m_scratch.path());
    }
    // Distance of a vertex from the axis (north-going line through east 1000 at height 400).
    static double fromAxis(const SIM::Vec3& v) { return std::hypot(v.x - kAxisEast, v.z - kAxisHeight); }

private:
    PLT::test::TempDirectory m_scratch;
};

TEST_F(WorldBuilderTest, EveryVertexLiesAtRadiusPlusOverbreakFromTheAxis) {
    const host_test::Run run = world({"--overbreak", "0.25", "--step", "1", "--spacing", "0.1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The stationings without a profile are told as two runs.
    EXPECT_THAT(run.err, HasSubstr("stationing 0 to 9 skipped: no theoretical profile"));
    EXPECT_THAT(run.err, HasSubstr("stationing 41 to 50 skipped: no theoretical profile"));
    const SIM::ObjResult obj = SIM::loadObj(dataPath("scene/tunnel.obj"));
    ASSERT_TRUE(obj.ok) << obj.error;
    EXPECT_EQ(obj.skippedLines, 0);
    ASSERT_FALSE(obj.mesh.vertices.empty());
    const std::size_t perRing = obj.mesh.vertices.size() / 31;
    EXPECT_EQ(obj.mesh.vertices.size(), 31 * perRing) << "31 rings of equal size";
    EXPECT_EQ(obj.mesh.triangles.size(), 30 * perRing * 2) << "two triangles a quadrilateral, ends open";
    for (const SIM::Vec3& v : obj.mesh.vertices) {
        ASSERT_NEAR(fromAxis(v), kRadius + kOverbreak, kExact);
        ASSERT_GE(v.y, 2010.0 - kExact);
        ASSERT_LE(v.y, 2040.0 + kExact);
    }
    const std::string header = host_test::readText(dataPath("scene/tunnel.obj")).substr(0, 200);
    EXPECT_THAT(header,
                HasSubstr("project \"Straight circle\", stage \"C1\", overbreak 0.25 m, noise 0 m, seed 42"));
}

TEST_F(WorldBuilderTest, NoiseSpreadsTheWallAroundTheOverbreakAndTheSeedRepeatsIt) {
    ASSERT_EQ(world({"--overbreak", "0.1", "--noise", "0.005", "--seed", "7", "--from", "20", "--to", "25"})
                  .exitCode,
              0);
    const std::string first = host_test::readText(dataPath("scene/tunnel.obj"));
    const SIM::ObjResult obj = SIM::loadObj(dataPath("scene/tunnel.obj"));
    double sum = 0.0;
    double squares = 0.0;
    for (const SIM::Vec3& v : obj.mesh.vertices) {
        const double d = fromAxis(v) - kRadius - 0.1;
        sum += d;
        squares += d * d;
    }
    const double n = static_cast<double>(obj.mesh.vertices.size());
    EXPECT_NEAR(sum / n, 0.0, 0.001);
    EXPECT_NEAR(std::sqrt(squares / n), 0.005, 0.001);
    ASSERT_EQ(world({"--overbreak", "0.1", "--noise", "0.005", "--seed", "7", "--from", "20", "--to", "25"})
                  .exitCode,
              0);
    EXPECT_EQ(host_test::readText(dataPath("scene/tunnel.obj")), first);
}

TEST_F(WorldBuilderTest, AReflectorlessShotAtTheWallMeasuresRadiusPlusOverbreak) {
    ASSERT_EQ(world({"--overbreak", "0.25", "--step", "0.5"}).exitCode, 0);
    SIM::SceneLoadResult loaded = SIM::loadScene(dataPath("scene/scene.json"));
    ASSERT_TRUE(loaded.ok) << loaded.error;
    SIM::Scene scene = loaded.scene;
    // The suggested station stands on the axis floor at the middle stationing.
    EXPECT_NEAR(scene.station.east, kAxisEast, kExact);
    EXPECT_NEAR(scene.station.north, 2025.0, kExact);
    EXPECT_NEAR(scene.station.height, kAxisHeight - kRadius, kExact);
    // The instrument on the axis itself, circle zero to the north; east is then Hz 100 gon.
    scene.station = {kAxisEast, 2025.0, kAxisHeight, 0.0, 0.0};
    scene.noise.reflectorless = {0.002, 2e-6};
    setScene(scene);
    useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
    const double sigma = 0.002 + 2e-6 * (kRadius + kOverbreak);
    for (const double hz : {100.0, 300.0}) {
        Probe probe;
        ASSERT_TRUE(probe.positionAndMeasure(gon(hz), gon(100.0)));
        driver().advance(kLong);
        ASSERT_EQ(probe.finished, std::vector<int>{0}) << hz;
        EXPECT_NEAR(probe.data().GetSlopeDistance(), kRadius + kOverbreak, 4 * sigma) << hz;
    }
}

TEST_F(WorldBuilderTest, PrismsStandOnBothWallsAboveTheLowestPointInSceneAndCsv) {
    ASSERT_EQ(world({"--overbreak", "0.25", "--prisms", "10", "--from", "10", "--to", "40"}).exitCode, 0);
    const nlohmann::json scene = nlohmann::json::parse(host_test::readText(dataPath("scene/scene.json")));
    const std::string csv = host_test::readText(dataPath("scene/prisms.csv"));
    ASSERT_EQ(scene["prisms"].size(), 8u);
    const double halfWidth = std::sqrt(std::pow(kRadius + kOverbreak, 2) - 1.5 * 1.5);
    for (const auto& prism : scene["prisms"]) {
        const std::string id = prism["id"];
        EXPECT_NEAR(prism["height"].get<double>(), kAxisHeight - kRadius + 1.5, 1e-4) << id;
        EXPECT_NEAR(std::fabs(prism["east"].get<double>() - kAxisEast), halfWidth, 0.002) << id;
        EXPECT_EQ(prism["east"].get<double>() < kAxisEast, id.back() == 'L') << id;
        EXPECT_THAT(csv, HasSubstr(id + ","));
    }
    EXPECT_THAT(csv, HasSubstr("id,east,north,height,class\nP10L,"));
    EXPECT_THAT(csv, HasSubstr("P40R,"));
}

TEST_F(WorldBuilderTest, RefusalsExitTwoWithAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"world", "--project", dataPath("missing.qv7mm"), "--overbreak", "0.1"}, "cannot read the project"},
        {{"world", "--project", dataPath("platform.json"), "--overbreak", "0.1"}, "is no readable project"},
        {{"world", "--project", host_test::fixturePath("straight-circle.qv7mm"), "--overbreak", "0.1",
          "--stage", "X9"},
         "construction stage id not found"},
        {{"world", "--project", host_test::fixturePath("straight-circle.qv7mm"), "--overbreak", "0.1",
          "--from", "0", "--to", "5"},
         "nothing to build"},
        {{"world", "--project", host_test::fixturePath("straight-circle.qv7mm"), "--overbreak", "0.1",
          "--step", "0"},
         "step and spacing must be above 0"},
        {{"world", "--project", host_test::fixturePath("straight-circle.qv7mm")}, "--overbreak is required"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--out", dataPath("scene")});
        const host_test::Run run = host_test::runOrx(arguments, dataDirectory());
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_FALSE(fileExists("scene/tunnel.obj")) << c.message;
    }
    // Stationings beyond the axis are skipped, the rest is built.
    const host_test::Run beyond = world({"--overbreak", "0.1", "--from", "35", "--to", "60", "--step", "1"});
    EXPECT_EQ(beyond.exitCode, 0);
    EXPECT_THAT(beyond.err, HasSubstr("stationing 51 to 60 skipped: outside the axis range"));
}

} // namespace
