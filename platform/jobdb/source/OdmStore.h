#pragma once

// Inside the job database: the open SQLite file of one job with its prepared statements, transaction
// stack and owned objects, and the call wrapper that journals, counts, injects faults and turns every
// failure into ODM::DbErrorC.

#include "OdmDatabase.h"
#include "OdmError.h"
#include "OdmGenericResult.h"
#include "OdmJobAttachment.h"
#include "OdmReferences.h"
#include "PltJournal.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ODM::detail {

// The statements a store prepares once, on first use.
enum class Sql : int {
    Begin,
    Commit,
    Rollback,
    InsertPoint,
    SetPointName,
    GetPointName,
    PointExists,
    PointCoordinate,
    PointNewestTechnicalPoint,
    AllPoints,
    PointsByNames,
    InsertTechnicalPoint,
    SetTechnicalPointClass,
    SetTechnicalPointTime,
    SetTechnicalPointValue0,
    SetTechnicalPointValue1,
    SetTechnicalPointApplication,
    SetTechnicalPointPoint,
    GetTechnicalPoint,
    StoreObservation,
    GetObservation,
    UpsertApplication,
    GetApplication,
    ApplicationsByNumber,
    ApplicationHasResults,
    ResultsOfApplicationByType,
    InsertResult,
    InsertAttachmentResult,
    SetResultTechnicalPoint,
    SetResultType,
    SetResultApplication,
    SetResultTime,
    GetResult,
    WriteAttribute,
    ReadAttribute,
    AttachmentResultByName,
    InsertAttachment,
    SetAttachmentName,
    SetAttachmentKind,
    GetAttachment,
    AttachmentsByName,
    Count
};

// Tables whose ids the store hands out itself, so an id is never given twice while the store is open,
// even after a rollback took back the record that had it.
enum class Table : int { Points, TechnicalPoints, Applications, Results, Attachments, Count };

// A prepared statement in use: reset and unbound on the way in and out.
class Use {
public:
    explicit Use(SQLite::Statement& statement) : m_statement(statement) {}
    ~Use() {
        m_statement.tryReset();
        m_statement.clearBindings();
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    SQLite::Statement* operator->() { return &m_statement; }
    SQLite::Statement& operator*() { return m_statement; }

private:
    SQLite::Statement& m_statement;
};

class Store {
public:
    Store(std::string name, std::string path, SQLite::Database database);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }
    SQLite::Database& db() { return m_db; }

    // The statement, prepared the first time.
    SQLite::Statement& statement(Sql id);
    // Binds the id the next record of the table gets (higher than any the store gave before).
    void bindNextId(SQLite::Statement& insert, int index, Table table);
    // Remembers the id an insert gave.
    long long inserted(Table table);

    // Runs `fn` as one unit: a failure leaves nothing of it, inside a transaction or not.
    template <typename Fn> void atomically(Fn&& fn);

    // A point was inserted: it counts as committed (PLT::JobEvents) with the outermost transaction, or at
    // once outside any.
    void pointInserted();

    // Transactions, by their serial number, outermost first.
    std::uint64_t begin();
    bool isOpen(std::uint64_t serial) const;
    void commit(std::uint64_t serial);
    // Never raises; false when SQLite had already rolled the transaction back.
    void rollback(std::uint64_t serial);

    // The objects the store owns, one per record.
    DbGenericResultC* result(long long id);
    DbJobAttachmentC* attachment(long long id);

    std::weak_ptr<Store> self;

private:
    void rollbackAbove(std::size_t depth);
    void rollbackFrame(std::size_t index);

    std::string m_name;
    std::string m_path;
    SQLite::Database m_db; // before the statements: destroyed after them
    std::array<std::unique_ptr<SQLite::Statement>, static_cast<std::size_t>(Sql::Count)> m_statements;
    std::array<long long, static_cast<std::size_t>(Table::Count)> m_lastIds{};
    std::vector<std::uint64_t> m_frames;
    std::vector<long long> m_framePoints; // points inserted in each open frame, beside m_frames
    std::uint64_t m_nextSerial = 1;
    std::map<long long, std::unique_ptr<DbGenericResultC>> m_results;
    std::map<long long, std::unique_ptr<DbJobAttachmentC>> m_attachments;
};

