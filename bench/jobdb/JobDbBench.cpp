// Storing the three records of a scan position's first point (position info, measurement info,
// measured point: 14 attributes in all) into the job database, against bare SQLite inserts of the same
// rows into the same schema with the same settings (WAL, synchronous NORMAL) through prepared
// statements. Two forms: all three records in one transaction (through the data library's typed
// accessors, and bare), and each record in its own transaction (through the platform's generic
// results, bare, and through JobDbAccess, whose stores commit one record each and keep the job's
// highest position number with the position info). Each benchmark stores one point and reads its
// records back from the committed file before timing.

#include "HalUnicode.h"
#include "JobDbAccess.h"
#include "OdmJobDatabase.h"
#include "PltJournal.h"
#include "PltRuntime.h"
#include "QuilletResultsDbAccessors.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Four ways of storing the same three records are timed here: typed accessors, generic results,
// JobDbAccess and plain SQLite statements. Each benchmark first sets up a Data directory, which
// starts the runtime, then opens the job "Bench", stores one point and compares what the file
// holds with the keys of scanRecords(). Only after that does the timed loop run, adding further
// points to the same job. The table drives the generic and the bare writers directly, while the
// other two pass their values as literals, so a change to the table has to be followed there.
struct Attribute {
    const char* key;
    // Carries its own type tag, which the bare writer reads to choose between the integer, real
    // and text columns.
    ODM::DbVariantC value;
};

// One row of generic_results together with its rows in attributes. The attributes may stand in any
// order, since expectedKeys() sorts them.
struct Record {
    const char* type;
    std::vector<Attribute> attributes;
};

// Builds a value of the given type: number is converted for the numeric types and for bool, where
// anything but 0 is true, and text is used only for the remaining case. Any type not listed falls
// through to text.
ODM::DbVariantC make(int type, double number, const wchar_t* text = L"") {
    ODM::DbVariantC v;
    switch (type) {
        case ODM::DbVariantC::TYPE_SHORT:
            v.SetShort(static_cast<short>(number));
            break;
        case ODM::DbVariantC::TYPE_INT:
            v.SetInt(static_cast<int>(number));
            break;
        case ODM::DbVariantC::TYPE_DOUBLE:
            v.SetDouble(number);
            break;
        case ODM::DbVariantC::TYPE_BOOL:
            v.SetBool(number != 0);
            break;
        default:
            v.SetText(StringC(text));
    }
    return v;
}

const std::vector<Record>& scanRecords() {
    using V = ODM::DbVariantC;
    // Built once and kept for the life of the program, so the timed loops only read it and the key
    // and type pointers taken from it stay valid.
    static const std::vector<Record> records = {
        {"QUIlletPosInfo",
         {{"Comment", make(V::TYPE_TEXT, 0)},
          {"PosMethod", make(V::TYPE_TEXT, 0, L"Station_Setup")},
          {"PosNumber", make(V::TYPE_INT, 12)},
          {"MeasMethod", make(V::TYPE_TEXT, 0, L"Vertical_Profile")},
          {"IsPattern", make(V::TYPE_BOOL, 0)},
          {"Surveyor", make(V::TYPE_TEXT, 0, L"Meier")}}},
        {"QUIlletMeasInfo", {{"MeasNumber", make(V::TYPE_INT, 1)}, {"Comment", make(V::TYPE_TEXT, 0)}}},
        {"QUIlletPoint_B",
         {{"Comment", make(V::TYPE_TEXT, 0)},
          {"IsSingle", make(V::TYPE_BOOL, 0)},
          {"MeasNo", make(V::TYPE_INT, 1)},
          {"PointNo", make(V::TYPE_INT, 1)},
          {"CorrType", make(V::TYPE_SHORT, 2)},
          {"CorrVal", make(V::TYPE_DOUBLE, 0)}}},
    };
    return records;
}

