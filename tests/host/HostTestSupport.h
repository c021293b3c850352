#pragma once

// Running the built orx in tests: a data directory of the platform fixture, the test plug-in, and the
// program's exit code, standard output and standard error.

#include "PlatformTest.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace host_test {

struct Run {
    int exitCode = -1; // -1 when the program did not exit by itself
    int signal = 0;    // the signal that ended it, 0 when it exited
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

inline std::string fixturePath(const std::string& name) {
    return std::string(ORX_HOST_FIXTURES) + "/" + name;
}

// Runs orx with the arguments as given; the outputs go through files in `scratch`.
inline Run runOrx(const std::vector<std::string>& arguments, const std::string& scratch) {
    std::string command = quoted(ORX_BINARY);
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    command += " >" + quoted(scratch + "out.txt") + " 2>" + quoted(scratch + "err.txt") + " </dev/null";
    const int status = std::system(command.c_str());
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The shell reports a program a signal ended as 128 plus the signal, unless it ran it in its own place.
    if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    } else if (run.exitCode > 128 && run.exitCode < 128 + 65) {
        run.signal = run.exitCode - 128;
        run.exitCode = -1;
    }
    run.out = readText(scratch + "out.txt");
    run.err = readText(scratch + "err.txt");
    return run;
}

} // namespace host_test