// Opening and creating job files; all raise DbErrorC. A job file appears at its name only complete: a new
// job is made in a private file beside it (".new-XXXXXX.tmp" in the jobs folder, which no listing takes
// for a job), filled there and then linked into place, which never replaces a job that another program
// put there first. Nothing removes a file that this process did not make itself.
//
// Opens the job file at `path`, which must exist; a file without a schema (an empty one) gets it, decided
// under the write lock.
std::shared_ptr<Store> openStore(const std::string& name, const std::string& path);
// A new private job file with the schema, in the folder of `path` (made when missing); its path.
std::string createPrivateJob(const std::string& name, const std::string& path);
// The private job for filling before it is put in place.
std::shared_ptr<Store> openPrivateStore(const std::string& name, const std::string& privatePath);
// Puts the private job (closed) in place at `path`: false, and nothing changed, when a job is there already.
bool publishJob(const std::string& name, const std::string& privatePath, const std::string& path);
// Removes the private job's name and side files (after publishing, the job keeps its name at `path`).
void removePrivateJob(const std::string& privatePath);
// The job at `path` on a read-only connection that reads in one transaction; works during another
// program's write and on read-only media.
std::shared_ptr<Store> openReadOnlyStore(const std::string& name, const std::string& path);

// Friend of the public classes: builds references and objects from a store and an id.
struct Access {
    template <typename Ref> static Ref make(const std::shared_ptr<Store>& store, long long id) {
        Ref ref;
        ref.m_store = store;
        ref.m_id = id;
        return ref;
    }
    static const std::weak_ptr<Store>& storeOf(const DbRefBaseC& ref) { return ref.m_store; }
    static DbApplicationRefC application(const std::shared_ptr<Store>& store, long long id,
                                         const std::wstring& name, int kind, int number,
                                         unsigned int version);
    static std::unique_ptr<DbGenericResultC> newResult(const std::shared_ptr<Store>& store, long long id);
    static std::unique_ptr<DbJobAttachmentC> newAttachment(const std::shared_ptr<Store>& store, long long id);
    static const std::weak_ptr<Store>& storeOf(const DbGenericResultC& result) { return result.m_store; }
    static const std::weak_ptr<Store>& storeOf(const DbJobAttachmentC& attachment) {
        return attachment.m_store;
    }
};

// The store of a database; DbErrorC for a null database or a closed job.
std::shared_ptr<Store> storeOf(DbDatabaseC* database);
// The store of a reference; DbErrorC for a null reference (`what` names it) or a closed job.
std::shared_ptr<Store> storeOf(const std::weak_ptr<Store>& store, long long id, const char* what);
// The store of an argument reference that must belong to `store`.
void requireSameJob(const std::shared_ptr<Store>& store, const DbRefBaseC& ref, const char* what);

[[noreturn]] void raise(int code, const std::string& text);
// DbErrorC for a record that is not there.
[[noreturn]] void raiseNotFound(const char* what, long long id);
// A failed UPDATE of one record: nothing changed means it is gone.
void requireChanged(int changes, const char* what, long long id);

// Sets (or with a null application clears) the application column of one record, entering the application
// into the job when it is not there yet.
void setApplication(Store& store, Sql update, long long id, const DbApplicationRefC& application,
                    const char* what);
// The application of an application-id column; null for NULL.
DbApplicationRefC applicationOf(const std::shared_ptr<Store>& store, SQLite::Column column);

// Sets a variant from an attribute row: type, ival, rval, tval from column `first` on.
void readVariant(SQLite::Statement& statement, int first, DbVariantC& value);

// Sets one column (parameter 2) of the record with that id (parameter 1); DbErrorC when it is gone.
template <typename Value>
void updateRecord(const std::weak_ptr<Store>& weak, long long id, const char* what, Sql update,
                  const Value& value) {
    const std::shared_ptr<Store> store = storeOf(weak, id, what);
    Use set(store->statement(update));
    set->bind(1, static_cast<std::int64_t>(id));
    set->bind(2, value);
    requireChanged(set->exec(), what, id);
}

