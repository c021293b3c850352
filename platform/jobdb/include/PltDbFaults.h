#pragma once

// Fault injection for the job database, for tests. A call counts when it works on a job database: Begin
// and Commit (of ODM::DbTransactionC and ABL::TransactionC); every Create, Set…, Get…, Has…, Link…,
// Store…, Read… and Write… call of the records and references; GetGenericResult, CheckResult,
// AttachAttachmentResult; and every query's Run. Checks of references (IsNull; an accessor's HasResult,
// GetResult, GetWritableResult), Release, Attach, End, destructors, iterator steps, DbDatabaseC::GetName and
// the construction of filters, options, queries and accessors never fail and do not count; neither do the
// value types (DbVariantC, the TPI records). An injected fault raises ODM::DbErrorC (DB_ERROR_INJECTED)
// before the call does anything, and the journal shows the call with the error as its result.
// PLT::Runtime::reset clears every fault and the count.

#include "PlatformApi.h"

#include <string>

namespace PLT {

class PLATFORM_API DbFaults {
public:
    // The n-th counted call from now (n ≥ 1) fails; n ≤ 0 disarms.
    static void failCall(int n);
    // The next `count` calls of that name fail: "WriteAttribute" or "DbGenericResultC::WriteAttribute".
    static void failNamed(const std::string& call, int count = 1);
    // From now on the job of that kind (1 measurement, 2 control) is not available to ABL::JobAccessC.
    static void failAvailability(int kind);
    // The next DbJobAttachmentC::Create answers null.
    static void failCreateAttachment();
    // The next request for a job database (PLT::JobDatabases::open, ABL::JobAccessC::GetDatabase,
    // ABL::SystemInfoC::GetJobDatabase) raises DbErrorC, also for a job that is open already.
    static void failOpen();

    // Whether failAvailability took the kind away (for the framework's job access).
    static bool unavailable(int kind);
    // Counted calls since the last reset.
    static long long callCount();
    static void reset();
};

} // namespace PLT
