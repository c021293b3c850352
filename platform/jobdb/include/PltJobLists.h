#pragma once

// Listings of jobs and their contents for the platform's list controls and tools. They read through the
// same open databases as the ODM calls but are platform functions: not journalled, not counted by
// PLT::DbFaults. Failures raise ODM::DbErrorC.

#include "HalString.h"
#include "OdmReferences.h"
#include "PlatformApi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ODM {
class DbDatabaseC;
}

namespace PLT {

struct PLATFORM_API JobListEntry {
    std::string name;         // the file name without ".job" (UTF-8)
    bool measurement = false; // the framework's measurement job
    bool control = false;     // the framework's control job
};

// The jobs of the data directory (<data>/jobs/*.job), by name in code-point order; empty without a
// data directory or jobs folder.
PLATFORM_API std::vector<JobListEntry> listJobs();

struct PLATFORM_API PointListEntry {
    ODM::DbPointRefC point;
    StringC name;               // empty when the point has none
    bool hasCoordinate = false; // from the newest technical point that holds one
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    int pointClass = 0;         // the observation's class (1 fix, 2 measured, 3 computed)
    std::int64_t timeStamp = 0; // of that technical point (GMP date-time), 0 without coordinate
};

// Every point of the job in creation order, with its coordinate.
PLATFORM_API std::vector<PointListEntry> listJobPoints(ODM::DbDatabaseC* database);

struct PLATFORM_API ResultListEntry {
    long long id = 0;
    std::string typeName;
    StringC pointName;          // of the linked technical point's point; empty when none
    std::string attachmentName; // for a job attachment's result; empty otherwise
    std::string attributesJson; // {"key": value, …} in key order; texts as strings, bools as true/false
};

// Every generic result of the job in creation order.
PLATFORM_API std::vector<ResultListEntry> listGenericResults(ODM::DbDatabaseC* database);

} // namespace PLT
