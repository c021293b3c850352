/*
 * Resolves job names to files below the data directory and keeps the opened databases in one
 * process-wide registry. An open request passes the injected-fault check and the name check, then
 * becomes a path; that path is the registry key, so asking twice yields the same object. A missing
 * job can be built and filled in a private file and put in place afterwards. The registry owns
 * what it opened: the raw pointers it hands out end with close, closeAll or the runtime's reset.
 * Read-only opens and inspect stay outside the registry.
 */
#include "OdmDatabase.h"

#include "CpiFileSystem.h"
#include "HalUnicode.h"
#include "OdmStore.h"
#include "PltConfig.h"
#include "PltDbFaults.h"
#include "PltRuntime.h"
#include "PltTrace.h"

#include <nlohmann/json.hpp>

#include <cwctype>
#include <filesystem>
#include <map>
#include <optional>

namespace ODM {

DbDatabaseC::DbDatabaseC(std::shared_ptr<detail::Store> store) : m_store(std::move(store)) {}

DbDatabaseC::~DbDatabaseC() = default;

StringC DbDatabaseC::GetName() const {
    return detail::odmQuiet(
        "DbDatabaseC::GetName", [this] { return journalText(this); },
        [this] { return StringC(PLT::WidenUtf8(m_store->name())); });
}

const std::string& DbDatabaseC::hostPath() const {
    return m_store->path();
}

// Accepts null, so a call made without a database still has a text for the journal.
std::string journalText(const DbDatabaseC* database) {
    return database ? "db(" + PLT::journalText(database->store()->name()) + ")" : "null";
}

} // namespace ODM

