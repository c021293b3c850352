// The host program run as a user runs it: the loader's checks and refusals, both ways of starting, the
// golden walk through the test application, and every script command with its exit code.

#include "HostTestSupport.h"
#include "OdmDatabase.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <set>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs the orx program as a separate process and judges it by its exit code, its two output
// streams and the files it leaves. The script, scene and journals of a test lie in the data
// directory; what runOrx needs for itself goes to the scratch directory, so that listing sees just
// what the test or the host put there.
class HostRunTest : public PLT::test::PlatformTest {
protected:
    // orx --headless on this test's data directory with the test plug-in and the script text.
    host_test::Run headless(const std::string& script, std::vector<std::string> extra = {},
                            const std::string& plugin = ORX_HOST_TEST_PLUGIN) {
        // The script file is overwritten by each call, so a test can run several scripts one after
        // the other. Whatever else a run leaves in the data directory is still there for the next.
        writeFile("test.script", script);
        std::vector<std::string> arguments = {"--headless", "--script",      dataPath("test.script"),
                                              "--data",     dataDirectory(), "--plugin",
                                              plugin,       "--texts",       ORX_PLATFORM_TEXTS_DIR};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return host_test::runOrx(arguments, scratch());
    }
    // Outputs of the runs, kept out of the data directory.
    std::string scratch() const { return m_scratch.path(); }
    // Compares by path, not by content: a file added or removed shows, a file changed in place
    // does not.
    std::set<std::string> listing() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDirectory())) {
            names.insert(entry.path().string());
        }
        return names;
    }

private:
    // GoogleTest builds a new fixture for each test, so tests do not share this directory.
    PLT::test::TempDirectory m_scratch;
};

TEST_F(HostRunTest, AMissingPieceEndsTheStartWithExitThreeNamingItAndWritesNothing) {
    // Each case breaks one thing and leaves the rest in order, so the cause in the error output
    // can come from that one piece alone.
    struct Case {
        std::string plugin;
        std::string data; // empty: the test's data directory
        std::string cause;
    };
    const std::vector<Case> cases = {
        {ORX_HOST_TEST_PLUGIN, "/nonexistent/orx-data",
         "data directory \"/nonexistent/orx-data\" does not exist"},
        {"/nonexistent/libORXApplications.so", "", "cannot load the plug-in"},
        {ORX_HOST_TEST_PLUGIN_NOSTART, "", "does not export Start15700"},
        {ORX_HOST_TEST_PLUGIN_NOCOMMAND, "", "registers no command 15700"},
    };
    writeFile("test.script", "key F4\n");
    // Taken after the script is written, so a difference later on comes from the host.
    const std::set<std::string> before = listing();
    for (const Case& c : cases) {
        const std::string data = c.data.empty() ? dataDirectory() : c.data;
        // Started without the headless helper, which would pass the test's own data directory and
        // so could not try one that does not exist.
        const host_test::Run run = host_test::runOrx(
            {"--headless", "--script", dataPath("test.script"), "--data", data, "--plugin", c.plugin},
            scratch());
        EXPECT_EQ(run.exitCode, 3) << c.cause;
        EXPECT_THAT(run.err, HasSubstr(c.cause));
        // An empty standard output shows that no screen was printed before the refusal.
        EXPECT_EQ(run.out, "") << c.cause;
        EXPECT_EQ(listing(), before) << c.cause;
    }
}

