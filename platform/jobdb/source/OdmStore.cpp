/*
 * Owns the SQLite side of a job: statement texts, schema, opening and creating files, nested
 * transactions and the error helpers of the other classes. A new job is built under a private
 * name, can be filled through openPrivateStore, is linked to its real name by publishJob and loses
 * its private name through removePrivateJob. An open Store holds the connection, its prepared
 * statements, the last id of each table, and the result and attachment objects it hands out. Its
 * transactions form a stack, a real one at the bottom and savepoints above, with the points
 * created in each counted until the outermost commit announces them.
 */
#include "OdmStore.h"

#include "HalUnicode.h"
#include "PltClock.h"
#include "PltConfig.h"
#include "PltJobEvents.h"
#include "PltTrace.h"

#include <sqlite3.h>

#include <SQLiteCpp/Transaction.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ODM::detail {
namespace {

// How long SQLite waits for a lock before it gives up, in milliseconds; after half a second an
// open reports the job as locked.
constexpr int kBusyTimeoutMs = 500;
// In bytes: 4194304, or 4 MiB.
constexpr long long kWalSizeLimit = 4 * 1024 * 1024;
// Written to new jobs and compared when a job is opened, so a changed text would shut out the jobs
// that exist.
constexpr const char* kFormat = "orx-job";
// Versions from 1 up to this one are accepted, and a higher one is refused. Raise it only when
// programs that know the present version can no longer read the file.
constexpr int kVersion = 1;

// Every statement may run on a file that has the schema already, so creating it twice changes nothing.
// Text is UTF-8; the double of an attribute (rval) has no column type, so SQLite keeps it as stored
// (a REAL column would turn -0.0 into 0); the ids of points, technical points, applications, results and
// attachments grow in creation order.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS applications(
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind INTEGER NOT NULL, number INTEGER NOT NULL,
    version INTEGER NOT NULL, UNIQUE(name, kind, number, version));
