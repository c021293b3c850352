// Storing the three records of a scan point (position info, measurement info, measured point: 14
// attributes in all, each record in its own transaction) through the job database, against bare SQLite
// inserts of the same rows into the same schema with the same settings (WAL, synchronous NORMAL).

#include "HalUnicode.h"
#include "OdmJobDatabase.h"
#include "PltJournal.h"
#include "PltRuntime.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Attribute {
    const char* key;
    ODM::DbVariantC value;
};

struct Record {
    const char* type;
    std::vector<Attribute> attributes;
};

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
    Data() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orx-bench-XXXXXX").string();
        if (!::mkdtemp(&pattern[0])) {
            throw std::runtime_error("no temporary directory");
        }
        m_path = pattern + "/";
        PLT::Runtime::start({m_path, ""});
        PLT::Journal::setEnabled(false);
    }
    ~Data() {
        PLT::Runtime::reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

void BM_StoreScanPointRecordsThroughTheJobDatabase(benchmark::State& state) {
    Data data;
    ODM::DbDatabaseC* db = PLT::JobDatabases::open("Bench");
    const ODM::DbApplicationRefC application("ORXApplications", 2, 15000, 0x60008);
    ODM::DbTechnicalPointRefC technicalPoint = ODM::DbTechnicalPointRefC::Create(db);
    for (auto _ : state) {
        for (const Record& record : scanRecords()) {
            ODM::DbTransactionC transaction(db);
            transaction.Begin(1, 0);
            ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(db);
            result->LinkTechnicalPoint(technicalPoint);
            result->SetTypeName(record.type);
            result->SetApplication(application);
            result->SetTimeStamp(1583399223000);
            for (const Attribute& attribute : record.attributes) {
                result->WriteAttribute(attribute.key, attribute.value);
            }
            transaction.Commit();
            transaction.End();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

void BM_StoreScanPointRecordsWithBareSqlite(benchmark::State& state) {
    Data data;
    PLT::JobDatabases::open("Bench");
    PLT::JobDatabases::closeAll(); // the schema is the job database's; the writing below is bare
    sqlite3* db = nullptr;
    check(sqlite3_open((data.path() + "jobs/Bench.job").c_str(), &db), db);
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;"
                       "INSERT INTO applications(name, kind, number, version) VALUES('ORXApplications', 2, "
                       "15000, 393224); INSERT INTO technical_points(class_code, time_ms, value0, value1) "
                       "VALUES(0, 0, 0, 0);",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* result = nullptr;
    sqlite3_stmt* attribute = nullptr;
    check(
        sqlite3_prepare_v2(db,
                           "INSERT INTO generic_results(type_name, tp_id, app_id, time_ms) VALUES(?1, 1, 1, "
                           "1583399223000)",
                           -1, &result, nullptr),
        db);
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO attributes(result_id, key, type, ival, rval, tval) VALUES(?1, ?2, ?3, ?4, "
              "?5, ?6)",
              -1, &attribute, nullptr),
          db);
    for (auto _ : state) {
        for (const Record& record : scanRecords()) {
            check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
            sqlite3_bind_text(result, 1, record.type, -1, SQLITE_STATIC);
            check(sqlite3_step(result), db);
            sqlite3_reset(result);
            const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
            for (const Attribute& a : record.attributes) {
                sqlite3_bind_int64(attribute, 1, id);
                sqlite3_bind_text(attribute, 2, a.key, -1, SQLITE_STATIC);
                sqlite3_bind_int(attribute, 3, a.value.GetType());
                sqlite3_bind_null(attribute, 4);
                sqlite3_bind_null(attribute, 5);
                sqlite3_bind_null(attribute, 6);
                if (a.value.GetType() == ODM::DbVariantC::TYPE_DOUBLE) {
                    sqlite3_bind_double(attribute, 5, a.value.GetDouble());
                } else if (a.value.GetType() == ODM::DbVariantC::TYPE_TEXT) {
                    const std::string text = PLT::NarrowUtf8(a.value.GetText().StdString());
                    sqlite3_bind_text(attribute, 6, text.c_str(), -1, SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_int(attribute, 4, a.value.GetInt());
                }
                check(sqlite3_step(attribute), db);
                sqlite3_reset(attribute);
            }
            check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        }
    }
    sqlite3_finalize(result);
    sqlite3_finalize(attribute);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_StoreScanPointRecordsThroughTheJobDatabase);
BENCHMARK(BM_StoreScanPointRecordsWithBareSqlite);
