// The scene file: what it sets up, and how a bad file, field or mesh is reported.

#include "InstrumentFixture.h"
#include "PltTrace.h"

using namespace tps_test;

namespace {

// Writes scene and mesh files into the data directory, loads them and checks what the instrument
// takes over or which error it names. A refused file does not leave the previous scene in force:
// the instrument falls back to an empty one, which the tests confirm by measuring. For that
// measureAhead measures along the current line of sight, returns the result and leaves the error
// code in m_code. Files that a scene refers to must be written before it is loaded.
class SceneFileTest : public InstrumentTest {
protected:
    // Loads scene/scene.json as written; answers whether it loaded.
    bool load(const std::string& json) {
        // Overwrites the file of the previous load, so one test can go through many scenes at the
        // same path that loadScene reads without an argument.
        writeFile("scene/scene.json", json);
        return SIM::Instrument::loadScene();
    }
    // A reflectorless distance straight ahead; its result.
    int measureAhead() {
        useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
        // Probe and recorder are made anew for each call, so the result and the code belong to
        // this distance alone.
        Probe probe;
        ErrorRecorder errors;
        probe.measure();
        settle();
        m_code = errors.last();
        // -1 stands for no callback at all, which keeps it apart from the results 0 and 1.
        return probe.finished.empty() ? -1 : probe.finished.back();
    }
    // Copied out of the local recorder at each measureAhead, so it holds the code of the latest
    // call only and must be read before the next one.
    int m_code = 0;
};

// Gives values in the file's own units, which the loader converts: angles in gon (100 becomes
// π/2), angle noise in thousandths of a gon, the b of a noise pair in millionths and durations in
// seconds (2 becomes 2000 ms). The comment and the key "colour" are there on purpose: neither may
// stop the load. The fault with "at" 2 acts on the second distance, so the number of measurements
// made after loading matters.
constexpr const char* kGoodScene = R"({
  // comments are allowed
  "station": {"east": 1000.0, "north": 2000.0, "height": 400.0, "instrumentHeight": 1.5, "orientation": 100.0},
  "known": "true",
  "telescope": {"hz": 100.0, "v": 100.0},
  "mesh": {"obj": "wall.obj", "cylinders": [{"start": [900, 1900, 401.5], "end": [900, 1950, 401.5], "radius": 2}]},
  "prisms": [{"id": "P1", "east": 1000.0, "north": 2030.0, "height": 401.5}],
  "noise": {"seed": 7, "angle": 0.3, "prism": {"a": 1, "b": 1.5}, "reflectorless": {"a": 2, "b": 2}},
  "beamTolerance": 0.5,
  "search": {"vWindow": 10, "startOffset": 1},
  "ranges": {"minimum": 1, "reflectorless": 300, "prism": 2000},
  "timing": {"turnRate": 100, "settle": 0.1, "prism": 2, "reflectorless": 3, "timeout": 5},
  "faults": [{"kind": "tooShort", "at": 2}],
  "refusedEdmModes": [[3, 3]],
  "capabilities": {"reflectorless": true},
  "reflectors": ["Circle", "Mini"],
  "colour": "blue"
})";

// A wall 10 m east of the station (x east, y north, z height).
constexpr const char* kWallObj =
    "# wall\nv 1010 1990 390\nv 1010 2010 390\nv 1010 2010 410\nv 1010 1990 410\n"
    "vn 1 0 0\nf 1 2 3 4\nf 1 2\nv 1 2\nf 1 2 99\nbogus 3\n";

