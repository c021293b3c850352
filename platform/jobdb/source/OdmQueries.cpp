/*
 * Searches a job for points, attachments, applications and results. Each Run finds the open store,
 * through the query's database or, for results, through the application, runs one cached statement
 * to its end and puts the references found into the caller's iterator; the return value says
 * whether there were any. Filters only carry the values to match, so they are filled before Run
 * and can serve several runs. The list is complete when Run returns, and records added later do
 * not appear in it.
 */
#include "OdmQueries.h"

#include "HalUnicode.h"
#include "OdmStore.h"
#include "OdmTransaction.h"

#include <nlohmann/json.hpp>

namespace ODM {

using detail::Access;
using detail::odm;
using detail::odmQuiet;
using detail::Sql;
using detail::Store;
using detail::Use;

namespace detail {

// The text is put together only while the journal is on, since iterators may call this once per
// record. Position 2 in a list of 5 is recorded as "2 of 5", with an empty argument text.
void journalIteratorCall(const char* iterator, const char* call, std::size_t position, std::size_t size) {
    if (PLT::Journal::enabled()) {
        PLT::Journal::record("ODM", (std::string(iterator) + "::" + call).c_str(), {},
                             std::to_string(position) + " of " + std::to_string(size));
    }
}

} // namespace detail

namespace {

// The ids a statement gives in its first column, as references.
template <typename Ref>
std::vector<Ref> refsOf(const std::shared_ptr<Store>& store, SQLite::Statement& statement) {
    // The statement must have its parameters bound already. The references come out in the order
    // of its ORDER BY and hold only ids, so they stay usable when the statement is run again for
    // something else.
    std::vector<Ref> refs;
    while (statement.executeStep()) {
        refs.push_back(Access::make<Ref>(store, statement.getColumn(0).getInt64()));
    }
    return refs;
}

// Whether there is anything is read before the move, because the vector's content is unspecified
// afterwards. An empty list is assigned as well, so an iterator used for an earlier run does not
// keep those results.
template <typename Iterator, typename Ref> bool fill(Iterator& iterator, std::vector<Ref> refs) {
    const bool any = !refs.empty();
    iterator.assign(std::move(refs));
    return any;
}

} // namespace

DbQueryOptionC::DbQueryOptionC(int first, int second) : m_first(first), m_second(second) {
    odmQuiet(
        "DbQueryOptionC::DbQueryOptionC", [&] { return PLT::journalArgs(first, second); }, [] {});
}

DbPointNameFilterC::DbPointNameFilterC(const StringC& name, int option) : m_name(name.StdString()) {
    odmQuiet(
        "DbPointNameFilterC::DbPointNameFilterC", [&] { return PLT::journalArgs(m_name, option); }, [] {});
}

DbFilterSetC::DbFilterSetC(int option) {
    odmQuiet(
        "DbFilterSetC::DbFilterSetC", [&] { return PLT::journalArgs(option); }, [] {});
}

// Names add up as alternatives. The same name added twice changes no result, since the statement
// tests membership with IN and gives a matching point once.
void DbFilterSetC::Add(const DbPointNameFilterC& filter) {
    odmQuiet(
        "DbFilterSetC::Add", [&] { return PLT::journalArgs(filter.name()); },
        [&] { m_names.push_back(filter.name()); });
}

// Only the pointer is kept, so the database must outlive the query. Null or a closed job is
// noticed by storeOf when Run is called.
DbPointQueryC::DbPointQueryC(DbDatabaseC* database, int option) : m_database(database) {
    odmQuiet(
        "DbPointQueryC::DbPointQueryC", [&] { return PLT::journalArgs(database, option); }, [] {});
}

bool DbPointQueryC::Run(DbPointIteratorC& iterator, int option) {
    return odm(
        "DbPointQueryC::Run", [&] { return PLT::journalArgs(option); },
        [&] {
            const auto store = detail::storeOf(m_database);
            Use all(store->statement(Sql::AllPoints));
            return fill(iterator, refsOf<DbPointRefC>(store, *all));
        });
}

// A point matches when its name equals one of the filter's names exactly; points without a name
// are found only when the filter set is empty.
bool DbPointQueryC::Run(const DbFilterSetC& filters, const DbQueryOptionC& options,
                        DbPointIteratorC& iterator, int option) {
    return odm(
        "DbPointQueryC::Run",
        [&] {
            std::string names;
            for (const std::wstring& name : filters.names()) {
                names += (names.empty() ? "" : " | ") + PLT::journalText(name);
            }
            return "filters(" + names + "), " + PLT::journalArgs(options.first(), options.second(), option);
        },
        [&] {
            const auto store = detail::storeOf(m_database);
            // No names means no restriction. An empty JSON array given to the other statement
            // would match no point at all.
            if (filters.names().empty()) {
                Use all(store->statement(Sql::AllPoints));
                return fill(iterator, refsOf<DbPointRefC>(store, *all));
            }
            // One JSON array in one parameter lets a single prepared statement serve lists of
            // different lengths: the names A and B are bound as ["A","B"], which json_each turns
            // into two rows. The names become UTF-8 first, the encoding of both JSON and the name
            // column.
            nlohmann::json names = nlohmann::json::array();
            for (const std::wstring& name : filters.names()) {
                names.push_back(PLT::NarrowUtf8(name));
            }
            Use byNames(store->statement(Sql::PointsByNames));
            // This bind copies the text, so the temporary string from dump() may end with this
            // line.
            byNames->bind(1, names.dump());
            return fill(iterator, refsOf<DbPointRefC>(store, *byNames));
        });
}

DbJobAttachmentNameFilterC::DbJobAttachmentNameFilterC(DbDatabaseC* database, DbTransactionC* transaction) {
    odmQuiet(
        "DbJobAttachmentNameFilterC::DbJobAttachmentNameFilterC",
        [&] { return PLT::journalArgs(database, transaction); }, [] {});
}

// Replaces the name set before; unlike the point filter set, this filter matches a single name.
void DbJobAttachmentNameFilterC::SetName(const StringC& name) {
    odmQuiet(
        "DbJobAttachmentNameFilterC::SetName", [&] { return PLT::journalArgs(name.StdString()); },
        [&] { m_name = name.StdString(); });
}

DbJobAttachmentQueryC::DbJobAttachmentQueryC(DbDatabaseC* database, int option) : m_database(database) {
    odmQuiet(
        "DbJobAttachmentQueryC::DbJobAttachmentQueryC", [&] { return PLT::journalArgs(database, option); },
        [] {});
}

// Attachment names are not unique in the schema, so one name can give several references, oldest
// id first.
bool DbJobAttachmentQueryC::Run(const DbJobAttachmentNameFilterC& filter, const DbQueryOptionC& options,
                                DbJobAttachmentIteratorC& iterator, int first, int second) {
    return odm(
        "DbJobAttachmentQueryC::Run",
        [&] {
            return PLT::journalArgs(filter.name()) + ", " +
                   PLT::journalArgs(options.first(), options.second(), first, second);
        },
        [&] {
            const auto store = detail::storeOf(m_database);
            Use byName(store->statement(Sql::AttachmentsByName));
            byName->bind(1, PLT::NarrowUtf8(filter.name()));
            return fill(iterator, refsOf<DbJobAttachmentRefC>(store, *byName));
        });
}

DbApplicationFilterC::DbApplicationFilterC(int number, int option) : m_number(number) {
    odmQuiet(
        "DbApplicationFilterC::DbApplicationFilterC", [&] { return PLT::journalArgs(number, option); },
        [] {});
}

DbApplicationQueryC::DbApplicationQueryC(DbDatabaseC* database) : m_database(database) {
    odmQuiet(
        "DbApplicationQueryC::DbApplicationQueryC", [&] { return PLT::journalArgs(database); }, [] {});
}

bool DbApplicationQueryC::Run(const DbApplicationFilterC& filter, DbApplicationIteratorC& iterator) {
    return odm(
        "DbApplicationQueryC::Run", [&] { return PLT::journalArgs(filter.number()); },
        [&] {
            const auto store = detail::storeOf(m_database);
            Use byNumber(store->statement(Sql::ApplicationsByNumber));
            byNumber->bind(1, filter.number());
            std::vector<DbApplicationRefC> applications;
            while (byNumber->executeStep()) {
                // refsOf does not fit here, because an application reference carries its name,
                // kind, number and version as well as the id. The version is read as 64 bits and
                // then narrowed: an unsigned value such as 0x80000000 (2147483648) is beyond a
                // signed 32-bit int.
                applications.push_back(
                    Access::application(store, byNumber->getColumn(0).getInt64(),
                                        PLT::WidenUtf8(byNumber->getColumn(1).getString()),
                                        byNumber->getColumn(2).getInt(), byNumber->getColumn(3).getInt(),
                                        static_cast<unsigned int>(byNumber->getColumn(4).getInt64())));
            }
            return fill(iterator, std::move(applications));
        });
}

// Null becomes an empty text, because building a std::string from a null pointer is undefined.
DbResultTypeFilterC::DbResultTypeFilterC(const char* typeName) : m_typeName(typeName ? typeName : "") {
    odmQuiet(
        "DbResultTypeFilterC::DbResultTypeFilterC", [&] { return PLT::journalArgs(typeName); }, [] {});
}

DbGenericResultQueryC::DbGenericResultQueryC(const DbApplicationRefC& application)
    : m_application(application) {
    odmQuiet(
        "DbGenericResultQueryC::DbGenericResultQueryC", [&] { return journalText(application); }, [] {});
}

bool DbGenericResultQueryC::Run(const DbResultTypeFilterC& filter, DbGenericResultIteratorC& iterator) {
    return odm(
        "DbGenericResultQueryC::Run", [&] { return PLT::journalArgs(filter.typeName()); },
        [&] {
            // An application described only by its name and numbers has id 0 and no row in a job.
            // It is refused here instead of giving an empty list that would look like an
            // application without results.
            if (!m_application.isSet() || m_application.GetId() == 0) {
                detail::raise(DB_ERROR_NULL_REFERENCE,
                              "results are queried on an application instance of a job");
            }
            // The job is the one the application was read from, so this raises DB_ERROR_CLOSED
            // when that job has been closed since.
            const auto store =
                detail::storeOf(Access::storeOf(m_application), m_application.GetId(), "application");
            Use byType(store->statement(Sql::ResultsOfApplicationByType));
            byType->bind(1, static_cast<std::int64_t>(m_application.GetId()));
            byType->bind(2, filter.typeName());
            return fill(iterator, refsOf<DbGenericResultRefC>(store, *byType));
        });
}

} // namespace ODM