TEST_F(HostRunTest, RegistryStartAndStartCallPrintTheGoldenWalk) {
    const std::string walk = "# start, information page, back, an entry and back\n"
                             "screen\nkey F4\nkey ESC\nkey DOWN\nkey ENTER\nkey ESC\nquit\n";
    // The two runs write separate journals, since the checks at the end tell the two ways of
    // starting apart by what each journal holds.
    const host_test::Run registry = headless(walk, {"--journal", dataPath("registry.journal")});
    const host_test::Run startCall = headless(walk, {"--start-call", "--journal", dataPath("call.journal")});
    ASSERT_EQ(registry.exitCode, 0) << registry.err;
    ASSERT_EQ(startCall.exitCode, 0) << startCall.err;
    EXPECT_EQ(registry.out, startCall.out);
    // A third run without a journal: the journal must not change what is printed.
    EXPECT_EQ(registry.out, headless(walk).out) << "the same output on every run";
    const std::string golden = std::string(ORX_HOST_FIXTURES) + "/../golden/walk.txt";
    // With the variable set, the golden file is written from the registry run and the comparison
    // below reads it back. The comparisons between the runs above do not depend on the file and
    // still count.
    if (std::getenv("ORX_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << registry.out;
    }
    EXPECT_EQ(registry.out, host_test::readText(golden));

    // The command is registered while the library loads; the registry start executes it, the start call
    // hands the application to the start call with its two arguments.
    const std::string viaRegistry = host_test::readText(dataPath("registry.journal"));
    const std::string viaCall = host_test::readText(dataPath("call.journal"));
    EXPECT_THAT(viaRegistry, HasSubstr("CommandRegistryC::Register"));
    EXPECT_THAT(viaRegistry, HasSubstr("CommandRegistryC::Execute"));
    EXPECT_THAT(viaCall, HasSubstr("CommandRegistryC::Register"));
    // This is what separates the two starts: the command is registered in both, but the start call
    // does not execute it.
    EXPECT_THAT(viaCall, Not(HasSubstr("CommandRegistryC::Execute")));
    EXPECT_THAT(viaCall, HasSubstr("StartApplication"));
}

TEST_F(HostRunTest, ScriptCommandsAndTheirExitCodes) {
    // Each case is one run of the host. An empty out or err checks nothing, because every string
    // contains the empty one.
    struct Case {
        const char* script;
        int exitCode;
        const char* out;    // in the standard output ("" none expected)
        const char* err;    // in the standard error
        const char* notOut; // not in the standard output
    };
    const std::vector<Case> cases = {
        {"key F4\n", 0, "=== key F4\nInformation", "", ""},
        {"key SHIFT F3\n", 0, "=== key SHIFT F3\nTest menu", "", ""},
        {"key DOWN\nkey ENTER\n", 0, "Drawing", "", ""},
        {"key 1\n", 0, "Editing", "", ""},
        {"key 1\ntype \"12.5\"\n", 0, ">* Offset: 12.500 m", "", ""},
        {"key 1\nfocus 2\ntype \"B b\"\n", 0, "* Name: B b", "", ""},
        {"key 1\nkey DOWN\nkey ESC\n", 0, "=== key ESC\nTest menu", "", ""},
        {"answer 4\nkey 3\n", 0, "Answer: yes", "", ""},
        {"answer 5\nkey 3\n", 0, "Answer: no", "", ""},
        {"key 3\n", 0, "Answer: no", "", ""}, // unscripted: the default answer
        {"wait 2\nscreen\n", 0, "09:07:05", "", ""},
        {"waitfor \"09:07:04\" 5\nexpect \"09:07:04\"\n", 0, "", "", ""},
        {"waitfor \"never shown\" 1\n", 1, "=== screen at line 1", "did not show within 1 s", ""},
        {"clock 2021-01-02T03:04:05\nscreen\n", 0, "03:04:05", "", ""},
        {"screen\n", 0, "=== screen\nTest menu", "", ""},
        {"key DOWN\nkey ENTER\nsvg sketch\n", 0, "", "", ""},
        {"svg sketch\n", 1, "", "the screen shows no drawing", ""},
        {"expect \"Test menu\"\nexpect-not \"Information\"\n", 0, "", "", ""},
        {"# a comment\n\nexpect \"Nothing\" # trailing\n", 1, "=== screen at line 3",
         "line 3: expect \"Nothing\"", ""},
        {"expect-not \"Test menu\"\n", 1, "", "the screen shows \"Test menu\"", ""},
        {"quit\nkey F4\n", 0, "", "", "Information"},
        // The telescope where it was aimed last; the wall of the scene 20 m ahead at Hz 0, V 100 gon.
        {"aim 100 100\naim 0.5 99.5\nkey 4\n", 0, "Hz: 0.5000 gon\n   V: 99.5000 gon", "", ""},
        {"key 4\nkey F2\nwait 3\nscreen\n", 0, "Dist: 20.000 m", "", ""},
        {"aim prism P9\n", 1, "", "no prism \"P9\"", ""},
        // Each fault acts on the next distances with its code or its offset.
        {"fault noReturn 2\nkey 4\nkey F2\nwait 3\nkey F2\nwait 3\nscreen\n", 0, "Error 15: No return signal",
         "", "Dist: 20.000 m"},
        {"fault noReturn 2\nkey 4\nkey F2\nwait 3\nkey F2\nwait 3\nkey F2\nwait 3\nscreen\n", 0,
         "Dist: 20.000 m", "", ""},
        {"fault distanceOffset -0.05\nkey 4\nkey F2\nwait 3\nscreen\n", 0, "Dist: 19.950 m", "", ""},
        {"fault timeout\nkey 4\nkey F2\nwait 12\nscreen\n", 0, "Error 21: Measurement timeout", "", ""},
        // At a fixed place: the fault aimed at the wall acts, the one elsewhere does not.
        {"fault distanceOffset 0.5 at 0 100 1\nfault noReturn 2 at 250 80 0.5\nkey 4\nkey F2\nwait "
         "3\nscreen\n",
         0, "Dist: 20.500 m", "", "Error"},
        {"fault timeout at 0 100 200\nkey 4\nkey F2\nwait 12\nscreen\n", 0, "Error 21", "", ""},
        {"fault distanceOffset 0.5 at 130 100\n", 2, "", "line 1: a place is", ""},
        {"screen\nfault noReturn at 130 100 0\n", 2, "", "line 2: window: expected a window above 0",
         "Test menu"},
        {"fault noReturn at nan 100 1\n", 2, "", "line 1: azimuth: expected a finite angle", ""},
        {"fault distanceOffset 0.5 3 at 130 250 1\n", 2, "",
         "line 1: zenith: expected an angle of 0 to 200 gon", ""},
        {"fault noReturn 0 at 130 100 1\n", 2, "", "whole number", ""},
        {"choose cancel\n", 1, "", "no reflector selection open", ""},
        {"choose \"Mini\"\n", 1, "", "no reflector selection open", ""},
        {"frobnicate now\n", 2, "", "line 1: unknown command \"frobnicate\"", ""},
        {"screen\nkey F9\n", 2, "", "line 2: unknown key \"F9\"", "Test menu"},
        {"key SHIFT ENTER\n", 2, "", "line 1:", ""},
        {"type \"open\n", 2, "", "unterminated quoted string", ""},
        {"type\n", 2, "", "usage: type", ""},
        {"wait soon\n", 2, "", "no number of seconds", ""},
        {"wait 86400.5\n", 2, "", "line 1: the time is more than a day (86400 s)", ""},
        {"screen\nwaitfor \"never\" 1e12\n", 2, "", "line 2: the time is more than a day", "Test menu"},
        {"focus 1e3\n", 2, "", "line 1: the control id is no integer", ""},
        {"focus 2.0\n", 2, "", "line 1: the control id is no integer", ""},
        {"focus 99999999999\n", 2, "", "line 1: the control id is no integer", ""},
        {"answer 3\n", 2, "", "unknown answer", ""},
        {"fault sparks\n", 2, "", "unknown fault \"sparks\"", ""},
        {"fault noReturn 0\n", 2, "", "whole number", ""},
        {"fault distanceOffset\n", 2, "", "needs a length", ""},
        {"focus first\n", 2, "", "no integer", ""},
        {"svg ../x\n", 2, "", "without folders", ""},
        {"clock yesterday\n", 2, "", "no date-time", ""},
        {"key F4\nclock 2020-01-01T00:00:00\n", 2, "", "line 2: clock must come before the first input", ""},
        {"kill after 0 points\n", 2, "", "line 1: the trigger is \"after <n> points\"", ""},
        {"kill after 2 results\n", 2, "", "the trigger is", ""},
        {"kill now\n", 2, "", "usage: kill after <n> points", ""},
        {"key 4\nkill after 5 points\nkey F2\nwait 3\nkey F3\n", 1, "Stored T1",
         "line 2: kill after 5 points: the run ended after 1 of the 5 points", ""},
    };
    // The wall stands 20 m north and reaches 10 m to either side, about 29.5 gon from Hz 0. A
    // fault placed at 250 gon therefore lies well away from it, and one at 0 100 lies on it.
    writeFile("scene/scene.json", R"({"station": {"east": 0, "north": 0, "height": 0},
        "mesh": {"quads": [[[-10, 20, -10], [10, 20, -10], [10, 20, 10], [-10, 20, 10]]]}})");
    for (const Case& c : cases) {
        // The drawings go to the data directory, where the check after the loop reads sketch.svg
        // back.
        const host_test::Run run = headless(c.script, {"--svg-dir", dataDirectory()});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script << run.err;
        EXPECT_THAT(run.out, HasSubstr(c.out)) << c.script;
        EXPECT_THAT(run.err, HasSubstr(c.err)) << c.script;
        // The empty string has to be skipped here: it is found in every output, so its negation
        // would always fail.
        if (*c.notOut) {
            EXPECT_THAT(run.out, Not(HasSubstr(c.notOut))) << c.script;
        }
    }
    // The svg command wrote the drawing of the drawing page.
    EXPECT_THAT(host_test::readText(dataPath("sketch.svg")),
                HasSubstr("<line x1=\"0\" y1=\"0\" x2=\"99\" y2=\"49\""));
}

