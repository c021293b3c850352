/*
 * Answers queries about the system: the database of the measurement job, and a number text and
 * device type read from platform.json, with defaults when these are absent or of the wrong kind.
 * The hooks at the end can make GetSystemInfo return null until they are reset.
 */
#include "AblSystemInfo.h"

#include "HalUnicode.h"
#include "OdmError.h"
#include "PltConfig.h"
#include "PltJournal.h"
#include "PltRuntime.h"
#include "PltTrace.h"

#include <nlohmann/json.hpp>

namespace ABL {
namespace {

struct SystemInfoState {
    bool null = false;
};

SystemInfoState& state() {
    static SystemInfoState s;
    return s;
}

const int kResetHook = PLT::Runtime::addResetHook([] { PLT::SystemInfoHooks::reset(); });

// The value under "system" of platform.json when it is of the wanted kind; traced and absent otherwise.
const nlohmann::json* systemValue(const char* key, bool (nlohmann::json::*isKind)() const noexcept) {
    const nlohmann::json& document = PLT::Config::document();
    const auto system = document.find("system");
    // A missing section, one that is not an object, or a missing key gives null without a trace;
    // only a value of the wrong kind is traced.
    if (system == document.end() || !system->is_object()) {
        return nullptr;
    }
    const auto value = system->find(key);
    if (value == system->end()) {
        return nullptr;
    }
    // Calls the type test passed in, such as is_string, so one lookup serves different kinds of
    // value.
    if (!((*value).*isKind)()) {
        PLT::Trace::write("ABL_SystemInfo", __LINE__, 2,
                          "PLT::Config: platform.json: system.%s = %s is not understood, default kept\n", key,
                          value->dump().c_str());
        return nullptr;
    }
    // Points into the configuration document itself, so callers copy the value out at once.
    return &*value;
}

} // namespace

ODM::DbDatabaseC* SystemInfoC::GetJobDatabase() {
    try {
        ODM::DbDatabaseC* database = PLT::JobDatabases::open(PLT::JobDatabases::measurementJob(), true);
        PLT::Journal::record("ABL", "SystemInfoC::GetJobDatabase", {}, ODM::journalText(database));
        return database;
    } catch (const ODM::DbErrorC& e) {
        // The error is recorded and then passed on, so callers have to handle DbErrorC, unlike
        // with DatabaseEntryC::GetDatabase.
        PLT::Journal::record("ABL", "SystemInfoC::GetJobDatabase", {},
                             "DbErrorC(" + PLT::journalText(e.GetText()) + ")");
        throw;
    }
}

StringC SystemInfoC::GetNumberText() const {
    const nlohmann::json* value = systemValue("numberText", &nlohmann::json::is_string);
    const std::string text = value ? value->get<std::string>() : "0";
    PLT::Journal::record("ABL", "SystemInfoC::GetNumberText", {}, PLT::journalText(text));
    return StringC(PLT::WidenUtf8(text));
}

int SystemInfoC::GetDeviceType() const {
    // The test accepts integers only: both 3.0 and "3" are traced and give the default 2.
    const nlohmann::json* value = systemValue("deviceType", &nlohmann::json::is_number_integer);
    const int type = value ? value->get<int>() : 2;
    PLT::Journal::record("ABL", "SystemInfoC::GetDeviceType", {}, PLT::journalText(type));
    return type;
}

SystemInfoC* GetSystemInfo() {
    (void)kResetHook;
    // One shared object that lives until the program ends; callers must not delete it.
    static SystemInfoC info;
    SystemInfoC* answer = state().null ? nullptr : &info;
    PLT::Journal::record("ABL", "GetSystemInfo", {}, answer ? "systemInfo" : "null");
    return answer;
}

} // namespace ABL

namespace PLT {

void SystemInfoHooks::setNull(bool null) {
    ABL::state().null = null;
}

void SystemInfoHooks::reset() {
    // Assigning a fresh state also resets fields added to the struct later.
    ABL::state() = ABL::SystemInfoState();
}

} // namespace PLT
