#pragma once

// The framework's access to the job databases, made on the stack for one piece of work: it hands out the
// measurement job (kind 1, created empty when its file is missing) and the control job (kind 2, not
// available when missing or not named), and answers whether the last database asked for was there.
// platform.json names both jobs ("jobs": {"measurement": …, "control": …}, see PLT::JobDatabases).

#include "OdmDatabase.h"
#include "PlatformApi.h"

namespace ABL {

constexpr int JOB_MEASUREMENT = 1;
constexpr int JOB_CONTROL = 2;

class PLATFORM_API JobAccessC {
public:
    JobAccessC();
    ~JobAccessC();
    JobAccessC(const JobAccessC&) = delete;
    JobAccessC& operator=(const JobAccessC&) = delete;

    // The job of that kind, or null when it is not available (a missing control job, another kind, or
    // PLT::DbFaults::failAvailability). A job whose file cannot be opened raises ODM::DbErrorC.
    ODM::DbDatabaseC* GetDatabase(int kind);
    // Whether the last GetDatabase gave a database; false before the first.
    bool IsAvailable() const;

private:
    bool m_available = false;
};

} // namespace ABL