namespace PLT {
namespace {

struct Registry {
    // By host path, so a change of data directory never mixes jobs.
    std::map<std::string, std::unique_ptr<ODM::DbDatabaseC>> open;
    // Unset means the configuration decides. An empty string that was set counts as a choice and
    // hides the configuration.
    std::optional<std::string> measurementJob;
    std::optional<std::string> controlJob;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
Registry& registry() {
    static Registry r;
    return r;
}

// Everything of the job database goes back to the state of a fresh process with the runtime.
const int kResetHook = Runtime::addResetHook([] {
    JobDatabases::closeAll();
    // Back to unset rather than to an empty name, so the next query reads the configuration again.
    registry().measurementJob.reset();
    registry().controlJob.reset();
    DbFaults::reset();
});

// A missing "jobs" object or key gives the fallback silently; a value of the wrong type is traced
// first. With {"jobs": {"control": 7}} the trace shows jobs.control = 7 and the caller gets its
// fallback. A configured string is returned as it stands, without a name check.
std::string configuredJob(const char* key, const char* fallback) {
    const nlohmann::json& document = Config::document();
    const auto jobs = document.find("jobs");
    if (jobs == document.end() || !jobs->is_object() || !jobs->contains(key)) {
        return fallback;
    }
    const nlohmann::json& value = (*jobs)[key];
    if (!value.is_string()) {
        Trace::write("ODM_Database", __LINE__, 2,
                     "PLT::Config: platform.json: jobs.%s = %s is not understood\n", key,
                     value.dump().c_str());
        return fallback;
    }
    return value.get<std::string>();
}

// Reports a bad name before a missing data directory, each with its own code. Both are the
// conditions under which pathOf returns an empty path, so callers can use pathOf's result after
// this without testing it.
void requireName(const std::string& name) {
    const std::string problem = JobDatabases::nameProblem(name);
    if (!problem.empty()) {
        ODM::detail::raise(ODM::DB_ERROR_NOT_A_JOB, "\"" + name + "\" is not a job name: " + problem);
    }
    if (DataDirectory::get().empty()) {
        ODM::detail::raise(ODM::DB_ERROR_NO_JOB, "no data directory for job \"" + name + "\"");
    }
}

bool pathExists(const std::string& path) {
    std::error_code error;
    // Links are not followed: one whose target is gone still counts as present, so no new job is
    // made in its place. A lookup that fails counts as absent.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found &&
           !error;
}

// A control character of the C0 or C1 range, or DEL.
bool isControl(wchar_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

// The open job of that name, opened and, with `create`, made first when it is missing. `fill`, when given,
// writes into the job as its first writer: a missing job is made and filled privately and put in place
// only afterwards.
bool JobDatabases::createJob(const std::string& name, const std::string& path, const Fill* fill) {
    // Until publishJob runs, all work happens on the private file, so a fill that throws leaves
    // nothing at `path`.
    const std::string privatePath = ODM::detail::createPrivateJob(name, path);
    bool published = false;
    try {
        if (fill) {
            // Closed again before it is put in place: nothing of this process holds it then.
            ODM::DbDatabaseC privateJob(ODM::detail::openPrivateStore(name, privatePath));
            (*fill)(&privateJob);
        }
        // When this yields false the fill has not reached the job at `path`; openJob then keeps
        // `fill` set and runs it again on the job it opens.
        published = ODM::detail::publishJob(name, privatePath, path);
    } catch (...) {
        ODM::detail::removePrivateJob(privatePath);
        throw;
    }
    ODM::detail::removePrivateJob(privatePath);
    return published;
}

// Shared path behind open and openAndFill. The fill runs on an existing job as well, directly on
// the opened database, so it must cope with content that is already there.
ODM::DbDatabaseC* JobDatabases::openJob(const std::string& name, bool create, const Fill* fill) {
    (void)kResetHook;
    if (ODM::detail::takeOpenFault()) {
        ODM::detail::raise(ODM::DB_ERROR_INJECTED, "injected fault opening job \"" + name + "\"");
    }
    requireName(name);
    const std::string path = pathOf(name);
    auto& open = registry().open;
    // An open job is taken from the registry without looking at the disk; the file is checked for
    // a job not yet open.
    if (open.count(path) == 0 && !pathExists(path)) {
        if (!create) {
            ODM::detail::raise(ODM::DB_ERROR_NO_JOB, "no job \"" + name + "\" (" + path + ")");
        }
        if (createJob(name, path, fill)) {
            fill = nullptr; // what it wrote is in the job now
        }
    }
    // Looked up again: a fill may have opened the job itself.
    auto found = open.find(path);
    if (found == open.end()) {
        auto database =
            std::unique_ptr<ODM::DbDatabaseC>(new ODM::DbDatabaseC(ODM::detail::openStore(name, path)));
        found = open.emplace(path, std::move(database)).first;
    }
    // Reached with a fill when the job already existed or the private copy was not the one put in
    // place.
    if (fill) {
        (*fill)(found->second.get());
    }
    return found->second.get();
}

ODM::DbDatabaseC* JobDatabases::open(const std::string& name, bool create) {
    return openJob(name, create, nullptr);
}

ODM::DbDatabaseC* JobDatabases::openAndFill(const std::string& name, const Fill& fill) {
    return openJob(name, true, &fill);
}

// Makes a separate database object owned by the caller. It is not registered, so close and
// closeAll do not touch it, and a missing job is an error rather than created.
std::unique_ptr<ODM::DbDatabaseC> JobDatabases::openReadOnly(const std::string& name) {
    if (ODM::detail::takeOpenFault()) {
        ODM::detail::raise(ODM::DB_ERROR_INJECTED, "injected fault opening job \"" + name + "\"");
    }
    requireName(name);
    const std::string path = pathOf(name);
    if (!pathExists(path)) {
        ODM::detail::raise(ODM::DB_ERROR_NO_JOB, "no job \"" + name + "\" (" + path + ")");
    }
    return std::unique_ptr<ODM::DbDatabaseC>(
        new ODM::DbDatabaseC(ODM::detail::openReadOnlyStore(name, path)));
}

// Returns the reason as the tail of a sentence, or an empty text for a usable name. The UTF-8
// check precedes the widening, which the character tests work on.
std::string JobDatabases::nameProblem(const std::string& name) {
    if (name.empty()) {
        return "it is empty";
    }
    // Counted in UTF-8 bytes, not characters: a name of three "ä" takes six.
    if (name.size() > kMaxNameBytes) {
        return "it is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    }
    if (!IsUtf8(name)) {
        return "it is not UTF-8 text";
    }
    if (name == "." || name == "..") {
        return "it names a folder";
    }
    const std::wstring wide = WidenUtf8(name);
    bool blank = true;
    for (const wchar_t c : wide) {
        if (c == L'/' || c == L'\\') {
            return "it holds a folder separator";
        }
        if (isControl(c)) {
            return "it holds a control character";
        }
        // Stays true while each character so far is white space: two blanks are refused, " A"
        // passes.
        blank = blank && std::iswspace(static_cast<wint_t>(c));
    }
    if (blank) {
        return "it is blank";
    }
    return {};
}

bool JobDatabases::isValidName(const std::string& name) {
    return nameProblem(name).empty();
}

// The data directory must end with its separator, since none is added: "/d/" and "SITE" give
// "/d/jobs/SITE.job".
std::string JobDatabases::pathOf(const std::string& name) {
    const std::string data = DataDirectory::get();
    if (data.empty() || !isValidName(name)) {
        return {};
    }
    return data + "jobs/" + name + ".job";
}

// Follows links and wants a regular file, so it is stricter than pathExists: a folder or a
// dangling link of that name is no job here.
bool JobDatabases::exists(const std::string& name) {
    const std::string path = pathOf(name);
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

// Destroys the database object, which ends pointers from open. The path comes from the current
// data directory; an invalid name gives an empty key, which the registry does not hold, and
// nothing happens.
void JobDatabases::close(const std::string& name) {
    registry().open.erase(pathOf(name));
}

void JobDatabases::closeAll() {
    registry().open.clear();
}

// Runs the SQL on a read-only connection of its own, apart from any open database object, and
// returns each row as texts. SQLite's exceptions leave as the database's own error type.
std::vector<std::vector<std::string>> JobDatabases::inspect(const std::string& name, const std::string& sql) {
    requireName(name);
    const std::string path = pathOf(name);
    if (!exists(name)) {
        ODM::detail::raise(ODM::DB_ERROR_NO_JOB, "no job \"" + name + "\" (" + path + ")");
    }
    try {
        // Waits up to 500 ms for a lock held by another connection before failing.
        SQLite::Database db(path, SQLite::OPEN_READONLY, 500);
        SQLite::Statement statement(db, sql);
        std::vector<std::vector<std::string>> rows;
        while (statement.executeStep()) {
            std::vector<std::string> row;
            for (int i = 0; i < statement.getColumnCount(); ++i) {
                const SQLite::Column column = statement.getColumn(i);
                // A NULL and a stored text "NULL" look the same in the result.
                row.push_back(column.isNull() ? std::string("NULL") : column.getString());
            }
            rows.push_back(std::move(row));
        }
        return rows;
    } catch (const SQLite::Exception& e) {
        throw ODM::detail::fromSqlite(e);
    }
}

// A name set at run time wins over the configuration, and "DEFAULT" applies when neither names a
// job.
std::string JobDatabases::measurementJob() {
    const auto& set = registry().measurementJob;
    return set ? *set : configuredJob("measurement", "DEFAULT");
}

std::string JobDatabases::controlJob() {
    const auto& set = registry().controlJob;
    return set ? *set : configuredJob("control", "");
}

// Takes the name unchecked and opens nothing; a bad name shows when the job is opened.
void JobDatabases::setMeasurementJob(const std::string& name) {
    registry().measurementJob = name;
}

void JobDatabases::setControlJob(const std::string& name) {
    registry().controlJob = name;
}

} // namespace PLT