TEST_F(SceneFileTest, GoodFileSetsUpTheInstrument) {
    // Four lines of this OBJ are unusable: a face with two corners, a vertex with two coordinates,
    // a face naming vertex 99 and an unknown keyword. They make up the four skipped lines counted
    // below; the normal line "vn" is not among them.
    writeFile("scene/wall.obj", kWallObj);
    ASSERT_TRUE(load(kGoodScene)) << SIM::Instrument::sceneError();
    const SIM::Scene& scene = SIM::Instrument::scene();
    EXPECT_DOUBLE_EQ(scene.station.orientation, kPi / 2);
    EXPECT_TRUE(scene.knownTrue);
    EXPECT_EQ(scene.prisms.size(), 1u);
    EXPECT_EQ(scene.noise.seed, 7u);
    EXPECT_NEAR(scene.noise.angle, gon(0.3e-3), 1e-15);
    EXPECT_NEAR(scene.noise.prism.b, 1.5e-6, 1e-15);
    EXPECT_EQ(scene.timing.prismMs, 2000);
    EXPECT_EQ(scene.faults.size(), 1u);
    EXPECT_EQ(scene.reflectors, (std::vector<std::wstring>{L"Circle", L"Mini"}));
    // The quad gives 2 triangles. The cylinder names no facet count and gets 256 facets of two
    // triangles each, without end caps: 2 + 512 = 514.
    EXPECT_EQ(scene.mesh.triangles.size(), 2u + 2u * 256u) << "the quad fanned, the cylinder's facets";
    // Bad OBJ lines and the unknown key are traced; the rest is used.
    EXPECT_EQ(PLT::Trace::count("line skipped"), 4u);
    EXPECT_EQ(PLT::Trace::count("unknown key colour"), 1u);
    // Known pose: the circle reads azimuths, so the telescope at 100 gon looks east at the wall.
    EXPECT_NEAR(SIM::Instrument::circleCorrection(), kPi / 2, kAngle);
    // The first distance meets the wall. The second call runs into the scripted "tooShort" fault
    // and reports code 30, so another measurement before these two would shift the outcome.
    EXPECT_EQ(measureAhead(), 0);
    EXPECT_EQ(measureAhead(), 1) << "the scripted fault of the second distance";
    EXPECT_EQ(m_code, 30);
}

