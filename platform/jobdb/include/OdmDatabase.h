#pragma once

// Job databases: one SQLite file per job, <data directory>/jobs/<name>.job (WAL journal, synchronous NORMAL,
// foreign keys on, statements prepared once per database). The platform keeps each job open once per
// process and hands out the same ODM::DbDatabaseC for it until the job is closed or the runtime is reset;
// the pointers of a database, of its generic results and of its job attachments are valid until then.
//
// Application code reaches a job through ABL::JobAccessC or ABL::GetSystemInfo(); hosts, tools and tests
// open jobs by name through PLT::JobDatabases.

#include "HalString.h"
#include "PlatformApi.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PLT {
class JobDatabases;
}

namespace ODM {

namespace detail {
class Store;
}

class PLATFORM_API DbDatabaseC {
public:
    ~DbDatabaseC();
    DbDatabaseC(const DbDatabaseC&) = delete;
    DbDatabaseC& operator=(const DbDatabaseC&) = delete;

    // The job's name (the file name without ".job").
    StringC GetName() const;

    // Platform side: the file and the open store.
    const std::string& hostPath() const;
    const std::shared_ptr<detail::Store>& store() const { return m_store; }

private:
    friend class PLT::JobDatabases;
    explicit DbDatabaseC(std::shared_ptr<detail::Store> store);

    std::shared_ptr<detail::Store> m_store;
};

// "db(\"Tunnel\")" or "null" in journal texts.
PLATFORM_API std::string journalText(const DbDatabaseC* database);

} // namespace ODM

namespace PLT {

class PLATFORM_API JobDatabases {
public:
    // The open job of that name, opened (and with `create`, created empty) when it is not open yet.
    // Raises ODM::DbErrorC for a bad name, no data directory, a missing job without `create`, a file that is
    // not a job database, a job another program holds (locked), or an open failure injected through
    // PLT::DbFaults::failOpen. A failed open leaves the file as it was and touches no other job.
    //
    // Several programs may open and create jobs at once. A new job's file appears at its name only
    // complete: it is made in a private file of the jobs folder, then linked into place, which never
    // replaces a job another program put there first (that one is opened then). A failed or killed creation
    // leaves no job; the code removes no file it did not make itself.
    static ODM::DbDatabaseC* open(const std::string& name, bool create = true);

    // Writes into a job as its first writer: `fill` runs on the job (in transactions of its own). A
    // missing job is made privately, filled, and put in place only when `fill` returned, so it appears
    // with what fill wrote or not at all; when another program created the job meanwhile, `fill` runs
    // again on that one. An exception of `fill` propagates, and a private job is removed. The open job.
    using Fill = std::function<void(ODM::DbDatabaseC*)>;
    static ODM::DbDatabaseC* openAndFill(const std::string& name, const Fill& fill);

    // The job on a read-only connection of its own, not shared with open(): it reads in one transaction,
    // so it sees the job as committed when it was opened, also while another program writes; it works on
    // read-only media. Writes through it raise ODM::DbErrorC. Raises as open() does for a missing job.
    static std::unique_ptr<ODM::DbDatabaseC> openReadOnly(const std::string& name);

    // A job name is a file name: UTF-8 text of at most kMaxNameBytes bytes (so "<name>.job" and SQLite's
    // "<name>.job-journal" beside it fit a file name of 255 bytes), not blank, not "." or "..", without '/',
    // '\' or control characters. nameProblem says what is wrong with a name ("it is blank"); empty for a good
    // one.
    static constexpr std::size_t kMaxNameBytes = 243;
    static std::string nameProblem(const std::string& name);
    static bool isValidName(const std::string& name);
    // <data>/jobs/<name>.job; empty for a bad name or without a data directory.
    static std::string pathOf(const std::string& name);
    static bool exists(const std::string& name);

    // Closes the job (its uncommitted work is rolled back); pointers into it become invalid and its
    // references raise DbErrorC (DB_ERROR_CLOSED).
    static void close(const std::string& name);
    static void closeAll();

    // Runs one SQL statement on a connection of its own, read-only, and gives every row as texts (NULL as
    // "NULL"), so tests and tools see what is committed in the file. Raises DbErrorC on failure.
    static std::vector<std::vector<std::string>> inspect(const std::string& name, const std::string& sql);

    // The jobs of the framework: platform.json
    //   "jobs": { "measurement": "<name>", "control": "<name>" }
    // names them (measurement "DEFAULT" and no control job when absent); the setters override the file
    // until the runtime is reset. An empty name means no such job.
    static std::string measurementJob();
    static std::string controlJob();
    static void setMeasurementJob(const std::string& name);
    static void setControlJob(const std::string& name);

private:
    static ODM::DbDatabaseC* openJob(const std::string& name, bool create, const Fill* fill);
    // Makes the missing job at `path`, filled by `fill` when given; false when another program put a job
    // there first (what fill wrote is then dropped).
    static bool createJob(const std::string& name, const std::string& path, const Fill* fill);
};

} // namespace PLT