TEST_F(HostRunTest, AMessageBoxIsPrintedAsItsOwnScreenBeforeItIsAnswered) {
    const host_test::Run run = headless("answer 4\nkey 3\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The box has a header of its own, the key command followed by the number of the message. The
    // page under it comes next, still without an answer.
    const std::size_t box = run.out.find("=== key 3: message [4711]\nTest menu");
    // The line break right after the key tells this header from that of the box, which goes on
    // with a colon.
    const std::size_t after = run.out.find("=== key 3\n");
    // Both positions must be found before they are used, since substr throws for npos.
    ASSERT_NE(box, std::string::npos) << run.out;
    ASSERT_NE(after, std::string::npos) << run.out;
    EXPECT_LT(box, after) << "the box is printed while it is open, then the screen after the answer";
    // Cut from the box header up to the next screen, so a match below cannot come from the screen
    // after the answer.
    const std::string boxScreen = run.out.substr(box, after - box);
    EXPECT_THAT(boxScreen, HasSubstr("> 3 Question\n")) << "the page under the box";
    EXPECT_THAT(boxScreen, HasSubstr("+-- [4711] type 0\n| Go on?\n| answers: 2 ESC, 4 YES, 5 NO\n+--\n"));
    const std::string answered = run.out.substr(after);
    EXPECT_THAT(answered, HasSubstr("Answer: yes"));
    EXPECT_THAT(answered, Not(HasSubstr("[4711]")));

    // The checks see the box the answer closed, until a command acts again.
    struct Case {
        const char* script;
        int exitCode;
        const char* err;
    };
    // A box stays visible to expect, expect-not and waitfor after it was answered, even with a
    // wait of 0 seconds. The next key ends that: after key F4 the box is no longer found. The
    // screen command does not get in the way of the answer, which the first case finds after it.
    // No answer is scripted here, so the default one, no, applies.
    const Case cases[] = {
        {"key 3\nexpect \"[4711]\"\nexpect \"Go on?\"\nscreen\nexpect \"Answer: no\"\n", 0, ""},
        {"key 3\nwaitfor \"Go on?\" 0\n", 0, ""},
        {"key 3\nexpect-not \"Go on?\"\n", 1, "the screen shows \"Go on?\""},
        {"key 3\nkey F4\nexpect \"[4711]\"\n", 1, "does not show \"[4711]\""},
        {"key F4\nexpect-not \"[4711]\"\n", 0, ""},
    };
    for (const Case& c : cases) {
        const host_test::Run checked = headless(c.script);
        EXPECT_EQ(checked.exitCode, c.exitCode) << c.script << checked.err << checked.out;
        EXPECT_THAT(checked.err, HasSubstr(c.err)) << c.script;
    }
    // Quiet prints no box, yet the checks see it.
    const host_test::Run quiet = headless("key 3\nexpect \"[4711]\"\n", {"--quiet"});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
}

TEST_F(HostRunTest, NoiseOffGivesTheSceneExactReadings) {
    // A prism 10 m away at azimuth 50 gon, level with the instrument; angle noise of 50 mgon.
    const double side = 10.0 * std::sqrt(0.5);
    // std::to_string writes six decimals. The rounding is at most half a micrometre, which at 10 m
    // turns the angle by far less than the 0.0001 gon shown on the page.
    writeFile("scene/scene.json", "{\"station\": {\"east\": 1000.0, \"north\": 2000.0, \"height\": 400.0},\n"
                                  " \"prisms\": [{\"id\": \"P1\", \"east\": " +
                                      std::to_string(1000.0 + side) +
                                      ", \"north\": " + std::to_string(2000.0 + side) +
                                      ", \"height\": 400.0}],\n"
                                      " \"noise\": {\"seed\": 3, \"angle\": 50.0}}\n");
    const std::string script = "aim prism P1\nkey 4\n";
    // The option overrides the noise of the scene file, which stays the same for both runs.
    const host_test::Run exact = headless(script, {"--noise", "off"});
    ASSERT_EQ(exact.exitCode, 0) << exact.err;
    EXPECT_THAT(exact.out, HasSubstr("Hz: 50.0000 gon"));
    EXPECT_THAT(exact.out, HasSubstr("V: 100.0000 gon"));
    const host_test::Run noisy = headless(script);
    ASSERT_EQ(noisy.exitCode, 0) << noisy.err;
    // Shows that the page came up, so that the exact angle missing below is due to the noise and
    // not to a missing page.
    EXPECT_THAT(noisy.out, HasSubstr("Telescope"));
    // A noise of 50 mgon is 0.05 gon, 500 times the last printed digit, so the exact reading gives
    // way to another one.
    EXPECT_THAT(noisy.out, Not(HasSubstr("Hz: 50.0000 gon")));
    EXPECT_EQ(headless(script, {"--noise", "loud"}).exitCode, 2);
}

// The demo's walk through the shell of the application plug-in prints the demo's golden screens, started
// through the registry and through Start15700 alike.
TEST_F(HostRunTest, DemoWalkOnThePluginPrintsItsGoldenScreensBothWays) {
    // The test works on copies of the demo's settings and its project file in its own data
    // directory, so the runs leave the demo's folder alone.
    const std::string demo = ORX_DEMO_DIR;
    writeFile("platform.json", host_test::readText(demo + "/platform.json"));
    writeFile("orx/demo.qv7mm", host_test::readText(demo + "/orx/demo.qv7mm"));
    // The control job as the demo prepares it: the station setup reads it when it opens.
    for (const char* csv : {"/control.csv", "/decoys.csv"}) {
        // Both files go into the one job CONTROL through the program's own import command. The
        // import has to come before the walk, and a failed one ends the test, since the walk would
        // then print other screens.
        ASSERT_EQ(host_test::runOrx(
                      {"job", "import", "--job", "CONTROL", "--csv", demo + csv, "--data", dataDirectory()},
                      scratch())
                      .exitCode,
                  0)
            << csv;
    }
    const std::string script = host_test::readText(demo + "/demo.script");
    const host_test::Run registry = headless(script, {}, ORX_PLUGIN);
    // The second run starts on the data directory as the first one left it and must still print
    // the same screens.
    const host_test::Run startCall = headless(script, {"--start-call"}, ORX_PLUGIN);
    ASSERT_EQ(registry.exitCode, 0) << registry.err;
    ASSERT_EQ(startCall.exitCode, 0) << startCall.err;
    const std::string golden = demo + "/demo.golden";
    // Only the registry run feeds the golden file. The start call is compared with that run
    // directly, so a difference between the two shows even while the file is being rewritten.
    if (std::getenv("ORX_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << registry.out;
    }
    EXPECT_EQ(registry.out, host_test::readText(golden));
    EXPECT_EQ(startCall.out, registry.out);
}

TEST_F(HostRunTest, QuietPrintsOnlyTheScreenCommand) {
    // The keys still act, they just print nothing: F4 opens the information page and ESC leaves
    // it, so the one screen printed is the test menu again.
    const host_test::Run run = headless("key F4\nkey ESC\nscreen\n", {"--quiet"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.out, Not(HasSubstr("=== key")));
    EXPECT_THAT(run.out, HasSubstr("=== screen\nTest menu"));
}

TEST_F(HostRunTest, BadCommandLinesAreRefusedWithExitTwo) {
    // Headless without a script has nothing to run and is refused, unlike a missing plug-in, which
    // ends with exit 3.
    EXPECT_EQ(host_test::runOrx({"--headless", "--data", dataDirectory()}, scratch()).exitCode, 2);
    const host_test::Run missing = host_test::runOrx(
        {"--headless", "--script", dataPath("none.script"), "--data", dataDirectory()}, scratch());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_THAT(missing.err, HasSubstr("cannot read the script"));
    EXPECT_EQ(host_test::runOrx({"--frobnicate"}, scratch()).exitCode, 2);
    // Without a terminal the interactive UI refuses.
    EXPECT_EQ(host_test::runOrx({"--data", dataDirectory()}, scratch()).exitCode, 2);
}

TEST_F(HostRunTest, TheShotLogIsWrittenAtTheEndAndOneThatCannotBeIsReportedWhileTheRunGoesOn) {
    // The whole file is compared with this line, so a change to the columns of the shot log has to
    // be made here too.
    const std::string header = "time_ms,edm_type,azimuth_gon,zenith_gon,target,facet,prism,east,north,height,"
                               "true_distance,hz_gon,v_gon,distance,code,fault\n";
    // The script fails on purpose: the log must be written on that way out as well, and writing it
    // must not turn the exit code back to 0.
    const host_test::Run written =
        headless("screen\nexpect \"Nothing\"\n", {"--shots", dataPath("shots.csv")});
    EXPECT_EQ(written.exitCode, 1) << "the failed expectation decides the exit";
    EXPECT_EQ(readFile("shots.csv"), header) << "no distance measured, written all the same";

    // Two ways in which a path cannot be written: its folder does not exist, or the path is itself
    // a folder.
    for (const std::string& path : {std::string("/nonexistent/orx/shots.csv"), dataDirectory()}) {
        SCOPED_TRACE(path);
        const host_test::Run run = headless("screen\nkey F4\n", {"--shots", path});
        // A log that cannot be written leaves the exit code at 0, so the message in the error
        // output is the one sign of it.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_THAT(run.err, HasSubstr("the shot log \"" + path + "\" cannot be written"));
        EXPECT_THAT(run.out, HasSubstr("=== key F4\nInformation")) << "the run went on";
    }
    // Without --headless the option is refused before anything starts, with exit 2 and not as a
    // mere report.
    const host_test::Run terminal =
        host_test::runOrx({"--shots", dataPath("x.csv"), "--data", dataDirectory()}, scratch());
    EXPECT_EQ(terminal.exitCode, 2);
    EXPECT_THAT(terminal.err, HasSubstr("--shots needs --headless"));
}

TEST_F(HostRunTest, AScriptThatIsNoFileOrHasAnOverlongLineIsRefusedBeforeTheStart) {
    // Passes a path of its own as the script. The headless helper always writes and runs a regular
    // file, which could not show these refusals.
    const auto run = [this](const std::string& script) {
        return host_test::runOrx({"--headless", "--script", script, "--data", dataDirectory(), "--plugin",
                                  ORX_HOST_TEST_PLUGIN, "--texts", ORX_PLATFORM_TEXTS_DIR},
                                 scratch());
    };
    std::filesystem::create_directories(dataPath("folder.script"));
    // Opening a FIFO for reading blocks until someone opens it for writing. The host must
    // therefore find out what kind of file it is before it reads, or this test would hang.
    ASSERT_EQ(::mkfifo(dataPath("fifo.script").c_str(), 0644), 0);
    for (const char* script : {"folder.script", "fifo.script"}) {
        const host_test::Run refused = run(dataPath(script)); // a FIFO no one writes to must not block
        EXPECT_EQ(refused.exitCode, 2) << script;
        EXPECT_THAT(refused.err,
                    HasSubstr("cannot read the script \"" + dataPath(script) + "\": not a file"));
        EXPECT_EQ(refused.out, "") << "nothing started";
    }
    writeFile("long.script", "screen\n# fine\nexpect \"" + std::string(5000, 'x') + "\"\n");
    const host_test::Run longLine = run(dataPath("long.script"));
    EXPECT_EQ(longLine.exitCode, 2);
    EXPECT_THAT(longLine.err, HasSubstr("long.script: line 3: longer than 4096 bytes"));
    EXPECT_EQ(longLine.out, "");
}

// The kill of a script: the host ends with SIGKILL right after the measurement job committed the n-th point
// stored since the command, so the job holds exactly what was committed by then, whole.
TEST_F(HostRunTest, KillAfterPointsEndsTheHostRightAfterTheNthPointIsCommitted) {
    // A wall 20 m ahead, so that the measurements of the script have something to hit.
    writeFile("scene/scene.json", R"({"station": {"east": 0, "north": 0, "height": 0},
        "mesh": {"quads": [[[-10, 20, -10], [10, 20, -10], [10, 20, 10], [-10, 20, 10]]]}})");
    // One round measures a distance, gives it three seconds to arrive and stores it as the next
    // point.
    const std::string measureAndStore = "key F2\nwait 3\nkey F3\n";
    // T1 is stored before the kill command and does not count towards its 2 points. The points
    // after it are T2 and T3, so T3 is the one that ends the host.
    std::string script = "key 4\n" + measureAndStore + "kill after 2 points\n";
    // One round more than needed: T4 would be stored if the kill came too late or not at all.
    for (int i = 0; i < 3; ++i) {
        script += measureAndStore;
    }
    const host_test::Run run = headless(script);
    // The signal is checked apart from the exit code, which is -1 for a process that a signal
    // ended.
    EXPECT_EQ(run.signal, SIGKILL) << run.exitCode << run.err;
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_THAT(run.out, HasSubstr("Stored T2")) << "T1 before the command, T2 the first point after it";
    EXPECT_THAT(run.out, Not(HasSubstr("Stored T3"))) << "killed inside the store of T3, once committed";

    // The host had no chance to close the database, so the file is first tested for damage; SQLite
    // answers with the single row ok when it finds none.
    EXPECT_EQ(PLT::JobDatabases::inspect("DEFAULT", "PRAGMA integrity_check"),
              (std::vector<std::vector<std::string>>{{"ok"}}));
    // The inner joins drop a point that lacks its technical point or its observation, and the
    // count of 1 rules out a second observation. T3 must be in the result although its message was
    // not printed, because the kill comes after the commit. T4 must not be there.
    EXPECT_EQ(PLT::JobDatabases::inspect("DEFAULT",
                                         "SELECT p.name, count(o.tp_id) FROM points p JOIN "
                                         "technical_points t ON t.point_id = p.id JOIN observations "
                                         "o ON o.tp_id = t.id GROUP BY p.id ORDER BY p.id"),
              (std::vector<std::vector<std::string>>{{"T1", "1"}, {"T2", "1"}, {"T3", "1"}}))
        << "each point whole with its technical point and observation";
}

// An application the platform started for the plug-in and still runs when the script ends (the positioning
// takes half a second) ends with the host, so nothing of it is left behind.
TEST_F(HostRunTest, TheHostEndsThePlatformsApplicationsStillRunningAtItsEnd) {
    // The script ends right after F5 without a wait, so the positioning is still under way when
    // the host shuts down.
    const host_test::Run run = headless("key 4\nkey F5\n", {"--journal", dataPath("run.journal")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The report appears only in a build with the sanitizer. In other builds this line passes on
    // its own, and the journal below carries the test.
    EXPECT_THAT(run.err, Not(HasSubstr("LeakSanitizer")));
    const std::string journal = readFile("run.journal");
    EXPECT_THAT(journal, HasSubstr("StartApplication(PositioningApplicationC"));
    EXPECT_THAT(journal, Not(HasSubstr("Notify(10070"))) << "ended before it finished";
    // Together with the missing notification this shows that the application was ended from
    // outside and did not finish by itself.
    EXPECT_THAT(journal, HasSubstr("ApplicationC::Terminate(PositioningApplicationC"));
}

TEST_F(HostRunTest, AMissingOrBrokenSceneIsReportedAndTheRunGoesOn) {
    // No scene file has been written yet, so this run finds none.
    const host_test::Run missing = headless("expect \"Test menu\"\n");
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_THAT(missing.err, HasSubstr("no scene"));
    // The text breaks off in the middle of the object and cannot be parsed. The message has to
    // name the file, while the run ends with 0 all the same.
    writeFile("scene/scene.json", "{\"station\": ");
    const host_test::Run broken = headless("expect \"Test menu\"\n");
    EXPECT_EQ(broken.exitCode, 0);
    EXPECT_THAT(broken.err, HasSubstr("scene.json"));
    // A mesh that gives no surface is told, not taken for an empty tunnel.
    writeFile("scene/points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n");
    // Both values are JSON strings with their quotes and go into the scene text as they stand: the
    // first is an empty name, the second names the file above.
    for (const char* mesh : {"\"\"", "\"points.obj\""}) {
        writeFile("scene/scene.json",
                  std::string(R"({"station": {"east": 0, "north": 0, "height": 0}, "mesh": )") + mesh + "}");
        const host_test::Run unusable = headless("expect \"Test menu\"\n");
        EXPECT_EQ(unusable.exitCode, 0);
        EXPECT_THAT(unusable.err, HasSubstr("no scene, the instrument measures nothing"));
        // The second character tells the two apart: a quote there closes the empty string, while
        // the other value goes on with the name. Each has its own cause in the message.
        EXPECT_THAT(unusable.err,
                    HasSubstr(*mesh == '"' && mesh[1] == '"' ? "mesh: expected the name of an OBJ file"
                                                             : "points.obj: no usable face"));
    }
}

} // namespace
