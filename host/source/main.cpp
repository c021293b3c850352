// orx: the tunnel-surveying suite on the host. Loads the application plug-in as the instrument's framework
// would and runs it in the terminal or from a script; builds simulated tunnels and moves jobs in and out.
//
//   orx [--data DIR] [--plugin FILE] [--texts DIR] [--start-call] [--trace FILE] [--journal FILE]
//   orx --headless --script FILE [--svg-dir DIR] [--quiet] [--shots FILE] [the options above]
//   orx world --project FILE --overbreak D [...]            (HostWorld.h)
//   orx job import|export --job NAME --csv FILE [...]       (HostJobTool.h)
//
// Exit codes of a run: 0 done, 1 an expectation of the script failed, 2 a bad command line or script line,
// 3 the start failed (data directory, plug-in, Start15700 or command 15700 missing).

#include "HostJobTool.h"
#include "HostScript.h"
#include "HostSession.h"
#include "HostTerminal.h"
#include "HostWorld.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <unistd.h>

#include <functional>
#include <iostream>

namespace {

int runInteractive(const HOST::SessionOptions& options) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::cerr << "orx: the terminal UI needs a terminal; use --headless --script FILE otherwise\n";
        return HOST::EXIT_SCRIPT;
    }
    HOST::Session session;
    if (!session.open(options)) {
        std::cerr << "orx: " << session.error() << "\n";
        return HOST::EXIT_START;
    }
    if (!session.sceneWarning().empty()) {
        std::cerr << "orx: no scene, the instrument measures nothing: " << session.sceneWarning() << "\n";
    }
    if (!session.start()) {
        std::cerr << "orx: " << session.error() << "\n";
        return HOST::EXIT_START;
    }
    const int status = HOST::runTerminal(session);
    session.close();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"ORX tunnel-surveying suite on the host", "orx"};
    app.fallthrough();
    HOST::SessionOptions session;
    HOST::ScriptOptions script;
    bool headless = false;
    std::string scriptFile;
    HOST::JobToolOptions jobOptions;
    app.add_option("--data", session.dataDirectory, "Data directory (default: the current folder)");
    app.add_option("--plugin", session.plugin, "The application plug-in (default: beside the program)");
    app.add_option("--texts", session.textsDirectory,
                   "Folder of the text tables (default: beside the program)");
    app.add_flag("--start-call", session.startCall, "Start through Start15700(0, 0) instead of the registry");
    app.add_option("--trace", session.traceFile, "Write traces and assertions to FILE");
    app.add_option("--journal", session.journalFile, "Write the journal of platform calls to FILE");
    app.add_flag("--headless", headless, "Run a script instead of the terminal UI");
    app.add_option("--script", scriptFile, "Script of the headless run");
    app.add_option("--svg-dir", script.svgDirectory,
                   "Folder for the svg command (default: the current folder)");
    app.add_flag("--quiet", script.quiet, "Print screens only on the screen command");
    app.add_option("--shots", script.shotsFile, "Write the simulator's shot log of the headless run as CSV");

    std::function<int()> run;
    HOST::addJobCommands(app, jobOptions, run);
    HOST::WorldOptions world;
    HOST::addWorldCommand(app, world, run);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return HOST::EXIT_SCRIPT;
    }
    if (run) {
        jobOptions.dataDirectory = session.dataDirectory;
        return run();
    }
    if (headless) {
        if (scriptFile.empty()) {
            std::cerr << "orx: --headless needs --script FILE\n";
            return HOST::EXIT_SCRIPT;
        }
        return HOST::runHeadless(scriptFile, session, script, std::cout, std::cerr);
    }
    if (!scriptFile.empty() || !script.shotsFile.empty()) {
        std::cerr << "orx: " << (scriptFile.empty() ? "--shots" : "--script") << " needs --headless\n";
        return HOST::EXIT_SCRIPT;
    }
    return runInteractive(session);
}
