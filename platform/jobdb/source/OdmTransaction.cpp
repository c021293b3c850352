/*
 * Drives one transaction on a job's store through the states Idle, Open, Committed and Ended, so
 * that work left open is rolled back. Begin resolves the database, starts a transaction in its
 * store and keeps the serial it gets; Commit, IsOpen and the rollback then address the store by
 * that serial. An object carries one successful Begin at most, and Commit needs the Open state.
 * The store is held weakly, so these later steps first look whether it still exists.
 */
#include "OdmTransaction.h"

#include "OdmStore.h"

namespace ODM {

struct DbTransactionC::Impl {
    enum class State { Idle, Open, Committed, Ended };

    const char* area = "ODM";
    std::string className = "DbTransactionC";
    DbDatabaseC* database = nullptr;
    std::function<DbDatabaseC*()> find;
    std::weak_ptr<detail::Store> store;
    std::uint64_t serial = 0;
    State state = State::Idle;

    std::string name(const char* method) const { return className + "::" + method; }

    // Rolls back what is still open; never raises.
    void end() {
        if (state == State::Open) {
            if (const std::shared_ptr<detail::Store> s = store.lock()) {
                s->rollback(serial);
            }
        }
        // An object never begun stays Idle, so End before Begin leaves Begin possible; a committed
        // one becomes Ended without a rollback.
        if (state != State::Idle) {
            state = State::Ended;
        }
    }
};

DbTransactionC::DbTransactionC(DbDatabaseC* database) : m_impl(std::make_unique<Impl>()) {
    m_impl->database = database;
    detail::odmQuiet(
        "DbTransactionC::DbTransactionC", [&] { return journalText(database); }, [] {});
}

DbTransactionC::DbTransactionC(const char* area, const char* className, std::function<DbDatabaseC*()> find)
    : m_impl(std::make_unique<Impl>()) {
    // Only the pointer is kept, so the text must outlive this object: the destructor still passes
    // it on.
    m_impl->area = area;
    m_impl->className = className;
    m_impl->find = std::move(find);
    const std::string name = m_impl->name(className);
    detail::call(area, name.c_str(), false, detail::noArgs(), [] {});
}

DbTransactionC::~DbTransactionC() {
    try {
        const std::string name = m_impl->name(("~" + m_impl->className).c_str());
        detail::call(m_impl->area, name.c_str(), false, detail::noArgs(), [this] { m_impl->end(); });
    } catch (...) {
        // Does the rollback when the call failed before its body ran; after a completed end()
        // nothing is open and a second run changes nothing.
        m_impl->end();
    }
}

void DbTransactionC::Begin(int mode, int option) {
    const std::string name = m_impl->name("Begin");
    detail::call(
        m_impl->area, name.c_str(), true, [&] { return PLT::journalArgs(mode, option); },
        [&] {
            if (m_impl->state != Impl::State::Idle) {
                detail::raise(DB_ERROR_TRANSACTION, "the transaction was begun before");
            }
            // The finder runs here, not at construction, so the database is the one it gives at
            // Begin.
            DbDatabaseC* database = m_impl->find ? m_impl->find() : m_impl->database;
            const std::shared_ptr<detail::Store> store = detail::storeOf(database);
            m_impl->serial = store->begin();
            m_impl->store = store;
            // Set last: when the lookup or the store's begin raises, the state stays Idle and
            // Begin can be tried again.
            m_impl->state = Impl::State::Open;
        });
}

void DbTransactionC::Commit() {
    const std::string name = m_impl->name("Commit");
    detail::call(m_impl->area, name.c_str(), true, detail::noArgs(), [&] {
        switch (m_impl->state) {
            case Impl::State::Idle:
                detail::raise(DB_ERROR_TRANSACTION, "the transaction was not begun");
            case Impl::State::Committed:
                detail::raise(DB_ERROR_TRANSACTION, "the transaction was committed before");
            case Impl::State::Ended:
                detail::raise(DB_ERROR_TRANSACTION, "the transaction was ended");
            case Impl::State::Open:
                break;
        }
        const std::shared_ptr<detail::Store> store = m_impl->store.lock();
        if (!store) {
            m_impl->state = Impl::State::Ended;
            detail::raise(DB_ERROR_CLOSED, "the job of the transaction was closed");
        }
        // An enclosing transaction that ended first can have closed this serial while the state
        // here is still Open. Ended is stored before raising, so a second Commit reports that.
        if (!store->isOpen(m_impl->serial)) {
            m_impl->state = Impl::State::Ended;
            detail::raise(DB_ERROR_TRANSACTION, "the transaction was ended by the one it was begun in");
        }
        // If this raises, the state stays Open and End or the destructor still rolls back.
        store->commit(m_impl->serial);
        m_impl->state = Impl::State::Committed;
    });
}

void DbTransactionC::End() {
    const std::string name = m_impl->name("End");
    try {
        detail::call(m_impl->area, name.c_str(), false, detail::noArgs(), [this] { m_impl->end(); });
    } catch (...) {
        m_impl->end();
    }
}

bool DbTransactionC::IsOpen() const {
    const std::string name = m_impl->name("IsOpen");
    return detail::call(m_impl->area, name.c_str(), false, detail::noArgs(), [this] {
        const std::shared_ptr<detail::Store> store = m_impl->store.lock();
        // The own state alone is not enough, since the store may be gone or the serial closed from
        // outside.
        return m_impl->state == Impl::State::Open && store && store->isOpen(m_impl->serial);
    });
}

std::string journalText(const DbTransactionC* transaction) {
    return transaction ? "transaction" : "null";
}

} // namespace ODM
