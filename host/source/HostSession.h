#pragma once

// One run of the application plug-in, as the instrument's framework does it:
//   1. the runtime from the data directory (texts, platform.json, scene, jobs), the scene's noise dropped
//      when asked for;
//   2. dlopen of the plug-in (RTLD_NOW | RTLD_LOCAL), whose static factory registers command 15700, and a
//      check that Start15700 is exported;
//   3. the start through the command registry, or with `startCall` through Start15700(0, 0);
//   4. after the run: the application ended (and deleted by the platform), dlclose, which unregisters the
//      command.
// Every check of steps 1 and 2 comes before anything starts, so a refused start writes nothing into the
// data directory.

#include <string>

namespace HOST {

constexpr int EXIT_OK = 0;
constexpr int EXIT_EXPECTATION = 1;
constexpr int EXIT_SCRIPT = 2;
constexpr int EXIT_START = 3;

constexpr int APPLICATION_NUMBER = 15700;

struct SessionOptions {
    std::string dataDirectory = ".";
    std::string plugin;         // empty: libORXApplications.so beside the program
    std::string textsDirectory; // empty: the folder "texts" beside the program
    bool startCall = false;
    std::string traceFile;   // empty: no trace
    std::string journalFile; // empty: no journal
    bool noise = true;       // false: the scene without its noise (exact readings), faults and all else kept
};

class Session {
public:
    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Steps 1 and 2; false with the cause in error().
    bool open(const SessionOptions& options);
    // Step 3; false with the cause in error().
    bool start();
    bool running() const;
    // Ends a running application (the back key while it answers, then the platform's termination),
    // writes the journal when asked for, and unloads the plug-in.
    void close();

    const std::string& error() const { return m_error; }
    // Why the scene could not be loaded (the run goes on with the empty scene); empty when it was.
    const std::string& sceneWarning() const { return m_sceneWarning; }

private:
    bool fail(const std::string& cause);

    SessionOptions m_options;
    void* m_library = nullptr;
    int (*m_start)(int, int) = nullptr;
    std::string m_error;
    std::string m_sceneWarning;
};

// The plug-in's default place: beside the program, else in ../lib from it.
std::string defaultPluginPath();

} // namespace HOST
