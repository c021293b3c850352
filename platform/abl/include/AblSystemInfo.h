#pragma once

// System information of the device the application runs on, from platform.json:
//   "system": { "numberText": "1234567", "deviceType": 2 }
// (device types 1 CS, 2 TS, 3 GS, 4 GR; defaults "0" and 2), and the active job database, which is the
// measurement job.

#include "HalString.h"
#include "OdmDatabase.h"
#include "PlatformApi.h"

namespace ABL {

class PLATFORM_API SystemInfoC {
public:
    // The active job (the measurement job, created empty when missing); raises ODM::DbErrorC when it
    // cannot be opened.
    ODM::DbDatabaseC* GetJobDatabase();
    StringC GetNumberText() const;
    int GetDeviceType() const;
};

// The system information; null while the test hook says so.
PLATFORM_API SystemInfoC* GetSystemInfo();

} // namespace ABL

namespace PLT {

class PLATFORM_API SystemInfoHooks {
public:
    // While set, ABL::GetSystemInfo answers null.
    static void setNull(bool null);
    static void reset();
};

} // namespace PLT
