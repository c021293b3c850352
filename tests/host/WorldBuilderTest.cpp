// The world builder on a straight level axis with a circular profile of radius 3 m centred on the axis
// (profile over stationings 10 to 40 only): ring geometry, noise, prisms, the reflectorless shot of the
// simulated instrument at the built wall, the station options and the refusals; rings of a vertical and a
// tilting stage on a sloped axis, checked against the profile distance computed here; rings across a
// morphed stretch between two arches; and the demo world, measured from its station.

#include "AblLookup.h"
#include "HostTestSupport.h"
#include "InstrumentFixture.h"
#include "SimMesh.h"
#include "SimRayCaster.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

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
    // The world of a fixture project, or of the project at a path (one with a folder in it).
    host_test::Run world(std::vector<std::string> extra,
                         const std::string& project = "straight-circle.qv7mm") {
        const std::string path =
            project.find('/') == std::string::npos ? host_test::fixturePath(project) : project;
        std::vector<std::string> arguments = {"world", "--project", path, "--out", dataPath("scene")};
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
    // On the wall by default, or held in from it level towards the axis.
    for (const double offset : {0.0, 0.07}) {
        SCOPED_TRACE(offset);
        std::vector<std::string> arguments = {"--overbreak", "0.25", "--prisms", "10",
                                              "--from",      "10",   "--to",     "40"};
        if (offset > 0.0) {
            arguments.insert(arguments.end(), {"--prism-offset", std::to_string(offset)});
        }
        ASSERT_EQ(world(arguments).exitCode, 0);
        const nlohmann::json scene = nlohmann::json::parse(host_test::readText(dataPath("scene/scene.json")));
        const std::string csv = host_test::readText(dataPath("scene/prisms.csv"));
        ASSERT_EQ(scene["prisms"].size(), 8u);
        const double halfWidth = std::sqrt(std::pow(kRadius + kOverbreak, 2) - 1.5 * 1.5);
        for (const auto& prism : scene["prisms"]) {
            const std::string id = prism["id"];
            EXPECT_NEAR(prism["height"].get<double>(), kAxisHeight - kRadius + 1.5, 1e-4) << id;
            EXPECT_NEAR(std::fabs(prism["east"].get<double>() - kAxisEast), halfWidth - offset, 0.002) << id;
            EXPECT_EQ(prism["east"].get<double>() < kAxisEast, id.back() == 'L') << id;
            EXPECT_THAT(csv, HasSubstr(id + ","));
        }
        EXPECT_THAT(csv, HasSubstr("id,east,north,height,class\nP10L,"));
        EXPECT_THAT(csv, HasSubstr("P40R,"));
    }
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
         "--step must lie between 0.01 and 1000 m, not 0"},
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