// The date-time now (start of the configuration plus the virtual clock), not journalled.
std::int64_t now();

// Call wrapper. `counted` calls take part in fault injection.
void injectFault(const char* area, const char* call, const std::string& arguments);
DbErrorC fromSqlite(const SQLite::Exception& e);

// Runs a platform function's SQLite work, turning its failures into DbErrorC.
template <typename Fn> auto sqliteGuarded(Fn&& fn) -> decltype(fn()) {
    try {
        return fn();
    } catch (const SQLite::Exception& e) {
        throw fromSqlite(e);
    }
}

// One-shot and standing faults of PLT::DbFaults.
bool takeOpenFault();
bool takeCreateAttachmentFault();
void recordError(const char* area, const char* call, const std::string& arguments, const DbErrorC& error);

// Journal texts of call results.
std::string resultText(bool value);
std::string resultText(short value);
std::string resultText(int value);
std::string resultText(unsigned int value);
std::string resultText(long value);
std::string resultText(long long value);
std::string resultText(double value);
std::string resultText(const char* text);
std::string resultText(const StringC& text);
std::string resultText(const TPI::ObservationC& observation);
std::string resultText(const DbGenericResultC* result);
std::string resultText(const DbJobAttachmentC* attachment);
std::string resultText(const DbDatabaseC* database);
std::string resultText(const DbPointRefC& ref);
std::string resultText(const DbTechnicalPointRefC& ref);
std::string resultText(const DbApplicationRefC& ref);
std::string resultText(const DbGenericResultRefC& ref);
std::string resultText(const DbJobAttachmentRefC& ref);

template <typename ArgsFn, typename Fn>
auto call(const char* area, const char* name, bool counted, ArgsFn&& args, Fn&& fn) -> decltype(fn()) {
    using Result = decltype(fn());
    const std::string arguments = PLT::Journal::enabled() ? args() : std::string();
    if (counted) {
        injectFault(area, name, arguments);
    }
    try {
        if constexpr (std::is_void_v<Result>) {
            fn();
            PLT::Journal::record(area, name, arguments);
        } else {
            Result result = fn();
            if (PLT::Journal::enabled()) {
                PLT::Journal::record(area, name, arguments, resultText(result));
            }
            return result;
        }
    } catch (const DbErrorC& e) {
        recordError(area, name, arguments, e);
        throw;
    } catch (const SQLite::Exception& e) {
        const DbErrorC error = fromSqlite(e);
        recordError(area, name, arguments, error);
        throw error;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        const DbErrorC error(SQLITE_ERROR, e.what());
        recordError(area, name, arguments, error);
        throw error;
    }
}

// An ODM call that works on a database.
template <typename ArgsFn, typename Fn> auto odm(const char* name, ArgsFn&& args, Fn&& fn) -> decltype(fn()) {
    return call("ODM", name, true, std::forward<ArgsFn>(args), std::forward<Fn>(fn));
}
// An ODM call that never fails by injection (checks, steps, construction of query parts).
template <typename ArgsFn, typename Fn>
auto odmQuiet(const char* name, ArgsFn&& args, Fn&& fn) -> decltype(fn()) {
    return call("ODM", name, false, std::forward<ArgsFn>(args), std::forward<Fn>(fn));
}
inline auto noArgs() {
    return [] { return std::string(); };
}

template <typename Fn> void Store::atomically(Fn&& fn) {
    m_db.exec("SAVEPOINT odm_call");
    try {
        fn();
    } catch (...) {
        try {
            m_db.exec("ROLLBACK TO odm_call");
            m_db.exec("RELEASE odm_call");
        } catch (const SQLite::Exception&) {
            // SQLite rolled the whole transaction back already; nothing of the unit is left either way.
        }
        throw;
    }
    m_db.exec("RELEASE odm_call");
}

} // namespace ODM::detail