// A data directory of its own, removed at the end.
class Data {
public:
    // Has to run before any job database is opened, because it starts the runtime on the new
    // directory.
    Data() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string; afterwards it holds the real directory name.
        std::string pattern = (std::filesystem::temp_directory_path() / "orx-bench-XXXXXX").string();
        if (!::mkdtemp(&pattern[0])) {
            throw std::runtime_error("no temporary directory");
        }
        // The closing slash lets callers append a relative path directly, as storeBare() does with
        // "jobs/Bench.job".
        m_path = pattern + "/";
        PLT::Runtime::start({m_path, ""});
        PLT::Journal::setEnabled(false);
    }
    // Resets the runtime before deleting the directory it was started on. The error_code overload
    // keeps a failed removal from throwing out of the destructor. Benchmarks declare their Data
    // first, so it is destroyed after the other locals that use the directory.
    ~Data() {
        PLT::Runtime::reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

const ODM::DbApplicationRefC& scanApplication() {
    // The version 0x60008 is 6 * 65536 + 8 = 393224, the number BareWriter inserts into
    // applications; the two must be changed together.
    static const ODM::DbApplicationRefC application("ORXApplications", 2, 15000, 0x60008);
    return application;
}

// "type|key" of every committed attribute of the scan records in the job, in storing order; the
// records of one point hold 14 such.
std::vector<std::string> storedKeys() {
    std::vector<std::string> keys;
    // The inner join gives one row for each attribute, so a record stored without attributes shows
    // up as missing keys. Ordering by result id and then key gives the sequence expectedKeys()
    // builds.
    for (const auto& row : PLT::JobDatabases::inspect(
             "Bench",
             "SELECT r.type_name, a.key FROM generic_results r JOIN attributes a ON a.result_id = r.id "
             "WHERE r.type_name IN ('QUIlletPosInfo', 'QUIlletMeasInfo', 'QUIlletPoint_B') "
             "ORDER BY r.id, a.key")) {
        keys.push_back(row.at(0) + "|" + row.at(1));
    }
    return keys;
}

// Sorts within each record but leaves the records in table order, to match the query in
// storedKeys(). The position info therefore comes first, as Comment, IsPattern, MeasMethod,
// PosMethod, PosNumber, Surveyor, although the table lists PosMethod second.
std::vector<std::string> expectedKeys() {
    std::vector<std::string> keys;
    for (const Record& record : scanRecords()) {
        std::vector<std::string> own;
        for (const Attribute& attribute : record.attributes) {
            own.push_back(std::string(record.type) + "|" + attribute.key);
        }
        std::sort(own.begin(), own.end());
        keys.insert(keys.end(), own.begin(), own.end());
    }
    return keys;
}

// Empty when the committed file holds the records of exactly one point, with position number 12;
// else what is wrong.
std::string checkOnePointStored() {
    // Comparing whole lists also catches surplus records: a second stored point would give 28 keys
    // instead of 14. The check therefore fits only directly after the first store.
    if (storedKeys() != expectedKeys()) {
        return "the records stored do not read back with their 14 attributes";
    }
    const auto number = PLT::JobDatabases::inspect(
        "Bench", "SELECT a.ival FROM generic_results r JOIN attributes a ON a.result_id = r.id WHERE "
                 "r.type_name = 'QUIlletPosInfo' AND a.key = 'PosNumber'");
    // The size is tested first so that number[0] exists; the value comes back as text, hence the
    // comparison with "12".
    if (number.size() != 1 || number[0].at(0) != "12") {
        return "the position info does not read back with its number";
    }
    return {};
}

// Stores one point and checks its records read back, then times the stores; an error instead of
// a figure when the check fails.
template <class Store> void storeCheckedThenTimed(benchmark::State& state, const Store& store) {
    // This store must stay single and ahead of the check, since the loop below adds a point on
    // each pass and the file would then no longer match one point.
    store();
    const std::string error = checkOnePointStored();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        store();
    }
    // One item is one point of three records, so the reported rate is points per second.
    state.SetItemsProcessed(state.iterations());
}