TEST_F(WorldBuilderTest, AnOptionOutOfItsRangeExitsTwoNamingIt) {
    struct Case {
        std::vector<std::string> option;
        const char* named;
    };
    const std::vector<Case> cases = {
        {{"--step", "0.001"}, "--step must lie between"},
        {{"--spacing", "0"}, "--spacing must lie between"},
        {{"--spacing", "1e-9"}, "--spacing must lie between"},
        {{"--overbreak", "50"}, "--overbreak must lie between"},
        {{"--noise", "-0.1"}, "--noise must lie between"},
        {{"--prisms", "-5"}, "--prisms must lie between"},
        {{"--prism-offset", "-0.01"}, "--prism-offset must lie between 0 and 0.5 m"},
        {{"--prism-offset", "0.6"}, "--prism-offset must lie between 0 and 0.5 m"},
        {{"--instrument-height", "-0.2"}, "--instrument-height must lie between"},
        {{"--instrument-height", "12"}, "--instrument-height must lie between"},
        {{"--from", "-1e12"}, "--from and --to lie more than 10000000 steps of --step apart"},
        {{"--from", "-inf"}, "--from must be a finite stationing"},
        {{"--to", "inf"}, "--to must be a finite stationing"},
        {{"--orientation", "400"}, "--orientation must lie from 0 up to"},
        {{"--orientation", "-0.5"}, "--orientation must lie from 0 up to"},
        {{"--orientation", "nan"}, "--orientation"},
        {{"--station", "1000,2025"}, "--station takes east, north and height"},
        {{"--station", "1000,2025,398,1"}, "--station takes east, north and height"},
        {{"--station", "1000,north,398"}, "--station takes east, north and height"},
        {{"--station", "1000,2025,inf"}, "--station takes east, north and height"},
        // Beside the tube, above it, and beyond the stretch that is built.
        {{"--station", "1010,2025,398"},
         "--station 1010,2025,398: the instrument 1.6 m above it stands outside"},
        {{"--station", "1000,2025,401.8"}, "stands outside the tunnel"},
        {{"--station", "1000,2045,398"}, "stands outside the tunnel"},
        {{"--station", "1000,2025,399", "--instrument-height", "4.5"}, "stands outside the tunnel"},
    };
    for (const Case& c : cases) {
        // The good values of the others, each option given once.
        std::vector<std::string> arguments;
        for (const auto& [option, value] :
             {std::pair<std::string, std::string>{"--from", "10"}, {"--to", "40"}, {"--overbreak", "0.25"}}) {
            if (option != c.option[0]) {
                arguments.insert(arguments.end(), {option, value});
            }
        }
        arguments.insert(arguments.end(), c.option.begin(), c.option.end());
        const host_test::Run run = world(arguments);
        EXPECT_EQ(run.exitCode, 2) << c.named;
        EXPECT_THAT(run.err, HasSubstr(c.named)) << c.option[1];
        EXPECT_FALSE(fileExists("scene/scene.json")) << c.named;
    }
}

