#pragma once

// Script commands of the host: the headless run reads them from a file, one a line; the terminal's Ctrl-K
// prompt takes one at a time. Words are separated by blanks, "quoted strings" may hold blanks, escaped
// quotes and backslashes, and '#' outside quotes starts a comment.
//
//   key F1 | key SHIFT F3 | key ESC | key ENTER | key UP | key 5   press and release, run until idle
//   type "12.5" | focus <id>                                        type into the focused line and Enter
//   answer 1|2|4|5|F1..F6 | choose "<name>"|cancel                  a modal answer · the reflector choice
//   wait <s> | waitfor "<text>" [<s>]                               advance the virtual clock
//   aim <hz> <v> | aim prism <id>                                   turn the telescope by hand (gon)
//   fault <kind> [<n>] | fault distanceOffset <m> [<n>]             scripted instrument faults, the next n
//   fault <kind> [<n>] at <azimuth> <zenith> <window>               ... at a fixed place of the scene (true
//   fault distanceOffset <m> [<n>] at <azimuth> <zenith> <window>       angles and window in gon; every
//                                                                     request there unless n is given)
//   clock <date-time>                                               the start date-time, before any input
//   screen | svg <name>                                             print the screen · the drawing as SVG
//   expect "<text>" | expect-not "<text>" | quit                    check the screen · end the application
//   kill after <n> points                                           the host kills itself with SIGKILL
//                                                                     right after the measurement job has
//                                                                     committed the n-th point stored from
//                                                                     here on (headless only)
//
// A message box that opens while a command runs is printed as a screen of its own ("=== key F1: message
// [6864]") before the scripted answer, or its default, is given. expect, expect-not and waitfor look at
// the screen and at the message boxes shown since the last command that was no check (screen, svg,
// expect, expect-not, waitfor), so a box the application has already closed again is still seen.

#include "HostSession.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace PLT {
class Driver;
}

namespace HOST {

struct ScriptCommand {
    int line = 0;
    std::string source; // the line as written, comment and outer blanks removed
    std::string name;
    std::vector<std::string> arguments;
};

// Reads one line into `command`; false with the reason in `error` for a malformed or unknown command.
// An empty or comment line gives true with an empty name.
bool parseScriptLine(const std::string& text, int line, ScriptCommand& command, std::string& error);

struct ScriptOptions {
    std::string svgDirectory = ".";
    bool quiet = false;
    std::string shotsFile; // the simulator's shot log as CSV at the end of the run (HostShotLog.h)
};

// What running a command came to.
enum class StepResult { Done, Failed, Quit };

// Runs commands on the driver; messages of failed commands go to `err`, screens to `out`.
class ScriptRunner {
public:
    ScriptRunner(PLT::Driver& driver, const ScriptOptions& options, std::ostream& out, std::ostream& err);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    StepResult run(const ScriptCommand& command);
    // The end of the script: Failed, with the reason on `err`, when a kill was armed and did not come.
    StepResult finish();
    // Whether the command dumps the screen after it.
    static bool dumpsScreen(const std::string& name);
    // Whether the command only looks (or waits for a text), so the message boxes seen before stay seen.
    static bool checksOnly(const std::string& name);

private:
    StepResult fail(const ScriptCommand& command, const std::string& why);
    StepResult expectation(const ScriptCommand& command, const std::string& why);
    void dump(const ScriptCommand& command);
    void onMessage(int number);
    // Counts the points the measurement job commits from now on and kills the process at the n-th.
    void armKill(const ScriptCommand& command, int points);
    // Whether the text is on the screen or on a message box seen since the last command that acted.
    bool seen(const std::string& text) const;

    PLT::Driver& m_driver;
    ScriptOptions m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_command = "start";     // the command that runs or ran last, as written
    std::vector<std::string> m_messages; // screens of the message boxes since the last command that acted
    struct Kill {
        ScriptCommand command;
        int points;
        long long stored;
    };
    std::unique_ptr<Kill> m_kill; // an armed kill
};

// The headless run: parses the whole file first (exit 2 for a bad line, nothing started), starts the
// application (exit 3 when that fails), runs the commands and ends, writing the shot log when asked. 0 done,
// 1 an expectation failed.
int runHeadless(const std::string& scriptPath, const SessionOptions& session, const ScriptOptions& options,
                std::ostream& out, std::ostream& err);

// The screen as the host shows it (the headless dump, the golden text).
std::string screenDump();

} // namespace HOST