// The three records through the typed accessors, in the open transaction.
void storeThroughAccessors(ODM::DbDatabaseC* db, const ODM::DbTechnicalPointRefC& technicalPoint) {
    // Creates a result that already has its link, type name, application and time, leaving only
    // the attributes to the accessor it is attached to. The time is the same constant the bare
    // insert uses.
    const auto create = [&](const char* type) {
        ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(db);
        result->LinkTechnicalPoint(technicalPoint);
        result->SetTypeName(type);
        result->SetApplication(scanApplication());
        result->SetTimeStamp(1583399223000);
        return result;
    };
    // The accessor starts with no result; Attach gives it the new one before the setters are
    // called. The values repeat those of the table, with the same position number 12 that the
    // check looks for.
    ORXApplicationsData::CQuilletApplResPosInfoAccessor position(nullptr);
    position.Attach(create("QUIlletPosInfo"));
    position.setComment(StringC());
    position.setPosMethod(StringC(L"Station_Setup"));
    position.setPosNumber(12);
    position.setMeasMethod(StringC(L"Vertical_Profile"));
    position.setIsPattern(false);
    position.setSurveyor(StringC(L"Meier"));
    ORXApplicationsData::CQuilletApplResMeasInfoAccessor measurement(nullptr);
    measurement.Attach(create("QUIlletMeasInfo"));
    measurement.setMeasNumber(1);
    measurement.setComment(StringC());
    ORXApplicationsData::CQuilletMeasPointResultsAccessor point(nullptr);
    point.Attach(create("QUIlletPoint_B"));
    point.setComment(StringC());
    point.setIsSingle(false);
    point.setMeasNumber(1);
    point.setPointNumber(1);
    point.setCorrType(ORXApplicationsData::TCorrection::None);
    point.setCorrVal(0.0);
}

void BM_StoreScanPointThroughAccessors(benchmark::State& state) {
    Data data;
    ODM::DbDatabaseC* db = PLT::JobDatabases::open("Bench");
    // Created once outside the store, so its cost is not timed and all points stored in this run
    // link to the same technical point.
    ODM::DbTechnicalPointRefC technicalPoint = ODM::DbTechnicalPointRefC::Create(db);
    const auto store = [&] {
        // One transaction spans all three records, so a point costs a single commit.
        ODM::DbTransactionC transaction(db);
        transaction.Begin(1, 0);
        storeThroughAccessors(db, technicalPoint);
        transaction.Commit();
        transaction.End();
    };
    storeCheckedThenTimed(state, store);
}
BENCHMARK(BM_StoreScanPointThroughAccessors)->Unit(benchmark::kMicrosecond);

void BM_StoreScanPointThroughJobDbAccess(benchmark::State& state) {
    Data data;
    // The access object below is not handed a database, so the job is named as the measurement job
    // before it is used.
    PLT::JobDatabases::setMeasurementJob("Bench");
    ODM::DbDatabaseC* db = PLT::JobDatabases::open("Bench");
    ODM::DbTechnicalPointRefC technicalPoint = ODM::DbTechnicalPointRefC::Create(db);
    ORXApplicationsData::JobDbAccess access;
    access.setApplicationInstance(scanApplication());
    const auto store = [&] {
        // The chain stops at the first store that returns false, so later records are not
        // attempted and the failure reaches the caller. The number 12 is passed with the position
        // info and again with the measurement info.
        return access.storePosInfoAttributes(
                   technicalPoint, 12, ORXApplicationsData::TPosMethod::StationSetup, StringC(),
                   ORXApplicationsData::TMeasMethod::VerticalProfile, StringC(L"Meier"), false) &&
               access.storeMeasInfoAttributes(technicalPoint, 1, 1, StringC(), 12) &&
               access.storeQuilletMeasPointAttributes(technicalPoint, 1, 1, StringC(), false,
                                                      ORXApplicationsData::TCorrection::None, 0.0);
    };
    // These stores report failure by their return value, which storeCheckedThenTimed() would drop;
    // the same steps are therefore written out here, with the result tested in the loop too.
    std::string error = store() ? checkOnePointStored() : "a store failed";
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!store()) {
            state.SkipWithError("a store failed");
            // SkipWithError only marks the run as failed, so the loop has to be left explicitly.
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreScanPointThroughJobDbAccess)->Unit(benchmark::kMicrosecond);

