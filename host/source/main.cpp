#include "HostJobTool.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

int main(int argc, char** argv) {
    // Only the job tool is written so far; the loader, terminal UI and headless mode are not.
    const bool jobCommand =
        std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "job") == 0; });
    if (!jobCommand) {
        std::fprintf(stderr, "orx: not yet implemented\n");
        return 3;
    }
    CLI::App app{"ORX tunnel-surveying suite on the host", "orx"};
    app.fallthrough();
    HOST::JobToolOptions options;
    app.add_option("--data", options.dataDirectory, "Data directory (default: the current folder)");
    std::function<int()> run;
    HOST::addJobCommands(app, options, run);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return HOST::EXIT_REFUSED;
    }
    return run ? run() : HOST::EXIT_REFUSED;
}
