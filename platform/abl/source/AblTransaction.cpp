/*
 * Binds ABL transactions to the measurement job database, opened by the callback given to the
 * base.
 */
#include "AblTransaction.h"

#include "OdmDatabase.h"

namespace ABL {

TransactionC::TransactionC()
    : ODM::DbTransactionC("ABL", "TransactionC",
                          [] { return PLT::JobDatabases::open(PLT::JobDatabases::measurementJob(), true); }) {
}

} // namespace ABL
