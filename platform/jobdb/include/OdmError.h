#pragma once

// The job database's error. Every failed job-database call raises one: an SQLite error (its extended
// result code and message), an operation on a null, released or vanished reference, a wrong transaction
// step, a value that does not convert, or a fault injected by a test (PLT::DbFaults). It is deliberately
// not a std::exception: application code catches it by its own type.

#include "PlatformApi.h"

#include <string>

namespace ODM {

// Codes of the platform's own errors; SQLite errors keep SQLite's (extended) result codes, all below these.
enum DbErrorCode : int {
    DB_ERROR_NULL_REFERENCE = 10001, // a null or released reference, or no database
    DB_ERROR_NOT_FOUND = 10002,      // the record behind a reference no longer exists (rolled back)
    DB_ERROR_CONVERSION = 10003,     // a variant read that does not convert, or an empty value written
    DB_ERROR_NO_COORDINATE = 10004,  // a point without a coordinate observation
    DB_ERROR_CLOSED = 10005,         // the job database of a reference was closed
    DB_ERROR_TRANSACTION = 10006,    // Begin twice, Commit without Begin …
    DB_ERROR_NOT_A_JOB = 10007,      // an SQLite file that is not a job database, or a bad job name
    DB_ERROR_NO_JOB = 10008,         // a job that does not exist
    DB_ERROR_INJECTED = 10009,       // a fault injected by PLT::DbFaults
    DB_ERROR_LOCKED = 10010,         // another program holds the job
};

class PLATFORM_API DbErrorC {
public:
    DbErrorC(int code, std::string text);
    DbErrorC(const DbErrorC&) = default;
    DbErrorC& operator=(const DbErrorC&) = default;
    virtual ~DbErrorC();

    virtual int GetCode() const;
    // The message, UTF-8; never null.
    virtual const char* GetText() const;

private:
    int m_code;
    std::string m_text;
};

} // namespace ODM
