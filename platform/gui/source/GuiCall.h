#pragma once

// Internal helpers of the GUI and application framework: the GUI-thread check, journal entries of calls
// and of callbacks into application code, and readable object names for both.

#include "PltJournal.h"

#include <string>
#include <typeinfo>

namespace GUI::detail {

// True on the GUI thread (the thread of the last platform reset). Elsewhere it reports the assertion
// "GUI thread" and answers false; the caller then does nothing.
bool onGuiThread();
void adoptCurrentThreadAsGui();

// The class name of an object's dynamic type without namespaces ("MainController").
std::string typeName(const std::type_info& type);
template <typename T> std::string nameOf(const T& object) {
    return typeName(typeid(object));
}
template <typename T> std::string nameOf(T* object) {
    return object ? typeName(typeid(*object)) : std::string("null");
}

// An object name as a journal argument, written without quotes.
struct Name {
    std::string text;
};
inline std::string journalText(const Name& name) {
    return name.text;
}
template <typename T> Name named(T* object) {
    return Name{nameOf(object)};
}

// "name, a, b": an object name followed by journal texts of the arguments.
template <typename... Args> std::string argsOf(const std::string& name, const Args&... args) {
    std::string rest = PLT::journalArgs(args...);
    return rest.empty() ? name : name + ", " + rest;
}

// A call of application code into the platform: the thread check, then one journal entry.
bool enter(const char* area, const std::string& call, const std::string& arguments,
           const std::string& result = {});
// The same for a call named by a literal, which then makes no string of it.
bool enter(const char* area, const char* call, const std::string& arguments, const std::string& result = {});
// A call of the platform into application code ("Callback::OnActivate").
void callback(const std::string& what, const std::string& arguments);
// The platform's own step that tests may want to see ("Ignored::FunctionKey" …).
void note(const char* area, const std::string& what, const std::string& arguments,
          const std::string& result = {});

inline std::string boolText(bool value) {
    return value ? "true" : "false";
}

} // namespace GUI::detail