void BM_StoreScanPointRecordsThroughTheJobDatabase(benchmark::State& state) {
    Data data;
    ODM::DbDatabaseC* db = PLT::JobDatabases::open("Bench");
    ODM::DbTechnicalPointRefC technicalPoint = ODM::DbTechnicalPointRefC::Create(db);
    const auto store = [&] {
        for (const Record& record : scanRecords()) {
            // A new transaction for each record gives three commits for a point, against one in
            // the accessor benchmark.
            ODM::DbTransactionC transaction(db);
            transaction.Begin(1, 0);
            ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(db);
            result->LinkTechnicalPoint(technicalPoint);
            result->SetTypeName(record.type);
            result->SetApplication(scanApplication());
            result->SetTimeStamp(1583399223000);
            for (const Attribute& attribute : record.attributes) {
                result->WriteAttribute(attribute.key, attribute.value);
            }
            transaction.Commit();
            transaction.End();
        }
    };
    storeCheckedThenTimed(state, store);
}
BENCHMARK(BM_StoreScanPointRecordsThroughTheJobDatabase)->Unit(benchmark::kMicrosecond);

// Accepts the three codes that mean success: OK from calls such as prepare, DONE from a finished
// statement and ROW from one that yields a row. Anything else throws with the connection's latest
// message, which storeBare() turns into a skipped benchmark.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// The same rows into the job database's schema, written bare through prepared statements.
class BareWriter {
public:
    // Expects a file that already has the schema, as it creates no tables.
    explicit BareWriter(const std::string& path) {
        check(sqlite3_open(path.c_str(), &m_db), m_db);
        // The result insert below refers to application and technical point by the literal id 1,
        // so it relies on these two being the first rows of their tables. Foreign keys and the
        // synchronous level are settings of the connection, so they have to be set on this one.
        check(sqlite3_exec(m_db,
                           "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;"
                           "INSERT INTO applications(name, kind, number, version) VALUES('ORXApplications', "
                           "2, 15000, 393224); INSERT INTO technical_points(class_code, time_ms, value0, "
                           "value1) VALUES(0, 0, 0, 0);",
                           nullptr, nullptr, nullptr),
              m_db);
        check(sqlite3_prepare_v2(m_db,
                                 "INSERT INTO generic_results(type_name, tp_id, app_id, time_ms) VALUES(?1, "
                                 "1, 1, 1583399223000)",
                                 -1, &m_result, nullptr),
              m_db);
        check(sqlite3_prepare_v2(m_db,
                                 "INSERT INTO attributes(result_id, key, type, ival, rval, tval) VALUES(?1, "
                                 "?2, ?3, ?4, ?5, ?6)",
                                 -1, &m_attribute, nullptr),
              m_db);
        // IMMEDIATE takes the write lock at the start of the transaction instead of at the first
        // insert.
        check(sqlite3_prepare_v2(m_db, "BEGIN IMMEDIATE", -1, &m_begin, nullptr), m_db);
        check(sqlite3_prepare_v2(m_db, "COMMIT", -1, &m_commit, nullptr), m_db);
    }
    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    ~BareWriter() {
        sqlite3_finalize(m_result);
        sqlite3_finalize(m_attribute);
        sqlite3_finalize(m_begin);
        sqlite3_finalize(m_commit);
        sqlite3_close(m_db);
    }
    // The object owns the raw handles; a copy would finalize and close them a second time.
    BareWriter(const BareWriter&) = delete;
    BareWriter& operator=(const BareWriter&) = delete;

