/*
 * Guards and journals the calls between application code and the platform. enter checks the thread
 * first and records only when that passes, while callback and note record without a check. Objects
 * appear in the entries under their demangled class names, which typeName keeps in a cache.
 */
#include "GuiCall.h"

#include "HalAssert.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>
#include <unordered_map>

namespace GUI::detail {
namespace {

std::thread::id& guiThread() {
    // Until a thread is adopted, the first one to ask counts as the GUI thread.
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

// Drops namespace qualifiers outside template arguments: "(anonymous namespace)::A" gives "A".
std::string withoutScopes(const std::string& name) {
    // Only a "::" at depth 0 moves the start: "a::B<c::D>" gives "B<c::D>", because the inner one
    // is met at depth 1.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && name[i + 1] == ':') {
            start = i + 2;
        }
    }
    return name.substr(start);
}

} // namespace

bool onGuiThread() {
    if (std::this_thread::get_id() == guiThread()) {
        return true;
    }
    HAL_Assert("GUI thread", 0, 0, "PLT_Dispatcher", 1);
    return false;
}

void adoptCurrentThreadAsGui() {
    guiThread() = std::this_thread::get_id();
}

std::string typeName(const std::type_info& type) {
    // Demangled once a type: journal entries name their objects at every call.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> names;
    // Callers build the name before enter checks the thread, so other threads can get here too.
    const std::lock_guard<std::mutex> lock(mutex);
    auto known = names.find(type);
    if (known == names.end()) {
        int status = 0;
        // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. When it fails,
        // the raw type name is cached instead.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
        known = names.emplace(type, withoutScopes(status == 0 && demangled ? demangled.get() : type.name()))
                    .first;
    }
    return known->second;
}

bool enter(const char* area, const std::string& call, const std::string& arguments,
           const std::string& result) {
    if (!onGuiThread()) {
        return false;
    }
    PLT::Journal::record(area, call.c_str(), arguments, result);
    return true;
}

void callback(const std::string& what, const std::string& arguments) {
    PLT::Journal::record("GUI", ("Callback::" + what).c_str(), arguments);
}

void note(const char* area, const std::string& what, const std::string& arguments,
          const std::string& result) {
    PLT::Journal::record(area, what.c_str(), arguments, result);
}

} // namespace GUI::detail