TEST_F(SceneFileTest, BadInputNamesFileAndFieldAndLeavesTheEmptyScene) {
    struct Case {
        const char* json; // null: no file at all
        // Only a part of the error text, looked up with find; short entries such as "mesh: " pin
        // down the field and leave the rest of the wording open.
        const char* message;
    };
    // Rows that test a field beyond the station start from a complete minimal station, so that one
    // field is the only thing to reject. Indices in the messages count from 0: the second prism
    // with id "A" is prisms[1]. Some rows sit close to a limit or break a relation between fields:
    // 86400.5 s is just over the 86400 allowed, and a prism range of 5 is refused only because the
    // minimum is 10.
    const Case cases[] = {
        {nullptr, "none.json: cannot be read"},
        {"{ \"station\": ", "scene.json: not valid JSON"},
        {"[1, 2]", "scene.json: expected an object"},
        {"{}", "scene.json: station: missing"},
        {R"({"station": {"east": 1, "north": 2}})", "scene.json: station.height: missing"},
        {R"({"station": {"east": "x", "north": 2, "height": 3}})",
         "scene.json: station.east: expected a number"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "known": "maybe"})", "known: expected"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "mesh": "missing.obj"})", "mesh: "},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "prisms": [{"id": "A", "east": 1, "north": 2}]})",
         "prisms[0].height: missing"},
        {R"({"station": {"east": 1, "north": 2, "height": 3},
             "prisms": [{"id": "A", "east": 1, "north": 2, "height": 3}, {"id": "A", "east": 1, "north": 2, "height": 3}]})",
         "prisms[1].id: used twice"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "noise": {"seed": -4}})",
         "noise.seed: expected"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "ranges": {"minimum": 10, "prism": 5}})",
         "ranges.prism: expected a range above the minimum"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "faults": [{"kind": "gremlin"}]})",
         "faults[0].kind: unknown fault"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "faults": [{"kind": "distanceOffset", "value": 1, "azimuth": 3}]})",
         "faults[0].zenith: missing"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "faults": [{"kind": "noReturn", "azimuth": 3, "zenith": 90, "window": 0}]})",
         "faults[0].window: expected a window above 0"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "faults": [{"kind": "noReturn", "azimuth": 3, "zenith": 250, "window": 1}]})",
         "faults[0].zenith: expected an angle of 0 to 200 gon"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "faults": [{"kind": "noReturn", "azimuth": 3, "zenith": 90, "window": 1, "at": 2}]})",
         "faults[0].at: a fault at a fixed place acts on the requests aimed there"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "faults": [{"kind": "distanceOffset", "value": 1, "hz": 3, "v": 90, "window": 1}]})",
         "faults[0].hz: a fixed place is given by azimuth, zenith and window"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "refusedEdmModes": [[3]]})",
         "refusedEdmModes[0]"},
        // Limits that no real tunnel reaches, checked before anything is made.
        {R"({"station": {"east": 1, "north": 2, "height": 3},
             "mesh": {"cylinders": [{"start": [0, 0, 0], "end": [0, 10, 0], "radius": 3, "facets": 1000000000}]}})",
         "mesh.cylinders[0].facets: expected an integer of 3 to 100000"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "timing": {"timeout": 1e13}})",
         "timing.timeout: expected a duration of 0 to 86400 s"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "timing": {"settle": 86400.5}})",
         "timing.settle: expected a duration of 0 to 86400 s"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "timing": {"turnRate": 1e-300}})",
         "timing.turnRate: expected a turn rate of 0.01 to 100000 gon/s"},
        // Meshes that give no surface.
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "mesh": ""})",
         "mesh: expected the name of an OBJ file"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "mesh": {"obj": "  "}})",
         "mesh.obj: expected the name of an OBJ file"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "mesh": "meshes"})", "meshes: cannot be read"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "mesh": "points.obj"})",
         "points.obj: no usable face"},
        {R"({"station": {"east": 1, "north": 2, "height": 3}, "mesh": "long.obj"})",
         "long.obj:2: a line longer than 65536 bytes"},
    };
    // The file exists only to make scene/meshes a directory, so the row "meshes" tests a name that
    // is present but cannot be read as a mesh.
    writeFile("scene/meshes/keep.txt", "");
    // Three good vertices, but the only face names vertex 9, so no face remains.
    writeFile("scene/points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n");
    // The second line has 2 + 70000 = 70002 bytes, over the limit of 65536. Being a comment does
    // not excuse it, and the valid triangle after it does not save the file. The message counts
    // lines from 1, hence "long.obj:2".
    writeFile("scene/long.obj", "v 0 0 0\n# " + std::string(70000, 'x') + "\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A good scene first, so a failure visibly replaces it.
        SIM::Scene before = wallScene();
        setScene(before);
        // Starts as true, so the check below can pass only if a load really answered false.
        bool loaded = true;
        if (c.json) {
            loaded = load(c.json);
        } else {
            // Names a path that is never written, which keeps this row independent of any
            // scene.json.
            loaded = SIM::Instrument::loadScene(dataPath("scene/none.json"));
        }
        EXPECT_FALSE(loaded);
        const std::string& error = SIM::Instrument::sceneError();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The scene file must be named even when the mesh it refers to is at fault, so the user
        // can find the reference as well.
        EXPECT_NE(error.find(c.json ? "scene/scene.json" : "scene/none.json"), std::string::npos) << error;
        EXPECT_FALSE(SIM::Instrument::scene().loaded);
        // The wall set at the start of the round would have returned a distance, so a failure with
        // code 15 shows that it is gone.
        EXPECT_EQ(measureAhead(), 1);
        EXPECT_EQ(m_code, 15) << "an empty scene returns no signal";
    }
}

TEST_F(SceneFileTest, FirstUseLoadsTheDataDirectorysScene) {
    writeFile("scene/wall.obj", kWallObj);
    writeFile("scene/scene.json", kGoodScene);
    PLT::Runtime::reset(); // nothing set since: the instrument reads the file when first used
    // This first query after the reset triggers the load, so both files must be in place by now;
    // π/2 is the file's orientation of 100 gon.
    EXPECT_NEAR(SIM::Instrument::circleCorrection(), kPi / 2, kAngle);
    EXPECT_EQ(SIM::Instrument::scene().prisms.size(), 1u);
}

TEST_F(SceneFileTest, RayThatHitsNothingFailsTheDistance) {
    SIM::Scene scene = wallScene();
    setScene(scene);
    // Aimed before measureAhead, which measures in whatever direction the telescope has. Here the
    // scene is loaded and has a wall, yet the miss gives the same result 1 and code 15 as an empty
    // scene.
    driver().aim(gon(200.0), gon(100.0)); // away from the wall
    EXPECT_EQ(measureAhead(), 1);
    EXPECT_EQ(m_code, 15);
}

} // namespace