    // The three records, in one transaction or in a transaction each.
    void store(bool oneTransaction) {
        if (oneTransaction) {
            step(m_begin);
        }
        for (const Record& record : scanRecords()) {
            if (!oneTransaction) {
                step(m_begin);
            }
            sqlite3_bind_text(m_result, 1, record.type, -1, SQLITE_STATIC);
            step(m_result);
            // Must be read before the attribute inserts, which change the connection's last row
            // id.
            const sqlite3_int64 id = sqlite3_last_insert_rowid(m_db);
            for (const Attribute& a : record.attributes) {
                sqlite3_bind_int64(m_attribute, 1, id);
                sqlite3_bind_text(m_attribute, 2, a.key, -1, SQLITE_STATIC);
                sqlite3_bind_int(m_attribute, 3, a.value.GetType());
                // Bindings survive a reset, so all three value columns are cleared before one is
                // set. Without this, the text MeasMethod would keep the integer 12 bound for
                // PosNumber just before it.
                sqlite3_bind_null(m_attribute, 4);
                sqlite3_bind_null(m_attribute, 5);
                sqlite3_bind_null(m_attribute, 6);
                if (a.value.GetType() == ODM::DbVariantC::TYPE_DOUBLE) {
                    sqlite3_bind_double(m_attribute, 5, a.value.GetDouble());
                } else if (a.value.GetType() == ODM::DbVariantC::TYPE_TEXT) {
                    const std::string text = PLT::NarrowUtf8(a.value.GetText().StdString());
                    // TRANSIENT makes SQLite copy the text, because the local string is gone
                    // before the statement runs. The key and type name can be bound as STATIC
                    // since they are literals.
                    sqlite3_bind_text(m_attribute, 6, text.c_str(), -1, SQLITE_TRANSIENT);
                } else {
                    // Short, int and bool share the integer column, so PosNumber lands in ival,
                    // where the check reads it.
                    sqlite3_bind_int(m_attribute, 4, a.value.GetInt());
                }
                step(m_attribute);
            }
            if (!oneTransaction) {
                step(m_commit);
            }
        }
        if (oneTransaction) {
            step(m_commit);
        }
    }

private:
    // Runs a statement to completion and resets it for the next use. The step's code is kept and
    // tested only after the reset, so the statement is reusable even when the step failed.
    void step(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        check(rc, m_db);
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_result = nullptr;
    sqlite3_stmt* m_attribute = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
};

void storeBare(benchmark::State& state, bool oneTransaction) {
    Data data;
    // Opening the job creates the file that the bare connection then opens by path.
    PLT::JobDatabases::open("Bench");
    PLT::JobDatabases::closeAll(); // the schema is the job database's; the writing below is bare
    try {
        // The writer lives inside the try block, so its connection is closed before Data removes
        // the directory.
        BareWriter writer(data.path() + "jobs/Bench.job");
        storeCheckedThenTimed(state, [&] { writer.store(oneTransaction); });
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The bare counterpart of the accessor benchmark: one commit for the whole point.
void BM_StoreScanPointWithBareSqlite(benchmark::State& state) {
    storeBare(state, true);
}
BENCHMARK(BM_StoreScanPointWithBareSqlite)->Unit(benchmark::kMicrosecond);

// The bare counterpart of the generic-result and JobDbAccess benchmarks, with a commit after each
// record.
void BM_StoreScanPointRecordsWithBareSqlite(benchmark::State& state) {
    storeBare(state, false);
}
BENCHMARK(BM_StoreScanPointRecordsWithBareSqlite)->Unit(benchmark::kMicrosecond);

} // namespace
