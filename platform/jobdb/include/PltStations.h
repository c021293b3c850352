#pragma once

// The stations a job keeps: every station the instrument took (ABL::ApplyStation) leaves one row in the
// measurement job's table "stations", as a field controller keeps its station history. Platform functions
// like the listings of PltJobLists.h: not journalled, not counted by PLT::DbFaults; failures raise
// ODM::DbErrorC.

#include "HalString.h"
#include "OdmReferences.h"
#include "PlatformApi.h"

#include <cstdint>
#include <vector>

namespace ODM {
class DbDatabaseC;
}

namespace PLT {

struct PLATFORM_API StationEntry {
    StringC point;     // the station point's name; empty when it has none
    double east = 0.0; // its coordinate
    double north = 0.0;
    double height = 0.0;
    StringC backsight;             // the backsight point's id
    double backsightAzimuth = 0.0; // radians, as handed over (not wrapped)
    double circleCorrection = 0.0; // radians: the instrument's circle correction the station left
    std::int64_t dateTime = 0;     // GMP date-time of the apply (virtual)
};

// Appends one station to the job in a transaction of its own (a savepoint inside an open one), creating
// the table on first use; nothing is stored when it fails.
PLATFORM_API void appendStation(ODM::DbDatabaseC* database, const StationEntry& station);

// Every station of the job, oldest first; none for a job that never kept one.
PLATFORM_API std::vector<StationEntry> listStations(ODM::DbDatabaseC* database);

// The name of the point a technical point is linked to; empty when it is not linked or the point has no
// name. Raises ODM::DbErrorC for a null reference or a closed job.
PLATFORM_API StringC technicalPointName(const ODM::DbTechnicalPointRefC& technicalPoint);

} // namespace PLT