TEST_F(WorldBuilderTest, AProfileWhoseRingsWouldBeTooLargeIsRefusedBeforeTheyAreMade) {
    // The fixture's circle of R 3 made R 3000: 18.8 km round, two million points at 1 cm.
    std::string project = host_test::readText(host_test::fixturePath("straight-circle.qv7mm"));
    for (const std::string from : {" 3.0", "-3.0"}) {
        for (std::size_t at = project.find(from); at != std::string::npos; at = project.find(from, at + 1)) {
            project.replace(at + 1, 3, "3000.0");
        }
    }
    writeFile("huge.qv7mm", project);
    const host_test::Run run = world(
        {"--overbreak", "0.1", "--from", "10", "--to", "11", "--spacing", "0.01"}, dataPath("huge.qv7mm"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("a ring would have more than 1000000 points; take a larger --spacing"));
    EXPECT_FALSE(fileExists("scene/tunnel.obj"));
    // At 20 m the rings are small enough.
    EXPECT_EQ(
        world({"--overbreak", "0.1", "--from", "10", "--to", "11", "--spacing", "20"}, dataPath("huge.qv7mm"))
            .exitCode,
        0);
}

TEST_F(WorldBuilderTest, ARelativeProjectPathNamesAFileOfTheWorkingFolder) {
    writeFile("projects/tube.qv7mm", host_test::readText(host_test::fixturePath("straight-circle.qv7mm")));
    // Relative to where the test runs, which is no data directory.
    const std::filesystem::path relative =
        std::filesystem::relative(dataPath("projects/tube.qv7mm"), std::filesystem::current_path());
    ASSERT_TRUE(relative.is_relative());
    const host_test::Run run = world({"--overbreak", "0.1", "--from", "10", "--to", "20"}, relative.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fileExists("scene/tunnel.obj"));
}

TEST_F(WorldBuilderTest, TheStationGoesIntoTheSceneUnknownToTheInstrument) {
    // Off the axis, 1.2 m to the right, its mark 0.3 m above the floor of the excavated tube.
    ASSERT_EQ(world({"--overbreak", "0.25", "--from", "10", "--to", "40", "--station", "1001.2,2025,397.05",
                     "--instrument-height", "1.45", "--orientation", "137.25"})
                  .exitCode,
              0);
    SIM::SceneLoadResult loaded = SIM::loadScene(dataPath("scene/scene.json"));
    ASSERT_TRUE(loaded.ok) << loaded.error;
    const SIM::Scene& scene = loaded.scene;
    EXPECT_NEAR(scene.station.east, 1001.2, kExact);
    EXPECT_NEAR(scene.station.north, 2025.0, kExact);
    EXPECT_NEAR(scene.station.height, 397.05, kExact);
    EXPECT_NEAR(scene.station.instrumentHeight, 1.45, kExact);
    EXPECT_NEAR(scene.station.orientation, gon(137.25), kExact);
    EXPECT_FALSE(scene.knownTrue);
}

TEST_F(WorldBuilderTest, RingsJoinPointToPointWhereTheMorphedProfilesRunTheOtherWayRound) {
    // Arches of 6.0 and 6.6 m on a straight level axis, morphed between stationings 20 and 40: the morphed
    // profiles run round the other way and start elsewhere than the two stored ones.
    const host_test::Run run =
        world({"--overbreak", "0.1", "--step", "0.5", "--spacing", "0.1"}, "straight-morph.qv7mm");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const SIM::ObjResult obj = SIM::loadObj(dataPath("scene/tunnel.obj"));
    ASSERT_TRUE(obj.ok) << obj.error;
    ASSERT_EQ(obj.mesh.triangles.size(), 120 * (obj.mesh.vertices.size() / 121) * 2) << "every strip joined";
    // A quadrilateral spans one step along the axis and about one spacing along the ring; one joining the
    // points of two rings that run differently reaches across the tunnel.
    double longest = 0.0;
    const std::vector<SIM::Vec3>& v = obj.mesh.vertices;
    auto edge = [&](std::uint32_t a, std::uint32_t b) {
        longest = std::max(longest, std::hypot(v[a].x - v[b].x, v[a].y - v[b].y, v[a].z - v[b].z));
    };
    for (const SIM::Triangle& t : obj.mesh.triangles) {
        edge(t.a, t.b);
        edge(t.b, t.c);
        edge(t.c, t.a);
    }
    EXPECT_LT(longest, 0.6);
    // From the middle of the morph, 1.5 m above the floor on the axis, the view along the tube both ways
    // runs out of its open ends.
    SIM::RayCaster caster(obj.mesh, {kAxisEast, 2030.0, kAxisHeight + 1.5});
    for (const double north : {1.0, -1.0}) {
        const std::optional<double> hit = caster.cast({0.0, north, 0.0});
        EXPECT_FALSE(hit) << "a surface " << hit.value_or(0.0) << " m " << (north > 0 ? "ahead" : "behind");
    }
}

// The sloped fixture's axis runs straight north from (1000, 2000, 400), rising 10 %. A point's place in
// the cross-section of a stationing, worked out here from that definition alone: the stationing of its
// foot on the axis and its offsets x (to the right) and y (up) in a vertical cross-section, or in one
// perpendicular to the spatial axis.
struct SectionPoint {
    double stationing;
    double x;
    double y;
};
constexpr double kGrade = 0.1;

SectionPoint inVerticalSection(const SIM::Vec3& p) {
    const double s = p.y - 2000.0;
    return {s, p.x - kAxisEast, p.z - (kAxisHeight + kGrade * s)};
}

SectionPoint inTiltedSection(const SIM::Vec3& p) {
    const double c = 1.0 / std::sqrt(1.0 + kGrade * kGrade); // cosine of the slope angle
    const double dn = p.y - 2000.0;
    const double dh = p.z - kAxisHeight;
    const double along = (dn + kGrade * dh) * c; // from the axis start along the spatial tangent
    return {along * c, p.x - kAxisEast, (dh - kGrade * dn) * c};
}

TEST_F(WorldBuilderTest, RingsOfAVerticalAndATiltingStageMeetTheirProfileOnASlopedAxis) {
    struct Case {
        const char* stage;
        SectionPoint (*section)(const SIM::Vec3&);
        SectionPoint (*other)(const SIM::Vec3&);
    };
    const Case cases[] = {{"V", inVerticalSection, inTiltedSection},
                          {"T", inTiltedSection, inVerticalSection}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const host_test::Run run =
            world({"--stage", c.stage, "--overbreak", "0.25", "--step", "1", "--spacing", "0.2"},
                  "sloped-circle.qv7mm");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const SIM::ObjResult obj = SIM::loadObj(dataPath("scene/tunnel.obj"));
        ASSERT_TRUE(obj.ok) << obj.error;
        ASSERT_FALSE(obj.mesh.vertices.empty());
        double worst = 0.0;
        double worstOther = 0.0;
        for (const SIM::Vec3& v : obj.mesh.vertices) {
            const SectionPoint p = c.section(v);
            // Every ring stands at a whole stationing and every vertex at the overbreak from the circle.
            worst = std::max(worst, std::fabs(p.stationing - std::round(p.stationing)));
            worst = std::max(worst, std::fabs(std::hypot(p.x, p.y) - kRadius - kOverbreak));
            const SectionPoint q = c.other(v);
            worstOther = std::max(worstOther, std::fabs(std::hypot(q.x, q.y) - kRadius - kOverbreak));
        }
        EXPECT_LT(worst, 1e-6);
        // The crown and the invert of the other profile type lie 16 mm off on this grade.
        EXPECT_GT(worstOther, 0.01) << "the two kinds of ring differ";
    }
}

// The demo's world as make demo builds it, into scene/ of the data directory.
class DemoWorldTest : public WorldBuilderTest {
protected:
    void SetUp() override {
        WorldBuilderTest::SetUp();
        std::vector<std::string> arguments = {"world", "--project", m_demo + "/orx/demo.qv7mm", "--out",
                                              dataPath("scene")};
        std::istringstream args(host_test::readText(m_demo + "/world.args"));
        arguments.insert(arguments.end(), std::istream_iterator<std::string>(args),
                         std::istream_iterator<std::string>());
        const host_test::Run run = host_test::runOrx(arguments, dataDirectory());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(host_test::readText(dataPath("scene/prisms.csv")),
                  host_test::readText(m_demo + "/control.csv"))
            << "the control job holds the fix points the prisms stand on";
        SIM::SceneLoadResult loaded = SIM::loadScene(dataPath("scene/scene.json"));
        ASSERT_TRUE(loaded.ok) << loaded.error;
        m_scene = loaded.scene;
        m_instrument = {m_scene.station.east, m_scene.station.north,
                        m_scene.station.height + m_scene.station.instrumentHeight};
    }
    // The true distance of a prism from the instrument axis.
    double distanceTo(const SIM::Prism& p) const {
        return std::hypot(p.east - m_instrument.x, p.north - m_instrument.y, p.height - m_instrument.z);
    }

    const std::string m_demo = ORX_DEMO_DIR;
    SIM::Scene m_scene;
    SIM::Vec3 m_instrument;
};

// The station stands in the tunnel off the axis, with an orientation the instrument does not know, and the
// prisms surround it in all four quadrants.
TEST_F(DemoWorldTest, TheDemoWorldHidesItsStationAmongPrismsAllAround) {
    const std::string& demo = m_demo;
    const SIM::Scene& scene = m_scene;
    const SIM::Vec3& instrument = m_instrument;
    EXPECT_FALSE(scene.knownTrue);

    // The direction of the axis near the station, from the prism pairs at 90 and 120, and to its right.
    std::map<std::string, SIM::Vec3> prisms;
    for (const SIM::Prism& p : scene.prisms) {
        prisms[p.id] = {p.east, p.north, p.height};
    }
    ASSERT_EQ(prisms.count("P90L") + prisms.count("P90R") + prisms.count("P120L") + prisms.count("P120R"),
              4u);
    const double dx = (prisms["P120L"].x + prisms["P120R"].x - prisms["P90L"].x - prisms["P90R"].x) / 2;
    const double dy = (prisms["P120L"].y + prisms["P120R"].y - prisms["P90L"].y - prisms["P90R"].y) / 2;
    const double ahead[2] = {dx / std::hypot(dx, dy), dy / std::hypot(dx, dy)};
    const double right[2] = {ahead[1], -ahead[0]};

    // At least six prisms 15 to 60 m away, in every quadrant, each on its own wall.
    int quadrants[2][2] = {{0, 0}, {0, 0}};
    int near = 0;
    for (const auto& [id, p] : prisms) {
        const double e = p.x - instrument.x;
        const double n = p.y - instrument.y;
        const double distance = std::sqrt(e * e + n * n + std::pow(p.z - instrument.z, 2));
        const bool isRight = e * right[0] + n * right[1] > 0;
        if (distance >= 15.0 && distance <= 60.0) {
            EXPECT_EQ(isRight, id.back() == 'R') << id;
            ++near;
            ++quadrants[e * ahead[0] + n * ahead[1] > 0][isRight];
        }
    }
    EXPECT_GE(near, 6);
    for (const auto& side : quadrants) {
        EXPECT_GE(side[0], 1);
        EXPECT_GE(side[1], 1);
    }
    // The control job's two decoys: fix points where no prism stands.
    std::istringstream decoys(host_test::readText(demo + "/decoys.csv"));
    std::string row;
    std::getline(decoys, row);
    int decoyCount = 0;
    while (std::getline(decoys, row)) {
        SIM::Vec3 d{};
        std::string id;
        std::istringstream fields(row);
        std::getline(fields, id, ',');
        char comma = 0;
        ASSERT_TRUE(fields >> d.x >> comma >> d.y >> comma >> d.z) << row;
        EXPECT_EQ(prisms.count(id), 0u) << id;
        for (const auto& [prismId, p] : prisms) {
            EXPECT_GT(std::hypot(p.x - d.x, p.y - d.y, p.z - d.z), 5.0) << id << " by " << prismId;
        }
        ++decoyCount;
    }
    EXPECT_EQ(decoyCount, 2);

    setScene(scene);
    // Not known: a shot's horizontal angle is not the grid azimuth to the prism.
    useEdmType(TPI::EDM_TYPE_PRISM);
    ASSERT_TRUE(driver().aimAtPrism("P120R"));
    const SIM::Vec3 target = prisms["P120R"];
    double azimuth = std::atan2(target.x - instrument.x, target.y - instrument.y);
    const double shown = SIM::Instrument::telescopeHz();
    double apart = std::fmod(std::fabs(shown - azimuth), 2 * kPi);
    apart = std::min(apart, 2 * kPi - apart);
    EXPECT_GT(apart, gon(50.0)) << "Hz " << shown << ", azimuth " << azimuth;

    // Inside the tunnel and off its axis: the walls to the left and right, the crown and the floor are
    // all near, and the two walls are not equally far.
    useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
    auto shoot = [&](double e, double n, double h) {
        double hz = 0.0;
        double v = 0.0;
        SIM::Instrument::anglesTo(instrument.x + e, instrument.y + n, instrument.z + h, hz, v);
        Probe probe;
        EXPECT_TRUE(probe.positionAndMeasure(hz, v));
        driver().advance(kLong);
        EXPECT_EQ(probe.finished, std::vector<int>{0});
        return probe.data().GetSlopeDistance();
    };
    const double toRight = shoot(right[0], right[1], 0.0);
    const double toLeft = shoot(-right[0], -right[1], 0.0);
    const double up = shoot(0.0, 0.0, 1.0);
    const double down = shoot(0.0, 0.0, -1.0);
    for (const double d : {toRight, toLeft, up, down}) {
        EXPECT_LT(d, 8.0);
    }
    EXPECT_GT(std::fabs(toLeft - toRight), 1.0) << "left " << toLeft << ", right " << toRight;
}

// The station setup counts on the prisms 15 to 60 m from the station: each is measured, aimed at by hand
// and found by the automatic search, in both faces, at its true distance. P180R, beyond the bend, stays
// hidden behind the inner wall.
TEST_F(DemoWorldTest, EveryPrismTheStationCountsOnIsMeasurableInBothFacesAndFoundByTheSearch) {
    std::map<std::string, double> countedOn; // id: true distance
    const SIM::Prism* hidden = nullptr;
    for (const SIM::Prism& p : m_scene.prisms) {
        const double d = distanceTo(p);
        if (d >= 15.0 && d <= 60.0) {
            countedOn[p.id] = d;
        }
        if (p.id == "P180R") {
            hidden = &p;
        }
    }
    ASSERT_GE(countedOn.size(), 6u);
    ASSERT_NE(hidden, nullptr);
    const double sigma = m_scene.noise.prism.a + m_scene.noise.prism.b * 60.0;
    const SIM::ObjResult obj = SIM::loadObj(dataPath("scene/tunnel.obj"));
    ASSERT_TRUE(obj.ok) << obj.error;
    const SIM::RayCaster caster(obj.mesh, m_instrument);
    setScene(m_scene);
    useEdmType(TPI::EDM_TYPE_PRISM);

    // By hand: aimed roughly, 0.01 gon off its centre, in face one and in face two.
    for (const SIM::Prism& p : m_scene.prisms) {
        if (!countedOn.count(p.id) && &p != hidden) {
            continue;
        }
        double hz = 0.0;
        double v = 0.0;
        anglesTo({p.east, p.north, p.height}, hz, v);
        const double d = distanceTo(p);
        const std::optional<double> surface = caster.cast(
            {(p.east - m_instrument.x) / d, (p.north - m_instrument.y) / d, (p.height - m_instrument.z) / d});
        for (const bool faceTwo : {false, true}) {
            SCOPED_TRACE(p.id + (faceTwo ? " face two" : " face one"));
            Probe probe;
            const double roughHz = hz + gon(0.01);
            ASSERT_TRUE(faceTwo ? probe.positionAndMeasure(roughHz + kPi, 2 * kPi - v)
                                : probe.positionAndMeasure(roughHz, v));
            settle();
            const SIM::Shot shot = SIM::Instrument::shots().back();
            if (&p == hidden) {
                ASSERT_TRUE(surface);
                EXPECT_LT(*surface, d - 20.0) << "the wall of the bend stands well in front of it";
                EXPECT_EQ(shot.code, 15);
                EXPECT_EQ(probe.finished, std::vector<int>{1});
                continue;
            }
            ASSERT_EQ(shot.code, 0) << "the tunnel's surface lies " << surface.value_or(0.0)
                                    << " m along the sight line, the prism " << d << " m";
            EXPECT_EQ(shot.prism, p.id);
            EXPECT_EQ(probe.finished, std::vector<int>{0});
            EXPECT_NEAR(probe.data().GetSlopeDistance(), d, 4 * sigma);
        }
    }

    // The automatic search, from Hz 0 round the circle more than once in each face.
    for (const double v : {gon(100.0), gon(300.0)}) {
        SCOPED_TRACE(v > kPi ? "face two" : "face one");
        Probe probe;
        probe.position(0.0, v);
        settle();
        std::set<std::string> found;
        for (std::size_t i = 0; i < 2 * m_scene.prisms.size(); ++i) {
            ASSERT_TRUE(ABL::RunFunction(26));
            driver().runUntilIdle();
            probe.measure();
            settle();
            const SIM::Shot shot = SIM::Instrument::shots().back();
            ASSERT_EQ(shot.code, 0) << "search " << i;
            EXPECT_EQ(v > kPi, SIM::Instrument::telescopeV() > kPi) << "the search keeps the face";
            found.insert(shot.prism);
            if (countedOn.count(shot.prism)) {
                EXPECT_NEAR(probe.data().GetSlopeDistance(), countedOn[shot.prism], 4 * sigma) << shot.prism;
            }
        }
        for (const auto& [id, distance] : countedOn) {
            EXPECT_EQ(found.count(id), 1u) << id << " at " << distance << " m";
        }
        EXPECT_EQ(found.count(hidden->id), 0u);
    }
}

} // namespace
