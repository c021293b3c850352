/*
 * Puts the platform's process-wide services into their starting state and passes directory and
 * configuration calls on to their owners. Starting resets first, then sets both directories and
 * loads the configuration last. A reset ends with the registered hooks, kept in one table for the
 * process.
 */
#include "PltRuntime.h"

#include "CpiConfigSetArchive.h"
#include "CpiFileSystem.h"
#include "HalAssert.h"
#include "HalTexts.h"
#include "PltClock.h"
#include "PltConfig.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <map>

namespace PLT {
namespace {

struct RuntimeState {
    std::map<int, std::function<void()>> hooks;
    int nextHook = 1;
};

RuntimeState& state() {
    static RuntimeState s;
    return s;
}

} // namespace

bool Runtime::start(const RuntimeOptions& options) {
    reset();
    setDataDirectory(options.dataDirectory);
    setTextsDirectory(options.textsDirectory);
    return loadConfig();
}

void Runtime::setDataDirectory(const std::string& path) {
    DataDirectory::set(path);
}

std::string Runtime::dataDirectory() {
    return DataDirectory::get();
}

void Runtime::setTextsDirectory(const std::string& path) {
    Texts::setFolder(path);
}

std::string Runtime::textsDirectory() {
    return Texts::folder();
}

bool Runtime::loadConfig() {
    return Config::load();
}

void Runtime::reset() {
    Journal::reset();
    Clock::reset();
    Assertions::clear();
    Trace::reset();
    Texts::reload();
    Config::reset();
    FileSystemHooks::reset();
    ArchiveHooks::reset();
    // A copy: a hook may add or remove hooks.
    const std::map<int, std::function<void()>> hooks = state().hooks;
    // Runs in ascending id, which is the order of registration. A hook removed by an earlier one
    // still runs in this pass; one added now waits for the next reset.
    for (const auto& [id, hook] : hooks) {
        // An empty std::function would throw when called.
        if (hook) {
            hook();
        }
    }
}

int Runtime::addResetHook(std::function<void()> hook) {
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a later
    // hook.
    const int id = state().nextHook++;
    state().hooks.emplace(id, std::move(hook));
    return id;
}

void Runtime::removeResetHook(int id) {
    state().hooks.erase(id);
}

} // namespace PLT