CREATE TABLE IF NOT EXISTS points(id INTEGER PRIMARY KEY, name TEXT, created_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS points_name ON points(name);
CREATE TABLE IF NOT EXISTS technical_points(
    id INTEGER PRIMARY KEY, point_id INTEGER REFERENCES points(id), class_code INTEGER NOT NULL,
    time_ms INTEGER NOT NULL, value0 INTEGER NOT NULL, value1 INTEGER NOT NULL,
    app_id INTEGER REFERENCES applications(id));
CREATE INDEX IF NOT EXISTS technical_points_point ON technical_points(point_id);
CREATE TABLE IF NOT EXISTS observations(
    tp_id INTEGER PRIMARY KEY REFERENCES technical_points(id), header TEXT NOT NULL, kind TEXT NOT NULL,
    format TEXT NOT NULL, has_coordinate INTEGER NOT NULL, east REAL NOT NULL, north REAL NOT NULL,
    height REAL NOT NULL, class INTEGER NOT NULL, subclass INTEGER NOT NULL, source INTEGER NOT NULL,
    flag INTEGER NOT NULL, quality_json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS attachments(id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS attachments_name ON attachments(name);
CREATE TABLE IF NOT EXISTS generic_results(
    id INTEGER PRIMARY KEY, type_name TEXT NOT NULL, tp_id INTEGER REFERENCES technical_points(id),
    attachment_id INTEGER REFERENCES attachments(id), name TEXT, app_id INTEGER REFERENCES applications(id),
    time_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS generic_results_type ON generic_results(type_name);
CREATE INDEX IF NOT EXISTS generic_results_app ON generic_results(app_id, type_name);
CREATE INDEX IF NOT EXISTS generic_results_tp ON generic_results(tp_id);
CREATE UNIQUE INDEX IF NOT EXISTS generic_results_attachment ON generic_results(attachment_id, name)
    WHERE attachment_id IS NOT NULL;
CREATE TABLE IF NOT EXISTS attributes(
    result_id INTEGER NOT NULL REFERENCES generic_results(id), key TEXT NOT NULL, type INTEGER NOT NULL,
    ival INTEGER, rval, tval TEXT, PRIMARY KEY(result_id, key)) WITHOUT ROWID;
)sql";

// The id expression of an insert: the store's next id, or past the largest in the table when another
// connection added records.
#define ODM_NEXT_ID(table) "max(?1, (SELECT coalesce(max(id), 0) FROM " table ") + 1)"

// Parameter numbers and column order are a contract with the callers, which bind and read by
// position; change a list here only together with its readers. Updates take the record id as ?1
// and the new value as ?2. Values are bound and not written into the text, so each statement is
// prepared once per store.
const char* sqlText(Sql id) {
    switch (id) {
        case Sql::Begin:
            return "BEGIN IMMEDIATE";
        case Sql::Commit:
            return "COMMIT";
        case Sql::Rollback:
            return "ROLLBACK";
        // The larger of two ids is used. With 8 bound and 10 the largest in the table, the point
        // gets 11. With 8 bound and only 5 left after a rollback of 6 and 7, it gets 8, so ids
        // handed out before the rollback are not given to other records.
        case Sql::InsertPoint:
            return "INSERT INTO points(id, name, created_ms) VALUES(" ODM_NEXT_ID("points") ", NULL, ?2)";
        case Sql::SetPointName:
            return "UPDATE points SET name = ?2 WHERE id = ?1";
        case Sql::GetPointName:
            return "SELECT name FROM points WHERE id = ?1";
        case Sql::PointExists:
            return "SELECT 1 FROM points WHERE id = ?1";
        // The join drops technical points without an observation, and the flag drops observations
        // without a coordinate. Ids grow in creation order, so the highest one left is the newest.
        case Sql::PointCoordinate:
            return "SELECT o.header, o.kind, o.format, o.has_coordinate, o.east, o.north, o.height, o.class, "
                   "o.subclass, o.source, o.flag, o.quality_json, t.time_ms FROM technical_points t "
                   "JOIN observations o ON o.tp_id = t.id WHERE t.point_id = ?1 AND o.has_coordinate = 1 "
                   "ORDER BY t.id DESC LIMIT 1";
        case Sql::PointNewestTechnicalPoint:
            return "SELECT max(id) FROM technical_points WHERE point_id = ?1";
        case Sql::AllPoints:
            return "SELECT id FROM points ORDER BY id";
        // A NULL name does not match IN, so unnamed points stay out.
        case Sql::PointsByNames:
            return "SELECT id FROM points WHERE name IN (SELECT value FROM json_each(?1)) ORDER BY id";
        case Sql::InsertTechnicalPoint:
            return "INSERT INTO technical_points(id, point_id, class_code, time_ms, value0, value1, app_id) "
                   "VALUES(" ODM_NEXT_ID("technical_points") ", NULL, 0, 0, 0, 0, NULL)";
        case Sql::SetTechnicalPointClass:
            return "UPDATE technical_points SET class_code = ?2 WHERE id = ?1";
        case Sql::SetTechnicalPointTime:
            return "UPDATE technical_points SET time_ms = ?2 WHERE id = ?1";
        case Sql::SetTechnicalPointValue0:
            return "UPDATE technical_points SET value0 = ?2 WHERE id = ?1";
        case Sql::SetTechnicalPointValue1:
            return "UPDATE technical_points SET value1 = ?2 WHERE id = ?1";
        case Sql::SetTechnicalPointApplication:
            return "UPDATE technical_points SET app_id = ?2 WHERE id = ?1";
        case Sql::SetTechnicalPointPoint:
            return "UPDATE technical_points SET point_id = ?2 WHERE id = ?1";
        case Sql::GetTechnicalPoint:
            return "SELECT point_id, class_code, time_ms, value0, value1, app_id FROM technical_points "
                   "WHERE id = ?1";
        case Sql::StoreObservation:
            return "INSERT OR REPLACE INTO observations(tp_id, header, kind, format, has_coordinate, east, "
                   "north, height, class, subclass, source, flag, quality_json) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";
        case Sql::GetObservation:
            return "SELECT header, kind, format, has_coordinate, east, north, height, class, subclass, "
                   "source, "
                   "flag, quality_json FROM observations WHERE tp_id = ?1";
        // The update on conflict sets the name to what it already is. It is there for RETURNING,
        // which gives a row only for what was inserted or updated; with DO NOTHING an application
        // already present would give no id.
        case Sql::UpsertApplication:
            return "INSERT INTO applications(id, name, kind, number, version) "
                   "VALUES(" ODM_NEXT_ID("applications") ", ?2, ?3, ?4, ?5) "
                                                         "ON CONFLICT(name, kind, number, version) DO UPDATE "
                                                         "SET name = excluded.name RETURNING id";
        case Sql::GetApplication:
            return "SELECT name, kind, number, version FROM applications WHERE id = ?1";
        case Sql::ApplicationsByNumber:
            return "SELECT id, name, kind, number, version FROM applications WHERE number = ?1 ORDER BY id";
        case Sql::ApplicationHasResults:
            return "SELECT EXISTS(SELECT 1 FROM generic_results WHERE app_id = ?1)";
        case Sql::ResultsOfApplicationByType:
            return "SELECT id FROM generic_results WHERE app_id = ?1 AND type_name = ?2 ORDER BY id";
        case Sql::InsertResult:
            return "INSERT INTO generic_results(id, type_name, tp_id, attachment_id, name, app_id, time_ms) "
                   "VALUES(" ODM_NEXT_ID("generic_results") ", '', NULL, NULL, NULL, NULL, 0)";
        // The one text ?2 becomes both type and name. The unique index on attachment and name
        // makes a second result of the same name under one attachment fail.
        case Sql::InsertAttachmentResult:
            return "INSERT INTO generic_results(id, type_name, tp_id, attachment_id, name, app_id, time_ms) "
                   "VALUES(" ODM_NEXT_ID("generic_results") ", ?2, NULL, ?3, ?2, NULL, ?4)";
        case Sql::SetResultTechnicalPoint:
            return "UPDATE generic_results SET tp_id = ?2 WHERE id = ?1";
        case Sql::SetResultType:
            return "UPDATE generic_results SET type_name = ?2 WHERE id = ?1";
        case Sql::SetResultApplication:
            return "UPDATE generic_results SET app_id = ?2 WHERE id = ?1";
        case Sql::SetResultTime:
            return "UPDATE generic_results SET time_ms = ?2 WHERE id = ?1";
        case Sql::GetResult:
            return "SELECT type_name, tp_id, attachment_id, name, app_id, time_ms FROM generic_results "
                   "WHERE id = ?1";
        // All value columns are overwritten together, so an attribute that changes its type keeps
        // no value of the old one.
        case Sql::WriteAttribute:
            return "INSERT INTO attributes(result_id, key, type, ival, rval, tval) VALUES(?1, ?2, ?3, ?4, "
                   "?5, ?6) "
                   "ON CONFLICT(result_id, key) DO UPDATE SET type = excluded.type, ival = excluded.ival, "
                   "rval = excluded.rval, tval = excluded.tval";
        // The left join separates two cases: no row means that the result is gone, while a row
        // with a NULL type means that the result exists without this attribute.
        case Sql::ReadAttribute:
            return "SELECT a.type, a.ival, a.rval, a.tval FROM generic_results r LEFT JOIN attributes a "
                   "ON a.result_id = r.id AND a.key = ?2 WHERE r.id = ?1";
        case Sql::AttachmentResultByName:
            return "SELECT id FROM generic_results WHERE attachment_id = ?1 AND name = ?2";
        case Sql::InsertAttachment:
            return "INSERT INTO attachments(id, name, kind) VALUES(" ODM_NEXT_ID("attachments") ", '', 0)";
        case Sql::SetAttachmentName:
            return "UPDATE attachments SET name = ?2 WHERE id = ?1";
        case Sql::SetAttachmentKind:
            return "UPDATE attachments SET kind = ?2 WHERE id = ?1";
        case Sql::GetAttachment:
            return "SELECT name, kind FROM attachments WHERE id = ?1";
        case Sql::AttachmentsByName:
            return "SELECT id FROM attachments WHERE name = ?1 ORDER BY id";
        // Not a statement. Listing it in place of a default lets the compiler warn when a new Sql
        // value has no text.
        case Sql::Count:
            break;
    }
    return "";
}

#undef ODM_NEXT_ID

// A path as the path part of an SQLite file URI.
std::string uriPath(const std::string& path) {
    // In a URI '?' starts the parameters, '#' the fragment and '%' an escape, so these are escaped
    // along with spaces and control characters: "/a b#1" becomes "/a%20b%231". Slashes stay, as
    // they separate the folders.
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // A UTF-8 byte of 0x80 or more is negative where char is signed. It would then pass for a
        // control character and give a negative index into the digits.
        const auto u = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || u < 0x21 || u == 0x7F) {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// The low byte of an extended code is the primary one: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF
// is 5, SQLITE_BUSY. Without the mask such variants would be reported as some other failure.
bool isLockCode(int code) {
    return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED;
}

// Sorts a failed open into the two cases a caller can act on, a file that is no database and a job
// in use elsewhere. Other failures keep their SQLite code.
[[noreturn]] void raiseOpen(const std::string& name, const SQLite::Exception& e) {
    const int code = e.getExtendedErrorCode();
    if ((code & 0xFF) == SQLITE_NOTADB) {
        raise(DB_ERROR_NOT_A_JOB, "job \"" + name + "\" is not a job database: " + e.what());
    }
    if (isLockCode(code)) {
        raise(DB_ERROR_LOCKED, "job \"" + name + "\" is locked by another program: " + e.what());
    }
    raise(code, "cannot open job \"" + name + "\": " + e.what());
}

// Both callers run this inside a transaction, so a file ends up with the whole schema and its meta
// rows or with none of it. INSERT OR IGNORE leaves meta rows that exist as they are.
void createSchema(SQLite::Database& db) {
    db.exec(kSchema);
    SQLite::Statement meta(db, "INSERT OR IGNORE INTO meta(key, value) VALUES(?1, ?2)");
    const std::pair<const char*, std::string> rows[] = {
        {"format", kFormat}, {"version", std::to_string(kVersion)}, {"created_ms", std::to_string(now())}};
    for (const auto& [key, value] : rows) {
        meta.bind(1, key);
        meta.bind(2, value);
        meta.exec();
        // A statement that has run must be reset before its parameters can be bound again.
        meta.reset();
    }
}

// A job database has a meta table naming the format and a version this program reads.
void checkFormat(SQLite::Database& db, const std::string& name) {
    // Asked first, because reading from a missing table would fail with a general SQLite error
    // instead of the answer that this is no job.
    if (!db.tableExists("meta")) {
        raise(DB_ERROR_NOT_A_JOB, "job \"" + name + "\" is an SQLite file but not a job database");
    }
    SQLite::Statement read(db, "SELECT value FROM meta WHERE key = ?1");
    read.bind(1, "format");
    const bool hasFormat = read.executeStep() && read.getColumn(0).getString() == kFormat;
    // The text was compared above while the row was still there; the reset then frees the
    // statement for the second key.
    read.reset();
    read.bind(1, "version");
    // The version is stored as text and converted here. A missing or non-numeric value gives 0,
    // which the check below refuses.
    const int version = read.executeStep() ? read.getColumn(0).getInt() : 0;
    if (!hasFormat || version < 1) {
        raise(DB_ERROR_NOT_A_JOB, "job \"" + name + "\" is an SQLite file but not a job database");
    }
    // Comes after the format check, so only a real job is called newer: with kVersion 1, a job of
    // version 2 is refused here.
    if (version > kVersion) {
        raise(DB_ERROR_NOT_A_JOB,
              "job \"" + name + "\" was written by a newer program (format " + std::to_string(version) + ")");
    }
}

// The journal modes of SQLite leave these files beside a database.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// lstat does not follow a symbolic link, so a link whose target is missing still counts as
// present. The kind of entry is not looked at.
bool isFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Removes a private new job and its side files: only ever a file this process made itself.
void removePrivateFiles(const std::string& path) {
    ::unlink(path.c_str());
    // Side files need not exist; an unlink that fails for that reason is ignored.
    for (const char* suffix : kSideFiles) {
        ::unlink((path + suffix).c_str());
    }
}

[[noreturn]] void raiseErrno(const std::string& name, const std::string& what, int error) {
    raise(SQLITE_CANTOPEN, "cannot create job \"" + name + "\": " + what + ": " + std::strerror(error));
}

// Makes the rename or link of a file in `folder` durable; a failure is traced only, the job is in place.
void syncFolder(const std::string& folder) {
    // The new name is an entry of the folder, and syncing the job file alone does not make that
    // entry durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) {
        PLT::Trace::write("ODM_Store", __LINE__, 2, "ODM: syncing the folder %s failed: %s\n", folder.c_str(),
                          std::strerror(errno));
    }
    if (dir >= 0) {
        ::close(dir);
    }
}

std::string folderOf(const std::string& path) {
    // "/jobs/a.job" gives "/jobs"; a bare "a.job" gives ".", the current folder.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The settings of every connection to a job.
void configure(SQLite::Database& db) {
    // SQLite keeps this setting per connection and ignores a change inside a transaction, so
    // configure runs before the first BEGIN.
    db.exec("PRAGMA foreign_keys = ON");
    // A checkpoint truncates the WAL back to this size, so a long or failed transaction leaves no
    // large WAL file behind.
    db.exec("PRAGMA journal_size_limit = " + std::to_string(kWalSizeLimit));
}

} // namespace

Store::Store(std::string name, std::string path, SQLite::Database database)
    : m_name(std::move(name)), m_path(std::move(path)), m_db(std::move(database)) {}

Store::~Store() {
    // Closing the connection rolls back whatever is still open; the statements go first.
    for (auto& statement : m_statements) {
        // SQLite does not close a connection that still has prepared statements, so they are
        // finalized here, while m_db exists.
        statement.reset();
    }
}

// There is one statement object per Sql value, shared by all callers. Code that is stepping
// through a statement must not start anything that uses the same Sql value, or its rows and
// bindings are disturbed.
SQLite::Statement& Store::statement(Sql id) {
    std::unique_ptr<SQLite::Statement>& slot = m_statements[static_cast<std::size_t>(id)];
    if (!slot) {
        // Prepared at first use, when the schema is sure to exist, because SQLite needs the tables
        // to compile the text. If this throws, the slot stays empty and the next call tries again.
        slot = std::make_unique<SQLite::Statement>(m_db, sqlText(id));
    }
    return *slot;
}

// Only a proposal, which the statement raises when the table holds larger ids. In a freshly opened
// store the last id is 0, so 1 is bound; if the largest id in the table is 10, the record gets 11.
void Store::bindNextId(SQLite::Statement& insert, int index, Table table) {
    insert.bind(index, static_cast<std::int64_t>(m_lastIds[static_cast<std::size_t>(table)] + 1));
}

// Call it right after the insert, on the same connection. The remembered id only grows, which is
// what keeps rolled-back ids from being used again while the store is open.
long long Store::inserted(Table table) {
    const long long id = m_db.getLastInsertRowid();
    long long& last = m_lastIds[static_cast<std::size_t>(table)];
    last = std::max(last, id);
    return id;
}

// Without an open transaction the insert is committed already and is announced at once. Inside one
// it only counts for the innermost frame, because it may still be rolled back.
void Store::pointInserted() {
    if (m_framePoints.empty()) {
        PLT::JobEvents::pointsCommitted(m_name, 1);
    } else {
        ++m_framePoints.back();
    }
}

// Only one real transaction can be open on a connection, so the first frame begins it and later
// ones become savepoints inside it. BEGIN IMMEDIATE takes the write lock now, so a conflict with
// another program shows here and not at the first write.
std::uint64_t Store::begin() {
    // Serials are not reused, even after a failed begin. A stale one therefore cannot match a
    // newer frame, and each savepoint has its own name.
    const std::uint64_t serial = m_nextSerial++;
    if (m_frames.empty()) {
        Use begin(statement(Sql::Begin));
        begin->exec();
    } else {
        m_db.exec("SAVEPOINT odm_tx_" + std::to_string(serial));
    }
    // Recorded only after SQLite has accepted the start, so a begin that throws leaves no frame.
    // Both vectors change together and keep the same length.
    m_frames.push_back(serial);
    m_framePoints.push_back(0);
    return serial;
}

// Also false for a frame that ended because one below it was rolled back or committed.
bool Store::isOpen(std::uint64_t serial) const {
    return std::find(m_frames.begin(), m_frames.end(), serial) != m_frames.end();
}

// The serial must belong to an open frame; isOpen tells. Committing a savepoint makes nothing
// durable yet, since it joins the frame below and still falls with it.
void Store::commit(std::uint64_t serial) {
    const auto it = std::find(m_frames.begin(), m_frames.end(), serial);
    const std::size_t index = static_cast<std::size_t>(it - m_frames.begin());
    // Inner frames that were left open are undone, not committed with this one. With frames 4, 5
    // and 6 open, committing 5 rolls back 6, releases 5 and leaves 4 open.
    rollbackAbove(index + 1);
    if (index == 0) {
        Use commit(statement(Sql::Commit));
        commit->exec();
    } else {
        m_db.exec("RELEASE odm_tx_" + std::to_string(serial));
    }
    // The frame is dropped only after the SQL has succeeded. When COMMIT throws, for example
    // because the database is busy, the frame is still there and can be rolled back.
    m_frames.pop_back();
    const long long points = m_framePoints.back();
    m_framePoints.pop_back();
    // Points are announced only when the outermost frame has been committed. With 2 points counted
    // in the outer frame and 3 in the inner one, the inner commit makes the outer count 5, and the
    // outer commit reports 5.
    if (m_framePoints.empty()) {
        PLT::JobEvents::pointsCommitted(m_name, points);
    } else {
        m_framePoints.back() += points; // durable with the frame a savepoint was released into
    }
}

void Store::rollback(std::uint64_t serial) {
    const auto it = std::find(m_frames.begin(), m_frames.end(), serial);
    // An unknown serial is no error: the frame may have ended already with an outer one, or with
    // the whole transaction.
    if (it == m_frames.end()) {
        return;
    }
    const std::size_t index = static_cast<std::size_t>(it - m_frames.begin());
    rollbackAbove(index + 1);
    rollbackFrame(index);
}

// Works from the innermost frame outward and leaves exactly `depth` frames; it does nothing when
// there are no more than that.
void Store::rollbackAbove(std::size_t depth) {
    while (m_frames.size() > depth) {
        rollbackFrame(m_frames.size() - 1);
    }
}

void Store::rollbackFrame(std::size_t index) {
    const std::uint64_t serial = m_frames[index];
    // The frame goes before the SQL runs, so even a failing rollback leaves no frame that seems
    // open. Its count goes with it, and its points are not announced.
    m_frames.resize(index);
    m_framePoints.resize(index);
    // After some errors SQLite has already rolled the whole transaction back.
    if (sqlite3_get_autocommit(m_db.getHandle())) {
        // Autocommit mode means that no transaction is open, so the savepoints of the outer frames
        // are gone too and all frames are dropped.
        m_frames.clear();
        m_framePoints.clear();
        return;
    }
    // A failure is traced and not thrown, so rollbackAbove can go on with the frames below.
    try {
        if (index == 0) {
            Use rollback(statement(Sql::Rollback));
            rollback->exec();
        } else {
            const std::string name = "odm_tx_" + std::to_string(serial);
            // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE then removes
            // it, so SQLite's stack matches m_frames again.
            m_db.exec("ROLLBACK TO " + name);
            m_db.exec("RELEASE " + name);
        }
    } catch (const SQLite::Exception& e) {
        PLT::Trace::write("ODM_Store", __LINE__, 2, "ODM: rollback in job \"%s\" failed: %s\n",
                          m_name.c_str(), e.what());
    }
}

// One object per id, made on first request and owned by the store, so pointers given out earlier
// stay valid while the store lives. The row is not looked up, and an id without a record also gets
// an object.
DbGenericResultC* Store::result(long long id) {
    std::unique_ptr<DbGenericResultC>& slot = m_results[id];
    if (!slot) {
        slot = Access::newResult(self.lock(), id);
    }
    return slot.get();
}

// Works like result(), with a map of its own because result 3 and attachment 3 are different
// records.
DbJobAttachmentC* Store::attachment(long long id) {
    std::unique_ptr<DbJobAttachmentC>& slot = m_attachments[id];
    if (!slot) {
        slot = Access::newAttachment(self.lock(), id);
    }
    return slot.get();
}

std::shared_ptr<Store> openStore(const std::string& name, const std::string& path) {
    try {
        // Never OPEN_CREATE: a job file appears at its name only complete (createPrivateJob, publishJob).
        SQLite::Database db(path, SQLite::OPEN_READWRITE, kBusyTimeoutMs);
        // Comes before the transaction, inside which the foreign key setting would have no effect.
        configure(db);
        // Under the write lock: it shows at open whether another program holds the job, and whether the
        // file still needs its schema (an empty file) is decided and settled while no one else writes.
        db.exec("BEGIN IMMEDIATE");
        try {
            // A file without any table, index or other schema entry is taken as a new job and gets
            // the schema. Anything else must prove to be a job and is not added to, so a foreign
            // database stays unchanged.
            if (db.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0) {
                createSchema(db);
            } else {
                checkFormat(db, name);
            }
            db.exec("COMMIT");
        } catch (...) {
            // tryExec does not throw, so a failing rollback cannot replace the error that is
            // passed on.
            db.tryExec("ROLLBACK");
            throw;
        }
        const std::string mode = db.execAndGet("PRAGMA journal_mode = WAL").getString();
        if (mode != "wal") {
            PLT::Trace::write("ODM_Store", __LINE__, 2, "ODM: job \"%s\" keeps journal mode %s\n",
                              name.c_str(), mode.c_str());
        }
        // In WAL mode this syncs at checkpoints and not at each commit: a power failure may lose
        // the latest commits but leaves the database consistent.
        db.exec("PRAGMA synchronous = NORMAL");
        auto store = std::make_shared<Store>(name, path, std::move(db));
        // The constructor could not do this, since no shared_ptr owned the store yet. result() and
        // attachment() lock this pointer to pass the store on.
        store->self = store;
        return store;
    } catch (const SQLite::Exception& e) {
        // Looked at only after a failure, to tell a missing job from one that exists and cannot be
        // opened.
        if (!isFile(path)) {
            raise(DB_ERROR_NO_JOB, "no job \"" + name + "\" (" + path + ")");
        }
        raiseOpen(name, e);
    }
}

// Returns the path of a finished but still private job. The caller then publishes it with
// publishJob and drops the private name with removePrivateJob; on a failure while the database is
// being set up, the files are removed here.
std::string createPrivateJob(const std::string& name, const std::string& path) {
    const std::string folder = folderOf(path);
    std::error_code error;
    // A folder that exists is no error; missing parent folders are made as well.
    std::filesystem::create_directories(folder, error);
    if (error) {
        raise(SQLITE_CANTOPEN,
              "cannot create job \"" + name + "\": the folder " + folder + ": " + error.message());
    }
    // A fixed-length name that no job has: its extension is not ".job".
    std::string privatePath = folder + "/.new-XXXXXX.tmp";
    // The 4 is the length of ".tmp", which stays behind the six characters that are replaced in
    // the string itself. The file is made in the job's own folder because publishJob uses a hard
    // link, which cannot cross file systems.
    const int fd = ::mkstemps(&privatePath[0], 4);
    if (fd < 0) {
        raiseErrno(name, "a new file in " + folder, errno);
    }
    // The permissions SQLite gives a job it creates (and its side files take), not mkstemp's owner-only.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::fchmod(fd, 0644 & ~mask);
    ::close(fd);
    try {
        // The file is still empty, and SQLite takes a file of length zero as an empty database, so
        // OPEN_CREATE is not needed.
        SQLite::Database db(privatePath, SQLite::OPEN_READWRITE, kBusyTimeoutMs);
        configure(db);
        // A rollback journal while the job is private: every commit is in the file itself once it returns.
        db.exec("PRAGMA journal_mode = DELETE");
        db.exec("PRAGMA synchronous = FULL");
        // Rolls back when it is destroyed without a commit, so an exception from createSchema
        // leaves no half-made schema.
        SQLite::Transaction transaction(db);
        createSchema(db);
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        // The connection was closed when the exception left the block above, so SQLite no longer
        // uses the files removed here.
        removePrivateFiles(privatePath);
        raise(e.getExtendedErrorCode(), "cannot create job \"" + name + "\": " + e.what());
    }
    return privatePath;
}

// Lets a job be filled before anyone can see it. The store carries the final name but the private
// path, and must be closed before publishJob, which needs the file to itself to change the journal
// mode. On failure the private file stays for removePrivateJob.
std::shared_ptr<Store> openPrivateStore(const std::string& name, const std::string& privatePath) {
    try {
        SQLite::Database db(privatePath, SQLite::OPEN_READWRITE, kBusyTimeoutMs);
        configure(db);
        db.exec("PRAGMA journal_mode = DELETE");
        db.exec("PRAGMA synchronous = FULL");
        auto store = std::make_shared<Store>(name, privatePath, std::move(db));
        store->self = store;
        return store;
    } catch (const SQLite::Exception& e) {
        raise(e.getExtendedErrorCode(), "cannot create job \"" + name + "\": " + e.what());
    }
}

// True when the job now stands at `path`, false when that name was taken; other failures raise an
// error. The private name remains in each case and is left to removePrivateJob. After a success
// that removes only the second name of the same file, and the job stays.
bool publishJob(const std::string& name, const std::string& privatePath, const std::string& path) {
    try {
        // The job's journal mode, set while no one else has the file open; closing the connection leaves
        // no WAL behind.
        SQLite::Database db(privatePath, SQLite::OPEN_READWRITE, kBusyTimeoutMs);
        const std::string mode = db.execAndGet("PRAGMA journal_mode = WAL").getString();
        if (mode != "wal") {
            PLT::Trace::write("ODM_Store", __LINE__, 2, "ODM: job \"%s\" keeps journal mode %s\n",
                              name.c_str(), mode.c_str());
        }
    } catch (const SQLite::Exception& e) {
        raise(e.getExtendedErrorCode(), "cannot create job \"" + name + "\": " + e.what());
    }
    for (const char* suffix : kSideFiles) {
        struct stat info {};
        // Only the main file gets the new name. A side file with content could hold commits that
        // the published job would then lack; an empty one holds nothing and may stay.
        if (::stat((privatePath + suffix).c_str(), &info) == 0 && info.st_size > 0) {
            // suffix + 1 skips the dash, so "-wal" appears as "wal" in the message.
            raise(SQLITE_IOERR, "cannot create job \"" + name + "\": its " + std::string(suffix + 1) +
                                    " file was not folded into it");
        }
    }
    // link never replaces: when another program put a job of this name in place first, that one stays.
    if (::link(privatePath.c_str(), path.c_str()) != 0) {
        // Saved at once, because building the message below may change errno.
        const int error = errno;
        if (error == EEXIST) {
            return false;
        }
        raiseErrno(name, "putting it in place as " + path, error);
    }
    // Only after the link, as the sync is there to make the new entry last.
    syncFolder(folderOf(path));
    return true;
}

void removePrivateJob(const std::string& privatePath) {
    removePrivateFiles(privatePath);
}

// Tries a normal read-only connection first and an immutable one only when SQLite could not set up
// its files. The reader does not change the job, and does not see commits made after its first
// read.
std::shared_ptr<Store> openReadOnlyStore(const std::string& name, const std::string& path) {
    const auto open = [&](const std::string& file, int flags) {
        SQLite::Database db(file, flags, kBusyTimeoutMs);
        // One read transaction for the life of the connection: every read sees the job as committed at
        // the first one, also while another program writes.
        db.exec("BEGIN");
        // BEGIN alone does not start reading; the reads in this check fix the state that the store
        // will see from then on.
        checkFormat(db, name);
        // Takes the plain path and not `file`, which is a URI in the second attempt.
        auto store = std::make_shared<Store>(name, path, std::move(db));
        store->self = store;
        return store;
    };
    try {
        return open(path, SQLite::OPEN_READONLY);
    } catch (const SQLite::Exception& e) {
        // On read-only media SQLite cannot make the WAL index beside a WAL job; with no WAL there, nothing
        // but the file itself holds the job, which can then be read as unchanging.
        struct stat wal {};
        // An empty WAL file holds no commits, so only one with content counts as pending.
        const bool walPending = ::stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0;
        if (!isFile(path)) {
            raise(DB_ERROR_NO_JOB, "no job \"" + name + "\" (" + path + ")");
        }
        // With a pending WAL the main file alone would show an outdated job, so the error stands.
        // It also stands for other causes such as a lock or a damaged file, which the second
        // attempt would not cure.
        if (walPending || (e.getErrorCode() != SQLITE_CANTOPEN && e.getErrorCode() != SQLITE_READONLY)) {
            raiseOpen(name, e);
        }
    }
    try {
        // immutable=1 makes SQLite skip locks and checks for changes, so the file must not change
        // while it is open. It is understood only in a URI, hence OPEN_URI and the escaped path.
        return open("file:" + uriPath(path) + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    } catch (const SQLite::Exception& e) {
        raiseOpen(name, e);
    }
}

// The result has both the fields, which the getters answer from, and the store and id, which
// HasResults and the result query need.
DbApplicationRefC Access::application(const std::shared_ptr<Store>& store, long long id,
                                      const std::wstring& name, int kind, int number, unsigned int version) {
    // Built field by field: only the application's own constructor call is journalled.
    DbApplicationRefC ref;
    ref.m_set = true;
    ref.m_name = name;
    ref.m_kind = kind;
    ref.m_number = number;
    ref.m_version = version;
    ref.m_store = store;
    ref.m_id = id;
    return ref;
}

// Uses new and not make_unique, so the constructor is called from Access itself and need not be
// open to everyone.
std::unique_ptr<DbGenericResultC> Access::newResult(const std::shared_ptr<Store>& store, long long id) {
    return std::unique_ptr<DbGenericResultC>(new DbGenericResultC(store, id));
}

std::unique_ptr<DbJobAttachmentC> Access::newAttachment(const std::shared_ptr<Store>& store, long long id) {
    return std::unique_ptr<DbJobAttachmentC>(new DbJobAttachmentC(store, id));
}

// The code is either one of the DB_ERROR values or a code from SQLite, so callers may meet both.
void raise(int code, const std::string& text) {
    throw DbErrorC(code, text);
}

void raiseNotFound(const char* what, long long id) {
    raise(DB_ERROR_NOT_FOUND, std::string(what) + " " + std::to_string(id) + " no longer exists");
}

// An UPDATE counts each row it matches, even when the new value equals the old. A count of 0
// therefore means that no record has this id.
void requireChanged(int changes, const char* what, long long id) {
    if (changes == 0) {
        raiseNotFound(what, id);
    }
}

// Keeps two mistakes apart: no database object at all, and one whose job has been closed.
std::shared_ptr<Store> storeOf(DbDatabaseC* database) {
    if (!database) {
        raise(DB_ERROR_NULL_REFERENCE, "no job database");
    }
    if (!database->store()) {
        raise(DB_ERROR_CLOSED, "the job database is closed");
    }
    return database->store();
}

// The id is tested first, so a null reference is reported as null and not as belonging to a closed
// job. The returned pointer keeps the store alive for the rest of the caller's work.
std::shared_ptr<Store> storeOf(const std::weak_ptr<Store>& store, long long id, const char* what) {
    if (id == 0) {
        raise(DB_ERROR_NULL_REFERENCE, std::string("null ") + what + " reference");
    }
    std::shared_ptr<Store> locked = store.lock();
    if (!locked) {
        raise(DB_ERROR_CLOSED, std::string("the job of this ") + what + " is closed");
    }
    return locked;
}

// Compares store objects and not paths: a job opened twice counts as two jobs here. A null or
// closed reference raises its own error before the comparison.
void requireSameJob(const std::shared_ptr<Store>& store, const DbRefBaseC& ref, const char* what) {
    const std::shared_ptr<Store> other = storeOf(Access::storeOf(ref), ref.GetId(), what);
    if (other != store) {
        raise(DB_ERROR_NOT_FOUND, std::string("the ") + what + " belongs to another job");
    }
}

// The clock counts from the configured start, so the two are added: a start of 1000 and a clock at
// 250 give 1250.
std::int64_t now() {
    return PLT::Config::startDateTime() + PLT::Clock::now();
}

// Only a foreign key violation gets a meaning of its own, as it shows that a record referred to is
// missing. Other errors keep the extended code, so their exact cause is not lost.
DbErrorC fromSqlite(const SQLite::Exception& e) {
    const int code = e.getExtendedErrorCode();
    if (code == SQLITE_CONSTRAINT_FOREIGNKEY) {
        return DbErrorC(DB_ERROR_NOT_FOUND,
                        std::string("a record it refers to no longer exists (") + e.what() + ")");
    }
    return DbErrorC(code, e.what());
}

// The text is put together only while the journal is on.
void recordError(const char* area, const char* call, const std::string& arguments, const DbErrorC& error) {
    if (PLT::Journal::enabled()) {
        PLT::Journal::record(area, call, arguments,
                             "DbErrorC(" + std::to_string(error.GetCode()) + ", " +
                                 PLT::journalText(error.GetText()) + ")");
    }
}

// There is one overload for each type, so the call picks its text by the type of the value.
// Leaving out an integer type could make a call ambiguous, or have it converted to another type.
std::string resultText(bool value) {
    return PLT::journalText(value);
}
std::string resultText(short value) {
    return PLT::journalText(value);
}
std::string resultText(int value) {
    return PLT::journalText(value);
}
std::string resultText(unsigned int value) {
    return PLT::journalText(value);
}
std::string resultText(long value) {
    return PLT::journalText(value);
}
std::string resultText(long long value) {
    return PLT::journalText(value);
}
std::string resultText(double value) {
    return PLT::journalText(value);
}
// Needed beside the StringC overload: a pointer would otherwise prefer the built-in conversion to
// bool and be written as a truth value.
std::string resultText(const char* text) {
    return PLT::journalText(text);
}
std::string resultText(const StringC& text) {
    return PLT::journalText(text.StdString());
}
// Shows only class and coordinates, enough to recognise an observation; header, quality and the
// remaining columns are not journalled.
std::string resultText(const TPI::ObservationC& o) {
    return "observation(class " + PLT::journalText(o.GetClass()) + ", E " + PLT::journalText(o.GetEast()) +
           ", N " + PLT::journalText(o.GetNorth()) + ", H " + PLT::journalText(o.GetHeight()) + ")";
}
// Written in the same form as a reference to the record, so "result#3" can be followed through the
// journal whichever way it was reached.
std::string resultText(const DbGenericResultC* result) {
    return result ? "result#" + std::to_string(result->GetId()) : "null";
}
std::string resultText(const DbJobAttachmentC* attachment) {
    return attachment ? "attachment#" + std::to_string(attachment->GetId()) : "null";
}
std::string resultText(const DbDatabaseC* database) {
    return journalText(database);
}
// The reference overloads pass on to journalText, so a reference looks the same as an argument and
// as a result.
std::string resultText(const DbPointRefC& ref) {
    return journalText(ref);
}
std::string resultText(const DbTechnicalPointRefC& ref) {
    return journalText(ref);
}
std::string resultText(const DbApplicationRefC& ref) {
    return journalText(ref);
}
std::string resultText(const DbGenericResultRefC& ref) {
    return journalText(ref);
}
std::string resultText(const DbJobAttachmentRefC& ref) {
    return journalText(ref);
}

} // namespace ODM::detail
