#pragma once

// Transactions of a job database. Begin(1, 0) starts an SQLite transaction, or a savepoint inside the one
// already open on that database; Commit makes the work since Begin part of the enclosing transaction (the
// file, for the outermost); End or destruction without Commit rolls that work back. Calls made outside
// any transaction commit singly. Committing or ending a transaction first ends the ones begun inside it
// that are still open, without their commit. The arguments of Begin are journalled only.

#include "PlatformApi.h"

#include <functional>
#include <memory>
#include <string>

namespace ODM {

class DbDatabaseC;

class PLATFORM_API DbTransactionC {
public:
    // A null database is accepted here; Begin then raises DbErrorC (DB_ERROR_NULL_REFERENCE).
    explicit DbTransactionC(DbDatabaseC* database);
    // Ends the transaction (rolling back unless committed).
    ~DbTransactionC();
    DbTransactionC(const DbTransactionC&) = delete;
    DbTransactionC& operator=(const DbTransactionC&) = delete;

    // DbErrorC when there is no database, the job is closed, the transaction was begun before, or another
    // program holds the job.
    void Begin(int mode, int option);
    // DbErrorC when not begun, already committed or ended, or ended by an enclosing transaction.
    void Commit();
    // Rolls back what was not committed; never raises. A second End does nothing.
    void End();
    // Begun and neither committed nor ended.
    bool IsOpen() const;

protected:
    // For the framework's own transaction kind: its area and class name in the journal, and the database
    // it works on, found at Begin (`find` may raise DbErrorC, which Begin passes on).
    DbTransactionC(const char* area, const char* className, std::function<DbDatabaseC*()> find);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// "transaction" or "null" in journal texts.
PLATFORM_API std::string journalText(const DbTransactionC* transaction);

} // namespace ODM
