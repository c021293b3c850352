#pragma once

// Fixture of the job-database access tests. The same tests run on the data library's build and on
// the plug-in's copy (built with ORX_DBACCESS_AS_PLUGIN_COPY and a word class of the test's own), so
// everything that differs between the two comes from JobDbAccessBuild.h: DbAccess is the class under
// test, prefix() and kSource its trace texts, Words its word class.

#include "JobTest.h"

#include "JobDbAccess.h"
#include "JobDbNames.h"
#include "QuilletResultsDbAccessors.h"
#include "VariantHelper.h"
#include ORX_DBACCESS_WORDS_HEADER

#include "HalAssert.h"
#include "PltDbFaults.h"
#include "PltJobLists.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace dbaccess_test {

using DbAccess = ORXApplicationsData::ORX_DBACCESS_CLASS;
using Words = ORX_DBACCESS_WORDS;

constexpr const char* kSource = ORX_DBACCESS_SOURCE;
constexpr const char* kAccessorSource = "QuilletResultsDbAccessors";
// 45 hyphens.
constexpr const char* kSeparator = "---------------------------------------------\n";

// "ORXApplications::JobDbHelper::" + method, or the copy's prefix.
inline std::string prefixed(const std::string& text) {
    return ORX_DBACCESS_TRACE_PREFIX + text;
}

inline std::string utf8(const StringC& text) {
    return PLT::NarrowUtf8(text.StdString());
}

class DbAccessTest : public PLT::test::JobTest {
protected:
    static constexpr const char* kControlJob = "Control";

    void SetUp() override {
        JobTest::SetUp();
        PLT::JobDatabases::setMeasurementJob(kJob);
        PLT::JobDatabases::setControlJob(kControlJob);
    }

    // The application instance the plug-in writes under.
    static ODM::DbApplicationRefC scanApplication() { return {"ORXApplications", 2, 15000, 0x60008}; }

    // The framework's measurement job (tests that need several jobs switch it).
    static ODM::DbDatabaseC* measurementJob() { return job(PLT::JobDatabases::measurementJob()); }

    // The technical point of a new measured point of the measurement job.
    static ODM::DbTechnicalPointRefC measuredPoint(const wchar_t* name = L"ZEP_1_1_1") {
        return addPoint(measurementJob(), name, 10.0, 20.0, 30.0, 2).GetTechnicalPoint();
    }

    // "call(arguments)" of every attribute write since the mark.
    static std::vector<std::string> writesSince(std::uint64_t mark) {
        return PLT::Journal::sequence("DbGenericResultC::WriteAttribute", mark);
    }

    // Committed rows of the table in the measurement job.
    static long long committedRows(const std::string& table) {
        return std::stoll(committed("SELECT count(*) FROM " + table).at(0));
    }

    // Committed rows of an SQL query on the measurement job (or the named one), each row's columns
    // joined by '|'.
    static std::vector<std::string> committed(const std::string& sql, const std::string& name = {}) {
        const std::string jobName = name.empty() ? PLT::JobDatabases::measurementJob() : name;
        job(jobName); // made empty when missing, so a job nothing wrote to has no rows
        std::vector<std::string> lines;
        for (const auto& row : PLT::JobDatabases::inspect(jobName, sql)) {
            std::string line;
            for (const auto& column : row) {
                line += (line.empty() ? "" : "|") + column;
            }
            lines.push_back(line);
        }
        return lines;
    }

    // "type|key|value" of every committed attribute of the generic results of that type.
    static std::vector<std::string> committedAttributes(const std::string& typeName) {
        return committed("SELECT r.type_name, a.key, coalesce(a.ival, a.rval, a.tval) FROM generic_results r "
                         "JOIN attributes a ON a.result_id = r.id WHERE r.type_name = '" +
                         typeName + "' ORDER BY r.id, a.key");
    }

    // "kind|value type|number" of what the measurement job keeps in "ORX_MPNI" (committed); "none"
    // without attachment or number.
    static std::string keptHighest() {
        const auto rows =
            committed("SELECT t.kind, a.type, coalesce(a.ival, a.rval, a.tval) FROM attachments t "
                      "JOIN generic_results r ON r.attachment_id = t.id AND "
                      "r.name = 'ORXQuilletJobMaxPosInfo' JOIN attributes a ON a.result_id = r.id "
                      "AND a.key = 'MaxPosNumber' WHERE t.name = 'ORX_MPNI'");
        return rows.empty() ? "none" : rows.front();
    }

    // Writes "MaxPosNumber" of the job's "ORX_MPNI" attachment (made with kind 2 when missing) as it
    // is; an empty variant makes the attachment and its result without the number.
    static void keepHighest(const ODM::DbVariantC& value) {
        ODM::DbDatabaseC* db = measurementJob();
        ODM::DbJobAttachmentC* attachment = findAttachment(db, L"ORX_MPNI");
        if (!attachment) {
            attachment = ODM::DbJobAttachmentC::Create(db);
            attachment->SetName(StringC(L"ORX_MPNI"));
            attachment->SetKind(2);
        }
        ODM::DbGenericResultC* result = attachment->GetGenericResult("ORXQuilletJobMaxPosInfo");
        if (!value.IsEmpty()) {
            result->WriteAttribute("MaxPosNumber", value);
        }
    }
    static ODM::DbVariantC intValue(int n) {
        ODM::DbVariantC value;
        value.SetInt(n);
        return value;
    }

    // The assertions since the last clear as "expression@source:line".
    static std::vector<std::string> assertions() {
        std::vector<std::string> texts;
        for (const auto& a : PLT::Assertions::all()) {
            texts.push_back(a.expression + "@" + a.source + ":" + std::to_string(a.line));
        }
        return texts;
    }

    // The texts the access traced (at level 6) since the last clear; the assertion routine's own
    // traces are left out.
    static std::vector<std::string> traces() {
        std::vector<std::string> texts;
        for (const auto& r : PLT::Trace::records()) {
            if (r.source == kSource && r.level == 6) {
                texts.push_back(r.text);
            }
        }
        return texts;
    }

    // "line: text" of the access's traces that begin with `start`.
    static std::vector<std::string> tracesAt(const std::string& start) {
        std::vector<std::string> texts;
        for (const auto& r : PLT::Trace::records()) {
            if (r.source == kSource && r.level == 6 && r.text.rfind(start, 0) == 0) {
                texts.push_back(std::to_string(r.line) + ": " + r.text);
            }
        }
        return texts;
    }

    // Separator, text, separator.
    static std::vector<std::string> banner(const std::string& text) { return {kSeparator, text, kSeparator}; }
};

} // namespace dbaccess_test
