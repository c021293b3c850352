#pragma once

// Runtime entry of the platform for hosts and tests: where the data directory and the text tables are, the
// configuration, and a reset of every piece of state between tests.

#include "PlatformApi.h"

#include <functional>
#include <string>

namespace PLT {

struct PLATFORM_API RuntimeOptions {
    std::string dataDirectory;  // <data>/platform.json, settings/, orx/ …
    std::string textsDirectory; // empty: the folder "texts" beside the program
};

class PLATFORM_API Runtime {
public:
    // Resets the platform, sets both folders and loads platform.json; answers whether that file was read.
    static bool start(const RuntimeOptions& options);

    static void setDataDirectory(const std::string& path);
    static std::string dataDirectory();
    static void setTextsDirectory(const std::string& path);
    static std::string textsDirectory();
    // Reads platform.json of the data directory again.
    static bool loadConfig();

    // Back to the state of a fresh process, the folders kept: journal (numbering from 1, switched on),
    // clock at 0, assertions, trace records (memory sink), text tables read again, configuration defaults,
    // test hooks off; then every reset hook, in the order added.
    static void reset();
    // Later areas (event queue, registry, job database …) clear their state here. Returns an id.
    static int addResetHook(std::function<void()> hook);
    static void removeResetHook(int id);
};

} // namespace PLT
