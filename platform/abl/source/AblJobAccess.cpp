/*
 * Turns a job kind into an open database and remembers whether the last request gave one.
 * GetDatabase finds the job's name, checks that it is available, opens it and journals the
 * outcome; IsAvailable reports the remembered answer. Construction and destruction are journalled
 * too, so the journal shows how long each access lasted relative to other calls.
 */
#include "AblJobAccess.h"

#include "OdmError.h"
#include "PltDbFaults.h"
#include "PltJournal.h"
#include "PltTrace.h"

namespace ABL {
namespace {

void journal(const char* call, std::string arguments = {}, std::string result = {}) {
    PLT::Journal::record("ABL", call, std::move(arguments), std::move(result));
}

} // namespace

JobAccessC::JobAccessC() {
    journal("JobAccessC::JobAccessC");
}

JobAccessC::~JobAccessC() {
    journal("JobAccessC::~JobAccessC");
}

ODM::DbDatabaseC* JobAccessC::GetDatabase(int kind) {
    ODM::DbDatabaseC* database = nullptr;
    try {
        std::string name;
        if (kind == JOB_MEASUREMENT) {
            name = PLT::JobDatabases::measurementJob();
        } else if (kind == JOB_CONTROL) {
            name = PLT::JobDatabases::controlJob();
        }
        // For another kind the name stays empty, so the result is null without an exception.
        if (!name.empty() && !PLT::DbFaults::unavailable(kind)) {
            // A missing control job is not available; a missing measurement job starts empty.
            if (kind == JOB_MEASUREMENT || PLT::JobDatabases::exists(name)) {
                database = PLT::JobDatabases::open(name, kind == JOB_MEASUREMENT);
            }
        }
    } catch (const ODM::DbErrorC& e) {
        // Cleared before the exception goes on; otherwise IsAvailable would still report the
        // success of an earlier call.
        m_available = false;
        PLT::Trace::write("ABL_JobAccess", __LINE__, 2, "ABL::JobAccessC::GetDatabase(%d): %s\n", kind,
                          e.GetText());
        journal("JobAccessC::GetDatabase", PLT::journalArgs(kind),
                "DbErrorC(" + PLT::journalText(e.GetText()) + ")");
        // Passes the same exception on, after the failure has been traced and journalled.
        throw;
    }
    m_available = database != nullptr;
    journal("JobAccessC::GetDatabase", PLT::journalArgs(kind), ODM::journalText(database));
    return database;
}

bool JobAccessC::IsAvailable() const {
    journal("JobAccessC::IsAvailable", {}, PLT::journalText(m_available));
    return m_available;
}

} // namespace ABL
